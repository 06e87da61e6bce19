// Panel navigation by keys and touch: the character status panel, the clan window with its
// guardian beasts, the quest and zone lists, the message lines and chat tabs, and the cell taps
// of the crafting grids.
#include <algorithm>
#include <string>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Sound.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/Clan.h"
#include "world/Item.h"

namespace {

// Places in GameCanvas::keysPressed, read as a second set of direction keys beside the digits 2,
// 4, 6 and 8.
constexpr int kUpKey = 24, kLeftKey = 23, kRightKey = 22, kDownKey = 25;

// A code outside the array counts as not pressed, so callers need no range check.
bool pressed(int key) { return key >= 0 && key < GameCanvas::kKeyCount && GameCanvas::keysPressed[static_cast<size_t>(key)]; }
bool up() { return pressed(Key::NUM2) || pressed(kUpKey); }
bool down() { return pressed(Key::NUM8) || pressed(kDownKey); }
bool leftKey() { return pressed(Key::NUM4) || pressed(kLeftKey); }
bool rightKey() { return pressed(Key::NUM6) || pressed(kRightKey); }

void clickSound() { Sound::play(Sound::sound1, 0.5F); }

// Both arrays are emptied, so a press already handled does not act again on the next tick.
void clearKeys() {
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

// Meant for single steps: it jumps to the other end instead of taking a remainder. With five
// entries, -1 gives 4, and both 5 and 7 give 0. An empty list gives 0, so the result is not proof
// that an entry exists.
int wrap(int index, int count) {
    if (count <= 0) return 0;
    if (index < 0) return count - 1;
    if (index >= count) return 0;
    return index;
}

// Turns a row into pixels: row 3 with rows of 28 scrolls to 84. A selection of -1, meaning no row,
// is passed on as a negative offset.
void scrollTo(Scroll& s, int index) { s.goTo(index * s.itemSize); }

// A tap: a release in this tick that stayed a click, inside the rectangle.
bool tapIn(int x, int y, int w, int h) {
    return GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick && GameCanvas::isPointerInRect(x, y, w, h);
}

bool isOwnPanel() {
    const auto& viewed = GameScr::viewedChar;
    // No viewed character means the own one. The ids are compared, so a second object for the same
    // player also counts as own.
    return !viewed || viewed->charId == Char::myChar()->charId;
}

// Another character's status panel offers only tabs 3 to 5.
int wrapStatusTab(int tab, bool own) {
    // Own tabs run round the full count. For another character a step down from 3 gives 2 and
    // lands on 5, and a step up from 5 gives 6 and lands on 3.
    if (own) return wrap(tab, GameScr::kStatusTabCount);
    if (tab < 3) return 5;
    if (tab > 5) return 3;
    return tab;
}

bool clanHasWarehouseItems() {
    const auto& clan = Char::clan;
    // The warehouse keeps null entries for empty cells, so its size alone does not tell whether it
    // holds something.
    return clan && std::any_of(clan->warehouse.begin(), clan->warehouse.end(), [](const auto& it) { return it != nullptr; });
}

// The request of a clan tab that is shown; onto the warehouse going right only while it is empty.
void requestClanTab(int tab, bool movedRight) {
    Service& service = Service::getInstance();
    if (tab == 1) {
        // The member list is requested while marked stale, and the mark is removed at once, so
        // paging back and forth does not repeat the request.
        if (GameScr::clanMembersStale) {
            service.requestClanMembers();
            GameScr::clanMembersStale = false;
        }
    } else if (tab == 2) {
        if (!movedRight || !clanHasWarehouseItems()) service.requestClanWarehouse();
    } else if (tab == 3) {
        service.requestClanStatistic();
    } else if (tab == 4) {
        // The guardians are served by the warehouse request, as in openClanTab.
        service.requestClanWarehouse();
    }
}

// The equipment table's 16 cells: 0 to 9 in two columns, 10 to 15 in the bottom row.
int equipmentMove(int cell, int dir) {  // dir: 0 up, 1 down, 2 left, 3 right
    // Each row lists the targets for up, down, left and right. From cell 9 these are 7, 15, 8 and
    // 10. These cells need tables because they lie where the columns meet the bottom row, or at
    // its end.
    static constexpr int kFrom9[] = {7, 15, 8, 10}, kFrom10[] = {8, 11, 9, 11}, kFrom15[] = {9, 0, 14, 0};
    int next = cell;
    if (cell == 9) {
        next = kFrom9[dir];
    } else if (cell == 10) {
        next = kFrom10[dir];
    } else if (cell == 15) {
        next = kFrom15[dir];
    } else if (cell >= 11 && cell <= 14) {
        // Along the bottom row up acts like left and down like right: from 12 the way leads to 11
        // or 13.
        next = dir == 0 || dir == 2 ? cell - 1 : cell + 1;
    } else {
        // In the two columns a vertical step is two cells: from 3 up to 1 or down to 5. Left from
        // cell 0 goes round to 15.
        if (dir == 0) next = cell - 2;
        if (dir == 1) next = cell + 2;
        if (dir == 2) next = cell == 0 ? 15 : cell - 1;
        if (dir == 3) next = cell + 1;
    }
    // A target outside the table becomes cell 0. This also covers a start at -1, the value that
    // stands for no selection after a tap on the tab bar.
    return next < 0 || next >= GameScr::kEquipmentCells ? 0 : next;
}

}  // namespace

// ---- the panels' own openers (the status panel's are in GameScrStatus.cpp)

// ---- status panel and clan window by touch

namespace {

// The tab bar of both panels: the arrows, then the tab brought into range by the caller.
// Returns the step (-1, 1) of an arrow tapped, 0 for a tap on the bar without one, and
// INT_MIN when the bar was not tapped.
constexpr int kNoTap = -100;
// kNoTap lies outside -1 to 1, so the caller can tell a missed bar from a tap between the arrows,
// which returns 0. panelTab may leave its range here and must be wrapped by the caller before it
// is used.
int tabBarTap(GameScr& s, bool clan) {
    // A menu or dialog in front keeps the tap for itself.
    if ((GameCanvas::menu && GameCanvas::menu->isShowing) || GameCanvas::currentDialog) return kNoTap;
    if (!tapIn(GameScr::popupX, GameScr::popupY, GameScr::popupWidth, s.tabBarHeight)) return kNoTap;
    if (GameScr::isItemInfoOpen && GameCanvas::w < 320) return kNoTap;
    int step = 0;
    // With halfViewWidth at 160 the left arrow covers x from 70 to 130 and the right one from 180
    // to 240.
    if (GameCanvas::isPointerInRect(GameScr::halfViewWidth - 90, GameScr::popupY + 5, 60, 40)) step = -1;
    if (GameCanvas::isPointerInRect(GameScr::halfViewWidth + 20, GameScr::popupY + 5, 60, 40)) step = 1;
    if (step != 0) {
        clickSound();
        GameScr::panelTab += step;
        GameScr::selectedIndex = 0;
        if (clan) GameScr::listSelected = 0;
    }
    // This also happens for a tap between the arrows: the information closes and both scrolls
    // return to the start.
    GameScr::isItemInfoOpen = false;
    GameScr::listScroll.clear();
    GameScr::detailScroll.clear();
    return step;
}

}  // namespace

// Hands a tap to the first taker: the tab bar, then open item information, then the content of the
// current tab. The lambdas below are shared by several tabs.
void GameScr::handleStatusPanelPointer() {
    if (tabBarTap(*this, false) != kNoTap) {
        panelTab = wrapStatusTab(panelTab, isOwnPanel());
        focusArea = 1;
        // Replaces the 0 set by tabBarTap. With no cell selected, the first tap on cell 0 counts
        // as a change; otherwise the bag tab would ignore it.
        selectedIndex = -1;
        openStatusPanel();
        return;
    }
    if (isItemInfoOpen) {
        const ScrollResult r = detailScroll.handleKeys();
        if (r.pressed || r.released) {
            listSelected = r.selected;
            focusArea = 1;
        }
        // On a small screen the open information keeps the tap. On larger ones the panel behind it
        // is still checked.
        if (GameCanvas::isSmallScreen) return;
    }
    const int r = listRowHeight;
    // Both keys are emptied first, so a command for the previous cell does not survive when
    // setStatusPanelSoftKeys sets none for the new one.
    const auto rebuilt = [this] {
        left = nullptr;
        center = nullptr;
        setStatusPanelSoftKeys();
    };
    const auto slotTaps = [&](const ItemArray& slots) {
        for (int i = 0; i < 5; ++i) {
            // Slots 0 to 3 are squares of one row height; slot 4 is a large area to the right of
            // slot 0.
            const bool hit = i == 4 ? tapIn(mountSlotX[0] + r + 7, mountSlotY[0] - 5, 84, 75)
                                    : tapIn(mountSlotX[static_cast<size_t>(i)], mountSlotY[static_cast<size_t>(i)], r, r);
            if (!hit) continue;
            focusArea = 1;
            selectedIndex = i;
            rebuilt();
            // Has to follow rebuilt(), because it runs the center command that was just made for
            // this slot.
            showSlotCell(slots);
            return;
        }
    };
    const auto rowTaps = [&](int height, int rowHeight, bool sound) {
        if (!tapIn(popupX + 5, popupY + 52, popupWidth - 10, height)) return;
        // Rows count from 1, since 0 in focusArea means the tab bar. With rows of 27, a tap 60
        // below the list's top gives 60 / 27 + 1 = 3.
        const int row = (GameCanvas::pointerY - popupY - 52) / rowHeight + 1;
        focusArea = row;
        // A second tap on the same row opens the menu. The comparison needs the old potentialRow,
        // so the new row is stored afterwards.
        if (row == potentialRow) openPotentialPlusMenu();
        potentialRow = row;
        if (sound) clickSound();
        rebuilt();
    };
    const auto skillTaps = [&] {
        const ScrollResult res = listScroll.handleKeys();
        // A finger resting on the selected skill reports it again and again; only a new choice
        // rebuilds the keys and resets the details.
        if ((res.pressed || res.released) && res.selected != selectedIndex) {
            const auto viewed = viewedChar ? viewedChar : Char::myChar();
            const int count = viewed->nClass ? static_cast<int>(viewed->nClass->skillTemplates.size()) : 0;
            // A position past the last skill selects none.
            selectedIndex = res.selected < count ? res.selected : -1;
            rebuilt();
            detailScroll.clear();
            listSelected = 0;
            if (selectedIndex >= 0) clickSound();
            focusArea = 1;
            return;
        }
        // Reached when the skill list had no new choice, so the detail lines get their turn.
        const ScrollResult d = detailScroll.handleKeys();
        if (d.pressed || d.released) {
            listSelected = d.selected;
            focusArea = 1;
        }
    };
    switch (panelTab) {
        case 0: {
            const ScrollResult res = listScroll.handleKeys();
            // Reacts to a change alone, so holding a cell does not reload its information on every
            // tick.
            if (!(res.pressed || res.released) || res.selected == selectedIndex) break;
            selectedIndex = res.selected;
            // An empty cell stays silent, and so does a small screen.
            if (!GameCanvas::isSmallScreen && getItemFocus(3)) clickSound();
            focusBagCell();
            break;
        }
        case 1: skillTaps(); break;
        case 2: rowTaps(Main::isPC ? 111 : 111 - r, Main::isPC ? 27 : 22, true); break;
        case 3: {
            const ScrollResult res = listScroll.handleKeys();
            if (res.pressed || res.released) {
                listSelected = res.selected;
                focusArea = 1;
            }
            break;
        }
        case 4:
            // The row height is a divisor below.
            if (r <= 0) break;
            if (tapIn(popupX + 4, popupY + 35, r, 130)) {
                // The left column holds the even cells, the right one the odd, and the bottom row
                // starts at 10. With r = 28, a tap 60 below the column's top is row 2: cell 4 on
                // the left, 5 on the right. In the bottom row, 90 from its left end gives 3 + 10 =
                // 13.
                selectedIndex = 2 * ((GameCanvas::pointerY - popupY - 35) / r);
            } else if (tapIn(popupX + popupWidth - 30, popupY + 35, r, 130)) {
                selectedIndex = 2 * ((GameCanvas::pointerY - popupY - 35) / r) + 1;
            } else if (tapIn(popupX + 4, popupY + 165, popupWidth - 8, r)) {
                selectedIndex = (GameCanvas::pointerX - popupX - 4) / r + 10;
            } else {
                // Outside the three areas the selection and the keys stay as they are.
                break;
            }
            focusArea = 1;
            clickSound();
            rebuilt();
            break;
        case 5: slotTaps(viewedChar ? viewedChar->arrItemMounts : Char::myChar()->arrItemMounts); break;
        case 6:
            // Tab 6 changes its form with the page: slots on page 0, point rows on page 1, a skill
            // list on the others.
            if (statusPointsPage == 0)
                slotTaps(viewedChar ? viewedChar->arrItemOther : Char::myChar()->arrItemOther);
            else if (statusPointsPage == 1)
                rowTaps(130, 32, false);
            else
                skillTaps();
            break;
        default: break;
    }
}

void GameScr::handleClanWindowPointer() {
    if (const int step = tabBarTap(*this, true); step != kNoTap) {
        panelTab = wrap(panelTab, kClanTabCount);
        focusArea = 1;
        // A tap between the arrows gives step 0 and counts as not moved right, so on the warehouse
        // tab it fetches the contents again.
        requestClanTab(panelTab, step > 0);
        centerPopup(175, 200);
        openClanMenu();
        return;
    }
    if (panelTab == 4) tapClanBeast();
    if (panelTab == 2) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            selectedIndex = r.selected;
            // The touched cell's action runs at once, without a separate confirming key.
            performAction(kClanStorageItemAction, {});
        }
    }
    // Whichever of the five cells is tapped, the selection goes to the one numbered unlockCount,
    // as it does when the down key enters this tab.
    if (panelTab == 0 && Char::clan && tapIn(popupX + 18, popupY + 32, 5 * listRowHeight, listRowHeight))
        selectedIndex = Char::clan->unlockCount;
    if ((panelTab == 0 || panelTab == 3) && !isItemInfoOpen) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            listSelected = r.selected;
            // On tab 0 area 1 is the row of cells, so its list is area 2. On tab 3 the list is
            // area 1.
            focusArea = panelTab == 0 ? 2 : 1;
            // Aligned to the row on release, so the list does not jump under a finger that is
            // still dragging.
            if (r.released) scrollTo(listScroll, listSelected);
        }
    }
    if (panelTab == 1 && !clanMembers.empty()) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            listSelected = r.selected;
            // The keys belong to the selected member and are rebuilt with each choice.
            setPanelSoftKeys();
        }
    }
}

