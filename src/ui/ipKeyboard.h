#pragma once

// Bridge to the system keyboard; polled every fixed step.
class ipKeyboard {
public:
    static void update() {}
};
