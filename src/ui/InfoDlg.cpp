#include "ui/InfoDlg.h"

#include "ui/mResources.h"

void InfoDlg::show(const std::optional<std::string>& t, const std::optional<std::string>& sub, int d) {
    if (!t) return;
    isShow = true;
    title = *t;
    subtitle = sub;
    delay = d;
}

void InfoDlg::showWait() {
    show(mResources::pleaseWait, std::nullopt, 5000);
    isWait = true;
}

void InfoDlg::showWaitText(const std::string& text) {
    show(text, std::nullopt, 5000);
    isWait = true;
}

void InfoDlg::hide() {
    title.clear();
    subtitle.reset();
    isWait = false;
    delay = 0;
    isShow = false;
}
