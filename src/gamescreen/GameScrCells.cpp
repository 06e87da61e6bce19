// The crafting panels' shared pieces: the painter entry points, item cells with their upgrade
// glow, the bag grid and frame, the one-item slot panel, the side text box and the timed
// invitation's countdown.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Math.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

// Paints the crafting panels, frame by frame, from the state GameScr holds. An entry point checks
// its panel's open flag and then paints either the bag tab or the panel's own body. The bag tab
// runs from the frame to the grid to the item cells, and the frame step must come first because it
// sets gridX and gridY, which the grid reads. The one-item panel works out its own grid position
// and reuses the same item cell and result effect. The side text boxes share paintY as a running
// offset for wrapped lines, and the countdown at the end turns a start time and duration into
// text, a font and refresh requests.
constexpr int kEmptyCellImage = 154;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kCellOutline = 0xBB6611, kFocusOutline = 0xFFFFFF;
constexpr int kUnlockedCell = 0x002F33, kLockedCell = 0x001919;

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

std::string dotted(int64_t n) { return VardoUtil::formatNumber(std::to_string(n)); }

// Height of the visible grid in rows. The frame's background and the scroll view both use it, so
// they stay the same size.
int gridHeightCells() { return Main::isPC ? 5 : 4; }

// The comet phases of a level, in multiples of the path side a (0, -2a, -a, -3a in that order).
int cometCount(int level) {
    // The count climbs again inside each colour band: levels 4 to 7 give 2, 2, 3, 4 and levels 12
    // to 14 give 2, 3, 4. Levels 7, 11, 14 and 16 upwards fall to the default, and so would a
    // level below 1, which paintUpgradeGlow turns away before asking.
    switch (level) {
        case 1: return 1;
        case 2: case 4: case 5: case 8: case 9: case 12: return 2;
        case 3: case 6: case 10: case 13: case 15: return 3;
        default: return 4;
    }
}

}  // namespace

// ---- the painter entry points

namespace {

// Tab 1 of every crafting panel is the bag; tab 0 its own body.
template <typename Body>
void paintTwoTabs(GameScr& s, mGraphics& g, bool open, const std::vector<std::string>& titles, Body body) {
    // A closed panel paints nothing, so the entry points can be called whatever is open.
    if (!open) return;
    if (GameScr::panelTab == 1)
        s.paintBagTab(g, titles);
    else
        body();
}

}  // namespace

void GameScr::paintUpgradePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isUpgradeOpen, mResources::upgradeTabs,
                 [&] { paintUpgradeBody(g, mResources::upgradeTabs); });
}
void GameScr::paintStallPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isStallOpen, mResources::stallTabs, [&] { paintStallBody(g, mResources::stallTabs); });
}
void GameScr::paintConvertPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isConvertOpen, mResources::convertTabs,
                 [&] { paintConvertBody(g, mResources::convertTabs); });
}
// Splitting, transfer and refining share paintSlotPanel and differ here only in flag and titles.
// What is special to refining is chosen inside that method from isEnhanceOpen.
void GameScr::paintStoneSplitPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isStoneSplitOpen, mResources::stoneSplitTabs,
                 [&] { paintSlotPanel(g, mResources::stoneSplitTabs); });
}
void GameScr::paintTransferPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isTransferOpen, mResources::teleportTabs,
                 [&] { paintSlotPanel(g, mResources::teleportTabs); });
}
void GameScr::paintRefinePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isEnhanceOpen, mResources::refineTabs, [&] { paintSlotPanel(g, mResources::refineTabs); });
}
void GameScr::paintStoneRefinePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isStoneRefineOpen, mResources::stoneRefineTabs,
                 [&] { paintStoneRefineBody(g, mResources::stoneRefineTabs); });
}
void GameScr::paintCrystalRefinePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isCrystalRefineOpen, mResources::crystalRefineTabs,
                 [&] { paintStoneRefineBody(g, mResources::crystalRefineTabs); });
}
// The trade body gets a fresh clip here, before it paints; on the bag tab paintBagTab resets the
// clip itself.
void GameScr::paintTradePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isTradeOpen, mResources::tradeTabs, [&] {
        resetClip(g);
        paintTradeBody(g, mResources::tradeTabs);
    });
}
void GameScr::paintGemRefinePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isGemRefineOpen, mResources::gemRefineTabs,
                 [&] { paintGemRefineBody(g, mResources::gemRefineTabs); });
}
void GameScr::paintGemInlayPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isGemInlayOpen, mResources::gemInlayTabs,
                 [&] { paintGemInlayBody(g, mResources::gemInlayTabs); });
}
void GameScr::paintDeliveryPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isDeliveryOpen, mResources::deliveryTabs,
                 [&] { paintDeliveryBody(g, mResources::deliveryTabs, &workSlots); });
}
// Cutting and removal share one body; the last argument, 0 here and 1 for removal, tells it which
// service it paints.
void GameScr::paintGemCutPanel(mGraphics& g) {
    paintTwoTabs(*this, g, isGemCutOpen, mResources::gemCutTabs,
                 [&] { paintGemServicePanel(g, mResources::gemCutTabs, 0); });
}
void GameScr::paintGemRemovePanel(mGraphics& g) {
    paintTwoTabs(*this, g, isGemRemoveOpen, mResources::gemRemoveTabs,
                 [&] { paintGemServicePanel(g, mResources::gemRemoveTabs, 1); });
}

