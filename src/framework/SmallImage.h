#pragma once

// The icon atlas: small pictures by id.
class SmallImage {
public:
    // Loads the atlases "/img/Big0" to "/img/Big4" (called by the canvas constructor).
    static void loadAtlases();
};
