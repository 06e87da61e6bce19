/*
 * Drives the Out logging calls first with verbose off and then with it on, and searches the
 * captured text after each phase to see which lines got through.
 */
#include <gtest/gtest.h>

#include "framework/Out.h"
#include "support/LogCapture.h"

// Failures are warnings; the other texts are debug lines, off until the log is made verbose.
TEST(Out, FailuresWarnAndDebugLinesWaitForVerbose) {
    LogCapture log("out-levels");
    Out::setVerbose(false);
    Out::log("quiet log");
    Out::logInfo("quiet info");
    Out::logDebug("quiet debug");
    Out::logError("handler failed");
    // One search covers three calls, since their texts share the word "quiet"; the logError text
    // leaves it out so that its own line cannot fail this check.
    EXPECT_EQ(log.text().find("quiet"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("WARN "), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(" handler failed\n"), std::string::npos) << log.text();

    Out::setVerbose(true);
    Out::log("loud log");
    Out::logDebug("loud debug");
    Out::setVerbose(false);
    EXPECT_NE(log.text().find(" loud log\n"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("DEBUG "), std::string::npos) << log.text();
    EXPECT_NE(log.text().find(" loud debug\n"), std::string::npos) << log.text();
}
