/*
 * Drives the registration screen through its key, typing, pointer and command entry points and
 * checks what it selects, sends and shows. The fixture puts a capturing session into the Service
 * singleton, so a request lands in capture->sent, and shows the screen before the test body runs.
 * The tests then set static GameCanvas input and call handleKeys, which reads that input and
 * consumes the key press.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/UiFixture.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/RegisterScr.h"
#include "ui/mResources.h"

namespace {

// The bytes of texts written one after another: a 16-bit length, then the UTF-8 bytes.
std::vector<sbyte> utfs(const std::vector<std::string>& texts) {
    std::vector<sbyte> out;
    for (const auto& t : texts) {
        // High byte first: the 8 bytes of "Le Van-A" become 0, 8 and then the text. size() counts
        // bytes, so a letter that takes several UTF-8 bytes adds that many to the length.
        out.push_back(static_cast<sbyte>(t.size() >> 8));
        out.push_back(static_cast<sbyte>(t.size() & 0xFF));
        for (char c : t) out.push_back(static_cast<sbyte>(c));
    }
    return out;
}

class RegisterScrTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        mResources::setLanguage(mResources::VIETNAMESE);
        mScreen::itemHeight = 20;
        Service::getInstance().session = capture;
        scr = RegisterScr::getInstance();
        scr->showScreen();
    }
    void key(int index) {
        GameCanvas::keysPressed[static_cast<size_t>(index)] = true;
        scr->handleKeys();
    }
    // Lists every focused field, so comparing with {0} also proves that no second field kept the
    // focus.
    std::vector<int> focused() const {
        std::vector<int> out;
        for (int k = 0; k < RegisterScr::kFieldCount; ++k)
            if (scr->fields[static_cast<size_t>(k)].isFocus) out.push_back(k);
        return out;
    }

    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    std::shared_ptr<RegisterScr> scr;
};

TEST_F(RegisterScrTest, RegisterSendsTheSevenTextsAndReturnsToTheGame) {
    // Set first so that the check for false after the command shows a real change.
    GameCanvas::showRegisterScr = true;
    ASSERT_EQ(scr->left, scr->cmdRegister);
    EXPECT_EQ(scr->cmdRegister->caption, mResources::registerWord);
    // The first field has the focus and takes typed keys, blanks and punctuation included; the
    // others keep their examples.
    scr->fields[0].setText("");
    for (char c : std::string("Le Van-A")) scr->handleKeyPressed(c);
    EXPECT_EQ(scr->fields[0].text, "Le Van-A");
    EXPECT_EQ(scr->fields[1].text, RegisterScr::placeholders[1]);
    scr->cmdRegister->execute();
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, 123);
    std::vector<std::string> expected{"Le Van-A"};
    for (int k = 1; k < RegisterScr::kFieldCount; ++k) expected.push_back(RegisterScr::placeholders[static_cast<size_t>(k)]);
    EXPECT_EQ(capture->sent[0]->getData(), utfs(expected));
    EXPECT_FALSE(GameCanvas::showRegisterScr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::getInstance()));
    // Other ids send nothing.
    scr->perform(2, {});
    EXPECT_EQ(capture->sent.size(), 1u);
}

TEST_F(RegisterScrTest, UpAndDownWrapOverTheRowsWithoutFields) {
    EXPECT_EQ(focused(), std::vector<int>{0});
    // Key 2 moves up, here from row 0 round to row 8. Rows 0 to 6 hold the fields; 7 and 8 have
    // none.
    key(2);
    EXPECT_EQ(scr->selected, 8);
    EXPECT_TRUE(focused().empty());
    key(8);
    EXPECT_EQ(scr->selected, 0);
    EXPECT_EQ(focused(), std::vector<int>{0});
    for (int i = 0; i < 7; ++i) key(8);
    EXPECT_EQ(scr->selected, 7);
    EXPECT_TRUE(focused().empty());
    key(2);
    EXPECT_EQ(focused(), std::vector<int>{6});
    EXPECT_FALSE(GameCanvas::keysPressed[2]);
}

TEST_F(RegisterScrTest, ReleaseOnAFieldSelectsItAndElsewhereKeepsTheSelection) {
    scr->scroll.cmy = 100;  // field 3 (y 200) shows at y 100
    const TField& f3 = scr->fields[3];
    // Fields keep content coordinates, so the finger's y is 200 - 100 + 5 = 105.
    tap(f3.x + 10, f3.y - 100 + 5);
    scr->handleKeys();
    EXPECT_EQ(scr->selected, 3);
    tap(scr->boxX + 5, f3.y - 100 + 30);  // inside the box, between two fields
    scr->handleKeys();
    EXPECT_EQ(scr->selected, 3);
    // Showing the screen again resets the scroll.
    scr->showScreen();
    EXPECT_EQ(scr->scroll.cmy, 0);
}

}  // namespace
