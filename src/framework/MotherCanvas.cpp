#include "framework/MotherCanvas.h"

#include "ui/ScaleGUI.h"

MotherCanvas::MotherCanvas() {
    w = static_cast<int>(ScaleGUI::screenWidth);
    h = static_cast<int>(ScaleGUI::screenHeight);
}
int MotherCanvas::getLogicalWidth() const { return w; }
int MotherCanvas::getLogicalHeight() const { return h; }
