/*
 * Forwards texts to the platform log, errors as warnings and the others at debug level.
 */
#include "framework/Out.h"

#include "platform/Log.h"

void Out::log(std::string_view text) { platform::log(platform::LogLevel::Debug, text); }
void Out::logInfo(std::string_view text) { platform::log(platform::LogLevel::Debug, text); }
void Out::logDebug(std::string_view text) { platform::log(platform::LogLevel::Debug, text); }
void Out::logError(std::string_view text) { platform::logWarning(text); }

// Off sets the threshold to Info, which drops the debug lines.
void Out::setVerbose(bool on) { platform::setLogThreshold(on ? platform::LogLevel::Debug : platform::LogLevel::Info); }
