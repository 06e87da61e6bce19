// The character status panel: opening it, the Potential and Info painters, the soft keys of
// every tab, closing it and the point and skill-slot actions behind its keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/IconRecorder.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using S = GameScr;
using Op = RecordingRenderer::Op;

// Stands for a missing command, so that the tables can compare plain numbers. It works as long as
// no action has the id -1.
constexpr int kNone = -1;  // no soft key

int actionOf(const std::shared_ptr<Command>& c) { return c ? c->actionId : kNone; }

// Joins the lines of the message dialog without a separator. The result is also empty when a
// different dialog, such as the input dialog, is current, so an empty string does not prove that
// no dialog is open; the tests check currentDialog for that.
std::string dialogText() {
    std::string out;
    if (GameCanvas::currentDialog != GameCanvas::msgDlg) return out;
    for (const auto& l : GameCanvas::msgDlg->lines) out += l;
    return out;
}

// Gives each entry as its action id and caption, such as "110841 Plus". A hidden menu counts as
// empty whatever commands it still holds, which is why the tests hide a menu with isShowing =
// false before they look for the next one.
std::vector<std::string> menuEntries() {
    std::vector<std::string> out;
    if (!GameCanvas::menu || !GameCanvas::menu->isShowing) return out;
    for (const auto& c : GameCanvas::menu->commands.raw()) out.push_back(std::to_string(c->actionId) + " " + c->caption);
    return out;
}

// The template id depends on the slot (slot 2 gives 42), so items made for different slots are of
// different kinds. listIndex only records the slot; the caller still has to put the item into the
// array cell.
std::shared_ptr<Item> itemAt(int slot) {
    auto it = std::make_shared<Item>();
    it->template_ = std::make_shared<ItemTemplate>(static_cast<short>(40 + slot), static_cast<sbyte>(1));
    it->listIndex = slot;
    return it;
}

// A skill template with its levels 1 to maxPoint; the own character learns level `learnt`
// (0: not learnt).
std::shared_ptr<SkillTemplate> addTemplate(Char& me, sbyte id, int type, int maxPoint, int learnt) {
    auto t = std::make_shared<SkillTemplate>();
    t->id = id;
    t->name = "S" + std::to_string(id);
    t->type = type;
    t->maxPoint = maxPoint;
    // The place in this list is the cell that selectedIndex picks, so the order in which a test
    // calls this function decides its cell numbers. SetUp must have given the character a class
    // first.
    me.nClass->skillTemplates.push_back(t);
    // Only the learnt level becomes a Skill here. With 0 the character's skills stay as they were,
    // and the cell has a template but no skill behind it.
    if (learnt > 0) {
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->point = learnt;
        me.vSkill.add(s);
    }
    return t;
}

