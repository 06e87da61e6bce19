/*
 * Records the screen size as floats and switches scaling off.
 */
#include "ui/ScaleGUI.h"

void ScaleGUI::initScreenSize(int width, int height) {
    screenWidth = static_cast<float>(width);
    screenHeight = static_cast<float>(height);
    isScaling = false;
}
