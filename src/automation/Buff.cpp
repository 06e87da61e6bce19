#include "automation/Buff.h"

void Buff::update(bool revive_, bool buff_) {
    resetPlace();
    revive = revive_;
    buff = buff_;
}
