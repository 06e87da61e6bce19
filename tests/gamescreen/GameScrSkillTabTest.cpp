// The status panel's skill tab (the strip and the detail text), the skill-use check and the
// point pages of the beast tab with their inputs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillOption.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace {

using S = GameScr;
using Op = RecordingRenderer::Op;

// The open message's lines, joined at the blanks the wrapping took.
std::string dialogText() {
    // The blank goes in before the second and later lines, so the lines "a" and "b" give "a b". No
    // dialog at all, or a dialog other than the message box, gives the empty string, so a test
    // that needs to know that nothing is open has to look at currentDialog as well.
    std::string out;
    if (GameCanvas::currentDialog != GameCanvas::msgDlg) return out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += (out.empty() ? "" : " ") + l;
    return out;
}

// Each entry is the command's action id, a blank and its caption, such as "502 Spirit", in menu
// order. A hidden menu counts as empty even when it still holds commands, so tests hide it between
// cases to keep an earlier menu from being read as the result of the next action.
std::vector<std::string> menuEntries() {
    std::vector<std::string> out;
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(std::to_string(c->actionId) + " " + c->caption);
    return out;
}

// Prepares a character of class 1 at level 20 with 100 mana and no equipment, and a renderer whose
// text calls stand for what the panel shows. Tests add templates to the class, teach the character
// some of their levels, then paint or run actions and read back texts, requests, dialogs and the
// ticker queue.
class GameScrSkillTabTest : public PanelFixture {
protected:
    // The base fixture runs first, because the lines after it change the character, screen and
    // static panel state. Whatever is static here outlives a single test and therefore gets a
    // known value again before each one.
    void SetUp() override {
        PanelFixture::SetUp();
        savedInput_ = GameCanvas::inputDlg;
        // A fresh input dialog per test keeps typed text and commands from one test out of the
        // next; the previous object comes back in TearDown.
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        me->nClass = std::make_shared<NClass>();
        me->nClass->classId = 1;
        me->level = 20;
        me->mp = me->maxMp = 100;
        // Sixteen empty places. The skill-use check looks at index 1 for the weapon, so the vector
        // has to be long enough before a test writes there.
        me->arrItemBody.assign(16, nullptr);
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        GameScr::statusPointsPage = 0;
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        GameScr::viewWidth = 480;
        GameScr::listRowHeight = 28;
        GameScr::serverPanelTitle.clear();
        GameScr::listScroll.clear();
        GameScr::detailScroll.clear();
    }
    // Undoes SetUp before the base fixture takes down its own part. The recorder goes while the
    // renderer still lives, and the graphics layer lets go of the renderer because it is a member
    // of this object and would otherwise dangle once the test ends.
    void TearDown() override {
        recorder.reset();
        mGraphics::setRenderer(nullptr);
        levels_.clear();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        GameScr::statusPointsPage = 0;
        GameScr::viewedChar = nullptr;
        GameCanvas::inputDlg = savedInput_;
        PanelFixture::TearDown();
    }

