// Every way a popup or panel opens on the game screen, by a server message or a key: each one is
// painted (its frame, title and the Close soft key) and closed by its Close key and by Escape,
// after which the arrow keys move the own character again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/MyKeyMap.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "support/DesktopFixture.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "support/RecordingRenderer.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace {

using Op = RecordingRenderer::Op;
using Sub = Cmd::GeneralSub;
// These codes go straight to keyPressed and keyReleased, while Escape is first put through
// MyKeyMap::map in the test below.
constexpr int kF2 = -22, kRightArrow = -4;

// The same entry is opened once for each closing key, so open must work repeatedly, from the state
// that closePanels leaves. The texts may be drawn in any order among others, but each must match
// one drawn text whole, leading spaces included.
struct Way {
    std::string name;
    std::function<void()> open;
    std::vector<std::string> texts;  // drawn while it is open: the title first
};

// 93 for a character not in the map: the fields before the worn entries, then two sets of empty slots.
MessageBuilder otherCharInfo(int id) {
    // The order and the widths are the layout the handler reads: a field added, dropped or widened
    // here shifts all that follow it.
    MessageBuilder b(Cmd::In::CHAR_INFO);
    b.i32(id).utf("Viewed").i16(7).byte(1).byte(2).byte(4).i32(80).i32(90).i32(20).i32(30).byte(6);
    b.i16(0).i16(0).i16(0).i32(1234).i32(0);
    for (int i = 0; i < 6; ++i) b.i16(0);
    b.byte(20).i16(0).utf("");
    for (int i = 0; i < 11; ++i) b.i16(0);
    for (int i = 0; i < 5; ++i) b.byte(0);
    for (int i = 0; i < 32; ++i) b.i16(-1);
    return b;
}

