// The popups of text lines: the text popup of the server's texts and menus (also the chat
// message list), its frame, title and lines scrolled by the shared list scroll.
#include <memory>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"

namespace {

constexpr int kLineHeight = 12;
constexpr int kSelectedMarkImage = 942;

}  // namespace

void GameScr::paintColorLines(mGraphics& g) {
    if (!isTextInfoOpen) return;
    const bool titled = !textTitle.empty();
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    if (titled) paintPopupTitle(g, textTitle, false);
    gridX = popupX + 15;
    gridY = popupY + (titled ? 25 : 15);

    lineCount = textLines.size();
    listScroll.configure(lineCount, kLineHeight, popupX, gridY + kLineHeight, popupWidth,
                         popupHeight - 52 + (titled ? 0 : 10), true, 1);
    listScroll.setClip(g);
    int paintY = gridY;
    const auto& font = mFont::font10;
    for (int i = 0; i < lineCount; ++i) {
        paintY += kLineHeight;
        if (font) font->drawString(g, textLines.get(i), gridX + 5, paintY, mFont::LEFT);
    }
    if (listSelected >= 0 && listSelected < lineCount)
        SmallImage::drawSmallImage(g, kSelectedMarkImage, gridX - 5, gridY + listSelected * kLineHeight + 14, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    resetClip(g);
}
