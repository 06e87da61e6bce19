// What a server sends into the screens of the way in, at its worst: the dispatcher fed bytes
// that once stalled or broke a screen.
#include "LoginFlow.h"
#include "support/DesktopFixture.h"
#include "dispatch/Controller.h"
#include "framework/mFont.h"
#include "net/myWriter.h"
#include "platform/Resources.h"

namespace {

class ServerInputTest : public DesktopFixture<LoginFlowTest> {
protected:
    void receive(sbyte command, const std::vector<sbyte>& payload) {
        Controller::getInstance()->handleMessage(std::make_shared<Message>(command, payload));
    }
    static std::string repeat(const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    }
};

// A long run of characters without width (combining accents, zero-width spaces) used to be
// measured once per character, each time over the whole line: minutes for one message box.
TEST_F(ServerInputTest, AMessageBoxOfCharactersWithoutWidthIsWrappedAtOnce) {
    for (const std::string& mark : {std::string("\xCC\x81"), std::string("\xE2\x80\x8B")}) {
        const std::string text = "a" + repeat(mark, 10000) + " the end";
        myWriter w;
        w.writeUTF(text);
        receive(-26, w.getData());
        ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
        // Only the letters take room: one line.
        EXPECT_EQ(GameCanvas::msgDlg->lines, std::vector<std::string>{text});
    }
}

}  // namespace
