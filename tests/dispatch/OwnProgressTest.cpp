// The own money, experience, death and revival: commands -11, -10, -8, -7, 5, 13 and 26.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/ServerEffect.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/WorldEffects.h"
#include "support/MessageBuilder.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Effect2.h"
#include "world/EffectCharPaint.h"

namespace {

// The own character of the fixture stands at (120, 96), 32 px tall, at level 12; the level
// table asks 100 experience of each level.
class OwnProgressTest : public DispatchFixture {
protected:
    // The base set-up has to come first, since Char::myChar() is read after it. The 30 experience
    // given here is the starting point of the later sums.
    void SetUp() override {
        DispatchFixture::SetUp();
        mResources::setLanguage(mResources::VIETNAMESE, false);
        WorldEffects::fillEffectTable();
        // Forty equal entries leave room above level 12, so a gain of four levels still ends
        // inside the table.
        GameScr::expTable.assign(40, 100);
        me = Char::myChar();
        me->exp = 30;
    }
    // These statics outlive the fixture object. The wait flag is reset here as well, so a revival
    // test that fails to lower it cannot pass it on to the next test.
    void TearDown() override {
        GameScr::effectTable.clear();
        GameScr::expTable.clear();
        Char::isWaitMapChange = false;
        DispatchFixture::TearDown();
    }

    // Entries that are not a ServerEffect cast to null and are skipped. Duplicates stay in, so
    // comparing with a one-element vector also proves that the effect was added just once.
    static std::vector<int> serverEffects() {
        std::vector<int> out;
        for (const auto& e : Effect2::effectList)
            if (const auto s = std::dynamic_pointer_cast<ServerEffect>(e)) out.push_back(s->eff->id);
        return out;
    }
    using FlyingText = WorldEffects::FlyingText;
    static std::vector<FlyingText> flyingTexts() { return WorldEffects::flyingTexts(); }
    // The flying text over the own character: 10 px above its head.
    FlyingText overMe(const std::string& text, int font) const { return {text, 120, 96 - 32 - 10, font}; }

