/*
 * Runs a dialog with one text field. The constructor lays the field out from the screen size at
 * that moment; show empties it, wraps the title and sets the keys, and showDialog places the keys
 * and makes the dialog current. Updates and key presses then go to the field first and to the
 * Dialog base second.
 */
#include "ui/InputDlg.h"

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"

InputDlg::InputDlg() : tfInput(std::make_shared<TField>()) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    margin = w <= 176 ? 10 : 40;
    tfInput->x = margin + 10;
    tfInput->y = h - mScreen::itemHeight - 43;
    tfInput->width = w - 2 * margin - 20;
    tfInput->height = mScreen::itemHeight + 2;
    tfInput->isFocus = true;
    // show replaces the left and centre keys but not this one, so it is set once here.
    right = tfInput->clearCommand;
}

void InputDlg::show(const std::string& title, std::shared_ptr<Command> ok, int inputType) {
    tfInput->setText("");
    tfInput->inputType = inputType;
    const int width = GameCanvas::w - 2 * margin;
    titleLines = mFont::font16 ? mFont::font16->wrapToArray(title, width) : std::vector<std::string>{title};
    // Close is handled by GameCanvas, so it does not run the caller's ok command.
    left = std::make_shared<Command>(mResources::close, GameCanvas::getInstance(), GameCanvas::kCloseAction,
                                     ActionObject{});
    center = std::move(ok);
    showDialog();
}

void InputDlg::showDialog() {
    const int half = GameCanvas::w / 2, y = GameCanvas::h - 26;
    if (left) left->setPosition(half - 160, y);
    if (center) center->setPosition(half - 35, y);
    if (right) right->setPosition(half + 88, y);
    // The dialog must already be owned by a shared_ptr, or shared_from_this throws.
    GameCanvas::currentDialog = shared_from_this();
}

void InputDlg::hide() { GameCanvas::closeDialog(); }

void InputDlg::update() {
    tfInput->update();
    Dialog::update();
}

void InputDlg::handleKeyPressed(int keyCode) {
    tfInput->keyPressed(keyCode);
    Dialog::handleKeyPressed(keyCode);
}

void InputDlg::escape() { cancelInput(); }

void InputDlg::paint(mGraphics& g) {
    const int w = GameCanvas::w, h = GameCanvas::h;
    if (GameCanvas::painter)
        GameCanvas::painter->paintTextBox(g, margin, h - mScreen::cmdH - 77, w - 2 * margin, 69, titleLines, nullptr);
    tfInput->paint(g);
    Dialog::paint(g);
}