void GameScr::setupBeastLayout() {
    lineCount = 1;
    beastCellSize = 18;
    const int halfW = GameCanvas::w / 2;
    // The center of the first thumbnail, chosen so that the row is centered. The pitch is 18 + 5 =
    // 23, and half of it is rounded down to 11. With three beasts and halfW at 120, the row starts
    // at 98.
    beastRowX = halfW - (clanBeasts.size() - 1) * ((18 + 5) / 2);
    // The thumbnails run along the popup's bottom edge, under the picture and its bar.
    beastRowY = popupY + popupHeight - 18 / 2 - 5;
}

void GameScr::tapClanBeast() {
    const int count = clanBeasts.size();
    // beastRowX and beastRowY are centers, so the row's corner lies half a thumbnail, 9, further
    // up and left.
    if (!tapIn(beastRowX - 9, beastRowY - 9, count * 23, 18)) return;
    // With the row starting at 98, a tap at x = 125 gives (125 + 9 - 98) / 23 = 1, the second
    // beast. The gap to the right of a thumbnail belongs to it.
    const int index = (GameCanvas::pointerX + 9 - beastRowX) / 23;
    if (index >= 0 && index < count) selectedBeast = static_cast<sbyte>(index);
}

void GameScr::handleClanBeastKeys() {
    // Reads the held keys, unlike the other directions, so the selection keeps moving while the
    // key stays down.
    const bool upHeld = GameCanvas::keysHeld[static_cast<size_t>(Key::NUM2)] || GameCanvas::keysHeld[kUpKey];
    if (upHeld) {
        if (--listSelected < 0) {
            // Past the first line no line is selected, and the focus moves one area towards the
            // tab bar.
            listSelected = -1;
            focusArea = std::max(focusArea - 1, 0);
        }
    } else if (down()) {
        listSelected = wrap(listSelected + 1, lineCount);
    } else if (leftKey()) {
        // Left and right stop at the ends instead of going round. They return early because the
        // list of lines does not move.
        selectedBeast = static_cast<sbyte>(std::max(selectedBeast - 1, 0));
        return;
    } else if (rightKey()) {
        // The inner max keeps the upper limit at 0 when there are no beasts.
        selectedBeast = static_cast<sbyte>(std::min<int>(selectedBeast + 1, std::max(clanBeasts.size() - 1, 0)));
        return;
    } else {
        return;
    }
    scrollTo(listScroll, listSelected);
}

