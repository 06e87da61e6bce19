// The small list popups: the players of the map, the arena matches, the challenge ranking and
// the zone list. The row lists share one layout: a framed popup with its title tab, then one
// boxed row per entry under the shared list scroll, or the list's empty text.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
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

namespace {

constexpr int kRowBackground = 0x001919, kRowOutline = 0xD49960;
constexpr int kPlayerIcon = 647;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;

struct Row {
    std::string text;
    std::shared_ptr<mFont> font;
    bool icon = false;
};

// Rows of the open list under its title; visible is the rows the view shows at once.
void paintRows(GameScr& s, mGraphics& g, const std::string& title, const std::string& emptyText,
               const std::vector<Row>& rows, int visible) {
    s.paintPanelFrame(g, title, false);
    const int r = GameScr::listRowHeight;
    const int x0 = GameScr::popupX + 5, y0 = GameScr::popupY + 40, w = GameScr::popupWidth;
    GameScr::gridX = x0;
    GameScr::gridY = y0;
    GameScr::lineCount = static_cast<int>(rows.size());
    if (rows.empty()) {
        if (mFont::font10) mFont::font10->drawString(g, emptyText, GameScr::popupX + w / 2, y0, mFont::CENTER);
        return;
    }
    g.setColor(kRowBackground);
    g.fillRect(x0 - 2, y0 - 2, w - 6, visible * r + 8);
    auto& scroll = GameScr::listScroll;
    scroll.configure(GameScr::lineCount, r, x0, y0, w - 3, visible * r + 4, true, 1);
    scroll.setClip(g, x0, y0, w - 3, visible * r + 6);
    for (int i = 0; i < GameScr::lineCount; ++i) {
        const Row& row = rows[static_cast<size_t>(i)];
        const bool selected = i == GameScr::listSelected;
        const int top = y0 + i * r, yc = top + r / 2;
        g.setColor(selected ? Paint::COLOR_2 : Paint::COLOR_1);
        g.fillRect(x0 + 2, top + 2, w - 15, r - 4);
        g.setColor(selected ? Paint::COLOR_5 : kRowOutline);
        g.drawRect(x0 + 2, top + 2, w - 15, r - 4);
        if (row.icon) SmallImage::drawSmallImage(g, kPlayerIcon, x0 + 12, yc, 0, kCentre);
        if (row.font) row.font->drawString(g, row.text, x0 + 22, yc - 6, mFont::LEFT);
    }
    GameScr::resetClip(g);
}

int visibleRows() { return Main::isPC ? 5 : 4; }

}  // namespace

void GameScr::paintPlayerList(mGraphics& g) {
    if (!isPlayerListOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < charsInMap.size(); ++i) {
        const auto c = charsInMap.get(i);
        if (!c) {
            rows.push_back({});
            continue;
        }
        const auto& font = c->status == Char::STATUS_DEAD ? mFont::font12 : mFont::font15;
        rows.push_back({c->name + " - " + mResources::levelWord + ": " + std::to_string(c->level), font, true});
    }
    paintRows(*this, g, mResources::list, mResources::noOtherPlayers, rows, visibleRows());
}

void GameScr::paintArenaList(mGraphics& g) {
    if (!isArenaListOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < arenaList.size(); ++i) {
        const auto m = arenaList.get(i);
        rows.push_back(m ? Row{m->first + " vs " + m->second, mFont::font11} : Row{});
    }
    paintRows(*this, g, mResources::list, mResources::emptyInfo, rows, visibleRows());
}

void GameScr::paintChallengeRanking(mGraphics& g) {
    if (!isChallengeRankingOpen) return;
    std::vector<Row> rows;
    for (int i = 0; i < rankingList.size(); ++i) {
        const auto r = rankingList.get(i);
        rows.push_back(r ? Row{r->name + " - " + r->text, mFont::font11} : Row{});
    }
    paintRows(*this, g, mResources::challenge, mResources::emptyInfo, rows, 3);
}

void GameScr::paintZoneList(mGraphics& g) {
    if (!isZoneListOpen) return;
    paintPanelFrame(g, mResources::areaWord, false);
}
