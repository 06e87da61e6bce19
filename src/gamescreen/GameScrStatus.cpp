// The character status panel: opening it for the viewed character, the Inventory, Potential
// and Info tabs, the soft keys of every tab and the actions behind them (points, skill slots,
// taking equipment off, the Info view, closing).
#include <array>
#include <cstddef>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Math.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace {

using gamescr::command;
using gamescr::CommandPtr;

// These values are compared with panelTab, and some also index statusTabNames, so a changed number
// must match the order of the names too.
constexpr int kInventoryTab = 0, kSkillTab = 1, kPotentialTab = 2, kEquipmentTab = 4, kMountsTab = 5,
              kBeastTab = 6;
// Values of statusPointsPage. Page 0 is the beast tab's own view with its equipment slots.
constexpr int kPotentialPage = 1, kSkillPage = 2;  // the beast tab's point pages
constexpr int kPanelWidth = 175, kPanelHeight = 200;
constexpr int kInfoLineHeight = 12;
// These must equal the number of lines paintInfoTab draws: 9 single lines plus 10 stats in the
// first view, 10 single lines plus 10 fame values in the second. They set how far the list
// scrolls.
constexpr int kFirstViewLines = 19, kSecondViewLines = 20;
constexpr int kMarkerImage = 942;
constexpr int kInfoBoxOutline = 0x9C6531;
constexpr int kMostSkillPointsSent = 127;  // the request carries them as a signed byte

// The fame of item types 1, 3, 5, 7, 9, 0, 2, 4, 6, 8: the second view's lines 10 to 19.
constexpr std::array<int, 10> kFameTypes = {1, 3, 5, 7, 9, 0, 2, 4, 6, 8};

// Out of range gives null, the same answer as an empty slot, so callers need one test for both.
template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// Returns a reference, so the fallback has to be static; a local string would be gone when the
// caller reads it.
const std::string& textAt(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

// Compares ids and not pointers, so a second object that describes the own character counts as own
// too. With nobody viewed the answer is false.
bool isOwnViewed() {
    const auto& viewed = GameScr::viewedChar;
    return viewed && viewed->charId == Char::myChar()->charId;
}

// The own class's skill template at the selected cell of the skill strip, or null.
std::shared_ptr<SkillTemplate> selectedTemplate() {
    // The class may be null, in which case nothing is selectable. The list is always the own
    // class's, even while another character is viewed.
    const auto& cls = Char::myChar()->nClass;
    return cls ? at(cls->skillTemplates, GameScr::selectedIndex) : nullptr;
}

// The own learnt skill of the selected template, or null.
std::shared_ptr<Skill> selectedOwnSkill() {
    const auto t = selectedTemplate();
    return t ? Char::myChar()->getSkillByTemplate(t) : nullptr;
}

// Accepts null, so the result of selectedOwnSkill can be passed straight in. A skill at 9 of 10
// points can be raised, one at 10 of 10 cannot.
bool canRaise(const std::shared_ptr<Skill>& s) { return s && s->template_ && s->point < s->template_->maxPoint; }

// A range test that relies on the type constants from TYPE_ATTACK to TYPE_REVIVE being
// consecutive. A type numbered between them would count as active.
bool isActiveType(int type) { return type >= SkillTemplate::TYPE_ATTACK && type <= SkillTemplate::TYPE_REVIVE; }

// The text of the open number input, trimmed.
std::string typedNumber() {
    // A missing dialog or field gives the same empty text as a blank input, so callers treat both
    // as nothing entered.
    return GameCanvas::inputDlg && GameCanvas::inputDlg->tfInput ? platform::trim(GameCanvas::inputDlg->tfInput->text)
                                                                 : std::string{};
}

// Only opens the dialog. The number is read later by typedNumber, once the given command leads to
// one of the FromInput methods.
void askPoints(const CommandPtr& ok) {
    if (!GameCanvas::inputDlg || !ok) return;
    GameCanvas::inputDlg->show(mResources::enterPoints, ok, TField::INPUT_TYPE_NUMERIC);
}

// Runs the body at once and logs an exception with the method's name. Changes made before the
// throw stay in place, and a return inside the body leaves only the body.
void guarded(const char* what, const auto& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.") + what + ": " + e.what());
    }
}

}  // namespace

