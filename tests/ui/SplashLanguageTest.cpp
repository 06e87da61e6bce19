/*
 * Drives the splash and language screens tick by tick and checks where they lead and which records
 * they leave. The stored language, read as -1 when there is none, decides whether the splash hands
 * over to the language screen or to server selection. The language screen writes that record along
 * with the first server of the chosen group. The steps meet in static state: the stored records,
 * GameMidlet's flags and GameCanvas::currentScreen.
 */
#include "LoginFlow.h"
#include "ui/LanguageScr.h"
#include "ui/SelectServerScr.h"
#include "ui/SplashScr.h"

namespace {

class SplashLanguageTest : public LoginFlowTest {};

TEST_F(SplashLanguageTest, TheSplashLeadsToTheLanguageOnlyWithoutAStoredLanguage) {
    for (int stored : {-1, 0, 1}) {
        SCOPED_TRACE(stored);
        if (stored < 0)
            RMS::deleteData("indLanguage");
        else
            LanguageScr::saveLanguage(stored);
        // The count does not belong to the splash made below, so each pass starts it anew; six
        // updates must then stay and the seventh must leave.
        SplashScr::resetCounter();
        auto splash = std::make_shared<SplashScr>();
        splash->showScreen();
        for (int i = 0; i < 6; ++i) splash->update();
        EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(splash));
        splash->update();
        if (stored < 0)
            EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::languageScr));
        else
            EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
    }
}

// The stored choice restored at start-up takes the server's language but stores none, so a
// first start still asks for the language; a stored index past the list falls back.
TEST_F(SplashLanguageTest, RestoringTheServerStoresNoLanguage) {
    // Index 9 is past the list and the group flag is English, so the fallback is that group's
    // first server, 2.
    SelectServerScr::saveServerIndex(9);
    GameMidlet::isEnglishGroup = true;
    SelectServerScr::restoreServer();
    EXPECT_EQ(LanguageScr::loadLanguage(), -1);
    EXPECT_EQ(SelectServerScr::loadServerIndex(), 2);  // the first English server
    EXPECT_EQ(GameMidlet::loginFlag, 5);
    EXPECT_EQ(mResources::language, mResources::ENGLISH);

    // Index 0 is in the list, so it is kept and its language replaces the English left by the step
    // above.
    SelectServerScr::saveServerIndex(0);
    SelectServerScr::restoreServer();
    EXPECT_EQ(mResources::language, mResources::VIETNAMESE);
    EXPECT_EQ(LanguageScr::loadLanguage(), -1);
}

class LanguageScrTest : public SplashLanguageTest {
protected:
    // The base set-up has to run before the screen is taken from GameCanvas; rowY reads scr and
    // works only after this.
    void SetUp() override {
        SplashLanguageTest::SetUp();
        scr = GameCanvas::languageScr;
        scr->showScreen();
    }
    // A logical point on row `row` of the list (0.5 rows below its top with row = 0.5).
    int rowY(double row) const { return scr->y + 45 + static_cast<int>(35 * row); }
    std::shared_ptr<LanguageScr> scr;
};

TEST_F(LanguageScrTest, AChoiceSelectsTheGroupsFirstServerAndItsLanguage) {
    RMS::saveData("data", {1, 2});
    // int(35 * 1.5) = 52 px into the list, and 52 / 35 = 1, the second row.
    tap(240, rowY(1.5));
    canvas->update();
    EXPECT_TRUE(GameMidlet::isEnglishGroup);
    EXPECT_EQ(SelectServerScr::loadServerIndex(), 2);
    EXPECT_EQ(LanguageScr::loadLanguage(), mResources::ENGLISH);
    EXPECT_FALSE(RMS::loadData("data"));  // cached game data is dropped
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
}

// The rows are 0 and 1, so the 2 computed on the edge has to count as row 1 and not as a miss.
TEST_F(LanguageScrTest, ReleaseOnTheBottomEdgeConfirmsTheSecondGroup) {
    tap(240, rowY(2));  // (70) / 35 = 2
    canvas->update();
    EXPECT_TRUE(GameMidlet::isEnglishGroup);
    EXPECT_EQ(LanguageScr::loadLanguage(), 1);
}

TEST_F(LanguageScrTest, ADragConfirmsTheRowSelectedBeforeAndNothingWithoutOne) {
    ASSERT_EQ(scr->selected, -1);  // touch
    press(240, rowY(0.5));
    // The finger goes from 17 px (row 0) to 47 px (row 1), yet neither row is taken, as a drag
    // selects nothing.
    drag(240, rowY(0.5) + 30);
    release(240, rowY(0.5) + 30);
    canvas->update();
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(scr));
    EXPECT_EQ(LanguageScr::loadLanguage(), -1);

    pressKey(25);  // down: from none to the first row
    canvas->update();
    EXPECT_EQ(scr->selected, 0);
    // Both ends, 42 and 62 px, lie in row 1, but the key press selected row 0, and that is the one
    // confirmed.
    press(240, rowY(1.2));
    drag(240, rowY(1.2) + 20);
    release(240, rowY(1.2) + 20);
    canvas->update();
    EXPECT_FALSE(GameMidlet::isEnglishGroup);
    EXPECT_EQ(LanguageScr::loadLanguage(), mResources::VIETNAMESE);
}

}  // namespace
