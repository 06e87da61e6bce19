#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"

class TField;

// The one-field input dialog: a wrapped title over one text field, "Close" on the left, the
// caller's command in the centre and the field's "Delete" on the right.
class InputDlg : public Dialog {
public:
    std::vector<std::string> titleLines;
    std::shared_ptr<TField> tfInput;  // the callers' actions read its text
    int margin = 40;

    InputDlg();

    // Empties the field, sets its input type and opens the dialog with the title and ok.
    void show(const std::string& title, std::shared_ptr<Command> ok, int inputType);
    // Places the soft keys and makes this dialog the current one.
    void showDialog();
    void show() override { showDialog(); }
    void hide();
    void update() override;
    void handleKeyPressed(int keyCode) override;
    // Escape cancels as the left key ("Close") does: nothing is sent.
    void escape() override;
    void paint(mGraphics& g) override;
};