// ---- opening

int GameScr::shownStatusTab() {
    // The beast tab borrows the views of two other tabs. With panelTab 6 and points page 1 the
    // result is 2, so paintPotentialTab paints although the beast tab is the open one.
    if (panelTab != kBeastTab) return panelTab;
    switch (statusPointsPage) {
        case kPotentialPage: return kPotentialTab;
        case kSkillPage: return kSkillTab;
        default: return kBeastTab;
    }
}

void GameScr::openStatusPanel() {
    charPanelOpen = true;
    // PC and the equipment tab get the full 200; otherwise one row is taken off, leaving 172 with
    // a row height of 28. The centring has to precede the slot positions below, which are derived
    // from popupX and popupY.
    centerPopup(kPanelWidth, Main::isPC || panelTab == kEquipmentTab ? kPanelHeight : kPanelHeight - listRowHeight);
    setStatusPanelSoftKeys();
    // Asks the server only when the Info tab is opened for the own character. The id test also
    // guarantees that viewedChar is not null here.
    if (panelTab == kInfoTab && isOwnViewed()) Service::getInstance().requestPlayerInfo(viewedChar->name);
    if (panelTab == kMountsTab || panelTab == kBeastTab) {
        // Entry i of both arrays is the corner of slot i: two slots on the left, two on the right,
        // and a fifth whose x depends on the row height.
        mountSlotX = {popupX + 10, popupX + 10, popupX + 136, popupX + 136, popupX + 17 + listRowHeight};
        mountSlotY = {popupY + 70, popupY + 105, popupY + 70, popupY + 105, popupY + 65};
        gridX = popupX + 5;
        gridY = popupY + 35;
    }
    // Must follow setStatusPanelSoftKeys, which assigns its own right key and would overwrite this
    // one.
    right = command(mResources::closeWord, kCloseStatusPanelAction);
}

void GameScr::openOwnInfoPanel() {
    // The tab first, so the keys are the Info tab's and not those of the tab left open before.
    panelTab = kInfoTab;
    charPanelOpen = true;
    centerPopup(kPanelWidth, Main::isPC ? kPanelHeight : kPanelHeight - listRowHeight);
    setStatusPanelSoftKeys();
    // Replaces the right key that the call above may have set, so the order matters here as well.
    right = cmdClose;
}

// ---- soft keys

