#pragma once

// The polled web request.
class Net {
public:
    static void update();
};
