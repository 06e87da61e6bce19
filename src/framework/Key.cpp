/*
 * Replaces six number-key codes when Main::isPC is set.
 */
#include "framework/Key.h"

#include "framework/Main.h"

void Key::mapDesktopKeys() {
    if (!Main::isPC) return;
    NUM1 = 14;
    NUM2 = 16;
    NUM3 = 15;
    NUM4 = 18;
    NUM6 = 19;
    NUM8 = 17;
}
