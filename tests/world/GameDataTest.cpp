// The sheet images of the skill effects: from their record, the package or the server, with
// a pause between two requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/Image.h"
#include "framework/ImageIcon.h"
#include "framework/RMS.h"
#include "framework/mGraphics.h"
#include "net/Cmd.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "support/EffectCacheFixture.h"
#include "support/LogCapture.h"
#include "support/RequestCapture.h"
#include "support/TempDir.h"
#include "world/GameData.h"

namespace {

using Bytes = std::vector<sbyte>;

class GameDataTest : public EffectCacheFixture {
protected:
    void TearDown() override {
        EffectCacheFixture::TearDown();
        GameData::images.clear();
    }

    // The seconds (from the start) at which getImage of id, called every 20 ms for the given
    // time, asked the server.
    std::vector<int64_t> askEveryFrame(int id, int64_t ms) {
        std::vector<int64_t> at;
        const int64_t start = clock.monotonicMs();
        for (int64_t t = 0; t < ms; t += 20) {
            const size_t before = capture->sent.size();
            EXPECT_FALSE(GameData::getImage(id)->img);
            if (capture->sent.size() > before) at.push_back((clock.monotonicMs() - start) / 1000);
            clock.advance(20);
        }
        return at;
    }

    TempDir res;
};

TEST_F(GameDataTest, AnImageNobodySuppliesIsAskedForOnceEvery11Seconds) {
    LogCapture log("effect-image-asked");
    EXPECT_EQ(askEveryFrame(12, 30000), (std::vector<int64_t>{0, 11, 22}));
    // Most sheets come from the server: the missing packaged file is no warning.
    EXPECT_EQ(log.text().find("ERROR LOAD"), std::string::npos) << log.text();
    ASSERT_FALSE(capture->sent.empty());
    EXPECT_EQ(capture->sent[0]->command, Cmd::EFFECT_DATA);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "01 00 0C");
    const auto entry = GameData::getImage(12);
    EXPECT_EQ(entry, GameData::images.get("12"));
    EXPECT_EQ(entry->id, 12);
}

TEST_F(GameDataTest, WithoutAConnectionNothingIsAsked) {
    capture->connected = false;
    EXPECT_TRUE(askEveryFrame(12, 30000).empty());
    EXPECT_TRUE(capture->sent.empty());
    // Once connected, the next pause's end asks.
    capture->connected = true;
    EXPECT_EQ(askEveryFrame(12, 12000), (std::vector<int64_t>{3}));
}

TEST_F(GameDataTest, AnEmptyAnswerPutsTheNextRequestOffBy11Seconds) {
    GameData::getImage(4);
    clock.advance(5000);
    GameData::setImage(4, {});
    capture->sent.clear();
    EXPECT_EQ(askEveryFrame(4, 17000), (std::vector<int64_t>{11}));  // 16 s after the first ask
}

TEST_F(GameDataTest, AnAnswerFillsTheEntryWithoutAskingAgain) {
    GameData::getImage(4);
    GameData::setImage(4, png(6, 5));
    GameData::setImage(9, png(3, 3));  // an entry nobody asked for is made
    capture->sent.clear();
    clock.advance(60000);
    const auto entry = GameData::getImage(4);
    ASSERT_TRUE(entry->img);
    EXPECT_EQ(entry->img->getWidth(), 6);
    EXPECT_TRUE(GameData::getImage(9)->img);
    EXPECT_EQ(GameData::getImage(9)->id, 9);
    EXPECT_TRUE(capture->sent.empty());
    // Bytes that do not decode leave it without image.
    GameData::setImage(10, Bytes{1, 2, 3});
    EXPECT_FALSE(GameData::images.get("10")->img);
}

TEST_F(GameDataTest, TheRecordIsReadOncePerPause) {
    EXPECT_FALSE(GameData::getImage(5)->img);
    RMS::saveData("effect 5", png(4, 4));  // kept by the answer's handler meanwhile
    clock.advance(10900);
    EXPECT_FALSE(GameData::getImage(5)->img);
    clock.advance(100);
    const auto entry = GameData::getImage(5);
    ASSERT_TRUE(entry->img);
    EXPECT_EQ(capture->sent.size(), 1u);  // the first ask only

    RMS::saveData("effect 6", png(4, 4));
    EXPECT_TRUE(GameData::getImage(6)->img);
    EXPECT_EQ(capture->sent.size(), 1u);
}

TEST_F(GameDataTest, APackagedSheetIsTakenBeforeAsking) {
    std::filesystem::create_directories(res.file("x1/eff_auto"));
    const auto bytes = platform::Texture::create(8, 9, 0xFF00AA00)->encodePng();
    ASSERT_TRUE(platform::writeFileBytes(res.file("x1/eff_auto/21.png"), *bytes));
    platform::setResourceRoot(res.path());
    const auto entry = GameData::getImage(21);
    ASSERT_TRUE(entry->img);
    EXPECT_EQ(entry->img->getHeight(), 9);
    EXPECT_TRUE(capture->sent.empty());
    // A negative id has no packaged file and is asked for.
    GameData::getImage(-2);
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(hex(capture->sent[0]->getData()), "01 FF FE");
}

}  // namespace
