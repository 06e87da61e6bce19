#pragma once

class mGraphics;

// The notice box over the screen.
class InfoDlg {
public:
    static void update() {}
    static void paint(mGraphics&) {}
    static void hide() {}
};
