#include "ui/SelectServerScr.h"

void SelectServerScr::restoreServer() {}