// Runs the real game screen against a recording renderer. Much of what it touches is static
// (current screen, keys, panel flags, title), so SetUp sets what the tests rely on and TearDown
// undoes what could reach the next test.
class PopupsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        // Set before buildCommands and before the first message, because the expected titles and
        // the "Close" caption are English.
        mResources::setLanguage(mResources::ENGLISH, false);
        // The renderer is handed over by address and belongs to the fixture, so it has to be
        // detached in TearDown before this object is destroyed.
        setUpDesktop(1, &renderer);
        screen = GameScr::getInstance();
        screen->buildCommands();  // captions in English, whenever the screen was made
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        GameScr::viewWidth = GameCanvas::w;
        GameScr::viewHeight = GameCanvas::h;
        GameScr::viewTileX0 = GameScr::viewTileY0 = GameScr::viewTileX1 = GameScr::viewTileY1 = 0;  // no tiles
        Char::isChangingMap = Char::isWaitMapChange = Char::isKeyLocked = false;  // the keys move
        InfoDlg::hide();  // and no notice box holds them
        me = Char::myChar();
        me->hp = me->maxHp = 100;
        screen->closePanels();
    }
    void TearDown() override {
        screen->closePanels();
        // The key arrays are static: a key left down by a failed test would act in the next one.
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::currentScreen = nullptr;
        mGraphics::setRenderer(nullptr);
        DispatchFixture::TearDown();
    }

    // One pass of the key handling alone. Time stands still between two ticks unless the test
    // advances the clock.
    void tick() { screen->handleKeys(); }
    // The tick lies between press and release, so the screen meets the key while it is down, and
    // the release keeps it from counting as held in later ticks.
    void stroke(int code) {
        canvas->keyPressed(code);
        tick();
        canvas->keyReleased(code);
    }
    // The record is cleared first, so the result holds the texts of this one frame, in drawing
    // order. The frame's other calls stay in the renderer until the next clear.
    std::vector<std::string> paintTexts() {
        renderer.clear();
        mGraphics g;
        screen->paint(g);
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Reads the record of the last paint, so paintTexts has to be called first. The frame counts
    // as painted when one fill covers exactly the popup's rectangle in the expected color.
    bool framePainted() const {
        const auto fills = renderer.callsOf(Op::FillRect);
        return std::any_of(fills.begin(), fills.end(), [](const RecordingRenderer::Call& c) {
            // The color is compared by its red part: shifting COLOR_1 right by 16 drops the two
            // lower bytes, green and blue.
            return c.rect.x == GameScr::popupX && c.rect.y == GameScr::popupY && c.rect.w == GameScr::popupWidth &&
                   c.rect.h == GameScr::popupHeight && c.color.r == (Paint::COLOR_1 >> 16);
        });
    }
    // The own character stands; a held right arrow makes it run.
    bool arrowMoves() {
        // Starting from standing means that a run seen afterwards comes from this key press and
        // not from an earlier call.
        me->status = Char::STATUS_STAND;
        me->dir = 1;
        me->vx = 0;
        canvas->keyPressed(kRightArrow);
        tick();
        canvas->keyReleased(kRightArrow);
        // Taken before the character is put back to standing, which keeps one check from leaving a
        // run behind for the next.
        const bool ran = me->status == Char::STATUS_RUN;
        me->status = Char::STATUS_STAND;
        me->vx = 0;
        return ran;
    }

    // Building the list opens nothing: each popup opens when its open is called. The list joins
    // server messages, a held key, the screen's own list methods and the numbered panel types, so
    // one test body covers them all.
    std::vector<Way> ways() {
        // A local of this function, so the entries that use it capture it by copy: they run after
        // ways() has returned.
        const auto general = [](Sub sub) { return MessageBuilder(Cmd::GENERAL_SUB, static_cast<sbyte>(sub)); };
        std::vector<Way> out = {
            {"result text",
             [=] { receive(general(Sub::RESULT_TEXT).utf("You won the round").boolean(false).message()); },
             {"Result", "You won the round"}},
            {"empty evaluation",
             [=] { receive(general(Sub::EVALUATION).i16(0).i16(0).byte(0).i16(0).message()); },
             {"Review", "          Empty information."}},
            {"server menu title",
             [] { receive(MessageBuilder(Cmd::SERVER_MENU).utf("Pick a gift").byte(0).message()); }, {"Pick a gift"}},
            {"server text popup",
             [] { receive(MessageBuilder(Cmd::In::INFO_OR_INVITE).utf("Notice").utf("Maintenance soon").message()); },
             {"Notice", "Maintenance soon"}},
            {"panel with the server's title",
             [] { receive(MessageBuilder(Cmd::In::OPEN_PANEL).byte(2).utf("Smithy").utf("").message()); }, {"Smithy"}},
            {"zone list",
             [] { receive(MessageBuilder(Cmd::ZONE_LIST).byte(2).byte(3).byte(0).byte(15).byte(1).message()); },
             {"Area"}},
            {"trade", [] { receive(MessageBuilder(Cmd::In::TRADE_OPENED).utf("Minh").message()); }, {"Trade", "Minh"}},
            {"arena list",
             [] { receive(MessageBuilder(Cmd::In::ARENA_LIST).byte(1).byte(4).utf("Ari").utf("Bo").message()); },
             {"List", "Ari", " vs ", "Bo"}},
            {"challenge ranking", [] { receive(MessageBuilder(Cmd::In::CHALLENGE_RANKING).byte(0).message()); },
             {"Challenge", "Empty information."}},
            {"another character's information",
             [] { receive(otherCharInfo(3003).message()); }, {"Info"}},
            {"market list", [] { receive(MessageBuilder(Cmd::In::STAND_LIST).byte(0).i32(0).message()); },
             {"Stone", "Empty information."}},
            {"F2 held", [this] {
                 // The first tick notices the press, the clock then jumps by 800 with the key
                 // still down, and the second tick finds it held that long. The release must
                 // follow, since the same key may be the one that closes the popup afterwards.
                 canvas->keyPressed(kF2);
                 tick();
                 clock.advance(800);
                 tick();
                 canvas->keyReleased(kF2);
             },
             {"List", "Ari - Level: 10", "Bo - Level: 11"}},
        };
        // The lists the game menu opens.
        // The game menu's entry and the list's own title.
        const std::vector<std::tuple<const char*, const char*, void (GameScr::*)()>> menuLists = {
            {"Quest", "Main quest", &GameScr::openQuestList},       {"Party", "team", &GameScr::openPartyPanel},
            {"Find party", "Find team", &GameScr::openPartyFinder}, {"Friend", "Friends", &GameScr::openFriendList},
            {"Enemy", "Hostile", &GameScr::openEnemyList},     {"Info", "Info", &GameScr::openClanWindow},
        };
        // A structured binding cannot be captured by name in C++17, so open = open makes a plain
        // copy, which also outlives menuLists. It is a pointer to a member function, called on the
        // screen of the running test.
        for (const auto& [entry, title, open] : menuLists)
            out.push_back({std::string("menu list ") + entry, [this, open = open] { ((*screen).*open)(); }, {title}});
        // The panel types of command 30, each with the title of its first tab.
        const std::pair<int, const char*> panels[] = {
            {2, "Weapons"},   {4, "Inventory"},    {6, "Medicine"},     {7, "Medicine"},        {8, "Food"},
            {9, "Food"},      {10, "Upgrade"},     {11, "Training Stone"}, {12, "Training Stone"}, {13, "Split Stone"},
            {14, "Shop"},     {15, "Book Store"},  {16, "Necklace"},    {17, "Ring"},           {18, "Gems"},
            {19, "Charms"},   {20, "Costume shop"}, {21, "Costume shop"}, {22, "Costume shop"}, {23, "Costume shop"},
            {24, "Costume shop"}, {25, "Costume shop"}, {26, "Costume shop"}, {27, "Pants"}, {28, "Costume shop"},
            {29, "Costume shop"}, {31, "Upgrade"},     {32, "Fashion Store"}, {33, "Transfer"},     {34, "Clan Store"},
            {35, "Treasure"}, {36, "Stand"},       {37, "Stone"},      {38, "Choose card"},    {40, "Auto"},
            {43, "Upgrade essence"}, {44, "Enhance equipment"}, {45, "Add attributes"}, {46, "Leveling gem"},
            {47, "Socketing"}, {48, "Completed quest"}, {49, "Gem Roasting"}, {50, "Extract gem"}, {52, "Shop Online"},
        };
        // The message carries the type alone, so the title is the client's own. Type 2 gives
        // "Weapons" here, while the same type sent with "Smithy" in the entry above shows that
        // text.
        for (const auto& [type, title] : panels)
            out.push_back({"panel type " + std::to_string(type),
                           [type = type] { receive(MessageBuilder(Cmd::In::OPEN_PANEL).byte(type).message()); },
                           {title}});
        return out;
    }

    RecordingRenderer renderer{480, 320};
    std::shared_ptr<GameScr> screen;
    std::shared_ptr<Char> me;
};

