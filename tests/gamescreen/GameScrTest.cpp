// The game screen's class: the one instance, its Commands in both languages, being shown and
// the keys it hands to its input field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/GameScrFixture.h"
#include "framework/Sound.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/TField.h"

namespace {

// Adds nothing to the fixture and just gives these tests a suite name of their own.
class GameScrTest : public GameScrFixture {};

// One expected Command. The member pointer names a field without tying it to an instance, so the
// same table serves the separate GameScr built for each language.
struct CommandCase {
    std::shared_ptr<Command> GameScr::*field;
    int actionId;
    const char* english;
    const char* vietnamese;
};

// Every Command of the screen; the view keys are listed apart.
const std::vector<CommandCase> kCommands = {
    {&GameScr::cmdMenu, 11000, "Menu", "Menu"},
    {&GameScr::cmdBlank, 11001, "", ""},
    {&GameScr::cmdEquipment2, 2003, "Equipment 2", "T.Bị 2"},
    {&GameScr::cmdDead, 11038, "Exhausted", "Kiệt sức"},
    {&GameScr::cmdAddPotentialPoints, 5043, "Add", "Cộng"},
    {&GameScr::cmdAddSkillPoints, 5053, "Add", "Cộng"},
    {&GameScr::cmdAddSkillPointsInput, 11003, "Add", "Cộng"},
    {&GameScr::cmdAddPotentialPointsInput, 11006, "Add", "Cộng"},
    {&GameScr::cmdAccept, 11002, "Accept", "Đồng ý"},
    {&GameScr::cmdTradeAccept, 11033, "Accept", "Đồng ý"},
    {&GameScr::cmdBuyGlove2, 11005, "Buy", "Mua"},
    {&GameScr::cmdBuyGlove, 11008, "Buy", "Mua"},
    {&GameScr::cmdBuyShirt2, 11010, "Buy", "Mua"},
    {&GameScr::cmdBuyShirt, 11012, "Buy", "Mua"},
    {&GameScr::cmdBuyHat2, 11014, "Buy", "Mua"},
    {&GameScr::cmdBuyHat, 11016, "Buy", "Mua"},
    {&GameScr::cmdBuyShopList15, 11018, "Buy", "Mua"},
    {&GameScr::cmdBuyShopList32, 13002, "Buy", "Mua"},
    {&GameScr::cmdBuyShopList14, 11020, "Buy", "Mua"},
    {&GameScr::cmdBuyTreasure, 14022, "Buy", "Mua"},
    {&GameScr::cmdBuyShopList34, 14019, "Buy", "Mua"},
    {&GameScr::cmdClose, 11021, "Close", "Đóng"},
    {&GameScr::cmdCloseItemInfo, 11025, "Close", "Đóng"},
    {&GameScr::cmdSelect, 11022, "Select", "Chọn"},
    {&GameScr::cmdTradeSelect, 11027, "Select", "Chọn"},
    {&GameScr::cmdTradeSelectCoins, 11028, "Select", "Chọn"},
    {&GameScr::cmdTradeMenuSelect, 11029, "Select", "Chọn"},
    {&GameScr::cmdThrowAway, 11024, "Throw it away", "Bỏ ra đất"},
    {&GameScr::cmdSplit, 110244, "Split", "Tách"},
    {&GameScr::cmdUse, 11026, "Use", "Sử dụng"},
    {&GameScr::cmdSort, 110221, "Sort", "Sắp xếp"},
    {&GameScr::cmdTradeLock, 11032, "Lock Transfer", "Khóa G.Dịch"},
    {&GameScr::cmdTradeCoins, 11036, "Transfer coins", "Chuyển xu"},
    {&GameScr::cmdGetOut, 11034, "Get out", "Bỏ ra"},
    {&GameScr::cmdConvertGetOut, 14014, "Get out", "Bỏ ra"},
    {&GameScr::cmdGetOut2, 11035, "Get out", "Bỏ ra"},
    {&GameScr::cmdTradeGetOut, 11037, "Get out", "Bỏ ra"},
    {&GameScr::cmdDeliveryGetOut, 402, "Get out", "Bỏ ra"},
};

// Pairs of field and action id. No caption is listed because it depends on the touch layout as
// well as the language, and the test works it out.
const std::vector<std::pair<std::shared_ptr<Command> GameScr::*, int>> kViewKeys = {
    {&GameScr::cmdViewGlove2, 11004},     {&GameScr::cmdViewGlove, 11007},      {&GameScr::cmdViewShirt2, 11009},
    {&GameScr::cmdViewShirt, 11011},      {&GameScr::cmdViewHat2, 11013},       {&GameScr::cmdViewHat, 11015},
    {&GameScr::cmdViewShopList32, 13001}, {&GameScr::cmdViewShopList14, 11019}, {&GameScr::cmdViewTreasure, 14023},
    {&GameScr::cmdViewShopList34, 14018}, {&GameScr::cmdViewTradeItem, 11030},  {&GameScr::cmdViewBagItem, 11023},
};

}  // namespace

TEST_F(GameScrTest, OneInstanceUntilClearedThenAFreshOneWithTheStandardSoftKeys) {
    EXPECT_EQ(GameScr::getInstance(), GameScr::getInstance());
    // Holding the old instance keeps it alive past clearInstance(), so the new one cannot get the
    // same address and the inequality below means something.
    const auto first = GameScr::getInstance();
    // Spoils the old instance's left key, so the "Menu" found later must have been set up afresh
    // for the second one.
    first->left = nullptr;
    GameScr::clearInstance();
    const auto second = GameScr::getInstance();
    EXPECT_NE(second, first);
    ASSERT_TRUE(second->left && second->right);
    EXPECT_EQ(second->left->caption, "Menu");
    EXPECT_EQ(second->left->actionId, GameScr::kMenuAction);
    EXPECT_EQ(second->right->caption, "");
    EXPECT_EQ(second->right->actionId, GameScr::kFocusAction);
    EXPECT_EQ(second->center, nullptr);
}

