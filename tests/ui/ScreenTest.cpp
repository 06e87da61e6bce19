/*
 * Checks how a screen shares its three bottom key slots with dialogs, the menu, the chat bar and a
 * paged bubble, and how a key press or tap there runs a command. The bar tests place commands that
 * report to a recording listener, set key or pointer state on GameCanvas, then ask
 * isCommandTouched about a hit, let handleKeys run the commands, or read barCommands for what the
 * bar shows. Much of this state is static, such as keyTouch and currentDialog, so later checks in
 * a test build on earlier calls. Screen switching and the moving backdrop are covered as well.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/UiFixture.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Dialog.h"
#include "ui/Menu.h"
#include "world/TileMap.h"

namespace {

// Counts its onLeave calls and makes the inherited backdrop methods public so the tests can call
// them directly.
class TestScreen : public mScreen {
public:
    void onLeave() override { ++leaves; }
    int leaves = 0;

    using mScreen::paintBackdrop;
    using mScreen::showWithBackdrop;
    using mScreen::updateBackdrop;
};

// Bar slots on the 480 x 320 screen with 70 x 22 keys: top 293, height 32; left at 0, centre at
// 205, right at 410.
constexpr int kBarY = 300;
// Each point lies well inside its slot: 30 in 0 to 69, 240 in 205 to 274, 440 in 410 to 479, and y
// 300 in 293 to 324.
constexpr int kLeftX = 30, kCenterX = 240, kRightX = 440;

class ScreenTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        screen = std::make_shared<TestScreen>();
        screen->showScreen();
        listener = std::make_shared<RecordingListener>();
    }
    std::shared_ptr<Command> cmd(int id) { return std::make_shared<Command>("k", listener, id, ActionObject(id)); }
    // Keeps the order in which the commands ran, so a test can check order and repeats as well as
    // which ones ran.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& a : listener->got) out.push_back(a.id);
        return out;
    }

    std::shared_ptr<TestScreen> screen;
    std::shared_ptr<RecordingListener> listener;
};

TEST_F(ScreenTest, SoftKeySlots) {
    const mScreen::Slot l = mScreen::barSlot(0), c = mScreen::barSlot(1), r = mScreen::barSlot(2);
    EXPECT_EQ((std::vector<int>{l.x, l.y, l.w, l.h}), (std::vector<int>{0, 293, 70, 32}));
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.w, c.h}), (std::vector<int>{205, 293, 70, 32}));
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.w, r.h}), (std::vector<int>{410, 293, 70, 32}));

    GameCanvas::isTouch = false;
    mScreen::initCommandHeight();
    EXPECT_EQ(mScreen::cmdH, 24);
    GameCanvas::isTouch = true;
    // Needed again after isTouch changes, because cmdH is a stored value: 24 without touch, 22
    // with it.
    mScreen::initCommandHeight();
    EXPECT_EQ(mScreen::cmdH, 22);
}

TEST_F(ScreenTest, ShowScreenTellsTheOldScreenAndClearsTheKeys) {
    auto next = std::make_shared<TestScreen>();
    GameCanvas::keysPressed[5] = GameCanvas::keysHeld[16] = true;
    next->showScreen();
    EXPECT_EQ(screen->leaves, 1);
    EXPECT_EQ(next->leaves, 0);
    EXPECT_EQ(GameCanvas::currentScreen, next);
    EXPECT_FALSE(GameCanvas::keysPressed[5]);
    EXPECT_FALSE(GameCanvas::keysHeld[16]);

    screen->showScreen();  // shown again: the same object
    EXPECT_EQ(next->leaves, 1);
    EXPECT_EQ(GameCanvas::currentScreen, screen);
}

// Commands on a screen edge (x = 0 or y = 0) are bar keys; only one placed away from both edges
// is hit-tested at its own rectangle.
TEST_F(ScreenTest, BarCommandOrOwnRectangle) {
    struct Case {
        int x, y;         // the command's position
        int tapX, tapY;   // where the tap lands
        bool fires;
    };
    // Only a coordinate of exactly 0 makes a bar key; a negative one does not. The command at x =
    // -20 ignores the tap at (30, 300) but answers the one at (0, 210), because its rectangle
    // reaches past the screen's left edge.
    const Case cases[] = {
        {40, 0, kLeftX, kBarY, true},    // x = 40, y = 0 is a bar command
        {40, 0, 45, 5, false},           // ... and not at its own place
        {0, 150, kLeftX, kBarY, true},
        {-20, 200, kLeftX, kBarY, false},  // away from both edges: its own rectangle only
        {-20, 200, 0, 210, true},
        {100, 100, 110, 110, true},
    };
    for (const Case& k : cases) {
        screen->left = cmd(1);
        screen->left->setPosition(k.x, k.y);
        tap(k.tapX, k.tapY);
        EXPECT_EQ(mScreen::isCommandTouched(screen->left), k.fires) << k.x << "," << k.y << " tap " << k.tapX;
        GameCanvas::clearKeyPressed();
    }
    // An empty slot may be passed in and counts as not touched.
    EXPECT_FALSE(mScreen::isCommandTouched(nullptr));
}

TEST_F(ScreenTest, EachSlotFiresItsOwnCommandOnly) {
    screen->left = cmd(1);
    screen->center = cmd(2);
    screen->right = cmd(3);
    const std::shared_ptr<Command> cmds[] = {screen->left, screen->center, screen->right};
    const int xs[] = {kLeftX, kCenterX, kRightX};
    for (int slot = 0; slot < 3; ++slot) {
        tap(xs[slot], kBarY);
        // One tap is tested against all three commands, so a command answering a neighbour's slot
        // would show up.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(mScreen::isCommandTouched(cmds[i]), i == slot) << slot << " " << i;
        EXPECT_EQ(mScreen::keyTouch, slot);
        GameCanvas::clearKeyPressed();
    }
}

TEST_F(ScreenTest, DragReleasedOnASlotOnlyHighlightsIt) {
    screen->center = cmd(2);
    press(kCenterX, kBarY);
    EXPECT_FALSE(mScreen::isCommandTouched(screen->center));  // still held
    EXPECT_EQ(mScreen::keyTouch, 1);

    drag(kCenterX + 10, kBarY);
    release(kCenterX + 10, kBarY);
    EXPECT_FALSE(mScreen::isCommandTouched(screen->center));
    EXPECT_EQ(mScreen::keyTouch, 1);

    press(kCenterX, kBarY);
    // The limit is not the straight-line distance: 10 px sideways was a drag above, while 9 px on
    // both axes, about 12.7 px in a line, still clicks.
    drag(kCenterX + 9, kBarY + 9);  // 9 px is still a click
    release(kCenterX + 9, kBarY + 9);
    EXPECT_TRUE(mScreen::isCommandTouched(screen->center));
}

TEST_F(ScreenTest, WithADialogOpenTheBarFiresTheDialogsCommands) {
    screen->center = cmd(2);
    auto dlg = std::make_shared<Dialog>();
    dlg->center = cmd(20);
    dlg->right = cmd(30);
    GameCanvas::currentDialog = dlg;

    tap(kCenterX, kBarY);
    // The tap lies in the centre slot, but the open dialog has taken that slot over, so the
    // screen's own command must stay silent.
    EXPECT_FALSE(mScreen::isCommandTouched(screen->center));
    EXPECT_TRUE(mScreen::isCommandTouched(dlg->center));
    EXPECT_EQ(mScreen::keyTouch, 1);
    EXPECT_FALSE(mScreen::isCommandTouched(dlg->right));

    // The chat bar's right key answers the dialog's right slot too.
    auto bar = ChatTextField::getInstance();
    bar->right = cmd(8001);
    GameCanvas::clearKeyPressed();
    tap(kRightX, kBarY);
    EXPECT_TRUE(mScreen::isCommandTouched(bar->right));
    EXPECT_EQ(mScreen::keyTouch, 2);
}

TEST_F(ScreenTest, PagedBubbleOwnsTheCentreSlot) {
    screen->left = cmd(1);  // no centre command
    auto bubble = std::make_shared<ChatPopup>();
    bubble->nextCommand = cmd(8000);
    ChatPopup::currentPaged = bubble;

    tap(kCenterX, kBarY);
    EXPECT_TRUE(mScreen::isCommandTouched(bubble->nextCommand));
    EXPECT_FALSE(mScreen::isCommandTouched(screen->left));  // a centre tap never runs the left key

    mScreen::BarCommands shown = screen->barCommands();
    EXPECT_EQ(shown.center, bubble->nextCommand);
    // The screen still has a left command, yet the bar offers the bubble's key alone.
    EXPECT_FALSE(shown.left);
    EXPECT_FALSE(shown.right);
}

TEST_F(ScreenTest, FireAndSoftKeysRunCentreLeftAndRight) {
    screen->left = cmd(1);
    screen->center = cmd(2);
    screen->right = cmd(3);
    // Keys 5, 12 and 13 stand for centre, left and right. All are down at once, so the expected 2,
    // 1, 3 shows that centre goes first.
    for (int key : {5, 12, 13}) GameCanvas::keysPressed[static_cast<size_t>(key)] = true;
    mScreen::keyTouch = 1;
    screen->handleKeys();
    EXPECT_EQ(ids(), (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(GameCanvas::keysPressed[5]);
    EXPECT_FALSE(GameCanvas::keysPressed[12]);
    EXPECT_FALSE(GameCanvas::keysPressed[13]);
    EXPECT_EQ(mScreen::keyTouch, -1);

    screen->handleKeys();  // consumed: nothing runs twice
    EXPECT_EQ(ids().size(), 3U);
}

TEST_F(ScreenTest, TapOnTheBarRunsTheCommandOnce) {
    screen->right = cmd(3);
    tap(kRightX, kBarY);
    screen->handleKeys();
    // The first call consumed the release; if it were still set, this one would run command 3
    // again.
    screen->handleKeys();
    EXPECT_EQ(ids(), std::vector<int>{3});
    EXPECT_FALSE(GameCanvas::isPointerJustReleased);
    EXPECT_EQ(mScreen::keyTouch, -1);
}

TEST_F(ScreenTest, ScreenWithoutCentreOnlyConsumesTheFireKey) {
    screen->left = cmd(1);
    GameCanvas::keysPressed[5] = true;
    screen->handleKeys();
    EXPECT_FALSE(GameCanvas::keysPressed[5]);
    EXPECT_TRUE(ids().empty());
}

TEST_F(ScreenTest, ShowingChatBarTakesTheSoftKeys) {
    screen->left = cmd(1);
    screen->right = cmd(3);
    auto bar = ChatTextField::getInstance();
    bar->isShow = true;
    bar->right = cmd(8001);  // no left key: the screen's left stays unused
    GameCanvas::keysPressed[12] = GameCanvas::keysPressed[13] = true;
    screen->handleKeys();
    EXPECT_EQ(ids(), std::vector<int>{8001});

    EXPECT_EQ(screen->barCommands().right, bar->right);
    EXPECT_FALSE(screen->barCommands().left);
}

TEST_F(ScreenTest, FailingActionIsDroppedAndThePendingKeyRunsNextStep) {
    class Throwing : public IActionListener {
    public:
        void perform(int, const ActionObject&) override { throw std::runtime_error("action failure"); }
    };
    auto bad = std::make_shared<Throwing>();
    // Centre is handled before right, so the exception is thrown while key 13 is still waiting.
    // After the second call the right command must have run exactly once.
    screen->center = std::make_shared<Command>("k", bad, 2, nullptr);
    screen->right = cmd(3);
    GameCanvas::keysPressed[5] = GameCanvas::keysPressed[13] = true;
    EXPECT_NO_THROW(screen->handleKeys());
    EXPECT_FALSE(GameCanvas::keysPressed[5]);
    screen->handleKeys();
    EXPECT_EQ(ids(), std::vector<int>{3});
}

TEST_F(ScreenTest, BarShowsTheScreenKeysOnlyWhenNothingCoversThem) {
    screen->left = cmd(1);
    screen->center = cmd(2);
    screen->right = cmd(3);
    EXPECT_EQ(screen->barCommands().center, screen->center);

    GameCanvas::menu->isShowing = true;
    EXPECT_FALSE(screen->barCommands().center);
    GameCanvas::menu->isShowing = false;

    // This dialog has no commands of its own, and the bar still does not fall back to the
    // screen's.
    GameCanvas::currentDialog = std::make_shared<Dialog>();
    EXPECT_FALSE(screen->barCommands().left);
}

TEST_F(ScreenTest, LoginFlowBackdrop) {
    // Creates the game screen so that the check for an empty instance below shows it was dropped.
    GameScr::getInstance();
    // Moves the clock to the next time that is 6 modulo 9. With a remainder of 8 this adds (15 -
    // 8) % 9 = 7, giving 15, which is 6 modulo 9; the extra 9 keeps the difference from going
    // negative.
    clock.advance((9 + 6 - clock.wallMs() % 9) % 9);  // 6 modulo 9: background 4 instead
    screen->showWithBackdrop();
    EXPECT_EQ(GameCanvas::currentScreen, screen);
    EXPECT_FALSE(GameScr::instance);
    EXPECT_EQ(TileMap::bgID, 4);
    EXPECT_EQ(GameScr::viewHeight, 320);
    EXPECT_EQ(GameScr::cameraX, 100);

    // This is 1540, the end of the run: the next step gives 100 instead of 1541.
    GameScr::cameraX = 3 * 480 + 100;
    TestScreen::updateBackdrop();
    EXPECT_EQ(GameScr::cameraX, 100);  // past 3 screens and 100 px: back to the start
    TestScreen::updateBackdrop();
    EXPECT_EQ(GameScr::cameraX, 101);
}

}  // namespace