    std::shared_ptr<Char> me;
};

// -11: byte PK points, short x, short y, then perhaps long experience.
TEST_F(OwnProgressTest, TheOwnDeathWithoutItsExperienceKeepsExperienceAndLevel) {
    // Shorts travel high byte first, so 0, 90 reads as 90. The payload ends after y, which has to
    // count as absent experience and not as a broken message.
    receive(Cmd::In::ME_DIES, {4, 0, 90, 0, 72});
    EXPECT_EQ(me->pkPoint, 4);
    EXPECT_EQ(me->dieX, 90);
    EXPECT_EQ(me->dieY, 72);
    EXPECT_EQ(me->exp, 30);
    EXPECT_EQ(me->level, 12);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnProgressTest, TheOwnDeathWithItsExperienceSetsTheLevelFromTheTable) {
    // The long is a total that replaces the old state: 1050 fills ten levels of 100 and leaves 50,
    // whatever level 12 and its 30 experience were.
    receive(MessageBuilder(Cmd::In::ME_DIES).byte(0).i16(90).i16(72).i64(1050).message());
    EXPECT_EQ(me->level, 10);
    EXPECT_EQ(me->exp, 50);
    EXPECT_EQ(me->dieX, 90);
    EXPECT_TRUE(guardLines().empty());
}

// -10: nothing.
TEST_F(OwnProgressTest, ARevivalWithNoPendingDeathRevivesInPlaceAndFreesTheInput) {
    me->maxHp = 800;
    me->maxMp = 300;
    me->hp = 0;
    me->status = Char::STATUS_DEAD;
    // Raised beforehand, so that finding it lowered afterwards can only be the work of the
    // revival.
    Char::isWaitMapChange = true;
    receive(Cmd::In::ME_REVIVED, {});
    EXPECT_EQ(me->x, 120);
    EXPECT_EQ(me->y, 96);
    EXPECT_EQ(me->hp, 800);
    EXPECT_EQ(me->mp, 300);
    EXPECT_EQ(me->status, Char::STATUS_STAND);
    EXPECT_FALSE(Char::isWaitMapChange);
    EXPECT_EQ(serverEffects(), std::vector<int>{20});  // the revive effect
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnProgressTest, ARevivalWithAPendingDeathJumpsThereFirst) {
    // The place of death differs from the fixture's (120, 96), which makes the jump visible. The
    // revival then uses the stored place up and sets both coordinates back to 0.
    receive(Cmd::In::ME_DIES, {0, 0, 90, 0, 72});
    receive(Cmd::In::ME_REVIVED, {});
    EXPECT_EQ(me->x, 90);
    EXPECT_EQ(me->y, 72);
    EXPECT_EQ(me->dieX, 0);
    EXPECT_EQ(me->dieY, 0);
    EXPECT_EQ(me->status, Char::STATUS_STAND);
}

// -8: int amount; -7: int amount.
TEST_F(OwnProgressTest, YenGainsShowTheirAmountOverTheOwnCharacter) {
    me->yen = 100;
    // The amount is a signed int, high byte first: -1, -1, -1, -5 is FF FF FF FB, or -5, and takes
    // 100 yen down to 95. Only a gain above zero gets a plus sign; zero still shows a bare "0".
    const struct {
        std::vector<sbyte> amount;
        std::string text;
        int yen;
    } cases[] = {
        {{0, 0, 0, 25}, "+25", 125},
        {{0, 0, 0, 1}, "+1", 101},
        {{0, 0, 0, 0}, "0", 100},
        {{-1, -1, -1, -5}, "-5", 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        me->yen = 100;
        // Empties the flying text slots, so the text of the case before does not show up beside
        // the one expected here.
        GameScr::flyTextState.fill(-1);
        receive(Cmd::In::YEN_GAINED, c.amount);
        EXPECT_EQ(me->yen, c.yen);
        EXPECT_EQ(flyingTexts(), std::vector<FlyingText>{overMe(c.text, 1)});
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnProgressTest, YenExchangedIntoXuMovesTheAmount) {
    me->yen = 100;
    receive(Cmd::In::YEN_TO_XU, {0, 0, 0, 40});
    // The fixture's character starts with 1000 xu, so the 40 are added there and taken from the
    // 100 yen. Only one text rises for the two changes.
    EXPECT_EQ(me->xu, 1040);
    EXPECT_EQ(me->yen, 60);
    EXPECT_EQ(flyingTexts(), std::vector<FlyingText>{overMe("+40", 1)});
    EXPECT_TRUE(guardLines().empty());
}

// 5: long amount.
TEST_F(OwnProgressTest, AnExperienceGainRisesWithinTheLevel) {
    // Set to a nonzero value so that the reset by the gain can be seen.
    me->expExtra = 9;
    receive(MessageBuilder(Cmd::In::EXP_GAINED).i64(25).message());
    EXPECT_EQ(me->level, 12);
    EXPECT_EQ(me->exp, 55);
    EXPECT_EQ(me->expExtra, 0);
    EXPECT_EQ(flyingTexts(), std::vector<FlyingText>{overMe("+25", 2)});
    EXPECT_TRUE(serverEffects().empty());
    EXPECT_TRUE(InfoMe::queue.empty());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnProgressTest, AGainOverSeveralLevelsShowsTheLevelUpEffectOnce) {
    receive(MessageBuilder(Cmd::In::EXP_GAINED).i64(390).message());  // 30 + 390: four levels and 20
    EXPECT_EQ(me->level, 16);
    EXPECT_EQ(me->exp, 20);
    // Four levels pass in one message, yet the list must hold a single 58; one effect per level
    // would give four entries.
    EXPECT_EQ(serverEffects(), std::vector<int>{58});
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(OwnProgressTest, AGainOfAMillionOrMoreIsWrittenIntoTheOwnTicker) {
    // With levels this large both gains stay inside level 12: 30 + 999999 + 1000000 is 2000029, so
    // the experience can be checked as a plain sum.
    GameScr::expTable.assign(40, 10000000);
    receive(MessageBuilder(Cmd::In::EXP_GAINED).i64(999999).message());
    EXPECT_TRUE(InfoMe::queue.empty());
    receive(MessageBuilder(Cmd::In::EXP_GAINED).i64(1000000).message());
    // The limit is inclusive: 999999 left the queue empty and 1000000 adds one line. The assertion
    // stops the test before an empty queue is indexed.
    ASSERT_EQ(InfoMe::queue.size(), 1);
    EXPECT_EQ(InfoMe::queue.get(0)->text, "Bạn nhận được 1000000 Kinh nghiệm");
    EXPECT_EQ(InfoMe::queue.get(0)->time, 20);
    EXPECT_EQ(InfoMe::queue.get(0)->font, mFont::font11);
    EXPECT_EQ(me->exp, 30 + 999999 + 1000000);
    EXPECT_EQ(me->level, 12);
}

TEST_F(OwnProgressTest, TheExperienceWordIsTheVietnameseOneInBothLanguages) {
    // The last round leaves the language on English; SetUp puts Vietnamese back before another
    // test of this fixture compares texts.
    for (int language : {mResources::VIETNAMESE, mResources::ENGLISH}) {
        mResources::setLanguage(language, false);
        EXPECT_EQ(mResources::expWord, "Kinh nghiệm");
    }
}

// 13: int xu, int yen, int luong.
TEST_F(OwnProgressTest, MoneyTotalsReplaceTheThreeCurrenciesAndCloseTheDialog) {
    GameCanvas::showOkDialog("wait");
    ASSERT_NE(GameCanvas::currentDialog, nullptr);
    // Three different values reveal a swapped reading order, and 7 in place of the earlier 1000 xu
    // shows that totals are not added.
    receive(MessageBuilder(Cmd::In::MONEY_TOTALS).i32(7).i32(8).i32(9).message());
    EXPECT_EQ(me->xu, 7);
    EXPECT_EQ(me->yen, 8);
    EXPECT_EQ(me->luong, 9);
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    EXPECT_TRUE(guardLines().empty());
}

// 26: two unsigned shorts.
TEST_F(OwnProgressTest, TheTwoShortsOfCommand26ChangeNothing) {
    const std::string before = WorldFixture::snapshot();
    receive(Cmd::In::UNUSED_SHORTS, {-1, -1, 0, 1});
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
    // Three bytes cut the second short in half, and the failed read must leave exactly one guard
    // line. This is also what gives the empty guardLines() checks of the other tests their
    // meaning.
    receive(Cmd::In::UNUSED_SHORTS, {0, 1, 0});
    EXPECT_EQ(guardLines().size(), 1u);
}

}  // namespace
