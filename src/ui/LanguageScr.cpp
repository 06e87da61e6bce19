#include "ui/LanguageScr.h"

#include "framework/RMS.h"

void LanguageScr::saveLanguage(int code) { RMS::saveInt("indLanguage", code); }

int LanguageScr::loadLanguage() { return RMS::loadInt("indLanguage"); }