// ---- key navigation

bool GameScr::infoTakesKeys() { return isItemInfoOpen && !GameCanvas::isLargeScreen; }

// Shows the slot by running the center command as if its key had been pressed. The soft keys must
// already belong to selectedIndex when this is called.
void GameScr::showSlotCell(const std::vector<std::shared_ptr<Item>>& slots) {
    const int i = selectedIndex;
    // The selection can be -1 or lie past the end of the slots; both count as empty.
    const bool hasItem = i >= 0 && i < static_cast<int>(slots.size()) && slots[static_cast<size_t>(i)];
    // Slot 4 runs its command even when empty; the other slots need an item.
    if (center && (hasItem || i == 4)) {
        performAction(center->actionId, center->p);
    } else if (!hasItem) {
        isItemInfoOpen = false;
    }
}

void GameScr::focusBagCell() {
    focusArea = 1;
    left = nullptr;
    center = nullptr;
    if (GameCanvas::isSmallScreen) {
        // A small screen gets the keys for the cell and no information opened by itself.
        setStatusPanelSoftKeys();
    } else if (getItemFocus(3)) {
        showBagItemInfo();
    } else {
        isItemInfoOpen = false;
        // An empty cell has nothing to act on, so the left key offers sorting.
        left = cmdSort;
    }
}

