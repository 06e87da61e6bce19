// The automation settings panel and the arrows at the map's exits.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

// The last of the eight rows starts 7 * 30 = 210 below gridY, which is 216 below the top of the
// scroll area. That lies inside the 7 * 35 = 245 given to the scroll, so check both pairs together
// when adding a row.
constexpr int kRows = 8, kRowGap = 30;
constexpr int kScrollItems = 7, kScrollItemSize = 35;
constexpr int kMarkerImage = 942, kArrowImage = 1213;
constexpr int kInnerOutline = 0x9C6531;

// An index outside the list, negative ones included, gives an empty string, so a short text table
// paints a blank label instead of reading past its end.
std::string textAt(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : std::string{};
}

}  // namespace

void GameScr::paintAutoSettingsPanel(mGraphics& g) {
    if (!isAutoSettingsOpen) return;
    // Cancels any translation still set on g, because the popup coordinates below are absolute.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    const int bx = popupX + 7, by = popupY + 32, bw = popupWidth - 14, bh = popupHeight - 55;
    if (focusArea == 1) {
        g.setColor(Paint::COLOR_3);
        g.fillRect(bx, by, bw, bh);
        g.setColor(Paint::COLOR_5);
    } else {
        g.setColor(kInnerOutline);
    }
    g.drawRect(bx, by, bw, bh);
    paintPopupTitle(g, textAt(mResources::socialTabNames, 7), false);

    lineCount = kScrollItems;
    gridX = popupX + 17;
    gridY = popupY + 45;
    // Set up again on each paint from the popup's current position; the clip that follows applies
    // to the rows and the marker, until resetClip.
    listScroll.configure(kScrollItems, kScrollItemSize, popupX, popupY + 39, popupWidth, popupHeight - 63, true, 1);
    listScroll.setClip(g);
    const auto percent = [](int v) { return std::to_string(v) + "%"; };
    // The order is a contract: row k takes its label from autoSettingLabels[k], and listSelected
    // counts the same rows.
    const struct {
        bool ticked;
        std::string value;
    } rows[kRows] = {
        {Char::isAHP, percent(Char::aHpValue)},
        {Char::isAMP, percent(Char::aMpValue)},
        {Char::isAFood, std::to_string(Char::aFoodValue)},
        {Char::isABuff, ""},
        {Char::isAPickYen, ""},
        {Char::isAPickYenHpMp, ""},
        {Char::isAPickYenHpMpMaterial, ""},
        {Char::isAPickNone, ""},
    };
    for (int k = 0; k < kRows; ++k)
        paintCheckRow(g, textAt(mResources::autoSettingLabels, k), rows[k].ticked, rows[k].value, gridX,
                      gridY + kRowGap * k);
    if (!GameCanvas::isTouch && focusArea == 1 && listSelected >= 0)
        SmallImage::drawSmallImage(g, kMarkerImage, gridX - 8, gridY + kRowGap * listSelected + 2, 0,
                                   mGraphics::TOP | mGraphics::LEFT);

    // The scroll area ends 24 above the popup's bottom edge and the hint sits 17 above it, so the
    // clip has to go before the hint is drawn.
    resetClip(g);
    const std::string& hint = GameCanvas::isTouch ? mResources::changeValueByTouch : mResources::changeValueByKeys;
    if (mFont::font15)
        mFont::font15->drawString(g, hint, popupX + popupWidth / 2, popupY + popupHeight - 17, mFont::CENTER);
}

void GameScr::paintExitArrows(mGraphics& g) {
    const int b = arrowBounce, dy = GameCanvas::isTouch ? 0 : 20;
    const int w = TileMap::pixelWidth, h = TileMap::pixelHeight;
    constexpr int anchor = mGraphics::HCENTER | mGraphics::VCENTER;
    for (int i = 0; i < TileMap::waypoints.size(); ++i) {
        const auto wp = TileMap::waypoints.get(i);
        if (!wp) continue;
        // Side exits touch neither the map's top nor its last 24 pixels. One lying across the
        // middle gets no arrow: with w = 1000, minX 480 and maxX 520 pass the outer test but fail
        // the inner one.
        if (wp->minY != 0 && wp->maxY < h - 24) {
            if (wp->maxX > w / 2) {
                if (wp->minX >= w / 2)
                    SmallImage::drawSmallImage(g, kArrowImage, wp->minX - b - 12, wp->maxY + dy - 32,
                                               mGraphics::NO_TRANSFORM, anchor);
            } else {
                SmallImage::drawSmallImage(g, kArrowImage, wp->maxX + b + 12, wp->maxY + dy - 32,
                                           mGraphics::FLIP_HORIZONTAL, anchor);
            }
            continue;
        }
        const int x = wp->minX + (wp->maxX - wp->minX) / 2;
        if (wp->maxY <= h / 2) {
            // On touch the arrow drops below the exit by the exit's own height plus 10, otherwise
            // it sits at its centre: minY 0 and maxY 24 give 58 + b or 12 + b.
            const int y = GameCanvas::isTouch ? b + 2 * wp->maxY - wp->minY + 10
                                              : wp->minY + b + (wp->maxY - wp->minY) / 2;
            SmallImage::drawSmallImage(g, kArrowImage, x, y, mGraphics::ROTATE_270, anchor);
        } else if (wp->minY >= h / 2) {
            SmallImage::drawSmallImage(g, kArrowImage, x, wp->minY - b - 12, mGraphics::FLIP_ROTATE_270, anchor);
        }
    }
}

// Moves on every second call and turns round on reaching 0 or 5. With a step of 1, going from 0 to
// 5 takes ten calls and the full swing twenty.
void GameScr::updateArrowBounce() {
    if (++arrowBounceTicks % 2 != 0) return;
    arrowBounce += arrowBounceStep;
    if (arrowBounce >= 5 || arrowBounce <= 0) arrowBounceStep = -arrowBounceStep;
}