TEST_F(GameScrTest, EveryCommandHasItsCaptionAndActionInBothLanguages) {
    for (const int language : {mResources::ENGLISH, mResources::VIETNAMESE}) {
        // The language is set before the screen is constructed, so that the captions of this
        // GameScr are built from the chosen texts.
        mResources::setLanguage(language, false);
        GameScr scr;
        for (const auto& c : kCommands) {
            // Captions such as "Buy" or "Get out" are shared by several Commands, so a failure is
            // traced by its action id.
            SCOPED_TRACE(std::to_string(c.actionId));
            const auto& cmd = scr.*c.field;
            // Stops the test on a Command that was not built, before the next lines dereference
            // it.
            ASSERT_TRUE(cmd);
            EXPECT_EQ(cmd->actionId, c.actionId);
            EXPECT_EQ(cmd->caption, language == mResources::ENGLISH ? c.english : c.vietnamese);
        }
    }
}

TEST_F(GameScrTest, ViewKeysReadViewOnlyOnTouchLayouts) {
    for (const bool touch : {true, false}) {
        // Like the language, the layout is chosen before the screen is built. A fresh GameScr for
        // each of the four combinations keeps captions from carrying over.
        GameCanvas::isTouch = touch;
        for (const int language : {mResources::ENGLISH, mResources::VIETNAMESE}) {
            mResources::setLanguage(language, false);
            GameScr scr;
            // Without touch the caption is empty in both languages, so the language matters only
            // for the touch layout.
            const std::string expected = !touch ? "" : language == mResources::ENGLISH ? "View" : "Xem";
            for (const auto& [field, id] : kViewKeys) {
                SCOPED_TRACE(std::to_string(id) + (touch ? " touch" : " keys"));
                EXPECT_EQ((scr.*field)->actionId, id);
                EXPECT_EQ((scr.*field)->caption, expected);
            }
        }
    }
}

TEST_F(GameScrTest, PerformAnswersOnlyTheDisconnectAction) {
    // The flag is checked after each id, so a failure names the very action that wrongly asked for
    // a reset.
    for (const int id : {0, 1, 9998, 10000, GameScr::kMenuAction}) {
        screen->perform(id, ActionObject());
        EXPECT_FALSE(canvas->resetRequested) << id;
    }
    screen->perform(GameScr::kDisconnectAction, ActionObject());
    EXPECT_TRUE(canvas->resetRequested);
    // Takes the request back, so that it does not stay pending on the canvas after the test.
    canvas->resetRequested = false;
}

TEST_F(GameScrTest, ShowingTheScreenPlaysTheMapMusicMakesItCurrentAndThenStartsTheAutomation) {
    // A recognisable id, found again in Code::charId at the end to show that the automation was
    // started for the own character.
    me->charId = 4242;
    // A different screen is current beforehand, which lets the observer tell whether the switch
    // has already happened when the music plays.
    auto before = std::make_shared<RecordingScreen>("before");
    show(before);
    Sound::init();
    Sound::muted = false;
    // The last music map is made to differ from the current map 1.
    TileMap::lastMusicMapId = 0;
    TileMap::mapID = 1;  // a village with its music
    std::vector<std::string> order;
    // Runs at the moment a sound plays and notes the state then: "music first" needs the old
    // screen still current and the automation not yet running. A second play would add a second
    // entry and fail the comparison below.
    Sound::playObserver = [&](int, float, bool) {
        order.push_back(GameCanvas::currentScreen == before && !Code::isRunning ? "music first" : "music late");
    };
    screen->showScreen();
    // The observer captures the local variables by reference, so it must be removed before they go
    // out of scope.
    Sound::playObserver = nullptr;
    TileMap::mapID = 0;
    EXPECT_EQ(order, std::vector<std::string>{"music first"});
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(screen));
    EXPECT_TRUE(Code::isRunning);
    EXPECT_EQ(Code::charId, 4242);
}

TEST_F(GameScrTest, AFocusedInputFieldTakesTheKeyFirst) {
    screen->inputField = std::make_shared<TField>(0, 0, 100, 20);
    // With focus the '7' lands in the text. Once the focus is gone the '8' must not, so the text
    // is still "7" although the field exists.
    screen->inputField->isFocus = true;
    screen->handleKeyPressed('7');
    EXPECT_EQ(screen->inputField->text, "7");
    screen->inputField->isFocus = false;
    screen->handleKeyPressed('8');
    EXPECT_EQ(screen->inputField->text, "7");
}

TEST_F(GameScrTest, TheAutomationSpeaksOverTheOwnCharacter) {
    // Code::show reaches the character's chat popup, where the text arrives with the "[BOT] "
    // prefix. The two ASSERTs guard the popup pointer and the first line before they are read.
    Code::show("on");
    ASSERT_TRUE(me->chatPopup);
    EXPECT_EQ(me->chatPopup->delay, 300);
    ASSERT_FALSE(me->chatPopup->lines.empty());
    EXPECT_EQ(me->chatPopup->lines[0], "[BOT] on");
}
