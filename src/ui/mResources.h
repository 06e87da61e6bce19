#pragma once
#include <string>
#include <vector>

// The two-language text table: every text the player sees, in the current language. The
// members and their English and Vietnamese texts come from assets/texts/texts.txt (the build
// generates the member list and the two fill functions from it). Texts hold "#" where a
// value goes (see replace). Before the first setLanguage every member is empty.
class mResources {
public:
    static inline const int VIETNAMESE = 0;
    static inline const int ENGLISH = 1;
    static inline const int LANGUAGE_3 = 2;
    // The current language code; 0 until the first setLanguage.
    static inline int language = 0;

#define MRES_TEXT(name) static inline std::string name;
#define MRES_LIST(name) static inline std::vector<std::string> name;
#define MRES_TABLE(name) static inline std::vector<std::vector<std::string>> name;
#include "ui/mResourcesMembers.inc"
#undef MRES_TEXT
#undef MRES_LIST
#undef MRES_TABLE

    // Stores the code under "indLanguage" and fills every member: Vietnamese for VIETNAMESE,
    // English for any other code. Lists are replaced by new ones, so a copy taken earlier
    // keeps the old language. With store false the record is left as it is (the stored server
    // choice restored at start-up must not decide whether the language screen shows).
    static void setLanguage(int code, bool store = true);
    // The text with every "#" replaced by the value; the table itself is not changed.
    static std::string replace(const std::string& text, const std::string& value);

private:
    static void fillEnglish();
    static void fillVietnamese();
};
