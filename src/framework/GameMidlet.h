#pragma once
#include <string>

#include "framework/Types.h"

// The application object.
class GameMidlet {
public:
    static inline sbyte clientType = 4;
    static inline sbyte provider = 0;
    static inline std::string agent;  // the distribution tag, "" when absent
    static inline sbyte loginFlag = 0;
    static inline std::string latitude;
    static inline std::string longitude;
    // The chosen language group is English (set with the text table's language).
    static inline bool isEnglishGroup = false;
};
