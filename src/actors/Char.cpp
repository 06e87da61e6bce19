#include "actors/Char.h"

std::shared_ptr<Char> Char::myChar() {
    if (!myCharInstance) {
        myCharInstance = std::make_shared<Char>();
        myCharInstance->isMe = true;
    }
    return myCharInstance;
}

void Char::clearMyChar() { myCharInstance.reset(); }