// Drives the panel through the statics of GameScr and through performAction, then looks at three
// results: the soft keys left on the screen, the calls recorded by renderer and the messages in
// capture. The paint helpers clear the recording first, so that each look covers a single paint.
// SetUp puts the own character on view; a test that wants another player's panel switches
// viewedChar to other. Most of the state is static, so TearDown has to undo what the tests change.
class GameScrStatusTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        watched->runsStatusKeys = true;
        // Taken before the next line replaces the dialog; TearDown puts both values back.
        saved_ = {GameCanvas::inputDlg, GameCanvas::w};
        GameCanvas::inputDlg = std::make_shared<InputDlg>();
        me->nClass = std::make_shared<NClass>();
        me->nClass->classId = 1;
        me->arrItemBag.assign(30, nullptr);
        me->hp = 100;
        me->status = Char::STATUS_STAND;
        // The second character stands for another player. He has no class yet, so the test that
        // reads his class lines from the Info tab gives him one.
        other = std::make_shared<Char>();
        other->charId = 9;
        other->name = "Lan";
        GameScr::viewedChar = me;
        GameScr::equipPageOffset = 0;
        GameScr::statusPointsPage = 0;
        GameScr::isInfoSecondView = false;
        // The height test takes this off the popup on a phone: 200 - 28 = 172.
        GameScr::listRowHeight = 28;
        // The painters draw into the recording renderer, every small image a picture of its own.
        setUpDesktop(1, &renderer);
        recorder = std::make_unique<IconRecorder>(renderer);
        // Picture 942 is the marker that the Info tab tests look for beside the selected line.
        recorder->icon(942);
        GameScr::viewWidth = 480;
        GameScr::serverPanelTitle.clear();
        GameScr::listScroll.clear();
        GameCanvas::gameTick = 0;
        // Different values per row, so that a drawn number points to one stat: 30 can only be
        // index 2.
        me->potentials = {10, 20, 30, 40};
    }
    void TearDown() override {
        // The recorder was built on the renderer, so it goes first, while the renderer is still
        // alive and set.
        recorder.reset();
        // The renderer is a member and dies with this test object; the static pointer must not
        // outlast it.
        mGraphics::setRenderer(nullptr);
        GameScr::viewedChar = nullptr;
        GameScr::equipPageOffset = 0;
        GameScr::statusPointsPage = 0;
        GameScr::isInfoSecondView = false;
        // The slot tests fill these static arrays with skills of their own, which would otherwise
        // stay assigned in the next test.
        GameScr::skillSlots.fill(nullptr);
        GameScr::keySkills.fill(nullptr);
        GameCanvas::inputDlg = saved_.input;
        GameCanvas::w = saved_.w;
        PanelFixture::TearDown();
    }

    // An action that depends on the choice made needs the command's own payload as p; the rest run
    // with the empty default.
    void run(int id, const ActionObject& p = {}) { screen->performAction(id, p); }
    // The text is set after show, so that nothing show does to the field can replace it. The same
    // command is passed for skill and potential points alike, since the tests run the confirming
    // action by its id and do not press the dialog's key.
    void typeInput(const std::string& text) {
        GameCanvas::inputDlg->show("", screen->cmdAddSkillPointsInput, 1);
        GameCanvas::inputDlg->tfInput->text = text;
    }
    // The character and the tab are set before the opening because its outcome depends on both:
    // the popup height follows the tab, and the request for information follows the tab and whose
    // panel it is.
    void openAt(const std::shared_ptr<Char>& c, int tab) {
        GameScr::viewedChar = c;
        GameScr::panelTab = tab;
        screen->openStatusPanel();
    }

    // The texts come in drawing order, so comparing the whole list also proves that nothing else
    // was written.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    bool drew(const std::string& t) const { return renderer.drewText(t); }
    // The potential rows filled (0 to 3), by their place.
    std::vector<int> filledRows() const {
        std::vector<int> out;
        // Repeats the row layout of the painter. With a popup height of 200 a row is (200 - 80) /
        // 5 = 24 high, and with the gap of 4 the rows start 52, 80, 108 and 136 below the top of
        // the popup.
        const int b = (S::popupHeight - 80) / 5;
        // Only a fill that matches a row in position, width and height counts, so the background
        // and frame fills are passed over.
        for (const auto& f : renderer.callsOf(Op::FillRect))
            for (int i = 0; i < 4; ++i)
                if (f.rect.x == S::popupX + 5 && f.rect.y == S::popupY + 52 + i * (b + 4) && f.rect.h == b &&
                    f.rect.w == S::popupWidth - 10)
                    out.push_back(i);
        return out;
    }
    std::vector<IconRecorder::Drawn> drawnOf(int id) const {
        std::vector<IconRecorder::Drawn> out;
        for (const auto& d : recorder->drawn())
            if (d.id == id) out.push_back(d);
        return out;
    }
    // The popup is centred before painting because both the painter and filledRows take their
    // positions from it. Focus 1 to 4 means a row; 0 and 5 lie outside the rows.
    void paintPotential(int focus) {
        renderer.clear();
        GameScr::centerPopup(175, 200);
        GameScr::charPanelOpen = true;
        GameScr::panelTab = 2;
        GameScr::focusArea = focus;
        screen->paintPotentialTab(g);
    }
    // Leaves focusArea, listSelected and isInfoSecondView alone, so the caller chooses the view
    // and the marked line before calling.
    void paintInfo() {
        renderer.clear();
        GameScr::centerPopup(175, 200);
        GameScr::charPanelOpen = true;
        GameScr::panelTab = S::kInfoTab;
        screen->paintInfoTab(g);
    }

    std::shared_ptr<Char> other;
    RecordingRenderer renderer{480, 320};
    std::unique_ptr<IconRecorder> recorder;
    mGraphics g;

private:
    struct {
        // The order of the members matters: SetUp fills them from a brace list, the dialog first
        // and then the width.
        std::shared_ptr<InputDlg> input;
        int w = 0;
    } saved_;
};

// ---------------------------------------------------------------- opening

