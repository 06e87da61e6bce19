#pragma once
#include "ui/Scroll.h"
#include "ui/mScreen.h"

// The registration form.
class RegisterScr : public mScreen {
public:
    Scroll scroll;  // over the rows of the form
};
