#pragma once
// A game screen that counts the refreshes of its panels' soft keys and the info window's key
// steps, for the tests of what the item answers and the panels' keys do to the open panels.
#include <memory>

#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"

class WatchingScr : public GameScr {
public:
    int statusKeys = 0, panelKeys = 0, infoKeys = 0;
    // Set, the info window's keys (and the panels' and status panel's soft keys) also run the
    // screen's own code.
    bool runsInfoKeys = false, runsPanelKeys = false, runsStatusKeys = false;
    void setStatusPanelSoftKeys() override {
        ++statusKeys;
        if (runsStatusKeys) GameScr::setStatusPanelSoftKeys();
    }
    void setPanelSoftKeys() override {
        ++panelKeys;
        if (runsPanelKeys) GameScr::setPanelSoftKeys();
    }
    void handleInfoWindowKeys() override {
        ++infoKeys;
        if (runsInfoKeys) GameScr::handleInfoWindowKeys();
    }
    int refreshes() const { return statusKeys + panelKeys + infoKeys; }

    // Left and centre soft keys that a handler is to clear.
    void giveKeys() {
        left = std::make_shared<Command>();
        center = std::make_shared<Command>();
    }
    bool keysCleared() const { return !left && !center; }
    // The soft keys and an open message dialog, for a handler that is to clear both.
    void giveKeysAndDialog() {
        giveKeys();
        GameCanvas::currentDialog = GameCanvas::msgDlg;
    }
};