TEST_F(GameScrStatusTest, OnlyTheEquipmentTabKeepsTheFullHeightOnAPhone) {
    for (const bool pc : {true, false})
        for (int tab = 0; tab < S::kStatusTabCount; ++tab) {
            SCOPED_TRACE((pc ? "desktop, tab " : "phone, tab ") + std::to_string(tab));
            Main::isPC = pc;
            openAt(me, tab);
            EXPECT_TRUE(S::charPanelOpen);
            EXPECT_EQ(S::popupWidth, 175);
            // The condition is (pc || tab == 4), so a desktop has 200 on every tab, and a phone
            // has 200 on tab 4 and 172 on the others.
            EXPECT_EQ(S::popupHeight, pc || tab == 4 ? 200 : 200 - S::listRowHeight);
            // This is the close key of the opening itself. setStatusPanelSoftKeys later puts a
            // different close action in its place.
            EXPECT_EQ(actionOf(screen->right), S::kCloseStatusPanelAction);
        }
}

TEST_F(GameScrStatusTest, TheOwnInfoTabAsksForThePlayerInformationEachTimeItOpens) {
    openAt(me, S::kInfoTab);
    openAt(me, S::kInfoTab);
    // Two openings give two equal requests: the answer to the first one does not stop the second
    // from being sent.
    EXPECT_EQ(requests(*capture), "93: 00 02 6D 65 | 93: 00 02 6D 65");
    // Emptied so that the last check covers only the two openings below, the own potential tab and
    // another player's Info tab, neither of which may ask for anything.
    capture->sent.clear();
    openAt(me, 2);
    openAt(other, S::kInfoTab);
    EXPECT_EQ(requests(*capture), "");
}

TEST_F(GameScrStatusTest, TheMountAndBeastTabsLayOutTheirSlots) {
    // One opening at the mount tab has to place the mount slots and the origin of the beast grid
    // alike.
    openAt(me, 5);
    const int x = S::popupX, y = S::popupY;
    // Slots 0 and 1 form the left column and slots 2 and 3 the right one, each pair 35 apart in
    // height. Slot 4 lies between the columns, 45 from the left edge.
    EXPECT_EQ(S::mountSlotX, (std::array<int, 5>{x + 10, x + 10, x + 136, x + 136, x + 17 + 28}));
    EXPECT_EQ(S::mountSlotY, (std::array<int, 5>{y + 70, y + 105, y + 70, y + 105, y + 65}));
    EXPECT_EQ(S::gridX, x + 5);
    EXPECT_EQ(S::gridY, y + 35);
}

// Another player's information (command 93's handler) opens the Info tab with the panel's
// close key, the soft keys of that tab and no request.
TEST_F(GameScrStatusTest, AnotherPlayersInfoOpensAtTheInfoTabWithItsOwnKeys) {
    GameScr::panelTab = 1;  // left over from an earlier look at the skills
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 0;
    // A raisable attack skill in cell 0 makes the leftover tab matter: keys set for tab 1 would be
    // the potential menu on the left and the skill assignment in the centre, and the checks below
    // would fail.
    addTemplate(*me, 3, SkillTemplate::TYPE_ATTACK, 5, 1);
    GameScr::viewedChar = other;
    screen->openOwnInfoPanel();
    EXPECT_EQ(S::panelTab, S::kInfoTab);
    EXPECT_EQ(actionOf(screen->left), kNone);
    EXPECT_EQ(actionOf(screen->center), S::kInfoViewAction);
    EXPECT_EQ(actionOf(screen->right), S::kCloseAction);
    EXPECT_EQ(requests(*capture), "");
}

// ---------------------------------------------------------------- soft keys

