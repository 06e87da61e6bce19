#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/IActionListener.h"

class TField;

// The two-field input dialog: a wrapped title over two labelled fields; up and down (or a tap)
// move the focus between them.
class Input2Dlg : public Dialog, public IActionListener {
public:
    std::vector<std::string> titleLines;
    std::shared_ptr<TField> tf1, tf2;
    int margin = 40;
    int focusIndex = 0;  // 0: the first field has the focus, 1: the second
    int lineCount = 0;   // wrapped title lines
    int labelWidth = 0;  // width of the wider label

    Input2Dlg();

    // Lays out the two fields beside their labels; call before show.
    void setLabels(const std::string& label1, const std::string& label2);
    // Empties both fields, sets their input types and opens the dialog. The right key stays the
    // Delete command set by setLabels.
    void show(const std::string& title, std::shared_ptr<Command> left, std::shared_ptr<Command> center,
              int inputType1, int inputType2);
    // Makes this dialog the current one.
    void showDialog();
    void show() override { showDialog(); }
    void update() override;
    void handleKeyPressed(int keyCode) override;
    // Escape cancels as the left key ("Close") does: nothing is sent.
    void escape() override;
    void paint(mGraphics& g) override;
    void perform(int, const ActionObject&) override {}

private:
    TField& focusedField() const;
};
