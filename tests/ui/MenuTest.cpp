/*
 * Steps the canvas's menu by hand and checks its layout, animation, keys, touch and the moment a
 * chosen command runs. A tick updates the menu and then lets it handle input, so much of what a
 * key or finger sets off shows some ticks later, and the tests count those ticks. Commands report
 * to a shared listener. Box positions and scroll values are static in Menu, so they describe
 * whichever menu was opened or stepped last. The final test does without the fixture and compares
 * a painted menu with a stored picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/DesktopFixture.h"
#include "support/UiFixture.h"
#include "actors/Char.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "support/GraphicsSetup.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "support/RequestCapture.h"
#include "support/ImageCompare.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "world/ChatManager.h"

namespace {

// Records each action together with whether the menu was still showing when it ran.
class MenuListener : public IActionListener {
public:
    void perform(int actionId, const ActionObject&) override {
        got.push_back(actionId);
        // Noted before the callback, because onPerform may open the menu again and the entry would
        // then read true. GameCanvas::menu has to be set whenever a command runs.
        menuShowing.push_back(GameCanvas::menu->isShowing);
        if (onPerform) onPerform(actionId);
    }
    std::vector<int> got;
    std::vector<bool> menuShowing;
    std::function<void(int)> onPerform;
};

// The canvas's menu over a 320 x 320 screen on the desktop; entry i runs action 100 + i.
class MenuTest : public UiFixture {
protected:
    void SetUp() override {
        // The base goes first so that the values below stand. They are globals which some tests
        // change, so they are set anew before each test. Only the width is set here; expected
        // positions such as 320 - 61 rely on the height being 320 already.
        UiFixture::SetUp();
        GameCanvas::w = 320;
        Main::isPC = true;
        GameCanvas::isTouch = true;
        Paint::barOffset = 24;
        GameCanvas::menu = std::make_shared<Menu>();
        menu = GameCanvas::menu.get();
    }

    MyVector<std::shared_ptr<Command>> entries(int n) {
        MyVector<std::shared_ptr<Command>> list;
        for (int i = 0; i < n; ++i)
            list.add(std::make_shared<Command>("Entry " + std::to_string(i), listener, 100 + i, ActionObject{}));
        return list;
    }
    // One fixed step of the canvas while the menu shows.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The update comes before the input, so a key flag set before a tick is handled in
            // that tick, and the update can act on it from the next one on.
            menu->updateMenu();
            menu->handleMenuKeys();
        }
    }
    // Leaves the boxes at rest, ready for input. The limit of 20 ticks keeps a menu that does not
    // settle from hanging the run; a failed ASSERT here leaves only this helper, and the calling
    // test goes on.
    void openShown(int n) {
        menu->open(entries(n), 0);
        for (int i = 0; i < 20 && menu->isAnimating(); ++i) tick();
        ASSERT_FALSE(menu->isAnimating());
    }
    // The flag is only set here. The tests expect one move per press, so the menu has to use it up
    // within the tick.
    void pressKey(int index) {
        GameCanvas::keysPressed[static_cast<size_t>(index)] = true;
        tick();
    }
    int rowY() const { return menu->menuY + 30; }
    // Screen x of the middle of entry i, with boxes 60 px wide and the scroll taken off. Entry 2
    // of three, unscrolled: 70 + 120 + 30 = 220.
    int boxCentre(int i) const { return menu->menuX + 60 * i + 30 - Menu::cmx; }

    std::shared_ptr<MenuListener> listener = std::make_shared<MenuListener>();
    Menu* menu = nullptr;
};

TEST_F(MenuTest, OpenLaysTheRowOutAboveTheBar) {
    struct Case {
        int count, menuX, menuW, cmxLim;
    };
    // Three boxes take 180 px and are centred at (320 - 180) / 2 = 70, with nothing to scroll.
    // Eight take 480 px, so the row fills the screen and can scroll by 480 - 320 = 160.
    for (Case c : {Case{3, 70, 179, 0}, Case{8, 1, 318, 160}}) {
        Menu m;
        m.open(entries(c.count), 0);
        EXPECT_TRUE(m.isShowing);
        EXPECT_EQ(m.menuX, c.menuX);
        EXPECT_EQ(m.menuW, c.menuW);
        EXPECT_EQ(Menu::cmxLim, c.cmxLim);
        EXPECT_EQ(m.menuY, 320 - 61);
        EXPECT_EQ(Menu::boxY, std::vector<int>(static_cast<size_t>(c.count), 320)) << "all start below the screen";
        EXPECT_EQ(m.selected, 0) << "the desktop starts on the first entry";
    }
    Main::isPC = false;
    Menu phone;
    phone.open(entries(2), 0);
    EXPECT_EQ(phone.selected, -1);

    GameCanvas::isTouch = false;
    Menu keys;
    keys.open(entries(2), 0);
    EXPECT_EQ(keys.menuY, 320 - 58);
    ASSERT_TRUE(keys.right) << "key layouts have a Close key";
}

TEST_F(MenuTest, EmptyListHidesTheNoticeButStaysClosedAndASecondOpenIsIgnored) {
    InfoDlg::isShow = true;
    ChatPopup::currentPaged = std::make_shared<ChatPopup>();
    // An open with no entries still clears the notice and the paged popup, although the menu
    // itself does not show.
    menu->open({}, 0);
    EXPECT_FALSE(menu->isShowing);
    EXPECT_FALSE(InfoDlg::isShow);
    EXPECT_EQ(ChatPopup::currentPaged, nullptr);

    menu->open(entries(2), 0);
    // The first menu is still showing, so its two entries stay and these five are dropped.
    menu->open(entries(5), 0);
    EXPECT_EQ(menu->commands.size(), 2);
}

TEST_F(MenuTest, BoxesRiseOneAfterAnotherAndAtOnceWhenReopenedSoon) {
    menu->open(entries(3), 0);
    const int rest = menu->menuY, dist = 320 - rest;  // 61
    tick();
    // One tick moves only the first box, by half its way: 61 / 2 = 30, so it stands at 290.
    EXPECT_EQ(Menu::boxY, (std::vector<int>{320 - dist / 2, 320, 320}));
    tick();
    // Half of the remaining 31 px, rounded down to 15, brings the first box to 275, while the
    // second starts one tick behind on the same path.
    EXPECT_EQ(Menu::boxY[0], 320 - dist / 2 - (dist - dist / 2) / 2);
    EXPECT_EQ(Menu::boxY[1], 320 - dist / 2);
    EXPECT_EQ(Menu::boxY[2], 320);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_EQ(Menu::boxY, (std::vector<int>{rest, rest, rest}));

    pressKey(13);  // close
    tick();
    ASSERT_FALSE(menu->isShowing);
    // The waits of 5 s here and 7 s below lie on either side of the 6 s within which a reopened
    // menu skips its rise.
    clock.advance(5000);
    menu->open(entries(3), 0);
    tick();
    EXPECT_EQ(Menu::boxY, (std::vector<int>{rest, rest, rest})) << "reopened within 6 s";

    pressKey(13);
    tick();
    clock.advance(7000);
    menu->open(entries(3), 0);
    tick();
    // The third box is the last to start, so finding it at 320 after one tick shows that the
    // staggered rise is back.
    EXPECT_EQ(Menu::boxY[2], 320) << "later they rise again";
}

TEST_F(MenuTest, KeysMoveTheSelectionWithWrapAndScrollItIntoView) {
    openShown(8);  // 480 px of boxes on 320: the row scrolls up to 160
    pressKey(23);  // previous from the first wraps to the last, shown at once
    EXPECT_EQ(menu->selected, 7);
    EXPECT_EQ(Menu::cmtoX, 160);
    EXPECT_EQ(Menu::cmx, 160);
    pressKey(22);  // next from the last wraps to the first
    EXPECT_EQ(menu->selected, 0);
    EXPECT_EQ(Menu::cmx, 0);
    for (int i = 0; i < 5; ++i) pressKey(24);
    EXPECT_EQ(menu->selected, 5);
    EXPECT_EQ(Menu::cmtoX, 160) << "360 - 160 = 200, clamped";
    // The row eases there: a quarter of the distance per tick.
    const int before = Menu::cmx;
    tick();
    EXPECT_EQ(Menu::cmx, before + (4 * (160 - before)) / 16);
    tick(40);
    EXPECT_EQ(Menu::cmx, 160);

    // A phone uses the digit indices, and from no selection previous goes to the last entry.
    Main::isPC = false;
    GameCanvas::menu = std::make_shared<Menu>();
    // The raw pointer has to be taken again: the assignment above replaced the menu it pointed to,
    // and tick() works through this pointer.
    menu = GameCanvas::menu.get();
    openShown(4);
    ASSERT_EQ(menu->selected, -1);
    pressKey(2);
    EXPECT_EQ(menu->selected, 3);
    pressKey(8);
    EXPECT_EQ(menu->selected, 0);
    // Index 4 steps back like 2: from entry 0 it wraps to 3, then reaches 2.
    pressKey(4);
    pressKey(4);
    EXPECT_EQ(menu->selected, 2);
    GameCanvas::menu = nullptr;
}

TEST_F(MenuTest, ChosenCommandRunsOnlyOnceTheMenuHasClosed) {
    openShown(3);
    pressKey(22);
    pressKey(5);  // fire: taken two ticks later, run when the boxes have dropped
    tick();
    EXPECT_FALSE(menu->isClosing);
    tick();
    EXPECT_TRUE(menu->isClosing);
    EXPECT_TRUE(listener->got.empty());
    // The fourth tick counted from the press: the first handles the key, the third starts the
    // closing, and this one hides the menu and runs entry 1's action, 101.
    tick();
    EXPECT_EQ(listener->got, std::vector<int>{101});
    EXPECT_EQ(listener->menuShowing, std::vector<bool>{false});
    EXPECT_FALSE(menu->isShowing);
    EXPECT_EQ(Menu::boxY, (std::vector<int>{320, 320, 320}));

    // A command that opens another menu can, since the first one is closed by then.
    listener->onPerform = [&](int) { menu->open(entries(2), 0); };
    openShown(3);
    pressKey(12);  // the left soft key chooses as fire does
    tick(3);
    EXPECT_EQ(listener->got.size(), 2u);
    EXPECT_TRUE(menu->isShowing);
    EXPECT_EQ(menu->commands.size(), 2);
}

TEST_F(MenuTest, FireWithoutSelectionAndTheCloseKeyRunNothing) {
    Main::isPC = false;
    openShown(3);
    ASSERT_EQ(menu->selected, -1);
    // With nothing selected, fire closes the menu like a cancel and no command runs.
    pressKey(5);
    tick(3);
    EXPECT_FALSE(menu->isShowing);
    EXPECT_TRUE(listener->got.empty());

    Main::isPC = true;
    GameScr::isMessageMenuOpen = true;
    openShown(3);
    menu->noCancel = true;
    pressKey(13);
    // Longer than the two ticks in which the same key closes the menu further down, so a late
    // close would be caught.
    tick(3);
    EXPECT_TRUE(menu->isShowing) << "a menu that must be answered ignores Close";
    menu->noCancel = false;
    pressKey(13);
    tick();
    EXPECT_FALSE(menu->isShowing);
    EXPECT_TRUE(menu->isCancelled);
    EXPECT_FALSE(GameScr::isMessageMenuOpen);
    EXPECT_TRUE(listener->got.empty());
}

TEST_F(MenuTest, DragScrollsTheRowAndAFlickCoasts) {
    openShown(8);
    press(100, rowY());
    tick();
    EXPECT_TRUE(menu->isDragging);
    drag(90, rowY());
    tick();
    // The row follows the finger one to one: 10 px to the left scrolls it by 10.
    EXPECT_EQ(Menu::cmx, 10);
    EXPECT_EQ(menu->selected, -1) << "a moving finger selects nothing";
    drag(70, rowY());
    tick();
    EXPECT_EQ(Menu::cmx, 30);
    release(70, rowY());
    tick();
    EXPECT_FALSE(menu->isDragging);
    EXPECT_EQ(menu->velocity, 1000) << "30 px in two ticks is a flick";
    // A flick of 1000 coasts 81 px in 22 ticks.
    tick(30);
    EXPECT_EQ(menu->velocity, 0);
    EXPECT_EQ(Menu::cmx, 30 + 81);
    EXPECT_TRUE(listener->got.empty());

    // Pulled past the start, the row follows at half speed and springs back.
    Menu::cmx = Menu::cmtoX = 0;
    press(100, rowY());
    tick();
    drag(120, rowY());
    tick();
    // The first 20 px count in full from 0; the next 20 px, with the row already past its start,
    // count for only 10.
    EXPECT_EQ(Menu::cmx, -20);
    drag(140, rowY());
    tick();
    EXPECT_EQ(Menu::cmx, -30);
    release(140, rowY());
    tick();
    EXPECT_EQ(Menu::cmtoX, 0);
    tick(40);
    EXPECT_EQ(Menu::cmx, 0);
}

TEST_F(MenuTest, TapChoosesTenTicksLaterAndALongPressOnRelease) {
    openShown(3);
    press(boxCentre(2), rowY());
    tick();
    // A drift of 5 px stays within the box, which spans 190 to 250, and still counts as a tap.
    release(boxCentre(2) + 5, rowY());
    tick();
    EXPECT_EQ(menu->selected, 2);
    tick(10);
    EXPECT_TRUE(listener->got.empty());
    EXPECT_TRUE(menu->isClosing);
    tick();
    EXPECT_EQ(listener->got, std::vector<int>{102});

    openShown(3);
    press(boxCentre(1), rowY());
    tick(7);  // held still for more than 5 ticks
    // Held still, the entry is selected before the finger lifts, and after the release the menu
    // closes within two ticks instead of waiting out the tap's delay.
    EXPECT_EQ(menu->selected, 1);
    release(boxCentre(1), rowY());
    tick();
    tick();
    EXPECT_TRUE(menu->isClosing);
    tick();
    EXPECT_EQ(listener->got, (std::vector<int>{102, 101}));
}

TEST_F(MenuTest, TapOutsideCancelsUnlessGuarded) {
    openShown(3);
    menu->tapGuardTicks = 5;
    // Outside the row, which covers x 70 to 249 and starts at y 259.
    tap(10, 40);
    tick();
    EXPECT_FALSE(menu->isClosing) << "guarded";
    menu->noCancel = true;
    // The guard is lifted so that noCancel alone has to keep the menu open.
    menu->tapGuardTicks = 0;
    tap(10, 40);
    tick();
    EXPECT_FALSE(menu->isClosing) << "must be answered";
    menu->noCancel = false;
    tap(10, 40);
    tick(2);
    EXPECT_FALSE(menu->isShowing);
    EXPECT_TRUE(menu->isCancelled);
    EXPECT_TRUE(listener->got.empty());
}

TEST_F(MenuTest, LeavingAnNpcMenuTellsTheServerAndDropsTheBubble) {
    auto capture = std::make_shared<CapturingSession>();
    Service::getInstance().session = capture;
    auto npc = std::make_shared<Npc>();
    npc->template_ = std::make_shared<NpcTemplate>();
    npc->template_->npcTemplateId = 7;
    npc->chatPopup = std::make_shared<ChatPopup>();
    Char::myChar()->npcFocus = npc;

    openShown(3);
    menu->isNpcMenu = true;
    tap(10, 40);
    tick(2);
    EXPECT_EQ(npc->chatPopup, nullptr);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, 29);
    // The second byte is the npcTemplateId of 7 given to the focused NPC above.
    EXPECT_EQ(hex(capture->sent[0]->getData()), "01 07 00 00");
    EXPECT_FALSE(menu->isNpcMenu);
    EXPECT_FALSE(GameCanvas::isPointerJustReleased) << "the tap is used up";

    // A choice sends nothing of its own; its command does.
    capture->sent.clear();
    openShown(3);
    menu->isNpcMenu = true;
    pressKey(5);
    tick(3);
    EXPECT_EQ(listener->got, std::vector<int>{100});
    EXPECT_TRUE(capture->sent.empty());
}

// An open menu of four entries, the second selected, one caption wrapped to two lines.
TEST(MenuGolden, OpenMenu) {
    auto renderer = platform::makeMemoryRenderer(480, 320);
    ASSERT_TRUE(renderer);
    setUpDesktop(1, renderer.get());
    GameCanvas::isTouch = true;
    GameScr::loadImages();
    ASSERT_TRUE(GameScr::imgBtnlBig0 && GameScr::imgBtnlBig1);
    Menu menu;
    MyVector<std::shared_ptr<Command>> list;
    for (const char* caption : {"Nói chuyện", "Giao dịch", "Đổi tên nhân vật", "Close"})
        list.add(std::make_shared<Command>(caption, 1));
    menu.open(list, 0);
    // Enough ticks to bring all four boxes to rest, so the picture does not depend on the
    // animation.
    for (int i = 0; i < 20; ++i) menu.updateMenu();
    GameCanvas::keysPressed[22] = true;
    menu.handleMenuKeys();
    ASSERT_EQ(menu.selected, 1);
    ASSERT_EQ(list.get(2)->captionLines.size(), 2u);

    mGraphics g;
    renderer->beginFrame({20, 40, 60, 255});
    menu.paintMenu(g);
    renderer->endFrame();
    auto shot = renderer->readPixels();
    // Detached before the ASSERT, which may return early: the renderer is owned by this test and
    // goes with it, while mGraphics would keep pointing to it.
    mGraphics::setRenderer(nullptr);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(matchesGolden(*shot, "menu_open"));
}

}  // namespace
