#pragma once
#include "ui/mScreen.h"

// The login form.
class LoginScr : public mScreen {
public:
    static inline bool autoLogin = false;  // log in with the remembered login when shown
};
