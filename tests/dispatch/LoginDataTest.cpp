// The game data over whole logins in the server's order: the data versions, then the blobs the
// client asks for, then the character list and the own character's information.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Part.h"
#include "dispatch/Controller.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/KeyValueStore.h"
#include "support/DesktopFixture.h"
#include "support/DispatchFixture.h"
#include "support/FreshProcess.h"
#include "support/IconRecorder.h"
#include "support/LoginScript.h"
#include "support/PlayScript.h"
#include "support/RecordingRenderer.h"
#include "ui/SelectCharScr.h"

namespace {

constexpr sbyte kUpdateData = -122, kUpdateMap = -121, kUpdateSkill = -120, kUpdateItem = -119, kDataLoaded = -101;

class LoginDataTest : public DesktopFixture<DispatchFixture> {
protected:
    void SetUp() override {
        DesktopFixture<DispatchFixture>::SetUp();
        GameScr::dataVersion = GameScr::mapVersion = GameScr::skillVersion = GameScr::itemVersion = 0;
        play.install(script);
        script.characters = {{1, "Kaito", "East village", 12, -1, 23, -1, -1}};
    }
    // The -28 sub-commands sent since the last call.
    std::vector<int> takeGeneralSubs() {
        std::vector<int> out;
        for (const auto& m : capture->sent)
            if (m->command == Cmd::GENERAL_SUB && !m->getData().empty()) out.push_back(m->getData()[0]);
        capture->sent.clear();
        return out;
    }
    void receiveBlobs() {
        for (sbyte sub : {kUpdateData, kUpdateMap, kUpdateSkill, kUpdateItem})
            receive(Cmd::GENERAL_SUB, script.blobPayload(sub));
    }

    LoginScript script;
    PlayScript play;
};

// The record store of the two logins below: a file both processes open, named after the test
// process that starts them.
std::string sharedStorePath(pid_t testProcess) {
    return (std::filesystem::temp_directory_path() / ("logindata-" + std::to_string(testProcess) + ".db")).string();
}

void openSharedStore() {
    auto store = platform::openSqliteStore(sharedStorePath(getppid()));
    ASSERT_TRUE(store);
    platform::setStore(std::move(store));
}

// Each login runs in a process of its own: nothing but the record store carries over.
TEST_F(LoginDataTest, ASecondLoginReadsEveryBlobFromTheStoreAndAsksForNone) {
    const std::string path = sharedStorePath(getpid());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    inFreshProcess([this] {
        openSharedStore();
        GameScr::loadImages();
        receive(Cmd::GENERAL_SUB, script.versionsPayload());
        EXPECT_EQ(takeGeneralSubs(), (std::vector<int>{kUpdateData, kUpdateMap, kUpdateSkill, kUpdateItem}));
        receiveBlobs();
        EXPECT_EQ(takeGeneralSubs(), std::vector<int>{kDataLoaded});
        receive(Cmd::GENERAL_SUB, script.characterListPayload());
        receive(Cmd::CHAR_SUB, play.ownInfoPayload(script.characters[0]));
        EXPECT_EQ(Char::myChar()->vSkill.size(), 2);  // the skills of the stored skill data
        EXPECT_TRUE(guardLines().empty());
        platform::setStore(platform::makeMemoryStore());
    });
    inFreshProcess([this] {
        openSharedStore();
        GameScr::loadImages();
        receive(Cmd::GENERAL_SUB, script.versionsPayload());
        EXPECT_EQ(takeGeneralSubs(), std::vector<int>{kDataLoaded});
        EXPECT_EQ(GameScr::skillVersion, script.versions[2]);
        EXPECT_EQ(GameScr::classes.size(), script.dataBuilder().classes + 1);
        EXPECT_FALSE(GameScr::partTable.empty());  // the stored tables, before any character list
        EXPECT_TRUE(SmallImage::table);
        platform::setStore(platform::makeMemoryStore());
    });
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
}

// A server that sends the character list before the blobs it was asked for: the cards show the
// characters once the game data is in, without another start.
TEST_F(LoginDataTest, TheCardsDrawTheirPartsOnceTheGameDataArrivesAfterTheCharacterList) {
    receive(Cmd::GENERAL_SUB, script.versionsPayload());
    const std::string logBefore = log.text();
    receive(Cmd::GENERAL_SUB, script.characterListPayload());
    const auto scr = SelectCharScr::getInstance();
    ASSERT_EQ(scr->names[0], "Kaito");
    EXPECT_TRUE(GameScr::partTable.empty());
    EXPECT_FALSE(SmallImage::table);
    EXPECT_EQ(log.text(), logBefore);  // no table yet is no failure

    receiveBlobs();
    ASSERT_FALSE(GameScr::partTable.empty());
    EXPECT_EQ(SmallImage::table, SmallImage::parseTable(std::vector<sbyte>(script.imageTable.begin(),
                                                                          script.imageTable.end())));

    RecordingRenderer renderer{480, 320};
    setUpDesktop(1, &renderer);
    IconRecorder recorder(renderer);
    std::vector<int> expected;  // leg, body, head: the rows 1, 2 and 0 of the standing pose
    using PartRow = std::pair<int, int>;
    for (const auto& [id, row] :
         {PartRow{scr->legParts[0], 1}, PartRow{scr->bodyParts[0], 2}, PartRow{scr->headParts[0], 0}}) {
        const auto part = GameScr::getPart(id);
        ASSERT_TRUE(part) << "part " << id;
        for (const auto& image : part->images) recorder.icon(image.id);
        expected.push_back(part->images[static_cast<size_t>(Char::partFrames[0][static_cast<size_t>(row)][0])].id);
    }
    mGraphics g;
    SelectCharScr::paintStanding(g, 100, 100, scr->headParts[0], scr->bodyParts[0], scr->legParts[0],
                                 scr->fourthParts[0], scr->genders[0]);
    EXPECT_EQ(recorder.drawnIds(), expected);
    mGraphics::setRenderer(nullptr);
}

}  // namespace
