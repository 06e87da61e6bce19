// The action dispatcher: the cases it answers itself (their requests, dialogs and menus), the
// crystal-refine checks, the routing of every family id to its handler, and ids with no or the
// wrong object.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "framework/GameCanvas.h"
#include "framework/RMS.h"
#include "support/PanelFixture.h"
#include "support/RequestCapture.h"
#include "support/TileMapBuilder.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/Clan.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/Member.h"
#include "world/TileMap.h"

namespace {

using S = GameScr;

// Joins the lines of the message dialog with nothing put between them, so a text that was wrapped
// for display is compared in one piece. When no dialog or a different one is current, the result
// is empty. A row that expects a text therefore also proves that msgDlg is the dialog on show.
std::string dialogText() {
    std::string out;
    if (GameCanvas::currentDialog != GameCanvas::msgDlg) return out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += l;
    return out;
}

// The ids of the open menu's entries, each with its caption.
std::vector<std::string> menuEntries() {
    std::vector<std::string> out;
    // A missing or hidden menu gives an empty list, so a check for no entries holds both when
    // nothing was opened and when a menu has been put away.
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    // Id and caption go into one string, such as "15001 Get out", so a single vector comparison
    // covers the number of entries, their order, their ids and their texts.
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(std::to_string(c->actionId) + " " + c->caption);
    return out;
}

// Callers choose the template id alone; the first argument stays 1. The candy row uses mobOf(7)
// and expects 113: 00 07, which shows that the template id goes out, in 16 bits, and not the 1.
std::shared_ptr<Mob> mobOf(int templateId) {
    return std::make_shared<Mob>(1, false, false, false, false, false, templateId, 0, 100, 1, 100, 0, 0, 0, 0, false,
                                 false);
}

// listIndex is the slot that the requests write, so it is given apart from the template id:
// splitting itemOf(12, 3, 4) sends 22: 04, with no trace of the 12. A call makes its own template,
// so two items of the same id share nothing.
std::shared_ptr<Item> itemOf(int templateId, sbyte type, int listIndex) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>(static_cast<short>(templateId), type);
    it->listIndex = listIndex;
    return it;
}

// Actions run through performAction(), and their results are read from three places: the captured
// requests, the current dialog or menu, and static fields of GameScr, Char and ChatManager. As
// those statics outlive a test, SetUp and TearDown save, reset or restore the ones that the
// actions here change.
class GameScrActionsTest : public PanelFixture {
protected:
    void SetUp() override {
        // The base has to run first, because the next line already writes to the character that
        // comes with it.
        PanelFixture::SetUp();
        // Ten empty cells. bagAt() writes by index and does not grow the vector, so the size must
        // be there before a row puts an item in.
        me->arrItemBag.assign(10, nullptr);
        me->hp = 100;
        me->status = Char::STATUS_STAND;
        // The order is hp, mp, food, and TearDown reads the values back by the indexes 0, 1 and 2.
        // A change to one of the two places needs the same change in the other.
        saved_ = {Char::aHpValue, Char::aMpValue, Char::aFoodValue};
        ChatManager::clear();
        GameScr::zoneItemIndex = -1;
        // GameCanvas holds the input dialogs in statics. New ones are installed below so that text
        // typed here does not stay behind in dialogs that other tests use, and the old pointers
        // are kept for TearDown.
        savedDialogs_ = {GameCanvas::inputDlg, GameCanvas::input2Dlg};
        savedLogin_ = GameCanvas::loginScr;
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
    }
    void TearDown() override {
        Char::aHpValue = saved_[0];
        Char::aMpValue = saved_[1];
        Char::aFoodValue = saved_[2];
        ChatManager::clear();
        // The block actions toggle these statics. A flag left on would turn the first toggle of a
        // later test into "Off".
        ChatManager::blockWorldChat = ChatManager::blockPrivateChat = false;
        GameScr::zoneItemIndex = -1;
        // Added to the selected equipment cell, so a leftover 16 would make a later test act on a
        // cell of the second page.
        GameScr::equipPageOffset = 0;
        GameScr::cardItems.clear();
        GameScr::clanMembers.clear();
        GameScr::priceStands.reset();
        GameScr::clanOnlineOnly = GameScr::clanByWeek = GameScr::blockClanRequests = false;
        GameScr::serverPanelTitle.clear();
        GameScr::convertSlots.clear();
        GameScr::skillSlots.fill(nullptr);
        GameScr::keySkills.fill(nullptr);
        Char::clan = nullptr;
        // The base goes down while this test's dialogs are still installed; the saved ones return
        // after it.
        PanelFixture::TearDown();
        GameCanvas::inputDlg = savedDialogs_.first;
        GameCanvas::input2Dlg = savedDialogs_.second;
        GameCanvas::loginScr = savedLogin_;
    }

    // The object is optional because many actions take none. Where a handler reads one, the rows
    // pass a name, a number, an item or an npc.
    void run(int id, const ActionObject& p = {}) { screen->performAction(id, p); }
    // Writes the field's text directly, without key presses or setText(). The actions can so be
    // given values that typing might have filtered out, such as "x" for a quantity, and have to do
    // their own checking.
    void typeInput(const std::string& text) { GameCanvas::inputDlg->tfInput->text = text; }
    // Makes the message dialog current without giving it a text or keys. It serves the rows that
    // must show a dialog being closed: noDialog would hold without any effort of the action if
    // none had been up.
    void openDialog() { GameCanvas::currentDialog = GameCanvas::msgDlg; }

    std::array<int, 3> saved_{};
    std::pair<std::shared_ptr<InputDlg>, std::shared_ptr<Input2Dlg>> savedDialogs_;
    std::shared_ptr<LoginScr> savedLogin_;
};

// One row of the table. setup prepares the statics and objects, the id is run with p, then request
// and check judge the outcome. Many callbacks capture the test's locals by reference, so the rows
// may not outlive the test that builds them.
struct InlineCase {
    const char* name;
    int id;
    // Built from whatever the action needs: "Lan" for a name, 1 for a chat tab, a shared_ptr for
    // an item or an npc. With {} the object holds nothing.
    ActionObject p;
    std::function<void()> setup;  // may be empty
    // Written as the command in decimal, a colon, then the body in hex. "36:" is a request without
    // a body. "102: 02 00 00 05 DC" is command 102 with slot 2 and the price 1500, 5DC in hex, as
    // 32 bits.
    std::string request;          // "" for none
    std::function<void()> check;  // may be empty
};

// A text as the requests write it: a 16-bit length, then its UTF-8 bytes.
std::string utf(const std::string& text) {
    // The length counts bytes, not letters, with the high byte first. "Lan" gives 00 03, but an
    // accented Vietnamese letter takes two or three bytes in UTF-8 and counts as that many, so the
    // expected length of the card and phone texts is more than their number of letters.
    std::vector<sbyte> bytes = {static_cast<sbyte>(text.size() >> 8), static_cast<sbyte>(text.size() & 0xFF)};
    // Whether char is signed depends on the platform. The cast gives a signed byte with the same
    // bits, so letters above 7F come out alike everywhere.
    for (char c : text) bytes.push_back(static_cast<sbyte>(c));
    return hex(bytes);
}

const std::string kLan = "00 03 4C 61 6E";  // "Lan" as the requests write it

// Every id of the dispatcher's table, and the ids next to each.
constexpr int kEveryActionId[] = {
    0, 1, 2, 3, 4, 221, 222, 223, 332, 333, 334, 335, 336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 399,
    400, 401, 402, 403, 404, 405, 406, 499, 500, 501, 502, 503, 504, 505, 506, 507, 508, 509, 998, 999, 1000, 1001,
    1499, 1500, 1501, 1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1517,
    1599, 1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1699, 1700, 1701, 1702, 1703, 1999, 2000, 2001, 2002, 2003,
    2004, 5020, 5021, 5022, 5023, 5041, 5042, 5043, 5044, 5050, 5051, 5052, 5053, 5054, 10999, 11000, 11001, 11002,
    11003, 11004, 11005, 11006, 11007, 11008, 11009, 11010, 11011, 11012, 11013, 11014, 11015, 11016, 11017, 11018,
    11019, 11020, 11021, 11022, 11023, 11024, 11025, 11026, 11027, 11028, 11029, 11030, 11031, 11032, 11033, 11034,
    11035, 11036, 11037, 11038, 11039, 11040, 11041, 11042, 11043, 11044, 11045, 11046, 11047, 11048, 11049, 11050,
    11051, 11052, 11053, 11054, 11055, 11056, 11057, 11058, 11059, 11060, 11061, 11062, 11063, 11064, 11065, 11066,
    11067, 11068, 11069, 11070, 11071, 11072, 11073, 11074, 11075, 11076, 11077, 11078, 11079, 11080, 11081, 11082,
    11083, 11084, 11085, 11086, 11087, 11088, 11089, 11090, 11091, 11092, 11093, 11094, 11095, 11096, 11097, 11098,
    11099, 11100, 11101, 11102, 11103, 11104, 11105, 11106, 11107, 11108, 11109, 11110, 11111, 11112, 11113, 11114,
    11115, 11116, 11117, 11119, 11120, 11121, 11122, 11999, 12000, 12001, 12002, 12003, 12004, 12005, 12006, 12007,
    12008, 12009, 12010, 13000, 13001, 13002, 13003, 14000, 14001, 14002, 14003, 14004, 14005, 14006, 14007, 14008,
    14009, 14010, 14011, 14012, 14013, 14014, 14015, 14016, 14017, 14018, 14019, 14020, 14021, 14022, 14023, 14024,
    14025, 14026, 15000, 15001, 15002, 15003, 15040, 15041, 15042, 15043, 15080, 15081, 15082, 15083, 15129, 15130,
    15131, 15132, 15133, 15134, 15135, 15136, 15137, 15138, 110000, 110001, 110002, 110003, 110004, 110005, 110006,
    110007, 110008, 110009, 110010, 110011, 110012, 110013, 110014, 110015, 110016, 110017, 110018, 110019, 110020,
    110021, 110022, 110023, 110024, 110025, 110050, 110051, 110052, 110053, 110080, 110081, 110082, 110083, 110100,
    110101, 110102, 110103, 110120, 110121, 110122, 110123, 110140, 110141, 110142, 110143, 110160, 110161, 110162,
    110163, 110180, 110181, 110182, 110183, 110200, 110201, 110202, 110203, 110220, 110221, 110222, 110243, 110244,
    110245, 110360, 110361, 110362, 110381, 110382, 110383, 110384, 110390, 110391, 110392, 110393, 110394, 110395,
    110396, 110397, 110398, 110399, 110400, 110440, 110441, 110442, 110450, 110451, 110452, 110453, 110470, 110471,
    110472, 110530, 110531, 110532, 110560, 110561, 110562, 110563, 110700, 110701, 110702, 110703, 110704, 110720,
    110721, 110722, 110723, 110724, 110770, 110771, 110772, 110790, 110791, 110792, 110793, 110800, 110801, 110802,
    110803, 110804, 110805, 110806, 110810, 110811, 110812, 110813, 110820, 110821, 110822, 110840, 110841, 110842,
    110843, 110850, 110851, 110852, 110853, 110854, 110855, 110920, 110921, 110922, 110923, 110924, 110925, 110926,
    110927, 110980, 110981, 110982, 110990, 110991, 110992, 111000, 111001, 111002, 111030, 111031, 111032, 111070,
    111071, 111072, 111100, 111101, 111102, 120050, 120051, 120052, 120060, 120061, 120062, 120063, 120070, 120071,
    120072, 120073, 120080, 120081, 120082, 120083, 130010, 130011, 130012, 130013, 130020, 130021, 130022, 130023,
    140010, 140011, 140012, 140013, 140040, 140041, 140042, 140043, 140044, 140045, 140070, 140071, 140072, 140073,
    140080, 140081, 140082, 140090, 140091, 140092, 140093, 140094, 140095, 140096, 140097, 140100, 140101, 140102,
    140130, 140131, 140132, 140133, 140150, 140151, 140152, 140160, 140161, 140162, 140190, 140191, 140192, 140193,
    140220, 140221, 140222, 140223, 150020, 150021, 150022, 150410, 150411, 150412, 150413, 150414, 150420, 150421,
    150422, 151300, 151301, 151302, 909089, 909090, 909091, 1100010, 1100011, 1100012, 1100013, 1100014, 1100015,
    1100016, 1100017, 1100018, 1100031, 1100032, 1100033, 1100034, 1100035, 1100040, 1100041, 1100042, 1100060,
    1100061, 1100062, 1100063, 1100064, 1100065, 1100066, 1100067, 1100068, 1100069, 1100180, 1100181, 1100182,
    1100183, 1103990, 1103991, 1103992, 1107920, 1107921, 1107922, 1107930, 1107931, 1107932, 1107933, 1108040,
    1108041, 1108042, 1400930, 1400931, 1400932, 1400940, 1400941, 1400942, 1400960, 1400961, 1400962, 1400963,
    11000650, 11000651, 11000652, 11000653, 11000654, 11000660, 11000661, 11000662, 11000663, 11000664, 11000665,
    11000666, 11000667, 11000670, 11000671, 11000672, 11000673, 11000674, 11000675,
};

}  // namespace

