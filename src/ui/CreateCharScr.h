#pragma once
#include "ui/mScreen.h"

// The character-creation screen.
class CreateCharScr : public mScreen {};