// ---- item cells

void GameScr::paintPlainCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y, int inset) {
    const int r = listRowHeight;
    // A null item is allowed and gets the unlocked colour. The fill stays a pixel inside the cell,
    // plus the inset on each side.
    g.setColor(item && item->locked ? kLockedCell : kUnlockedCell);
    g.fillRect(x + inset + 1, y + inset + 1, r - 2 * inset - 2, r - 2 * inset - 2);
    SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
}

// Groups levels into five colour bands: 0 to 3, 4 to 7, 8 to 11, 12 to 14, and 15 upwards. The
// result indexes gradientColors, so a new band needs a colour row there too.
int GameScr::upgradeBand(int level) {
    if (level < 4) return 0;
    if (level < 8) return 1;
    if (level < 12) return 2;
    if (level < 15) return 3;
    return 4;
}

// Draws comets running clockwise round the cell's border, each made of six squares. Position
// depends on gameTick alone, so no state is kept between frames: a comet moves one pixel a tick
// and a lap takes 4a ticks.
void GameScr::paintUpgradeGlow(mGraphics& g, int cx, int cy, int level) {
    if (level < 1) return;
    const int a = listRowHeight - 2;
    // A row height of 2 or less leaves no path to walk, so there is nothing to draw.
    if (a <= 0) return;
    const int left = cx - a / 2, top = cy - a / 2, band = upgradeBand(level);
    // The comets' phases: 0, -2a, -a, -3a; on levels 4 and 8 the second one keeps the band below.
    static constexpr int kPhases[] = {0, -2, -1, -3};
    const int comets = cometCount(level);
    for (int c = 0; c < comets; ++c) {
        const int colourBand = c == 1 && (level == 4 || level == 8) ? band - 1 : band;
        const auto& colours = gradientColors[static_cast<size_t>(colourBand)];
        for (int j = 0; j < 6; ++j) {
            // Square j trails the head by 4j steps. With a = 26 at tick 30, the first comet's head
            // is at step 30, its next squares at 26 and 22. The second comet's head is at 30 - 52
            // = -22, which the offset methods wrap to 82, on the opposite side.
            const int t = GameCanvas::gameTick + kPhases[c] * a - 4 * j;
            const int s = gradientSteps[static_cast<size_t>(j)];
            g.setColor(colours[static_cast<size_t>(j)]);
            // Half the square's size is taken off so that it is centred on the path, whatever its
            // size.
            g.fillRect(left + borderOffsetX(t) - s / 2, top + borderOffsetY(t) - s / 2, s, s);
        }
    }
}