// Runs the whole table inside one fixture. SetUp runs once for the lot, so the end of the loop
// puts shared state back after a row. What it does not put back carries over to the next row, for
// example selectedIndex, listSelected, TileMap::zoneID and the automatic potion values. A new row
// should therefore set everything it reads and not count on the row before it.
TEST_F(GameScrActionsTest, EveryInlineCaseSendsItsRequestOrShowsItsDialogOrMenu) {
    const auto npc = std::make_shared<Npc>();
    npc->template_ = std::make_shared<NpcTemplate>();
    // Goes out as the first byte of command 47: the npc menu row has entry 1 chosen and expects
    // 47: 09 01, and the OK of the npc's bubble expects the same command with 00.
    npc->template_->npcTemplateId = 9;
    // Puts an item of template 12 and type 3 into a bag cell. Rows call it from setup, not while
    // the table is being built, because the loop empties the bag after a row. The quantity matters
    // to the sell-all row: 7 in cell 2 goes out as 14: 02 00 07, with the quantity in 16 bits,
    // while selling one sends 14: 02 alone.
    const auto bagAt = [&](int slot, int quantity = 1) {
        auto it = itemOf(12, 3, slot);
        it->quantity = quantity;
        me->arrItemBag[static_cast<size_t>(slot)] = it;
        return it;
    };
    // Its listIndex 4 is the byte to look for. Selling a typed 3 sends 14: 04 00 03, and a typed x
    // sends nothing. With menu entry 2 chosen, the server item menu sends 12: 04 02, while the
    // village entry sends 12: 04 05, three higher for the same choice.
    const auto soldItem = itemOf(12, 3, 4);
    const auto shopItem = itemOf(12, 3, 2);
    // The list kind is sent ahead of the index, so buying one of this item gives 13: 0E 02: list
    // 14, then index 2.
    shopItem->listKind = 14;
    // Checks a question dialog: its text, the action on both keys and, for the left key, who runs
    // it. A command with its listener set carries a GameCanvas id, one without it a GameScr id, so
    // the right number with the wrong listener would still be a wrong action. The right key's
    // listener is not looked at here; the registration row, whose right key belongs to the canvas,
    // checks that itself.
    const auto dialogIs = [](const std::string& text, int leftId, bool leftToCanvas, int rightId) {
        EXPECT_EQ(dialogText(), text);
        const auto& d = GameCanvas::msgDlg;
        // Inside a lambda, a failed ASSERT returns from the lambda and not from the test. The
        // missing command is then not dereferenced, and the loop goes on with the next row.
        ASSERT_TRUE(d->left && d->right);
        EXPECT_EQ(d->left->actionId, leftId);
        EXPECT_EQ(d->left->listener.isSet(), leftToCanvas);
        EXPECT_EQ(d->right->actionId, rightId);
    };
    // Checks a one-field input dialog by its center key and the limits of its field: 6 password
    // characters for the protection code, 11 numeric ones for the phone number, 180 of any kind
    // for the clan notice. toCanvas separates GameCanvas ids from GameScr ids in the same way as
    // in dialogIs.
    const auto inputIs = [](int okId, bool toCanvas, int inputType, int maxLength) {
        // The dialog object is the same for the whole table and may still hold what an earlier row
        // put in. Its contents count only when it is also the current dialog.
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        const auto& d = GameCanvas::inputDlg;
        ASSERT_TRUE(d->center);
        EXPECT_EQ(d->center->actionId, okId);
        EXPECT_EQ(d->center->listener.isSet(), toCanvas);
        EXPECT_EQ(d->tfInput->inputType, inputType);
        EXPECT_EQ(d->tfInput->maxLength, maxLength);
    };
    // Gives the clan list one member, Lan, and selects it. The appointing and expelling actions
    // send the selected member's name: making an elder gives -28: A2, the name and 02, chief elder
    // ends in 03 and a dismissal in 00. With an empty list and index 0 selected, nothing may be
    // sent.
    const auto member = [] {
        GameScr::clanMembers.add(std::make_shared<Member>(0, 10, 0, "Lan", 0, true));
        GameScr::listSelected = 0;
    };
    // After a setup that opened a dialog this proves that the action closed it; in the other rows
    // it proves that none came up.
    const auto noDialog = [] { EXPECT_EQ(GameCanvas::currentDialog, nullptr); };

    // Where a limit is involved, the rows stand on both sides of it: 1000 xu offers Sell and 999
    // does not; an automatic hp of 10 or 90 is taken, while 9, 91 and an empty text are refused.
    // The refused hp rows expect the starting value 20 and must stay ahead of the accepted ones,
    // because the loop does not restore aHpValue. Food 60 and 70 start from 1, so a handler that
    // did nothing would fail.
    const std::vector<InlineCase> cases = {
        // Ids outside the table.
        {"11031 does nothing", 11031, {}, {},
         "", [&] { noDialog(); EXPECT_TRUE(menuEntries().empty()); EXPECT_FALSE(GameScr::isAnyPanelOpen()); }},
        {"11039 does nothing", 11039, {}, {}, "", [&] { noDialog(); EXPECT_TRUE(menuEntries().empty()); }},
        {"11056 does nothing", 11056, {}, {}, "", [&] { noDialog(); EXPECT_TRUE(menuEntries().empty()); }},
        // Dialog keys.
        {"close", S::kCloseDialogAction, {}, [&] { openDialog(); }, "", noDialog},
        {"drop refused", S::kDropRefusedAction, {}, [&] { openDialog(); }, "", noDialog},
        {"done: keys again", S::kDialogDoneAction, {}, [&] { openDialog(); watched->giveKeys(); }, "",
         [&] { noDialog(); EXPECT_TRUE(watched->keysCleared()); EXPECT_EQ(watched->panelKeys, 1); }},
        {"done, keys kept", S::kDialogDoneRefreshAction, {}, [&] { openDialog(); watched->giveKeys(); }, "",
         [&] { noDialog(); EXPECT_FALSE(watched->keysCleared()); EXPECT_EQ(watched->panelKeys, 1); }},
        // Openers.
        {"gem inlay", S::kOpenGemInlayAction, {}, {}, "", [] { EXPECT_TRUE(GameScr::isGemInlayOpen); }},
        {"treasure shop", S::kOpenTreasureShopAction, {}, {},
         "-30: 99 23", [] { EXPECT_TRUE(GameScr::isTreasureShopOpen); }},
        {"card flip", S::kOpenCardFlipAction, {}, {}, "", [] { EXPECT_TRUE(GameScr::isCardFlipOpen); }},
        {"settings", S::kAutoSettingsAction, {}, {}, "", [] { EXPECT_TRUE(GameScr::isAutoSettingsOpen); }},
        {"general shop", S::kOpenGeneralShopAction, {}, {},
         "-30: 99 0E", [] { EXPECT_TRUE(GameScr::isShopOpen); EXPECT_EQ(GameScr::panelTab, 0); }},
        {"medicine", S::kOpenMedicineShopAction, {}, {},
         "-30: 99 07", [] { EXPECT_TRUE(GameScr::isMedicineShopOpen); }},
        {"medicine 2", S::kOpenMedicineShop2Action, {}, {},
         "-30: 99 06", [] { EXPECT_TRUE(GameScr::isMedicineShop2Open); }},
        {"food 2", S::kOpenFoodShop2Action, {}, {}, "-30: 99 09", [] { EXPECT_TRUE(GameScr::isFoodShop2Open); }},
        {"food", S::kOpenFoodShopAction, {}, {}, "-30: 99 08", [] { EXPECT_TRUE(GameScr::isFoodShopOpen); }},
        {"upgrade", S::kOpenUpgradeAction, {}, {},
         "", [] { EXPECT_TRUE(GameScr::isUpgradeOpen); EXPECT_FALSE(GameScr::isUpgradeGoldMode); }},
        {"refine up", S::kOpenStoneRefineUpAction, {}, {},
         "", [] { EXPECT_TRUE(GameScr::isStoneRefineOpen); EXPECT_TRUE(GameScr::isStoneRefineUp); }},
        {"refine down", S::kOpenStoneRefineDownAction, {}, {},
         "", [] { EXPECT_TRUE(GameScr::isStoneRefineOpen); EXPECT_FALSE(GameScr::isStoneRefineUp); }},
        {"box", S::kOpenBoxAction, {}, {}, "-30: 99 04", [] { EXPECT_TRUE(GameScr::isBoxOpen); }},
        {"split", S::kOpenStoneSplitAction, {}, {}, "", [] { EXPECT_TRUE(GameScr::isStoneSplitOpen); }},
        {"box of the menu", S::kStorageBoxAction, {}, {}, "-30: 99 04", [] { EXPECT_TRUE(GameScr::isBoxOpen); }},
        // Rewards, drops, mounts.
        {"cave reward", S::kCaveRewardAction, {}, [] { GameScr::isBoxOpen = true; },
         "-28: AE", [] { EXPECT_FALSE(GameScr::isBoxOpen); }},
        {"reward", S::kGetRewardAction, {}, [] { GameScr::isBoxOpen = true; },
         "-28: B1", [] { EXPECT_FALSE(GameScr::isBoxOpen); }},
        {"drop", S::kDropConfirmedAction, {}, [] { GameScr::selectedIndex = 5; }, "-12: 05", {}},
        {"mount off", S::kMountTakeOffAction, {}, [] { GameScr::selectedIndex = 5; }, "108: 05", {}},
        {"mount get out", S::kMountGetOutAction, {}, [] { GameScr::selectedIndex = 5; }, "108: 05", {}},
        {"spirit get out", S::kSpiritGetOutAction, {}, [] { GameScr::selectedIndex = 5; }, "117: 00 05", {}},
        // Stall.
        {"stall menu, 1000 xu", S::kStallSelectAction, {}, [&] { me->xu = 1000; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"15001 Get out", "15002 Sell"})); }},
        {"stall menu, 999 xu", S::kStallSelectAction, {}, [&] { me->xu = 999; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"15001 Get out"})); }},
        {"stall price focus", S::kStallPriceFocusAction, {}, [&] { screen->inputField = std::make_shared<TField>(); }, "",
         [&] { EXPECT_TRUE(screen->inputField->isFocus); }},
        {"sell at 1500", S::kStallSellAction, {}, [&] { screen->inputField = std::make_shared<TField>(); screen->inputField->text = "1500"; }, "",
         [&] { dialogIs("Do you want to sell item with 1.500 coins ?", S::kStallSellConfirmedAction, false, S::kCloseDialogAction); }},
        {"sell at 0", S::kStallSellAction, {}, [&] { screen->inputField = std::make_shared<TField>(); screen->inputField->text = "0"; }, "",
         [] { EXPECT_EQ(dialogText(), "invalid input value."); }},
        {"sale sent", S::kStallSellConfirmedAction, {}, [&] { screen->inputField = std::make_shared<TField>(); screen->inputField->text = "1500"; GameScr::stallItem = itemOf(12, 3, 2); },
         "102: 02 00 00 05 DC", {}},
        {"no sale at 0", S::kStallSellConfirmedAction, {}, [&] { screen->inputField = std::make_shared<TField>(); screen->inputField->text = "0"; GameScr::stallItem = itemOf(12, 3, 2); }, "",
         [] { EXPECT_EQ(dialogText(), "invalid input value."); }},
        {"no sale for nothing", S::kStallSellConfirmedAction, {}, [&] { screen->inputField = std::make_shared<TField>(); screen->inputField->text = "abc"; GameScr::stallItem = itemOf(12, 3, 2); }, "",
         [] { EXPECT_EQ(dialogText(), "invalid input value."); }},
        // Clan storage.
        {"storage item 281", S::kClanStorageMenuAction, {}, [] { Char::clan = std::make_shared<Clan>(); Char::clan->warehouse[1] = itemOf(281, 0, 1); GameScr::selectedIndex = 1; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"15081 Use"})); }},
        {"storage other item", S::kClanStorageMenuAction, {}, [] { Char::clan = std::make_shared<Clan>(); Char::clan->warehouse[1] = itemOf(280, 0, 1); GameScr::selectedIndex = 1; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"15082 Phát cho Thành viên"})); }},
        {"storage use", S::kClanItemUseAction, {}, [] { GameScr::selectedIndex = 2; }, "-28: C4 02", {}},
        {"storage give", S::kClanItemGiveAction, {}, [] { GameScr::selectedIndex = 2; }, "",
         [&] { inputIs(GameCanvas::kGiveClanItemAction, true, TField::INPUT_TYPE_ANY, 500); EXPECT_EQ(GameCanvas::inputDlg->center->p.intOr(-1), 2); }},
        // Automatic potions and food.
        {"hp 9", S::kAutoHpInputAction, {}, [&] { typeInput("9"); },
         "", [] { EXPECT_EQ(Char::aHpValue, 20); EXPECT_EQ(dialogText(), "invalid input value."); }},
        {"hp 91", S::kAutoHpInputAction, {}, [&] { typeInput("91"); },
         "", [] { EXPECT_EQ(Char::aHpValue, 20); EXPECT_EQ(dialogText(), "invalid input value."); }},
        {"hp empty", S::kAutoHpInputAction, {}, [&] { typeInput(""); },
         "", [] { EXPECT_EQ(Char::aHpValue, 20); EXPECT_EQ(dialogText(), "invalid input value."); }},
        {"hp 10", S::kAutoHpInputAction, {}, [&] { typeInput("10"); },
         "", [&] { EXPECT_EQ(Char::aHpValue, 10); noDialog(); }},
        {"hp 90", S::kAutoHpInputAction, {}, [&] { typeInput("90"); },
         "", [&] { EXPECT_EQ(Char::aHpValue, 90); noDialog(); }},
        {"mp 50", S::kAutoMpInputAction, {}, [&] { typeInput("50"); }, "", [] { EXPECT_EQ(Char::aMpValue, 50); }},
        {"food 1", S::kAutoFoodChoiceAction, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 1); }},
        {"food 10", S::kAutoFood10Action, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 10); }},
        {"food 20", S::kAutoFood20Action, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 20); }},
        {"food 30", S::kAutoFood30Action, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 30); }},
        {"food 40", S::kAutoFood40Action, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 40); }},
        {"food 50", S::kAutoFood50Action, {}, {}, "", [] { EXPECT_EQ(Char::aFoodValue, 50); }},
        {"food 60", S::kAutoFood60Action, {}, [] { Char::aFoodValue = 1; },
         "", [] { EXPECT_EQ(Char::aFoodValue, 60); }},
        {"food 70", S::kAutoFood70Action, {}, [] { Char::aFoodValue = 1; },
         "", [] { EXPECT_EQ(Char::aFoodValue, 70); }},
        // Work slots.
        {"work slot filled", S::kWorkSlotSelectAction, {}, [] { GameScr::workSlots.assign(24, nullptr); GameScr::workSlots[3] = itemOf(12, 3, 3); GameScr::selectedIndex = 3; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"1605 Get out", "11105 Start"})); }},
        {"work slot empty", S::kWorkSlotSelectAction, {}, [] { GameScr::workSlots.assign(24, nullptr); GameScr::selectedIndex = 3; }, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"11105 Start"})); }},
        {"gem cut start", S::kGemCutStartAction, {}, [] { GameScr::isGemCutOpen = true; GameScr::mainSlotItem = itemOf(12, 3, 4); },
         "124: 02 04", {}},
        {"start without a panel", S::kGemCutStartAction, {}, [] { GameScr::mainSlotItem = itemOf(12, 3, 4); }, "", {}},
        // Panel keys.
        {"close: server texts go", S::kCloseAction, {}, [] { GameScr::serverPanelTitle = "T"; GameScr::serverTakeOutCaption = "C"; GameScr::isBoxOpen = true; }, "",
         [] { EXPECT_EQ(GameScr::serverPanelTitle, ""); EXPECT_EQ(GameScr::serverTakeOutCaption, ""); EXPECT_FALSE(GameScr::isBoxOpen); }},
        {"server item menu", S::kServerItemMenuAction, soldItem, [] { GameCanvas::menu->selected = 2; },
         "12: 04 02", {}},
        {"village", S::kVillageEntryAction, soldItem, [] { GameCanvas::menu->selected = 2; }, "12: 04 05", {}},
        {"npc menu", S::kChoiceMenuAction, npc, [] { GameCanvas::menu->selected = 1; }, "47: 09 01", {}},
        {"npc bubble ok", S::kNpcBubbleOkAction, npc, [&] { npc->chatPopup = std::make_shared<ChatPopup>(); GameScr::isBoxOpen = true; }, "47: 09 00",
         [&] { EXPECT_EQ(npc->chatPopup, nullptr); EXPECT_FALSE(GameScr::isBoxOpen); }},
        {"npc bubble close", S::kNpcBubbleCloseAction, npc, [&] { npc->chatPopup = std::make_shared<ChatPopup>(); }, "",
         [&] { EXPECT_EQ(npc->chatPopup, nullptr); }},
        // Selling and the bag.
        {"sell typed 3", S::kSellQuantityConfirmedAction, soldItem, [&] { typeInput("3"); }, "14: 04 00 03", {}},
        {"sell typed x", S::kSellQuantityConfirmedAction, soldItem, [&] { typeInput("x"); }, "", {}},
        {"sell one", S::kSellOneEntryAction, {}, [&] { GameScr::selectedIndex = 2; bagAt(2, 7); }, "14: 02", {}},
        {"sell all", S::kSellAllAction, {}, [&] { GameScr::selectedIndex = 2; bagAt(2, 7); }, "14: 02 00 07", {}},
        {"sell all, empty cell", S::kSellAllAction, {}, [] { GameScr::selectedIndex = 2; }, "", {}},
        {"split", S::kSplitConfirmedAction, soldItem, {}, "22: 04", {}},
        {"box sort", S::kBoxSortKeyAction, {}, {}, "-30: 96", {}},
        {"store", S::kBoxStoreAction, {}, [&] { GameScr::selectedIndex = 1; bagAt(1); }, "17: 01", {}},
        {"box get out", S::kBoxGetOutAction, {}, [&] { GameScr::selectedIndex = 0; me->arrItemBox = {itemOf(12, 3, 3)}; },
         "16: 03", {}},
        {"take off, page 2", S::kTakeOffAction, {}, [] { GameScr::equipPageOffset = 16; GameScr::selectedIndex = 3; },
         "15: 13", {}},
        {"buy one", S::kListBuyOneAction, shopItem, {}, "13: 0E 02", {}},
        {"buy one item", S::kItemBuyOneAction, shopItem, {}, "13: 0E 02", {}},
        {"item type", S::kItemTypeInfoAction, {}, [&] { GameScr::selectedIndex = 2; bagAt(2); },
         "", [] { EXPECT_EQ(dialogText(), "type: 3 id: 12"); }},
        // Zones and death.
        {"zone of the map", S::kZoneSelectAction, {}, [] { TileMap::zoneID = 3; GameScr::selectedIndex = 3; }, "", {}},
        {"zone with the item", S::kZoneSelectAction, {}, [] { TileMap::zoneID = 1; GameScr::selectedIndex = 3; GameScr::zoneItemIndex = 6; }, "28: 03 06",
         [] { EXPECT_EQ(GameScr::zoneItemIndex, -1); }},
        {"zone list", S::kZoneListAction, {}, [] { GameScr::zoneItemIndex = 6; },
         "36:", [] { EXPECT_EQ(GameScr::zoneItemIndex, -1); }},
        {"return home", S::kReturnHomeAction, {}, {}, "-9:", {}},
        {"revive here", S::kReviveHereAction, {}, {}, "-10:", {}},
        {"kill self", S::kKillSelfAction, {}, {}, "36:",
         [&] { ASSERT_TRUE(me->chatPopup); ASSERT_FALSE(me->chatPopup->lines.empty()); EXPECT_EQ(me->chatPopup->lines[0], "[BOT] Tự sát"); }},
        // Party.
        {"leave party", S::kLeavePartyAction, {}, {}, "83:", {}},
        {"leave party entry", S::kLeavePartyEntryAction, {}, {}, "83:", {}},
        {"party lock on", S::kPartyLockOnAction, {}, {}, "-30: B4 01", {}},
        {"party lock off", S::kPartyLockOffAction, {}, {}, "-30: B4 00", {}},
        {"invite", S::kPartyInviteNameAction, "Lan", {}, "79: " + kLan, {}},
        {"invite entry", S::kPartyInviteEntryAction, "Lan", {}, "79: " + kLan, {}},
        {"kick", S::kPartyKickAction, {}, [] { GameScr::listSelected = 2; }, "-30: AA 02", {}},
        {"leader", S::kMakeLeaderAction, {}, [] { GameScr::listSelected = 2; }, "-30: A9 02", {}},
        // Friends and enemies.
        {"remove enemy", S::kRemoveEnemyConfirmedAction, "Lan", [&] { openDialog(); GameScr::friends.add(std::make_shared<Friend>("Lan", 4)); }, "-30: AD " + kLan,
         [&] { noDialog(); EXPECT_EQ(GameScr::friends.size(), 1); }},
        {"remove friend", S::kRemoveFriendConfirmedAction, "Lan", [&] { openDialog(); GameScr::friends.add(std::make_shared<Friend>("Lan", 4)); }, "-30: AD " + kLan,
         [&] { noDialog(); EXPECT_EQ(GameScr::friends.size(), 0); }},
        {"cancel request", S::kCancelFriendAction, "Lan", [] { GameScr::friends.add(std::make_shared<Friend>("Lan", 4)); }, "",
         [] { EXPECT_EQ(GameScr::friends.size(), 0); }},
        {"make friend", S::kMakeFriendAction, "Lan", {}, "59: " + kLan, {}},
        {"accept friend", S::kAcceptFriendAction, "Lan", {}, "59: " + kLan, {}},
        {"check info", S::kChatCheckInfoAction, "Lan", [] { GameScr::isChatListOpen = true; },
         "93: " + kLan, [] { EXPECT_FALSE(GameScr::isChatListOpen); }},
        {"player menu, chat list", S::kPlayerSelectAction, "Lan", [] { GameScr::isChatListOpen = true; }, "",
         [] {
             // The same action builds its menu by the list that is open. From the chat list there
             // are four entries, among them Move to, and Check info has the id 1108041.
             EXPECT_EQ(menuEntries(), (std::vector<std::string>{"12002 Private chat", "110803 Make friend", "14020 Move to", "1108041 Check info"}));
             // The name has to travel in the command itself. An entry runs after the menu has been
             // built, and without the object its handler would not be told whom it is about.
             for (const auto& c : GameCanvas::menu->commands.raw()) EXPECT_EQ(c->p.text(), "Lan");
         }},
        {"player menu, party", S::kPlayerSelectAction, "Lan", [] { GameScr::partyPanelOpen = true; }, "",
         [] {
             // From the party panel Move to is missing, and Check info has the shorter id 110804,
             // which is a different action from the one in the chat list.
             EXPECT_EQ(menuEntries(), (std::vector<std::string>{"12002 Private chat", "110803 Make friend", "110804 Check info"}));
             // Entry 2 is that Check info. It is expected to carry no object, so its handler gets
             // no name from the menu, unlike its counterpart in the chat list.
             EXPECT_TRUE(GameCanvas::menu->commands.get(2)->p.isNone());
         }},
        // Clan.
        {"leave clan", S::kLeaveClanAction, {}, {},
         "", [&] { dialogIs(mResources::askLeaveClan, S::kLeaveClanConfirmedAction, false, S::kCloseDialogAction); }},
        {"leave clan yes", S::kLeaveClanConfirmedAction, {}, [&] { openDialog(); }, "-28: A4", noDialog},
        {"contribute", S::kClanContributeMenuAction, {}, {},
         "", [&] { inputIs(GameCanvas::kClanContributeAction, true, TField::INPUT_TYPE_NUMERIC, 500); }},
        {"notice", S::kClanNoticeMenuAction, {}, {},
         "", [&] { inputIs(GameCanvas::kClanNoticeAction, true, TField::INPUT_TYPE_ANY, 180); }},
        {"clan upgrade", S::kClanUpgradeAction, {}, {}, "-28: A5", {}},
        {"withdraw", S::kClanWithdrawMenuAction, {}, {},
         "", [&] { inputIs(GameCanvas::kClanWithdrawAction, true, TField::INPUT_TYPE_NUMERIC, 500); }},
        {"clan unlock", S::kClanUnlockAction, {}, {}, "-28: C2", {}},
        {"online only", S::kClanOnlineOnlyAction, {}, [] { GameScr::listSelected = GameScr::selectedIndex = 3; }, "",
         [] { EXPECT_TRUE(GameScr::clanOnlineOnly); EXPECT_EQ(GameScr::listSelected, 0); EXPECT_EQ(GameScr::selectedIndex, 0); }},
        {"by week", S::kClanByWeekAction, {}, [] { GameScr::clanByWeek = true; GameScr::listSelected = 3; }, "",
         [] { EXPECT_FALSE(GameScr::clanByWeek); EXPECT_FALSE(GameScr::clanOnlineOnly); EXPECT_EQ(GameScr::listSelected, 0); }},
        {"chief elder", S::kAppointChiefElderAction, {}, member, "-28: A2 " + kLan + " 03", {}},
        {"elder", S::kAppointElderAction, {}, member, "-28: A2 " + kLan + " 02", {}},
        {"no member selected", S::kAppointElderAction, {}, [] { GameScr::listSelected = 0; }, "", {}},
        {"dismiss", S::kDismissAction, {}, {},
         "", [&] { dialogIs(mResources::askDismissMember, S::kDismissConfirmedAction, false, S::kCloseDialogAction); }},
        {"dismiss yes", S::kDismissConfirmedAction, {}, [&] { member(); openDialog(); },
         "-28: A2 " + kLan + " 00", noDialog},
        {"expel", S::kExpelAction, {}, {},
         "", [&] { dialogIs(mResources::askExpelMember, S::kExpelConfirmedAction, false, S::kCloseDialogAction); }},
        {"expel yes", S::kExpelConfirmedAction, {}, [&] { member(); openDialog(); }, "-28: A3 " + kLan, noDialog},
        {"member entry", S::kClanMemberRequestAction, {}, member, "-28: A9 " + kLan, {}},
        {"war invite menu", S::kClanWarInviteMenuAction, {}, {}, "",
         [] { EXPECT_EQ(menuEntries(), (std::vector<std::string>{"1400961 Invite this person", "1400962 Invite all"})); }},
        {"war invite", S::kClanWarInviteOneAction, {}, member, "-28: BA " + kLan, {}},
        {"war invite all", S::kClanWarInviteAllAction, {}, {}, "-28: BB", {}},
        {"block clan requests", S::kBlockClanRequestsAction, {}, {}, "",
         [&] { EXPECT_TRUE(GameScr::blockClanRequests); EXPECT_EQ(RMS::loadInt("mevci"), 1); }},
        {"message menu closed", S::kMessageMenuClosedAction, {}, [] { GameScr::isMessageMenuOpen = true; },
         "", [] { EXPECT_FALSE(GameScr::isMessageMenuOpen); }},
        // Conversion and the market.
        {"convert", S::kConvertStartAction, {}, {},
         "", [&] { dialogIs(mResources::askConvert, S::kConvertConfirmedAction, false, S::kCloseDialogAction); }},
        {"market buy", S::kMarketBuyAction, {}, [] { GameScr::priceStands.emplace(); GameScr::priceStands->push_back(std::make_shared<ItemStands>(itemOf(12, 3, 0), "Lan", 2000000)); GameScr::listSelected = 0; }, "",
         [&] { dialogIs("Do you want to buy item with 2.000.000 coins ?", S::kMarketBuyConfirmedAction, false, S::kCloseDialogAction); }},
        {"market buy yes", S::kMarketBuyConfirmedAction, {}, [] { auto it = itemOf(12, 3, 0); it->itemId = 258; GameScr::priceStands.emplace(); GameScr::priceStands->push_back(std::make_shared<ItemStands>(it, "Lan", 5)); GameScr::listSelected = 0; },
         "105: 00 00 01 02", {}},
        {"candy", S::kCandyMenuAction, {}, [&] { me->mobFocus = mobOf(7); }, "113: 00 07", {}},
        // Chat.
        {"private chat", S::kPrivateChatAction, "Lan", [] { GameScr::isFriendListOpen = GameScr::partyPanelOpen = true; }, "",
         [] {
             // The tabs were cleared after the row before, so a current tab named Lan must have
             // been made and selected by this action.
             const auto tab = ChatManager::getInstance()->getCurrentTab();
             ASSERT_TRUE(tab);
             EXPECT_EQ(tab->name, "Lan");
             // Setup opens both lists, so one run shows that the chat closes the friend list as
             // well as the party panel, whichever of them the name came from.
             EXPECT_FALSE(GameScr::isFriendListOpen);
             EXPECT_FALSE(GameScr::partyPanelOpen);
         }},
        {"private chat entry", S::kChatPrivateEntryAction, "Lan", {}, "",
         [] { EXPECT_EQ(ChatManager::getInstance()->getCurrentTab()->name, "Lan"); }},
        {"chat tab", S::kChatTabAction, 1, {}, "", [] { EXPECT_EQ(ChatManager::getInstance()->currentIndex, 1); }},
        {"chat tab out of range", S::kChatTabAction, 99, {},
         "", [] { EXPECT_EQ(ChatManager::getInstance()->currentIndex, 0); }},
        {"hide private tab", S::kHideChatTabAction, {}, [] { const auto c = ChatManager::getInstance(); c->setCurrentTab(c->addPrivateTab("Lan")); }, "",
         [] { EXPECT_EQ(ChatManager::getInstance()->findPrivateTab("Lan"), nullptr); EXPECT_TRUE(ChatManager::getInstance()->getCurrentTab()); }},
        {"chat text closed", S::kChatTextInfoCloseAction, {}, [] { GameScr::isChatListOpen = GameScr::isMessageMenuOpen = true; }, "",
         [] { EXPECT_FALSE(GameScr::isChatListOpen); EXPECT_FALSE(GameScr::isMessageMenuOpen); }},
        {"private block", S::kBlockPrivateChatAction, {}, {},
         "", [] { EXPECT_TRUE(ChatManager::blockPrivateChat); EXPECT_EQ(dialogText(), "Block private chat: On"); }},
        // Top-up.
        {"card form, no serial", S::kCardFormSendAction, {}, [] { GameCanvas::input2Dlg->tf1->text = ""; GameCanvas::input2Dlg->tf2->text = "x"; }, "",
         [] { EXPECT_EQ(dialogText(), "You need to enter serial number."); }},
        {"card form, no time", S::kCardFormSendAction, {}, [] { GameCanvas::input2Dlg->tf1->text = "1"; GameCanvas::input2Dlg->tf2->text = ""; }, "",
         [] { EXPECT_EQ(dialogText(), "You need to enter topup times."); }},
        {"card form", S::kCardFormSendAction, {}, [&] { screen->cardText = "A"; GameCanvas::input2Dlg->tf1->text = "1"; GameCanvas::input2Dlg->tf2->text = "2"; }, "-28: B2 " + utf("A, Số seri: 1, Khoảng thời gian nạp: 2"),
         [&] { EXPECT_EQ(screen->cardText, "A, Số seri: 1, Khoảng thời gian nạp: 2"); }},
        {"phone sent", S::kInventoryCodeSendAction, {}, [&] { typeInput("0912"); openDialog(); },
         "-28: B2 " + utf("Số điện thoại đăng ký: 0912"), noDialog},
        {"phone input", S::kInventoryCodeAction, {}, {},
         "", [&] { inputIs(S::kInventoryCodeSendAction, false, TField::INPUT_TYPE_NUMERIC, 11); }},
        {"phone missing", S::kInventoryCodeSendAction, {}, [&] { typeInput(""); }, "",
         [] { EXPECT_EQ(dialogText(), "You did not input the number that you used to register this game before."); }},
        // Registration and protection.
        {"register", S::kRegisterAccountAction, {}, {},
         "", [&] { dialogIs(mResources::askRegisterToKeep, S::kRegisterContinueAction, false, GameCanvas::kCloseAction); EXPECT_TRUE(GameCanvas::msgDlg->right->listener.isSet()); }},
        {"register: continue", S::kRegisterContinueAction, {}, [&] { GameCanvas::loginScr = std::make_shared<LoginScr>(); openDialog(); }, "",
         [] {
             ASSERT_TRUE(GameCanvas::loginScr);
             // Setup installs a LoginScr of its own, so the screen switched to can be compared by
             // pointer. The end of the loop clears currentScreen again, and TearDown brings back
             // the login screen that was there before the test.
             EXPECT_EQ(GameCanvas::currentScreen, GameCanvas::loginScr);
             EXPECT_TRUE(GameCanvas::loginScr->isRegister);
             EXPECT_EQ(GameCanvas::currentDialog, nullptr);
         }},
        {"protect activate", S::kProtectActivateAction, {}, {},
         "", [&] { dialogIs(mResources::askActivateFee, GameCanvas::kAskProtectCodeAction, true, GameCanvas::kCloseAction); }},
        {"protect unlock", S::kProtectUnlockAction, {}, {},
         "", [&] { inputIs(GameCanvas::kEnterProtectCodeAction, true, TField::INPUT_TYPE_PASSWORD, 6); }},
        {"protect cancel", S::kProtectCancelAction, {}, {},
         "", [&] { inputIs(GameCanvas::kAskCancelProtectAction, true, TField::INPUT_TYPE_PASSWORD, 6); }},
        {"protect change", S::kProtectChangeAction, {}, {}, "",
         [] {
             const auto& d = GameCanvas::input2Dlg;
             // Changing the code asks in the two-field dialog, where unlocking and cancelling use
             // the one-field one. inputIs cannot serve here, as it looks at inputDlg.
             ASSERT_EQ(GameCanvas::currentDialog, d);
             EXPECT_EQ(d->tf1->inputType, TField::INPUT_TYPE_PASSWORD);
             EXPECT_EQ(d->tf2->inputType, TField::INPUT_TYPE_PASSWORD);
             // The same limit of 6 as in the one-field protection dialogs. With a larger limit
             // here, a code could be entered that those dialogs have no room for.
             EXPECT_EQ(d->tf1->maxLength, 6);
             EXPECT_EQ(d->tf2->maxLength, 6);
             ASSERT_TRUE(d->left && d->center);
             // Both keys carry GameCanvas ids: the left one closes and the center one goes on with
             // the change.
             EXPECT_EQ(d->left->actionId, GameCanvas::kCloseAction);
             EXPECT_EQ(d->center->actionId, GameCanvas::kChangeProtectCodeAction);
         }},
    };
    // One pass per row: setup, the action, the comparison of the requests, then the row's own
    // check. The requests are compared before the check, so nothing that a check calls can add to
    // them. A failed EXPECT does not stop the loop, so the remaining rows still run.
    for (const auto& c : cases) {
        // Adds the row's name to failure messages. The failing line inside the loop is shared by
        // the rows and would not tell which one it was.
        SCOPED_TRACE(c.name);
        if (c.setup) c.setup();
        run(c.id, c.p);
        // The whole capture is compared, so an extra request fails the row just as a missing or
        // altered one does.
        EXPECT_EQ(requests(*capture), c.request);
        if (c.check) c.check();
        // A clean slate for the next row.
        GameScr::instance = watched;
        // An action can move on to another screen, as the registration row does with the login
        // screen. Instance and current screen are both set back, so the next row starts from the
        // same place as the first.
        GameCanvas::currentScreen = nullptr;
        capture->sent.clear();
        // Closed after the check has read it. A dialog left up would make the next noDialog fail,
        // or would hand its text to a row whose action showed nothing.
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
        // Replaced rather than hidden: the entries, and the selected index that some rows write,
        // go away with the old object.
        GameCanvas::menu = std::make_shared<Menu>();
        // Lowered before closePanels() runs, so that the panels are closed with no trade counted
        // as open.
        GameScr::isTradeOpen = false;
        // Several rows rely on no panel being open. "start without a panel" has an item in
        // mainSlotItem and still expects no request, which would not hold if isGemCutOpen had
        // survived from the row before it. The player menus also depend on which list is open.
        screen->closePanels();
        me->arrItemBag.assign(10, nullptr);
        me->arrItemBox.clear();
        // The watched screen counts here, and the two "done" rows each expect exactly 1; without
        // the reset the second would see the first one's count as well. It stands after
        // closePanels(), so anything that call adds is dropped too.
        watched->panelKeys = 0;
        // The row with an empty work slot expects Start as the only entry. It also assigns its own
        // 24 empty cells, so it does not depend on this line.
        GameScr::workSlots.clear();
        GameScr::mainSlotItem = GameScr::stallItem = nullptr;
        GameScr::clanMembers.clear();
        // The friend rows count this list. Removing an enemy named Lan sends the same request as
        // removing a friend of that name, but must leave the friend in: size 1 against 0. A
        // leftover entry would upset both counts.
        GameScr::friends.clear();
        // An optional list: a row creates it with emplace() and then fills it. The confirmed
        // purchase sends the item's id from the selected entry, 258 as 00 00 01 02, while the
        // question before it shows the price with dots, 2.000.000.
        GameScr::priceStands.reset();
        GameScr::clanOnlineOnly = GameScr::clanByWeek = false;
        Char::clan = nullptr;
        // The out-of-range tab row expects index 0 although the row before it moved to tab 1, so
        // it needs the tabs to start afresh.
        ChatManager::clear();
        // The private block row expects "On", the first state after false, and so needs its flag
        // off at the start.
        ChatManager::blockWorldChat = ChatManager::blockPrivateChat = false;
        // Cleared a second time because the steps since the first clear run screen code that may
        // send requests of its own. The next row compares the whole capture and would count them.
        capture->sent.clear();
    }
}

