#pragma once

// The sound manager.
class Sound {
public:
    static void init();
    static void update() {}
};
