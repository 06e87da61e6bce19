// The small list popups: the players of the map, the own party, the parties looking for
// members, the arena matches, the challenge ranking and the zone grid. The row lists share one
// layout: a framed popup with its title tab, then one boxed row per entry under the shared list
// scroll (or the list's empty text), and the index footer.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "actors/Ranked.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/DunItem.h"
#include "world/TileMap.h"

namespace {

constexpr int kRowBackground = 0x001919, kRowOutline = 0xD49960, kZoneCellOutline = 0xBB6611;
constexpr int kPlayerIcon = 647, kZoneIcon = 154;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
// Lower limit for the rows of the zone grid, so a map with few zones still shows a full block of
// cells.
constexpr int kMinZoneRows = 5;

// A text of a row, placed from the row's left edge (gridX) and its centre line.
struct Piece {
    std::string text;
    std::shared_ptr<mFont> font;
    // Offsets in pixels: paintRows adds dx to gridX and dy to the row's centre line, so a negative
    // dy lifts the text above the centre.
    int dx = 0, dy = 0;
    int align = mFont::LEFT;
};

// One row: blank rows are neither boxed nor filled.
struct Row {
    bool blank = false;
    int icon = 0;  // small image centred at (gridX + 12, yc); 0 none
    std::vector<Piece> pieces;
};

// Both counts are in rows and get multiplied by listRowHeight. They are separate because the
// ground may reach further than the scrolling view, as in the arena list off a PC (5 against 4).
struct ListStyle {
    int groundRows;  // rows of the dark ground
    int clipRows;    // rows the view shows
    bool footer;
};

int phoneRows() { return Main::isPC ? 5 : 4; }

// Also publishes gridX, gridY, lineCount and the scroll setup. These belong to GameScr and not to
// one list, so they describe whichever list was painted last.
void paintRows(GameScr& s, mGraphics& g, const std::string& title, const std::string& emptyText,
               const std::vector<Row>& rows, const ListStyle& style) {
    s.paintPanelFrame(g, title, false);
    const int r = GameScr::listRowHeight;
    const int w = GameScr::popupWidth;
    const int x0 = GameScr::popupX + 5, y0 = GameScr::popupY + 40;
    GameScr::gridX = x0;
    GameScr::gridY = y0;
    GameScr::lineCount = static_cast<int>(rows.size());
    // By now the grid origin and a lineCount of 0 are already set, but the scroll keeps its
    // earlier setup and no footer is drawn. Without font10 the popup simply stays empty.
    if (rows.empty()) {
        if (mFont::font10)
            mFont::font10->drawBlock(g, {emptyText}, GameScr::popupX + w / 2, y0, mFont::CENTER, w - 10,
                                     GameScr::popupY + GameScr::popupHeight - 20 - y0, 12);
        return;
    }
    // The ground is filled before the scroll clip is set, since it starts two pixels outside the
    // list's origin and the clip would cut that margin.
    g.setColor(kRowBackground);
    g.fillRect(x0 - 2, y0 - 2, w - 6, style.groundRows * r + 8);
    GameScr::resetClip(g);
    auto& scroll = GameScr::listScroll;
    scroll.configure(GameScr::lineCount, r, x0, y0, w - 3, style.clipRows * r + 4, true, 1);
    scroll.setClip(g, x0, y0, w - 3, style.clipRows * r + 6);
    for (int i = 0; i < GameScr::lineCount; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        // A blank row still takes up its height and its index, so the rows after it keep their
        // places.
        if (row.blank) continue;
        const bool selected = i == GameScr::listSelected;
        // With a row height of 28, row 2 has its top at y0 + 56 and its centre at y0 + 70. Its box
        // is filled from y0 + 58 for 24 pixels, which leaves a gap of 4 to the next box.
        const int top = y0 + i * r, yc = top + r / 2;
        g.setColor(selected ? Paint::COLOR_2 : Paint::COLOR_1);
        g.fillRect(x0 + 2, top + 2, w - 15, r - 4);
        g.setColor(selected ? Paint::COLOR_5 : kRowOutline);
        g.drawRect(x0 + 2, top + 2, w - 15, r - 4);
        if (row.icon > 0) SmallImage::drawSmallImage(g, row.icon, x0 + 12, yc, 0, kCentre);
        for (const auto& p : row.pieces)
            if (p.font) p.font->drawString(g, p.text, x0 + p.dx, yc + p.dy, p.align);
    }
    // The footer comes after the reset because the list's clip would otherwise still apply to it.
    GameScr::resetClip(g);
    if (style.footer) s.paintIndexFooter(g);
}

std::string levelText(int level) { return " - " + mResources::levelWord + ": " + std::to_string(level); }

}  // namespace

