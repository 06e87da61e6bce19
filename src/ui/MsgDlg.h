#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"

// The shared message dialog: a text with up to three buttons, or one of the wait forms (a box
// with the spinner, a timed box that closes itself, the full-screen wait closed by the next
// bottom-ticker message, the plain "Please wait").
class MsgDlg : public Dialog {
public:
    std::vector<std::string> lines;  // the text wrapped for the box
    bool showSpinner = false;
    int autoCloseTicks = 0;  // above 0: updates left before the dialog closes itself
    int h = 0;               // height of the text box
    int margin = 60;         // left and right margin of the box
    bool closeOnInfo = false;  // full-screen wait; the next ticker message closes it

    // Wraps the text and places the buttons; the wait counter and closeOnInfo stay as they were.
    void setup(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> center,
               std::shared_ptr<Command> right);
    // The same without placing the commands, and closeOnInfo set to the flag.
    void setupWithAutoClose(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> center,
                            std::shared_ptr<Command> right, bool closeOnInfo);
    // "Please wait" with no buttons, made the current dialog.
    void showWaitDialog();
    // Makes this dialog the current one.
    void show() override;
    void update() override;
    void paint(mGraphics& g) override;

private:
    void setText(const std::string& text, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                 std::shared_ptr<Command> r);
};
