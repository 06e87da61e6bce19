/*
 * Runs a dialog with a title and two text fields. setLabels computes the layout and the right key,
 * show fills in the title and the other keys and makes the dialog current, and update, key presses
 * and paint then work on the fields. focusIndex records the focus: keys and taps change it, and
 * the field that gets updates and key presses is chosen from it.
 */
#include "ui/Input2Dlg.h"

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mScreen.h"

namespace {

int textWidth(const std::string& s) { return mFont::font16 ? mFont::font16->getWidth(s) : 0; }

void paintLabelled(mGraphics& g, const TField& f, int labelWidth) {
    if (mFont::font16) mFont::font16->drawString(g, f.label + ": ", f.x - labelWidth - 5, f.y + 2, mFont::LEFT);
}

}  // namespace

Input2Dlg::Input2Dlg() : tf1(std::make_shared<TField>()), tf2(std::make_shared<TField>()) {}

TField& Input2Dlg::focusedField() const { return focusIndex == 1 ? *tf2 : *tf1; }

void Input2Dlg::setLabels(const std::string& label1, const std::string& label2) {
    const int w1 = textWidth(label1), w2 = textWidth(label2);
    // Both fields start after the wider label, so they line up. With w 320, margin 40 and a widest
    // label of 60, x is 110 and the width 160: the field ends at 270, 10 pixels inside the box
    // that paint draws from 40 to 280.
    labelWidth = w2 < w1 ? w1 : w2;
    const int w = GameCanvas::w, h = GameCanvas::h;
    margin = w <= 176 ? 10 : 40;
    focusIndex = 0;
    tf1->x = labelWidth + margin + 10;
    tf1->y = h - 2 * mScreen::itemHeight - 50;
    tf1->label = label1;
    tf1->isFocus = true;
    tf1->width = w - labelWidth - 2 * margin - 20;
    tf1->height = mScreen::itemHeight + 2;
    tf2->x = margin + labelWidth + 10;
    tf2->y = h - mScreen::itemHeight - 43;
    tf2->label = label2;
    tf2->width = tf1->width;
    tf2->height = tf1->height;
    right = tf1->clearCommand;
}

void Input2Dlg::show(const std::string& title, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                     int inputType1, int inputType2) {
    tf1->setText("");
    tf2->setText("");
    tf1->inputType = inputType1;
    tf2->inputType = inputType2;
    const int width = GameCanvas::w - 3 * margin;
    titleLines = mFont::font16 ? mFont::font16->wrapToArray(title, width) : std::vector<std::string>{title};
    lineCount = static_cast<int>(titleLines.size());
    left = std::move(l);
    center = std::move(c);
    showDialog();
}

// shared_from_this needs the dialog to be owned by a shared_ptr already; otherwise it throws.
void Input2Dlg::showDialog() { GameCanvas::currentDialog = shared_from_this(); }

void Input2Dlg::update() {
    if (GameCanvas::keysPressed[2]) focusIndex = 0;
    if (GameCanvas::keysPressed[8]) focusIndex = 1;
    tf1->isFocus = focusIndex == 0;
    tf2->isFocus = focusIndex == 1;
    // On a PC the right key follows the focus; elsewhere it stays with the first field, as set by
    // setLabels.
    if (Main::isPC) right = focusedField().clearCommand;
    focusedField().update();
    // A tap changes focusIndex after the isFocus flags were set above, so the flags catch up at
    // the next update.
    if (GameCanvas::isTouch && GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick) {
        if (GameCanvas::isPointerInRect(tf1->x, tf1->y, tf1->width, tf1->height)) focusIndex = 0;
        if (GameCanvas::isPointerInRect(tf2->x, tf2->y, tf2->width, tf2->height)) focusIndex = 1;
    }
    const int half = GameCanvas::w / 2, y = GameCanvas::h - 26;
    if (left) left->setPosition(half - 160, y);
    if (center) center->setPosition(half - 35, y);
    if (right) right->setPosition(half + 88, y);
    Dialog::update();
}

void Input2Dlg::handleKeyPressed(int keyCode) {
    focusedField().keyPressed(keyCode);
    Dialog::handleKeyPressed(keyCode);
}

void Input2Dlg::escape() { cancelInput(); }

void Input2Dlg::paint(mGraphics& g) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    if (GameCanvas::painter)
        GameCanvas::painter->paintTextBox(g, margin, h - lineCount * 13 - mScreen::cmdH - 85, w - 2 * margin,
                                          lineCount * 13 + 80, titleLines, nullptr);
    paintLabelled(g, *tf1, labelWidth);
    tf1->paint(g);
    // Back to the full screen, so that a clip set while painting the first field cannot cut off
    // the second label.
    g.setClip(0, 0, w, h);
    paintLabelled(g, *tf2, labelWidth);
    tf2->paint(g);
    Dialog::paint(g);
}