void GameScr::setStatusPanelSoftKeys() {
    // Rebuilds the keys from the current tab and focus, so it has to run again after either
    // changes. The centre key is cleared first, but branches that assign no left key leave the
    // previous one standing.
    guarded("setStatusPanelSoftKeys", [this] {
        center = nullptr;
        // With the focus in area 0 these three tabs offer no action. The early return also skips
        // the last line, so the right key stays as it was.
        if (focusArea == 0 && (panelTab == kSkillTab || panelTab == kInfoTab || panelTab == kEquipmentTab)) {
            left = nullptr;
            return;
        }
        const bool own = isOwnViewed();
        // The mount and beast tabs' slots: "Get out" for the own character, and the view key.
        const auto slotKeys = [&](const ItemArray& slots, int getOut, int view) {
            // An empty slot changes nothing, so the left key keeps its earlier value. For another
            // character only the view key is offered.
            if (focusArea != 1 || !at(slots, selectedIndex)) return;
            if (own) left = command(mResources::putOut, getOut);
            // A large screen gets the same action without a label.
            center = command(GameCanvas::isLargeScreen ? std::string{} : mResources::view, view);
        };
        switch (panelTab) {
            case kInventoryTab:
                if (focusArea != 1) break;
                if (getItemFocus(3)) {
                    left = cmdSelect;
                    // A touch screen at least 320 wide gets no centre key here; a narrower one or
                    // a device without touch does.
                    if (!(GameCanvas::isTouch && GameCanvas::w >= 320)) center = cmdViewBagItem;
                } else {
                    // The cell is empty, so an info box still open would describe an item that is
                    // no longer selected. Sorting takes the place of the select key.
                    isItemInfoOpen = false;
                    left = cmdSort;
                }
                break;
            case kSkillTab:
                if (focusArea != 1) break;
                left = nullptr;
                // Both keys need a learnt skill. They are independent: a skill at its maximum
                // loses "+1" but can still be assigned, and a passive one can be raised but not
                // assigned.
                if (const auto s = selectedOwnSkill()) {
                    if (canRaise(s)) left = command(mResources::plusOne, kPotentialMenuAction);
                    if (isActiveType(s->template_->type)) center = command(mResources::assign, kAssignSkillAction);
                }
                break;
            case kPotentialTab:
                if (focusArea <= 0) break;
                left = command(mResources::plusOne, kPotentialPlusAction);
                // Same action as the left key, only without a label.
                center = command("", kPotentialPlusAction);
                break;
            case kInfoTab:
                // Reached only with the focus past area 0, because the check at the top has
                // already returned otherwise.
                left = nullptr;
                center = command(mResources::change, kInfoViewAction);
                break;
            case kEquipmentTab:
                if (focusArea != 1) break;
                left = nullptr;
                if (const auto item = getItemFocus(5)) {
                    if (own) left = command(mResources::select, kEquipSelectAction);
                    offerViewKey(item, kViewEquipmentAction, false, 5);
                } else {
                    // On an empty slot there is nothing to take off, so without touch the left key
                    // leads back to the first set, and only when the other page is showing.
                    isItemInfoOpen = false;
                    if (!GameCanvas::isTouch && equipPageOffset != 0)
                        left = command(mResources::equipmentSet1, kEquipmentPageAction);
                }
                break;
            case kMountsTab:
                if (viewedChar) slotKeys(viewedChar->arrItemMounts, kMountGetOutAction, kMountViewAction);
                break;
            case kBeastTab:
                if (statusPointsPage == 0) {
                    if (viewedChar) slotKeys(viewedChar->arrItemOther, kSpiritGetOutAction, kSpiritViewAction);
                } else if (statusPointsPage == kPotentialPage) {
                    if (focusArea > 0) left = command(mResources::plusOne, kAddPointMenuAction);
                } else if (statusPointsPage == kSkillPage && focusArea == 1) {
                    // Cleared explicitly when the skill is missing or full, so that the "+1" of a
                    // previously selected skill does not remain.
                    left = canRaise(selectedOwnSkill()) ? command(mResources::plusOne, kSkillPointMenuAction) : nullptr;
                }
                break;
            default: break;
        }
        // The own character's tabs get the close action for the viewed status, except the beast
        // tab. The two open methods replace this key after calling here.
        right = panelTab == kBeastTab || !own ? cmdClose : command(mResources::closeWord, kCloseViewedStatusAction);
    });
}

// ---- closing

void GameScr::closeViewedStatusPanel() {
    // Puts the main screen's soft keys back and then opens the own menu without checking who was
    // viewed; closeStatusPanel makes that check and leaves the keys alone.
    panelTab = 0;
    charPanelOpen = false;
    left = cmdMenu;
    right = cmdBlank;
    center = nullptr;
    closePanels();
    openMyselfMenu();
}

void GameScr::closeStatusPanel() {
    // Read before anything is closed, so the answer does not depend on what closePanels does to
    // the viewed character.
    const bool own = isOwnViewed();
    panelTab = 0;
    charPanelOpen = false;
    closePanels();
    if (own) openMyselfMenu();
}

