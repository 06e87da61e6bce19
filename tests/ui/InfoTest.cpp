/*
 * Checks the two news tickers, Info and InfoMe, and the notice box InfoDlg. News enters a ticker
 * through addInfo, which drops it, folds it into an earlier message or queues it; each update then
 * moves the shown message one tick through its states. Those are 0 for sliding in, 2 for holding,
 * 3 for scrolling out, 4 for the pause and 5 for taking the next message. All this state is static
 * and shared between tests, so the fixture resets it before each one. Painting goes to a recording
 * renderer, which lets tests count and read the drawn texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "support/DesktopFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/MsgDlg.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;

class InfoTest : public DesktopFixture<> {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        GameCanvas::w = 480;
        GameCanvas::h = 320;
        GameCanvas::isTouch = false;
        mGraphics::setRenderer(&renderer);
        // Both tickers empty and at their first values, no notice box and no dialog over them,
        // whatever earlier tests showed.
        resetTicker<Info>();
        resetTicker<InfoMe>();
        InfoDlg::hide();
        GameCanvas::currentDialog = nullptr;
    }
    // The renderer is a member of the fixture, so mGraphics has to let go of it before the fixture
    // is destroyed.
    void TearDown() override { mGraphics::setRenderer(nullptr); }

    // Works for both tickers because they share the same static member names. The edge and the bar
    // height need resetting too: the narrow-screen test leaves Info::left at 1, and the touch test
    // leaves Info::barHeight at 0.
    template <class T>
    static void resetTicker() {
        T::queue.clear();
        T::current = nullptr;
        T::state = T::kNext;
        T::counter = T::x = T::textWidth = 0;
        T::left = 2;
        T::barHeight = T::kBarHeight;
    }

    // Shows `shown` in the given state with `waiting` queued behind it, then adds `added`.
    template <class T>
    static void showThenAdd(const std::string& shown, int state, const std::string& waiting, const std::string& added) {
        T::queue.clear();
        T::current = std::make_shared<InfoItem>(shown);
        T::state = state;
        // A value other than 0, so that a restarted hold can be told from one that was left
        // running.
        T::counter = 7;
        // Goes straight into the queue, since addInfo might fold or drop the waiting message.
        if (!waiting.empty()) T::queue.add(std::make_shared<InfoItem>(waiting));
        T::addInfo(added, 20, mFont::font10);
    }

    // Returns the text that folding should have changed: the first waiting message or the one on
    // show.
    template <class T>
    static std::string foldedText(bool intoWaiting) {
        return intoWaiting ? T::queue.first()->text : T::current->text;
    }

    // Counts since the renderer was last cleared, not per paint.
    int textsDrawn() const { return static_cast<int>(renderer.callsOf(Op::DrawText).size()); }

    RecordingRenderer renderer{480, 320};
    mGraphics g;
};

TEST_F(InfoTest, AMessageSlidesInHoldsScrollsOutAndPauses) {
    InfoMe::addInfo("Quest accepted");
    EXPECT_EQ(InfoMe::state, 5);
    // The first update takes the message from the queue and places it at the right screen edge, x
    // = 480.
    InfoMe::update();
    ASSERT_TRUE(InfoMe::current);
    EXPECT_EQ(InfoMe::state, 0);
    EXPECT_EQ(InfoMe::x, 480);
    EXPECT_GT(InfoMe::textWidth, 0);
    int slide = 0;
    // The cap of 100 ends the loop even if the slide never finishes, so the test fails instead of
    // hanging.
    while (InfoMe::state == 0 && slide < 100) {
        InfoMe::update();
        ++slide;
    }
    EXPECT_EQ(InfoMe::state, 2);
    EXPECT_EQ(InfoMe::x, InfoMe::left + 2);
    for (int i = 0; i < 20; ++i) InfoMe::update();
    EXPECT_EQ(InfoMe::state, 2);  // a time of 20 holds for 20 ticks
    InfoMe::update();
    EXPECT_EQ(InfoMe::state, 3);
    int x = InfoMe::x;
    InfoMe::update();
    EXPECT_EQ(x - InfoMe::x, 6);  // a short text leaves at the fast speed
    while (InfoMe::state == 3) InfoMe::update();
    EXPECT_EQ(InfoMe::state, 4);
    // The pause starts only when the text's right end has passed the left edge, so nothing is cut
    // off in view.
    EXPECT_LT(InfoMe::x + InfoMe::textWidth, InfoMe::left);
    // The pause lasts ten more updates; the eleventh moves on to state 5.
    for (int i = 0; i < 10; ++i) InfoMe::update();
    EXPECT_EQ(InfoMe::state, 4);
    InfoMe::update();
    EXPECT_EQ(InfoMe::state, 5);
    EXPECT_FALSE(InfoMe::isIdle() && InfoMe::current == nullptr);
    // The queue is empty, so this update lets go of the old message and the ticker becomes idle.
    InfoMe::update();
    EXPECT_FALSE(InfoMe::current);
    EXPECT_TRUE(InfoMe::isIdle());
}

TEST_F(InfoTest, AWideTextScrollsOutSlowlyUntilItsEndIsOnScreen) {
    std::string wide;
    while (mFont::font10->getWidth(wide) < 700) wide += "a long line of news ";
    // The text is at least 700 px wide on a 480 px screen, so its end is still out of view when
    // the scroll starts.
    Info::addInfo(wide, 0, mFont::font10);
    Info::update();
    while (Info::state != 3) Info::update();
    int x = Info::x;
    Info::update();
    EXPECT_EQ(x - Info::x, 2);
    while (Info::x + Info::textWidth >= Info::left + 480 - 160) Info::update();
    // The loop above stops once the text's right end is left of left + 320, which is 322 with left
    // at 2. From there the speed rises from 2 to 6 px per update.
    x = Info::x;
    Info::update();
    EXPECT_EQ(x - Info::x, 6);
}

TEST_F(InfoTest, TheTopBannerStripCollapsesOnTouchLayoutsWhileEmpty) {
    EXPECT_EQ(Info::barHeight, 15);
    EXPECT_EQ(InfoMe::barHeight, 20);
    GameCanvas::isTouch = true;
    Info::addInfo("Server news", 0, mFont::font10);
    Info::update();
    EXPECT_EQ(Info::barHeight, 20);
    // Runs until the message is gone, with 400 updates as the limit.
    for (int i = 0; i < 400 && Info::current; ++i) Info::update();
    EXPECT_FALSE(Info::current);
    EXPECT_EQ(Info::barHeight, 0);
}

TEST_F(InfoTest, RepeatsAreDroppedAndExtensionsFolded) {
    struct Case {
        const char* shown;
        // The state decides where a fold may go: in 0 and 2 into the shown message, in 3 only into
        // a waiting one.
        int state;
        // Empty when nothing waits behind the shown message.
        const char* waiting;
        const char* added;
        const char* banner;  // the text that ends up changed, "" when none
        const char* ticker;
        int queued;          // messages waiting afterwards
    };
    // In the first case the texts share "Received 1", so the banner appends what follows, "50
    // gold", while the ticker goes back to the first digit and appends "150 gold". With "Received
    // 300 gold" waiting, the first difference is the first digit itself, so both append the same
    // text.
    const Case cases[] = {
        // The top banner folds from the first difference, the ticker from the first digit.
        {"Received 100 gold", 2, "", "Received 150 gold", "Received 100 gold, 50 gold", "Received 100 gold, 150 gold", 0},
        {"Received 100 gold", 0, "", "Received 150 gold", "Received 100 gold, 50 gold", "Received 100 gold, 150 gold", 0},
        {"Nhận được 100 vàng", 2, "", "Nhận được 150 vàng", "Nhận được 100 vàng, 50 vàng", "Nhận được 100 vàng, 150 vàng", 0},
        // Scrolling out: not folded into the message on show, but into a matching one waiting.
        {"Received 100 gold", 3, "", "Received 150 gold", "", "", 1},
        {"Received 100 gold", 3, "Received 300 gold", "Received 150 gold", "Received 300 gold, 150 gold",
         "Received 300 gold, 150 gold", 1},
        // Never folded: differences within the first 8 characters, texts of 7 characters or fewer.
        {"Level 1 reached", 2, "", "Level 2 reached", "", "", 1},
        {"Welcome back", 2, "", "Welcome", "", "", 1},
        // Exact repeats of the message on show or of the last one waiting are dropped.
        {"Welcome back", 3, "", "Welcome back", "", "", 0},
        {"Welcome back", 3, "Hi", "Hi", "", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.added + std::string(" onto ") + c.shown);
        showThenAdd<Info>(c.shown, c.state, c.waiting, c.added);
        showThenAdd<InfoMe>(c.shown, c.state, c.waiting, c.added);
        EXPECT_EQ(Info::queue.size(), c.queued);
        EXPECT_EQ(InfoMe::queue.size(), c.queued);
        const bool intoWaiting = c.state == 3 && *c.waiting;
        // An empty banner text stands for no fold in either ticker.
        if (*c.banner) {
            EXPECT_EQ(foldedText<Info>(intoWaiting), c.banner);
            EXPECT_EQ(foldedText<InfoMe>(intoWaiting), c.ticker);
        } else {
            EXPECT_EQ(Info::current->text, c.shown);
        }
        if (*c.banner && !intoWaiting) {
            EXPECT_EQ(Info::state, 2);  // the hold starts again
            EXPECT_EQ(Info::counter, 0);
            // The width has to be measured again after a fold, because it decides when the text
            // has scrolled out.
            EXPECT_EQ(InfoMe::textWidth, mFont::font10->getWidth(c.ticker));
        }
    }
}

// A stream of similar news faster than the hold: folding stops once a message is long, so no
// message grows without end and the later news waits as messages of its own.
TEST_F(InfoTest, FoldingStopsOnceAMessageIsLong) {
    // One message arrives per update while each is held for 20, so the queue is under constant
    // pressure.
    for (int k = 0; k < 2000; ++k) {
        Info::addInfo("Received " + std::to_string(k) + " gold", 20, mFont::font10);
        InfoMe::addInfo("Received " + std::to_string(k) + " gold");
        Info::update();
        InfoMe::update();
    }
    for (const auto& item : {Info::current, InfoMe::current}) {
        ASSERT_TRUE(item);
        // The limit counts code points, not bytes, so accented letters weigh the same as plain
        // ones.
        EXPECT_LT(platform::codePointCount(item->text), 220U);
    }
    for (const auto& item : InfoMe::queue) EXPECT_LT(platform::codePointCount(item->text), 220U);
    EXPECT_EQ(InfoMe::queue.size(), 11) << "the newest news waits, the oldest is dropped";
    // rfind with position 0 tests for a prefix: the last waiting message must begin with late
    // news, such as number 1900 or 1950.
    EXPECT_EQ(InfoMe::queue.last()->text.rfind("Received 19", 0), 0U);
}

TEST_F(InfoTest, AtMostElevenMessagesWait) {
    // With a message already on show and no updates, each new one has to wait. The words differ
    // from the first letters on, so none is folded.
    InfoMe::current = std::make_shared<InfoItem>("Now showing");
    InfoMe::state = 2;
    const char* words[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot",
                           "Golf", "Hotel", "India", "Juliett", "Kilo", "Lima"};
    for (const char* w : words) InfoMe::addInfo(std::string(w) + " message");
    ASSERT_EQ(InfoMe::queue.size(), 11);
    // Twelve messages were added for eleven places, so "Alpha message", the oldest, is gone.
    EXPECT_EQ(InfoMe::queue.first()->text, "Bravo message");
    EXPECT_EQ(InfoMe::queue.last()->text, "Lima message");
}

TEST_F(InfoTest, ANarrowScreenMovesTheSlideInEdgeForGood) {
    GameCanvas::w = 128;
    Info::addInfo("Server news", 20, mFont::font10);
    EXPECT_EQ(Info::left, 1);
    // The other ticker was given no news, so its edge has not moved.
    EXPECT_EQ(InfoMe::left, 2);
    GameCanvas::w = 480;
    Info::addInfo("More news here", 20, mFont::font10);
    EXPECT_EQ(Info::left, 1);
}

TEST_F(InfoTest, NewsClosesAWaitDialogThatAskedForIt) {
    // A new dialog starts with closeOnInfo off, so the first message must leave it open.
    GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->show();
    InfoMe::addInfo("Not asked yet", 20, mFont::font10);
    EXPECT_TRUE(GameCanvas::currentDialog);
    GameCanvas::msgDlg->closeOnInfo = true;
    InfoMe::addInfo("The short form");
    EXPECT_TRUE(GameCanvas::currentDialog);  // leaves the dialog alone
    // Here both conditions hold: the flag is set and the news comes through the long form of
    // addInfo.
    InfoMe::addInfo("Selling done", 20, mFont::font10);
    EXPECT_FALSE(GameCanvas::currentDialog);
}

TEST_F(InfoTest, TheTickerHidesUnderADialogWithACentreButton) {
    InfoMe::current = std::make_shared<InfoItem>("Quest accepted");
    // The position is set by hand and no update runs, so a change in where the text is drawn could
    // only come from painting.
    InfoMe::x = 100;
    InfoMe::paint(g);
    ASSERT_GT(textsDrawn(), 0);
    const int drawnAt = renderer.callsOf(Op::DrawText)[0].rect.x;
    auto dlg = std::make_shared<MsgDlg>();
    dlg->center = std::make_shared<Command>("OK", 8882);
    GameCanvas::currentDialog = dlg;
    // Drops the calls of the first paint, so the count of 0 speaks for the second paint alone.
    renderer.clear();
    InfoMe::paint(g);
    EXPECT_EQ(textsDrawn(), 0);
    GameCanvas::currentDialog = nullptr;
    InfoMe::paint(g);
    ASSERT_GT(textsDrawn(), 0);
    EXPECT_EQ(renderer.callsOf(Op::DrawText)[0].rect.x, drawnAt);  // where it was
}

TEST_F(InfoTest, TheNoticeBoxHidesWhenItsDelayRunsOut) {
    // Without a title the box does not open, even with a delay of 10.
    InfoDlg::show(std::nullopt, std::nullopt, 10);
    EXPECT_FALSE(InfoDlg::isShow);
    // With a delay of 3 the box survives two updates; the third hides it and also clears both
    // texts.
    InfoDlg::show("Saved", "to the box", 3);
    InfoDlg::update();
    InfoDlg::update();
    EXPECT_TRUE(InfoDlg::isShow);
    InfoDlg::update();
    EXPECT_FALSE(InfoDlg::isShow);
    EXPECT_EQ(InfoDlg::title, "");
    EXPECT_FALSE(InfoDlg::subtitle);
}

TEST_F(InfoTest, AWaitNoticeShowsOnlyAfterTenTicks) {
    InfoDlg::showWaitText("Saving");
    EXPECT_TRUE(InfoDlg::isWait);
    // Painting comes before the update in each round, so these ten paints see 0 to 9 elapsed
    // ticks. The paint after the loop is the first to see ten.
    for (int i = 0; i < 10; ++i) {
        InfoDlg::paint(g);
        InfoDlg::update();
    }
    EXPECT_EQ(textsDrawn(), 0);
    InfoDlg::paint(g);
    EXPECT_GT(textsDrawn(), 0);
    InfoDlg::hide();
    renderer.clear();
    InfoDlg::paint(g);
    EXPECT_EQ(textsDrawn(), 0);
}

TEST_F(InfoTest, TheNoticeBoxShowsTheMapTitleWhileThereIsOne) {
    InfoDlg::show("Saved", std::nullopt, 50);
    // The map title takes the place of the box's own title without overwriting it: "Saved" is back
    // once the map title is reset. The reset also keeps this static value from reaching later
    // tests.
    TileMap::mapTitle = "Cherry Valley";
    InfoDlg::paint(g);
    TileMap::mapTitle.reset();
    InfoDlg::paint(g);
    auto texts = renderer.callsOf(Op::DrawText);
    // Each paint draws one text, so the two entries are the two paints in order.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Cherry Valley");
    EXPECT_EQ(texts[1].text, "Saved");
}

}  // namespace
