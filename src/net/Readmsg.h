#pragma once

class Message;

// Reads the character extras of command 117 (first byte -1): a character's five extra item
// slots, or the monster attached to it.
class Readmsg {
public:
    static constexpr int KIND_SLOTS = 0;
    static constexpr int KIND_MOB = 1;

    // m is positioned after the leading -1.
    void readCharExtra(Message& m);
    void readCharSlots(Message& m);
    void readCharMob(Message& m);
};