// ---- potential and skill points

void GameScr::openAddPotentialMenu() {
    gamescr::openMenu({command(mResources::plusOne, kPotentialPlusOneAction),
                       command(mResources::plusMany, kPotentialPlusManyAction)});
}

void GameScr::addOnePotentialPoint() {
    // Rows 1 to 4 are the four potentials; a tap below them reaches no stat.
    if (focusArea < 1 || focusArea > 4) return;
    // The request counts the stats from 0 while the focus counts rows from 1, so row 3 is sent as
    // 2. The point total is not changed here.
    Service::getInstance().requestAddPoint(focusArea - 1, 1);
    if (charPanelOpen) setStatusPanelSoftKeys();
}

void GameScr::askAddPoints() { askPoints(cmdAddPotentialPointsInput); }

// Blank input brings up the reminder, an unusable number or row just closes the dialog, and asking
// for too much shows the refusal. Only after these checks is the request sent.
void GameScr::addPotentialPointsFromInput() {
    const std::string text = typedNumber();
    if (text.empty()) {
        GameCanvas::showOkDialog(mResources::enterAddedPoints);
        return;
    }
    const auto n = Res::parseInt(text);
    // The parse result may be empty, so it is tested before it is dereferenced. The row is checked
    // again because it is turned into a stat index below.
    if (!n || *n <= 0 || focusArea < 1 || focusArea > 4) {
        GameCanvas::closeDialog();
        return;
    }
    const int free = Char::myChar()->potentialPoints;
    // Spending everything is allowed: with 5 free points, 5 passes and 6 is refused.
    if (free <= 0 || free < *n) {
        GameCanvas::showOkDialog(mResources::notEnoughPoints);
        return;
    }
    Service::getInstance().requestAddPoint(focusArea - 1, *n);
    GameCanvas::closeDialog();
    if (charPanelOpen) setStatusPanelSoftKeys();
}

void GameScr::addOneSkillPoint() {
    // The request names the skill by its template's id, so the template is looked up and not the
    // learnt skill.
    const auto t = selectedTemplate();
    if (!t) return;
    Service::getInstance().requestAddSkillPoint(t->id, 1);
    if (charPanelOpen) setStatusPanelSoftKeys();
}

void GameScr::addSkillPointsFromInput() { spendTypedSkillPoints(mResources::notEnoughPoints); }

// Follows the same steps as the potential points, but the caller supplies the refusal text. The
// selection is looked up when the number is confirmed, not when the dialog was opened.
void GameScr::spendTypedSkillPoints(const std::string& refusal) {
    const std::string text = typedNumber();
    if (text.empty()) {
        GameCanvas::showOkDialog(mResources::enterAddedPoints);
        return;
    }
    const auto n = Res::parseInt(text);
    const auto t = selectedTemplate();
    if (!n || *n <= 0 || !t) {
        GameCanvas::closeDialog();
        return;
    }
    const int free = Char::myChar()->skillPoints;
    // The sending limit shares the refusal with a lack of points. With 200 free points, 127 is
    // sent and 128 is refused.
    if (free <= 0 || free < *n || *n > kMostSkillPointsSent) {
        GameCanvas::showOkDialog(refusal);
        return;
    }
    Service::getInstance().requestAddSkillPoint(t->id, *n);
    GameCanvas::closeDialog();
    if (charPanelOpen) setStatusPanelSoftKeys();
}

// ---- skill slots

void GameScr::openSkillAssignMenu() {
    gamescr::openMenu({command(textAt(mResources::shortcutNames, 0), kAssignKeyAction),
                       command(textAt(mResources::shortcutNames, 1), kAssignSlotAction)});
}