// Paints background, glow and icon in that order, so the icon ends on top. The extra level is
// added to the item's own upgrade, which lets a caller show a level the item does not have yet.
void GameScr::paintItemCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y, int extraLevel,
                            int inset) {
    if (!item) return;
    // Thrown before anything is drawn. paintBagGrid catches it per item, while paintSlotPanel
    // catches it for the whole panel, so there the rest of the frame is left out.
    if (!item->template_) throw std::logic_error("an item without a template");
    const int r = listRowHeight, cx = x + r / 2, cy = y + r / 2;
    // Items of types 29 to 33 get neither background nor glow, only the icon over whatever the
    // caller drew.
    if (!item->isType29To33()) {
        const int level = extraLevel + item->upgrade;
        if (level < 4) {
            paintPlainCell(g, item, x, y, inset);
        } else {
            // Colours stop at index 16, so level 18 takes the colour of 16. The glow below still
            // gets the uncapped level.
            g.setColor(levelColors[static_cast<size_t>(std::min(level, 16))]);
            g.fillRect(x + inset + 1, y + inset + 1, r - 2 * inset - 1, r - 2 * inset - 1);
            SmallImage::drawSmallImage(g, kEmptyCellImage, cx, cy, 0, kCentre);
        }
        paintUpgradeGlow(g, cx, cy, level);
    }
    // The animation frame is kept in the item itself and steps 0, 1, 2, 0 on ticks divisible by 6.
    // It moves on only while the item is being painted.
    if (GameCanvas::gameTick % 6 == 0) item->iconFrame = (item->iconFrame + 1) % 3;
    if (item->hasOption155() && GameCanvas::imgBig4) g.drawImage(GameCanvas::imgBig4, cx, cy, kCentre);
    SmallImage::drawSmallImageFrame(g, item->template_->iconId, cx, cy, 0, kCentre, item->iconFrame);
}

// ---- the border walk

int GameScr::borderOffsetX(int step) {
    const int a = listRowHeight - 2;
    if (a <= 0) return 0;
    // floorMod keeps the result in 0 to 4a - 1 for negative steps too, which the glow's phases
    // produce; a plain % would give a negative remainder there.
    const int t = Math::floorMod(step, 4 * a);
    if (t < a) return t;
    if (t < 2 * a) return a;
    if (t < 3 * a) return a - t % a;
    return 0;
}

// The y partner of borderOffsetX. With a = 26, step 30 gives 30 % 26 = 4, four pixels down the
// right side; step 82 gives 26 - 4 = 22, on the way back up the left side.
int GameScr::borderOffsetY(int step) {
    const int a = listRowHeight - 2;
    if (a <= 0) return 0;
    const int t = Math::floorMod(step, 4 * a);
    if (t < a) return 0;
    if (t < 2 * a) return t % a;
    if (t < 3 * a) return a;
    return a - t % a;
}

// ---- the bag grid, its frame and the bag tab

void GameScr::paintBagGrid(mGraphics& g, const std::vector<std::shared_ptr<Item>>& items) {
    // At least one column, since the divisions and remainders below would fail on zero.
    const int r = listRowHeight, cols = std::max(gridColumns, 1);
    gridRows = static_cast<int>(items.size()) / cols;
    const int viewW = r * cols, viewH = r * gridHeightCells();
    // The scroll area is set up from this frame's row count before its clip is applied. The clip
    // is 2 pixels wider on each side, so the outlines at the edge are not cut.
    listScroll.configure(gridRows, r, gridX, gridY, viewW, viewH, true, cols);
    listScroll.setClip(g, gridX - 2, gridY - 2, viewW + 4, viewH + 4);
    for (int row = 0; row < gridRows; ++row)
        for (int c = 0; c < cols; ++c) {
            const int x = gridX + c * r, y = gridY + row * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            g.setColor(kCellOutline);
            g.drawRect(x, y, r, r);
        }
    for (const auto& item : items) {
        if (!item) continue;
        // An item's place comes from its own listIndex, not from its position in the vector. With
        // 6 columns, listIndex 14 lands in column 2 of row 2.
        const int x = gridX + item->listIndex % cols * r, y = gridY + item->listIndex / cols * r;
        // A failing item is logged and skipped, so the others and the selection are still painted.
        // Its quantity is skipped too.
        try {
            paintItemCell(g, item, x, y, 0, 0);
        } catch (const std::exception& e) {
            Out::logDebug(std::string("loi tai paintBagGrid ") + e.what());
            continue;
        }
        // A single item shows no number. Larger quantities are right-aligned in the cell's lower
        // corner.
        if (item->quantity > 1 && mFont::font17)
            mFont::font17->drawString(g, std::to_string(item->quantity), x + r, y + r - mFont::font17->getHeight(),
                                      mFont::RIGHT);
    }
    // Drawn after the items, so that no cell covers the white outline or the cursor.
    if (focusArea >= 1 && selectedIndex >= 0) {
        const int x = gridX + selectedIndex % cols * r, y = gridY + selectedIndex / cols * r;
        g.setColor(kFocusOutline);
        g.drawRect(x, y, r, r);
        paintSlotCursor(g, x, y);
    }
}

