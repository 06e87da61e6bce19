#pragma once

// Every user-visible text in the current language.
class mResources {
public:
    static inline int language = 0;
    static inline const int VIETNAMESE = 0;
    static inline const int ENGLISH = 1;
};
