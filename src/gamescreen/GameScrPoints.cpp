// The point pages of the status panel's beast tab and the menus and inputs that spend free
// potential and skill points.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace {

using gamescr::command;
using gamescr::CommandPtr;

constexpr int kBeastTab = 6;
constexpr int kNormalPage = 0, kPotentialPage = 1, kSkillPage = 2;

// Hands out a reference, so an index out of range needs an object that outlives the call: the
// static empty string. With three names, index 3 or -1 gives that string.
const std::string& textAt(const std::vector<std::string>& list, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : none;
}

bool isStatRowFocused() { return GameScr::focusArea >= 1 && GameScr::focusArea <= 4; }

// Does nothing when the dialog or the command is missing, so the three callers pass their command
// unchecked.
void askPoints(const CommandPtr& ok) {
    if (!GameCanvas::inputDlg || !ok) return;
    GameCanvas::inputDlg->show(mResources::enterPoints, ok, TField::INPUT_TYPE_NUMERIC);
}

}  // namespace

// ---- the skill tab's plus menu

void GameScr::openPotentialMenu() {
    gamescr::openMenu({command(mResources::plusOne, kSkillPlusOneAction),
                       command(mResources::plusMany, kPotentialMoreAction)});
}

void GameScr::askPotentialPoints() {
    // The dialog gets cmdAddSkillPointsInput here, cmdAddPotentialPoints in askAddPoints2 and
    // cmdAddSkillPoints in askSkillPoints; the text and field type are the same, so the command
    // alone tells the inputs apart.
    if (isStatRowFocused()) askPoints(cmdAddSkillPointsInput);
}

// ---- the point pages

void GameScr::openStatusPageMenu() {
    // The menu offers the pages other than the current one, plus close. On the potential and skill
    // pages the first entry carries the current tab's own name and sends kSpiritPageAction.
    const std::string& tabName = textAt(mResources::statusTabNames, panelTab);
    const auto potential = command(mResources::potentialPoints, kPotentialPageAction);
    const auto skill = command(textAt(mResources::statusTabNames, 1), kSkillPointPageAction);
    const auto close = command(mResources::closeWord, kCloseAction);
    switch (statusPointsPage) {
        case kNormalPage: gamescr::openMenu({potential, skill, close}); return;
        case kPotentialPage: gamescr::openMenu({command(tabName, kSpiritPageAction), skill, close}); return;
        case kSkillPage: gamescr::openMenu({command(tabName, kSpiritPageAction), potential, close}); return;
        // A page number other than 0 to 2 passes an empty menu on, without even the close entry.
        default: gamescr::openMenu(std::vector<CommandPtr>{}); return;
    }
}

void GameScr::showPotentialPage() {
    // The page fields are set before openStatusPanel so that the panel opens with them in place;
    // viewedChar becomes the player's own character, whoever was viewed before.
    viewedChar = Char::myChar();
    panelTab = kBeastTab;
    statusPointsPage = kPotentialPage;
    openStatusPanel();
}

void GameScr::showSkillPointPage() {
    viewedChar = Char::myChar();
    panelTab = kBeastTab;
    statusPointsPage = kSkillPage;
    openStatusPanel();
}

// ---- spending the points of a page

void GameScr::openAddPointMenu() {
    gamescr::openMenu({command(mResources::plusOne, kAddPointPlusOneAction),
                       command(mResources::plusMany, kAddPointsMoreAction)});
}

void GameScr::askAddPoints2() {
    // Touch screens pass without a focused row, unlike in askPotentialPoints and askSkillPoints,
    // where focusArea must be 1 to 4.
    if (isStatRowFocused() || GameCanvas::isTouch) askPoints(cmdAddPotentialPoints);
}

// The same checks as the potential tab's input.
void GameScr::addPotentialPoints() { addPotentialPointsFromInput(); }

void GameScr::openSkillPointMenu() {
    gamescr::openMenu({command(mResources::plusOne, kSkillPagePlusOneAction),
                       command(mResources::plusMany, kSkillPointsMoreAction)});
}

void GameScr::askSkillPoints() {
    if (isStatRowFocused()) askPoints(cmdAddSkillPoints);
}

// The skill tab's checks, with one refusal text for every number it does not send.
void GameScr::addSkillPoints() { spendTypedSkillPoints(mResources::enterAddedPoints); }