// The focus decides who gets the keys: area 0 is the tab bar, then comes open item information,
// then the cells or rows of the tab. Touch is handled afterwards in the same call, and the keys
// are cleared at the end.
void GameScr::handleCharPanelKeys() {
    if (!charPanelOpen || panelTab == -1 || GameCanvas::currentDialog) return;
    const auto rebuilt = [this] {
        left = nullptr;
        center = nullptr;
        setStatusPanelSoftKeys();
    };
    // Read once, so every branch below works with the same state of the keys.
    const bool u = up(), d = down(), l = leftKey(), r = rightKey();
    // Tabs 5 and 6 read the number keys alone.
    const bool numUp = pressed(Key::NUM2), numDown = pressed(Key::NUM8), numLeft = pressed(Key::NUM4),
               numRight = pressed(Key::NUM6);
    const auto slotMoves = [&](bool su, bool sd, bool sl, bool sr) {
        int& i = selectedIndex;
        if (su) {
            // Slots 0 and 4 form the upper edge, so up leads from them to the tab bar; from 2 it
            // leads to 1.
            if (i == 4 || i == 0) {
                focusArea = 0;
                i = 0;
            } else {
                --i;
            }
        } else if (sl) {
            // Slot 4 lies right of the column's upper part: left from 2 or 3 goes to 4, from 0, 1
            // or 4 to 0.
            i = i == 0 || i == 1 || i == 4 ? 0 : 4;
        } else if (sr) {
            i = i == 0 || i == 1 ? 4 : 2;
        } else if (sd) {
            // Down runs 0, 1, 2, 3 and back to 0; from 4 it also goes to 0.
            i = i >= 3 ? 0 : i + 1;
        } else {
            return;
        }
        rebuilt();
        // On a large screen the slot's information at once, as a click on it shows it.
        const auto viewed = viewedChar ? viewedChar : Char::myChar();
        // Left out when the move ended on the tab bar, where no slot has the focus.
        if (GameCanvas::isLargeScreen && focusArea == 1)
            showSlotCell(panelTab == 5 ? viewed->arrItemMounts : viewed->arrItemOther);
    };
    const auto rowMoves = [&](bool ru, bool rd) {
        // Here focusArea itself is the row, 1 to 4. Up from row 1 gives 0, the tab bar, and down
        // from 4 goes round to 1.
        if (ru) focusArea = std::max(focusArea - 1, 0);
        else if (rd) focusArea = focusArea >= 4 ? 1 : focusArea + 1;
        else return;
        rebuilt();
    };
    const auto skillMoves = [&](bool su, bool sd, bool sl, bool sr) {
        if (su) {
            if (focusArea == 1 && listSelected == -1) focusArea = 0;
            else if (focusArea == 1) --listSelected;
            scrollTo(detailScroll, listSelected);
        } else if (sd) {
            if (focusArea == 0) focusArea = 1;
            else listSelected = wrap(listSelected + 1, lineCount);
            scrollTo(detailScroll, listSelected);
            rebuilt();
        } else if (sl || sr) {
            listSelected = -1;
            if (focusArea == 1) {
                const auto me = Char::myChar();
                const int count = me->nClass ? static_cast<int>(me->nClass->skillTemplates.size()) : 0;
                // Left and right change the skill, going round at the ends, while up and down move
                // through the lines of its details.
                selectedIndex = wrap(selectedIndex + (sl ? -1 : 1), count);
            }
            rebuilt();
            scrollTo(listScroll, selectedIndex);
            // The details belong to the new skill, so they start at the top again.
            detailScroll.clear();
            listSelected = 0;
        }
    };

    if (focusArea == 0) {
        center = nullptr;
        // On the tab bar sorting is offered for the bag; the other tabs have no left key there.
        left = panelTab == 0 ? cmdSort : nullptr;
        if (d) {
            focusArea = 1;
            selectedIndex = 0;
            listSelected = 0;
            listScroll.clear();
            detailScroll.clear();
            // The first bag cell may need its information shown, which a plain rebuild of the keys
            // would not do.
            if (panelTab == 0) focusBagCell();
            else rebuilt();
        } else if (l || r) {
            panelTab = wrapStatusTab(panelTab + (l ? -1 : 1), isOwnPanel());
            selectedIndex = 0;
            listSelected = -1;
            listScroll.clear();
            detailScroll.clear();
            openStatusPanel();
            rebuilt();
        }
    } else if (infoTakesKeys()) {
        // Left and right do nothing here, so the selected cell cannot change behind its
        // information.
        if (u) listSelected = wrap(listSelected - 1, lineCount);
        else if (d) listSelected = wrap(listSelected + 1, lineCount);
        if (u || d) scrollTo(detailScroll, listSelected);
    } else {
        switch (panelTab) {
            case 0: {
                const int cells = static_cast<int>(Char::myChar()->arrItemBag.size());
                int& i = selectedIndex;
                if (l) {
                    i = wrap(i - 1, cells);
                } else if (r) {
                    i = wrap(i + 1, cells);
                } else if (d) {
                    // The bag has six cells to a row. Down stays put when the cell below does not
                    // exist: with 30 cells, 23 moves to 29, but 24 stays.
                    if (i + 6 < cells) i += 6;
                } else if (u) {
                    if (i < 6) {
                        // Up from the top row leaves the grid for the tab bar.
                        focusArea = 0;
                        i = 0;
                    } else {
                        i -= 6;
                    }
                } else {
                    break;
                }
                // The scroll counts rows: cell 14 is in row 2.
                scrollTo(listScroll, i / 6);
                if (focusArea == 1) focusBagCell();
                else rebuilt();
                break;
            }
            case 1: skillMoves(u, d, l, r); break;
            case 2: rowMoves(u, d); break;
            case 3:
                // Entering from the tab bar leaves -1, so the first line is taken as the start.
                if (listSelected < 0) listSelected = 0;
                if (u) {
                    if (listSelected != 0) {
                        --listSelected;
                    } else {
                        listSelected = -1;
                        focusArea = std::max(focusArea - 1, 0);
                    }
                    scrollTo(listScroll, listSelected);
                } else if (d) {
                    listSelected = wrap(listSelected + 1, lineCount);
                    scrollTo(listScroll, listSelected);
                }
                break;
            case 4: {
                // With several keys down, up wins, then down, left and right.
                const int dir = u ? 0 : d ? 1 : l ? 2 : r ? 3 : -1;
                if (dir < 0) break;
                // The two top cells lead to the tab bar, so equipmentMove is not asked for an
                // upward step from them.
                if (dir == 0 && selectedIndex <= 1) {
                    focusArea = 0;
                    selectedIndex = 0;
                    rebuilt();
                    break;
                }
                const int next = equipmentMove(selectedIndex, dir);
                if (next != selectedIndex) {
                    selectedIndex = next;
                    rebuilt();
                }
                break;
            }
            case 5: slotMoves(numUp, d, l, r); break;
            case 6:
                if (statusPointsPage == 0) slotMoves(numUp, numDown, numLeft, numRight);
                else if (statusPointsPage == 1) rowMoves(numUp, numDown);
                else skillMoves(numUp, numDown, numLeft, numRight);
                break;
            default: break;
        }
    }
    // Runs after the keys, so a tap in the same tick has the last word on the selection.
    if (GameCanvas::isTouch) handleStatusPanelPointer();
    clearKeys();
}