TEST_F(GameScrStatusTest, TheSoftKeysFollowTheTabTheFocusAndTheEntry) {
    // Skills: 0 at its top level, 1 passive, 2 active and raisable, 3 not learnt.
    addTemplate(*me, 10, SkillTemplate::TYPE_ATTACK, 3, 3);
    addTemplate(*me, 11, SkillTemplate::TYPE_PASSIVE, 5, 1);
    addTemplate(*me, 12, SkillTemplate::TYPE_BUFF, 5, 2);
    addTemplate(*me, 13, SkillTemplate::TYPE_ATTACK, 5, 0);
    me->arrItemBag[2] = itemAt(2);
    // Two pages of 16 cells. Cell 1 is worn on both, as index 1 on the first page and 1 + 16 = 17
    // on the second, while cell 0 of the second page (index 16) stays empty.
    me->arrItemBody.assign(32, nullptr);
    me->arrItemBody[1] = itemAt(1);
    me->arrItemBody[17] = itemAt(17);
    // Both characters wear the same items, so the rows for the own and the other player's item
    // differ only in whose panel it is.
    other->arrItemBody = me->arrItemBody;
    me->arrItemMounts[4] = itemAt(4);
    other->arrItemMounts[4] = itemAt(4);
    me->arrItemOther[0] = itemAt(0);

    enum Screen { Desktop, Touch, Large };
    // One state of the panel and the three keys it must give. cell becomes selectedIndex, subView
    // becomes statusPointsPage and page becomes equipPageOffset; the last two are 0 unless a row
    // names them.
    struct Case {
        const char* name;
        int tab, focus, cell;
        bool own;
        Screen scr;
        int left, center, right;
        int subView = 0, page = 0;
    };
    // Two actions close the panel. In the table the own tabs use the first, while another player's
    // panel and the beast tab use the second, even for the own character.
    const int close = S::kCloseViewedStatusAction, closeCmd = S::kCloseAction;
    // Neighbouring rows mostly change one thing at a time. A bag item loses its view key on the
    // touch screen, and an empty cell on the second equipment page loses its page key there. A
    // skill at its top level can still be assigned but no longer raised, and a passive one can be
    // raised but not assigned.
    const std::vector<Case> cases = {
        {"skills, tab strip", 1, 0, 2, true, Desktop, kNone, kNone, kNone},
        {"skill at its top level", 1, 1, 0, true, Desktop, kNone, S::kAssignSkillAction, close},
        {"passive skill", 1, 1, 1, true, Desktop, S::kPotentialMenuAction, kNone, close},
        {"raisable active skill", 1, 1, 2, true, Desktop, S::kPotentialMenuAction, S::kAssignSkillAction, close},
        {"skill not learnt", 1, 1, 3, true, Desktop, kNone, kNone, close},
        {"skill cell outside the class", 1, 1, 9, true, Desktop, kNone, kNone, close},
        {"bag item", 0, 1, 2, true, Desktop, S::kSelectAction, S::kViewBagItemAction, close},
        {"bag item, wide touch screen", 0, 1, 2, true, Touch, S::kSelectAction, kNone, close},
        {"empty bag cell", 0, 1, 3, true, Desktop, S::kSortAction, kNone, close},
        {"bag, tab strip", 0, 0, 2, true, Desktop, kNone, kNone, close},
        {"potential, tab strip", 2, 0, 0, true, Desktop, kNone, kNone, close},
        {"potential row", 2, 3, 0, true, Desktop, S::kPotentialPlusAction, S::kPotentialPlusAction, close},
        {"info, tab strip", 3, 0, 0, true, Desktop, kNone, kNone, kNone},
        {"info", 3, 1, 0, true, Desktop, kNone, S::kInfoViewAction, close},
        {"another player's info", 3, 1, 0, false, Desktop, kNone, S::kInfoViewAction, closeCmd},
        {"own worn item", 4, 1, 1, true, Desktop, S::kEquipSelectAction, S::kViewEquipmentAction, close},
        {"another player's worn item", 4, 1, 1, false, Desktop, kNone, S::kViewEquipmentAction, closeCmd},
        {"empty body cell, page 2", 4, 1, 0, true, Desktop, S::kEquipmentPageAction, kNone, close, 0, 16},
        {"empty body cell, page 2, touch", 4, 1, 0, true, Touch, kNone, kNone, close, 0, 16},
        {"worn item of page 2", 4, 1, 1, true, Desktop, S::kEquipSelectAction, S::kViewEquipmentAction, close, 0, 16},
        {"own mount", 5, 1, 4, true, Desktop, S::kMountGetOutAction, S::kMountViewAction, close},
        {"another player's mount", 5, 1, 4, false, Desktop, kNone, S::kMountViewAction, closeCmd},
        {"empty mount slot", 5, 1, 0, true, Desktop, kNone, kNone, close},
        {"beast item", 6, 1, 0, true, Desktop, S::kSpiritGetOutAction, S::kSpiritViewAction, closeCmd},
        {"beast potential row", 6, 2, 0, true, Desktop, S::kAddPointMenuAction, kNone, closeCmd, 1},
        {"beast skill, raisable", 6, 1, 2, true, Desktop, S::kSkillPointMenuAction, kNone, closeCmd, 2},
        {"beast skill at its top", 6, 1, 0, true, Desktop, kNone, kNone, closeCmd, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameCanvas::isTouch = c.scr == Touch;
        // Set for each row, since the touch rows expect the keys of a wide screen.
        GameCanvas::w = 480;
        GameCanvas::isLargeScreen = c.scr == Large;
        GameScr::viewedChar = c.own ? me : other;
        GameScr::panelTab = c.tab;
        GameScr::focusArea = c.focus;
        GameScr::selectedIndex = c.cell;
        GameScr::statusPointsPage = c.subView;
        GameScr::equipPageOffset = c.page;
        // Without this a key left from the previous row could pass for one that was set now, and
        // kNone could not show that the call gives no key for this state.
        screen->left = screen->center = screen->right = nullptr;
        screen->setStatusPanelSoftKeys();
        EXPECT_EQ(actionOf(screen->left), c.left);
        EXPECT_EQ(actionOf(screen->center), c.center);
        EXPECT_EQ(actionOf(screen->right), c.right);
    }
}

TEST_F(GameScrStatusTest, AMountsViewKeyHasNoCaptionOnALargeScreen) {
    me->arrItemMounts[4] = itemAt(4);
    // The mount slot 4 has to be filled, selected and focused, or there would be no view key whose
    // caption could be compared.
    GameScr::panelTab = 5;
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 4;
    for (const bool large : {false, true}) {
        GameCanvas::isLargeScreen = large;
        screen->setStatusPanelSoftKeys();
        // Fatal because the next line reads through the pointer.
        ASSERT_TRUE(screen->center);
        EXPECT_EQ(screen->center->caption, large ? "" : mResources::view);
    }
}

TEST_F(GameScrStatusTest, ClosingReopensTheMyselfMenuOnlyForTheOwnCharacter) {
    // The close key can come from the opening or from the later refresh, and the two have
    // different action ids, so both are tried for each kind of character.
    struct Case {
        const char* name;
        bool own;
        bool refreshed;  // the soft keys were set again after opening
        bool myselfMenu;
    };
    const std::vector<Case> cases = {
        {"own, close key of the opening", true, false, true},
        {"own, close key of the tab", true, true, true},
        {"another player, close key of the opening", false, false, false},
        {"another player, close key of the tab", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A menu still showing from the previous row would be counted by menuEntries and make a
        // closing without a menu look wrong.
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        openAt(c.own ? me : other, 5);
        // Replaces the close command of the opening with the one that belongs to the tab.
        if (c.refreshed) screen->setStatusPanelSoftKeys();
        ASSERT_TRUE(screen->right);
        // Runs whatever command is on the right key, with its own payload, just as pressing it
        // would.
        run(screen->right->actionId, screen->right->p);
        EXPECT_FALSE(S::charPanelOpen);
        // The panel was opened at tab 5, so 0 here shows that closing resets the tab.
        EXPECT_EQ(S::panelTab, 0);
        EXPECT_EQ(actionOf(screen->left), S::kMenuAction);
        EXPECT_EQ(menuEntries().size(), c.myselfMenu ? 7U : 0U);
    }
}

// ---------------------------------------------------------------- skill slots

TEST_F(GameScrStatusTest, TheSlotMenusRunUpToTheFirstFreeOnScreenSlot) {
    addTemplate(*me, 21, SkillTemplate::TYPE_ATTACK, 5, 1);
    addTemplate(*me, 22, SkillTemplate::TYPE_ATTACK, 5, 1);
    // Cell 0 is skill 21. The slots below are filled with the other skill, 22, so the skill being
    // assigned is not yet in any of them.
    GameScr::selectedIndex = 0;
    GameScr::skillSlots[0] = GameScr::skillSlots[1] = me->vSkill.get(1);
    run(S::kAssignSlotAction);
    // Slots 0 and 1 are taken, so the menu offers these two for replacing and then slot 2, the
    // first free one, shown as "Cells 3".
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"11120 Cells 1", "11120 Cells 2", "11120 Cells 3"}));
    GameCanvas::menu->isShowing = false;
    GameScr::skillSlots.fill(me->vSkill.get(1));
    run(S::kAssignSlotAction);
    // With every slot taken there is no free one to stop at, and the menu ends at five entries.
    EXPECT_EQ(menuEntries().size(), 5U);
    GameCanvas::menu->isShowing = false;

    run(S::kAssignKeyAction);
    const auto keys = menuEntries();
    ASSERT_EQ(keys, (std::vector<std::string>{"11121 Key Q", "11121 Key W", "11121 Key E"}));
    // Taken from the menu, since the payload of the command carries which of the keys was chosen;
    // index 2 is "Key E".
    const auto choice = GameCanvas::menu->commands.get(2);
    run(choice->actionId, choice->p);
    EXPECT_EQ(GameScr::keySkills[2], me->vSkill.get(0));
    // The three keys are sent together. The first two are empty and go as FF, and the third has
    // skill template 21, which is 15 in hexadecimal.
    EXPECT_EQ(requests(*capture), "-30: BD 00 06 4B 53 6B 69 6C 6C 00 00 00 03 FF FF 15 01");

    // Without the letter keys the three keys are the digits.
    GameCanvas::menu->isShowing = false;
    // Changed only around this one action. It is a static, so it is set back before the check,
    // whatever the check finds.
    TField::isDirectTyping = false;
    run(S::kAssignKeyAction);
    TField::isDirectTyping = true;
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"11121 Key 7", "11121 Key 8", "11121 Key 9"}));
}

