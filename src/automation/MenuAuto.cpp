#include "automation/MenuAuto.h"

void MenuAuto::showMainMenu() {}
