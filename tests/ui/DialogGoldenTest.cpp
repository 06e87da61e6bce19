/*
 * Paints the message, yes/no and two-field dialogs over a fixed backdrop and compares each picture
 * with a golden image. The fixture draws into a memory renderer, and the test parameter is the
 * zoom level. Each test opens its dialog through GameCanvas, takes the pixels from shot() and
 * finds the image to compare by name(). The canvas state is static and outlives a test, so SetUp
 * replaces the two-field dialog and the screen first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/PaintSetup.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "platform/Renderer.h"
#include "support/ImageCompare.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Input2Dlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"

namespace {

// A plain screen under the dialogs: a dark field with a lighter band, so that the frame shows.
class BackdropScreen : public mScreen {
public:
    void paint(mGraphics& g) override {
        g.setColor(0x1C2A3A);
        g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
        g.setColor(0x2F4A5E);
        g.fillRect(0, GameCanvas::h / 3, GameCanvas::w, GameCanvas::h / 3);
    }
};

class DialogGolden : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const int zoom = GetParam();
        renderer = platform::makeMemoryRenderer(zoom == 1 ? 480 : 1024, zoom == 1 ? 320 : 600);
        // A fatal failure here skips the test body, so no test paints through a null renderer.
        ASSERT_TRUE(renderer);
        Main::isPC = true;
        setUpPainting(zoom, renderer.get());
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        GameCanvas::currentScreen = std::make_shared<BackdropScreen>();
        InfoDlg::hide();  // no notice box an earlier test left over the dialog
    }
    // The fixture destroys the renderer after this, so mGraphics must not keep the raw pointer.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    // Paints the whole canvas over opaque black and reads the pixels once the frame has ended.
    // Callers assert the pointer before they dereference it.
    std::shared_ptr<platform::Texture> shot() {
        mGraphics g;
        renderer->beginFrame({0, 0, 0, 255});
        GameCanvas::getInstance()->paint(g);
        renderer->endFrame();
        return renderer->readPixels();
    }
    // The zoom is part of the name because each zoom has its own image: "yesno" at zoom 2 gives
    // dialog_yesno_z2.
    std::string name(const std::string& what) const { return "dialog_" + what + "_z" + std::to_string(GetParam()); }

    std::unique_ptr<platform::Renderer> renderer;
};

TEST_P(DialogGolden, MessageWithOk) {
    GameCanvas::showOkDialog(mResources::serverBusy);
    auto s = shot();
    ASSERT_TRUE(s);
    EXPECT_TRUE(matchesGolden(*s, name("message")));
}

TEST_P(DialogGolden, YesNoQuestion) {
    GameCanvas::showYesNoDialog(mResources::askCancelProtection, GameCanvas::kCancelProtectAction, {}, GameCanvas::kCloseAction, {});
    auto s = shot();
    ASSERT_TRUE(s);
    EXPECT_TRUE(matchesGolden(*s, name("yesno")));
}

TEST_P(DialogGolden, TwoFieldInput) {
    auto& d = *GameCanvas::input2Dlg;
    d.setLabels(mResources::password, "Mã thẻ");
    const auto ok = std::make_shared<Command>(mResources::ok, GameCanvas::getInstance(), GameCanvas::kTopUpCardAction, ActionObject{});
    const auto close = std::make_shared<Command>(mResources::close, GameCanvas::getInstance(), GameCanvas::kCloseAction, ActionObject{});
    d.show("Nhập số seri và mã thẻ cào để nạp tiền vào tài khoản", close, ok, TField::INPUT_TYPE_ANY,
           TField::INPUT_TYPE_PASSWORD);
    d.tf1->setText("Tiếng Việt");
    d.tf2->setText("123456");
    d.update();  // places the soft keys and the focus
    auto s = shot();
    ASSERT_TRUE(s);
    EXPECT_TRUE(matchesGolden(*s, name("input2")));
}

// Three tests at two zoom levels make six golden images.
INSTANTIATE_TEST_SUITE_P(Zoom, DialogGolden, ::testing::Values(1, 2));

}  // namespace