TEST_F(GameScrStatusTest, AnEmptySkillCellOpensNoSlotMenu) {
    // Learnt level 0: the cell has a template, but there is no skill that could be put on a key or
    // into a slot.
    addTemplate(*me, 21, SkillTemplate::TYPE_ATTACK, 5, 0);
    GameScr::selectedIndex = 0;
    run(S::kAssignKeyAction);
    run(S::kAssignSlotAction);
    EXPECT_TRUE(menuEntries().empty());
}

// ---------------------------------------------------------------- points

TEST_F(GameScrStatusTest, TypedSkillPointsAreCheckedBeforeTheyAreSent) {
    // Nine levels with one learnt, so the skill itself can still be raised and only the typed text
    // and the free points decide.
    addTemplate(*me, 5, SkillTemplate::TYPE_ATTACK, 9, 1);
    GameScr::selectedIndex = 0;
    struct Case {
        const char* typed;
        int free;
        std::string dialog;  // "" none
        std::string request;
    };
    const std::string notEnough = "Not enough points.";
    // Text that gives no positive number closes the input without a word, except for an empty
    // field, which gets a message. The count is sent as one byte, so 127 (7F) is the largest
    // accepted; 128 and 200 are refused even with 300 points free. Spaces around the number are
    // ignored.
    const std::vector<Case> cases = {
        {"", 5, "Please input added points.", ""},
        {"6", 5, notEnough, ""},
        {"1", 0, notEnough, ""},
        {"200", 300, notEnough, ""},
        {"128", 300, notEnough, ""},
        {"0", 5, "", ""},
        {"-1", 5, "", ""},
        {"abc", 5, "", ""},
        {" 5 ", 5, "", "-30: 94 00 05 05"},
        {"127", 300, "", "-30: 94 00 05 7F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        capture->sent.clear();
        me->skillPoints = c.free;
        typeInput(c.typed);
        run(S::kAddSkillPointsInputAction);
        EXPECT_EQ(dialogText(), c.dialog);
        // dialogText is also empty while the input dialog is open, so this proves that it was
        // closed.
        if (c.dialog.empty()) {
            EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        }
        EXPECT_EQ(requests(*capture), c.request);
        // Closes the message of this row, so that the next one starts without a dialog.
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }
}

TEST_F(GameScrStatusTest, TypedPotentialPointsGoToTheFocusedStat) {
    struct Case {
        const char* typed;
        int free, focus;
        std::string dialog;
        std::string request;
    };
    // The focus area less one is sent as the stat: focus 3 gives 02 and focus 4 gives 03. The
    // count takes two bytes here, so the limit of 127 for skills does not apply, and 300 goes as
    // 01 2C (1 * 256 + 44).
    const std::vector<Case> cases = {
        {"", 5, 1, "Please input added points.", ""},
        {"0", 5, 1, "", ""},
        {"-3", 5, 1, "", ""},
        {"6", 5, 1, "Not enough points.", ""},
        {"1", 0, 1, "Not enough points.", ""},
        {"5", 5, 3, "", "-30: 93 02 00 05"},
        {"300", 300, 4, "", "-30: 93 03 01 2C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        capture->sent.clear();
        me->potentialPoints = c.free;
        // The stat is read from the focus when the input is confirmed; nothing in the dialog names
        // it.
        GameScr::focusArea = c.focus;
        typeInput(c.typed);
        run(S::kAddPotentialPointsInputAction);
        EXPECT_EQ(dialogText(), c.dialog);
        if (c.dialog.empty()) {
            EXPECT_EQ(GameCanvas::currentDialog, nullptr);
        }
        EXPECT_EQ(requests(*capture), c.request);
        if (GameCanvas::currentDialog) GameCanvas::closeDialog();
    }
}

TEST_F(GameScrStatusTest, OnePointGoesToTheFocusedStatOrSkill) {
    addTemplate(*me, 0, SkillTemplate::TYPE_ATTACK, 9, 1);
    // A negative id shows that the id is sent as two bytes with its sign: -3 becomes FF FD.
    addTemplate(*me, -3, SkillTemplate::TYPE_ATTACK, 9, 1);
    GameScr::panelTab = 2;
    GameScr::focusArea = 2;
    // Two different actions add one potential point, and both must send the same message: focus 2
    // gives stat 01.
    run(S::kPotentialPlusOneAction);
    run(S::kPlusOneAction);
    GameScr::focusArea = 5;  // below the four rows
    run(S::kPotentialPlusOneAction);
    GameScr::selectedIndex = 1;
    run(S::kSkillPlusOneAction);
    run(S::kSkillPagePlusOneAction);
    // There are only two templates, at cells 0 and 1, so cell 2 has no skill and must send
    // nothing.
    GameScr::selectedIndex = 2;
    run(S::kSkillPlusOneAction);
    // Six actions ran, but the one with focus 5 and the one with cell 2 send nothing, which leaves
    // two messages for the stat and two for the skill.
    EXPECT_EQ(requests(*capture), "-30: 93 01 00 01 | -30: 93 01 00 01 | -30: 94 FF FD 01 | -30: 94 FF FD 01");
}

TEST_F(GameScrStatusTest, BothPlusMenusOfferOneAndMore) {
    run(S::kPotentialPlusAction);
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"110841 Plus", "110842 Plus more"}));
    GameCanvas::menu->isShowing = false;
    for (const int more : {S::kPotentialPlusManyAction, S::kPlusManyAction}) {
        // Cleared on each pass, so that the dialog opened by the first action cannot satisfy the
        // check for the second.
        GameCanvas::currentDialog = nullptr;
        run(more);
        ASSERT_EQ(GameCanvas::currentDialog, GameCanvas::inputDlg);
        // The centre key decides what the typed number is used for, so it must confirm potential
        // points and not skill points.
        EXPECT_EQ(actionOf(GameCanvas::inputDlg->center), S::kAddPotentialPointsInputAction);
    }
}

