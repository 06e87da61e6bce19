// The bodies of the stall, conversion and delivery panels, and the market list of other
// players' offers.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace {

using ItemPtr = std::shared_ptr<Item>;

constexpr int kEmptyCellImage = 154, kArrowImage = 942;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kCellOutline = 0xBB6611, kFocusOutline = 0xFFFFFF, kUnlockedCell = 0x002F33, kEmptySlot = 0x001919;
// Compared only with the player's coins to choose the font of the fee and tax lines. The painter
// takes nothing from the player.
constexpr int kStallFee = 5000;
// Height in rows of the scrolling window in the delivery grid and the market list. Longer content
// scrolls inside it.
constexpr int kVisibleRows = 5;

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

void outline(mGraphics& g, int x, int y, int colour) {
    g.setColor(colour);
    g.drawRect(x, y, GameScr::listRowHeight, GameScr::listRowHeight);
}

// The fill starts one pixel up and left of the slot and is three pixels larger than the row
// height, so the outline that callers draw afterwards at the same x and y lies on it.
void paintEmptySlot(mGraphics& g, int x, int y) {
    const int r = GameScr::listRowHeight;
    g.setColor(kEmptySlot);
    g.fillRect(x - 1, y - 1, r + 3, r + 3);
    SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
}

// Gives null for an index outside the list, so the three conversion slots can be read even while
// the vector is shorter. Callers test the pointer and not the size.
ItemPtr at(const std::vector<ItemPtr>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

// The result is used as a divisor when a cell index is split into column and row, so a zero or
// negative setting falls back to 6.
int columns() { return GameScr::gridColumns > 0 ? GameScr::gridColumns : 6; }

// Shared by the delivery and market panels for the state where their list pointer is still null. A
// list that is there but empty is painted differently.
void paintSpinnerAndWait(mGraphics& g) {
    GameCanvas::paintSpinner(GameScr::popupX + 90, GameScr::popupY + 75, g, false);
    drawText(g, mFont::font7, mResources::pleaseWait, GameScr::popupX + 90, GameScr::popupY + 90, mFont::CENTER);
}

}  // namespace

// ---- the stall

void GameScr::paintStallBody(mGraphics& g, const std::vector<std::string>& titles) {
    // An exception ends only this body's painting. It is logged, and the caller carries on with
    // the frame.
    try {
        const int r = listRowHeight;
        paintOneSlotFrame(g, titles);
        // cx is the middle of the slot, and the captions, fee lines and slot share it. With a row
        // height of 28 the slot starts at popupX + 74 and cx is popupX + 88.
        const int sx = popupX + 74, sy = popupY + r + 40, cx = sx + r / 2;
        drawText(g, mFont::font10, mResources::itemsAndStones, cx, sy - r / 2 - 4, mFont::CENTER);
        // The background is painted whether or not there is an item. The item, its quantity and
        // the outline go over it in that order, so the outline stays visible.
        paintEmptySlot(g, sx, sy);
        if (stallItem) {
            paintItemCell(g, stallItem, sx, sy, 0, 0);
            if (stallItem->quantity > 1 && mFont::font17)
                mFont::font17->drawString(g, std::to_string(stallItem->quantity), sx + r, sy + r / 2 + 6, mFont::RIGHT);
        }
        // The highlight needs both the focus and an item; an empty slot keeps the plain outline
        // even when focused.
        outline(g, sx, sy, focusArea == 1 && stallItem ? kFocusOutline : kCellOutline);
        drawText(g, mFont::font10, mResources::priceInCoins, cx, sy + 3 * r / 2 + 2, mFont::CENTER);
        // Exactly 5000 coins keeps the normal font; 4999 switches to the other one.
        const auto& feeFont = Char::myChar()->xu < kStallFee ? mFont::font13 : mFont::font10;
        // The text is centred on cx, so the nearer panel edge limits it: twice that distance, less
        // 8 pixels of margin. In a panel 175 wide with cx 88 from the left, the right side leaves
        // 87, which gives 2 * 87 - 8 = 166.
        const int feeWidth = 2 * std::min(cx - popupX, popupX + popupWidth - cx) - 8;
        // The pairs hold pointers to the resource strings, so no text is copied on each frame.
        // Each line picks its own fitting font, and the two may therefore differ in size.
        if (feeFont)
            for (const auto& [text, y] : {std::pair{&mResources::saleFee, popupHeight - 25},
                                          std::pair{&mResources::saleTax, popupHeight - 13}})
                feeFont->fitting(*text, feeWidth).drawString(g, *text, cx, popupY + y, mFont::CENTER);
        // The position is set again on each paint, before the field draws itself, so the field
        // follows the popup when that is moved or centred anew.
        if (inputField) {
            inputField->x = popupX + 40;
            inputField->y = popupY + 130;
            inputField->paint(g);
        }
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintStallBody ") + e.what());
    }
}

