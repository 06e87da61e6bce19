#pragma once
#include "ui/mScreen.h"

// The language choice screen.
class LanguageScr : public mScreen {
public:
    // The language code under "indLanguage"; -1 when absent.
    static void saveLanguage(int code);
    static int loadLanguage();
};
