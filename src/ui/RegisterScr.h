#pragma once
#include "ui/mScreen.h"

// The registration form.
class RegisterScr : public mScreen {};