void GameScr::openKeySlotMenu() {
    const auto skill = selectedOwnSkill();
    if (!skill) return;
    // The keys q, w and e where a keyboard types into the fields directly, else 7, 8 and 9.
    const auto& names = TField::isDirectTyping ? mResources::skillKeysQwe : mResources::skillKeys789;
    std::vector<CommandPtr> entries;
    // Each entry carries the skill and its slot index as text, so the first one carries "0". The
    // skill is fixed when the menu opens; moving the selection later does not change what gets
    // assigned.
    for (size_t i = 0; i < keySkills.size(); ++i)
        entries.push_back(command(textAt(names, static_cast<int>(i)), kKeySlotAction,
                                  std::make_shared<SkillSlotChoice>(SkillSlotChoice{skill, std::to_string(i)})));
    gamescr::openMenu(entries);
}

void GameScr::openTouchSlotMenu() {
    const auto skill = selectedOwnSkill();
    if (!skill) return;
    std::vector<CommandPtr> entries;
    // Labels count from 1 and the carried index from 0. With two slots filled and the third free,
    // the menu offers 1 to 3 carrying "0" to "2", so a choice either replaces a skill or fills the
    // next slot without leaving a gap.
    for (size_t i = 0; i < skillSlots.size(); ++i) {
        entries.push_back(command(mResources::slotNumber + " " + std::to_string(i + 1), kOnScreenSlotAction,
                                  std::make_shared<SkillSlotChoice>(SkillSlotChoice{skill, std::to_string(i)})));
        if (!skillSlots[i]) break;  // up to and including the first free slot
    }
    gamescr::openMenu(entries);
}

void GameScr::useSkillSlot() {
    // The selected slot may be unset or out of range, and the slot itself may be empty; in each
    // case nothing happens.
    if (selectedSkillSlot < 0 || selectedSkillSlot >= static_cast<int>(skillSlots.size())) return;
    if (const auto s = skillSlots[static_cast<size_t>(selectedSkillSlot)]) selectSkill(s, false, true);
}

// ---- equipment and the Info view

void GameScr::openEquipSlotMenu() {
    std::vector<CommandPtr> entries = {command(mResources::putInInventory, kTakeOffAction)};
    // Without touch the menu also switches pages, and the label names the set that is not showing:
    // offset 0 offers set 2.
    if (!GameCanvas::isTouch)
        entries.push_back(command(equipPageOffset == 0 ? mResources::equipmentSet2 : mResources::equipmentSet1,
                                  kEquipmentPageAction));
    gamescr::openMenu(entries);
}

void GameScr::toggleInfoView() {
    // The views differ in length, so a selection kept from the second one, such as index 19, could
    // lie past the end of the first. Selection and scroll therefore start again at the top.
    listSelected = 0;
    listScroll.clear();
    isInfoSecondView = !isInfoSecondView;
}

// ---- painters

void GameScr::paintInventoryTab(mGraphics& g) {
    if (!charPanelOpen || panelTab != kInventoryTab) return;
    guarded("paintInventoryTab", [&] { paintBagTab(g, mResources::statusTabNames); });
}