    // A template of the own class with levels 1 to `levels`, each with the option texts given.
    std::shared_ptr<SkillTemplate> addTemplate(sbyte id, int type, int levels,
                                               const std::vector<std::string>& options = {}) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = id;
        t->name = "Skill" + std::to_string(id);
        t->type = type;
        t->maxPoint = levels;
        // The two description lines are part of every line count that the tests below expect;
        // changing their number shifts all of those sums.
        t->description = {"First line", "Second line"};
        // With `levels` 0 the loop does not run, and the template is added with an empty skill
        // list.
        for (int p = 1; p <= levels; ++p) {
            auto s = std::make_shared<Skill>();
            s->template_ = t;
            s->point = p;
            // The required character level is ten times the point, so level 3 of a template asks
            // for "level 30".
            s->level = 10 * p;
            for (const auto& text : options) {
                SkillOption o;
                o.optionTemplate = std::make_shared<SkillOptionTemplate>();
                // The suffix tells which level an option text came from: "Damage" becomes "Damage
                // L2" at the second level. That is how the tests tell the current level's options
                // from the next one's.
                o.optionTemplate->name = text + " L" + std::to_string(p);
                s->options.push_back(o);
            }
            // The template keeps a weak reference while the skill holds its template strongly, so
            // the two form no ownership cycle. Without the entry in levels_ the skill would die at
            // the end of this pass and lock() would give null.
            t->skills.push_back(s);
            levels_.push_back(s);
        }
        me->nClass->skillTemplates.push_back(t);
        return t;
    }
    // `point` counts from 1, as the game's levels do, and is turned into an index here. Point 0 or
    // a point above the template's levels makes at() throw, which fails the test instead of
    // teaching a wrong skill.
    std::shared_ptr<Skill> learn(const std::shared_ptr<SkillTemplate>& t, int point) {
        const auto s = t->skills.at(static_cast<size_t>(point - 1)).lock();
        me->vSkill.add(s);
        return s;
    }
    // Sends an action id straight to the screen, as a menu entry or soft key would, so no command
    // object is needed.
    void run(int id, const ActionObject& p = {}) { screen->performAction(id, p); }
    // Opens the input dialog and then sets its text, in that order, so the typed text is the last
    // thing written to the field. Nothing is submitted yet: the test runs the action that reads
    // the field itself.
    void typeInput(const std::string& text) {
        GameCanvas::inputDlg->show("", screen->cmdAddSkillPoints, 1);
        GameCanvas::inputDlg->tfInput->text = text;
    }

    // The skill tab open at the selected template (the first unless a test moves it).
    std::vector<std::string> paint(int focus = 1) {
        // Earlier calls are dropped, so the result holds the texts of this one paint, in drawing
        // order.
        renderer.clear();
        // The focus has to be set before painting: the detail text is drawn with focus 1 and left
        // out with focus 0.
        GameScr::focusArea = focus;
        GameScr::centerPopup(175, 200);
        GameScr::charPanelOpen = true;
        GameScr::panelTab = 1;
        screen->paintSkillTab(g);
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Compares whole strings as they were drawn, so "Damage" would not match "Damage L3", and a
    // text that was wrapped matches piece by piece only.
    static bool has(const std::vector<std::string>& texts, const std::string& t) {
        for (const auto& s : texts)
            if (s == t) return true;
        return false;
    }
    // rfind with start position 0 can match at the very beginning only, which makes it a prefix
    // test. It serves to show that no line of a kind is there, whatever level number would follow.
    static bool hasPrefix(const std::vector<std::string>& texts, const std::string& p) {
        for (const auto& s : texts)
            if (s.rfind(p, 0) == 0) return true;
        return false;
    }

    // Declared before the recorder that is built on it, so C++ destroys it after the recorder.
    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    mGraphics g;

private:
    std::vector<std::shared_ptr<Skill>> levels_;  // the templates hold their levels weakly
    // The dialog that was installed before the test, kept to be put back in TearDown.
    std::shared_ptr<InputDlg> savedInput_;
};

// ---------------------------------------------------------------- the skill tab

TEST_F(GameScrSkillTabTest, ALearntSkillAtItsTopLevelShowsNoNextLevelAndItsOwnOptions) {
    // Three levels with the last one learnt: there is no next level, so only the options of level
    // 3 may appear.
    const auto t = addTemplate(4, SkillTemplate::TYPE_ATTACK, 3, {"Damage"});
    learn(t, 3);
    const auto texts = paint();
    EXPECT_TRUE(has(texts, "Skill4"));
    EXPECT_TRUE(has(texts, "Second line"));
    EXPECT_TRUE(has(texts, "Maximum level: 3"));
    EXPECT_TRUE(has(texts, "Reached maximum level"));
    EXPECT_TRUE(has(texts, "Require: level 30"));
    EXPECT_TRUE(has(texts, "Damage L3"));
    EXPECT_FALSE(hasPrefix(texts, "Next level"));
    EXPECT_FALSE(has(texts, "Damage L2"));
    // Name, two description lines, kind, maximum; reached, the five requirement lines; one option.
    EXPECT_EQ(S::lineCount, 2 + 4 + 5 + 1);
}

