// The automation menu: its captions by state, the kill-all and NPC lists, the number inputs,
// the walk to an NPC, the fake skills and the chat-command help.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Auto.h"
#include "automation/Code.h"
#include "automation/MenuAuto.h"
#include "automation/TanSat.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/Resources.h"
#include "support/DesktopFixture.h"
#include "support/FreshProcess.h"
#include "support/GameScrFixture.h"
#include "support/TileMapBuilder.h"
#include "support/WayIn.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"

namespace {

using M = MenuAuto;

// A task that does nothing: something on the stack.
struct IdleTask : Auto {
    // The tests look at whether a task is set, so this one needs no effect of its own.
    void execute() override {}
};

// The tests work on static state: the menu, the current dialog, the GameScr switches and Code's
// current task. A typical test performs a MenuAuto action, then reads the result back from that
// state or from the captured requests, so whatever a test changes has to be put back for the next
// one.
class MenuAutoTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        GameCanvas::menu->isShowing = false;
        // The input dialog is shared through a static pointer, so the former one is kept here and
        // handed back in TearDown.
        savedInput = GameCanvas::inputDlg;
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
    }
    void TearDown() override {
        Code::currentTask = nullptr;
        // The main menu builds its captions from these switches. One left on would turn, say, "HS
        // Lượng: Tắt" into "HS Lượng: Bật" in a later test.
        GameScr::farPickup = GameScr::nightMode = GameScr::keepLevel = GameScr::autoReviveMode = false;
        // 1 is the delay that the first caption check expects, as "SPNextMap: 1".
        Code::nextMapDelay = 1;
        GameCanvas::menu->isShowing = false;
        // Closed while inputDlg still names this test's dialog, so that the current dialog does
        // not outlast the swap below.
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
        GameCanvas::inputDlg = savedInput;
        GameScrFixture::TearDown();
    }
    std::shared_ptr<InputDlg> savedInput;

    // The captions of the menu that the call opened.
    std::vector<std::string> opened(const std::function<void()>& open) {
        GameCanvas::menu->isShowing = false;
        open();
        std::vector<std::string> out;
        // A null entry still takes a place, as "?", so that position i here matches entry(i).
        for (const auto& c : GameCanvas::menu->commands) out.push_back(c ? c->caption : "?");
        return out;
    }
    // The index is looked up in the menu as it stands now. Once an entry has opened another menu,
    // the same index means an entry of that new menu.
    std::shared_ptr<Command> entry(size_t i) { return GameCanvas::menu->commands.get(static_cast<int>(i)); }
    std::string bubble() {
        // With no popup, or one without lines, the comparison in the test fails on an empty text
        // instead of the test reading through a null pointer.
        if (!me->chatPopup || me->chatPopup->lines.empty()) return "";
        return me->chatPopup->lines[0];
    }
    // The input of the action with the text typed, then its OK.
    void typeInto(int inputAction, const std::string& text) {
        // A failed ASSERT below leaves this helper but not the test that called it, which then
        // goes on to its own checks.
        M::getInstance()->perform(inputAction, 0);
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        GameCanvas::inputDlg->tfInput->text = text;
        // The dialog's own command carries the action that takes the text, so a caller names just
        // the action that opens the input.
        GameCanvas::inputDlg->center->execute();
    }

    // The Mob is given a template id but no name, so the name goes into Mob::arrMobTemplate under
    // that id. A second call with the same id replaces the template, also for mobs made earlier.
    static std::shared_ptr<Mob> mob(const std::string& name, int templateId, bool boss = false) {
        auto t = std::make_shared<MobTemplate>();
        t->name = name;
        t->mobTemplateId = static_cast<short>(templateId);
        // The id is used as the index, so the table must reach it: id 4 in an empty table makes
        // five slots, and 0 to 3 stay null until their own ids are registered.
        if (Mob::arrMobTemplate.size() <= static_cast<size_t>(templateId)) Mob::arrMobTemplate.resize(templateId + 1);
        Mob::arrMobTemplate[static_cast<size_t>(templateId)] = t;
        return std::make_shared<Mob>(static_cast<short>(templateId), false, false, false, false, false, templateId, 0,
                                     100, 1, 100, 50, 50, 2, 0, boss, false);
    }
    static std::shared_ptr<Npc> npc(const std::string& name, int templateId, int x) {
        auto n = std::make_shared<Npc>();
        n->template_ = std::make_shared<NpcTemplate>();
        n->template_->name = name;
        n->template_->npcTemplateId = templateId;
        n->x = x;
        // The same height as the player has in the walking test, which leaves the distance in x
        // alone to decide.
        n->y = TileMapCells::y(1);
        return n;
    }
};

