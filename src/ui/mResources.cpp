/*
 * Switches the text table between languages and fills values into its texts; a repeated
 * setLanguage call refills the table, and code 2 gets English while language still reads 2.
 */
#include "ui/mResources.h"

#include "framework/GameMidlet.h"
#include "framework/VardoUtil.h"
#include "ui/LanguageScr.h"

void mResources::setLanguage(int code, bool store) {
    language = code;
    if (store) LanguageScr::saveLanguage(code);
    if (code == VIETNAMESE) {
        GameMidlet::isEnglishGroup = false;
        fillVietnamese();
    } else {
        GameMidlet::isEnglishGroup = true;
        fillEnglish();
    }
}

std::string mResources::replace(const std::string& text, const std::string& value) {
    return VardoUtil::replace(text, "#", value);
}