TEST_F(GameScrStatusTest, TheEquipmentMenuTakesTheItemOffFromEitherPage) {
    GameScr::selectedIndex = 3;
    run(S::kEquipSelectAction);
    EXPECT_EQ(menuEntries(), (std::vector<std::string>{"110821 Put in inventory", "2003 Equipment 2"}));
    const auto takeOff = GameCanvas::menu->commands.get(0);
    // The page is turned while the menu is already built. The command must use the page at the
    // time it runs: cell 3 + 16 = 19, sent as 13 in hexadecimal. On the first page the same
    // command would mean cell 3.
    GameScr::equipPageOffset = 16;
    run(takeOff->actionId, takeOff->p);
    EXPECT_EQ(requests(*capture), "15: 13");
}

TEST_F(GameScrStatusTest, TheInfoViewKeySwitchesTheViewFromItsTop) {
    // A line further down, so that the check for 0 shows that the switch moves the selection back
    // to the top.
    GameScr::listSelected = 7;
    run(S::kInfoViewAction);
    EXPECT_TRUE(S::isInfoSecondView);
    EXPECT_EQ(S::listSelected, 0);
    run(S::kInfoViewAction);
    EXPECT_FALSE(S::isInfoSecondView);
}

// ---------------------------------------------------------------- painters

