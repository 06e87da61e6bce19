/*
 * Feeds replay scripts to parseReplay as strings and checks the event list it fills or the error
 * text it gives; keyCodeFromName is checked on its own. A script has one event to a line: a step
 * number, an event word, then that event's arguments. The good script covers order and field
 * values, the table of bad ones the line number at the start of the message.
 */
#include <gtest/gtest.h>

#include "platform/Host.h"

using namespace platform;

TEST(Replay, ParsesEveryEventKindWithCommentsAndBlankLines) {
    // The step 2 line stands last here and must still come out as events[0].
    const std::string file =
        "# a login\n"
        "\n"
        "3 press 10 20   # on the field\n"
        "3 release 10 20\n"
        "  4 text Xin chào # as typed\n"
        "5 key Return\n"
        "6 keyup Left Shift\n"
        "2 move -1 7\n";
    std::vector<ReplayEvent> events;
    std::string error;
    ASSERT_TRUE(parseReplay(file, &events, &error)) << error;
    // Eight lines give six events, since the comment line and the blank line add none.
    ASSERT_EQ(events.size(), 6u);
    // Sorted by step, in file order within a step.
    EXPECT_EQ(events[0].kind, ReplayEvent::Move);
    EXPECT_EQ(events[0].x, -1);
    EXPECT_EQ(events[1].kind, ReplayEvent::Press);
    EXPECT_EQ(events[1].step, 3);
    EXPECT_EQ(events[1].x, 10);
    EXPECT_EQ(events[1].y, 20);
    EXPECT_EQ(events[2].kind, ReplayEvent::Release);
    EXPECT_EQ(events[3].kind, ReplayEvent::Text);
    EXPECT_EQ(events[3].text, "Xin chào # as typed");  // a text runs to the end of its line
    EXPECT_EQ(events[4].kind, ReplayEvent::Key);
    EXPECT_EQ(events[4].key, KeyCode::Return);
    EXPECT_EQ(events[5].kind, ReplayEvent::KeyUp);
    EXPECT_EQ(events[5].key, KeyCode::LeftShift);
}

TEST(Replay, BadLinesAreReportedWithTheirNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"1 key a\nx key a\n", "line 2:"},          // no step number
        {"-1 key a\n", "line 1:"},                  // negative step
        {"99999999999 key a\n", "line 1:"},         // out of range
        {"\n\n1 jump 2 3\n", "line 3:"},            // unknown event
        {"1 key NoSuchKey\n", "line 1:"},
        {"1 press 10\n", "line 1:"},                // missing Y
        {"1 press 10 2x\n", "line 1:"},
        {"1 move 1 2 3\n", "line 1:"},              // extra word
        {"1 text\n", "line 1:"},
        {"# only\n7\n", "line 2:"},                 // step without an event
    };
    for (const auto& [file, where] : cases) {
        std::vector<ReplayEvent> events;
        std::string error;
        EXPECT_FALSE(parseReplay(file, &events, &error)) << file;
        // rfind from position 0 can match only at index 0, so this asks whether the message begins
        // with the expected text.
        EXPECT_EQ(error.rfind(where, 0), 0u) << file << " -> " << error;
    }
}

TEST(Replay, KeyNamesFollowSdlNames) {
    // Letter case does not matter ("a" and "A", "escape"), and an unknown or empty name gives
    // KeyCode::Unknown.
    const std::pair<const char*, KeyCode> cases[] = {
        {"Return", KeyCode::Return}, {"Down", KeyCode::Down},     {"a", KeyCode::A},
        {"A", KeyCode::A},           {"F1", KeyCode::F1},         {"F12", KeyCode::F12},
        {"Space", KeyCode::Space},   {"Backspace", KeyCode::Backspace}, {"-", KeyCode::Minus},
        {"2", KeyCode::Num2},        {"PageUp", KeyCode::PageUp}, {"Right Shift", KeyCode::RightShift},
        {"escape", KeyCode::Escape}, {"Nothing", KeyCode::Unknown}, {"", KeyCode::Unknown},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(keyCodeFromName(name), code) << name;
}