// The distance is judged per axis. 22 across and 30 down makes the character walk, as does 30
// across and 0 down, while 22 on both axes does not, since 22 is not over the limit. The first
// offset also shows that the vertical distance alone is enough.
TEST_F(GameScrActionsTest, TheZoneNpcIsWalkedUpToOnlyWhenMoreThan22PxAway) {
    // A map made for this test, 20 cells wide with a single row of # at the bottom, so that the
    // walk does not depend on whatever map was loaded before.
    buildTileMap({std::string(20, '.'), std::string(20, '.'), std::string(20, '.'), std::string(20, '.'),
                  std::string(20, '.'), std::string(20, '.'), std::string(20, '.'), std::string(20, '.'),
                  std::string(20, '.'), std::string(20, '.'), std::string(20, '#')});
    const auto npc = std::make_shared<Npc>();
    npc->template_ = std::make_shared<NpcTemplate>();
    npc->template_->npcTemplateId = 13;
    // The action is run without an object, so the npc has to be found through this list.
    GameScr::npcs.add(npc);
    for (const auto& [dx, dy, walks] : std::vector<std::tuple<int, int, bool>>{{22, 30, true}, {22, 22, false}, {30, 0, true}}) {
        SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
        // Set anew for each offset. A walk may change the character's position, and the next
        // distances have to be measured from 200, 200 again.
        me->x = 200;
        me->y = 200;
        npc->x = me->x + dx;
        npc->y = me->y + dy;
        // A value other than -1, so that the reset can be seen. Left in place, the index would
        // travel with the next choice of a zone: in the table above, a 6 here goes out as the
        // second byte of 28: 03 06.
        GameScr::zoneItemIndex = 4;
        capture->sent.clear();
        run(S::kZoneNpcAction);
        const auto sent = capture->commands();
        // back() on an empty vector is undefined, so the test stops here if nothing was sent.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.back(), 36);
        // A walk shows as requests sent ahead of 36, the command that the zone list sends. So 36
        // has to come last in every case, and more than one command means that the character
        // walked first.
        EXPECT_EQ(sent.size() > 1, walks);
        EXPECT_EQ(GameScr::zoneItemIndex, -1);
    }
}