TEST_F(GameScrStatusTest, APotentialRowIsHighlightedWithItsHintOnlyWhileARowIsFocused) {
    // These are the hints for class 1, which SetUp gives the own character, in the order of the
    // rows.
    const std::vector<std::string> hints = {"Strength = Attack", "Dexterity = dodge, accurate", "Constitution = HP",
                                            "Aether = MP"};
    // Starts one before the first row and ends one after the last, so both edges without a
    // highlighted row are covered.
    for (int focus = 0; focus <= 5; ++focus) {
        SCOPED_TRACE("focus area " + std::to_string(focus));
        paintPotential(focus);
        const bool row = focus >= 1 && focus <= 4;
        EXPECT_EQ(filledRows(), row ? std::vector<int>{focus - 1} : std::vector<int>{});
        // Each hint is checked at each focus: it must be drawn for its own row and must be absent
        // for the other rows and outside them.
        for (size_t i = 0; i < hints.size(); ++i) EXPECT_EQ(drew(hints[i]), row && static_cast<int>(i) == focus - 1);
    }
    // The last paint had focus 5, so these checks show that labels and values are drawn without a
    // focused row. 30 is the value at index 2, Constitution.
    EXPECT_TRUE(drew("Potential point"));
    EXPECT_TRUE(drew("Constitution"));
    EXPECT_TRUE(drew("30"));
}

