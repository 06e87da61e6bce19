#pragma once
#include "ui/mScreen.h"

// The login form.
class LoginScr : public mScreen {};