TEST_F(PopupsTest, EveryPopupIsPaintedAndClosedByItsCloseKeyAndByEscape) {
    // The baseline: without it, the later check that an open popup holds the arrow key could pass
    // merely because the key moves nothing at all.
    ASSERT_TRUE(arrowMoves());
    const struct {
        const char* name;
        int code;
    } closers[] = {{"Close (F2)", kF2}, {"Escape", MyKeyMap::map(platform::KeyCode::Escape)}};
    for (const auto& way : ways()) {
        for (const auto& closer : closers) {
            SCOPED_TRACE(way.name + ", closed by " + closer.name);
            screen->closePanels();  // a case that failed to close leaves nothing to the next
            // Emptied here as well, so the check after closing speaks of this case's title and not
            // of one left by a case that failed.
            GameScr::serverPanelTitle.clear();
            way.open();
            // An ASSERT ends the whole test, as nothing below has meaning without an open panel.
            // The EXPECT checks let the remaining ways run and report too.
            ASSERT_TRUE(GameScr::isAnyPanelOpen());
            tick();  // the panel's own keys run once before the frame
            const auto texts = paintTexts();
            EXPECT_TRUE(framePainted());
            for (const auto& t : way.texts) EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Close"), texts.end());
            // The same press that moved the character before must now leave it standing. It also
            // reaches the panel before the closing key, so closing is tried on a panel that has
            // already handled other keys.
            EXPECT_FALSE(arrowMoves());

            stroke(closer.code);
            // The open state alone would not reveal a title or text lines left behind, so each is
            // checked on its own, and the arrow shows that the keys are back with the character.
            EXPECT_FALSE(GameScr::isAnyPanelOpen());
            EXPECT_FALSE(screen->isPopupShown);
            EXPECT_TRUE(GameScr::serverPanelTitle.empty());
            EXPECT_TRUE(screen->textLines.empty());
            EXPECT_TRUE(arrowMoves());
        }
    }
}

}  // namespace
