#include "actors/Char.h"

void Char::addTrailKindB() {}
void Char::addTrailKindA() {}