void GameScr::paintBagFrame(mGraphics& g, const std::vector<std::string>& titles, bool withMoney) {
    // A tab index outside the titles falls back to the first title, so the lookup below stays in
    // range; an empty list gives an empty title.
    const int tab = panelTab >= 0 && panelTab < static_cast<int>(titles.size()) ? panelTab : 0;
    paintMoneyFrame(g, titles.empty() ? std::string{} : titles[static_cast<size_t>(tab)], titles.size() > 1,
                    withMoney);
}

// Paints the popup's background first and everything else over it, then leaves gridX and gridY
// pointing at the bag grid. Painting a bag grid without this call would use the position left by
// another panel.
void GameScr::paintMoneyFrame(mGraphics& g, const std::string& title, bool arrows, bool withMoney) {
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    const auto me = Char::myChar();
    if (withMoney) {
        const int y = popupY + popupHeight - 26;
        drawText(g, mFont::font10, mResources::coinWord + ": " + dotted(me->xu), popupX + 6, y, mFont::LEFT);
        drawText(g, mFont::font10, mResources::kinWord + ": " + dotted(me->yen), popupX + popupWidth - 6, y,
                 mFont::RIGHT);
    }
    // The first open panel in this order decides the hint: trade, then stone refining, then stone
    // splitting. Other panels have none.
    const std::string* hint = isTradeOpen         ? &mResources::chooseItemAndCoins
                              : isStoneRefineOpen ? &mResources::chooseTwoStones
                              : isStoneSplitOpen  ? &mResources::chooseEquipmentToSplit
                                                  : nullptr;
    const int cx = popupX + popupWidth / 2;
    // A hint takes the place of the gold line at the bottom centre, so the two are never drawn
    // over each other. It blinks, shown for ticks 5 to 9 of every ten.
    if (hint) {
        if (GameCanvas::gameTick % 10 > 4 && mFont::font11)
            mFont::font11->fitting(*hint, popupWidth - 8).drawString(g, *hint, cx, popupY + popupHeight - 14, mFont::CENTER);
    } else if (withMoney) {
        drawText(g, mFont::font11, mResources::goldBar + ": " + dotted(me->luong), cx, popupY + popupHeight - 16,
                 mFont::CENTER);
    }
    paintPopupTitle(g, title, arrows);
    gridX = popupX + 3;
    gridY = popupY + 32;
    g.setColor(0x001919);
    // The dark ground reaches one pixel past the grid on each side. It has to be filled before
    // paintBagGrid draws the cells on it.
    g.fillRect(gridX - 1, gridY - 1, gridColumns * listRowHeight + 3, listRowHeight * gridHeightCells() + 3);
}

void GameScr::paintBagTab(mGraphics& g, const std::vector<std::string>& titles) {
    // The clip is reset before the frame, as one left by earlier painting could cut it, and again
    // after the grid, whose scroll clip would cut what is painted next.
    resetClip(g);
    paintBagFrame(g, titles, true);
    paintBagGrid(g, Char::myChar()->arrItemBag);
    resetClip(g);
}

