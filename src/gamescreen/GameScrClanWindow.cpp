// The clan window: its Info, Members, Warehouse, Statistics and Guardian tabs, and the soft keys
// of each tab.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Member.h"

namespace {

using gamescr::command;

constexpr int kGround = 0x001919, kCellOutline = 0xBB6611, kTextBoxOutline = 0x9C6531, kRowOutline = 0xD49960;
constexpr int kBoxOutline = 0xCF9F38, kBarGround = 0x263E06, kBarFill = 0x05AD0D;
// Unlocked stages use consecutive image ids from kStageIcon, 1692 to 1696 for the five stages, and
// the locked picture is the very next id. A sixth stage would therefore run into 1697, so kStages
// can't grow without moving these ids.
constexpr int kStageIcon = 1692, kLockedStageIcon = 1697, kStages = 5;
constexpr int kCursorImage = 942, kStarImage = 628, kThumbCellImage = 154;
constexpr int kLine = 12;
constexpr int kBeastRetryFrames = 100;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;

// An index past the end gives a shared empty string instead of throwing, so a shorter text list
// just draws blank. Callers rely on this for negative indexes too: cast to size_t they become huge
// and fail the same test. The result is a reference into the list, valid only while that list is
// unchanged.
const std::string& textAt(const std::vector<std::string>& list, size_t i) {
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

const std::string& label(size_t i) { return textAt(mResources::clanInfoLabels, i); }

std::string dotted(int64_t n) { return VardoUtil::formatNumber(std::to_string(n)); }

void draw(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

void drawShadowed(mGraphics& g, const std::shared_ptr<mFont>& font, const std::shared_ptr<mFont>& shadow,
                  const std::string& text, int x, int y) {
    // Without a font nothing is drawn; without a shadow font the text is still drawn, only plain.
    if (!font) return;
    if (shadow)
        font->drawString(g, text, x, y, mFont::LEFT, *shadow);
    else
        font->drawString(g, text, x, y, mFont::LEFT);
}

// The role's icon under the member's, and its tag: 1 elite, 2 elder, 3 chief elder, 4 master.
int roleIcon(int role) {
    switch (role) {
        case 1: return 1214;
        case 2: return 1217;
        case 3: return 1215;
        case 4: return 1216;
        default: return 0;
    }
}
// The tags are stored from the highest role down: role 4 reads entry 0 and role 1 reads entry 3. A
// role above 4 wraps to a huge index and yields the empty string.
const std::string& roleTag(int role) { return textAt(mResources::clanRoleTags, static_cast<size_t>(4 - role)); }

// A clan object whose name is still empty counts as no clan, so testing the pointer alone isn't
// equivalent.
bool hasClan() { return Char::clan && !Char::clan->name.empty(); }

// Also sets lineCount to 1, so a count left by a longer tab doesn't outlive the switch to an empty
// one.
void paintEmpty(mGraphics& g) {
    draw(g, mFont::font10, mResources::emptyInfo, GameScr::popupX + GameScr::popupWidth / 2, GameScr::popupY + 40,
         mFont::CENTER);
    GameScr::lineCount = 1;
}

}  // namespace

// Must skip the same entries as paintClanMembersTab, or the menus would act on another row than
// the highlighted one. With online-only set and members A online, B offline, C online,
// listSelected 1 gives C. A negative or too large selection gives null, which callers have to
// test.
std::shared_ptr<Member> GameScr::getSelectedClanMember() {
    // The listSelected-th member shown, so the menus act on the highlighted row.
    int row = 0;
    for (int i = 0; i < clanMembers.size(); ++i) {
        const auto m = clanMembers.get(i);
        if (!m || (clanOnlineOnly && !m->online)) continue;
        if (row++ == listSelected) return m;
    }
    return nullptr;
}

// Draws text wrapped to width: the first line always, later ones only when they pass the scroll
// test. paintY moves only past continuation lines that were drawn, so it can't serve as the height
// of the whole text; paintClanInfoTab works that out from the wrapped line count instead.
void GameScr::drawWrappedTextTo(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                                int align, int width) {
    if (!font) return;
    const auto lines = font->wrapToArray(text, width);
    const int step = listScroll.itemSize, top = listScroll.cmy;
    for (size_t k = 0; k < lines.size(); ++k) {
        const int n = static_cast<int>(k);
        if (k == 0) {
            font->drawString(g, lines[k], x, y, align);
            continue;
        }
        if (y + n * step >= top - kLine && n * step < top + popupHeight - 44) {
            font->drawString(g, lines[k], x, y + kLine * n, align);
            paintY += kLine;
        }
        // Counted whether or not the line was drawn, so the scroll range doesn't change with the
        // scroll position. The first line isn't added, as the caller's base count already holds
        // it: a text of four lines adds three.
        ++lineCount;
    }
}

void GameScr::paintClanWindow(mGraphics& g) {
    if (!isClanWindowOpen) return;
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    // The clamp covers the title only. A panelTab outside 0 to 4 shows the nearest tab's title
    // over an empty frame, since the switch below paints nothing for it.
    paintPopupTitle(g, textAt(mResources::clanTabNames, static_cast<size_t>(std::clamp(panelTab, 0, 4))), true);
    switch (panelTab) {
        case 0: paintClanInfoTab(g); break;
        case 1: paintClanMembersTab(g); break;
        case 2: {
            gridX = popupX + 3;
            gridY = popupY + 32;
            g.setColor(kGround);
            g.fillRect(gridX - 1, gridY - 1, gridColumns * listRowHeight + 3, 5 * listRowHeight + 3);
            // Built once and filled with null items, so that without a clan the grid is still
            // given a full set of slots, all empty.
            static const std::vector<std::shared_ptr<Item>> empty(Clan::WAREHOUSE_SLOTS);
            paintBagGrid(g, Char::clan ? Char::clan->warehouse : empty);
            break;
        }
        case 3: paintClanLogTab(g); break;
        case 4: paintClanBeasts(g); break;
        default: break;
    }
    // Tabs narrow the clip to their scroll area and some return without restoring it, so it is
    // reset here for whatever is painted next.
    resetClip(g);
}

void GameScr::paintClanInfoTab(mGraphics& g) {
    if (!hasClan()) return paintEmpty(g);
    const auto& clan = *Char::clan;
    const int s = listRowHeight;
    // With unlockCount 2 the row shows images 1692 and 1693, then the locked picture three times.
    // The highlight needs focusArea 1; focusArea 2 belongs to the text box below.
    for (int j = 0; j < kStages; ++j) {
        const int x = popupX + s * j + 18, y = popupY + 32;
        g.setColor(kGround);
        g.fillRect(x, y, s - 2, s - 2);
        g.setColor(focusArea == 1 && j == selectedIndex ? Paint::COLOR_5 : kCellOutline);
        g.drawRect(x, y, s - 2, s - 2);
        SmallImage::drawSmallImage(g, j < clan.unlockCount ? kStageIcon + j : kLockedStageIcon, x + (s - 2) / 2,
                                   y + (s - 2) / 2, 0, kCentre);
    }
    const int boxX = popupX + 7, boxY = popupY + 60, boxW = popupWidth - 14, boxH = popupHeight - 68;
    if (focusArea == 2) {
        g.setColor(Paint::COLOR_3);
        g.fillRect(boxX, boxY, boxW, boxH);
        g.setColor(Paint::COLOR_5);
    } else {
        g.setColor(kTextBoxOutline);
    }
    g.drawRect(boxX, boxY, boxW, boxH);

    gridX = popupX + 17;
    gridY = popupY + 62;
    // The base count, set afresh on each paint because wrapped fields add their extra lines to it.
    // Without the reset the count would grow from frame to frame.
    lineCount = 12;
    // Configured once before drawing, since the clip and the line test in drawWrappedTextTo read
    // listScroll, and again at the end, when the final line count is known.
    listScroll.configure(12, kLine, popupX, popupY + 62, popupWidth, popupHeight - 72, true, 1);
    listScroll.setClip(g);
    int y = gridY;
    const auto line = [&](const std::shared_ptr<mFont>& font, const std::string& text) {
        draw(g, font, text, gridX, y, mFont::LEFT);
        y += kLine;
    };
    // Draws a field that may need several lines and moves y past all of them: three lines move it
    // by 36. The text is wrapped a second time for that count, because drawWrappedTextTo returns
    // nothing. Both calls must use the same width, or the next field would overlap or leave a gap.
    const auto wrappedLine = [&](const std::string& text) {
        paintY = y;
        if (mFont::font10 && mFont::font10->getWidth(text) > infoWidth - 10) {
            drawWrappedTextTo(g, mFont::font10, text, gridX, y, mFont::LEFT, popupWidth - 20);
            y += kLine * static_cast<int>(mFont::font10->wrapToArray(text, popupWidth - 20).size());
        } else {
            line(mFont::font10, text);
        }
    };
    const std::string coin = " " + mResources::coinWord, times = " " + mResources::timesWord;
    line(mFont::font4, label(0) + clan.name);
    line(mFont::font9, label(1) + clan.leader);
    // The member limit is derived from the level, not stored: level 3 shows 60.
    line(mFont::font10, label(2) + std::to_string(clan.memberCount) + "/" + std::to_string(45 + 5 * clan.level));
    line(mFont::font10, label(3) + std::to_string(clan.level));
    line(mFont::font10, label(4) + std::to_string(clan.exp) + "/" + std::to_string(clan.expNext));
    line(mFont::font10, label(5) + dotted(clan.budget) + coin);
    line(mFont::font10, label(8) + dotted(clan.maintenanceFee) + coin);
    line(mFont::font10, label(9) + dotted(clan.upgradeFee) + coin);
    wrappedLine(label(10) + std::to_string(clan.territoryEntriesLeft) + times);
    wrappedLine(label(12) + std::to_string(clan.cardUsesLeft) + times);
    line(mFont::font10, label(6) + clan.founded);
    // The wrapped notice is kept between frames and made here only while the list is empty. Code
    // that changes the notice or the popup's width has to clear clanNoticeLines, or the old lines
    // stay on screen.
    if (clanNoticeLines.empty() && !clan.notice.empty() && mFont::font11)
        clanNoticeLines = mFont::font11->wrapToArray(clan.notice, popupWidth - 20);
    paintY = y;
    drawCodedLines(g, mFont::font11, clanNoticeLines, gridX, y, mFont::LEFT);
    // The cursor sits two pixels below the top of its row, as rows start at popupY + 62: row 3
    // puts it at popupY + 100.
    if (focusArea == 2 && listSelected >= 0)
        SmallImage::drawSmallImage(g, kCursorImage, gridX - 8, popupY + listSelected * kLine + 64, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    listScroll.configure(lineCount, kLine, popupX, popupY + 62, popupWidth, popupHeight - 72, true, 1);
}

void GameScr::paintClanMembersTab(mGraphics& g) {
    gridX = popupX + 5;
    gridY = popupY + 32;
    // Cleared before the early return, so openClanMenu doesn't see the count of an earlier, longer
    // list.
    clanRowCount = 0;
    if (clanMembers.empty()) return paintEmpty(g);
    // A row is one and a half cells high to hold three lines of text: a cell of 28 gives a row of
    // 42.
    const int s = listRowHeight, h = s + s / 2, w = popupWidth;
    g.setColor(kGround);
    g.fillRect(gridX - 2, gridY - 2, w - 6, 5 * s + 8);
    listScroll.setClip(g, gridX, gridY, w - 3, (Main::isPC ? 5 : 4) * s + 6);
    int rows = 0;
    for (int i = 0; i < clanMembers.size(); ++i) {
        const auto m = clanMembers.get(i);
        if (!m || (clanOnlineOnly && !m->online)) continue;
        // Placed and tested by its position among the shown members.
        const int r = rows++;
        // Rows outside the view are skipped only after being counted, so positions and the total
        // stay right. With s 28, h 42 and cmy 100, rows 0 and 1 (at 0 and 42) lie before 58 and
        // row 6 (at 252) lies past 248, so rows 2 to 5 are drawn.
        if (r * h < listScroll.cmy - h || r * h > listScroll.cmy + 5 * s + 8) continue;
        const int top = gridY + r * h;
        const bool selected = r == listSelected;
        g.setColor(selected ? Paint::COLOR_2 : Paint::COLOR_1);
        g.fillRect(gridX + 2, top + 2, w - 15, h - 4);
        g.setColor(selected ? Paint::COLOR_5 : kRowOutline);
        g.drawRect(gridX + 2, top + 2, w - 15, h - 4);
        SmallImage::drawSmallImage(g, m->icon, gridX + 12, top + 13, 0, kCentre);
        // Any role outside 1 to 4 becomes 0, which means no icon, no tag, and the name starting
        // where the tag would have been.
        const int role = m->role >= 1 && m->role <= 4 ? m->role : 0;
        if (role) SmallImage::drawSmallImage(g, roleIcon(role), gridX + 12, top + 30, 0, kCentre);
        const int y = top + 5;
        if (role) {
            if (m->online)
                drawShadowed(g, mFont::font11, mFont::font12, roleTag(role) + " ", gridX + 22, y);
            else
                draw(g, mFont::font12, roleTag(role) + " ", gridX + 22, y, mFont::LEFT);
        }
        const auto& grey = mFont::font12;
        draw(g, m->online ? mFont::font10 : grey, m->name + " - " + mResources::levelWord + ": " + std::to_string(m->level),
             role ? gridX + 45 : gridX + 22, y, mFont::LEFT);
        draw(g, m->online ? mFont::font15 : grey, label(7) + std::to_string(m->contribution), gridX + 22, y + 11,
             mFont::LEFT);
        draw(g, m->online ? mFont::font14 : grey, label(11) + std::to_string(m->weekContribution), gridX + 22, y + 21,
             mFont::LEFT);
    }
    // Includes the rows skipped as out of view, so the list can scroll to its last shown member.
    // openClanMenu reads this value later.
    clanRowCount = rows;
    listScroll.configure(rows, h, gridX, gridY, w - 3, 5 * s + 4, true, 1);
    lineCount = rows;
    // The footer is painted after the reset so that the list's clip doesn't cut it.
    resetClip(g);
    paintIndexFooter(g);
}

void GameScr::paintClanLogTab(mGraphics& g) {
    if (!hasClan() || Char::clan->log.empty()) return paintEmpty(g);
    lineCount = 1;
    gridX = popupX + 17;
    gridY = popupY + 34;
    infoWidth = popupWidth - 30;
    listScroll.setClip(g);
    // Cached like the clan notice: a changed log is wrapped again only after clanLogLines has been
    // emptied.
    if (clanLogLines.empty() && mFont::font10) clanLogLines = mFont::font10->wrapToArray(Char::clan->log, popupWidth - 20);
    paintY = gridY;
    drawCodedLines(g, mFont::font10, clanLogLines, gridX, gridY, mFont::LEFT);
    if (focusArea == 1 && listSelected >= 0)
        SmallImage::drawSmallImage(g, kCursorImage, gridX - 8, popupY + listSelected * kLine + 36, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    listScroll.configure(lineCount, kLine, popupX, popupY + 35, popupWidth, popupHeight - 44, true, 1);
}

void GameScr::paintClanBeasts(mGraphics& g) {
    setupBeastLayout();
    const int boxX = popupX + 25, boxY = popupY + 60, boxW = popupWidth - 50, boxH = 70;
    const int barW = popupWidth - 49, barH = 10, barY = popupY + 120, barX = GameCanvas::w / 2 - barW / 2;
    g.setColor(kBoxOutline);
    g.drawRect(boxX - 1, boxY - 1, boxW + 1, boxH + 1);
    g.setColor(kGround);
    g.fillRect(boxX, boxY, boxW, boxH);
    if (clanBeasts.empty()) return;
    // Repairs a selection left over from a longer list. It must follow the empty test above, since
    // index 0 needs at least one entry.
    if (selectedBeast < 0 || selectedBeast >= clanBeasts.size()) selectedBeast = 0;
    const auto beast = clanBeasts.get(selectedBeast);
    if (beast) {
        draw(g, mFont::font7, beast->name, GameCanvas::w / 2, popupY + 30, mFont::CENTER);
        g.setClip(boxX, boxY, boxW, boxH);
        // The picture is centred ten pixels high because the progress bar covers the box's lowest
        // ten rows, popupY + 120 to 130.
        SmallImage::drawSmallImage(g, beast->picture, boxX + boxW / 2, boxY + boxH / 2 - 10, 0, kCentre);
        resetClip(g);
        // A negative readyInMs marks a beast that is ready and has stars, progress and values to
        // show; zero or more means it is still waited for.
        if (beast->readyInMs < 0) {
            // Each star shifts the row's start left by half the 12-pixel spacing, which keeps the
            // row in place as it grows: three stars stand at popupX + 77, 89 and 101.
            for (int i = 0; i < beast->stars; ++i)
                SmallImage::drawSmallImage(g, kStarImage, popupX + 95 + 12 * i - 6 * beast->stars, popupY + 50, 0,
                                           kCentre);
            g.setColor(kBarGround);
            g.fillRect(barX, barY, barW, barH);
            // Widened to 64 bits before multiplying, so a large progress can't overflow. 300 of
            // 1000 on a bar of 126 fills 37 pixels; a maximum of zero fills none instead of
            // dividing by it, and the clamp holds progress beyond the maximum inside the bar.
            const int filled = beast->progressMax > 0
                                   ? static_cast<int>(static_cast<int64_t>(beast->progress) * barW / beast->progressMax)
                                   : 0;
            g.setColor(kBarFill);
            g.fillRect(barX, barY, std::clamp(filled, 0, barW), barH);
            g.setColor(kBoxOutline);
            g.drawRect(barX, barY, barW, barH);
            draw(g, mFont::font10, std::to_string(beast->progress) + "/" + std::to_string(beast->progressMax),
                 barX + barW / 2, barY - 2, mFont::CENTER);
            for (int i = 0; i < beast->statLines.size(); ++i)
                draw(g, mFont::font11, beast->statLines.get(i), boxX + boxW / 2, barY + 15 + 10 * i, mFont::CENTER);
        } else {
            beastTimeText = Res::remainingTimeText(beast->receivedAt, beast->readyInMs);
            if (!beastTimeText.empty()) {
                // The counter drops only on paints where the time text is empty. At 0 or 1 the
                // request goes out at once; after that the reset to 100 lets the hundredth such
                // paint send the next.
                draw(g, mFont::font11, beast->waitText + " " + beastTimeText, boxX, barY + 15, mFont::LEFT);
            } else if (beastRetryCounter-- <= 1) {
                // Grown meanwhile: ask again, then every 100 frames until the answer comes.
                Service::getInstance().requestClanWarehouse();
                beastRetryCounter = kBeastRetryFrames;
            }
        }
    }
    for (int i = 0; i < clanBeasts.size(); ++i) {
        const auto b = clanBeasts.get(i);
        // x and y are the cell's centre, hence the half-size offsets below. A null entry still
        // gets its cell, so positions keep matching selectedBeast.
        const int x = beastRowX + 23 * i, y = beastRowY, half = beastCellSize / 2;
        g.setColor(0x000000);
        g.fillRect(x - half, y - half, beastCellSize, beastCellSize);
        SmallImage::drawSmallImage(g, kThumbCellImage, x, y, 0, kCentre);
        g.setColor(i == selectedBeast ? Paint::COLOR_5 : kCellOutline);
        g.drawRect(x - half, y - half, beastCellSize, beastCellSize);
        if (b) SmallImage::drawSmallImage(g, b->icon, x, y, 0, kCentre);
    }
}

void GameScr::openClanMenu() {
    if (isItemInfoOpen) return;
    // Both keys are cleared first, so tabs without a case, and cases that add nothing, end with no
    // key from the previous tab. With the item info open the method returns earlier and leaves the
    // keys alone.
    left = nullptr;
    center = nullptr;
    const auto me = Char::myChar();
    const int role = me->clanRole;
    const auto& roles = mResources::clanRoleNames;
    switch (panelTab) {
        case 0:
            if (role >= 2 && role <= 4)
                left = command(textAt(roles, static_cast<size_t>(4 - role)), kClanMenuAction);
            if (hasClan())
                center = focusArea == 1 ? command(mResources::view, kClanStageViewAction)
                                        : command(textAt(mResources::clanMenuNames, 3), kClanContributeMenuAction);
            break;
        case 1: {
            const auto m = getSelectedClanMember();
            if (!m) break;
            // Roles 3 and 4 see their own role name as the caption, entries 1 and 0; the others
            // get entry 4 of the same list.
            left = command(role == 4 || role == 3 ? textAt(roles, static_cast<size_t>(4 - role)) : textAt(roles, 4),
                           kClanMemberMenuAction);
            // No select key on the player's own row. The member's name travels with the command,
            // so the action doesn't depend on the selection staying put.
            if (m->name != me->name && !(clanOnlineOnly && clanRowCount == 0))
                center = command(mResources::select, kNameMenuAction, m->name);
            break;
        }
        case 2:
            if (focusArea == 1 && Char::clan) {
                left = command(mResources::select, kClanStorageMenuAction);
                if (GameCanvas::w < 320)
                    center = command(GameCanvas::isTouch ? mResources::view : "", kClanStorageItemAction);
            }
            break;
        default: break;
    }
}
