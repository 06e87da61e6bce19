#include "ui/MsgDlg.h"

#include "framework/GameCanvas.h"
#include "ui/mResources.h"

void MsgDlg::setup(const std::string& text, std::shared_ptr<Command> l, std::shared_ptr<Command> c,
                   std::shared_ptr<Command> r) {
    lines = {text};
    left = std::move(l);
    center = std::move(c);
    right = std::move(r);
    showSpinner = false;
    h = 80;
}

void MsgDlg::showWaitDialog() {
    setup(mResources::pleaseWait, nullptr, nullptr, nullptr);
    show();
}

void MsgDlg::show() { GameCanvas::currentDialog = shared_from_this(); }
