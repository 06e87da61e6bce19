/*
 * Lays out the identity form, lets keys and pointer pick a row, and sends the field texts when the
 * soft key is used. The row index ties everything together: labels, sample texts, fields and
 * scroll items share it. Each paint gives the scroll its geometry again, and update and handleKeys
 * work with what the last paint set. Sending the form leads straight back to the game screen.
 */
#include "ui/RegisterScr.h"

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

// Entry k belongs to field k, and the last entry is the note, which has no field; a new field has
// to go in before it.
const std::array<std::string, RegisterScr::kRowCount> RegisterScr::labels = {
    "Họ và tên",
    "Ngày, tháng, năm sinh",
    "Địa chỉ thường trú",
    "CMND",
    "Ngày cấp",
    "Nơi cấp",
    "Số điện thoại, địa chỉ thư điện tử (nếu có).",
    "* Dưới 18 tuổi chỉ có thể chơi 180p 1 ngày",
};

// These are put into the fields as ordinary text. The empty last entry only matches the note's
// row.
const std::array<std::string, RegisterScr::kRowCount> RegisterScr::placeholders = {
    "Nguyễn Văn An", "01-01-2000", "12 Lê Lợi, Quận 1", "012345678", "15-06-2015", "Hà Nội", "ten@example.com", "",
};

RegisterScr::RegisterScr() {
    const int w = GameCanvas::w;
    boxX = w / 2 - 100;
    boxH = GameCanvas::h - 40;
    for (int k = 0; k < kFieldCount; ++k) {
        TField& f = fields[static_cast<size_t>(k)];
        f.keyboardTitle = labels[static_cast<size_t>(k)];
        f.x = w / 2 - 80;
        // Positions are those of the unscrolled form: field k lies at 50 + 50 * k, 13 below the y
        // its label is drawn at. The translation set by setClip moves both.
        f.y = 50 + kRowHeight * k;
        f.width = 160;
        f.height = mScreen::itemHeight + 2;
        // Names, dates, addresses and e-mail addresses need blanks, accents and punctuation.
        f.inputType = TField::INPUT_TYPE_ANY;
        f.setText(placeholders[static_cast<size_t>(k)]);
        f.isFocus = false;
    }
    fields[0].setFocus(true);
    cmdRegister = std::make_shared<Command>(mResources::registerWord, this, kRegisterAction, ActionObject{});
    left = cmdRegister;
}

std::shared_ptr<RegisterScr> RegisterScr::getInstance() {
    if (!instance) instance = std::make_shared<RegisterScr>();
    return instance;
}

void RegisterScr::perform(int actionId, const ActionObject&) {
    if (actionId != kRegisterAction) return;
    // The texts go out in row order, so reordering the rows changes what each position means to
    // sendIdentityForm.
    std::array<std::string, kFieldCount> texts;
    for (size_t k = 0; k < texts.size(); ++k) texts[k] = fields[k].text;
    Service::getInstance().sendIdentityForm(texts);
    GameCanvas::showRegisterScr = false;
    GameScr::getInstance()->showScreen();
}

void RegisterScr::showScreen() {
    mScreen::showScreen();
    // This also zeroes the scroll's size and limits, which the next paint restores through
    // configure.
    scroll.clear();
}

void RegisterScr::handleKeyPressed(int key) {
    mScreen::handleKeyPressed(key);
    for (auto& f : fields)
        if (f.isFocus) f.keyPressed(key);
}

void RegisterScr::focusSelected() {
    // Focus is dropped everywhere first, so at most one field has it and the rows without a field
    // leave none focused.
    for (auto& f : fields) f.isFocus = false;
    if (selected >= 0 && selected < kFieldCount) fields[static_cast<size_t>(selected)].setFocus(true);
}

void RegisterScr::handleKeys() {
    // The phone keys 2 and 8, and the arrows (key indices 24 and 25).
    const auto& keys = GameCanvas::keysPressed;
    const bool up = keys[2] || keys[24], down = keys[8] || keys[25];
    if (up || down) {
        // The row wraps round: up from 0 goes to 8, and down from 8 goes to 0.
        if (up && --selected < 0) selected = kRowCount;
        if (down && ++selected > kRowCount) selected = 0;
        // goTo takes the row's top in pixels, so row 3 asks for 3 * 50 = 150.
        scroll.goTo(selected * scroll.itemSize);
        GameCanvas::clearKeyPressed();
        focusSelected();
    }
    if (GameCanvas::isPointerJustReleased && GameCanvas::isPointerInRect(boxX, boxY, boxW, boxH)) {
        for (int k = 0; k < kFieldCount; ++k) {
            const TField& f = fields[static_cast<size_t>(k)];
            if (GameCanvas::isPointerInScroll(f.x, f.y, f.width, f.height, scroll)) selected = k;
        }
    }
    mScreen::handleKeys();
    GameCanvas::clearKeyPressed();
}

void RegisterScr::update() {
    mScreen::update();
    updateBackdrop();
    for (auto& f : fields) f.update();
    const ScrollResult r = scroll.handleKeys();
    // -1 means the scroll has no choice to report, and the current row stays.
    if (r.selected >= 0) selected = r.selected;
    scroll.animate();
    if (selected == -1)
        for (auto& f : fields) f.isFocus = false;
}

void RegisterScr::paint(mGraphics& g) {
    const int w = GameCanvas::w;
    g.setColor(0);
    g.fillRect(0, 0, w, GameCanvas::h);
    GameCanvas::paintBackground(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(boxX, boxY, boxW, boxH, g);
    if (mFont::font7) mFont::font7->drawString(g, mResources::registerWord, w / 2, boxY + 10, mFont::CENTER);
    // The top 25 pixels are kept out of the scrolling area for the title, which is drawn before
    // the clip and so stays put. On a screen 240 high the view is 175, and 8 rows of 50 can scroll
    // by 225.
    scroll.configure(kRowCount, kRowHeight, boxX, boxY + 25, boxW, boxH - 25, true, 1);
    scroll.setClip(g);
    for (int k = 0; k < kRowCount; ++k) {
        const auto& font = k < kFieldCount ? mFont::font11 : mFont::font13;
        if (font) font->drawString(g, labels[static_cast<size_t>(k)], w / 2, 37 + kRowHeight * k, mFont::CENTER);
    }
    for (auto& f : fields) f.paintForm(g);
    mScreen::paint(g);
}
