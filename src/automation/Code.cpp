#include "automation/Code.h"

void Code::autoTick() {}
void Code::stopAuto() {}