void GameScr::paintPotentialTab(mGraphics& g) {
    // Tests the shown tab and not panelTab, so the same painter serves the beast tab's potential
    // page.
    if (!charPanelOpen || shownStatusTab() != kPotentialTab) return;
    guarded("paintPotentialTab", [&] {
        paintPanelFrame(g, textAt(mResources::statusTabNames, kPotentialTab), true);
        const auto me = Char::myChar();
        const int x = popupX + 10, right = popupX + popupWidth - 10;
        drawText(g, mFont::font16, mResources::potentialPoints, x, popupY + 33, mFont::LEFT);
        drawText(g, mFont::font16, std::to_string(me->potentialPoints), right, popupY + 33, mFont::RIGHT);
        // Row height and text offset come from the panel height. At 200 the row is 120 / 5 = 24,
        // spare is 24 - 9 - 1 = 14 and the offset c is 7. At 172 they are 18, 8 and 4.
        const int b = (popupHeight - 80) / 5;
        const int spare = b - 9 - (b > 9 ? 1 : 0);
        // Plain division rounds towards zero. For a row of 8, spare is -1, and the floored result
        // is -1 where -1 / 2 would give 0.
        const int c = (spare - Math::floorMod(spare, 2)) / 2;  // floored, also below 0
        for (int i = 0; i < static_cast<int>(me->potentials.size()); ++i) {
            const int t = popupY + 52 + i * (b + 4);
            // The focus counts from 1 and the rows from 0; focus 0 highlights no row and also
            // skips the hint below.
            if (focusArea - 1 == i) {
                g.setColor(Paint::COLOR_3);
                g.fillRect(popupX + 5, t, popupWidth - 10, b);
                g.setColor(Paint::COLOR_5);
            } else {
                g.setColor(Paint::COLOR_4);
            }
            g.drawRect(popupX + 5, t, popupWidth - 10, b);
            drawText(g, mFont::font7, textAt(mResources::potentialNames, i), x, t + c - 3, mFont::LEFT);
            drawText(g, mFont::font7, std::to_string(me->potentials[static_cast<size_t>(i)]), right, t + c - 3,
                     mFont::RIGHT);
        }
        if (focusArea <= 0) return;
        // A character without a class is treated as class 0, which gets the hint about schools for
        // any row.
        const int classId = me->nClass ? me->nClass->classId : 0;
        const std::string* hint = nullptr;
        if (classId == 0) {
            hint = &textAt(mResources::schoolHintLines, 0);
        } else if (classId <= 6) {
            // Of classes 1 to 6 the odd ones use one hint list and the even ones the other,
            // indexed by the focused row. A higher class number leaves the hint null and nothing
            // is drawn.
            hint = &textAt(classId % 2 == 1 ? mResources::potentialHints : mResources::potentialHintsNoStrength,
                           focusArea - 1);
        }
        // popupY + 68 + 4 * b is where a fifth row would start, so the hint sits just below the
        // four rows. In a panel of 200 it begins at 171 and has 200 - 4 - 171 = 25 pixels of
        // height.
        const int hy = popupY + 68 + 4 * b + c;
        if (hint && !hint->empty() && mFont::font15)
            mFont::font15->drawBlock(g, {*hint}, x, hy, mFont::LEFT, right - x, popupY + popupHeight - 4 - hy, 12);
    });
}

