// The bodies of the refine panels (stone, crystal, gem with its experience bar) and of the gem
// inlay, cut and removal panels, and the details request of a gem or item whose options have
// not arrived.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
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
#include "net/Service.h"
#include "platform/Clock.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

using ItemPtr = std::shared_ptr<Item>;

constexpr int kEmptyCellImage = 154;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kCellOutline = 0xBB6611, kFocusOutline = 0xFFFFFF;
constexpr int kUnlockedCell = 0x002F33, kEmptySlot = 0x001919, kUnlockedStone = 0x455555;
constexpr int kGemExpOption = 104, kInlayPriceOption = 123, kRemovePriceOption = 122;
constexpr int kBarWidth = 60, kBarHeight = 5;
constexpr int kHintWidth = 130;
constexpr int64_t kDetailsRetryMs = 2000;

std::string dotted(int64_t n) { return VardoUtil::formatNumber(std::to_string(n)); }

// Coins and yen together, the sum that prices in kin are compared with. The cast comes before the
// addition so that two large 32-bit amounts cannot overflow.
int64_t ownMoney() {
    const auto me = Char::myChar();
    return static_cast<int64_t>(me->xu) + me->yen;
}

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

// The value of the item's option of that template; 0 without one.
int optionValue(const Item& item, int templateId) {
    // Options that have not arrived read as 0, the same as a missing option, so a price or
    // experience taken from here is 0 until the details are there. The first match wins.
    if (!item.options) return 0;
    for (int i = 0; i < item.options->size(); ++i) {
        const ItemOption o = item.options->get(i);
        if (o.template_ && o.template_->id == templateId) return o.param;
    }
    return 0;
}

// The row of the gem experience table of a level; none outside 0 to 10.
const std::array<int, 2>* gemExpRow(int level) {
    // Callers use column 0 of the row as the experience the level needs and column 1 as what a gem
    // of that level gives; they rely on the null for a level outside the table.
    if (level < 0 || level >= static_cast<int>(GameScr::gemExpTable.size())) return nullptr;
    return &GameScr::gemExpTable[static_cast<size_t>(level)];
}

// Stops at the end of the list, so a list with fewer lines yields fewer hints and no bad index.
// From 1 with count 3 takes entries 1, 2 and 3.
std::vector<std::string> slice(const std::vector<std::string>& lines, size_t from, size_t count) {
    std::vector<std::string> out;
    for (size_t i = from; i < lines.size() && i < from + count; ++i) out.push_back(lines[i]);
    return out;
}

// The frame and title strip of a body; the grid origin and rows as given.
void paintBodyChrome(GameScr& s, mGraphics& g, const std::vector<std::string>& titles) {
    GameScr::resetClip(g);
    if (GameCanvas::painter)
        GameCanvas::painter->paintFrame(GameScr::popupX, GameScr::popupY, GameScr::popupWidth, GameScr::popupHeight, g);
    const int tab = GameScr::panelTab >= 0 && GameScr::panelTab < static_cast<int>(titles.size()) ? GameScr::panelTab : 0;
    s.paintPopupTitle(g, titles.empty() ? std::string{} : titles[static_cast<size_t>(tab)], titles.size() > 1);
}

// An empty slot: the dark square one pixel up and left of the cell and the empty-cell frame.
void paintEmptySlot(mGraphics& g, int x, int y) {
    const int r = GameScr::listRowHeight;
    g.setColor(kEmptySlot);
    g.fillRect(x - 1, y - 1, r + 3, r + 3);
    SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
}

void outline(mGraphics& g, int x, int y, int colour) {
    g.setColor(colour);
    g.drawRect(x, y, GameScr::listRowHeight, GameScr::listRowHeight);
}

// The fallback of 6 keeps the divisions and remainders of the grid code away from zero when
// gridColumns is not set.
int columns() { return GameScr::gridColumns > 0 ? GameScr::gridColumns : 6; }

