#pragma once
// The builders the game screen's panel files share: its own commands, the canvas's, and menus.
#include <memory>
#include <string>
#include <vector>

#include "framework/GameCanvas.h"
#include "framework/MyVector.h"
#include "ui/ActionObject.h"
#include "ui/Command.h"
#include "ui/Menu.h"

namespace gamescr {

using CommandPtr = std::shared_ptr<Command>;

// A command answered by the game screen. Without an object no empty one is built at the call:
// the optimised build warns falsely about its variant when several such temporaries meet.
inline CommandPtr command(const std::string& caption, int actionId) {
    return std::make_shared<Command>(caption, actionId);
}
inline CommandPtr command(const std::string& caption, int actionId, const ActionObject& p) {
    return std::make_shared<Command>(caption, actionId, p);
}

// A command answered by the canvas.
inline CommandPtr canvasCommand(const std::string& caption, int actionId, const ActionObject& p = {}) {
    return std::make_shared<Command>(caption, GameCanvas::getInstance(), actionId, p);
}

inline void openMenu(const MyVector<CommandPtr>& entries) {
    if (GameCanvas::menu) GameCanvas::menu->open(entries);
}

inline void openMenu(const std::vector<CommandPtr>& entries) {
    MyVector<CommandPtr> list;
    for (const auto& c : entries) list.add(c);
    openMenu(list);
}

}  // namespace gamescr