void GameScr::handleClanWindowKeys() {
    if (!isClanWindowOpen) return;
    const bool u = up(), d = down(), l = leftKey(), r = rightKey();
    if (focusArea == 0) {
        if (d) {
            // Without a clan there is nothing below the tab bar, and the focus stays on it.
            focusArea = Char::clan ? 1 : 0;
            selectedIndex = 0;
            listSelected = -1;
            // Enters the row of cells at the one numbered unlockCount rather than at the first.
            if (panelTab == 0 && Char::clan) selectedIndex = Char::clan->unlockCount;
            listScroll.clear();
            detailScroll.clear();
        } else if (l || r) {
            panelTab = wrap(panelTab + (l ? -1 : 1), kClanTabCount);
            selectedIndex = 0;
            listSelected = -1;
            listScroll.clear();
            detailScroll.clear();
            // The second argument is true for a move to the right, where a warehouse that is
            // already filled is not requested again.
            requestClanTab(panelTab, r);
            centerPopup(175, 200);
            openClanMenu();
        }
    } else if (infoTakesKeys()) {
        if (u) listSelected = wrap(listSelected - 1, lineCount);
        else if (d) listSelected = wrap(listSelected + 1, lineCount);
        if (u || d) scrollTo(detailScroll, listSelected);
    } else {
        if (listSelected < 0) listSelected = 0;
        if (panelTab == 2) {
            if (Char::clan) {
                const int cells = static_cast<int>(Char::clan->warehouse.size());
                int& i = selectedIndex;
                // The same six-column grid as the bag: sideways goes round, down stops at the end,
                // and up from the top row returns to the tab bar.
                if (l) i = wrap(i - 1, cells);
                else if (r) i = wrap(i + 1, cells);
                else if (d) { if (i + 6 < cells) i += 6; }
                else if (u) {
                    if (i - 6 >= 0) i -= 6;
                    else focusArea = 0;
                }
                scrollTo(listScroll, i / 6);
            }
        } else if (panelTab == 0 && focusArea == 1) {
            // Tab 0 has two areas below the bar, the cells (1) and the list (2). From the cells
            // down enters the list and up returns to the bar.
            if (d) ++focusArea;
            else if (u) --focusArea;
        } else if (panelTab == 4) {
            handleClanBeastKeys();
        } else if (u) {
            if (--listSelected < 0) {
                listSelected = -1;
                focusArea = std::max(focusArea - 1, 0);
            }
            scrollTo(listScroll, listSelected);
            // Moving up in the member list also renews it if it was marked stale meanwhile.
            if (panelTab == 1 && clanMembersStale) {
                Service::getInstance().requestClanMembers();
                clanMembersStale = false;
            }
        } else if (d) {
            listSelected = wrap(listSelected + 1, lineCount);
            scrollTo(listScroll, listSelected);
        }
        // Runs on every call in this branch, even without a key, so the menu follows the current
        // selection.
        openClanMenu();
    }
    if (GameCanvas::isTouch) handleClanWindowPointer();
    clearKeys();
}

