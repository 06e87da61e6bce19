/*
 * Sends the sub-commands of the general command one at a time and checks what each does to the own
 * character, the tickers, the dialogs, the game screen or the map. Where a sub-command opens a
 * form, the test fills it in and runs its command, then compares the bytes sent back with bytes
 * built by the same writer. Much of the state is static or held by the one game screen, so the
 * fixtures clear it around each test. Messages cut short or naming bad values show which effects
 * remain and whether a guard line is written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobSoul.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/myWriter.h"
#include "platform/Texture.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "tools/GPS.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

using Sub = Cmd::GeneralSub;

// Adds to the dispatch fixture a fixed language, empty tickers and helpers that build messages and
// read back what was shown or sent.
class GeneralSubCommandsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // The tests compare captions and ticker lines with English texts, so the language must not
        // depend on an earlier test.
        mResources::setLanguage(mResources::ENGLISH, false);
        clearTickers();
    }
    void TearDown() override {
        clearTickers();
        // These statics are changed by the card and background tests and would leak into later
        // ones.
        GameScr::selectedIndex = GameScr::flippedIndex = 0;
        TileMap::bgID = 0;
        GameCanvas::loadedBgType = -10;  // as at start: the next load of any type loads it
        GameCanvas::bgType = -1;
        DispatchFixture::TearDown();
    }
    static void clearTickers() {
        Info::queue.clear();
        Info::current = nullptr;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
    }
    static MessageBuilder sub(Sub s) { return MessageBuilder(Cmd::GENERAL_SUB, s); }
    // Every text waiting in a ticker, oldest first.
    template <class Ticker>
    static std::vector<std::string> tickerTexts() {
        std::vector<std::string> out;
        // The line on show has already left the queue, so it is put in front to keep the order of
        // arrival.
        if (Ticker::current) out.push_back(Ticker::current->text);
        for (const auto& item : Ticker::queue) out.push_back(item->text);
        return out;
    }
    std::vector<sbyte> lastSent(sbyte command) const {
        // Searches from the newest message back, so earlier traffic with the same command does not
        // matter. If there is none the result is empty and the comparison fails cleanly.
        for (auto it = capture->sent.rbegin(); it != capture->sent.rend(); ++it)
            if ((*it)->command == command) return (*it)->getData();
        return {};
    }
    // Gives a text as it goes over the wire: a two-byte length, then the bytes. An empty text is
    // two zero bytes.
    static std::vector<sbyte> utfBytes(const std::string& s) {
        myWriter w;
        w.writeUTF(s);
        return w.getData();
    }
    // Joins the parts of an expected payload in the order given.
    static std::vector<sbyte> cat(std::vector<std::vector<sbyte>> parts) {
        std::vector<sbyte> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
};

TEST_F(GeneralSubCommandsTest, OwnValuesAndTheTickerLinesTheyShow) {
    const auto me = Char::myChar();
    receive(sub(Sub::PK_POINT).byte(3).message());
    EXPECT_EQ(me->pkPoint, 3);
    // The text ends with a space and one more comes before the value.
    EXPECT_EQ(tickerTexts<Info>(), std::vector<std::string>{"Your current aggressive points are  3"});

    receive(sub(Sub::POINT_TOTAL).i16(1234).message());
    EXPECT_EQ(Char::pointTotal, 1234);

    const auto before = WorldFixture::snapshot();
    // Three sub-commands without a visible effect, two of them with payload bytes. Neither the
    // world nor the guard log may show them.
    receive(sub(Sub::UNUSED_SHORT).i16(9).message());
    receive(sub(Sub::NOTHING_110).byte(1).byte(2).message());
    receive(sub(Sub::NOTHING_107).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GeneralSubCommandsTest, TickerLineClosesTheDialogAndThePanels) {
    GameCanvas::showOkDialog("busy");
    // Opened by hand, so that the message has both a dialog and a panel to close.
    GameScr::isShopOpen = true;
    receive(sub(Sub::TICKER_LINE).utf("Server restarts soon").message());
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_FALSE(GameScr::isShopOpen);
    EXPECT_EQ(tickerTexts<InfoMe>(), std::vector<std::string>{"Server restarts soon"});
}

TEST_F(GeneralSubCommandsTest, EquipmentConversionLocksAndUpgradesTwoBagItemsAndStopsAtABadSlot) {
    const auto me = Char::myChar();
    for (int slot : {2, 5}) {
        auto item = std::make_shared<Item>();
        item->template_ = ItemTemplates::get(0);
        // A value above 0, to make visible that the conversion takes the expiry away.
        item->expiryTime = 99999;
        me->arrItemBag[static_cast<size_t>(slot)] = item;
    }
    GameScr::isShopOpen = true;
    // The payload is two pairs of slot and upgrade: slot 2 gets 7, slot 5 gets 9.
    receive(sub(Sub::CONVERT_EQUIPMENT).byte(2).byte(7).byte(5).byte(9).message());
    EXPECT_FALSE(GameScr::isShopOpen);
    for (auto [slot, upgrade] : {std::pair{2, 7}, std::pair{5, 9}}) {
        const auto& item = me->arrItemBag[static_cast<size_t>(slot)];
        EXPECT_TRUE(item->locked);
        EXPECT_EQ(item->upgrade, upgrade);
        EXPECT_LE(item->expiryTime, 0);
    }
    EXPECT_EQ(tickerTexts<Info>(), std::vector<std::string>{"Convert successful."});

    // The second slot lies outside the bag: the first item is converted, then the message ends.
    clearTickers();
    // Unlocked again, so the lock found afterwards can only come from the second message.
    me->arrItemBag[2]->locked = false;
    GameScr::isShopOpen = true;
    // Slot 2 is converted to upgrade 1 before slot 40 is looked at. The failure there keeps that
    // change and skips the success line, while the shop panel is closed all the same.
    receive(sub(Sub::CONVERT_EQUIPMENT).byte(2).byte(1).byte(40).byte(1).message());
    EXPECT_FALSE(GameScr::isShopOpen);
    EXPECT_TRUE(me->arrItemBag[2]->locked);
    EXPECT_EQ(me->arrItemBag[2]->upgrade, 1);
    EXPECT_TRUE(tickerTexts<Info>().empty());
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(GeneralSubCommandsTest, SoulsFlyFromAMonsterToACharacterAndRiseAtACharacter) {
    const auto mob = GameScr::mobs.get(1);
    // The monster is named by one byte and the character by an int, in that order.
    receive(sub(Sub::SOUL_FROM_MOB).byte(mob->mobId).i32(WorldFixture::kOwnId).message());
    ASSERT_EQ(GameScr::mobSouls.size(), 1);
    EXPECT_EQ(GameScr::mobSouls.get(0)->type, MobSoul::SOUL);
    receive(sub(Sub::SOUL_AT_CHAR).i32(WorldFixture::kOtherIds[1]).message());
    ASSERT_EQ(GameScr::mobSouls.size(), 2);
    EXPECT_EQ(GameScr::mobSouls.get(1)->type, MobSoul::SPARKS);
    // Nobody to fly from or to: nothing.
    receive(sub(Sub::SOUL_FROM_MOB).byte(200).i32(WorldFixture::kOwnId).message());
    receive(sub(Sub::SOUL_FROM_MOB).byte(mob->mobId).i32(4242).message());
    receive(sub(Sub::SOUL_AT_CHAR).i32(4242).message());
    EXPECT_EQ(GameScr::mobSouls.size(), 2);
    // An id that matches nobody is an ordinary case here: the message is ignored without a guard
    // line, unlike one that is too short.
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GeneralSubCommandsTest, IconImageIsStoredUnderItsId) {
    const auto png = platform::Texture::create(4, 4, 0xFF336699)->encodePng();
    ASSERT_TRUE(png);
    const std::vector<sbyte> bytes(png->begin(), png->end());
    // The picture follows its id and a four-byte length. Icons are cached under the id written as
    // decimal text.
    receive(sub(Sub::REQUEST_ICON).i32(1717).i32(static_cast<int>(bytes.size())).bytes(bytes).message());
    const auto entry = SmallImage::cache.get(std::to_string(1717));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->img);
    // A byte array cut short stores nothing and is logged.
    receive(sub(Sub::REQUEST_ICON).i32(1718).i32(100).bytes({1, 2}).message());
    EXPECT_FALSE(SmallImage::cache.get(std::to_string(1718)));
    EXPECT_EQ(guardLines().size(), 1u);
}

TEST_F(GeneralSubCommandsTest, LocationRequestAnswersWithTheReadersTextsEmptyOnTheDesktop) {
    // The position texts are static, so they are emptied to make the expected answer certain.
    GPS::Longitude.clear();
    GPS::Latitude.clear();
    receive(sub(Sub::LOCATION).message());
    // Five bytes in all: the sub-command and two empty texts of two bytes each.
    EXPECT_EQ(lastSent(Cmd::GENERAL_SUB), cat({{static_cast<sbyte>(Sub::LOCATION)}, utfBytes(""), utfBytes("")}));
}

TEST_F(GeneralSubCommandsTest, BackgroundIsLoaded) {
    receive(sub(Sub::BACKGROUND).byte(3).message());
    EXPECT_EQ(TileMap::bgID, 3);
    TileMap::bgID = 0;
}

// The canvas loads the type the message names, one after the other; a negative type loads 0.
TEST_F(GeneralSubCommandsTest, EachBackgroundMessageLoadsTheTypeItNames) {
    GameCanvas::loadedBgType = -10;  // none loaded yet
    // The type sent and the type expected to be loaded; they differ only for the negative one.
    struct Case { sbyte type; int loaded; };
    for (const auto& k : {Case{3, 3}, Case{7, 7}, Case{16, 16}, Case{-1, 0}}) {
        SCOPED_TRACE(static_cast<int>(k.type));
        // A colour set beforehand, so that each load has to write its own and cannot pass with the
        // one left by the previous case.
        GameCanvas::bgColor = 0x123456;
        receive(sub(Sub::BACKGROUND).byte(k.type).message());
        // The map keeps the number as sent, even -1; only the canvas replaces it by 0.
        EXPECT_EQ(TileMap::bgID, k.type);
        EXPECT_EQ(GameCanvas::loadedBgType, k.loaded);
        EXPECT_EQ(GameCanvas::bgType, k.loaded);
        EXPECT_EQ(GameCanvas::bgColor, StaticObj::bgColors[static_cast<size_t>(k.loaded)]);
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GeneralSubCommandsTest, ScratchCardFormOpensAndChargeSendsBothFields) {
    receive(sub(Sub::TOP_UP_CARD).utf("Top up").message());
    const auto dlg = GameCanvas::input2Dlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(dlg));
    // Both commands are used below, and a missing one would crash the test instead of failing it.
    ASSERT_TRUE(dlg->left && dlg->center);
    EXPECT_EQ(dlg->left->caption, "Close");
    EXPECT_EQ(dlg->left->actionId, GameCanvas::kCloseAction);
    EXPECT_EQ(dlg->center->caption, "Charge");
    EXPECT_EQ(dlg->center->actionId, GameCanvas::kTopUpCardAction);
    EXPECT_EQ(dlg->tf1->inputType, TField::INPUT_TYPE_ANY);
    // The first field takes any characters and the second digits only, which the sample texts
    // respect.
    EXPECT_EQ(dlg->tf2->inputType, TField::INPUT_TYPE_NUMERIC);
    dlg->tf1->setText("SER1");
    dlg->tf2->setText("123456");
    // Runs the Charge command, which sends the sub-command followed by the first and then the
    // second field.
    dlg->center->execute();
    EXPECT_EQ(lastSent(Cmd::GENERAL_SUB),
              cat({{static_cast<sbyte>(Sub::TOP_UP_CARD)}, utfBytes("SER1"), utfBytes("123456")}));
}

TEST_F(GeneralSubCommandsTest, RenameRequestOpensTheInputAndOkSendsTheIdAndName) {
    // Set to show that the request ends the loading state; otherwise the input would open behind
    // it.
    GameCanvas::isLoading = true;
    receive(sub(Sub::RENAME_CHAR).i32(77).message());
    EXPECT_FALSE(GameCanvas::isLoading);
    const auto dlg = GameCanvas::inputDlg;
    ASSERT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(dlg));
    dlg->tfInput->setText("Newname");
    ASSERT_TRUE(dlg->center || dlg->left);
    (dlg->center ? dlg->center : dlg->left)->execute();
    myWriter w;
    w.writeByte(static_cast<sbyte>(Sub::RENAME_CHAR));
    // The id comes back unchanged from the request, ahead of the new name.
    w.writeInt(77);
    w.writeUTF("Newname");
    EXPECT_EQ(lastSent(Cmd::GENERAL_SUB), w.getData());
}

TEST_F(GeneralSubCommandsTest, CardFlipDealFillsTheCellsAndKeepsAFocusedCellInside) {
    const auto screen = GameScr::getInstance();
    // A count other than 0, so that the reset done by the deal can be seen.
    screen->flipsLeft = 3;
    GameCanvas::showOkDialog("wait");
    // There are nine cells, 0 to 8. Cell 12 and cell -1 lie outside and are set to 0; cell 4 is
    // kept.
    const struct {
        int focused, expected;
    } cases[] = {{12, 0}, {4, 4}, {-1, 0}};
    for (const auto& c : cases) {
        GameScr::selectedIndex = c.focused;
        GameScr::flippedIndex = 7;
        auto b = sub(Sub::CELL_CHOICE);
        // One short per cell: 100 for the first up to 108 for the last.
        for (int i = 0; i < 9; ++i) b.i16(100 + i);
        receive(b.message());
        EXPECT_EQ(GameScr::selectedIndex, c.expected) << c.focused;
        // The flipped cell is reset together with the focused one. With focus 4 nothing is
        // corrected and the 7 stays; with 12 or -1 both become 0.
        EXPECT_EQ(GameScr::flippedIndex, c.expected == c.focused ? 7 : 0) << c.focused;
    }
    EXPECT_EQ(GameScr::cardItems, (std::vector<short>{100, 101, 102, 103, 104, 105, 106, 107, 108}));
    ASSERT_EQ(GameScr::cardAmounts.size(), 9u);
    // Which amount a cell gets is left open. The test asks only that each comes from the first six
    // entries of the table.
    for (const auto& a : GameScr::cardAmounts)
        EXPECT_NE(std::find(GameScr::cardAmountTable.begin(), GameScr::cardAmountTable.begin() + 6, a),
                  GameScr::cardAmountTable.begin() + 6)
            << a;
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->caption, "Continue");
    EXPECT_EQ(screen->left->actionId, GameScr::kCardContinueAction);
    EXPECT_EQ(screen->flipsLeft, 0);
    EXPECT_GT(screen->flipTime, 0);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
}

TEST_F(GeneralSubCommandsTest, AccountProtectionStateIsStored) {
    // Sent as 1 and then 0, so the second message shows that the state can also be taken back.
    receive(sub(Sub::ACCOUNT_PROTECTION).byte(1).message());
    EXPECT_EQ(GameScr::accountProtectionState, 1);
    receive(sub(Sub::ACCOUNT_PROTECTION).byte(0).message());
    EXPECT_EQ(GameScr::accountProtectionState, 0);
}

// For sub-commands that open the text popup on the game screen. It adds the fonts before a test
// and closes the popup after it.
class TextPopupTest : public GeneralSubCommandsTest {
protected:
    void SetUp() override {
        GeneralSubCommandsTest::SetUp();
        mFont::init();  // the popup wraps its text with a font
    }
    void TearDown() override {
        // The screen is a single shared object, so an open popup would still be there in the next
        // test.
        GameScr::getInstance()->closePanels();
        GeneralSubCommandsTest::TearDown();
    }
    // Ends each line with a bar, so an expected text also fixes where the lines break.
    static std::string shownText() {
        std::string out;
        for (const auto& line : GameScr::getInstance()->textLines) out += line + "|";
        return out;
    }
};

TEST_F(TextPopupTest, ResultTextOffersTheRewardOnlyWhenAsked) {
    const auto screen = GameScr::getInstance();
    // A command left over from before. Without a reward the popup must remove it, so that it
    // cannot be mistaken for the reward command.
    const auto keep = std::make_shared<Command>("Keep", 1);
    screen->left = keep;
    receive(sub(Sub::RESULT_TEXT).utf("You won").boolean(false).message());
    EXPECT_TRUE(GameScr::isTextInfoOpen);
    EXPECT_EQ(screen->textTitle, "Result");
    EXPECT_EQ(shownText(), "You won|");
    EXPECT_EQ(screen->left, nullptr);  // as the popup leaves it
    receive(sub(Sub::RESULT_TEXT).utf("You won").boolean(true).message());
    ASSERT_TRUE(screen->left);
    EXPECT_EQ(screen->left->caption, "Get reward");
    EXPECT_EQ(screen->left->actionId, GameScr::kGetRewardAction);
}

TEST_F(TextPopupTest, EvaluationTexts) {
    const auto screen = GameScr::getInstance();
    const struct {
        // The fields in message order. a, b and d are sent as shorts and c as a byte.
        int a, b, c, d;
        std::vector<std::string> parts;  // in order
        bool reward;
    } cases[] = {
        {0, 90, 3, 2, {"Empty information."}, false},
        {7, 0, 3, 0, {"Accumulate: 7", "Not finished", "Teamwork: 3", "Get reward: 0 lucky gift"}, false},
        {7, 90, 3, 2, {"Accumulate: 7", "Time to finish: ", "Teamwork: 3", "Get reward: 2 lucky gift"}, true},
    };
    for (const auto& c : cases) {
        // Tells the cases apart by one number: 90, 7000 and 7090.
        SCOPED_TRACE(c.a * 1000 + c.b);
        // Emptied for each case, so a reward command found later belongs to this message.
        screen->left = nullptr;
        receive(sub(Sub::EVALUATION).i16(c.a).i16(c.b).byte(c.c).i16(c.d).message());
        EXPECT_EQ(screen->textTitle, "Review");
        const std::string shown = shownText();
        size_t at = 0;
        for (const auto& part : c.parts) {
            // The search goes on from the end of the previous part, so the parts must appear in
            // the listed order and not merely somewhere in the text.
            const size_t found = shown.find(part, at);
            ASSERT_NE(found, std::string::npos) << part << " in " << shown;
            at = found + part.size();
        }
        if (c.a == 0) {
            EXPECT_EQ(shown.find("Accumulate"), std::string::npos);
        }
        // The first case has 2 gifts but a is 0, so it shows only the empty notice and offers
        // nothing. The second has 0 gifts. The third alone gets the command.
        EXPECT_EQ(screen->left != nullptr, c.reward);
        if (c.reward) {
            EXPECT_EQ(screen->left->actionId, GameScr::kCaveRewardAction);
        }
    }
}

TEST_F(GeneralSubCommandsTest, MapTilesCompleteTheHeldMapEntryAndACutOneStillReleasesIt) {
    const auto& controller = Controller::getInstance();
    // Stands for a map entry that is waiting for its tiles. The tile message has to finish it and
    // then let go of it.
    controller->pendingMapMessage = std::make_shared<Message>(Cmd::In::MAP_ENTRY, std::vector<sbyte>{});
    // Width 2, height 2, then one byte per tile. Tile bytes count as unsigned, so -1 becomes 255
    // and -128 becomes 128.
    receive(sub(Sub::MAP_FROM_SERVER).byte(2).byte(2).byte(0).byte(-1).byte(1).byte(-128).message());
    EXPECT_EQ(TileMap::tiles, (std::vector<uint16_t>{0, 255, 1, 128}));
    EXPECT_EQ(TileMap::tileTypes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(TileMap::width, 2);
    EXPECT_EQ(controller->pendingMapMessage, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameScr::getInstance()));

    // Cleared so that a switch to the game screen would be noticed; the cut message must not cause
    // one.
    GameCanvas::currentScreen = nullptr;
    controller->pendingMapMessage = std::make_shared<Message>(Cmd::In::MAP_ENTRY, std::vector<sbyte>{});
    // 2 * 2 asks for four tiles and two are given. The held entry is released all the same, since
    // it would otherwise keep waiting, and the tiles of the old map are gone.
    receive(sub(Sub::MAP_FROM_SERVER).byte(2).byte(2).byte(7).byte(7).message());  // two tiles short
    EXPECT_TRUE(TileMap::tiles.empty());
    EXPECT_EQ(controller->pendingMapMessage, nullptr);
    EXPECT_EQ(GameCanvas::currentScreen, nullptr);
    // A width of 0 or below gives no usable map, so the tile list stays empty here too.
    for (int size : {0, -3}) {
        receive(sub(Sub::MAP_FROM_SERVER).byte(size).byte(2).byte(7).byte(7).message());
        EXPECT_TRUE(TileMap::tiles.empty()) << size;
    }
}

}  // namespace
