#include "framework/Sound.h"

void Sound::init() {}