// The empty cells of the current grid with their outlines.
void paintGridCells(mGraphics& g, int count) {
    const int r = GameScr::listRowHeight, cols = columns();
    for (int i = 0; i < count; ++i) {
        // With 6 columns, cell 7 is column 1 of row 1, both counted from 0. Cells are r apart and
        // their outlines r wide, so neighbours share one border line.
        const int x = GameScr::gridX + i % cols * r, y = GameScr::gridY + i / cols * r;
        SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
        outline(g, x, y, kCellOutline);
    }
}

void focusCell(mGraphics& g) {
    if (GameScr::selectedIndex < 0) return;
    const int r = GameScr::listRowHeight, cols = columns();
    outline(g, GameScr::gridX + GameScr::selectedIndex % cols * r, GameScr::gridY + GameScr::selectedIndex / cols * r,
            kFocusOutline);
}

// Stones of a grid on their ground (unlocked ones only), whole icons centred, no glow.
void paintStones(mGraphics& g, const std::vector<ItemPtr>& slots, int cells, int ground) {
    const int r = GameScr::listRowHeight, cols = columns();
    for (int i = 0; i < static_cast<int>(slots.size()) && i < cells; ++i) {
        const auto& it = slots[static_cast<size_t>(i)];
        if (!it || !it->template_) continue;
        const int x = GameScr::gridX + i % cols * r, y = GameScr::gridY + i / cols * r;
        if (!it->locked) {
            g.setColor(ground);
            // Inset by one pixel so that the border drawn by paintGridCells survives; the cells
            // must be painted before this, and the ground before the icon, or it would cover them.
            g.fillRect(x + 1, y + 1, r - 1, r - 1);
        }
        SmallImage::drawSmallImage(g, it->template_->iconId, x + r / 2, y + r / 2, 0, kCentre);
    }
}

}  // namespace

void GameScr::askItemDetails(const std::shared_ptr<Item>& item) {
    if (!item || item->options) return;
    // At most every 2 s rather than on every paint, which would send 60 requests a second.
    const int64_t now = platform::nowMs();
    // The kept reference is weak, so an item that is gone locks to null and never matches. Just
    // the last item is remembered: another one is asked for at once. Asked at 10000 ms, the same
    // item is skipped at 11999 and asked for again at 12000.
    if (detailsAskedItem.lock() == item && now - detailsAskedAt < kDetailsRetryMs) return;
    detailsAskedItem = item;
    detailsAskedAt = now;
    Service::getInstance().requestItemInfo(item->listKind, item->listIndex);
}

// ---- the stone and crystal refine panels