// The action toggles a static flag, so "On" comes first only if the flag is false at the start.
// TearDown sets it back to false for whichever test follows.
TEST_F(GameScrActionsTest, BlockingGlobalChatTwiceShowsOnThenOff) {
    run(S::kBlockWorldChatAction);
    EXPECT_EQ(dialogText(), "Block global chat: On");
    EXPECT_TRUE(ChatManager::blockWorldChat);
    // The second run starts as the first did, with no dialog up, so its text comes from a dialog
    // that it opened itself.
    GameCanvas::closeDialog();
    run(S::kBlockWorldChatAction);
    EXPECT_EQ(dialogText(), "Block global chat: Off");
    EXPECT_FALSE(ChatManager::blockWorldChat);
}

// The button switches an offset that is added to the selected cell. In the take-off row above,
// offset 16 and cell 3 give 15: 13, which is cell 19. Two presses must lead back to 0, or the
// first page could not be reached again.
TEST_F(GameScrActionsTest, TheEquipmentButtonTogglesThePageAndItsCaption) {
    run(S::kEquipmentPageAction);
    EXPECT_EQ(GameScr::equipPageOffset, 16);
    // The caption names the page the button leads to and not the one on show: at offset 16 it
    // reads "Equipment 1", at 0 "Equipment 2".
    EXPECT_EQ(screen->cmdEquipment2->caption, "Equipment 1");
    run(S::kEquipmentPageAction);
    EXPECT_EQ(GameScr::equipPageOffset, 0);
    EXPECT_EQ(screen->cmdEquipment2->caption, "Equipment 2");
    ASSERT_TRUE(screen->left);
    // After the page has been turned twice, the left key must still open the menu of the selected
    // equipment.
    EXPECT_EQ(screen->left->actionId, S::kEquipSelectAction);
}

