/*
 * Runs the test pattern application headless and checks the resulting frame against a second run,
 * a golden screenshot and the marks left by replayed input.
 */
#include <gtest/gtest.h>

#include "support/HeadlessRunner.h"
#include "support/ImageCompare.h"
#include "platform/TestPattern.h"

using namespace platform;

TEST(TestPatternRun, SameRunTwiceGivesTheSamePicture) {
    TestPattern first, second;
    auto a = runHeadless(first);
    auto b = runHeadless(second);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(first.steps(), 10);
    EXPECT_EQ(*a->encodePng(), *b->encodePng());
}

TEST(TestPatternRun, MatchesItsGoldenScreenshot) {
    TestPattern app;
    HeadlessRun run;
    run.frames = 30;
    auto frame = runHeadless(app, run);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(matchesGolden(*frame, "testpattern", 2, 40));
}

TEST(TestPatternRun, ReplayedInputReachesTheApplication) {
    TestPattern app;
    HeadlessRun run;
    run.frames = 4;
    std::string error;
    // Each replay line starts with the frame it belongs to, so the run's 4 frames reach past the
    // last event.
    ASSERT_TRUE(parseReplay("2 press 600 500\n3 text ơ\n", &run.replay, &error)) << error;
    auto frame = runHeadless(app, run);
    ASSERT_TRUE(frame);
    // The pointer is held from frame 2 on: its cross is drawn around it.
    EXPECT_EQ(frame->pixel(600, 500), 0xFFFF00FFu);
    EXPECT_EQ(frame->pixel(590, 500), 0xFFFF00FFu);
    EXPECT_EQ(frame->pixel(600, 510), 0xFFFF00FFu);
    // The cross still covers pixels 10 away, at 590 and 510, while 611 is 11 away and must be
    // clear.
    EXPECT_NE(frame->pixel(611, 500), 0xFFFF00FFu);
}