// ---- the conversion

void GameScr::paintConvertBody(mGraphics& g, const std::vector<std::string>& titles) {
    try {
        const int r = listRowHeight, cols = columns();
        // gridRows is a member shared with other panels, so it is set here before the grid below
        // is sized from it.
        gridRows = 3;
        resetClip(g);
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        // An index outside the titles falls back to the first one. The empty list is caught
        // separately on the next line, where index 0 would not exist either.
        const int tab = panelTab >= 0 && panelTab < static_cast<int>(titles.size()) ? panelTab : 0;
        paintPopupTitle(g, titles.empty() ? std::string{} : titles[static_cast<size_t>(tab)], titles.size() > 1);
        gridX = popupX + 3;
        gridY = popupY + r + 34;
        // The order in convertSlots is fixed: 0 is the source, 1 the target and 2 the material.
        // Each may be null and is then painted as empty.
        const auto source = at(convertSlots, 0), target = at(convertSlots, 1), material = at(convertSlots, 2);
        const int sx = popupX + 45, tx = popupX + 100, sy = popupY + 31;
        if (source) {
            paintItemCell(g, source, sx, sy, 0, 0);
            drawText(g, mFont::font11, "(+" + std::to_string(source->upgrade) + ")", popupX + 40, popupY + r / 2 + 26,
                     mFont::RIGHT);
        } else {
            paintEmptySlot(g, sx, sy);
        }
        outline(g, sx, sy, kCellOutline);
        SmallImage::drawSmallImage(g, kArrowImage, popupX + 88, gridY - 15, 0, kCentre);
        if (target && target->template_) {
            // What the target becomes: the source's upgrade when the kinds match and the target's
            // template level is not lower. The slot's own item is left as it is.
            const auto copy = target->clone();
            // With a +8 source of level 40, a level 50 target of the same type is shown as +8,
            // while a level 30 target keeps its own number. Without a source the copy also shows
            // the target's own upgrade.
            if (source && source->template_ && source->template_->type == target->template_->type &&
                target->template_->level >= source->template_->level)
                copy->upgrade = source->upgrade;
            paintItemCell(g, copy, tx, sy, 0, 0);
            drawText(g, mFont::font11, "(+" + std::to_string(copy->upgrade) + ")", popupX + r + 110,
                     popupY + r / 2 + 26, mFont::LEFT);
        } else {
            paintEmptySlot(g, tx, sy);
        }
        outline(g, tx, sy, kCellOutline);
        // Drawn after both plain outlines so that it covers one of them. In area 1 selectedIndex
        // names the source or target; in area 2 the same member is a grid cell.
        if (focusArea == 1 && (selectedIndex == 0 || selectedIndex == 1))
            outline(g, selectedIndex == 0 ? sx : tx, sy, kFocusOutline);

        g.setColor(0x000000);
        g.fillRect(gridX - 1, gridY - 1, cols * r + 3, r * gridRows + 3);
        // The remainder gives the column and the quotient the row. With 6 columns, index 8 is
        // column 2 of row 1, both counted from 0.
        for (int i = 0; i < cols * gridRows; ++i) {
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            outline(g, x, y, kCellOutline);
        }
        // The material takes the first grid cell. The fill for an unlocked one is inset by a pixel
        // so that it leaves the outline drawn in the loop above, and the icon must come after the
        // fill.
        if (material && material->template_) {
            if (!material->locked) {
                g.setColor(kUnlockedCell);
                g.fillRect(gridX + 1, gridY + 1, r - 1, r - 1);
            }
            SmallImage::drawSmallImage(g, material->template_->iconId, gridX + r / 2, gridY + r / 2, 0, kCentre);
        }
        // A negative index means no cell is selected; without the check, -1 would draw the outline
        // left of the grid.
        if (focusArea == 2 && selectedIndex >= 0)
            outline(g, gridX + selectedIndex % cols * r, gridY + selectedIndex / cols * r, kFocusOutline);

        // Missing rule lines become empty text, so rules 0 to 2 can be read without checking how
        // many the language supplies.
        const auto rule = [](size_t i) {
            const auto& rules = mResources::convertRuleLines;
            return i < rules.size() ? rules[i] : std::string{};
        };
        const int y0 = gridY + r * gridRows;
        if (Main::isPC)
            paintPopupHints(g, {"- " + rule(0), "- " + rule(1), "- " + rule(2)}, gridX, y0 + 10);
        else
            paintSideNotes(g, {"- " + rule(0) + " " + rule(1), "- " + rule(2)}, 3);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi paintCOnvert ") + e.what());
    }
}

