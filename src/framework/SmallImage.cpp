#include "framework/SmallImage.h"

void SmallImage::loadAtlases() {}