void GameScr::paintPlayerList(mGraphics& g) {
    // Leaving before anything is written matters: a closed list must not overwrite the shared grid
    // and scroll values of an open one.
    if (!isPlayerListOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < charsInMap.size(); ++i) {
        const auto c = charsInMap.get(i);
        // Empty entries and hidden characters become blank rows instead of being dropped, so row i
        // always stands for entry i of charsInMap and listSelected keeps its meaning.
        if (!c || c->status == Char::STATUS_HIDDEN) {
            rows.push_back({true, 0, {}});
            continue;
        }
        // The order of the tests decides: a dead character that is also the pending focus gets
        // font11, not font12.
        const auto& font = c->charId == pendingFocusCharId         ? mFont::font11
                           : c->status == Char::STATUS_DEAD        ? mFont::font12
                                                                   : mFont::font15;
        rows.push_back({false, kPlayerIcon, {{c->name + levelText(c->level), font, 22, -6}}});
    }
    paintRows(*this, g, mResources::list, mResources::noOtherPlayers, rows, {phoneRows(), phoneRows(), true});
}

void GameScr::paintPartyPanel(mGraphics& g) {
    if (!partyPanelOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < partyMembers.size(); ++i) {
        const auto m = partyMembers.get(i);
        if (!m) {
            rows.push_back({true, 0, {}});
            continue;
        }
        // A member without a character object shows the bare name in font15. With one, the level
        // is appended and the font changes to font11 for the first entry or font10 for the others.
        Piece text{m->name, mFont::font15, 22, -6};
        if (m->c) {
            text.text += levelText(m->c->level);
            text.font = i == 0 ? mFont::font11 : mFont::font10;
        }
        rows.push_back({false, m->classIconId, {text}});
    }
    paintRows(*this, g, mResources::teamWord, mResources::noTeamYet, rows, {phoneRows(), phoneRows(), true});
}

void GameScr::paintFindPartyList(mGraphics& g) {
    if (!isFindPartyOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < partyFinderList.size(); ++i) {
        const auto p = partyFinderList.get(i);
        if (!p) {
            rows.push_back({true, 0, {}});
            continue;
        }
        const std::string text = p->name + levelText(p->level) + " (" + std::to_string(p->memberCount) + ")";
        rows.push_back({false, kPlayerIcon, {{text, mFont::font10, 22, -6}}});
    }
    paintRows(*this, g, mResources::findTeam, mResources::noPartyFound, rows, {phoneRows(), phoneRows(), true});
}

void GameScr::paintArenaList(mGraphics& g) {
    if (!isArenaListOpen) return;
    // Columns are measured from gridX, which lies 5 pixels inside the popup. For a width of 160, c
    // is 75, which lands on the popup's centre at 80, and the outer columns sit at 35 and 115.
    const int w = popupWidth, c = (w - 10) / 2;
    std::vector<Row> rows;
    for (int i = 0; i < arenaList.size(); ++i) {
        const auto m = arenaList.get(i);
        if (!m) {
            rows.push_back({true, 0, {}});
            continue;
        }
        rows.push_back({false, 0,
                        {{m->first, mFont::font11, c - w / 4, -6, mFont::CENTER},
                         {" vs ", mFont::font1, c, -6, mFont::CENTER},
                         {m->second, mFont::font11, c + w / 4, -6, mFont::CENTER}}});
    }
    paintRows(*this, g, mResources::list, mResources::emptyInfo, rows, {5, phoneRows(), true});
}