TEST_F(GameScrSkillTabTest, ALearntSkillBelowItsTopShowsBothLevels) {
    // Level 1 of 3 is learnt, so the detail has a block for the current level and one for the
    // next, each with its own option text.
    const auto t = addTemplate(4, SkillTemplate::TYPE_PASSIVE, 3, {"Guard"});
    learn(t, 1);
    const auto texts = paint();
    EXPECT_TRUE(has(texts, "Current level: level 1"));
    EXPECT_TRUE(has(texts, "Next level: level 2"));
    EXPECT_TRUE(has(texts, "Guard L1"));
    EXPECT_TRUE(has(texts, "Guard L2"));
    EXPECT_TRUE(has(texts, "Passive Support"));
    // 2 + 4, one requirement line a level (passive), the next-level line, one option a level.
    EXPECT_EQ(S::lineCount, 2 + 4 + 1 + 1 + 1 + 1 + 1);
}

TEST_F(GameScrSkillTabTest, AnUnlearntTemplateShowsItsSecondLevelOrItsOnlyOne) {
    struct Case {
        int levels;
        std::string next, option;
    };
    // With one level there is only level 1 to offer; with three the detail shows level 2, although
    // nothing is learnt yet.
    for (const Case& c : {Case{1, "Next level: level 1", "Slow L1"}, Case{3, "Next level: level 2", "Slow L2"}}) {
        SCOPED_TRACE(c.levels);
        // The selection stays on the first template, so the one from the previous case has to go
        // or it would be painted again.
        me->nClass->skillTemplates.clear();
        addTemplate(6, SkillTemplate::TYPE_PASSIVE, c.levels, {"Slow"});
        const auto texts = paint();
        EXPECT_TRUE(has(texts, c.next));
        EXPECT_TRUE(has(texts, c.option));
        EXPECT_FALSE(hasPrefix(texts, "Current level"));
        // Eight lines in both cases, since an unlearnt template shows a single level's block
        // however many levels it has.
        EXPECT_EQ(S::lineCount, 2 + 4 + 1 + 1);
    }
}

TEST_F(GameScrSkillTabTest, AWideOptionAddsALineForEveryPieceItWrapsInto) {
    const std::string wide =
        "Raises the damage of every following strike against monsters of a higher level by a great deal";
    ASSERT_TRUE(mFont::font10);
    // The expected pieces come from the same wrapping function as the real text, so the test does
    // not depend on exact glyph widths. The " L1" belongs to the wrapped text because addTemplate
    // appends it, and it can change where the last line breaks.
    const auto pieces = mFont::font10->wrapToArray(wide + " L1", 145);
    // At least three pieces are needed: with two, a count that adds just one extra line for any
    // wide option would pass as well.
    ASSERT_GT(pieces.size(), 2U);
    const auto t = addTemplate(8, SkillTemplate::TYPE_PASSIVE, 1, {wide, "Short"});
    learn(t, 1);
    const auto texts = paint();
    EXPECT_EQ(S::lineCount, 2 + 4 + 1 + static_cast<int>(pieces.size()) + 1);
    for (const auto& p : pieces) EXPECT_TRUE(has(texts, p)) << p;
    // The unbroken text must not be drawn besides its pieces.
    EXPECT_FALSE(has(texts, wide + " L1"));
}

