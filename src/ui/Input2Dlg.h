#pragma once
#include "ui/Dialog.h"

// The two-field input dialog.
class Input2Dlg : public Dialog {};