void GameScr::paintInfoTab(mGraphics& g) {
    if (!charPanelOpen || panelTab != kInfoTab) return;
    guarded("paintInfoTab", [&] {
        resetClip(g);
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        const int boxX = popupX + 7, boxY = popupY + 32, boxW = popupWidth - 14, boxH = popupHeight - 40;
        if (focusArea == 1) {
            g.setColor(Paint::COLOR_3);
            g.fillRect(boxX, boxY, boxW, boxH);
            g.setColor(Paint::COLOR_5);
        } else {
            g.setColor(kInfoBoxOutline);
        }
        g.drawRect(boxX, boxY, boxW, boxH);
        paintPopupTitle(g, textAt(mResources::statusTabNames, kInfoTab), true);
        gridX = popupX + 17;
        gridY = popupY + 34;
        listScroll.configure(lineCount, kInfoLineHeight, popupX, popupY + 35, popupWidth, popupHeight - 44, true, 1);
        listScroll.setClip(g);
        lineCount = isInfoSecondView ? kSecondViewLines : kFirstViewLines;
        if (const auto c = viewedChar) {
            // Counts the lines drawn so far. A line's place depends on the order of the calls
            // below and not on its label index, so reordering them moves lines on screen.
            int k = 0;
            const auto line = [&](const std::shared_ptr<mFont>& font, const std::string& label,
                                  const std::string& value) {
                const std::string text = label + value;
                // The font is chosen for the joined text so that a long name or value ends 7
                // pixels before the panel's right edge. The counter advances only when a line is
                // drawn.
                if (font)
                    font->fitting(text, popupX + popupWidth - 7 - gridX)
                        .drawString(g, text, gridX, gridY + kInfoLineHeight * k++, mFont::LEFT);
            };
            const auto& l = isInfoSecondView ? mResources::infoLabels2 : mResources::infoLabels;
            const auto n = [](int v) { return std::to_string(v); };
            if (!isInfoSecondView) {
                line(mFont::font7, textAt(l, 0), c->name);
                line(mFont::font10, textAt(l, 1), n(c->pkPoint));
                line(mFont::font10, textAt(l, 2), n(c->level));
                line(mFont::font9, textAt(l, 3), c->nClass ? c->nClass->name : std::string{});
                line(mFont::font9, textAt(l, 4), textAt(mResources::schoolNames, c->getClassGroup()));
                line(mFont::font10, textAt(l, 5), n(c->hp) + "/" + n(c->maxHp));
                line(mFont::font10, textAt(l, 6), n(c->mp) + "/" + n(c->maxMp));
                line(mFont::font10, textAt(l, 7), n(c->getSpeed()));
                // The lower bound is the attack less a tenth, in whole numbers: 100 shows as
                // 90-100 and 95 as 86-95.
                line(mFont::font10, textAt(l, 8), n(c->attack - c->attack / 10) + "-" + n(c->attack));
                // Lines 9 to 18.
                const int stats[] = {c->resistFire, c->resistIce, c->resistWind,   c->damageReduction,
                                     c->accuracy,   c->dodge,     c->critical,     c->counterMelee,
                                     c->antiAether, c->antiAetherBack};
                // The order of the array must match labels 9 to 18, since value i is paired with
                // label 9 + i.
                for (int i = 0; i < static_cast<int>(std::size(stats)); ++i)
                    line(mFont::font10, textAt(l, 9 + i), n(stats[i]));
            } else {
                const std::string& times = mResources::timesSuffix;
                // The label indices here do not follow the screen order: label 15 comes first, and
                // labels 1 to 10 belong to the fame loop at the end.
                line(mFont::font7, textAt(l, 15), c->clanName.empty() ? mResources::noneYet : c->clanName);
                line(mFont::font10, textAt(l, 0), n(c->actionPoints));
                line(mFont::font9, textAt(l, 11), n(c->dailyQuestsDone) + "/20");
                line(mFont::font9, textAt(l, 12), n(c->beastHuntsLeft) + times);
                line(mFont::font9, textAt(l, 16), n(c->caveEntriesLeft) + times);
                line(mFont::font10, textAt(l, 13), n(c->potentialBooksRead));
                line(mFont::font10, textAt(l, 14), n(c->skillBooksRead));
                line(mFont::font10, textAt(l, 18), n(c->windThunderCakes) + times);
                line(mFont::font10, textAt(l, 19), n(c->iceFireCakes) + times);
                line(mFont::font10, textAt(l, 17), n(c->starFame));
                // i picks both the label and, through kFameTypes, the value. At i = 5 that is
                // label 6 with the fame of type 0.
                for (size_t i = 0; i < kFameTypes.size(); ++i)
                    line(mFont::font10, textAt(l, static_cast<int>(i) + 1),
                         n(c->fameByType[static_cast<size_t>(kFameTypes[i])]));
            }
            // The marker uses the same 12 pixel step as the text lines, so listSelected has to be
            // a line index of the view being shown.
            if (focusArea == 1 && listSelected >= 0)
                SmallImage::drawSmallImage(g, kMarkerImage, gridX - 8, gridY + kInfoLineHeight * listSelected + 2, 0,
                                           mGraphics::TOP | mGraphics::LEFT);
        }
        // Lifts the scroll list's clip so that later painting is not cut to this box.
        resetClip(g);
    });
}