TEST_F(GameScrSkillTabTest, TheDetailShowsOnlyWithTheFocusInsideTheStrip) {
    addTemplate(4, SkillTemplate::TYPE_ATTACK, 3);
    // The strip's "Skill point" text is there with either focus, which shows that the tab was
    // painted and only the detail was left out.
    for (const int focus : {0, 1}) {
        const auto texts = paint(focus);
        EXPECT_EQ(has(texts, "Skill4"), focus == 1);
        EXPECT_TRUE(has(texts, "Skill point"));
    }
    // The class has one template, so index 5 points at nothing; the painter has to cope with that
    // and show no detail.
    GameScr::selectedIndex = 5;  // past the class's templates
    EXPECT_FALSE(has(paint(), "Skill4"));
}

// ---------------------------------------------------------------- the skill-use check

TEST_F(GameScrSkillTabTest, TheSkillUseCheckTellsWhatIsMissing) {
    const auto t = addTemplate(4, SkillTemplate::TYPE_ATTACK, 3);
    // A level count of 0 gives a template with an empty skill list. It is used after the table,
    // for the skill that has no level of its own.
    const auto passiveOnly = addTemplate(5, SkillTemplate::TYPE_ATTACK, 0);
    const std::string noWeapon = "You do not have any special weapons. Go to Menu/Status/Equipment to check";
    const std::string noSkill = "You do not have any special skills.";
    struct Case {
        const char* name;
        int point;     // 0: no current skill
        int manaUse;
        bool weapon;
        bool allowed;
        std::string dialog, ticker;
    };
    // The character has 100 mana, so a cost of 100 passes and 101 does not. The fourth row fixes
    // the order of the checks: with both mana and weapon missing, only the mana text appears, and
    // it goes to the ticker and not to a dialog.
    const std::vector<Case> cases = {
        {"learnt, mana, weapon", 1, 100, true, true, "", ""},
        {"learnt, mana, no weapon", 1, 50, false, false, noWeapon, ""},
        {"too little mana", 1, 101, true, false, "", "Not enough MP to use"},
        {"too little mana, no weapon", 1, 101, false, false, "", "Not enough MP to use"},
        {"no current skill", 0, 0, true, false, noSkill, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ticker and dialog keep their content between cases, and the checks below count messages,
        // so both are emptied first.
        InfoMe::queue.clear();
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
        me->arrItemBody[1] = c.weapon ? std::make_shared<Item>() : nullptr;
        me->mySkill = nullptr;
        if (c.point > 0) {
            // The same skill object serves several cases, hence the mana cost is written anew each
            // time.
            me->mySkill = t->skills.at(static_cast<size_t>(c.point - 1)).lock();
            me->mySkill->manaUse = c.manaUse;
        }
        EXPECT_EQ(screen->checkSkillUse(), c.allowed);
        EXPECT_EQ(dialogText(), c.dialog);
        EXPECT_EQ(InfoMe::queue.size(), c.ticker.empty() ? 0 : 1);
        // The size check above does not stop the test on failure, so the queue is tested again
        // before its first entry is read.
        if (!c.ticker.empty() && !InfoMe::queue.empty()) {
            EXPECT_EQ(InfoMe::queue.get(0)->text, c.ticker);
        }
    }
    // A skill of a template without levels needs no level of its own.
    auto unlevelled = std::make_shared<Skill>();
    // Point keeps its default value here. The check has to let it through because the template has
    // no levels that could be learnt.
    unlevelled->template_ = passiveOnly;
    me->mySkill = unlevelled;
    me->arrItemBody[1] = std::make_shared<Item>();
    if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    EXPECT_TRUE(screen->checkSkillUse());
    EXPECT_EQ(dialogText(), "");
}

// ---------------------------------------------------------------- the point pages

TEST_F(GameScrSkillTabTest, ThePageMenuOffersTheOtherPageAndTheWayBack) {
    struct Case {
        int page;
        std::vector<std::string> entries;
    };
    // Each page offers the other two and the close entry, leaving itself out. Page 3 stands for a
    // value outside 0 to 2 and opens no menu.
    const std::vector<Case> cases = {
        {0, {"5021 Potential point", "5022 Skill", "11021 Close"}},
        {1, {"502 Spirit", "5022 Skill", "11021 Close"}},
        {2, {"502 Spirit", "5021 Potential point", "11021 Close"}},
        {3, {}},
    };
    GameScr::panelTab = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // Without this, page 3 would report the menu that page 2 left open.
        GameCanvas::menu->isShowing = false;
        GameScr::statusPointsPage = c.page;
        run(S::kStatusPageMenuAction);
        EXPECT_EQ(menuEntries(), c.entries);
    }
}