// One action has two meanings, told apart by cardItems. While a result is there, the action clears
// it and sends nothing; once the list is empty, the same action sends the selected card. The test
// goes through both in that order without touching cardItems in between.
TEST_F(GameScrActionsTest, ACardFlipResultIsResetWithoutARequestAndTheNextSelectSendsIt) {
    // A list that is not empty stands for a result on show. The open item info and the flipped
    // card 2 are the rest of the state that the first run has to undo.
    GameScr::cardItems = {3, 4};
    GameScr::isItemInfoOpen = true;
    GameScr::flippedIndex = 2;
    run(S::kCardContinueAction);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(GameScr::cardItems.empty());
    EXPECT_FALSE(GameScr::isItemInfoOpen);
    // -1 means that no card is flipped. Left at 2, the index would still mark a card of the
    // finished round.
    EXPECT_EQ(GameScr::flippedIndex, -1);
    ASSERT_TRUE(screen->left);
    // The left key keeps the same action under the caption "Select", so the player's next press
    // starts the new round.
    EXPECT_EQ(screen->left->actionId, S::kCardContinueAction);
    EXPECT_EQ(screen->left->caption, "Select");

    // Card 4 goes out as one byte after B8. flippedIndex takes the 4 at once, without an answer
    // from the server, as none is delivered in this test.
    GameScr::selectedIndex = 4;
    run(S::kCardContinueAction);
    EXPECT_EQ(requests(*capture), "-28: B8 04");
    EXPECT_EQ(GameScr::flippedIndex, 4);
}

// The choice holds the skill and the slot, and the slot is text: "4" is the fifth on-screen cell.
// The handler has to turn it into an index and check that index before it writes.
TEST_F(GameScrActionsTest, ASkillGoesIntoTheChosenSlotAndTheSlotsAreSaved) {
    const auto skill = std::make_shared<Skill>();
    run(S::kOnScreenSlotAction, std::make_shared<S::SkillSlotChoice>(S::SkillSlotChoice{skill, "4"}));
    EXPECT_EQ(GameScr::skillSlots[4], skill);
    // The bytes are not compared, so the test states just that an assignment reaches the server in
    // some request.
    EXPECT_FALSE(capture->sent.empty());  // stored on the server
    capture->sent.clear();
    // The key slots are an array of their own, shorter than the on-screen one: 2 is its last
    // index, while the on-screen slots take a 4.
    run(S::kKeySlotAction, std::make_shared<S::SkillSlotChoice>(S::SkillSlotChoice{skill, "2"}));
    EXPECT_EQ(GameScr::keySkills[2], skill);
    // The valid assignment before this can have sent requests of its own, which the check for
    // silence below would otherwise pick up.
    capture->sent.clear();
    run(S::kKeySlotAction, std::make_shared<S::SkillSlotChoice>(S::SkillSlotChoice{skill, "3"}));  // past the end
    EXPECT_TRUE(capture->sent.empty());
}

