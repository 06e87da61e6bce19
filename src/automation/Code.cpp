#include "automation/Code.h"

void Code::autoTick() {}
void Code::stopAuto() {}
bool Code::parseChatCommand(const std::string&) { return false; }
void Code::travelToMap(int) {}
