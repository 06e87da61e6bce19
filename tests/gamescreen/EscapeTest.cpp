// Escape on the game screen, one level a press: each kind of thing that can be open (dialog,
// input, menu, sub-menu, world map, panel families, popup, chat bar) opened, then Escape pressed
// until nothing is left, with what each press leaves shown and what was sent.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/MyKeyMap.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "dispatch/Controller.h"
#include "support/GameScrFixture.h"
#include "support/MessageBuilder.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace {

using S = GameScr;
// The rows type these codes in sequence through key(). In ClanBackThroughGeneral, kRight twice and
// then kReturn moves two entries on from a menu's first one and runs it.
constexpr int kF1 = -21, kReturn = -5, kLeft = -3, kRight = -4;

class EscapeTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        // step() hands keys to currentScreen, so without this a press would reach no screen at
        // all.
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        ChatTextField::getInstance()->listener = screen;
        TileMap::mapType = TileMap::MAP_TYPE0;
        me->level = 10;
        SelectServerScr::account = "lan";  // a registered account: no account entry in the menu
        if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
        // An existing dialog is kept. The rows call show() on both input dialogs and shown()
        // recognises them by pointer, so they must be in place before a row opens anything.
        if (!GameCanvas::inputDlg) GameCanvas::inputDlg = std::make_shared<InputDlg>();
        if (!GameCanvas::input2Dlg) GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
        screen->left = screen->cmdMenu;
        screen->center = nullptr;
    }
    void TearDown() override {
        // The menu, the chat bar and the key arrays are statics that outlive this object. Whatever
        // is still up or pressed here would meet the next test.
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        if (ChatTextField::instance) ChatTextField::instance->close();
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::currentScreen = nullptr;
        SelectServerScr::account.clear();
        GameScrFixture::TearDown();
    }

public:
    // One fixed step of the canvas without the world's update: the dialog, else the menu, then
    // the current screen's keys while no menu shows.
    void step() {
        const auto& menu = GameCanvas::menu;
        // The pointer is copied, so the dialog stays alive through update() even when that closes
        // it and clears currentDialog.
        if (const auto d = GameCanvas::currentDialog) {
            d->update();
        } else if (menu->isShowing) {
            menu->updateMenu();
            menu->handleMenuKeys();
        }
        // isShowing is read again after the dialog or menu has had the key. If that just closed,
        // the screen gets its turn in the same step, so a key left unconsumed would close a second
        // level and shown() would reveal it.
        if (const auto s = GameCanvas::currentScreen; s && !menu->isShowing) s->handleKeys();
    }
    // Steps until the menu has risen or fallen.
    void settle() {
        // One step runs before the animation is asked about, because that step is what takes the
        // key. The limit of 40 more keeps a menu that goes on animating from hanging the test.
        step();
        for (int i = 0; i < 40 && GameCanvas::menu->isAnimating(); ++i) step();
    }
    void key(int code) {
        canvas->keyPressed(code);
        settle();
        canvas->keyReleased(code);
        for (int i = 0; i < 4; ++i) settle();  // a chosen entry runs two steps later
    }
};

// The topmost thing shown: a dialog by its first line, a menu by its first entry, the world map,
// a panel or popup, the chat bar, or the world alone.
std::string shown() {
    // Tested from the top layer down, so what covers something else wins: a dialog over the game
    // menu reads as the dialog, and a panel with the chat bar up reads as "panel".
    if (const auto d = GameCanvas::currentDialog) {
        // No row expects "input" after a press, so an input dialog that survives its Escape fails
        // the comparison.
        if (d == GameCanvas::inputDlg || d == GameCanvas::input2Dlg) return "input";
        const auto msg = std::dynamic_pointer_cast<MsgDlg>(d);
        return "dialog " + (msg && !msg->lines.empty() ? msg->lines[0] : std::string());
    }
    if (GameCanvas::menu->isShowing) {
        const auto first = GameCanvas::menu->commands.get(0);
        return "menu " + (first ? first->caption : std::string());
    }
    // The first test matters when both pointers are null: they would compare equal and the bare
    // world would read as the world map.
    if (GameCanvas::currentScreen && GameCanvas::currentScreen == MapScr::instance) return "world map";
    if (S::instance->isPopupShown || S::isAnyPanelOpen()) return "panel";
    if (ChatTextField::instance && ChatTextField::instance->isShow) return "chat bar";
    return "world";
}

struct EscapeCase {
    const char* name;
    std::function<void(EscapeTest&)> open;
    // One press is made per entry, so the length also sets how often Escape is pressed.
    std::vector<std::string> afterEach;  // what each Escape leaves shown, the last one "world"
    std::vector<int> sent;               // the commands sent by the presses
};

// Defined ahead of kCases, which copies it while the globals of this file are initialised in
// order.
const std::string kGameMenu = "menu Myself";

