#pragma once
#include "ui/Dialog.h"

// The one-field input dialog.
class InputDlg : public Dialog {};
