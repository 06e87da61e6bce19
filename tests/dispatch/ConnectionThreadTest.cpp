/*
 * Checks that link events raised on a second thread take effect on the main one: connectionLost
 * and connectionFailed are called from a std::thread, and the change of screen or dialog is
 * expected only after the next canvas->update(). Each test joins its thread before looking at the
 * shared GameCanvas statics, so the reads cannot race with the reporting call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "support/CanvasFixture.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"

namespace {

class ConnectionThreadTest : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas->initScreens();
    }
};

// The collector thread reports the lost link; the main thread resets at its next update.
TEST_F(ConnectionThreadTest, ALinkLostOnAnotherThreadResetsToTheLoginFlowOnTheNextUpdate) {
    const auto playing = show(std::make_shared<RecordingScreen>("game"));
    GameCanvas::isLoading = true;
    std::thread collector([] { Controller::getInstance()->connectionLost(); });
    collector.join();
    // The loading flag drops during the report itself, while the screen switch waits.
    EXPECT_FALSE(GameCanvas::isLoading);
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(playing));
    canvas->update();
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));
}

TEST_F(ConnectionThreadTest, AFailedConnectOnAnotherThreadShowsTheFailureOnTheNextUpdate) {
    std::thread connector([] { Controller::getInstance()->connectionFailed(); });
    connector.join();
    EXPECT_EQ(GameCanvas::currentDialog, nullptr);
    canvas->update();
    EXPECT_EQ(GameCanvas::currentDialog, std::static_pointer_cast<Dialog>(GameCanvas::msgDlg));
}

}  // namespace
