/*
 * Checks small data holders of the world code: clan log text, member icons, task text wrapping,
 * countdowns and time stamps. A test builds an object, hands it raw values or bytes of text, and
 * compares its public fields with written-out results. Much of what these objects compute depends
 * on global state, namely the current language, the loaded fonts and the platform clock. That
 * state has to be set before the object under test is built or updated, which is why the log and
 * countdown tests sit in fixtures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Party.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "platform/Clock.h"
#include "platform/Resources.h"
#include "ui/mResources.h"
#include "world/CharCountDown.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Member.h"
#include "world/Task.h"

namespace {

class ClanLogTest : public ::testing::Test {
protected:
    // The language is global and EnglishTexts changes it, so it is set again before each log test;
    // without this the Vietnamese results would depend on test order.
    void SetUp() override { mResources::setLanguage(mResources::VIETNAMESE, false); }
    static std::string parsed(const std::string& text) {
        Clan clan;
        // The old text is there to show that parseLog replaces the log: inputs with no readable
        // line must give an empty string, not "old".
        clan.log = "old\n";
        clan.parseLog(text);
        return clan.log;
    }
};

TEST_F(ClanLogTest, EntriesBecomeTaggedLinesAndOtherTypesTheNameAlone) {
    // The blank line leaves no entry and the spaces around the second one are trimmed. Type 2
    // gives tag c2 and groups 1500 as 1.500; type 7 has no text, so only the name is left.
    EXPECT_EQ(parsed("An,2,1500,10:20 01/02\n\n  Binh,7,5,10:21  \n"),
              "c2An đóng góp quỹ gia tộc, ngân sách tăng 1.500 xu lúc 10:20 01/02\nBinh\n");
}

TEST_F(ClanLogTest, EachTypeHasItsTagTextAndBlank) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // The type picks both tag and sentence, and the texts of types 0 and 4 follow the name without
    // a space. Grouping starts at four digits, so 999 stays as it is, and -2500 keeps its sign as
    // -2.500. A fifth field is ignored.
    const std::vector<Case> cases = {
        {"An,0,1000000,t", "c0AnThành lập gia tộc, ngân sách nhận 1.000.000 xu lúc t\n"},
        {"An,1,-2500,t", "c1An bị trục xuất, ngân sách trừ -2.500 xu lúc t\n"},
        {"An,3,12,t", "c1An rút quỹ gia tộc, ngân sách giảm 12 xu lúc t\n"},
        {"An,4,999,t", "c1AnThu phí duy trì gia tộc, ngân sách giảm 999 xu lúc t\n"},
        {"An,5,1234,t", "c2An nâng cấp gia tộc, ngân sách giảm 1.234 xu lúc t\n"},
        {"An,-1,5,t", "An\n"},
        {"An,5,1234,t,extra", "c2An nâng cấp gia tộc, ngân sách giảm 1.234 xu lúc t\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parsed(c.line), c.expected);
    }
}

TEST_F(ClanLogTest, ALineThatCannotBeReadIsSkippedAlone) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A type that is a word, has a leading space or exceeds 32 bits makes its line unreadable, as
    // does a missing fourth field. Binh's lines show that reading goes on after such a line.
    const std::vector<Case> cases = {
        {"An,two,5,t\nBinh,2,5,t", "c2Binh đóng góp quỹ gia tộc, ngân sách tăng 5 xu lúc t\n"},
        {"An,2,5\nBinh,9,5,t", "Binh\n"},
        {"An, 2,5,t", ""},
        {"An,99999999999,5,t", ""},
        {"", ""},
        {"\n \n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parsed(c.text), c.expected);
    }
}

TEST_F(ClanLogTest, EnglishTexts) {
    mResources::setLanguage(mResources::ENGLISH, false);
    EXPECT_EQ(parsed("An,2,1500,t"), "c2An clan contribution, budget increase 1.500 Coins at t\n");
}

TEST(ClanTest, StartsEmptyWithThirtyWarehouseSlots) {
    Clan clan;
    EXPECT_EQ(clan.name, "");
    EXPECT_EQ(clan.log, "");
    EXPECT_EQ(clan.warehouse.size(), 30u);
}

TEST(MemberTest, TheIconIsTheClassIconOfTheParty) {
    // Kinds 0 to 6 have an icon; the others tried here, on both sides of that range, give 0.
    const std::vector<std::pair<int, int>> cases = {{0, 647}, {1, 1182}, {2, 1181}, {3, 643},
                                                    {4, 645}, {5, 676},  {6, 1119}, {9, 0},
                                                    {-1, 0},  {7, 0}};
    for (const auto& [kind, icon] : cases) {
        SCOPED_TRACE(kind);
        const Member m(kind, 30, 4, "An", 1200, true);
        EXPECT_EQ(m.icon, icon);
        EXPECT_EQ(m.icon, Party::classIcon(kind));
    }
    const Member m(3, 30, 4, "An", 1200, true);
    EXPECT_EQ(m.level, 30);
    EXPECT_EQ(m.role, 4);
    EXPECT_EQ(m.name, "An");
    EXPECT_EQ(m.contribution, 1200);
    EXPECT_TRUE(m.online);
    EXPECT_EQ(m.weekContribution, 0);
}

TEST(TaskTest, NameAndDetailWrapTo155Pixels) {
    // The wrapped lines are read right after construction, so the fonts that measure them must be
    // ready before the Task is built.
    platform::setResourceRoot(TEST_RES_DIR);
    mGraphics::zoomLevel = 1;
    mFont::init();
    const std::string name = "Nhiệm vụ chính: tìm lại thanh kiếm cổ của trưởng làng ở hang động phía tây";
    const std::string detail =
        "Hãy đến gặp trưởng làng, sau đó tiêu diệt mười con sói xám ở bìa rừng rồi quay về báo cáo để "
        "nhận phần thưởng xứng đáng.";
    const Task task(12, 2, name, detail, {"Gặp trưởng làng", "Diệt sói"}, {-1, 10}, 3);
    EXPECT_EQ(task.taskId, 12);
    EXPECT_EQ(task.step, 2);
    EXPECT_EQ(task.count, 3);
    EXPECT_EQ(task.counts, (std::vector<short>{-1, 10}));
    EXPECT_EQ(task.stepNames.size(), 2u);
    const std::vector<std::pair<const std::vector<std::string>*, const mFont*>> wrapped = {
        {&task.nameLines, mFont::font7.get()}, {&task.detailLines, mFont::font8.get()}};
    for (const auto& [lines, font] : wrapped) {
        // An empty list would pass the width loop below without checking a single line.
        ASSERT_GT(lines->size(), 1u);
        for (const auto& l : *lines) EXPECT_LE(font->getWidth(l), Task::WRAP_WIDTH) << l;
    }
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(task.nameLines.front().rfind("Nhiệm vụ", 0), 0u);
}

class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setClock(&clock); }
    // The platform keeps a pointer to the fixture's own clock, so it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { platform::setClock(nullptr); }
    platform::ManualClock clock;
};

TEST_F(CountDownTest, PercentGrowsWithTheTimePassed) {
    CharCountDown c;
    c.duration = 60000;
    // With 30000 of 60000 ms still to go, half the time has passed, hence 50 percent.
    c.endTime = mSystem::currentTimeMs() + 30000;
    c.update();
    EXPECT_EQ(c.percent, 50);
    EXPECT_FALSE(c.finished);

    clock.advance(30000);
    c.update();
    EXPECT_EQ(c.percent, 100);
    EXPECT_TRUE(c.finished);
    clock.advance(600);
    c.update();
    EXPECT_GE(c.percent, 100);
    EXPECT_TRUE(c.finished);

    // No duration is set here. The percent is already 100 with a second left, yet finished stays
    // false: it follows the end time, not the percent.
    CharCountDown none;
    none.endTime = mSystem::currentTimeMs() + 1000;
    none.update();
    EXPECT_EQ(none.percent, 100);
    EXPECT_FALSE(none.finished);
}

TEST_F(CountDownTest, AGuardianBeastIsStampedOnReceipt) {
    // Moving the clock first keeps the stamp from matching merely because both values are at their
    // starting point.
    clock.advance(1234);
    const Clan_ThanThu beast("Rồng", 3, 10, 11, -1, "", MyVector<std::string>({"HP +5"}), 4, 9);
    EXPECT_EQ(beast.receivedAt, mSystem::currentTimeMs());
    EXPECT_EQ(beast.stars, 3);
    EXPECT_EQ(beast.progressMax, 9);
    const Clan_ThanThu blank;
    EXPECT_EQ(blank.readyInMs, -1);
    EXPECT_EQ(blank.progress, -1);
}

}  // namespace