const EscapeCase kCases[] = {
    {"ExitQuestionRefused", [](EscapeTest& t) { t.key(kF1); t.key(kLeft); t.key(kReturn); }, {"world"}, {}},
    {"PartyInvitationRefused",
     [](EscapeTest&) {
         // The invitation goes through the message handler rather than a hand-made dialog, so the
         // refusal that Escape triggers is the one the handler has bound.
         Controller::getInstance()->handleMessage(
             MessageBuilder(Cmd::In::PARTY_INVITATION).i32(42).utf("Lan").message());
     },
     {"world"}, {Cmd::PARTY_REFUSE}},
    {"MessageClosed", [](EscapeTest&) { GameCanvas::showOkDialog("Hello"); }, {"world"}, {}},
    {"WaitWithoutKeysStays", [](EscapeTest&) { GameCanvas::showNoticeDialog("Wait", false); }, {"dialog Wait"}, {}},
    {"InputCancelled",
     [](EscapeTest&) {
         GameCanvas::inputDlg->show("Lucky draw",
                                    std::make_shared<Command>(mResources::ok, GameCanvas::getInstance(),
                                                              GameCanvas::kLuckyDrawAction, ActionObject{}),
                                    TField::INPUT_TYPE_ANY);
         // With text in the field, a press that confirmed instead of cancelling would have
         // something to send, and the row expects no command.
         GameCanvas::inputDlg->tfInput->setText("12");
     },
     {"world"}, {}},
    {"TwoFieldInputCancelled",
     [](EscapeTest&) {
         const auto canvas = GameCanvas::getInstance();
         GameCanvas::input2Dlg->show(
             "Top up", std::make_shared<Command>(mResources::close, canvas, GameCanvas::kCloseAction, ActionObject{}),
             std::make_shared<Command>("OK", canvas, GameCanvas::kTopUpCardAction, ActionObject{}),
             TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_NUMERIC);
         GameCanvas::input2Dlg->tf1->setText("123");
     },
     {"world"}, {}},
    {"GameMenu", [](EscapeTest& t) { t.key(kF1); }, {"world"}, {}},
    {"MyselfBackToTheGameMenu", [](EscapeTest& t) { t.key(kF1); t.key(kReturn); }, {kGameMenu, "world"}, {}},
    {"AutomationMenuBackToTheGameMenu", [](EscapeTest& t) { t.key(kF1); t.key(kRight); t.key(kReturn); },
     {kGameMenu, "world"}, {}},
    {"ClanBackThroughGeneral",
     [](EscapeTest& t) {
         t.key(kF1);
         // The first three keys run General and the next three Clan. Three presses then lead back:
         // General, whose first entry is Map, the game menu, and the world.
         for (int k : {kRight, kRight, kReturn, kRight, kRight, kReturn}) t.key(k);  // General, Clan
     },
     {"menu Map", kGameMenu, "world"}, {}},
    {"WorldMap", [](EscapeTest&) { S::instance->performAction(S::kWorldMapAction, {}); }, {"world"}, {}},
    {"BagBackToTheMyselfMenu",
     [](EscapeTest& t) { t.key(kF1); t.key(kReturn); t.key(kReturn); },
     {"menu Inventory", "world"}, {}},  // the panel's Close reopens the Myself menu
    {"Shop", [](EscapeTest&) { S::instance->openPanel(14); }, {"world"}, {}},
    {"Box", [](EscapeTest&) { S::instance->openPanel(4); }, {"world"}, {}},
    {"Upgrade", [](EscapeTest&) { S::instance->openPanel(10); }, {"world"}, {}},
    {"Trade", [](EscapeTest&) { S::instance->openUITrade(); }, {"world"}, {Cmd::TRADE_CANCEL}},
    {"FriendList", [](EscapeTest&) { S::instance->performAction(S::kFriendListAction, {}); }, {"world"}, {}},
    {"QuestList", [](EscapeTest&) { S::instance->performAction(S::kQuestListAction, {}); }, {"world"}, {}},
    {"ClanWindow", [](EscapeTest&) { S::instance->performAction(S::kClanInfoTabAction, {}); }, {"world"}, {}},
    {"TextPopup", [](EscapeTest&) { S::instance->openTextInfo("Title", "Some text", false); }, {"world"}, {}},
    {"ChatBarUnsent",
     [](EscapeTest&) {
         ChatTextField::getInstance()->startChatAutoClose(S::instance, "Public chat", true);
         ChatTextField::getInstance()->tfChat.setText("hello");
     },
     {"world"}, {}},
    {"MenuOverAPanelFirst",
     [](EscapeTest& t) {
         S::instance->openPanel(4);
         MyVector<std::shared_ptr<Command>> entries;
         entries.add(std::make_shared<Command>("One", Command::kNoAction));
         GameCanvas::menu->open(entries);
         t.settle();
     },
     {"panel", "world"}, {}},
    {"DialogOverAMenuFirst",
     [](EscapeTest& t) {
         t.key(kF1);
         GameCanvas::showOkDialog("Hello");
     },
     {kGameMenu, "world"}, {}},
    // The panel's Close closes the chat bar with it.
    {"PanelWithTheChatBar",
     [](EscapeTest&) {
         ChatTextField::getInstance()->startChatAutoClose(S::instance, "Public chat", true);
         S::instance->openPanel(4);
     },
     {"world"}, {}},
    {"NothingOpen", [](EscapeTest&) {}, {"world"}, {}},
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// struct's raw bytes.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeTable : public EscapeTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeTable, ClosesOneLevelAPressAndSendsOnlyWhatItsKeyDoes) {
    const EscapeCase& c = GetParam();
    c.open(*this);
    settle();
    // Opening a row can send requests of its own, so they are dropped here and the later
    // comparison counts those of the presses alone.
    capture->sent.clear();
    std::vector<std::string> after;
    for (size_t i = 0; i < c.afterEach.size(); ++i) {
        key(MyKeyMap::kEscapeCode);
        after.push_back(shown());
    }
    EXPECT_EQ(after, c.afterEach);
    EXPECT_EQ(capture->commands(), c.sent);
    EXPECT_EQ(capture->closes, 0);  // never a log-out
    // The row whose dialog has no keys ends on "dialog Wait" and skips this part, since it never
    // gets back to the world.
    if (c.afterEach.back() == "world") {
        key(MyKeyMap::kEscapeCode);  // with nothing open it does nothing
        EXPECT_EQ(shown(), "world");
        EXPECT_EQ(capture->commands(), c.sent);
    }
}

// The row names become parts of the test names, so they must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, EscapeTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
