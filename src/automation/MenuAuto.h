#pragma once

// The automation's own menu.
class MenuAuto {
public:
    // Opens the automation main menu. A forward piece: nothing opens yet.
    static void showMainMenu();
};