void GameScr::paintSlotCursor(mGraphics& g, int x, int y) {
    if (imgSelect) g.drawImage(imgSelect, x - 5, y - 5, mGraphics::TOP | mGraphics::LEFT);
}

// Plays the result effect once, centred on the given point, and drops it after its last frame. The
// frame number lives in resultEffectFrame and is set back to 0 at the end, so the next effect
// starts from its beginning.
void GameScr::paintResultEffect(mGraphics& g, int x, int y) {
    if (!resultEffect) return;
    const auto& frames = resultEffect->frames;
    // Catches an effect with no frames and an index outside the list before it is used.
    if (resultEffectFrame < 0 || resultEffectFrame >= static_cast<int>(frames.size())) {
        resultEffect = nullptr;
        resultEffectFrame = 0;
        return;
    }
    const auto& f = frames[static_cast<size_t>(resultEffectFrame)];
    SmallImage::drawSmallImage(g, f.imageId, x + f.dx, y + f.dy, 0, kCentre);
    // The increment sits behind the tick test, so it runs on even ticks only and a frame stays for
    // about two ticks. The frames reference points into the effect, so nothing may read it once
    // resultEffect is cleared.
    if (GameCanvas::gameTick % 2 == 0 && ++resultEffectFrame >= static_cast<int>(frames.size())) {
        resultEffect = nullptr;
        resultEffectFrame = 0;
    }
}

// ---- the one-item slot panel

void GameScr::paintSlotPanel(mGraphics& g, const std::vector<std::string>& titles) {
    try {
        resetClip(g);
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        const int tab = panelTab >= 0 && panelTab < static_cast<int>(titles.size()) ? panelTab : 0;
        paintPopupTitle(g, titles.empty() ? std::string{} : titles[static_cast<size_t>(tab)], titles.size() > 1);
        const int r = listRowHeight;
        gridRows = 4;
        // Set again on each paint, because the bag tab writes its own position to the same two
        // fields.
        gridX = slotPanelGridX();
        gridY = slotPanelGridY();
        const int x0 = slotPanelItemX(), y0 = slotPanelItemY();
        if (mainSlotItem) {
            paintItemCell(g, mainSlotItem, x0, y0, 0, 0);
        } else {
            g.setColor(0x001919);
            g.fillRect(x0 - 1, y0 - 1, r + 3, r + 3);
            SmallImage::drawSmallImage(g, kEmptyCellImage, x0 + r / 2, y0 + r / 2, 0, kCentre);
        }
        g.setColor(kCellOutline);
        g.drawRect(x0, y0, r, r);

        g.setColor(0x001919);
        g.fillRect(gridX - 1, gridY - 1, r * 6 + 3, r * 4 + 3);
        for (int j = 0; j < 24; ++j) {
            const int x = gridX + j % 6 * r, y = gridY + j / 6 * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            g.setColor(kCellOutline);
            g.drawRect(x, y, r, r);
        }
        // Bounded by both the list and the 24 cells, so a longer list is cut and a shorter one
        // leaves empty cells. Slot 15 sits in column 3 of row 2.
        for (int j = 0; j < static_cast<int>(workSlots.size()) && j < 24; ++j) {
            const auto& item = workSlots[static_cast<size_t>(j)];
            if (!item || !item->template_) continue;
            const int x = gridX + j % 6 * r, y = gridY + j / 6 * r;
            // The grid's ground already has the locked colour, so only unlocked items need a fill.
            if (!item->locked) {
                g.setColor(kUnlockedCell);
                g.fillRect(x + 1, y + 1, r - 1, r - 1);
            }
            SmallImage::drawSmallImage(g, item->template_->iconId, x + r / 2, y + r / 2, 0, kCentre);
        }
        g.setColor(kFocusOutline);
        // focusArea 1 means the main slot and 2 the grid below it. Both outlines are drawn after
        // the items to stay visible.
        if (focusArea == 1) g.drawRect(x0, y0, r, r);
        if (focusArea == 2 && selectedIndex >= 0) g.drawRect(gridX + selectedIndex % 6 * r, gridY + selectedIndex / 6 * r, r, r);
        paintResultEffect(g, x0 + r / 2, y0 + r / 2);

        // The splitting and transfer panels end here, and so does refining with an empty main
        // slot.
        if (!isEnhanceOpen || !mainSlotItem) return;
        // The first option with the refining id decides: its param is the current level. An item
        // without that option gets the refusal text instead of the numbers.
        int level = -1;
        bool refinable = false;
        if (mainSlotItem->options)
            for (int i = 0; i < mainSlotItem->options->size() && !refinable; ++i) {
                const ItemOption o = mainSlotItem->options->get(i);
                if (o.template_ && o.template_->id == kRefineOptionId) {
                    refinable = true;
                    level = o.param;
                }
            }
        if (!refinable) {
            drawText(g, mFont::font10, mResources::cannotRefineItem, gridX + 1, gridY + 120, mFont::LEFT);
            return;
        }
        // The table ends at level 8: a higher level shows no lines.
        if (level < 0 || level >= static_cast<int>(refineSuccess.size())) return;
        const auto L = static_cast<size_t>(level);
        // Levels 0 to 2 need the crystal named at index 1, levels 3 to 5 the one at 2, and higher
        // levels the one at 3.
        const auto& essence = mResources::crystalNames.at(level < 3 ? 1 : level < 6 ? 2 : 3);
        // The level shown is the one being aimed for, while the tables are read by the current
        // one: an item at level 3 shows 4 and takes row 3 of the rate and cost.
        const std::string levelText = mResources::refineLevel + ": " + dotted(level + 1);
        drawText(g, mFont::font10, levelText, gridX + 1, gridY + 114, mFont::LEFT);
        // The success rate keeps clear of a level text wider than its place.
        const int levelWidth = mFont::font10 ? mFont::font10->getWidth(levelText) : 0;
        drawText(g, mFont::font10, mResources::successOpen + std::to_string(refineSuccess[L]) + "%)",
                 std::max(gridX + 70, gridX + 1 + levelWidth + 4), gridY + 114, mFont::LEFT);
        drawText(g, mFont::font10,
                 mResources::need + ": " + dotted(refineCost[L]) + " " + mResources::kinWord + ", " +
                     std::to_string(refineEssences[L]) + " " + essence,
                 gridX + 1, gridY + 125, mFont::LEFT);
    } catch (const std::exception& e) {
        // Whatever fails, the painting stops there for this frame and the error goes to the log
        // instead of reaching the caller.
        Out::logDebug(std::string("loi tai paintSlotPanel ") + e.what());
    }
}