void GameScr::paintStoneRefineBody(mGraphics& g, const std::vector<std::string>& titles) {
    // A standard exception thrown while painting ends this body for the frame with a log entry and
    // does not reach the caller; the gem panels below do the same.
    try {
        paintBodyChrome(*this, g, titles);
        const int r = listRowHeight, cols = columns();
        // paintGridCells, focusCell and paintStones read gridX and gridY, so the origin is set
        // before they run.
        gridX = popupX + 3;
        gridY = popupY + 32;
        gridRows = 4;
        const int y0 = gridY + r * gridRows, x = gridX + 3;
        if (isStoneRefineOpen) {
            int count = 0;
            bool anyLocked = false;
            for (const auto& it : refineSlots)
                if (it && it->template_) {
                    ++count;
                    anyLocked = anyLocked || it->locked;
                }
            // Filled slots are counted, not slots as such: fewer than two stones show the hints
            // instead of a result.
            if (count >= 2) {
                const auto points = stonePoints(refineSlots);
                const auto result = points ? stoneRefineResult(*points) : std::nullopt;
                // The result counts from 0 and both tables are read one entry further: a result of
                // 3 takes entry 4 of each and is printed as level 5. A step without a value leaves
                // the text out, while the grid is still drawn.
                const auto value = result ? tableEntry(stoneLevelValues, *result + 1) : std::nullopt;
                const auto price = result ? tableEntry(stoneRefineCosts, *result + 1) : std::nullopt;
                if (value && price) {
                    const auto me = Char::myChar();
                    // The coins-only panel shows the lock word when at least one stone is locked,
                    // the other panel in all cases.
                    const bool lockWord = !isStoneRefineUp || anyLocked;
                    const std::string levelLine = mResources::refineToLevel + " " + std::to_string(*result + 2) + " " +
                                                  (lockWord ? mResources::lock : std::string{});
                    const std::string priceLine =
                        mResources::replace(isStoneRefineUp ? mResources::needCoins : mResources::needKin, dotted(*price));
                    // Red marks too little money and must test the same purse the price line
                    // names: xu alone for coins, xu plus yen for kin.
                    const bool red = isStoneRefineUp ? me->xu < *price : ownMoney() < *price;
                    // Widened to 64 bits before the multiplication by 100, which could overflow an
                    // int; the zero test guards the division. 300 points of 400 give 75, and
                    // fractions are cut, so 2 of 3 gives 66.
                    const int chance = *value == 0 ? 0 : static_cast<int>(int64_t{*points} * 100 / *value);
                    const std::string chanceLine = mResources::successRate + ": " + std::to_string(chance) + "%";
                    if (Main::isPC) {
                        drawText(g, mFont::font11, levelLine, x, y0 + 9, mFont::LEFT);
                        drawText(g, red ? mFont::font13 : mFont::font11, priceLine, x, y0 + 21, mFont::LEFT);
                        drawText(g, mFont::font11, chanceLine, x, y0 + 33, mFont::LEFT);
                    } else {
                        paintSideText(g, {levelLine, priceLine, chanceLine}, 0);
                    }
                }
            } else {
                // Panel type 12 begins with the yen line; type 11 pays in coins only.
                const auto hints = slice(mResources::stoneRefineHints, isStoneRefineUp ? 1 : 0, 3);
                if (Main::isPC)
                    paintPopupHints(g, hints, x, y0 + (isStoneRefineUp ? 1 : 5));
                else
                    paintSideNotes(g, hints, 1);
            }
        } else {
            const auto lines = slice(mResources::crystalRefineHints, 0, 3);
            paintPopupHints(g, lines, x, y0 + 9);
        }
        // Painted in layers: black ground, empty cells, stones, focus outline, result effect. The
        // extra pixel in both sizes takes in the right and bottom borders.
        g.setColor(0x000000);
        g.fillRect(gridX, gridY, cols * r + 1, r * gridRows + 1);
        paintGridCells(g, cols * gridRows);
        paintStones(g, refineSlots, cols * gridRows, kUnlockedStone);
        if (focusArea > 0) focusCell(g);
        paintResultEffect(g, gridX + r / 2 + 1, gridY + r / 2 + 9);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintStoneRefineBody ") + e.what());
    }
}

// ---- the gem refine panel

void GameScr::paintGemRefineBody(mGraphics& g, const std::vector<std::string>& titles) {
    try {
        paintBodyChrome(*this, g, titles);
        const int r = listRowHeight, cols = columns();
        gridRows = 4;
        gridX = slotPanelGridX();
        gridY = slotPanelGridY();
        const int sx = slotPanelItemX(), sy = slotPanelItemY();
        if (mainSlotItem) {
            paintItemCell(g, mainSlotItem, sx, sy, 0, 0);
            paintGemExpBar(g, popupX + 109, popupY + 56);
        } else {
            paintEmptySlot(g, sx, sy);
        }
        // Comes after both branches, as the square of an empty slot would otherwise cover it.
        outline(g, sx, sy, kCellOutline);
        g.setColor(kEmptySlot);
        g.fillRect(gridX - 1, gridY - 1, cols * r + 3, r * gridRows + 3);
        paintGridCells(g, cols * gridRows);
        for (int i = 0; i < static_cast<int>(workSlots.size()) && i < cols * gridRows; ++i) {
            const auto& it = workSlots[static_cast<size_t>(i)];
            if (!it || !it->template_) continue;
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            if (!it->locked) {
                g.setColor(kUnlockedCell);
                g.fillRect(x + 1, y + 1, r - 1, r - 1);
            }
            paintItemCell(g, it, x, y, 0, 0);
            if (it->quantity > 1 && mFont::font17)
                mFont::font17->drawString(g, std::to_string(it->quantity), x + r, y + r - mFont::font17->getHeight(),
                                          mFont::RIGHT);
        }
        if (focusArea == 1) outline(g, sx, sy, kFocusOutline);
        if (focusArea == 2) focusCell(g);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintGemRefineBody ") + e.what());
    }
}

