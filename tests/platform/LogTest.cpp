/*
 * Writes entries through the process-wide log into a temporary file, then reads the file back to
 * check filtering, line layout and closing. Threshold and file are shared state, so both are set
 * before the first entry.
 */
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "support/TempDir.h"

using namespace platform;

TEST(Log, WritesLevelTimeAndOneLinePerEntryAboveTheThreshold) {
    TempDir dir;
    setLogThreshold(LogLevel::Info);  // the default, which earlier tests may have changed
    ASSERT_TRUE(setLogFile(dir.file("client.log")));
    logInfo("AGENT: , PROVIDER: 0");
    logWarning("two\nlines");
    setLogThreshold(LogLevel::Error);
    logInfo("hidden");
    logError(">>>>>>>>>>>:refused");
    ASSERT_TRUE(setLogFile(""));
    logError("after the file was closed");

    const std::string text = readFileText(dir.file("client.log")).value_or("");
    std::vector<std::string> lines;
    // Only text ended by a newline counts as a line, so the expected three also proves that the
    // last entry was terminated.
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0].rfind("INFO ", 0), 0u);
    EXPECT_NE(lines[0].find(" AGENT: , PROVIDER: 0"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("WARN ", 0), 0u);
    EXPECT_NE(lines[1].find("two lines"), std::string::npos);
    EXPECT_EQ(lines[2].rfind("ERROR ", 0), 0u);
    EXPECT_NE(lines[2].find(">>>>>>>>>>>:refused"), std::string::npos);
    // "INFO 2026-01-01 12:00:00.000 text": a date and a time with milliseconds.
    EXPECT_EQ(lines[0][9], '-');
    // "INFO" and its space fill 0 to 4 and the year 5 to 8, which puts the first dash at 9, this
    // colon at 18 and the dot at 24.
    EXPECT_EQ(lines[0][18], ':');
    EXPECT_EQ(lines[0][24], '.');
}