void GameScr::handleQuestListKeys() {
    if (!isQuestListOpen) return;
    if (focusArea != 0) {
        if (listSelected < 0) listSelected = 0;
        if (up()) {
            // Up from the first line leaves the list: no line stays selected and the focus goes
            // back to the tabs.
            if (listSelected > 0) {
                --listSelected;
            } else {
                listSelected = -1;
                --focusArea;
            }
            scrollTo(listScroll, listSelected);
        } else if (down()) {
            listSelected = wrap(listSelected + 1, lineCount);
            scrollTo(listScroll, listSelected);
        }
    } else if (down()) {
        focusArea = 1;
        listSelected = -1;
        listScroll.clear();
        detailScroll.clear();
    } else if (leftKey() || rightKey()) {
        toggleQuestTab();  // two tabs: either key goes to the other, as the Change key does
    }
    if (GameCanvas::isTouch) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            listSelected = r.selected;
            focusArea = 1;
        }
    }
}

void GameScr::handleZoneListKeys() {
    if (!isZoneListOpen || GameCanvas::currentDialog) return;
    const int zones = static_cast<int>(zoneCounts.size()), columns = zoneGridColumns;
    // A reference, so each step below changes selectedIndex itself.
    int& i = selectedIndex;
    bool moved = true;
    if (leftKey()) i = wrap(i - 1, zones);
    else if (rightKey()) i = wrap(i + 1, zones);
    else if (down()) { if (i + columns < zones) i += columns; }
    else if (up()) { if (i - columns >= 0) i -= columns; }
    else moved = false;
    // Without a move the keys are left for other handlers.
    if (moved) {
        scrollTo(listScroll, i / 6);
        clearKeys();
    }
    if (GameCanvas::isTouch) {
        const ScrollResult r = listScroll.handleKeys();
        // The sound marks a change of zone, so a finger held on one cell plays it once.
        if ((r.pressed || r.released) && r.selected != i) {
            i = r.selected;
            clickSound();
        }
    }
}