TEST_F(GameScrStatusTest, TheHintFollowsTheClass) {
    struct Case {
        int classId, focus;
        std::string hint;  // "" none
    };
    // Class 0 has one hint for every row tried and none on the tab strip. Class 4 changes the
    // strength hint and class 6 the Aether one, while class 7 shows no hint.
    const std::vector<Case> cases = {
        {0, 0, ""}, {0, 1, "Go to school to upgrade your marks."}, {0, 4, "Go to school to upgrade your marks."},
        {3, 1, "Strength = Attack"},                   {4, 1, "No need to upgrade strength"},
        {6, 4, "Aether = Attack, MP"},                 {7, 1, ""},
    };
    // All of these are looked for in each case, so a second hint drawn beside the right one is
    // noticed too. For a case with an empty hint none of them may appear.
    const std::vector<std::string> all = {"Go to school to upgrade your marks.", "Strength = Attack",
                                          "No need to upgrade strength", "Aether = Attack, MP", "Aether = MP"};
    for (const auto& c : cases) {
        SCOPED_TRACE("class " + std::to_string(c.classId) + ", row " + std::to_string(c.focus));
        me->nClass->classId = c.classId;
        paintPotential(c.focus);
        for (const auto& h : all) EXPECT_EQ(drew(h), h == c.hint) << h;
    }
}

TEST_F(GameScrStatusTest, TheInfoTabShowsTheViewedCharactersNumbers) {
    other->attack = 95;
    other->level = 31;
    other->hp = 120;
    other->maxHp = 300;
    other->nClass = std::make_shared<NClass>();
    other->nClass->classId = 4;
    other->nClass->name = "Cung";
    // Only other has these numbers, so the checks fail if the painter reads the own character.
    GameScr::viewedChar = other;
    paintInfo();
    // The painter also sets the number of lines, and the two views differ: 19 here and 20 in the
    // second one.
    EXPECT_EQ(S::lineCount, 19);
    EXPECT_TRUE(drew("Character: Lan"));
    // The lower bound agrees with the attack less a tenth of it in whole numbers: 95 - 9 = 86. For
    // the attack of 5 below the tenth is 0, so both ends are 5.
    EXPECT_TRUE(drew("Attack: 86-95"));
    EXPECT_TRUE(drew("HP:120/300"));
    EXPECT_TRUE(drew("Class: Cung"));
    EXPECT_TRUE(drew("School: Tarvesa"));
    other->attack = 5;
    paintInfo();
    EXPECT_TRUE(drew("Attack: 5-5"));

    GameScr::isInfoSecondView = true;
    // Each value is 100 plus its index, so a drawn number tells which entry was read: Hat is index
    // 0, Weapon index 1 and Shoes index 8. The lines therefore do not simply follow an order that
    // starts with Weapon.
    other->fameByType = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109};
    other->beastHuntsLeft = 2;
    paintInfo();
    EXPECT_EQ(S::lineCount, 20);
    // This test gives the character no clan name, and the line then shows a fixed text in its
    // place.
    EXPECT_TRUE(drew("Clan: Do not have"));
    EXPECT_TRUE(drew("Arrest Beast: 2 times"));
    EXPECT_TRUE(drew("Weapon Fame: 101"));
    EXPECT_TRUE(drew("Hat Fame: 100"));
    EXPECT_TRUE(drew("Shoes Fame: 108"));
}

TEST_F(GameScrStatusTest, TheMarkerShowsTheSelectedLineOnlyWithTheFocusInside) {
    GameScr::listSelected = 2;
    for (const int focus : {0, 1}) {
        GameScr::focusArea = focus;
        paintInfo();
        const auto marks = drawnOf(942);
        // Fatal because marks[0] is read below. With focus 0 the selection is still 2, yet nothing
        // may be drawn for it.
        ASSERT_EQ(marks.size(), focus == 1 ? 1U : 0U);
        if (focus == 1) {
            EXPECT_EQ(marks[0].x, S::popupX + 17 - 8);
            // The first line is marked at 34 + 2 below the top of the popup, and the 24 is for the
            // two lines above the selected one, 12 for each.
            EXPECT_EQ(marks[0].y, S::popupY + 34 + 24 + 2);
        }
    }
}

TEST_F(GameScrStatusTest, WithoutAViewedCharacterTheInfoTabIsItsFrameAndTitle) {
    GameScr::viewedChar = nullptr;
    GameScr::focusArea = 1;
    GameScr::listSelected = 0;
    for (const bool second : {false, true}) {
        GameScr::isInfoSecondView = second;
        paintInfo();
        EXPECT_EQ(texts(), std::vector<std::string>{"Info"});
        EXPECT_TRUE(drawnOf(942).empty());
        // The line count follows the view even when there is no character to fill the lines.
        EXPECT_EQ(S::lineCount, second ? 20 : 19);
    }
}

}  // namespace
