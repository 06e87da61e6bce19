#pragma once
#include "ui/IActionListener.h"
#include "ui/mScreen.h"

// The language choice of a first start: two rows, "Việt Nam" and "Global". The choice picks the
// first server of that group and opens the server screen.
class LanguageScr : public mScreen, public IActionListener {
public:
    static constexpr int kChooseAction = 1000;  // the highlighted language is taken

    int w = 170, h = 175;  // the box
    int x = 0, y = 0;
    int selected = -1;  // highlighted row: -1 none, 0 the first group, 1 the second

    LanguageScr();

    // The language code under "indLanguage"; -1 when absent.
    static void saveLanguage(int code);
    static int loadLanguage();

    void showScreen() override;
    void handleKeys() override;
    void update() override;
    void paint(mGraphics& g) override;
    // Only 1000 (confirm the highlighted row) does something.
    void perform(int actionId, const ActionObject& p) override;
};
