#pragma once
#include "ui/mScreen.h"

// The server selection screen.
class SelectServerScr : public mScreen {
public:
    // Chooses the stored server again, or the first of the language group.
    static void restoreServer();
};
