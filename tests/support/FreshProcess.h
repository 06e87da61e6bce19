#pragma once
// Tests of what a first start does (the splash, the way in, texts before any language) assume
// the process is new, while earlier tests of the same binary have already started the client.
// inFreshProcess runs the body in a new process of the test binary that runs this test alone
// (GoogleTest's "threadsafe" death-test style runs the binary again). The body's failures are
// gathered there and shown as that process's output, and the test fails unless none occurred.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/TempDir.h"

// The new process: the body with its failures gathered, written out, and told in the exit code.
template <typename Body>
[[noreturn]] void runGathered(Body& body) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter gather(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        body();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& r = results.GetTestPartResult(i);
        if (!r.failed()) continue;
        failed = true;
        std::fprintf(stderr, "%s:%d: Failure\n%s\n", r.file_name() ? r.file_name() : "?", r.line_number(),
                     r.message());
    }
    std::fflush(nullptr);
    std::_Exit(failed ? 1 : 0);
}

template <typename Body>
void inFreshProcess(Body&& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runGathered(body), ::testing::ExitedWithCode(0), "");
}

// Two runs of `run(recordPath)`, each in a fresh process, each writing its record at its path;
// then `compare(firstPath, secondPath)` in this process. The fresh processes run the test again
// from its start: they find this process's folder in the environment variable `folderVariable`.
template <typename Run, typename Compare>
void inTwoFreshProcesses(const char* folderVariable, Run run, Compare compare) {
    std::optional<TempDir> own;
    std::string dir;
    if (const char* inherited = std::getenv(folderVariable)) {
        dir = inherited;
    } else {
        own.emplace();
        dir = own->path();
        setenv(folderVariable, dir.c_str(), 1);
    }
    const std::string first = dir + "/first", second = dir + "/second";
    inFreshProcess([&] { run(first); });
    inFreshProcess([&] { run(second); });
    if (own) unsetenv(folderVariable);
    compare(first, second);
}

// A test of a first start: TEST with its body run by inFreshProcess.
#define FIRST_START_TEST(Suite, Name)                                    \
    void Suite##_##Name##_FirstStart();                                  \
    TEST(Suite, Name) { inFreshProcess(Suite##_##Name##_FirstStart); }   \
    void Suite##_##Name##_FirstStart()