// ---- the delivery

void GameScr::paintDeliveryBody(mGraphics& g, const std::vector<std::string>& titles,
                                const std::vector<std::shared_ptr<Item>>* items) {
    try {
        const int r = listRowHeight, cols = columns();
        resetClip(g);
        paintBagFrame(g, titles, true);
        // Null means the list has not been supplied yet and shows the wait text. An empty list
        // goes on and paints a grid of empty cells.
        if (!items) {
            paintSpinnerAndWait(g);
            return;
        }
        const int n = static_cast<int>(items->size());
        // Up to 30 items use the fixed five rows. Above that the row count is rounded up: 31 items
        // in 6 columns give 5 full rows and a remainder of 1, so 6 rows.
        gridRows = n <= 30 ? kVisibleRows : n / cols + (n % cols ? 1 : 0);
        listScroll.configure(gridRows, r, gridX, gridY, r * cols, r * kVisibleRows, true, cols);
        // The clip reaches two pixels past the grid on each side, leaving room for the outlines of
        // the edge cells.
        listScroll.setClip(g, gridX - 2, gridY - 2, r * cols + 4, r * kVisibleRows + 4);
        for (int i = 0; i < gridRows * cols; ++i) {
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            outline(g, x, y, kCellOutline);
        }
        for (int i = 0; i < n; ++i) {
            const auto& it = (*items)[static_cast<size_t>(i)];
            // A skipped entry leaves its cell empty and does not move later items up, so the list
            // index stays equal to the cell index.
            if (!it || !it->template_) continue;
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            if (!it->locked) {
                g.setColor(kUnlockedCell);
                g.fillRect(x + 1, y + 1, r - 1, r - 1);
                // The fill has just covered the cell image from the first loop, so it is drawn
                // again beneath the icon.
                SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            }
            SmallImage::drawSmallImage(g, it->template_->iconId, x + r / 2, y + r / 2, 0, kCentre);
        }
        if (focusArea > 0 && selectedIndex >= 0) {
            const int x = gridX + selectedIndex % cols * r, y = gridY + selectedIndex / cols * r;
            outline(g, x, y, kFocusOutline);
            paintSlotCursor(g, x, y);
        }
        resetClip(g);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintDeliveryBody ") + e.what());
        // Repeated here because an exception jumps past the reset above, and a clip left in place
        // would cut whatever is painted next.
        resetClip(g);
    }
}

// ---- the market list