// Each point page shows its points with its keys on the own beast tab; the tab's own page shows
// the beast's slots and values again.
TEST_F(GameScrSkillTabTest, EachPageOpensTheOwnBeastTab) {
    learn(addTemplate(9, SkillTemplate::TYPE_ATTACK, 5), 1);
    me->skillPoints = 3;
    // Runs all three painters one after the other, so a text shows up just when its painter takes
    // the current page for its own. A page that drew on top of another would be noticed by the
    // texts that must be missing.
    const auto shown = [&] {
        renderer.clear();
        screen->paintSkillTab(g);  // the painters of every tab that the beast tab's pages may show
        screen->paintPotentialTab(g);
        screen->paintBeastTab(g);
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    };
    // The menu that the page's left key opens with the focus given, as "id caption" entries.
    const auto plusMenu = [&](int focus) {
        // The soft keys depend on focus and page, so they are worked out again after the focus is
        // set. If the page offers no left key, nothing runs and the list comes back empty.
        GameScr::focusArea = focus;
        screen->setStatusPanelSoftKeys();
        if (screen->left) run(screen->left->actionId);
        const auto entries = menuEntries();
        GameCanvas::menu->isShowing = false;
        return entries;
    };
    const std::string beastLevel = mResources::levelCap + ": ";
    watched->runsStatusKeys = true;

    // Starts from somebody else's panel: the page action has to switch back to the own character
    // as well as to the tab and page.
    GameScr::viewedChar = std::make_shared<Char>();
    run(S::kSkillPointPageAction);
    EXPECT_EQ(GameScr::viewedChar, me);
    EXPECT_EQ(S::panelTab, 6);
    EXPECT_EQ(S::statusPointsPage, 2);
    EXPECT_TRUE(S::charPanelOpen);
    auto texts = shown();
    EXPECT_TRUE(has(texts, mResources::skillPoints));
    EXPECT_FALSE(has(texts, beastLevel));
    GameScr::selectedIndex = 0;
    EXPECT_EQ(plusMenu(1), (std::vector<std::string>{"5051 Plus", "5052 Plus more"}));  // from key 505

    run(S::kPotentialPageAction);
    EXPECT_EQ(S::statusPointsPage, 1);
    texts = shown();
    EXPECT_TRUE(has(texts, mResources::potentialPoints));
    EXPECT_TRUE(has(texts, mResources::potentialNames.at(0)));
    EXPECT_FALSE(has(texts, mResources::skillPoints));
    EXPECT_FALSE(has(texts, beastLevel));
    EXPECT_EQ(plusMenu(2), (std::vector<std::string>{"5041 Plus", "5042 Plus more"}));  // from key 504

    run(S::kSpiritPageAction);
    EXPECT_EQ(S::statusPointsPage, 0);
    texts = shown();
    EXPECT_TRUE(has(texts, beastLevel));
    EXPECT_FALSE(has(texts, mResources::potentialPoints));
}

