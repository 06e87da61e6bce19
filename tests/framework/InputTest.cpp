/*
 * Feeds pointer and key events into the canvas and checks the static GameCanvas state they leave
 * behind. A key goes to an open dialog, which keeps it, or otherwise to the screen and then to the
 * index tables keysPressed, keysHeld and keysReleased. Which codes reach the tables depends on the
 * current screen, the chat field, the key lock and gameKeysEnabled. Releases of digits go through
 * the Key::NUM values, which differ between desktop and phone, so the fixture saves and restores
 * them. The last two tests cover the mapping from platform keys to game codes and the touch
 * keyboard on desktop.
 */
#include <array>
#include <set>

#include "support/CanvasFixture.h"
#include "support/LogCapture.h"
#include "actors/Char.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/MyKeyMap.h"
#include "framework/TouchScreenKeyboard.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/ScaleGUI.h"
#include "ui/Scroll.h"
#include "world/TileMap.h"

namespace {

class InputTest : public CanvasFixture {
protected:
    // The tests choose the platform and its digit keys: each starts from the digits' first values
    // (whatever an earlier test mapped) and both are put back afterwards.
    void SetUp() override {
        CanvasFixture::SetUp();
        Char::isKeyLocked = false;
        wasPC_ = Main::isPC;
        // Each value is saved before it is overwritten; swapping the two steps would make TearDown
        // restore the test values.
        for (size_t i = 0; i < digits_.size(); ++i) {
            digits_[i] = *kDigits[i];
            *kDigits[i] = kFirstDigits[i];
        }
    }
    void TearDown() override {
        Char::isKeyLocked = false;
        Main::isPC = wasPC_;
        for (size_t i = 0; i < digits_.size(); ++i) *kDigits[i] = digits_[i];
        CanvasFixture::TearDown();
    }
    // The digit keys the desktop mapping moves.
    static inline const std::array<int*, 6> kDigits{&Key::NUM1, &Key::NUM2, &Key::NUM3,
                                                    &Key::NUM4, &Key::NUM6, &Key::NUM8};
    // Matches kDigits position by position. Each digit starts at its own number, while desktop
    // mapping moves some of them to letter slots, such as NUM2 to 16.
    static constexpr std::array<int, 6> kFirstDigits{1, 2, 3, 4, 6, 8};
    bool wasPC_ = true;
    std::array<int, 6> digits_{};