// ---- the phone layouts' side text box

namespace {

void paintSideBox(GameScr& s, mGraphics& g, const std::vector<std::string>& lines, int extraHeight,
                  const std::shared_ptr<mFont>& font) {
    s.isSideTextShown = true;
    GameScr::resetClip(g);
    s.paintY = 0;
    const int px = GameScr::popupX, py = GameScr::popupY, pw = GameScr::popupWidth;
    // The box is as high as four rows plus the extra, but stays at least 4 pixels below the canvas
    // height. With rows of 28 and no extra that is 109.
    const int h = std::min(extraHeight + 4 * GameScr::listRowHeight - 3, GameCanvas::h - 4);
    g.setColor(0x000000);
    g.fillRect(px + 173, py + 31, pw - 174, h + 5);
    g.setColor(0xCF9F38);
    g.drawRect(px + 174, py + 32, pw - 177, h + 2);
    g.setColor(Paint::COLOR_1);
    g.fillRect(px + 175, py + 33, pw - 179, h);
    GameScr::infoScroll.setClip(g, px + 175, py + 35, pw - 179, h - 2);
    s.paintY = py + 36;
    // paintY is read afresh for each line, because drawSideTextLine moves it down when text wraps.
    // If the first line wraps into three pieces, paintY grows by 24 and the second line starts 24
    // + 12 = 36 pixels below the first.
    for (size_t i = 0; i < lines.size(); ++i)
        s.drawSideTextLine(g, font, lines[i], px + 183, s.paintY + 12 * static_cast<int>(i), pw - 179);
    GameScr::infoScroll.configure(3, 12, px + 175, py + 35, pw - 179, h - 4, true, 1);
    GameScr::resetClip(g);
}

}  // namespace