// Moves the selection through the text lines and gives the center key a command that fits the
// chosen line: open its link, or select the player it names.
void GameScr::handleMessageListKeys() {
    if (!isTextInfoOpen || GameCanvas::currentDialog) return;
    const int lines = textLines.size();
    bool moved = false;
    if (down() || up()) {
        // Down wins when both keys are pressed. With no lines wrap gives 0, and the range check
        // below then stops the method.
        listSelected = wrap(listSelected + (down() ? 1 : -1), lines);
        scrollTo(listScroll, listSelected);
        GameCanvas::clearKeyPressed();
        moved = true;
    }
    if (GameCanvas::isTouch) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            listSelected = r.selected;
            moved = true;
        }
    }
    const auto chat = ChatTextField::getInstance();
    const auto tab = ChatManager::getInstance()->getCurrentTab();
    // The first line of a type 2 tab offers hiding the tab. This is set on every call, even when
    // the selection did not move.
    if (isChatListOpen && !GameCanvas::isTouch && tab && tab->type == 2 && listSelected == 0)
        chat->center = std::make_shared<Command>(mResources::hide, kHideChatTabAction, tab);
    // Unless the line was chosen anew, the link and the command found for it remain.
    if (!moved || listSelected < 0 || listSelected >= lines) return;
    // What belonged to the previous line is dropped before the new one is read, since the new line
    // may offer nothing.
    linkUrl.clear();
    linkName.clear();
    center = nullptr;
    chat->center = nullptr;
    const std::string line = textLines.get(listSelected);
    std::shared_ptr<Command> key;
    // The link is everything from here to the end of the line. It is tested first, so a line with
    // both a link and an "@" opens the link.
    if (const auto at = line.find("http://"); at != std::string::npos) {
        linkUrl = line.substr(at);
        key = std::make_shared<Command>(mResources::openLink, kOpenLinkAction);
    } else if (line.find('@') != std::string::npos) {
        // The sender named after the first "@" of the text, past the line's two-character head.
        std::string rest = line.size() > 2 ? line.substr(2) : std::string{};
        // Spaces at both ends go. If the text has nothing but spaces both searches fail, and rest
        // becomes empty.
        const auto first = rest.find_first_not_of(' '), last = rest.find_last_not_of(' ');
        rest = first == std::string::npos ? std::string{} : rest.substr(first, last - first + 1);
        const auto at = rest.find('@');
        std::string name = at == std::string::npos ? std::string{} : rest.substr(at + 1);
        // The name ends at the first space: after the head, "Hi @Bob hello" gives "Bob hello" and
        // then "Bob".
        if (const auto space = name.find(' '); space != std::string::npos) name.resize(space);
        const std::string& notice = mResources::serverNoticeSender;
        const std::string noticeHead = [&] {
            // Cut after five characters, not bytes: a UTF-8 character can take several bytes, and
            // a cut by bytes could split one.
            const auto cps = platform::decodeUtf8(notice);
            return platform::encodeUtf8(cps.substr(0, 5));
        }();
        // The own name and the sender of server notices, in full or shortened, offer no player to
        // select.
        if (!name.empty() && name != Char::myChar()->name && name != notice && name != noticeHead) {
            linkName = name;
            key = std::make_shared<Command>(mResources::select, kPlayerSelectAction, name);
        }
    }
    // A plain line leaves the center key empty.
    if (!key) return;
    center = key;
    if (!GameCanvas::isTouch) chat->center = key;
}

