#pragma once

// A skill's missile flying from its owner to the target.
class Arrow {
public:
    // One step of the flight.
    void update();
};
