#pragma once
// A game screen that counts the refreshes of its panels' soft keys, for the tests of what the
// item answers do to the open panels.
#include <memory>

#include "gamescreen/GameScr.h"
#include "ui/Command.h"

class WatchingScr : public GameScr {
public:
    int statusKeys = 0, panelKeys = 0, infoKeys = 0;
    void setStatusPanelSoftKeys() override { ++statusKeys; }
    void setPanelSoftKeys() override { ++panelKeys; }
    void handleInfoWindowKeys() override { ++infoKeys; }
    int refreshes() const { return statusKeys + panelKeys + infoKeys; }

    // Left and centre soft keys that a handler is to clear.
    void giveKeys() {
        left = std::make_shared<Command>();
        center = std::make_shared<Command>();
    }
    bool keysCleared() const { return !left && !center; }
};