TEST_F(MenuAutoTest, TheMainMenuCaptionsShowTheStates) {
    const auto standing = opened(M::showMainMenu);
    EXPECT_EQ(standing, (std::vector<std::string>{"Tàn Sát", "NPC", " Nhặt Xa", "Auto Chat: Tắt", "HS Lượng: Tắt",
                                                   "Chế độ đêm: Tắt", "Giữ Level: Tắt", "SPGame: 1", "SPNextMap: 1",
                                                   "Hướng Dẫn", "Khác"}));
    Code::currentTask = std::make_shared<IdleTask>();
    // The far pickup switch replaces its whole caption, " Nhặt Xa" by "Hút VP", where the other
    // three go from "Tắt" to "Bật". Auto chat is not switched here, so its caption stays the same
    // in both lists.
    GameScr::farPickup = GameScr::autoReviveMode = GameScr::nightMode = GameScr::keepLevel = true;
    Code::nextMapDelay = 250;
    const auto running = opened(M::showMainMenu);
    EXPECT_EQ(running, (std::vector<std::string>{"Tắt Auto", "NPC", "Hút VP", "Auto Chat: Tắt", "HS Lượng: Bật",
                                                  "Chế độ đêm: Bật", "Giữ Level: Bật", "SPGame: 1", "SPNextMap: 250",
                                                  "Hướng Dẫn", "Khác"}));
}

TEST_F(MenuAutoTest, TheFirstEntryEndsEveryTaskOrOpensTheKillAllList) {
    Code::currentTask = std::make_shared<IdleTask>();
    // A second task behind the first tells ending them all from ending the top one: if just the
    // first were taken off, this one would become current and the null check below would fail.
    Code::currentTask->next = std::make_shared<IdleTask>();
    opened(M::showMainMenu);
    entry(0)->execute();
    EXPECT_EQ(Code::currentTask, nullptr);

    // The first entry depends on whether a task runs when the menu is built, so the menu is opened
    // anew now that none does.
    opened(M::showMainMenu);
    const auto list = opened([&] { entry(0)->execute(); });
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0], "Tàn sát all");
    // The kill-all list has replaced the main menu by now, so entry 0 is "Tàn sát all".
    entry(0)->execute();
    // Pointers are compared: the current task has to be the very object that Code::tanSat()
    // returns, not just another task of its type.
    EXPECT_EQ(Code::currentTask, std::static_pointer_cast<Auto>(Code::tanSat()));
}

