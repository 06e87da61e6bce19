#include "automation/TanSat.h"

void TanSat::update(int templateId_, int value_) {
    resetPlace();
    templateId = templateId_;
    value = value_;
}