TEST_F(GameScrSkillTabTest, ThePagesPlusMenusLeadToTheirInputs) {
    struct Case {
        int menu;
        std::vector<std::string> entries;
        int more, ok;
    };
    // Every row follows one path: the menu action shows two entries, the "more" action opens the
    // input, and the input's middle key carries the action that will read the number.
    const std::vector<Case> cases = {
        {S::kAddPointMenuAction, {"5041 Plus", "5042 Plus more"}, S::kAddPointsMoreAction, S::kAddPotentialPointsAction},
        {S::kSkillPointMenuAction, {"5051 Plus", "5052 Plus more"}, S::kSkillPointsMoreAction, S::kAddSkillPointsAction},
        {S::kPotentialMenuAction, {"140011 Plus", "140012 Plus more"}, S::kPotentialMoreAction,
         S::kAddSkillPointsInputAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        GameCanvas::menu->isShowing = false;
        run(c.menu);
        EXPECT_EQ(menuEntries(), c.entries);
        // With focus 0 no point row is chosen, so the "more" action opens nothing; with focus 2 it
        // opens the input.
        for (const int focus : {0, 2}) {
            GameCanvas::currentDialog = nullptr;
            GameScr::focusArea = focus;
            run(c.more);
            EXPECT_EQ(GameCanvas::currentDialog == GameCanvas::inputDlg, focus == 2);
            if (focus == 2) {
                // Stops here if the command is missing, because the next line dereferences it.
                ASSERT_TRUE(GameCanvas::inputDlg->center);
                EXPECT_EQ(GameCanvas::inputDlg->center->actionId, c.ok);
            }
        }
    }
}

TEST_F(GameScrSkillTabTest, ThePotentialPageTakesExactlyTheFreePoints) {
    struct Case {
        const char* typed;
        std::string dialog, request;
    };
    // With 7 free points, 7 is sent and 8 is refused with a message. Zero and negative numbers
    // close the input without a message or request, and blanks count as no input. In the request,
    // the byte after 93 is the focus less one, here 1 - 1 = 0, and the amount takes two bytes.
    const std::vector<Case> cases = {
        {"7", "", "-30: 93 00 00 07"},
        {"8", "Not enough points.", ""},
        {"0", "", ""},
        {"-2", "", ""},
        {"  ", "Please input added points.", ""},
    };
    me->potentialPoints = 7;
    GameScr::focusArea = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        capture->sent.clear();
        typeInput(c.typed);
        run(S::kAddPotentialPointsAction);
        EXPECT_EQ(dialogText(), c.dialog);
        EXPECT_EQ(requests(*capture), c.request);
        // An empty dialogText() could also mean that the input is still open, so its closing is
        // checked separately.
        if (c.dialog.empty()) {
            EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        }
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }
}

// Every number it does not send, as far as the free points go or beyond a byte, is refused with
// the one text of the empty input.
TEST_F(GameScrSkillTabTest, TheSkillPageTakesOneToTheFreePointsAndNeverMoreThanAByte) {
    addTemplate(9, SkillTemplate::TYPE_ATTACK, 5);
    GameScr::selectedIndex = 0;
    struct Case {
        const char* typed;
        int free;
        std::string dialog, request;
    };
    // The template id 9 travels in two bytes and the amount in one. That byte is signed, so 127
    // goes out as 7F while 128 is refused although 500 points are free. "0" and "x" both end
    // without a dialog and without a request.
    const std::vector<Case> cases = {
        {"4", 4, "", "-30: 94 00 09 04"},
        {"5", 4, "Please input added points.", ""},
        {"1", 0, "Please input added points.", ""},
        {"128", 500, "Please input added points.", ""},
        {"127", 500, "", "-30: 94 00 09 7F"},
        {" ", 4, "Please input added points.", ""},
        {"0", 4, "", ""},
        {"x", 4, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        capture->sent.clear();
        // Set per case, as the upper limit is the free points or 127, whichever is smaller.
        me->skillPoints = c.free;
        typeInput(c.typed);
        run(S::kAddSkillPointsAction);
        EXPECT_EQ(dialogText(), c.dialog);
        EXPECT_EQ(requests(*capture), c.request);
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }
}

TEST_F(GameScrSkillTabTest, ThePagesPlusOneSpendsOnePoint) {
    // Focus 4 becomes 03 in the request, the focus less one, and the amount is 1 without any input
    // dialog.
    GameScr::focusArea = 4;
    run(S::kAddPointPlusOneAction);
    EXPECT_EQ(requests(*capture), "-30: 93 03 00 01");
}

}  // namespace