void GameScr::paintMarketList(mGraphics& g) {
    if (!isMarketOpen) return;
    try {
        const int r = listRowHeight;
        // On a large screen the list takes half the popup plus 20 pixels, for example 220 of 400.
        // The frame itself still spans the whole popup.
        const int w = GameCanvas::isLargeScreen ? popupWidth / 2 + 20 : popupWidth;
        resetClip(g);
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        const auto& names = mResources::priceListNames;
        paintPopupTitle(g, panelTab >= 0 && panelTab < static_cast<int>(names.size()) ? names[static_cast<size_t>(panelTab)]
                                                                                      : std::string{},
                        true);
        gridX = popupX + 5;
        gridY = popupY + 33;
        g.setColor(kEmptySlot);
        g.fillRect(gridX - 2, gridY - 2, w - 6, r * kVisibleRows + 4);
        // Null shows the wait text, an empty list the "empty" text below. Both return before the
        // list clip is set, so neither has one to undo.
        if (!priceStands) {
            paintSpinnerAndWait(g);
            return;
        }
        const auto& stands = *priceStands;
        lineCount = static_cast<int>(stands.size());
        if (stands.empty()) {
            drawText(g, mFont::font10, mResources::emptyInfo, popupX + w / 2, popupY + 40, mFont::CENTER);
            return;
        }
        resetClip(g);
        listScroll.configure(lineCount, r, gridX, gridY, w - 3, r * kVisibleRows, true, 1);
        listScroll.setClip(g, gridX, gridY, w - 3, r * kVisibleRows);
        const int scroll = listScroll.cmy;
        const int64_t now = platform::wallClockMs() / 1000;
        const int f = mFont::font17 ? mFont::font17->getHeight() : 0;
        for (int i = 0; i < lineCount; ++i) {
            const auto& stand = stands[static_cast<size_t>(i)];
            // A skipped stand leaves a blank row, so row numbers still match selectedIndex.
            if (!stand || !stand->item || !stand->item->template_) continue;
            // Skips rows outside the window, with one row of margin above it. With a row height of
            // 28 and a scroll of 56, row 0 is skipped at the top, and at the bottom the limit is
            // 200, so row 7 at 196 is painted and row 8 at 224 is not.
            if (i * r < scroll - r || i * r >= scroll + r * kVisibleRows + 4) continue;
            const auto& item = stand->item;
            const int ry = gridY + i * r;
            const bool selected = i == selectedIndex;
            g.setColor(selected ? Paint::COLOR_2 : Paint::COLOR_1);
            g.fillRect(gridX + 2, ry + 2, w - 15, r - 4);
            g.setColor(selected ? kFocusOutline : 0xD49960);
            g.drawRect(gridX + 2, ry + 2, w - 15, r - 4);
            g.setColor(0x000000);
            g.fillRect(gridX + 4, ry + 4, r - 1, r - 8);
            g.setColor(selected ? kFocusOutline : kCellOutline);
            g.drawRect(gridX + 4, ry + 4, r - 1, r - 8);
            // The frame cycles through 0, 1 and 2 and is stored in the item. As this comes after
            // the row check, icons scrolled out of view stand still.
            if (GameCanvas::gameTick % 6 == 0) item->iconFrame = (item->iconFrame + 1) % 3;
            if (item->hasOption155()) {
                g.setColor(0xAE00FF);
                g.drawRect(gridX + 5, ry + 5, r - 3, r - 10);
            }
            SmallImage::drawSmallImageFrame(g, item->template_->iconId, gridX + r / 2, ry + r / 2, 0, kCentre,
                                            item->iconFrame);
            if (item->quantity > 1 && mFont::font17)
                mFont::font17->drawString(g, std::to_string(item->quantity), gridX + r, ry + r / 2 + 2, mFont::RIGHT);
            const int textX = gridX + r + 7, y1 = ry + r / 2 - f - 2, y2 = ry + r / 2 - f + 9;
            drawText(g, mFont::font10, mResources::sellerWord + ": " + stand->seller, textX, y1, mFont::LEFT);
            drawText(g, mFont::font10,
                     mResources::price + ": " + VardoUtil::formatNumber(std::to_string(stand->price)) + " " +
                         mResources::coinWord,
                     textX, y2, mFont::LEFT);
            // Seconds left, counted from the moment the entry was received and added up in 64
            // bits. With extra 3600, received at second 1000, second 1600 leaves 3000. A past
            // deadline gives a negative number, which falls into the "nearly" branch.
            const int64_t left = int64_t{stand->extra} + stand->receivedAt - now;
            const int timeX = gridX + w - 30;
            if (left < 60) {
                drawText(g, mFont::font14, mResources::nearlyWord, timeX, y1, mFont::CENTER);
                drawText(g, mFont::font14, mResources::secondsWord, timeX, y2, mFont::CENTER);
            } else {
                drawText(g, mFont::font15, mResources::remainWord, timeX, y1, mFont::CENTER);
                // The value is capped before the cast so that a very long time cannot wrap to a
                // negative int.
                drawText(g, mFont::font15, VardoUtil::secondsToText(static_cast<int>(std::min<int64_t>(left, INT32_MAX))),
                         timeX, y2, mFont::CENTER);
            }
        }
        // The clip is lifted before the footer, which would otherwise be cut to the list area.
        resetClip(g);
        paintIndexFooter(g);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintMarketList ") + e.what());
        resetClip(g);
    }
}
