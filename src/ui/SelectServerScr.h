#pragma once
#include "ui/mScreen.h"

// The server selection screen.
class SelectServerScr : public mScreen {};
