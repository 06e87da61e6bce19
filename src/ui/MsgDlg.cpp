/*
 * Wraps a message into lines, holds up to three buttons and paints either a box near the bottom of
 * the screen or a full-screen wait. Both set-up methods pass through setText, which switches the
 * spinner off and resets the height, so a caller that wants the spinner turns it on afterwards.
 * Once shown, the dialog counts its timer down in update and closes itself through the canvas.
 */
#include "ui/MsgDlg.h"

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

void MsgDlg::setText(const std::string& text, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                     std::shared_ptr<Command> r) {
    const auto& font = mFont::font16;
    lines = font ? font->wrapToArray(text, GameCanvas::w - 2 * margin - 40) : std::vector<std::string>{text};
    left = std::move(l);
    center = std::move(c);
    right = std::move(r);
    showSpinner = false;
    h = 80;
    // Up to four lines keep the height of 80; five lines of a font 16 high give 5 * 16 + 20 = 100.
    if (lines.size() > 4 && font) h = font->getHeight() * static_cast<int>(lines.size()) + 20;
}

void MsgDlg::setup(const std::string& text, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                   std::shared_ptr<Command> r) {
    setText(text, std::move(l), std::move(c), std::move(r));
    const int half = GameCanvas::w / 2, y = GameCanvas::h - 26;
    int rightOffset = 10;
    // On a screen 320 wide three buttons start at 45, 125 and 205; without a centre one the other
    // two move to 80 and 170.
    if (center) {
        center->x = half - 35;
        center->y = y;
        if (left) {
            left->x = half - 115;
            left->y = y;
        }
        rightOffset = 45;
    } else if (left) {
        left->x = half - 80;
        left->y = y;
    }
    if (right) {
        right->x = half + rightOffset;
        right->y = y;
    }
}

void MsgDlg::setupWithAutoClose(const std::string& text, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                                std::shared_ptr<Command> r, bool closeOnInfo_) {
    setText(text, std::move(l), std::move(c), std::move(r));
    closeOnInfo = closeOnInfo_;
}

void MsgDlg::showWaitDialog() {
    setup(mResources::pleaseWait, nullptr, nullptr, nullptr);
    show();
}

// shared_from_this needs a shared_ptr that already owns the dialog, so one on the stack cannot be
// shown.
void MsgDlg::show() { GameCanvas::currentDialog = shared_from_this(); }

void MsgDlg::update() {
    if (autoCloseTicks > 0) {
        // The test sees the value before the decrement: a counter set to 10 closes the dialog on
        // the ninth update.
        if (autoCloseTicks-- == 2) {
            GameCanvas::closeDialog();
            autoCloseTicks = 0;
        }
    }
    Dialog::update();
}

void MsgDlg::paint(mGraphics& g) {
    const int w = GameCanvas::w, sh = GameCanvas::h;
    const auto& font = mFont::font16;
    if (closeOnInfo) {
        g.setColor(0);
        g.fillRect(0, 0, w, sh);
        GameCanvas::paintSpinner(GameCanvas::halfW, GameCanvas::halfH, g, false);
        if (const auto& f4 = mFont::font4)
            f4->drawString(g, mResources::pleaseWait, GameCanvas::halfW, GameCanvas::halfH + f4->getHeight(),
                           mFont::CENTER);
    } else {
        // The lower edge stays 38 above the screen's bottom, so a taller box grows upwards.
        const int top = sh - h - 38;
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(margin, top, w - 2 * margin, h, g);
        const int lh = font ? font->getHeight() : 0;
        int y = top + (h - lh * static_cast<int>(lines.size())) / 2;
        if (showSpinner) {
            GameCanvas::paintSpinner(GameCanvas::halfW, y - 6, g, false);
            y += 6;
        } else {
            y -= 2;
        }
        if (font)
            for (const auto& line : lines) {
                font->drawString(g, line, GameCanvas::halfW, y, mFont::CENTER);
                y += lh;
            }
    }
    Dialog::paint(g);
}
