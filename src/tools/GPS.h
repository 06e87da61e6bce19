#pragma once
#include <string>

// The device location reader: the last known position as two texts, "" until one is known.
class GPS {
public:
    static inline std::string Latitude;
    static inline std::string Longitude;
};