TEST_F(MenuAutoTest, TheListsNameEachKindOnceAndLeaveBossesOut) {
    struct Case {
        const char* what;
        std::vector<std::shared_ptr<Mob>> mobs;
        std::vector<std::string> captions;
    };
    // "Crab" is contained in "Rock Crab", so a search for the name within the names already listed
    // would wrongly drop it; both orders are tried. All the mobs are built before the first case
    // runs and share one template table, so an id must keep the same name throughout: 1 Rock Crab,
    // 2 Crab, 3 Toad, 4 Dragon.
    const std::vector<Case> cases = {
        {"a name inside an earlier one", {mob("Rock Crab", 1), mob("Crab", 2)}, {"Tàn sát all", "Rock Crab", "Crab"}},
        {"the shorter first", {mob("Crab", 2), mob("Rock Crab", 1)}, {"Tàn sát all", "Crab", "Rock Crab"}},
        {"a repeated name", {mob("Crab", 2), mob("Crab", 2), mob("Toad", 3)}, {"Tàn sát all", "Crab", "Toad"}},
        {"a boss", {mob("Dragon", 4, true), mob("Crab", 2)}, {"Tàn sát all", "Crab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Kinds left from the case before would add their names to this list.
        GameScr::mobs.clear();
        for (const auto& m : c.mobs) GameScr::mobs.add(m);
        EXPECT_EQ(opened([] { M::getInstance()->perform(M::kKillAllMenuAction, 0); }), c.captions);
    }
    // Choosing a kind starts the kill-all task on its template.
    entry(1)->execute();
    EXPECT_EQ(Code::currentTask, std::static_pointer_cast<Auto>(Code::tanSat()));
    // The menu is still that of the last case. The boss was left out of it, so entry 1 is Crab,
    // whose template id is 2.
    EXPECT_EQ(Code::tanSat()->mobTemplateId, 2);

    GameScr::npcs.clear();
    // The third NPC has another template id but the first one's name, so the name alone decides
    // what counts as a repeat.
    for (const auto& n : {npc("Elder", 1, 0), npc("Old Elder", 2, 0), npc("Elder", 3, 0)}) GameScr::npcs.add(n);
    EXPECT_EQ(opened([] { M::getInstance()->perform(M::kNpcMenuAction, 0); }),
              (std::vector<std::string>{"Elder", "Old Elder"}));
    // The template table is static and TearDown does not touch it, so the names made up here are
    // removed by hand.
    Mob::arrMobTemplate.clear();
}

TEST_F(MenuAutoTest, AnNpcFurtherThanTwentyTwoPixelsIsWalkedToFirst) {
    struct Case {
        int npcX;
        bool walks;
    };
    buildTileMap({"..........", "##########"});
    me->y = TileMapCells::y(1);
    // The player stands at x 100. 122 and 78 are exactly 22 away and need no walk; 123 and 77 are
    // 23 away and do, one pair on each side.
    for (const auto& c : std::vector<Case>{{122, false}, {78, false}, {123, true}, {77, true}}) {
        SCOPED_TRACE(c.npcX);
        capture->sent.clear();
        // A walk in the case before may have moved the player, and the distances count from 100.
        me->x = 100;
        M::getInstance()->perform(M::kGoToNpcAction, npc("Elder", 12, c.npcX));
        auto commands = capture->commands();
        ASSERT_FALSE(commands.empty());
        // The text from the last menu request to the end must equal that one request, so nothing
        // may follow it: the walk comes first. The payload 00 0C is template id 12 in two bytes.
        EXPECT_EQ(requests(*capture).substr(requests(*capture).rfind(std::to_string(Cmd::OPEN_NPC_MENU) + ":")),
                  std::to_string(Cmd::OPEN_NPC_MENU) + ": 00 0C");
        // With the menu request taken off, what is left is the walk: nothing for a near NPC, moves
        // alone for a far one.
        commands.pop_back();
        EXPECT_EQ(!commands.empty(), c.walks);
        for (int command : commands) EXPECT_EQ(command, Cmd::PLAYER_MOVE);
    }
    capture->sent.clear();
    M::getInstance()->perform(M::kGoToNpcAction, 0);  // no NPC
    EXPECT_TRUE(capture->sent.empty());
}

TEST_F(MenuAutoTest, NumberInputsTakeOnlyAWholeNumberAndKeepTheDialogOtherwise) {
    struct Case {
        int input;
        std::string typed;
        bool taken;
    };
    // "12x" begins with a number but does not end as one, and 99999999999 is beyond the 2147483647
    // that a 32-bit int can hold. For the map delay and the speed, 0 is refused although it is a
    // whole number.
    const std::vector<Case> cases = {
        {M::kFakeLevelInputAction, "abc", false}, {M::kFakeLevelInputAction, "", false},
        {M::kFakeLevelInputAction, "12x", false}, {M::kFakeLevelInputAction, "99999999999", false},
        {M::kFakeYenInputAction, "1.5", false},   {M::kFakeXuInputAction, " ", false},
        {M::kFakeLuongInputAction, "-", false},   {M::kNextMapInputAction, "0", false},
        {M::kNextMapInputAction, "x", false},     {M::kSpeedInputAction, "0", false},
        {M::kSpeedInputAction, "abc", false},     {M::kFakeLevelInputAction, "45", true},
        {M::kFakeLuongInputAction, "7", true},    {M::kNextMapInputAction, "300", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.input) + " '" + c.typed + "'");
        // Four values of 3 add up to 12, so one sum shows whether a refused input has changed any
        // of them. Setting them again also undoes a value taken in an earlier case.
        me->level = me->yen = me->xu = me->luong = 3;
        Code::nextMapDelay = 1;
        typeInto(c.input, c.typed);
        if (!c.taken) {
            EXPECT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
            EXPECT_EQ(me->level + me->yen + me->xu + me->luong, 12);
            EXPECT_EQ(Code::nextMapDelay, 1);
            EXPECT_EQ(Main::timeScale(), 1.0);
        } else {
            // This check would pass with no dialog at all, so the next one asks for a dialog that
            // tells the value.
            ASSERT_NE(GameCanvas::currentDialog, GameCanvas::inputDlg);
            EXPECT_NE(GameCanvas::currentDialog, nullptr);  // the value told
        }
        GameCanvas::closeDialog();
    }
}

TEST_F(MenuAutoTest, FakeSkillsChangeWhatIsDrawnButRequestsKeepTheRealId) {
    struct Case {
        int action;
        std::string text;
        int shown;
    };
    const std::vector<Case> cases = {
        {M::kFakeTieu7xAction, "Fake skill Tiêu 7x", 62},   {M::kFakeTieu8xAction, "Fake skill Tiêu 8x", 78},
        {M::kFakeTieu10xAction, "Fake skill Tiêu 10x", 83}, {M::kFakeKiem7xAction, "Fake skill Kiếm 7x", 61},
        {M::kFakeKiem8xAction, "Fake skill Kiếm 8x", 73},   {M::kFakeKiem10xAction, "Fake skill Kiếm 10x", 79},
        {M::kFakeQuat7xAction, "Fake skill Quạt 7x", 66},   {M::kFakeQuat8xAction, "Fake skill Quạt 8x", 77},
        {M::kFakeQuat10xAction, "Fake skill Quạt 10x", 84}, {M::kFakeDao7xAction, "Fake skill Đao 7x", 65},
        {M::kFakeDao8xAction, "Fake skill Đao 8x", 74},     {M::kFakeDao10xAction, "Fake skill Đao 10x", 80},
        {M::kFakeKunai7xAction, "Fake skill Kunai 7x", 63}, {M::kFakeKunai8xAction, "Fake skill Kunai 8x", 85},
        {M::kFakeKunai10xAction, "Fake skill Kunai 10x", 81}, {M::kFakeCung7xAction, "Fake skill Cung 7x", 64},
        {M::kFakeCung8xAction, "Fake skill Cung 8x", 76},   {M::kFakeCung10xAction, "Fake skill Cung 10x", 82},
    };
    auto skill = std::make_shared<Skill>();
    skill->template_ = std::make_shared<SkillTemplate>();
    // The real id, kept apart from every painted id in the table, so that a request carrying the
    // painted one would show.
    skill->template_->id = 9;
    skill->template_->type = SkillTemplate::TYPE_BUFF;
    me->npcFocus = npc("Elder", 1, 0);  // no firing on selection
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        me->mySkill = skill;
        // Back to -1 before each action, so that the id read below was set by this case and not by
        // the one before.
        skill->template_->paintId = -1;
        M::getInstance()->perform(c.action, 0);
        EXPECT_EQ(bubble(), "[BOT] " + c.text);
        EXPECT_EQ(skill->template_->paintedId(), c.shown);
        // Cleared just before the selection, so that the comparison sees what selecting the skill
        // sends and nothing else.
        capture->sent.clear();
        screen->selectSkill(skill, false, true);
        // The same bytes in every case: id 9 goes out whether the skill is drawn as 62 or as 85.
        EXPECT_EQ(requests(*capture), std::to_string(Cmd::SKILL_SELECT) + ": 00 09");
    }
    // The tier menus offer them by name.
    EXPECT_EQ(opened(M::showKunaiSkills), (std::vector<std::string>{"Kunai 7x", "Kunai 8x", "Kunai 10x"}));
    // The last bubble of the loop was for Cung 10x, so finding Cung 8x below proves that the
    // action ran through without a skill to repaint.
    me->mySkill = nullptr;  // no current skill: the text alone
    M::getInstance()->perform(M::kFakeCung8xAction, 0);
    EXPECT_EQ(bubble(), "[BOT] Fake skill Cung 8x");
}

