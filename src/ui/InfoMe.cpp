/*
 * Feeds the bottom ticker and draws its strip: both addInfo forms go through enqueue, the
 * inherited update moves x, and paint draws the current text there. On touch screens paint also
 * sets left, the edge that update slides the text towards.
 */
#include "ui/InfoMe.h"

#include "framework/mGraphics.h"
#include "ui/Dialog.h"
#include "ui/MsgDlg.h"

void InfoMe::addInfo(const std::string& text, int time, std::shared_ptr<mFont> font) {
    if (GameCanvas::msgDlg && GameCanvas::msgDlg->closeOnInfo) GameCanvas::closeDialog();
    enqueue(text, time, std::move(font));
}

void InfoMe::addInfo(const std::string& text) { enqueue(text, 20, mFont::font10); }

void InfoMe::paint(mGraphics& g) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    g.setClip(0, -200, w, h + 200);
    int x0, width, y;
    if (GameCanvas::isTouch) {
        bool narrow = w < 450;
        left = narrow ? 82 : 132;
        x0 = narrow ? 80 : 130;
        width = narrow ? w - 170 : w - 260;
        y = h - 60;
    } else {
        x0 = left;
        width = w;
        y = h - 23;
    }
    if (!current) return;
    if (GameCanvas::currentDialog && GameCanvas::currentDialog->center) return;
    g.setClip(0, 0, w, h);
    g.setColor(0x000000, 0.4f);
    g.fillRect(x0 - 2, y, width + 2, barHeight);
    // The clip is narrowed to the strip so that sliding text is cut at its edges.
    g.setClip(x0, y, width, barHeight);
    if (current->font) current->font->drawString(g, current->text, x, y + 2, mFont::LEFT);
}
