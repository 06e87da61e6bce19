/*
 * Checks the small helpers for fixed-point trigonometry, text splitting, random numbers, time and
 * number formatting, wrapping arithmetic and length-prefixed byte arrays, mostly by running tables
 * of inputs beside exact expected results. The trigonometry tests call Res::init first, because
 * the sine and tangent tables are read afterwards. Some tests replace state shared by the whole
 * process, namely the clock, the random seed, the log threshold and the current dialog. A test
 * that installs its own clock removes it again before that local object goes out of scope.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "support/LogCapture.h"
#include "framework/GameCanvas.h"
#include "framework/Math.h"
#include "framework/mGraphics.h"
#include "ui/Dialog.h"
#include "framework/MyRandom.h"
#include "framework/Res.h"
#include "framework/VardoUtil.h"
#include "framework/mSystem.h"
#include "net/Message.h"
#include "net/myReader.h"
#include "platform/Clock.h"

TEST(ResTest, SineAndCosineOverTheWholeRange) {
    Res::init();
    // Results are scaled by 1024 and rounded to the nearest integer: sin 30 is 0.5 * 1024 = 512,
    // and cos 30 is 886.8, stored as 887.
    const std::tuple<int, int, int> cases[] = {
        // angle, sin, cos
        {0, 0, 1024},    {30, 512, 887},  {90, 1024, 0},   {180, 0, -1024}, {270, -1024, 0},
        {-30, -512, 887}, {-360, 0, 1024}, {359, -18, 1024}, {360, 0, 1024}, {719, -18, 1024},
        {89, 1024, 18},  {91, 1024, -18}, {181, -18, -1024}};
    for (auto [a, s, c] : cases) {
        EXPECT_EQ(Res::sin(a), s) << a;
        EXPECT_EQ(Res::cos(a), c) << a;
    }
    EXPECT_EQ(Res::sine[88], 1023);
    EXPECT_EQ(Res::sine[89], 1024);
    EXPECT_EQ(Res::tangent[45], 1024);
    // The tangent has no finite value at 90 degrees, so the table holds the largest int there.
    EXPECT_EQ(Res::tangent[90], INT_MAX);
    // The product is scaled back down by 1024: -512 * 100 / 1024 = -50.
    EXPECT_EQ(Res::sinMul(-30, 100), -50);
    EXPECT_EQ(Res::cosMul(180, 3), -3);
    EXPECT_EQ(Res::fixAngle(-1), 359);
    EXPECT_EQ(Res::fixAngle(719), 359);
}

TEST(ResTest, AnglesBeyondOneTurnStayInTheTable) {
    Res::init();
    // INT_MIN has no positive counterpart in an int, so bringing it into 0 to 359 cannot rely on
    // negating it.
    for (int a : {720, 800, -361, -1000, INT_MAX, INT_MIN}) {
        const int in = Res::fixAngle(a);
        EXPECT_TRUE(in >= 0 && in < 360) << a;
        EXPECT_EQ(Res::sin(a), Res::sin(in)) << a;
        EXPECT_EQ(Res::cos(a), Res::cos(in)) << a;
    }
    EXPECT_EQ(Res::sin(800), 1008);  // 80 degrees
}

TEST(ResTest, AngleAtTheTableEdges) {
    Res::init();
    // Angles grow from +x towards +y, and the result may be 360 as well as 0: a slope too slight
    // to count gives 360 at (2000, -1), while (1000, -1) gives 359. In the last case -2097152 *
    // 1024 is exactly INT_MIN.
    const std::tuple<int, int, int> cases[] = {
        {1, 1, 45},     {-1, 1, 135}, {0, -5, 270},  {-1, -1, 225}, {0, 5, 90},   {0, 0, 270},
        {1, 0, 0},      {-1, 0, 180}, {2000, -1, 360}, {1000, -1, 359}, {1, 100000, 90},
        {-1, -100000, 270}, {-1, -2097152, 180}};  // the last: INT_MIN / -1 does not trap
    for (auto [dx, dy, a] : cases) EXPECT_EQ(Res::angle(dx, dy), a) << dx << "," << dy;
    EXPECT_EQ(Res::atan(0), 0);
    EXPECT_EQ(Res::atan(1), 1);
}

TEST(ResTest, SquareRootAndDistance) {
    // Roots are truncated, so 99 gives 9, and negative input gives 0. The largest int gives 46340
    // because 46341 squared no longer fits.
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {1, 0}, {2, 1},  {3, 1},
                                         {4, 2},  {100, 10}, {99, 9}, {INT_MAX, 46340}};
    for (auto [n, r] : cases) EXPECT_EQ(Res::sqrt(n), r) << n;
    EXPECT_EQ(Res::distance(0, 0, 3, 4), 5);
    EXPECT_EQ(Res::distance(10, 10, 10, 10), 0);
}

TEST(ResTest, PointInRectIncludesEdges) {
    // Both ends count as inside, so a width of 10 from 0 accepts 0 to 10, and 11 is the first
    // position outside.
    EXPECT_TRUE(Res::inRect(0, 0, 10, 10, 10, 10));
    EXPECT_TRUE(Res::inRect(0, 0, 10, 10, 0, 0));
    EXPECT_FALSE(Res::inRect(0, 0, 10, 10, 11, 5));
    EXPECT_FALSE(Res::inRect(0, 0, 10, 10, 5, -1));
}

TEST(ResTest, SplitKeepsEmptyPiecesAndOffsetsFromTheFirstIndex) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Res::split("a,b", ",", 0), (V{"a", "b"}));
    // The last argument is the index of the first piece; the places before it are filled with
    // empty strings.
    EXPECT_EQ(Res::split("a,b", ",", 2), (V{"", "", "a", "b"}));
    EXPECT_EQ(Res::split("a,,b,", ",", 0), (V{"a", "", "b", ""}));
    EXPECT_EQ(Res::split("", ",", 0), (V{""}));
    EXPECT_EQ(Res::split("p1\np2", "\n", 0), (V{"p1", "p2"}));
    EXPECT_EQ(Res::split("a::b", "::", 0), (V{"a", "b"}));
    EXPECT_EQ(VardoUtil::split("x,y", ","), (V{"x", "y"}));
}

TEST(ResTest, RandomStaysInRange) {
    // Upper bounds are exclusive, so these two calls have a single possible result.
    EXPECT_EQ(Res::random(1), 0);
    EXPECT_EQ(Res::randomRange(5, 6), 5);
    MyRandom r;
    EXPECT_EQ(r.nextInt(0), 0);
    for (int i = 0; i < 200; ++i) {
        int v = Res::randomRange(-3, 4);
        EXPECT_TRUE(v >= -3 && v < 4) << v;
        int w = VardoUtil::randomRange(10, 12);
        EXPECT_TRUE(w == 10 || w == 11) << w;
    }
}

TEST(ResTest, OneSeedRepeatsTheSequenceOfBothRandomHelpers) {
    // Draws alternate between the two helpers, so the sequence repeats only if both take their
    // numbers from the generator that seedRandom sets.
    auto draw = [] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(i % 2 ? Res::random(1000) : VardoUtil::randomInt(1000));
        return out;
    };
    Res::seedRandom(17);
    const auto first = draw();
    Res::seedRandom(17);
    EXPECT_EQ(draw(), first);
    Res::seedRandom(18);
    EXPECT_NE(draw(), first);
}

TEST(ResTest, RemainingTimeText) {
    platform::ManualClock clock;
    platform::setClock(&clock);
    int64_t now = mSystem::currentTimeMs();
    // At most two units are shown, the second padded to two digits. A zero second unit is dropped
    // after hours and days ("1h", "1d") but kept after minutes ("1m00s"). Less than a second, or a
    // negative time, gives an empty text.
    const std::pair<int, const char*> cases[] = {
        {999, ""},           {1000, "01s"},         {5000, "05s"},        {59999, "59s"},
        {60000, "1m00s"},    {245000, "4m05s"},     {3599999, "59m59s"},  {3600000, "1h"},
        {3600000 + 7 * 60000, "1h07m"},             {86400000, "1d"},
        {86400000 + 5 * 3600000, "1d05h"},          {2 * 86400000 + 14 * 3600000, "2d14h"},
        {-5000, ""}};
    for (auto [left, text] : cases) EXPECT_EQ(Res::remainingTimeText(now, left), text) << left;
    // The duration counts from the given start, not from the call: one second later, 60000 ms has
    // 59 seconds left.
    clock.advance(1000);
    EXPECT_EQ(Res::remainingTimeText(now, 60000), "59s");
    platform::setClock(nullptr);
}

TEST(VardoUtilTest, FormatNumberGroupsDigitsInThrees) {
    // Groups are counted from the right and the sign is not a digit, so "123456" gets no leading
    // dot and "-1000" becomes "-1.000".
    const std::pair<const char*, const char*> cases[] = {
        {"9876543", "9.876.543"}, {"-1000", "-1.000"}, {"999", "999"},  {"", ""},
        {"1000", "1.000"},        {"123456", "123.456"}, {"-5", "-5"}, {"0", "0"}};
    for (auto [in, out] : cases) EXPECT_EQ(VardoUtil::formatNumber(in), out) << in;
}

TEST(VardoUtilTest, SecondsToText) {
    // Seconds disappear from one hour on: 7325 is 2 h 2 min 5 s, shown as 2h2'. The hour form
    // lasts through 89999, and days begin at 90000, which is 25 hours.
    const std::pair<int, const char*> cases[] = {
        {0, "00:00"},    {45, "00:45"},    {59, "00:59"},     {60, "01:00"},   {61, "01:01"},
        {3599, "59:59"}, {3600, "1h0'"},   {3660, "1h1'"},    {7325, "2h2'"},  {89999, "24h59'"},
        {90000, "1d1h"}, {172800, "2d0h"}};
    for (auto [s, text] : cases) EXPECT_EQ(VardoUtil::secondsToText(s), text) << s;
}

TEST(VardoUtilTest, ReplaceEveryOccurrence) {
    EXPECT_EQ(VardoUtil::replace("+# hp, +# mp", "#", "25"), "+25 hp, +25 mp");
    // Matches are taken from the left without overlapping: the first two letters become "b" and
    // the third stays.
    EXPECT_EQ(VardoUtil::replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(VardoUtil::replace("abc", "", "x"), "abc");
    EXPECT_EQ(VardoUtil::replace("", "#", "x"), "");
}

TEST(UtilTest, IntegerAndArrayHelpers) {
    EXPECT_EQ(Math::pow(2, 10), 1024);
    EXPECT_EQ(Math::pow(5, 0), 1);
    EXPECT_EQ(Math::pow(5, -2), 1);
    EXPECT_EQ(Math::pow(2, 32), 0);  // wraps around
    EXPECT_EQ(Math::abs(-7), 7);
    EXPECT_EQ(Math::wrappingAdd(2147483647, 1), -2147483647 - 1);
    // The sum -2147483652 is below the int range, and adding 2^32 brings it to 2147483644.
    EXPECT_EQ(Math::wrappingAdd(-5, -int64_t{2147483647}), 2147483644);
    EXPECT_EQ(Math::wrappingAdd64(INT64_MAX, 2), INT64_MIN + 1);
    // Values above 127 wrap to negative signed bytes: 200 - 256 = -56.
    EXPECT_EQ(mSystem::toSbyteArray({200, 1, 255}), (std::vector<sbyte>{-56, 1, -1}));

    platform::ManualClock clock(1700000000000LL);
    platform::setClock(&clock);
    EXPECT_EQ(mSystem::millisSinceEpoch(), 1700000000000LL);
    EXPECT_EQ(mSystem::currentTimeMs(), 1700000000000LL);
    platform::setClock(nullptr);
}

TEST(VardoUtilTest, ReadByteArrayChecksTheLength) {
    using B = std::vector<sbyte>;
    // The first four bytes are a big-endian length. A bad length gives nullopt, which stays
    // distinct from the empty array of a valid zero length.
    const std::pair<B, std::optional<B>> cases[] = {
        {{0, 0, 0, 2, 7, 8, 9}, B{7, 8}},
        {{0, 0, 0, 0}, B{}},
        {{-1, -1, -1, -1, 1}, std::nullopt},           // negative length
        {{0, 0, 0, 5, 1, 2}, std::nullopt},            // longer than what is left
        {{127, -1, -1, -1}, std::nullopt},             // would be a 2 GB allocation
        {{0, 0}, std::nullopt},                        // no room for the length
    };
    for (const auto& [bytes, expected] : cases) {
        myReader r(bytes);
        EXPECT_EQ(VardoUtil::readByteArray(r), expected);
    }
    Message m(static_cast<sbyte>(122), B{0, 0, 0, 1, 42, 5});
    EXPECT_EQ(VardoUtil::getByteArray(m), (B{42}));
    // Reading the array consumes just its length and contents, leaving the reader on the byte that
    // follows.
    EXPECT_EQ(m.reader().readByte(), 5);
}

TEST(VardoUtilTest, DownloadGameOpensOnlyWebLinksAndClosesTheDialog) {
    platform::setLogThreshold(platform::LogLevel::Info);  // the default: the refusals are read from the log
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "sms://123"}) {
        LogCapture log("download");
        // A new dialog is set for each link, so the last check shows that a refusal closes it too.
        GameCanvas::currentDialog = std::make_shared<Dialog>();
        VardoUtil::downloadGame(link);
        EXPECT_TRUE(log.contains("refused to open")) << link;
        EXPECT_FALSE(GameCanvas::currentDialog) << link;
    }
}

TEST(ResTest, ResetTranslateGoesBackToTheOriginAndTheWholeScreen) {
    mGraphics g;
    g.translate(30, -12);
    Res::resetTranslate(g);
    EXPECT_EQ(g.getTranslateX(), 0);
    EXPECT_EQ(g.getTranslateY(), 0);
    // Clipping stays on, set to the whole screen, unlike mGraphics::reset, which turns it off.
    EXPECT_TRUE(g.isClip);
}