TEST_F(MenuAutoTest, TheHelpOpensTheChatCommandText) {
    setUpDesktop();
    const auto help = platform::readResourceText(M::kHelpResource);
    ASSERT_TRUE(help);
    for (const char* command : {"u<n>", "gm<n>", "atkiem<n>", "tdm<n>", "cmap"})
        EXPECT_NE(help->find(command), std::string::npos) << command;
    M::getInstance()->perform(M::kChatHelpAction, 0);
    EXPECT_TRUE(GameScr::isTextInfoOpen);
    EXPECT_EQ(screen->textTitle, "Lệnh Chat");
    ASSERT_FALSE(screen->textLines.empty());
    std::string shown;
    // The lines are joined with nothing in between, so a word broken over two of them would still
    // be found.
    for (int i = 0; i < screen->textLines.size(); ++i) shown += screen->textLines.get(i);
    EXPECT_NE(shown.find("cnhat"), std::string::npos);
}

// The game speed goes to the host of a running client: 2 halves the fixed steps per second of
// the manual clock, 1 restores them, and 0 or letters change nothing.
FIRST_START_TEST(MenuAutoSpeed, TheTypedSpeedSetsTheHostsTimeScale) {
    WayIn w;
    std::vector<int64_t> at;  // the clock at steps 10, 20 and 30, once the screens exist
    std::vector<std::string> shown;
    // Types a speed and notes what came of it. An accepted value leaves a message dialog, whose
    // text is noted; a refused one leaves the input open, which is no MsgDlg, so the cast gives
    // null and the time scale still in force is noted instead.
    const auto type = [&](const std::string& typed) {
        M::getInstance()->perform(M::kSpeedInputAction, 0);
        GameCanvas::inputDlg->tfInput->text = typed;
        M::getInstance()->perform(M::kSpeedAction, 0);
        const auto dlg = std::dynamic_pointer_cast<MsgDlg>(GameCanvas::currentDialog);
        std::string text;
        if (dlg)
            for (const auto& line : dlg->lines) text += line;
        shown.push_back(dlg ? text : "input open: " + M::formatScale(Main::timeScale()));
        GameCanvas::closeDialog();
    };
    w.gate(10, "speed 2", [&] {
        // Tested before the clock is read, so that a call that comes too early adds no time to
        // `at` and does not reach through a null dialog.
        if (!GameCanvas::inputDlg) return false;
        at.push_back(platform::nowMs());
        // The refused texts come first, while the scale is still 1, so both note "input open: 1";
        // the 2 then stays in force until the next gate.
        for (const char* t : {"0", "abc", "2"}) type(t);
        return true;
    });
    w.gate(20, "speed 1", [&] {
        // The clock is read before the speed goes back, so the span since step 10 was run at half
        // speed throughout.
        at.push_back(platform::nowMs());
        type("1");
        return true;
    });
    w.gate(30, "end", [&] {
        at.push_back(platform::nowMs());
        return true;
    });
    ASSERT_TRUE(w.run(50));
    EXPECT_TRUE(w.failedGates.empty());
    // The differences below index `at`, so a gate that did not run must end the test here.
    ASSERT_EQ(at.size(), 3u);
    // 400 ms over ten steps is 40 ms a step, against 20 ms at normal speed: a typed 2 becomes the
    // scale 0.5, the number that the message tells.
    EXPECT_EQ(at[1] - at[0], 400);  // ten steps at half speed
    EXPECT_EQ(at[2] - at[1], 200);
    EXPECT_EQ(shown, (std::vector<std::string>{"input open: 1", "input open: 1", "Tốc độ game: 0.5",
                                                "Tốc độ game: 1"}));
}

}  // namespace