// y is the bar's lower edge. Green is the experience the gem has, blue what the items in workSlots
// would add; without a gem or a table row for its level nothing is drawn.
void GameScr::paintGemExpBar(mGraphics& g, int x, int y) {
    const auto& gem = mainSlotItem;
    if (!gem) return;
    const auto* row = gemExpRow(gem->upgrade);
    if (!row) return;
    const int64_t need = (*row)[0], have = optionValue(*gem, kGemExpOption);
    int64_t added = 0;
    for (const auto& m : workSlots)
        if (m)
            if (const auto* given = gemExpRow(m->upgrade)) added += (*given)[1];
    g.setColor(0x000000);
    g.fillRect(x, y - kBarHeight, kBarWidth, kBarHeight);
    // A need of 0 would divide by zero; the bar then stays black and the text still appears.
    if (need > 0) {
        // Needing 200 with 50 held and 300 added, green is 50 * 60 / 200 = 15; blue would be 90
        // and is cut to the 45 left, so the bar stays within its 60 pixels. The text keeps the
        // full 350/200.
        const int green = static_cast<int>(std::clamp<int64_t>(have * kBarWidth / need, 0, kBarWidth));
        const int blue = static_cast<int>(std::clamp<int64_t>(added * kBarWidth / need, 0, kBarWidth - green));
        g.setColor(0x00FF00);
        g.fillRect(x, y - kBarHeight, green, kBarHeight);
        g.setColor(0x0692A6);
        g.fillRect(x + green, y - kBarHeight, blue, kBarHeight);
    }
    drawText(g, mFont::font11, std::to_string(have + added) + "/" + std::to_string(need), x + kBarWidth / 2, y - 20,
             mFont::CENTER);
}

// ---- the gem inlay panel

void GameScr::paintGemInlayBody(mGraphics& g, const std::vector<std::string>& titles) {
    try {
        const int r = listRowHeight, cols = columns();
        gridRows = 3;
        paintBodyChrome(*this, g, titles);
        gridX = popupX + 3;
        // The r in the offset leaves room above the grid for the two slots at popupY + 31.
        gridY = popupY + r + 34;
        const int y0 = gridY + r * gridRows;
        const int gx = popupX + 45, ex = popupX + 100, sy = popupY + 31;
        for (const auto& [item, x] : {std::pair{mainSlotItem, gx}, std::pair{upgradeSlotItem, ex}}) {
            if (item)
                paintItemCell(g, item, x, sy, 0, 0);
            else
                paintEmptySlot(g, x, sy);
            outline(g, x, sy, kCellOutline);
        }
        drawText(g, mFont::font4, "+", popupX + r + 60, popupY + r / 2 + 26, mFont::CENTER);
        // selectedIndex has two readings: in area 1 it is 0 for mainSlotItem or 1 for
        // upgradeSlotItem, in area 2 it is a cell of the grid.
        if (focusArea == 1 && (selectedIndex == 0 || selectedIndex == 1))
            outline(g, selectedIndex == 0 ? gx : ex, sy, kFocusOutline);

        // A pass of its own ahead of paintGridCells: the squares are r + 3 wide and reach into the
        // next cells, so in a joint loop they would cover borders already drawn.
        for (int i = 0; i < cols * gridRows; ++i) {
            const int x = gridX + i % cols * r, y = gridY + i / cols * r;
            g.setColor(kEmptySlot);
            g.fillRect(x, y, r + 3, r + 3);
        }
        paintGridCells(g, cols * gridRows);
        if (focusArea == 2) focusCell(g);
        paintStones(g, materialSlots, cols * gridRows, kUnlockedCell);

        if (mainSlotItem && upgradeSlotItem) {
            // The price is one of the gem's options, so they are asked for here; until they arrive
            // the price reads as 0.
            askItemDetails(mainSlotItem);
            const int price = optionValue(*mainSlotItem, kInlayPriceOption);
            drawText(g, ownMoney() < price ? mFont::font13 : mFont::font11,
                     mResources::replace(mResources::needKin, dotted(price)), gridX, y0 + 5, mFont::LEFT);
            // The chance goes by the gem's level and the stones' points. Without a value just the
            // chance line drops out, while the price stays.
            const auto points = stonePoints(materialSlots);
            const auto chance = points ? upgradeChance(*points, upgradePointsWeapon, mainSlotItem->upgrade,
                                                       isUpgradeGoldMode)
                                       : std::nullopt;
            if (chance)
                drawText(g, mFont::font11, mResources::successRate + ": " + std::to_string(*chance) + "%", gridX,
                         y0 + 17, mFont::LEFT);
        } else {
            const auto hints = slice(mResources::gemInlayHints, 0, 2);
            paintPopupHints(g, hints, gridX, y0 + 5);
        }
        paintResultEffect(g, popupX + r / 2 + 101, popupY + r / 2 + 40);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintGemInlayBody ") + e.what());
    }
}