void GameScr::paintChallengeRanking(mGraphics& g) {
    if (!isChallengeRankingOpen) return;
    const int w = popupWidth, c = (w - 10) / 2;
    std::vector<Row> rows;
    for (int i = 0; i < rankingList.size(); ++i) {
        const auto r = rankingList.get(i);
        if (!r) {
            rows.push_back({true, 0, {}});
            continue;
        }
        // Two text lines share the row: name and rank start 10 pixels above the centre line, the
        // entry's own text 5 below it.
        rows.push_back({false, 0,
                        {{r->name, mFont::font11, c - w / 4, -10, mFont::CENTER},
                         {"-", mFont::font11, c, -10, mFont::CENTER},
                         {mResources::rankWord + ": " + std::to_string(r->rank), mFont::font11, c + w / 4, -10,
                          mFont::CENTER},
                         {r->text, mFont::font10, w / 2, 5, mFont::CENTER}}});
    }
    paintRows(*this, g, mResources::challenge, mResources::emptyInfo, rows, {3, 3, false});
}

void GameScr::paintZoneList(mGraphics& g) {
    if (!isZoneListOpen) return;
    resetClip(g);
    // The bag frame's popup and tab; its money and hint lines would lie under the zone lines.
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    paintPopupTitle(g, mResources::areaWord, false);
    const int cx = popupX + popupWidth / 2;
    const int map = TileMap::mapID;
    const auto& names = TileMap::mapNames;
    if (mFont::font11 && map >= 0 && map < static_cast<int>(names.size()))
        mFont::font11->drawString(g, names[static_cast<size_t>(map)], cx, popupY + popupHeight - 25, mFont::CENTER);
    const int zones = static_cast<int>(zoneCounts.size());
    if (selectedIndex >= 0 && selectedIndex < zones && mFont::font10) {
        const auto at = static_cast<size_t>(selectedIndex);
        // zoneMarks may be shorter than zoneCounts; a zone without a mark counts as 0 parties.
        const int parties = at < zoneMarks.size() ? zoneMarks[at] : 0;
        mFont::font10->drawString(g,
                                  mResources::populationWord + ": " + std::to_string(zoneCounts[at]) + ", " +
                                      mResources::partyWord + ": " + std::to_string(parties),
                                  cx, popupY + popupHeight - 13, mFont::CENTER);
    }

    // The fallback to 6 also keeps the divisions and remainders by cols below from dividing by
    // zero.
    const int cols = zoneGridColumns > 0 ? zoneGridColumns : 6, s = listRowHeight;
    gridColumns = cols;
    gridX = popupX + 3;
    gridY = popupY + 32;
    // Rounds up to whole rows: with 6 columns, 32 zones need 5 + 1 = 6 rows, while 14 zones need 3
    // and are raised to 5.
    gridRows = std::max(kMinZoneRows, zones / cols + (zones % cols ? 1 : 0));
    const int viewW = s * cols + 2, viewH = s * phoneRows();
    g.setColor(kRowBackground);
    g.fillRect(gridX - 1, gridY - 1, viewW + 1, viewH + 3);
    listScroll.configure(gridRows, s, gridX, gridY, viewW, viewH, true, cols);
    listScroll.height = viewH + 2;
    listScroll.setClip(g, gridX, gridY, viewW, viewH + 2);
    for (int row = 0; row < gridRows; ++row)
        for (int col = 0; col < cols; ++col) {
            // Cells are numbered row by row: with 6 columns, row 1 and column 2 give zone 8.
            const int k = row * cols + col, x = gridX + col * s, y = gridY + row * s;
            g.setColor(kZoneCellOutline);
            g.drawRect(x, y, s, s);
            // The outline is already drawn here, so cells past the last zone remain as empty
            // boxes.
            if (k >= zones) continue;
            SmallImage::drawSmallImage(g, kZoneIcon, x + s / 2, y + s / 2, 0, kCentre);
            const int population = zoneCounts[static_cast<size_t>(k)];
            // Up to 14 players gives font7, 15 to 19 font4, and 20 or more font1.
            const auto& font = population >= 20 ? mFont::font1 : population > 14 ? mFont::font4 : mFont::font7;
            if (font) font->drawString(g, std::to_string(k), x + s / 2, y + s / 2 - 8, mFont::CENTER);
        }
    // Drawn after all cells so that no neighbour's outline covers the highlight. The limit is the
    // whole grid, so an empty cell can be highlighted too, though it gets no population line.
    if (selectedIndex >= 0 && selectedIndex < gridRows * cols) {
        g.setColor(Paint::COLOR_5);
        g.drawRect(gridX + selectedIndex % cols * s, gridY + selectedIndex / cols * s, s, s);
    }
    resetClip(g);
}
