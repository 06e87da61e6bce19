#include "world/Arrow.h"

void Arrow::update() {}