// ---- the gem cut and removal panels

void GameScr::paintOneSlotFrame(mGraphics& g, const std::vector<std::string>& titles) {
    gridRows = 5;
    resetClip(g);
    paintBagFrame(g, titles, false);
    g.setColor(0x662200);
    // Painted over whatever paintBagFrame drew in this field, so the single slot stands on plain
    // ground; it must come before the slot.
    g.fillRect(popupX + 3, popupY + 32, 168, 140);
    g.setColor(0xCC9933);
    g.drawRect(popupX + 3, popupY + 32, 168, 140);
}

// Mode 0 is the cut, priced in coins from gemCutCost; any other mode is the removal, priced in kin
// from an option of the gem. Slot, outline and text layout are shared.
void GameScr::paintGemServicePanel(mGraphics& g, const std::vector<std::string>& titles, int mode) {
    try {
        const int r = listRowHeight;
        paintOneSlotFrame(g, titles);
        const int sx = popupX + 74, sy = popupY + r + 40;
        paintEmptySlot(g, sx, sy);
        const auto& item = mainSlotItem;
        if (item) {
            paintItemCell(g, item, sx, sy, 0, 0);
            if (item->quantity > 1 && mFont::font17)
                mFont::font17->drawString(g, std::to_string(item->quantity), sx + r, sy + r / 2 + 6, mFont::RIGHT);
        }
        // The focus colour needs a gem in the slot; an empty one keeps the plain outline, and the
        // return below then leaves out label, price and hint.
        outline(g, sx, sy, focusArea == 1 && item ? kFocusOutline : kCellOutline);
        if (!item) return;

        std::string label, value, hint;
        if (mode == 0) {
            label = mResources::priceInCoins;
            // A level outside the cut table shows no price.
            const int level = item->upgrade;
            if (level >= 0 && level < static_cast<int>(gemCutCost.size()))
                value = std::to_string(gemCutCost[static_cast<size_t>(level)]) + mResources::coinWord;
            hint = mResources::gemReduceBadOptions;
        } else {
            askItemDetails(item);
            label = mResources::priceInKin;
            value = std::to_string(optionValue(*item, kRemovePriceOption)) + mResources::kinWord;
            hint = mResources::gemExtractHelp;
        }
        // Half a cell plus 2 px below the slot: with r = 28 the slot ends at sy + 28 and the label
        // starts at sy + 44.
        const int cx = sx + r / 2, ly = sy + 3 * r / 2 + 2;
        drawText(g, mFont::font10, label, cx, ly, mFont::CENTER);
        // The value is empty just for a cut level outside the table; the label is drawn all the
        // same.
        if (!value.empty()) drawText(g, mFont::font11, value, cx, ly + 12, mFont::CENTER);
        if (mFont::font10) {
            const auto lines = mFont::font10->wrapToArray(hint, kHintWidth);
            for (size_t i = 0; i < lines.size(); ++i)
                mFont::font10->drawString(g, lines[i], cx, popupY + popupHeight - 27 + 12 * static_cast<int>(i),
                                          mFont::CENTER);
        }
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintGemServicePanel ") + e.what());
    }
}