void GameScr::handleChatTabKeys() {
    if (!isChatListOpen) return;
    // On the desktop, left and right belong to the text field while it is open.
    if (Main::isPC && ChatTextField::getInstance()->isShow) return;
    const auto manager = ChatManager::getInstance();
    const auto go = [&](bool next) {
        if (next)
            manager->nextTab();
        else
            manager->prevTab();
        clickSound();
        // The list is opened again so that it shows the tab just chosen.
        openChatList();
    };
    if (leftKey()) go(false);
    else if (rightKey()) go(true);
    // The arrows' areas are 40 high and may reach below the bar, so the tap must also lie inside
    // the bar itself.
    if (GameCanvas::isTouch && GameCanvas::isPointerInRect(popupX, popupY, popupWidth, tabBarHeight) &&
        !(isItemInfoOpen && GameCanvas::w < 320)) {
        if (tapIn(halfViewWidth - 90, popupY + 5, 60, 40)) go(false);
        else if (tapIn(halfViewWidth + 20, popupY + 5, 60, 40)) go(true);
    }
}

// ---- cell taps of the crafting grids

void GameScr::handleGridTaps() {
    // The grids react when the finger or button is lifted, so one touch selects once.
    if (!GameCanvas::isPointerJustReleased) return;
    if (GameCanvas::isPointerInRect(popupX + 45, popupY + 32, 29, 29)) {
        focusArea = 1;
        selectedIndex = 0;
        clickSound();
        setPanelSoftKeys();
    } else if (GameCanvas::isPointerInRect(popupX + 100, popupY + 32, 29, 29)) {
        focusArea = 1;
        selectedIndex = 1;
        clickSound();
        setPanelSoftKeys();
        // Once a refine slot is filled, the second cell also offers the start. This follows
        // setPanelSoftKeys, which could otherwise replace the command.
        if (panelTab == 0 && isStoneRefineOpen &&
            std::any_of(refineSlots.begin(), refineSlots.end(), [](const auto& it) { return it != nullptr; }))
            center = std::make_shared<Command>(mResources::accept, kStoneRefineStartAction);
    }
    const int y = popupY + 2 * tabBarHeight + 5;
    // The large grid has six columns and three rows and is focus area 2; the two single cells
    // above are area 1.
    if (GameCanvas::isPointerInRect(popupX, y, popupWidth, popupHeight - 3 * tabBarHeight))
        handleGridCellTap(popupX, y, 6, 3, 2);
}

void GameScr::handleGridCellTap(int x, int y, int columns, int rows, int area) {
    if (!isItemPanelOpen()) return;
    const int s = listRowHeight;
    listScroll.clear();
    // Besides the area this checks the cell size, which is a divisor below.
    if (s <= 0 || !GameCanvas::isPointerInRect(x, y, columns * s, rows * s)) return;
    // Kept before they are overwritten, so that the release can be compared with what the press
    // had chosen.
    const int areaBefore = focusArea, cellBefore = selectedIndex;
    focusArea = area;
    // A drag still moves the focus to this grid but chooses no cell.
    if (!GameCanvas::isPointerClick) return;
    // With s = 28 and six columns, a tap 65 right and 30 down is column 2 in row 1, so cell 8.
    const int cell = (GameCanvas::pointerX - x) / s + (GameCanvas::pointerY - y) / s * columns;
    // Accepted if the cell's row exists in the grid now shown. With 6 columns and 3 rows, 17 is
    // the last one taken; a later cell keeps the old selection. The first test prevents a division
    // by zero.
    if (gridColumns > 0 && cell / gridColumns < gridRows) selectedIndex = cell;
    // A trade has the cells 0 to 11; a selection outside them is brought to the last.
    if (isTradeOpen && (selectedIndex < 0 || selectedIndex > 11)) selectedIndex = 11;
    if (GameCanvas::isPointerJustReleased) {
        clickSound();
        // The press chose this cell already: its keys and information stand, asked for once.
        if (!GameCanvas::isPointerDown && areaBefore == area && cellBefore == selectedIndex) return;
    }
    // Emptied before the rebuild, so no command of the previous cell remains.
    center = nullptr;
    left = nullptr;
    setPanelSoftKeys();
}
