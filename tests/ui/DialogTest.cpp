/*
 * Drives the message and input dialogs the way a player does and checks layout, focus, typed text
 * and the commands that run. Keys, text and taps enter through the canvas, wait in the static
 * GameCanvas state, and take effect on the next update. Commands made by cmd() report to a
 * recording listener, and ids() reads back what ran and in which order. A few tests skip the
 * canvas and call a dialog directly, to look at one step alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/UiFixture.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

// Dialogs over a recording screen, with the packaged fonts, on a 480 x 320 desktop screen.
class DialogTest : public DesktopFixture<UiFixture> {
protected:
    // The base set-up comes first, since the code below uses its fonts and canvas. The key arrays
    // are static, so they are emptied last, or a key from an earlier test would reach the first
    // dialog.
    void SetUp() override {
        DesktopFixture::SetUp();
        mScreen::itemHeight = mFont::font15->getHeight() + 6;
        mResources::setLanguage(mResources::VIETNAMESE);
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        screen = show(std::make_shared<RecordingScreen>());
        GameCanvas::keysPressed = {};
        GameCanvas::keysHeld = {};
    }

    // Makes a new command on each call, labelled "c7" for id 7. A test that checks a button's
    // position has to keep the pointer.
    std::shared_ptr<Command> cmd(int id) { return std::make_shared<Command>("c" + std::to_string(id), listener, id, ActionObject{}); }
    // The list grows over the whole test, in the order the commands ran, unless the test clears
    // listener->got.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& a : listener->got) out.push_back(a.id);
        return out;
    }
    // Press and release both come before the next update. The dialog still sees the key, because
    // the pressed entry outlasts the release.
    void key(int code) {
        canvas->keyPressed(code);
        canvas->keyReleased(code);
    }
    // A printable key with the text event the desktop sends for it.
    void type(char c) {
        canvas->keyPressed(c);
        // The string holds a single byte, so this helper suits ASCII characters only.
        canvas->textTyped(std::string(1, c));
        canvas->keyReleased(c);
    }

    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<RecordingScreen> screen;
};

TEST_F(DialogTest, MessageBoxGrowsPastFourLinesAndPlacesItsButtons) {
    MsgDlg d;
    // Up to four lines the box keeps a height of 80; from the fifth on the height is lines times
    // font height plus 20.
    d.setup("1\n2\n3\n4", nullptr, nullptr, nullptr);
    EXPECT_EQ(d.lines.size(), 4u);
    EXPECT_EQ(d.h, 80);
    d.setup("1\n2\n3\n4\n5", nullptr, nullptr, nullptr);
    EXPECT_EQ(d.h, 5 * mFont::font16->getHeight() + 20);

    // Positions count from the screen's middle, 480 / 2 = 240. Three buttons stand 80 apart, at
    // 125, 205 and 285.
    auto l = cmd(1), c = cmd(2), r = cmd(3);
    d.setup("x", l, c, r);
    EXPECT_EQ((std::vector<int>{l->x, c->x, r->x}), (std::vector<int>{240 - 115, 240 - 35, 240 + 45}));
    EXPECT_EQ((std::vector<int>{l->y, c->y, r->y}), (std::vector<int>{294, 294, 294}));
    // Without a centre command the other two move inwards, to 160 and 250, which is 90 apart.
    d.setup("x", l, nullptr, r);
    EXPECT_EQ(l->x, 240 - 80);
    EXPECT_EQ(r->x, 240 + 10);

    // The notice form keeps the commands where they were.
    l->setPosition(7, 8);
    d.setupWithAutoClose("y", l, nullptr, nullptr, true);
    EXPECT_EQ(l->x, 7);
    EXPECT_TRUE(d.closeOnInfo);
}

TEST_F(DialogTest, KeyTableOfTheDialogs) {
    // Pairs of key code and index into the key arrays. Different codes may share an index: -1 and
    // -38 both set entry 2.
    const std::pair<int, int> table[] = {{-1, 2},  {-38, 2},  {-2, 8},  {-39, 8},  {-5, 5},   {10, 5},  {-6, 12},
                                         {-21, 12}, {-7, 13}, {-22, 13}, {'w', 16}, {'s', 17}, {'a', 18}, {'d', 19}};
    for (const auto& [code, index] : table) {
        SCOPED_TRACE(code);
        // Both arrays start empty for each code, so the loop below can demand that exactly one
        // entry is set.
        GameCanvas::keysPressed = {};
        GameCanvas::keysHeld = {};
        Dialog d;
        d.handleKeyPressed(code);
        for (int i = 0; i < GameCanvas::kKeyCount; ++i) {
            EXPECT_EQ(GameCanvas::keysPressed[static_cast<size_t>(i)], i == index) << i;
            EXPECT_EQ(GameCanvas::keysHeld[static_cast<size_t>(i)], i == index) << i;
        }
    }
    GameCanvas::keysPressed = {};
    Dialog d;
    // Codes outside the table must leave the pressed array untouched.
    for (int code : {-3, -4, int('q'), int('x'), 32, int('5')}) d.handleKeyPressed(code);
    for (bool b : GameCanvas::keysPressed) EXPECT_FALSE(b);
}

TEST_F(DialogTest, OpensOverTheScreenTakesItsKeysAndRunsFireThenLeftInOneTick) {
    auto right = cmd(3);
    GameCanvas::msgDlg->setup("Câu hỏi?", cmd(1), cmd(2), right);
    GameCanvas::msgDlg->show();
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
    // Neither key runs anything yet; both wait for the single update below. Fire runs the centre
    // command, id 2, and the left soft key runs id 1.
    key(-5);  // fire
    key(-6);  // left soft key
    EXPECT_EQ(countOf("screen.key -5"), 0) << "keys go to the dialog, not the screen";
    canvas->update();
    EXPECT_EQ(ids(), (std::vector<int>{2, 1}));
    for (bool b : GameCanvas::keysPressed) EXPECT_FALSE(b);
    // A tap on the right button, where the set-up placed it, runs the right command.
    listener->got.clear();
    // The tap lands 10 px right of and 5 px below the button's corner, so it is inside the button.
    tap(right->x + 10, right->y + 5);
    canvas->update();
    EXPECT_EQ(ids(), std::vector<int>{3});
}

TEST_F(DialogTest, TheCanvasCommandsCloseTheMessageDialog) {
    // Both answers carry the close action, so either would end the dialog.
    GameCanvas::showYesNoDialog("Đồng ý?", GameCanvas::kCloseAction, {}, GameCanvas::kCloseAction, {});
    key(-7);
    canvas->update();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(countOf("screen.update"), 1) << "the screen goes on under the dialog";
}

TEST_F(DialogTest, LoadingDialogClosesItselfOnThe499thUpdate) {
    GameCanvas::showLoadingDialog();
    // The dialog is updated directly, without canvas ticks, so the count of 498 plus one is exact.
    auto d = GameCanvas::currentDialog;
    for (int i = 0; i < 498; ++i) d->update();
    EXPECT_TRUE(GameCanvas::currentDialog);
    d->update();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(GameCanvas::msgDlg->autoCloseTicks, 0);
}

TEST_F(DialogTest, InputDialogTypesIntoItsFieldAndCloses) {
    auto& d = *GameCanvas::inputDlg;
    // Old text shows that opening the dialog empties the field.
    d.tfInput->setText("old");
    d.show("Nhập tên", cmd(42), TField::INPUT_TYPE_NUMERIC);
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::inputDlg));
    EXPECT_EQ(d.tfInput->text, "");
    EXPECT_EQ(d.tfInput->inputType, TField::INPUT_TYPE_NUMERIC);
    // The buttons stand wider apart than in the message box: 80, 205 and 328 against 125, 205 and
    // 285.
    EXPECT_EQ((std::vector<int>{d.left->x, d.center->x, d.right->x}), (std::vector<int>{80, 205, 328}));
    EXPECT_EQ(d.left->actionId, GameCanvas::kCloseAction);
    EXPECT_EQ(d.right, d.tfInput->clearCommand);

    type('1');
    type('2');
    canvas->update();
    EXPECT_EQ(d.tfInput->text, "12");
    // Fire runs the given command but leaves the typed text in place for it to read.
    key(-5);
    canvas->update();
    EXPECT_EQ(ids(), std::vector<int>{42});
    EXPECT_EQ(d.tfInput->text, "12");
    // Close: the canvas's GameCanvas::kCloseAction only drops the dialog.
    d.tfInput->maxLength = 6;
    key(-6);
    canvas->update();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_EQ(d.tfInput->maxLength, 6);
}

TEST_F(DialogTest, TwoFieldDialogMovesTheFocusAndTypesIntoTheFocusedField) {
    auto& d = *GameCanvas::input2Dlg;
    d.setLabels("Tài khoản", "Mã");
    // The second command is the one that fire runs, as the end of this test shows.
    d.show("Nạp thẻ", cmd(1), cmd(2), TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_PASSWORD);
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::input2Dlg));
    EXPECT_EQ(d.labelWidth, mFont::font16->getWidth("Tài khoản"));
    EXPECT_EQ(d.tf1->x, d.labelWidth + 50);
    EXPECT_EQ(d.tf2->inputType, TField::INPUT_TYPE_PASSWORD);
    EXPECT_EQ(d.right, d.tf1->clearCommand);

    type('a');
    // The letter is handled before the focus moves; each input step gets its own update so that it
    // goes to the intended field.
    canvas->update();
    key(-2);  // down
    canvas->update();
    EXPECT_EQ(d.focusIndex, 1);
    type('b');
    canvas->update();
    EXPECT_EQ(d.tf1->text, "a");
    EXPECT_EQ(d.tf2->text, "b");
    EXPECT_TRUE(d.tf2->isFocus);
    EXPECT_FALSE(d.tf1->isFocus);
    EXPECT_EQ(d.right, d.tf2->clearCommand) << "the desktop's Delete follows the focus";

    // A tap inside the first field takes the focus back.
    tap(d.tf1->x + 5, d.tf1->y + 5);
    canvas->update();
    canvas->update();
    EXPECT_EQ(d.focusIndex, 0);
    key(-5);
    canvas->update();
    EXPECT_EQ(ids(), std::vector<int>{2});
}

TEST_F(DialogTest, OnAPhoneTheTwoFieldDeleteStaysOnTheFirstField) {
    Main::isPC = false;
    auto& d = *GameCanvas::input2Dlg;
    d.setLabels("A", "B");
    d.show("T", nullptr, nullptr, 0, 0);
    // Entry 8 is the one that the down key, code -2, fills. It is set by hand because this test
    // updates the dialog without the canvas.
    GameCanvas::keysPressed[8] = true;
    d.update();
    EXPECT_EQ(d.focusIndex, 1);
    // The focus has moved to the second field, yet the right command still clears the first; on
    // the desktop it follows the focus.
    EXPECT_EQ(d.right, d.tf1->clearCommand);
}

TEST_F(DialogTest, CloseResetsTheFieldLimitsAndTheNoticeFlag) {
    // Limits other than 500 and a raised closeOnInfo are set up first, so that each reset by
    // closeDialog can be seen.
    GameCanvas::inputDlg->tfInput->maxLength = 6;
    GameCanvas::input2Dlg->tf2->maxLength = 6;
    GameCanvas::showNoticeDialog("Xin chờ", true);
    EXPECT_TRUE(GameCanvas::msgDlg->closeOnInfo);
    EXPECT_TRUE(GameCanvas::msgDlg->showSpinner);
    GameCanvas::closeDialog();
    EXPECT_FALSE(GameCanvas::currentDialog);
    EXPECT_FALSE(GameCanvas::msgDlg->closeOnInfo);
    EXPECT_EQ(GameCanvas::inputDlg->tfInput->maxLength, 500);
    EXPECT_EQ(GameCanvas::input2Dlg->tf2->maxLength, 500);
}

}  // namespace