    // Collects the set slots in ascending order, so expected lists must be sorted by index and say
    // nothing about the order of the presses.
    static std::vector<int> pressedIndices() {
        std::vector<int> out;
        for (int i = 0; i < GameCanvas::kKeyCount; ++i)
            if (GameCanvas::keysPressed[static_cast<size_t>(i)]) out.push_back(i);
        return out;
    }
    static bool anyHeld() {
        for (bool b : GameCanvas::keysHeld)
            if (b) return true;
        return false;
    }
    // Needed by tests of keys that act only on the game screen, and of the key lock, which has no
    // effect elsewhere.
    void onGameScreen() { show(std::static_pointer_cast<mScreen>(GameScr::getInstance())); }
};

TEST_F(InputTest, NinePixelsStillClickTenDoNot) {
    canvas->pointerPressed(100, 100);
    // Both axes move by 9, a straight distance of about 12.7, and it still counts as a click: the
    // limit of 10 applies to each axis on its own.
    canvas->pointerDragged(109, 91);
    EXPECT_TRUE(GameCanvas::isPointerClick);
    canvas->pointerDragged(100, 110);
    EXPECT_FALSE(GameCanvas::isPointerClick);
    canvas->pointerDragged(100, 100);  // moving back does not restore it
    EXPECT_FALSE(GameCanvas::isPointerClick);

    // Only a new press makes the gesture a click again.
    canvas->pointerPressed(100, 100);
    EXPECT_TRUE(GameCanvas::isPointerClick);
    // Ten pixels to the left count the same as ten to the right.
    canvas->pointerDragged(90, 100);
    EXPECT_FALSE(GameCanvas::isPointerClick);
}

TEST_F(InputTest, ReleaseKeepsThePositionAndClearsTheTouchedSlot) {
    mScreen::keyTouch = 2;
    canvas->pointerPressed(5, 6);
    // The release moves the current position to 7, 8, while the press position stays at 5, 6 so
    // the two can be compared.
    canvas->pointerReleased(7, 8);
    EXPECT_FALSE(GameCanvas::isPointerDown);
    EXPECT_TRUE(GameCanvas::isPointerJustReleased);
    EXPECT_EQ(mScreen::keyTouch, -1);
    EXPECT_EQ(GameCanvas::pointerX, 7);
    EXPECT_EQ(GameCanvas::pointerPressX, 5);
    // Clearing the pressed keys also ends the just-released state of the pointer.
    GameCanvas::clearKeyPressed();
    EXPECT_FALSE(GameCanvas::isPointerJustReleased);
}

TEST_F(InputTest, TrailFillsRoundRobinAcrossPresses) {
    canvas->pointerPressed(0, 0);
    // The index advances before the write, so from 0 the first drag lands in slot 1.
    canvas->pointerDragged(1, 1);
    EXPECT_EQ(GameCanvas::pointerTrailIndex, 1);
    EXPECT_EQ(GameCanvas::pointerTrail[1].x, 1);
    // Drags 2 and 3 fill slots 2 and 3, and the fourth wraps round to slot 0, so the trail holds
    // four points.
    for (int x = 2; x <= 4; ++x) canvas->pointerDragged(x, x);
    EXPECT_EQ(GameCanvas::pointerTrailIndex, 0);
    EXPECT_EQ(GameCanvas::pointerTrail[0].x, 4);
    canvas->pointerPressed(0, 0);  // a new press does not restart the round
    canvas->pointerDragged(5, 5);
    EXPECT_EQ(GameCanvas::pointerTrailIndex, 1);
    EXPECT_EQ(GameCanvas::pointerTrail[1].y, 5);
}

TEST_F(InputTest, DialogTakesKeysAndLeavesTablesAlone) {
    show(std::make_shared<RecordingScreen>());
    GameCanvas::currentDialog = std::make_shared<RecordingDialog>();
    // The characters are converted to int because a braced list in a range-for needs one element
    // type.
    for (int code : {int{'7'}, -5, -26, int{'a'}}) canvas->keyPressed(code);
    EXPECT_EQ(calls(), (std::vector<std::string>{"dialog.key 55", "dialog.key -5", "dialog.key -26", "dialog.key 97"}));
    EXPECT_TRUE(pressedIndices().empty());
    EXPECT_FALSE(anyHeld());
    // The dialog takes the key before it is recorded, so even the last key code stays untouched.
    EXPECT_EQ(GameCanvas::lastKeyCode, 0);
}

TEST_F(InputTest, ScreenSeesTheKeyBeforeTheTable) {
    show(std::make_shared<RecordingScreen>());
    canvas->keyPressed('7');
    // The screen is told the raw code, 55 for '7', and the key still goes on to its table slot.
    EXPECT_EQ(calls(), std::vector<std::string>{"screen.key 55"});
    EXPECT_EQ(pressedIndices(), std::vector<int>{7});
    EXPECT_EQ(GameCanvas::lastKeyCode, '7');
    // A release moves the slot from held to released and forgets the last key code.
    canvas->keyReleased('7');
    EXPECT_EQ(GameCanvas::lastKeyCode, 0);
    EXPECT_FALSE(GameCanvas::keysHeld[7]);
    EXPECT_TRUE(GameCanvas::keysReleased[7]);
}

TEST_F(InputTest, PressTableOutsideTheGameScreen) {
    // The arrow slots do not follow the order of the codes: up (-1) is 24, down (-2) is 25, left
    // (-3) is 23 and right (-4) is 22.
    show(std::make_shared<RecordingScreen>());
    const struct {
        int code;
        int index;  // -1: nothing
    } cases[] = {
        {-5, 5}, {'0', 0}, {'7', 7}, {'9', 9}, {'a', 18}, {'w', 16}, {-1, 24}, {-2, 25}, {-3, 23}, {-4, 22},
        {-21, 12}, {-22, 13}, {-23, 29}, {-24, 30}, {-25, 31},
        // game-screen keys do nothing elsewhere
        {'1', -1}, {'2', -1}, {'5', -1}, {'o', -1}, {'p', -1}, {32, -1}, {-8, -1}, {'x', -1}, {46, -1},
    };
    for (const auto& c : cases) {
        // Presses add up in the table, so without this a case would also see the slots of the
        // cases before it.
        GameCanvas::clearKeyPressed();
        canvas->keyPressed(c.code);
        EXPECT_EQ(pressedIndices(), c.index < 0 ? std::vector<int>{} : std::vector<int>{c.index}) << c.code;
    }
}

TEST_F(InputTest, GameKeysNeedTheGameScreenWithKeysEnabledAndChatClosed) {
    onGameScreen();
    canvas->keyPressed('5');
    canvas->keyPressed('o');
    canvas->keyPressed(32);
    // The list is sorted by slot: space gives 20, 'o' gives 26 and '5' gives 27.
    EXPECT_EQ(pressedIndices(), (std::vector<int>{20, 26, 27}));

    GameCanvas::clearKeyPressed();
    // An open chat field keeps the game keys out of the table even on the game screen.
    ChatTextField::getInstance()->isShow = true;
    canvas->keyPressed('2');
    EXPECT_TRUE(pressedIndices().empty());

    ChatTextField::getInstance()->isShow = false;
    // With game keys switched off, '2' is dropped while '0', which does not depend on the game
    // screen, still arrives.
    GameCanvas::gameKeysEnabled = false;
    canvas->keyPressed('2');
    canvas->keyPressed('0');  // always
    EXPECT_EQ(pressedIndices(), std::vector<int>{0});
}

TEST_F(InputTest, PressTableOnTheGameScreen) {
    Main::isPC = false;
    Key::mapDesktopKeys();
    onGameScreen();
    const struct {
        int code;
        int index;
    } cases[] = {
        {'1', 1}, {'2', 2}, {'3', 3}, {'4', 4}, {'5', 27}, {'6', 6}, {'8', 8}, {'o', 26}, {'p', 21},
        {32, 20}, {-8, 27}, {'e', 15}, {'q', 14}, {'s', 17}, {'d', 19}, {'x', -1},
    };
    for (const auto& c : cases) {
        GameCanvas::clearKeyPressed();
        // No key is released in this loop, so held slots must be cleared too, or an earlier press
        // could satisfy the check below.
        GameCanvas::clearKeyHeld();
        canvas->keyPressed(c.code);
        EXPECT_EQ(pressedIndices(), c.index < 0 ? std::vector<int>{} : std::vector<int>{c.index}) << c.code;
        if (c.index >= 0) {
            EXPECT_TRUE(GameCanvas::keysHeld[static_cast<size_t>(c.index)]) << c.code;
        }
    }
}

TEST_F(InputTest, ReleaseTableForEachKey) {
    // Releases look up the Key::NUM values, so this table holds only with the phone mapping; on
    // desktop '2' would release slot 16 instead of 2.
    Main::isPC = false;
    Key::mapDesktopKeys();
    const struct {
        int code;
        int index;
    } cases[] = {
        {-5, 5},   {32, 20},  {'0', 0},  {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},  {'5', 27},
        {'6', 6},  {'7', 7},  {'8', 8},  {'9', 9},  {'a', 18}, {'d', 19}, {'e', 15}, {'o', 26},
        {'p', 21}, {'q', 14}, {'s', 17}, {'w', 16}, {-25, 31}, {-24, 30}, {-23, 29}, {-22, 13},
        {-21, 12}, {-8, 27},
    };
    for (const auto& c : cases) {
        const auto k = static_cast<size_t>(c.index);
        // The slot is set by hand, so both changes show without a press, which the current screen
        // might not let through.
        GameCanvas::keysHeld[k] = true;
        GameCanvas::keysReleased[k] = false;
        canvas->keyReleased(c.code);
        EXPECT_FALSE(GameCanvas::keysHeld[k]) << c.code;
        EXPECT_TRUE(GameCanvas::keysReleased[k]) << c.code;
    }
    // The loop leaves its released flags set, and they would hide whether an unmapped key sets
    // one.
    GameCanvas::keysReleased.fill(false);
    canvas->keyReleased('x');  // unmapped: nothing
    canvas->keyReleased(46);
    for (bool b : GameCanvas::keysReleased) EXPECT_FALSE(b);
}

// A press of '2' writes the fixed slot 2, but its release goes through Key::NUM2, which desktop
// mapping has moved to 16, the slot of 'w'. Letting go of '2' therefore ends the hold of 'w'.
TEST_F(InputTest, DesktopDigitsReleaseTheLetterIndices) {
    Main::isPC = true;
    Key::mapDesktopKeys();
    onGameScreen();
    canvas->keyPressed('2');
    EXPECT_TRUE(GameCanvas::keysHeld[2]);
    canvas->keyPressed('w');
    canvas->keyReleased('2');
    EXPECT_FALSE(GameCanvas::keysHeld[16]);
    EXPECT_TRUE(GameCanvas::keysReleased[16]);
    EXPECT_TRUE(GameCanvas::keysHeld[2]);  // stays until a screen clears the held table
    EXPECT_FALSE(GameCanvas::keysReleased[2]);
}

TEST_F(InputTest, PhoneKeepsTheDigitIndices) {
    Main::isPC = false;
    Key::mapDesktopKeys();
    // Here the press and the release of '2' meet in the same slot, so the hold ends.
    EXPECT_EQ(Key::NUM2, 2);
    onGameScreen();
    canvas->keyPressed('2');
    canvas->keyReleased('2');
    EXPECT_FALSE(GameCanvas::keysHeld[2]);
}

// Tab reverses the usual timing: the press only marks slot 32 as held, and the release is what
// reports it as pressed.
TEST_F(InputTest, TabActsOnRelease) {
    canvas->keyPressed(-26);
    EXPECT_TRUE(GameCanvas::keysHeld[32]);
    EXPECT_FALSE(GameCanvas::keysPressed[32]);
    canvas->keyReleased(-26);
    EXPECT_FALSE(GameCanvas::keysHeld[32]);
    EXPECT_TRUE(GameCanvas::keysPressed[32]);
}

// Unlike letters and digits, an arrow sets no released flag when let go. Its pressed flag stays
// until something clears the table.
TEST_F(InputTest, ArrowReleaseClearsHeldOnly) {
    for (int code : {-1, -2, -3, -4}) {
        canvas->keyPressed(code);
        canvas->keyReleased(code);
    }
    EXPECT_FALSE(anyHeld());
    for (int index : {22, 23, 24, 25}) {
        EXPECT_TRUE(GameCanvas::keysPressed[static_cast<size_t>(index)]) << index;
        EXPECT_FALSE(GameCanvas::keysReleased[static_cast<size_t>(index)]) << index;
    }
}

TEST_F(InputTest, KeyLockSwallowsLetterAndDirectionKeysOnTheGameScreen) {
    onGameScreen();
    Char::isKeyLocked = true;
    // Slots unrelated to 'a' are set beforehand, to show that a locked key empties the held and
    // pressed tables as a whole and drops the pending pointer release.
    GameCanvas::keysHeld[3] = true;
    GameCanvas::keysPressed[9] = true;
    GameCanvas::isPointerJustReleased = true;
    canvas->keyPressed('a');
    EXPECT_FALSE(anyHeld());
    EXPECT_TRUE(pressedIndices().empty());
    EXPECT_FALSE(GameCanvas::isPointerJustReleased);

    canvas->keyPressed('7');  // not a locked key
    EXPECT_EQ(pressedIndices(), std::vector<int>{7});

    show(std::make_shared<RecordingScreen>());  // elsewhere the lock does nothing
    // The lock flag is still on here; only the screen has changed.
    canvas->keyPressed('a');
    EXPECT_TRUE(GameCanvas::keysHeld[18]);
}

// The walk key's "move" line is a debug line: at the default threshold presses leave no trace.
TEST_F(InputTest, TheWalkKeysMoveLineShowsOnlyAtTheDebugThreshold) {
    LogCapture log("walk-key");
    platform::setLogThreshold(platform::LogLevel::Info);
    canvas->keyPressed('d');
    EXPECT_FALSE(log.contains("move"));
    platform::setLogThreshold(platform::LogLevel::Debug);
    // The key was not released in between, and the repeated press still writes its line.
    canvas->keyPressed('d');
    EXPECT_TRUE(log.contains("move"));
    platform::setLogThreshold(platform::LogLevel::Error);
}

TEST_F(InputTest, LastKeyCodeKeepsOnlyPrintableCodes) {
    // Digits, letters, underscore (95), space and backspace (-8) are kept. '@' (64), '.' (46) and
    // return (-5) are not.
    const struct {
        int code;
        int kept;
    } cases[] = {{'0', '0'}, {'z', 'z'}, {95, 95}, {65, 65}, {-8, -8}, {32, 32}, {64, 0}, {46, 0}, {-5, 0}};
    for (const auto& c : cases) {
        // Starting from 0 keeps the code of the case before from passing for a kept one.
        GameCanvas::lastKeyCode = 0;
        canvas->keyPressed(c.code);
        EXPECT_EQ(GameCanvas::lastKeyCode, c.kept) << c.code;
    }
}

TEST_F(InputTest, HitTestsNeedAPointerAndIncludeEdges) {
    // The position is set without a press, so it lies inside the rectangle while no pointer is
    // active.
    GameCanvas::pointerX = 10;
    GameCanvas::pointerY = 20;
    EXPECT_FALSE(GameCanvas::isPointerInRect(0, 0, 100, 100));  // neither down nor just released
    canvas->pointerPressed(10, 20);
    // A rectangle of size zero at the pointer's own position is hit, so the near and far edges
    // both count as inside.
    EXPECT_TRUE(GameCanvas::isPointerInRect(10, 20, 0, 0));
    EXPECT_TRUE(GameCanvas::isPointerInArea(0, 0, 10, 20));
    EXPECT_FALSE(GameCanvas::isPointerInRect(11, 20, 5, 5));
    canvas->pointerReleased(10, 20);
    // The just-released state is enough for a hit, which lets a screen react when the finger
    // lifts.
    EXPECT_TRUE(GameCanvas::isPointerInRect(10, 20, 1, 1));

    Scroll s;
    // The scroll offset is added to the pointer: 20 + 30 = 50. That hits the rectangle at 50 and
    // misses the one spanning 20 to 30.
    s.cmy = 30;
    EXPECT_TRUE(GameCanvas::isPointerInScroll(0, 50, 10, 0, s));
    EXPECT_FALSE(GameCanvas::isPointerInScroll(0, 20, 10, 10, s));
}

TEST_F(InputTest, MapRectUsesWorldCoordinates) {
    canvas->pointerPressed(10, 20);
    // The camera is added to the pointer, so 10, 20 on the screen is 110, 220 on the map.
    GameScr::cameraX = 100;
    GameScr::cameraY = 200;
    ScaleGUI::screenWidth = 1024;
    TileMap::pixelWidth = 2000;
    EXPECT_TRUE(GameCanvas::isPointerInMapRect(110, 220, 0, 0));
    TileMap::pixelWidth = 1000;  // a map narrower than the screen sits 40 px in
    EXPECT_FALSE(GameCanvas::isPointerInMapRect(110, 220, 0, 0));
    // With the 40 px shift the same pointer maps to 10 + 100 + 40 = 150.
    EXPECT_TRUE(GameCanvas::isPointerInMapRect(150, 220, 0, 0));
}

TEST_F(InputTest, InputIsIdleAfter800Ms) {
    // 'x' has no table slot, yet it restarts the idle time. The limit is inclusive: 799 ms is not
    // idle, 800 ms is.
    canvas->keyPressed('x');
    clock.advance(799);
    EXPECT_FALSE(GameCanvas::isInputIdle());
    clock.advance(1);
    EXPECT_TRUE(GameCanvas::isInputIdle());
    canvas->pointerPressed(0, 0);
    EXPECT_FALSE(GameCanvas::isInputIdle());
}

TEST(KeyMap, MapsItsFiftyTwoKeys) {
    using platform::KeyCode;
    const struct {
        KeyCode key;
        int code;
    } cases[] = {
        {KeyCode::A, 97},      {KeyCode::Z, 122},      {KeyCode::Num0, 48},     {KeyCode::Num9, 57},
        {KeyCode::Space, 32},  {KeyCode::Period, 46},  {KeyCode::At, 64},       {KeyCode::F1, -21},
        {KeyCode::F2, -22},    {KeyCode::F3, -23},     {KeyCode::Equals, -25},  {KeyCode::Minus, -24},
        {KeyCode::Up, -1},     {KeyCode::Down, -2},    {KeyCode::Left, -3},     {KeyCode::Right, -4},
        {KeyCode::Backspace, -8}, {KeyCode::Return, -5}, {KeyCode::Tab, -26}, {KeyCode::Escape, -27},
        {KeyCode::F4, 0},      {KeyCode::F12, 0},      {KeyCode::Comma, 0},
        {KeyCode::Delete, 0},  {KeyCode::LeftShift, 0}, {KeyCode::Home, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(MyKeyMap::map(c.key), c.code) << static_cast<int>(c.key);

    int mapped = 0;
    // Scans the whole range of codes, so a key mapped outside the list above changes the total. 26
    // letters, 10 digits, 3 signs, 3 function keys, equals and minus, 4 arrows and 4 editing keys
    // make 52.
    for (int k = 0; k < 0x1300; ++k) mapped += MyKeyMap::map(static_cast<KeyCode>(k)) != 0 ? 1 : 0;
    EXPECT_EQ(mapped, 52);
}

TEST(TouchKeyboard, DesktopHasNone) {
    Main::isPC = true;
    // On desktop the caller gets a null keyboard and has to cope with it.
    EXPECT_EQ(TouchScreenKeyboard::open("", 0, false, false, false, false, ""), nullptr);
    EXPECT_FALSE(TouchScreenKeyboard::isOpened);
}

}  // namespace