// Two rows show which check speaks first. Ten common essences without a stone are called
// excessive, so the count is judged before the missing stone. Four rare ones with stone 10 are
// called excessive too, although rare essences do not go with that stone in any case. A refused
// row shows one text and must send nothing.
TEST_F(GameScrActionsTest, CrystalRefineChecksTheGridBeforeItSends) {
    // Grid: essences of template 456 (rare) and 455 (common), stones of type 26 by template id.
    struct Case {
        const char* name;
        int rare, common;
        // Template ids, not levels; the level in the messages is one higher. Id 11 with three rare
        // essences passes as the message's level 12, and id 10 with three common ones as its level
        // 11.
        std::vector<int> stones;
        const char* refusal;  // nullptr: the request goes out
    };
    // The limit on essences drops with the stone: nine pass with stone 5 and ten do not, four
    // still pass with stone 9, but with stone 10 four are too many. The last four rows cross both
    // kinds of essence with stones 10 and 11; two pairs are refused and the other two go out.
    const std::vector<Case> cases = {
        {"two stones", 3, 0, {5, 6}, "Just only 1 stone to upgrade"},
        {"ten rare", 10, 0, {5}, "Essences are excessive"},
        {"ten common", 0, 10, {}, "Essences are excessive"},
        {"nine rare", 9, 0, {5}, nullptr},
        {"stone 10 with four rare", 4, 0, {10}, "Essences are excessive"},
        {"stone 9 with four rare", 4, 0, {9}, nullptr},
        {"two essences", 1, 1, {5}, "Have to has 3 essences to Upgrade"},
        {"stone 10 with three rare", 3, 0, {10}, "Need to use 3 rare essences and stone level 12 or 3 common essences and stone level 11"},
        {"stone 11 with three common", 0, 3, {11}, "Need to use 3 rare essences and stone level 12 or 3 common essences and stone level 11"},
        {"stone 10 with three common", 0, 3, {10}, nullptr},
        {"stone 11 with three rare", 3, 0, {11}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new grid of 24 empty cells for each row. Items are laid from cell 0, so after a long
        // row a shorter one would otherwise still have the old items behind its own.
        GameScr::refineSlots.assign(24, nullptr);
        // One counter runs through the three loops, so the items lie side by side without gaps.
        // Three rare essences and one stone fill cells 0 to 2 and then 3, and an item's listIndex
        // equals its cell.
        int slot = 0;
        for (int i = 0; i < c.rare; ++i, ++slot) GameScr::refineSlots[static_cast<size_t>(slot)] = itemOf(456, 27, slot);
        for (int i = 0; i < c.common; ++i, ++slot) GameScr::refineSlots[static_cast<size_t>(slot)] = itemOf(455, 27, slot);
        // The comma joins two steps into the single statement of the loop body: the item is made
        // and stored with the current slot, then the slot moves on.
        for (int id : c.stones) GameScr::refineSlots[static_cast<size_t>(slot)] = itemOf(id, 26, slot), ++slot;
        run(S::kCrystalRefineStartAction);
        if (c.refusal) {
            EXPECT_EQ(dialogText(), c.refusal);
            EXPECT_TRUE(capture->sent.empty());
        } else {
            // Exactly one request with the command 110. Its body is not compared, so the row
            // proves that the checks let the grid through, not what is written about it.
            EXPECT_EQ(capture->commands(), std::vector<int>{110});
        }
        capture->sent.clear();
        // A refusal leaves its dialog up. Closing it makes sure that a later refusal is read from
        // a dialog of its own and not from one with the same text.
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }
}

namespace {

// A screen that names the handler each family id reaches.
class RoutingScr : public GameScr {
public:
    // Filled by the overrides in the order of the calls. The tests compare or check the whole
    // vector, so a handler called twice, or a second one beside the right one, shows up as well.
    std::vector<std::string> hits;
    void hit(const std::string& what) { hits.push_back(what); }
    static std::string actionName(int id) { return std::to_string(id); }
    // From here on, each override stands in for a handler and records its name and, where it has
    // one, its number. The dispatcher is so tested without the handlers' own menus, dialogs and
    // requests. It works because performAction() calls virtual functions; with override, the
    // compiler refuses a stub whose base function is not virtual or has other parameters.
    void openGameMenu() override { hit("openGameMenu()"); }
    void openMyselfMenu() override { hit("openMyselfMenu()"); }
    void openGeneralMenu() override { hit("openGeneralMenu()"); }
    void confirmExit() override { hit("confirmExit()"); }
    void openFeatureMenu() override { hit("openFeatureMenu()"); }
    void openMessageMenu() override { hit("openMessageMenu()"); }
    void toggleQuestTab() override { hit("toggleQuestTab()"); }
    // The number belongs to the record, because the status tab ids share this handler and differ
    // in the tab alone: the inventory has to give 0 and the mounts 5. The two spirit ids both give
    // 6.
    void openStatusTab(int n) override { hit("openStatusTab(" + std::to_string(n) + ")"); }
    void openQuestList() override { hit("openQuestList()"); }
    void openClanTabMenu() override { hit("openClanTabMenu()"); }
    void openLuckyDraw() override { hit("openLuckyDraw()"); }
    void logOut() override { hit("logOut()"); }
    void openPartyFinder() override { hit("openPartyFinder()"); }
    void openPartyPanel() override { hit("openPartyPanel()"); }
    void openFriendList() override { hit("openFriendList()"); }
    void openEnemyList() override { hit("openEnemyList()"); }
    void openPkMenu() override { hit("openPkMenu()"); }
    void openAccountProtectionMenu() override { hit("openAccountProtectionMenu()"); }
    // In the table 1 is normal, 2 team and 3 berserk. A mixed-up pair would still reach the right
    // handler, and just the number would tell.
    void setPkMode(int n) override { hit("setPkMode(" + std::to_string(n) + ")"); }
    void openClanTab(int n) override { hit("openClanTab(" + std::to_string(n) + ")"); }
    void openDeathMenu() override { hit("openDeathMenu()"); }
    void openBagItemMenu() override { hit("openBagItemMenu()"); }
    void confirmThrowItem() override { hit("confirmThrowItem()"); }
    void closeItemInfo() override { hit("closeItemInfo()"); }
    void useBagItem() override { hit("useBagItem()"); }
    // The left and the right key have a handler each, apart from the plain closeItemInfo(), so the
    // records also show which command is to run after the closing.
    void closeItemInfoAndRunLeft() override { hit("closeItemInfoAndRunLeft()"); }
    void closeItemInfoAndRunRight() override { hit("closeItemInfoAndRunRight()"); }
    void useBagItemConfirmed() override { hit("useBagItemConfirmed()"); }
    // The word item stands for the kind of parameter and not for a value. The table runs ids
    // without an object, so the pointer that arrives here is not looked at.
    void openVillageMenu(const std::shared_ptr<Item>&) override { hit("openVillageMenu(item)"); }
    void requestZoneTeleport() override { hit("requestZoneTeleport()"); }
    void sellOneConfirmed(const std::shared_ptr<Item>&) override { hit("sellOneConfirmed(item)"); }
    void openSellMenu() override { hit("openSellMenu()"); }
    // kSellOneAction and kSellMoreAction both lead here, while kSellManyAction opens the sell
    // menu. The expected record follows the table and not what the names of the ids suggest.
    void askSellQuantity(const std::shared_ptr<Item>&) override { hit("askSellQuantity(item)"); }
    void sortBag() override { hit("sortBag()"); }
    void askSplitQuantity() override { hit("askSplitQuantity()"); }
    void confirmSellQuantity(const std::shared_ptr<Item>&) override { hit("confirmSellQuantity(item)"); }
    // The number is the shop list that the id belongs to. Lists 14, 15 and 20 to 25 open their
    // menu here; 32, 34 and 35 use buyOne() and askBuyQuantity() as well, but have menu handlers
    // of their own further down.
    void openBuyMenu(int n) override { hit("openBuyMenu(" + std::to_string(n) + ")"); }
    void buyOne(int n) override { hit("buyOne(" + std::to_string(n) + ")"); }
    void askBuyQuantity(int n) override { hit("askBuyQuantity(" + std::to_string(n) + ")"); }
    // Takes an item like the two after it, yet records empty brackets. The table row is spelled
    // the same way, and since whole strings are compared, a change here needs a change there.
    void openItemBuyMenu(const std::shared_ptr<Item>&) override { hit("openItemBuyMenu()"); }
    void askBuyQuantityFor(const std::shared_ptr<Item>&) override { hit("askBuyQuantityFor(item)"); }
    void buyQuantityFromInput(const std::shared_ptr<Item>&) override { hit("buyQuantityFromInput(item)"); }
    void openBuyMenuNoItem() override { hit("openBuyMenuNoItem()"); }
    void openTradeMenu() override { hit("openTradeMenu()"); }
    void openTradeBagMenu() override { hit("openTradeBagMenu()"); }
    void offerTradeItem() override { hit("offerTradeItem()"); }
    void showTradeItemInfo() override { hit("showTradeItemInfo()"); }
    void askTradeCoins() override { hit("askTradeCoins()"); }
    void addTradeCoinsFromInput() override { hit("addTradeCoinsFromInput()"); }
    void takeBackTradeItem() override { hit("takeBackTradeItem()"); }
    void sortBox() override { hit("sortBox()"); }
    void askWithdrawCoins() override { hit("askWithdrawCoins()"); }
    void askStoreCoins() override { hit("askStoreCoins()"); }
    void withdrawCoinsFromInput() override { hit("withdrawCoinsFromInput()"); }
    void storeCoinsFromInput() override { hit("storeCoinsFromInput()"); }
    // Ten ids, from the party invitation to the auto-revive toggle, share this handler. The
    // number, 1 to 10 in the order of the table, is all that sets them apart.
    void doCharFocusAction(int n) override { hit("doCharFocusAction(" + std::to_string(n) + ")"); }
    void openFriendListMenu() override { hit("openFriendListMenu()"); }
    void askFriendName() override { hit("askFriendName()"); }
    void addFriendFromInput() override { hit("addFriendFromInput()"); }
    void openFriendEntryMenu() override { hit("openFriendEntryMenu()"); }
    // For handlers with a text parameter the record says name whatever the string holds, so an
    // empty one passes. What is proved is the route, not the value.
    void confirmRemoveFriend(const std::string&) override { hit("confirmRemoveFriend(name)"); }
    void openEnemyEntryMenu() override { hit("openEnemyEntryMenu()"); }
    void confirmRemoveEnemy(const std::string&) override { hit("confirmRemoveEnemy(name)"); }
    void openPartyMenu() override { hit("openPartyMenu()"); }
    void createParty() override { hit("createParty()"); }
    void openPartyMemberMenu() override { hit("openPartyMemberMenu()"); }
    void openPartyLeaderMenu() override { hit("openPartyLeaderMenu()"); }
    void showPartyMemberInfo() override { hit("showPartyMemberInfo()"); }
    void showClanMemberInfo() override { hit("showClanMemberInfo()"); }
    void openPartyFinderMenu() override { hit("openPartyFinderMenu()"); }
    void refreshPartyFinder() override { hit("refreshPartyFinder()"); }
    void askJoinParty() override { hit("askJoinParty()"); }
    void openPartyFinderEntryMenu() override { hit("openPartyFinderEntryMenu()"); }
    void closeViewedStatusPanel() override { hit("closeViewedStatusPanel()"); }
    void closeStatusPanel() override { hit("closeStatusPanel()"); }
    void openAddPotentialMenu() override { hit("openAddPotentialMenu()"); }
    // Two ids lead here, kPotentialPlusOneAction and kPlusOneAction, just as two lead to
    // askAddPoints() and two to addOneSkillPoint(). The table lists both of a pair, so a change
    // that catches one of them alone is noticed.
    void addOnePotentialPoint() override { hit("addOnePotentialPoint()"); }
    void askAddPoints() override { hit("askAddPoints()"); }
    void addPotentialPointsFromInput() override { hit("addPotentialPointsFromInput()"); }
    void addOneSkillPoint() override { hit("addOneSkillPoint()"); }
    void addSkillPointsFromInput() override { hit("addSkillPointsFromInput()"); }
    void openSkillAssignMenu() override { hit("openSkillAssignMenu()"); }
    void openKeySlotMenu() override { hit("openKeySlotMenu()"); }
    void openTouchSlotMenu() override { hit("openTouchSlotMenu()"); }
    void openEquipSlotMenu() override { hit("openEquipSlotMenu()"); }
    void toggleInfoView() override { hit("toggleInfoView()"); }
    void useSkillSlot() override { hit("useSkillSlot()"); }
    void refineStones() override { hit("refineStones()"); }
    void upgradeItemConfirmed() override { hit("upgradeItemConfirmed()"); }
    void openUpgradeMenu() override { hit("openUpgradeMenu()"); }
    // kGetOutAction comes here, while kGetOut2Action goes to takeBackMainSlotItem(). The ids are
    // named almost alike, and the two records keep them from being taken for each other.
    void takeBackUpgradeItem() override { hit("takeBackUpgradeItem()"); }
    void takeBackMainSlotItem() override { hit("takeBackMainSlotItem()"); }
    void openLinkAndClose(const std::string&) override { hit("openLinkAndClose(name)"); }
    void closeTextPanel() override { hit("closeTextPanel()"); }
    void sendSmsAndClose(const std::vector<std::string>&) override { hit("sendSmsAndClose(texts)"); }
    void closeSmsPanel() override { hit("closeSmsPanel()"); }
    void putInUpgradePanel() override { hit("putInUpgradePanel()"); }
    // The plain view and the preview share this handler and differ in the flag. It is written out
    // as a word, so a failure message can be read without the signature.
    void showUpgradeItemInfo(bool preview) override { hit(std::string("showUpgradeItemInfo(") + (preview ? "true" : "false") + ")"); }
    void openUpgradeStoneMenu() override { hit("openUpgradeStoneMenu()"); }
    void showUpgradeStoneInfo() override { hit("showUpgradeStoneInfo()"); }
    void takeOutUpgradeStone() override { hit("takeOutUpgradeStone()"); }
    void startUpgrade() override { hit("startUpgrade()"); }
    void putInInlayPanel() override { hit("putInInlayPanel()"); }
    // In the table 0 is the gem, 1 the equipment and 2 the material. The menu and the take-out are
    // listed with all three, the item info with 0 and 1.
    void openInlaySlotMenu(int n) override { hit("openInlaySlotMenu(" + std::to_string(n) + ")"); }
    void showInlayItemInfo(int n) override { hit("showInlayItemInfo(" + std::to_string(n) + ")"); }
    void takeOutInlayItem(int n) override { hit("takeOutInlayItem(" + std::to_string(n) + ")"); }
    void upgradeItem() override { hit("upgradeItem()"); }
    void confirmInlay() override { hit("confirmInlay()"); }
    void openWorkItemMenu() override { hit("openWorkItemMenu()"); }
    void putInSplitOrEnhance() override { hit("putInSplitOrEnhance()"); }
    void startWorkPanel() override { hit("startWorkPanel()"); }
    void takeOutWorkMaterial() override { hit("takeOutWorkMaterial()"); }
    void putInTransferPanel() override { hit("putInTransferPanel()"); }
    void putInGemRefine() override { hit("putInGemRefine()"); }
    void putInGemSlot() override { hit("putInGemSlot()"); }
    void putInStoneRefine() override { hit("putInStoneRefine()"); }
    void openStoneRefineMenu() override { hit("openStoneRefineMenu()"); }
    void takeOutRefineStone() override { hit("takeOutRefineStone()"); }
    void putInCrystalRefine() override { hit("putInCrystalRefine()"); }
    void openCrystalRefineMenu() override { hit("openCrystalRefineMenu()"); }
    void putInConvertPanel() override { hit("putInConvertPanel()"); }
    void openConvertMenu() override { hit("openConvertMenu()"); }
    void confirmConvert() override { hit("confirmConvert()"); }
    // The conversion panel has three take-out handlers, one each for kConvertGetOutAction,
    // kConvertGetOut2Action and kConvertResultGetOutAction. Separate records show that the ids are
    // not folded into one case.
    void takeOutConvertItem() override { hit("takeOutConvertItem()"); }
    void takeOutConvertItemAlt() override { hit("takeOutConvertItemAlt()"); }
    void takeOutConvertMaterial() override { hit("takeOutConvertMaterial()"); }
    void putInStallPanel() override { hit("putInStallPanel()"); }
    void takeBackStallItem() override { hit("takeBackStallItem()"); }
    void putInDeliveryPanel() override { hit("putInDeliveryPanel()"); }
    void openDeliveryMenu() override { hit("openDeliveryMenu()"); }
    void takeOutDeliveryItem() override { hit("takeOutDeliveryItem()"); }
    void sendDelivery() override { hit("sendDelivery()"); }
    // The parameter is itself an action id, so one handler can serve the item view of twelve
    // panels. The number is the proof that the right panel was asked for: 11104 for the work slot,
    // 1602 for the crystal grid, 1501 for the stall.
    void showPanelItemInfo(int actionId) override { hit("showPanelItemInfo(" + actionName(actionId) + ")"); }
    void openPriceListMenu() override { hit("openPriceListMenu()"); }
    void showMarketItemInfo() override { hit("showMarketItemInfo()"); }
    void openPriceSortMenu() override { hit("openPriceSortMenu()"); }
    // 0 is the price, 1 the name and 2 the level; the three sort ids differ in nothing else.
    void stepPriceSort(int n) override { hit("stepPriceSort(" + std::to_string(n) + ")"); }
    void toggleAutoSetting() override { hit("toggleAutoSetting()"); }
    // kOpenLinkAction ends here and kOpenLinkKeyAction in openLinkAndClose(), so the two link ids
    // must not be merged into one case.
    void logPlatformText(const std::string&) override { hit("logPlatformText(name)"); }
    void startChatInTab() override { hit("startChatInTab()"); }
    void openChatBlockMenu() override { hit("openChatBlockMenu()"); }
    void showCardForm() override { hit("showCardForm()"); }
    void openTopUpMenu() override { hit("openTopUpMenu()"); }
    void nextCardFormPage() override { hit("nextCardFormPage()"); }
    void openPotentialMenu() override { hit("openPotentialMenu()"); }
    void askPotentialPoints() override { hit("askPotentialPoints()"); }
    void openStatusPageMenu() override { hit("openStatusPageMenu()"); }
    void showPotentialPage() override { hit("showPotentialPage()"); }
    void showSkillPointPage() override { hit("showSkillPointPage()"); }
    void openAddPointMenu() override { hit("openAddPointMenu()"); }
    // Reached by kAddPointsMoreAction, whereas kPlusManyAction goes to askAddPoints(). Recording
    // the full name keeps such near twins from passing for one another.
    void askAddPoints2() override { hit("askAddPoints2()"); }
    void addPotentialPoints() override { hit("addPotentialPoints()"); }
    void openSkillPointMenu() override { hit("openSkillPointMenu()"); }
    void askSkillPoints() override { hit("askSkillPoints()"); }
    void addSkillPoints() override { hit("addSkillPoints()"); }
    void clearChosenPlayer() override { hit("clearChosenPlayer()"); }
    void choosePlayer() override { hit("choosePlayer()"); }
    void openClanMenu2() override { hit("openClanMenu2()"); }
    void openClanMemberMenu() override { hit("openClanMemberMenu()"); }
    void openNameMenu(const std::string&) override { hit("openNameMenu(name)"); }
    void openClanConfigMenu() override { hit("openClanConfigMenu()"); }
    void openAppointMenu() override { hit("openAppointMenu()"); }
    void openOnlineOnlyMenu() override { hit("openOnlineOnlyMenu()"); }
    void moveToPlayer(const std::string&) override { hit("moveToPlayer(name)"); }
    void enterDungeon() override { hit("enterDungeon()"); }
    // The challenge gives 1 and its info 0, so a swap of the two shows in the number alone.
    void sendRankAction(int n) override { hit("sendRankAction(" + std::to_string(n) + ")"); }
    void askLuckyDrawJoin() override { hit("askLuckyDrawJoin()"); }
    void closeInvitePopup() override { hit("closeInvitePopup()"); }
    void openBoxMenu() override { hit("openBoxMenu()"); }
    void openBagMenu() override { hit("openBagMenu()"); }
    // The number in this name is not a shop list: kBuyShopList32Action leads here. In the same way
    // list 34 has openBuyMenu14019() and the treasure shop openBuyMenu14022().
    void openBuyMenu13() override { hit("openBuyMenu13()"); }
    void openBuyMenu14019() override { hit("openBuyMenu14019()"); }
    void openBuyMenu14022() override { hit("openBuyMenu14022()"); }
    void openMapScreen() override { hit("openMapScreen()"); }
    void showBagItemInfo() override { hit("showBagItemInfo()"); }
    void openUITrade() override { hit("openUITrade()"); }
    void lockTrade() override { hit("lockTrade()"); }
    void acceptTrade() override { hit("acceptTrade()"); }
    void showCardItemInfo() override { hit("showCardItemInfo()"); }
    // The number tells what kind of thing has the focus: 14 and 15 for shop lists, 20 to 25 for
    // hats, shirts and gloves, 3 for a bag cell. More than twenty ids share this handler, so a
    // shifted number would go unseen if the name alone were recorded.
    void showFocusedItemInfo(int kind) override { hit("showFocusedItemInfo(" + std::to_string(kind) + ")"); }
};

}  // namespace

// Runs the ids of the table on the stub screen and expects one record for each, with the right
// number in it. The stubs do nothing else, so a failure here points at the dispatcher and not at a
// handler.
TEST_F(GameScrActionsTest, EveryFamilyIdReachesExactlyItsHandler) {
    const auto routing = std::make_shared<RoutingScr>();
    // The stub is also made the static instance, so that code which goes through GameScr::instance
    // would land in the same place as the object called below.
    GameScr::instance = routing;
    // Pairs of an id and its expected record. Several ids may share a record, but an id stands
    // here once. A new case in the dispatcher that calls a handler needs a stub above and a row
    // here; without the stub the real handler would run and hits would stay empty.
    const std::vector<std::pair<int, std::string>> table = {
        {GameScr::kMenuAction, "openGameMenu()"},
        {GameScr::kMyselfMenuAction, "openMyselfMenu()"},
        {GameScr::kWorldMapAction, "openMapScreen()"},
        {GameScr::kGeneralMenuAction, "openGeneralMenu()"},
        {GameScr::kExitAction, "confirmExit()"},
        {GameScr::kFeatureMenuAction, "openFeatureMenu()"},
        {GameScr::kMessageMenuAction, "openMessageMenu()"},
        {GameScr::kQuestTabAction, "toggleQuestTab()"},
        {GameScr::kInventoryTabAction, "openStatusTab(0)"},
        {GameScr::kSkillTabAction, "openStatusTab(1)"},
        {GameScr::kPotentialTabAction, "openStatusTab(2)"},
        {GameScr::kInfoTabAction, "openStatusTab(3)"},
        {GameScr::kEquipmentTabAction, "openStatusTab(4)"},
        {GameScr::kMountsTabAction, "openStatusTab(5)"},
        {GameScr::kSpiritTabAction, "openStatusTab(6)"},
        {GameScr::kSpiritPageAction, "openStatusTab(6)"},
        {GameScr::kQuestListAction, "openQuestList()"},
        {GameScr::kClanTabMenuAction, "openClanTabMenu()"},
        {GameScr::kLuckyDrawMenuAction, "openLuckyDraw()"},
        {GameScr::kLogOutAction, "logOut()"},
        {GameScr::kPartyFinderAction, "openPartyFinder()"},
        {GameScr::kPartyPanelAction, "openPartyPanel()"},
        {GameScr::kFriendListAction, "openFriendList()"},
        {GameScr::kEnemyListAction, "openEnemyList()"},
        {GameScr::kPkMenuAction, "openPkMenu()"},
        {GameScr::kAccountProtectionMenuAction, "openAccountProtectionMenu()"},
        {GameScr::kPkNormalAction, "setPkMode(1)"},
        {GameScr::kPkTeamAction, "setPkMode(2)"},
        {GameScr::kPkBerserkAction, "setPkMode(3)"},
        {GameScr::kClanInfoTabAction, "openClanTab(0)"},
        {GameScr::kClanMemberTabAction, "openClanTab(1)"},
        {GameScr::kClanWarehouseTabAction, "openClanTab(2)"},
        {GameScr::kClanStatisticTabAction, "openClanTab(3)"},
        {GameScr::kClanGuardianTabAction, "openClanTab(4)"},
        {GameScr::kDeadAction, "openDeathMenu()"},
        {GameScr::kSelectAction, "openBagItemMenu()"},
        {GameScr::kViewBagItemAction, "showBagItemInfo()"},
        {GameScr::kThrowAwayAction, "confirmThrowItem()"},
        {GameScr::kCloseItemInfoAction, "closeItemInfo()"},
        {GameScr::kUseAction, "useBagItem()"},
        {GameScr::kItemInfoLeftAction, "closeItemInfoAndRunLeft()"},
        {GameScr::kItemInfoRightAction, "closeItemInfoAndRunRight()"},
        {GameScr::kUseConfirmedAction, "useBagItemConfirmed()"},
        {GameScr::kVillageMenuAction, "openVillageMenu(item)"},
        {GameScr::kZoneTeleportAction, "requestZoneTeleport()"},
        {GameScr::kSellOneConfirmedAction, "sellOneConfirmed(item)"},
        {GameScr::kSellManyAction, "openSellMenu()"},
        {GameScr::kSellOneAction, "askSellQuantity(item)"},
        {GameScr::kSortAction, "sortBag()"},
        {GameScr::kSplitAction, "askSplitQuantity()"},
        {GameScr::kSellQuantityInputAction, "confirmSellQuantity(item)"},
        {GameScr::kSellMoreAction, "askSellQuantity(item)"},
        {GameScr::kBuyGlove2Action, "openBuyMenu(25)"},
        {GameScr::kBuyGloveAction, "openBuyMenu(24)"},
        {GameScr::kBuyShirt2Action, "openBuyMenu(23)"},
        {GameScr::kBuyShirtAction, "openBuyMenu(22)"},
        {GameScr::kBuyHat2Action, "openBuyMenu(21)"},
        {GameScr::kBuyHatAction, "openBuyMenu(20)"},
        {GameScr::kBuyShopList15Action, "openBuyMenu(15)"},
        {GameScr::kBuyShopList14Action, "openBuyMenu(14)"},
        {GameScr::kBuyOneGlove2Action, "buyOne(25)"},
        {GameScr::kBuyMoreGlove2Action, "askBuyQuantity(25)"},
        {GameScr::kBuyOneGloveAction, "buyOne(24)"},
        {GameScr::kBuyMoreGloveAction, "askBuyQuantity(24)"},
        {GameScr::kBuyOneShirt2Action, "buyOne(23)"},
        {GameScr::kBuyMoreShirt2Action, "askBuyQuantity(23)"},
        {GameScr::kBuyOneShirtAction, "buyOne(22)"},
        {GameScr::kBuyMoreShirtAction, "askBuyQuantity(22)"},
        {GameScr::kBuyOneHat2Action, "buyOne(21)"},
        {GameScr::kBuyMoreHat2Action, "askBuyQuantity(21)"},
        {GameScr::kBuyOneHatAction, "buyOne(20)"},
        {GameScr::kBuyMoreHatAction, "askBuyQuantity(20)"},
        {GameScr::kBuyOneShopList15Action, "buyOne(15)"},
        {GameScr::kBuyMoreShopList15Action, "askBuyQuantity(15)"},
        {GameScr::kBuyOneShopList14Action, "buyOne(14)"},
        {GameScr::kBuyMoreShopList14Action, "askBuyQuantity(14)"},
        {GameScr::kBuyOneShopList32Action, "buyOne(32)"},
        {GameScr::kBuyMoreShopList32Action, "askBuyQuantity(32)"},
        {GameScr::kBuyOneShopList34Action, "buyOne(34)"},
        {GameScr::kBuyMoreShopList34Action, "askBuyQuantity(34)"},
        {GameScr::kBuyOneTreasureAction, "buyOne(35)"},
        {GameScr::kBuyMoreTreasureAction, "askBuyQuantity(35)"},
        {GameScr::kItemBuyMenuAction, "openItemBuyMenu()"},
        {GameScr::kItemBuyMoreAction, "askBuyQuantityFor(item)"},
        {GameScr::kListBuyMoreAction, "askBuyQuantityFor(item)"},
        {GameScr::kBuyQuantityInputAction, "buyQuantityFromInput(item)"},
        {GameScr::kListBuyMenuAction, "openBuyMenuNoItem()"},
        {GameScr::kTradeAction, "openUITrade()"},
        {GameScr::kTradeSelectAction, "openTradeMenu()"},
        {GameScr::kTradeSelectCoinsAction, "openTradeBagMenu()"},
        {GameScr::kTradeMenuSelectAction, "offerTradeItem()"},
        {GameScr::kViewTradeItemAction, "showTradeItemInfo()"},
        {GameScr::kTradeLockAction, "lockTrade()"},
        {GameScr::kTradeAcceptAction, "acceptTrade()"},
        {GameScr::kTradeCoinsAction, "askTradeCoins()"},
        {GameScr::kTradeCoinsInputAction, "addTradeCoinsFromInput()"},
        {GameScr::kTradeGetOutAction, "takeBackTradeItem()"},
        {GameScr::kBoxSortAction, "sortBox()"},
        {GameScr::kWithdrawCoinsAction, "askWithdrawCoins()"},
        {GameScr::kStoreCoinsAction, "askStoreCoins()"},
        {GameScr::kWithdrawCoinsInputAction, "withdrawCoinsFromInput()"},
        {GameScr::kStoreCoinsInputAction, "storeCoinsFromInput()"},
        {GameScr::kPartyInviteAction, "doCharFocusAction(1)"},
        {GameScr::kTradeRequestAction, "doCharFocusAction(2)"},
        {GameScr::kDuelAction, "doCharFocusAction(3)"},
        {GameScr::kBerserkAction, "doCharFocusAction(4)"},
        {GameScr::kReviveCharAction, "doCharFocusAction(5)"},
        {GameScr::kAddFriendAction, "doCharFocusAction(6)"},
        {GameScr::kCharInfoAction, "doCharFocusAction(7)"},
        {GameScr::kClanInviteAction, "doCharFocusAction(8)"},
        {GameScr::kClanJoinRequestAction, "doCharFocusAction(9)"},
        {GameScr::kAutoReviveToggleAction, "doCharFocusAction(10)"},
        {GameScr::kFriendListMenuAction, "openFriendListMenu()"},
        {GameScr::kAskFriendNameAction, "askFriendName()"},
        {GameScr::kAcceptAction, "addFriendFromInput()"},
        {GameScr::kFriendSelectAction, "openFriendEntryMenu()"},
        {GameScr::kRemoveFriendAction, "confirmRemoveFriend(name)"},
        {GameScr::kEnemySelectAction, "openEnemyEntryMenu()"},
        {GameScr::kRemoveEnemyAction, "confirmRemoveEnemy(name)"},
        {GameScr::kPartyMenuAction, "openPartyMenu()"},
        {GameScr::kCreatePartyAction, "createParty()"},
        {GameScr::kPartyLeaderAction, "openPartyMemberMenu()"},
        {GameScr::kPartyLeaderSelectAction, "openPartyLeaderMenu()"},
        {GameScr::kPartyMemberInfoAction, "showPartyMemberInfo()"},
        {GameScr::kClanMemberInfoAction, "showClanMemberInfo()"},
        {GameScr::kFindPartyMenuAction, "openPartyFinderMenu()"},
        {GameScr::kRefreshPartyFinderAction, "refreshPartyFinder()"},
        {GameScr::kJoinPartyAction, "askJoinParty()"},
        {GameScr::kFindPartySelectAction, "openPartyFinderEntryMenu()"},
        {GameScr::kCloseViewedStatusAction, "closeViewedStatusPanel()"},
        {GameScr::kCloseStatusPanelAction, "closeStatusPanel()"},
        {GameScr::kPotentialPlusAction, "openAddPotentialMenu()"},
        {GameScr::kPotentialPlusOneAction, "addOnePotentialPoint()"},
        {GameScr::kPlusOneAction, "addOnePotentialPoint()"},
        {GameScr::kPotentialPlusManyAction, "askAddPoints()"},
        {GameScr::kPlusManyAction, "askAddPoints()"},
        {GameScr::kAddPotentialPointsInputAction, "addPotentialPointsFromInput()"},
        {GameScr::kSkillPagePlusOneAction, "addOneSkillPoint()"},
        {GameScr::kSkillPlusOneAction, "addOneSkillPoint()"},
        {GameScr::kAddSkillPointsInputAction, "addSkillPointsFromInput()"},
        {GameScr::kAssignSkillAction, "openSkillAssignMenu()"},
        {GameScr::kAssignKeyAction, "openKeySlotMenu()"},
        {GameScr::kAssignSlotAction, "openTouchSlotMenu()"},
        {GameScr::kEquipSelectAction, "openEquipSlotMenu()"},
        {GameScr::kInfoViewAction, "toggleInfoView()"},
        {GameScr::kSelectSkillSlotAction, "useSkillSlot()"},
        {GameScr::kStoneRefineStartAction, "refineStones()"},
        {GameScr::kUpgradeConfirmedAction, "upgradeItemConfirmed()"},
        {GameScr::kUpgradeMenuAction, "openUpgradeMenu()"},
        {GameScr::kGetOutAction, "takeBackUpgradeItem()"},
        {GameScr::kGetOut2Action, "takeBackMainSlotItem()"},
        {GameScr::kOpenLinkKeyAction, "openLinkAndClose(name)"},
        {GameScr::kCloseLinkAction, "closeTextPanel()"},
        {GameScr::kSendSmsAction, "sendSmsAndClose(texts)"},
        {GameScr::kCloseSmsAction, "closeSmsPanel()"},
        {GameScr::kUpgradeBagAction, "putInUpgradePanel()"},
        {GameScr::kUpgradeBagSelectAction, "putInUpgradePanel()"},
        {GameScr::kUpgradeItemViewAction, "showUpgradeItemInfo(false)"},
        {GameScr::kUpgradePreviewAction, "showUpgradeItemInfo(true)"},
        {GameScr::kUpgradeStoneSelectAction, "openUpgradeStoneMenu()"},
        {GameScr::kViewListItemAction, "showUpgradeStoneInfo()"},
        {GameScr::kUpgradeStoneGetOutAction, "takeOutUpgradeStone()"},
        {GameScr::kUpgradeStartAction, "startUpgrade()"},
        {GameScr::kGemInlayBagAction, "putInInlayPanel()"},
        {GameScr::kGemInlayGemSelectAction, "openInlaySlotMenu(0)"},
        {GameScr::kGemInlayEquipSelectAction, "openInlaySlotMenu(1)"},
        {GameScr::kGemInlayMaterialSelectAction, "openInlaySlotMenu(2)"},
        {GameScr::kGemInlayGemViewAction, "showInlayItemInfo(0)"},
        {GameScr::kGemInlayEquipViewAction, "showInlayItemInfo(1)"},
        {GameScr::kGemInlayGemGetOutAction, "takeOutInlayItem(0)"},
        {GameScr::kGemInlayEquipGetOutAction, "takeOutInlayItem(1)"},
        {GameScr::kGemInlayMaterialGetOutAction, "takeOutInlayItem(2)"},
        {GameScr::kGemInlayStartAction, "upgradeItem()"},
        {GameScr::kUpgradeConfirmAction, "confirmInlay()"},
        {GameScr::kSlotSelectAction, "openWorkItemMenu()"},
        {GameScr::kSplitEnhanceBagSelectAction, "putInSplitOrEnhance()"},
        {GameScr::kStoneSplitStartAction, "startWorkPanel()"},
        {GameScr::kWorkSlotGetOutAction, "takeOutWorkMaterial()"},
        {GameScr::kTransferBagSelectAction, "putInTransferPanel()"},
        {GameScr::kGemRefineBagAction, "putInGemRefine()"},
        {GameScr::kSlotPanelBagAction, "putInGemSlot()"},
        {GameScr::kStoneRefineBagAction, "putInStoneRefine()"},
        {GameScr::kStoneRefineSelectAction, "openStoneRefineMenu()"},
        {GameScr::kRefineStoneGetOutAction, "takeOutRefineStone()"},
        {GameScr::kCrystalRefineBagAction, "putInCrystalRefine()"},
        {GameScr::kCrystalRefineSelectAction, "openCrystalRefineMenu()"},
        {GameScr::kConvertBagAction, "putInConvertPanel()"},
        {GameScr::kConvertSelectAction, "openConvertMenu()"},
        {GameScr::kConvertConfirmedAction, "confirmConvert()"},
        {GameScr::kConvertGetOutAction, "takeOutConvertItem()"},
        {GameScr::kConvertGetOut2Action, "takeOutConvertItemAlt()"},
        {GameScr::kConvertResultGetOutAction, "takeOutConvertMaterial()"},
        {GameScr::kStallBagAction, "putInStallPanel()"},
        {GameScr::kStallGetOutAction, "takeBackStallItem()"},
        {GameScr::kDeliveryBagAction, "putInDeliveryPanel()"},
        {GameScr::kDeliverySelectAction, "openDeliveryMenu()"},
        {GameScr::kDeliveryGetOutAction, "takeOutDeliveryItem()"},
        {GameScr::kDeliverAction, "sendDelivery()"},
        {GameScr::kSlotViewAction, "showPanelItemInfo(11104)"},
        {GameScr::kCrystalRefineViewAction, "showPanelItemInfo(1602)"},
        {GameScr::kConvertViewAction, "showPanelItemInfo(14016)"},
        {GameScr::kSpiritViewAction, "showPanelItemInfo(503)"},
        {GameScr::kStallViewAction, "showPanelItemInfo(1501)"},
        {GameScr::kClanStorageItemAction, "showPanelItemInfo(1509)"},
        {GameScr::kMountViewAction, "showPanelItemInfo(1515)"},
        {GameScr::kViewPartnerItemAction, "showPanelItemInfo(11110)"},
        {GameScr::kViewBoxItemAction, "showPanelItemInfo(11111)"},
        {GameScr::kViewBoxBagItemAction, "showPanelItemInfo(11114)"},
        {GameScr::kClanStageViewAction, "showPanelItemInfo(140101)"},
        {GameScr::kConvertResultViewAction, "showPanelItemInfo(140161)"},
        {GameScr::kCardInfoAction, "showCardItemInfo()"},
        {GameScr::kMarketSelectAction, "openPriceListMenu()"},
        {GameScr::kMarketViewAction, "showMarketItemInfo()"},
        {GameScr::kMarketSortMenuAction, "openPriceSortMenu()"},
        {GameScr::kSortByPriceAction, "stepPriceSort(0)"},
        {GameScr::kSortByNameAction, "stepPriceSort(1)"},
        {GameScr::kSortByLevelAction, "stepPriceSort(2)"},
        {GameScr::kAutoSettingSelectAction, "toggleAutoSetting()"},
        {GameScr::kOpenLinkAction, "logPlatformText(name)"},
        {GameScr::kFriendListKeyAction, "openFriendList()"},
        {GameScr::kStartChatAction, "startChatInTab()"},
        {GameScr::kChatBlockMenuAction, "openChatBlockMenu()"},
        {GameScr::kCardFormAction, "showCardForm()"},
        {GameScr::kTopUpMenuAction, "openTopUpMenu()"},
        {GameScr::kCardFormNextAction, "nextCardFormPage()"},
        {GameScr::kPotentialMenuAction, "openPotentialMenu()"},
        {GameScr::kPotentialMoreAction, "askPotentialPoints()"},
        {GameScr::kStatusPageMenuAction, "openStatusPageMenu()"},
        {GameScr::kPotentialPageAction, "showPotentialPage()"},
        {GameScr::kSkillPointPageAction, "showSkillPointPage()"},
        {GameScr::kAddPointMenuAction, "openAddPointMenu()"},
        {GameScr::kAddPointsMoreAction, "askAddPoints2()"},
        {GameScr::kAddPotentialPointsAction, "addPotentialPoints()"},
        {GameScr::kSkillPointMenuAction, "openSkillPointMenu()"},
        {GameScr::kSkillPointsMoreAction, "askSkillPoints()"},
        {GameScr::kAddSkillPointsAction, "addSkillPoints()"},
        {GameScr::kCharsInMapUncheckAction, "clearChosenPlayer()"},
        {GameScr::kCharsInMapSelectAction, "choosePlayer()"},
        {GameScr::kClanMenuAction, "openClanMenu2()"},
        {GameScr::kClanMemberMenuAction, "openClanMemberMenu()"},
        {GameScr::kNameMenuAction, "openNameMenu(name)"},
        {GameScr::kClanConfigMenuAction, "openClanConfigMenu()"},
        {GameScr::kAppointMenuAction, "openAppointMenu()"},
        {GameScr::kOnlineOnlyMenuAction, "openOnlineOnlyMenu()"},
        {GameScr::kMoveToAction, "moveToPlayer(name)"},
        {GameScr::kArenaSelectAction, "enterDungeon()"},
        {GameScr::kChallengeAction, "sendRankAction(1)"},
        {GameScr::kChallengeInfoAction, "sendRankAction(0)"},
        {GameScr::kLuckyDrawJoinAction, "askLuckyDrawJoin()"},
        {GameScr::kCloseInviteAction, "closeInvitePopup()"},
        {GameScr::kBoxMenuAction, "openBoxMenu()"},
        {GameScr::kBoxMenuBagAction, "openBagMenu()"},
        {GameScr::kBuyShopList32Action, "openBuyMenu13()"},
        {GameScr::kBuyShopList34Action, "openBuyMenu14019()"},
        {GameScr::kBuyTreasureAction, "openBuyMenu14022()"},
        {GameScr::kViewGlove2Action, "showFocusedItemInfo(25)"},
        {GameScr::kViewGloveAction, "showFocusedItemInfo(24)"},
        {GameScr::kViewShirt2Action, "showFocusedItemInfo(23)"},
        {GameScr::kViewShirtAction, "showFocusedItemInfo(22)"},
        {GameScr::kViewHat2Action, "showFocusedItemInfo(21)"},
        {GameScr::kViewHatAction, "showFocusedItemInfo(20)"},
        {GameScr::kViewShopList15Action, "showFocusedItemInfo(15)"},
        {GameScr::kViewShopList14Action, "showFocusedItemInfo(14)"},
        {GameScr::kViewEquipmentAction, "showFocusedItemInfo(5)"},
        {GameScr::kViewTrouserAction, "showFocusedItemInfo(26)"},
        {GameScr::kViewTrouser2Action, "showFocusedItemInfo(27)"},
        {GameScr::kViewShoeAction, "showFocusedItemInfo(28)"},
        {GameScr::kViewShoe2Action, "showFocusedItemInfo(29)"},
        {GameScr::kViewWeaponAction, "showFocusedItemInfo(2)"},
        {GameScr::kViewMedicine2Action, "showFocusedItemInfo(6)"},
        {GameScr::kViewMedicineAction, "showFocusedItemInfo(7)"},
        {GameScr::kViewFoodAction, "showFocusedItemInfo(8)"},
        {GameScr::kViewFood2Action, "showFocusedItemInfo(9)"},
        {GameScr::kViewBagCellAction, "showFocusedItemInfo(3)"},
        {GameScr::kViewShopList32Action, "showFocusedItemInfo(32)"},
        {GameScr::kViewShopList34Action, "showFocusedItemInfo(34)"},
        {GameScr::kViewTreasureAction, "showFocusedItemInfo(35)"},
        {GameScr::kViewNecklaceAction, "showFocusedItemInfo(16)"},
        {GameScr::kViewRingAction, "showFocusedItemInfo(17)"},
        {GameScr::kViewPendantAction, "showFocusedItemInfo(18)"},
        {GameScr::kViewAmuletAction, "showFocusedItemInfo(19)"},
    };
    std::set<int> ids;
    for (const auto& [id, handler] : table) {
        SCOPED_TRACE(id);
        // insert() reports false when the id is there already. This catches a row entered twice,
        // and also two constants that have been given the same number.
        EXPECT_TRUE(ids.insert(id).second);
        // The screen serves the whole table, so without this the second row would find the first
        // one's record ahead of its own.
        routing->hits.clear();
        // No object is passed, so the route has to follow from the id alone. Rows whose handler
        // takes an item, a name or a list of texts must arrive there all the same.
        routing->performAction(id, {});
        EXPECT_EQ(routing->hits, std::vector<std::string>{handler});
        // The stubs send nothing, so a request here would come from the dispatcher itself. The
        // capture is not cleared inside the loop: once a row has sent something, the rows after it
        // fail here too, and the first failure is the one to read.
        EXPECT_TRUE(capture->sent.empty());
    }
    // 11031 is one of the ids that the inline table lists as doing nothing. Here it must not reach
    // any of the stubs either.
    routing->hits.clear();
    routing->performAction(11031, {});
    EXPECT_TRUE(routing->hits.empty());
    // Without this the static would go on holding the stub screen after the test. The checks above
    // are EXPECTs, which do not return early, so a failed row does not skip this line.
    GameScr::instance = screen;
}

// No values are compared: the test passes if none of the calls crashes or throws. It guards the
// handlers that read an item, a name or an npc out of the object, which have to cope when it holds
// nothing or something else.
TEST_F(GameScrActionsTest, EveryIdRunsWithoutAnObjectAndWithOneOfTheWrongType) {
    // Every id from the smallest to the largest family member and inline case would be too
    // many; the ids of the table and their neighbours are what the switch can reach.
    GameScr::isTradeOpen = false;
    // The mob is a pointer to a class that item and npc handlers do not expect, and 7 is no
    // pointer at all. For kChatTabAction a number is the right type, so there 7 tries an index
    // instead of a wrong type.
    for (const ActionObject& p : {ActionObject{}, ActionObject(mobOf(1)), ActionObject(7)}) {
        for (int id : kEveryActionId) {
            SCOPED_TRACE(id);
            // The screen lives through the whole id list three times. Panels, selections and lists
            // changed by one id are still there for the next, as closePanels() is not called here.
            // A failure can therefore depend on the ids before it, while the trace names just the
            // id being run.
            screen->performAction(id, p);
            if (GameCanvas::currentDialog) GameCanvas::closeDialog();
            // A new menu for each id, so that one which reads the chosen entry does not find the
            // entries or the choice of an earlier one.
            GameCanvas::menu = std::make_shared<Menu>();
            // Some ids leave for another screen. The static instance is then pointed back at the
            // screen under test, while currentScreen stays as the action left it.
            if (GameCanvas::currentScreen != screen) GameScr::instance = screen;
            // An id of the list can open a trade. With the flag still up, the ids after it would
            // run as if in the middle of one.
            GameScr::isTradeOpen = false;
        }
    }
    // Marks that reaching the end is the result, since the loop itself holds no check.
    SUCCEED();
}
