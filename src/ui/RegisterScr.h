#pragma once
#include <array>
#include <memory>
#include <string>

#include "ui/IActionListener.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "ui/mScreen.h"

class Command;

// The identity form the server asks for while the game runs: seven labelled fields (full name,
// date of birth, permanent address, identity card number, date of issue, place of issue, phone
// number or e-mail) in a scrolling framed box, with a note on the daily play limit for players
// under 18. Its one soft key, "Register", sends the form and returns to the game.
class RegisterScr : public mScreen, public IActionListener {
public:
    static constexpr int kFieldCount = 7;
    static constexpr int kRowCount = 8;  // the fields and the note
    static constexpr int kRowHeight = 50;
    static constexpr int kRegisterAction = 1;

    static const std::array<std::string, kRowCount> labels;
    static const std::array<std::string, kRowCount> placeholders;

    static inline std::shared_ptr<RegisterScr> instance;

    std::array<TField, kFieldCount> fields;
    Scroll scroll;     // over the rows of the form
    int selected = 0;  // the row with the focus, 0 .. 8; rows 7 and 8 have no field
    int boxX = 0, boxY = 10, boxW = 200, boxH = 0;
    std::shared_ptr<Command> cmdRegister;

    // Laid out for the screen size of this moment.
    RegisterScr();
    static std::shared_ptr<RegisterScr> getInstance();

    // Action 1 sends the form; other ids do nothing.
    void perform(int actionId, const ActionObject& p) override;
    void showScreen() override;
    void handleKeyPressed(int key) override;
    void handleKeys() override;
    void update() override;
    void paint(mGraphics& g) override;

private:
    // Moves the focus to the selected row's field, if it has one.
    void focusSelected();
};
