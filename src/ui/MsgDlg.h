#pragma once
#include <string>
#include <vector>

#include "ui/Dialog.h"

// The shared message dialog: a text with up to three buttons, or a wait box.
class MsgDlg : public Dialog {
public:
    std::vector<std::string> lines;
    bool showSpinner = false;
    int autoCloseTicks = 0;
    int h = 0;
    int margin = 60;
    bool closeOnInfo = false;

    void setup(const std::string& text, std::shared_ptr<Command> left, std::shared_ptr<Command> center,
               std::shared_ptr<Command> right);
    // "Please wait" with no buttons, made the current dialog.
    void showWaitDialog();
    // Makes this dialog the current one.
    void show() override;
};