void GameScr::paintSideText(mGraphics& g, const std::vector<std::string>& lines, int extraHeight) {
    paintSideBox(*this, g, lines, extraHeight, mFont::font11);
}

void GameScr::paintPopupHints(mGraphics& g, const std::vector<std::string>& lines, int x, int y) {
    constexpr int kInset = 4, kHintLineStep = 12;
    // The block gets the space from its start to 4 pixels inside the popup's right and bottom
    // edges. In a popup at 0 that is 176 wide, text from x = 10 has 162 pixels.
    if (mFont::font10)
        mFont::font10->drawBlock(g, lines, x, y, mFont::LEFT, popupX + popupWidth - kInset - x,
                                 popupY + popupHeight - kInset - y, kHintLineStep);
}

// Unlike paintSideText, this hides itself when there is nothing to say or the item info is open,
// and clears the flag that paintSideBox sets.
void GameScr::paintSideNotes(mGraphics& g, const std::vector<std::string>& lines, int extraHeight) {
    if (lines.empty() || isItemInfoOpen) {
        isSideTextShown = false;
        return;
    }
    paintSideBox(*this, g, lines, extraHeight, mFont::font7);
}

void GameScr::drawSideTextLine(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x,
                               int y, int boxWidth) {
    if (!font) return;
    const int width = GameCanvas::isTouch && GameCanvas::w >= 320 ? boxWidth - 20 : boxWidth - 10;
    const auto wrapped = font->wrapToArray(text, width);
    for (size_t k = 0; k < wrapped.size(); ++k) {
        // Only the extra pieces move paintY, since the caller already allows 12 pixels for each
        // line. The y used here is a copy, so the pieces of this line are not shifted twice.
        if (k > 0) paintY += 12;
        font->drawString(g, wrapped[k], x, y + 12 * static_cast<int>(k), mFont::LEFT);
    }
}

// ---- the timed invitation's countdown

std::string GameScr::formatCountdown(int64_t startMs, int durationS) {
    // Widened before multiplying, as seconds times 1000 would overflow an int from 2147484 seconds
    // on.
    const int64_t n = startMs + static_cast<int64_t>(durationS) * 1000 - mSystem::currentTimeMs();
    if (n < 1000) return "";
    if (n >= 60000) {
        const int64_t m = n / 60000, s = n / 1000 - m * 60;
        const std::string sep = s < 10 ? ":0" : ":";
        return (n < 600000 ? "0" : "") + std::to_string(m) + sep + std::to_string(s);
    }
    if (n >= 10000) return std::to_string(n / 1000) + "s";
    return "0" + std::to_string(n / 1000) + "s";
}

void GameScr::requestInviteRefresh() {
    // Set along with the request so that updateInviteCountdown stays idle and does not ask again
    // on each update. The countdown resumes only once the flag is cleared.
    isInviteRefreshAsked = true;
    Service::getInstance().sendLuckyDrawInput(kInviteRefreshInput, "", inviteKind);
}

void GameScr::updateInviteCountdown() {
    if (isInviteRefreshAsked) return;
    if (inviteRows > 1) inviteCountdownText = formatCountdown(inviteStartMs, inviteSeconds);
    if (inviteCountdownText.empty()) requestInviteRefresh();
    const int64_t remaining = inviteStartMs + static_cast<int64_t>(inviteSeconds) * 1000 - mSystem::currentTimeMs();
    // Asks when the whole seconds left are a multiple of 5, down to 10: 25400 ms gives 25 on both
    // sides, while 23400 gives 23 against 20.
    if (remaining > 8999 && remaining / 1000 == remaining / 5000 * 5) requestInviteRefresh();
    // In the last stretch the centre command is taken away, so the invitation can no longer be
    // accepted with it.
    if (remaining <= kInviteJoinLastMs) center = nullptr;
    inviteCountdownFont = remaining < kInviteWarnMs ? mFont::font1 : mFont::font4;
}
