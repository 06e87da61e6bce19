#include "actors/CharPartInfo.h"

#include "net/Message.h"

void CharPartInfo::readData(Message&) {}
