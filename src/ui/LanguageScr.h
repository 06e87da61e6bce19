#pragma once

// The language choice screen.
class LanguageScr {
public:
    // The language code under "indLanguage"; -1 when absent.
    static void saveLanguage(int code);
    static int loadLanguage();
};
