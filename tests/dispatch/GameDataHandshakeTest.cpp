/*
 * Plays the server's side of the login exchange that keeps four cached blobs (data, map, skill,
 * item) up to date. A version message makes the client parse each blob whose stored copy is
 * current and request the others; an arriving blob is stored together with its version. Once all
 * four are current the client reports the data as loaded. The outcome depends on the records in
 * the store and on static version numbers in GameScr, so the fixture resets both, and a restart is
 * imitated by calling loadImages again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "support/DispatchFixture.h"
#include "support/GameDataBuilder.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace {

using Requests = std::vector<std::vector<sbyte>>;

// Starts each test with no cached game data and with all version numbers at 0, the state of a
// first start. Tests that need a filled cache call storeAll.
class GameDataHandshakeTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        RMS::clearGameData();
        setVersions(0);
    }
    void TearDown() override {
        // The numbers are static and would otherwise carry over into the next test.
        setVersions(0);
        DispatchFixture::TearDown();
    }
    // Sets the client's own versions and those last named by the server together, so that neither
    // side looks newer than the other.
    static void setVersions(sbyte v) {
        GameScr::dataVersion = GameScr::mapVersion = GameScr::skillVersion = GameScr::itemVersion = v;
        GameScr::serverDataVersion = GameScr::serverMapVersion = GameScr::serverSkillVersion =
            GameScr::serverItemVersion = v;
    }
    // Every request sent so far, as command then payload.
    Requests requests() const {
        // Command and payload are joined into one list, so an expected request can be written as
        // {-28, -119}: the command, then the sub-command.
        Requests out;
        for (const auto& m : capture->sent) {
            std::vector<sbyte> bytes{m->command};
            const auto data = m->getData();
            bytes.insert(bytes.end(), data.begin(), data.end());
            out.push_back(bytes);
        }
        return out;
    }
    // The order data, map, skill, item is the order on the wire, and the requests for missing
    // blobs go out in the same order.
    static std::shared_ptr<Message> versions(int data, int map, int skill, int item) {
        return MessageBuilder(Cmd::GENERAL_SUB, Cmd::GeneralSub::DATA_VERSIONS)
            .byte(data).byte(map).byte(skill).byte(item).message();
    }
    static std::shared_ptr<Message> blob(Cmd::GeneralSub sub, const std::vector<sbyte>& bytes) {
        return MessageBuilder(Cmd::GENERAL_SUB, sub).bytes(bytes).message();
    }
    // The four blobs and their versions in the store, as a finished earlier login leaves them;
    // the versions in memory as the start reads them.
    void storeAll() {
        RMS::saveData("data", data.gameData());
        RMS::saveData("map", data.mapTemplates());
        RMS::saveData("skill", data.skillTemplates());
        RMS::saveData("item", data.itemTemplates());
        for (const char* key : {"dataVersion", "mapVersion", "skillVersion", "itemVersion"}) RMS::saveData(key, {1});
        // Copies the stored versions into memory. Without it the static numbers would still be 0
        // and disagree with the records just written.
        GameScr::loadImages();
    }

    // Builds the blobs. Its version members go into the bytes it produces, so a test changes them
    // before it builds the blob of a newer version.
    GameDataBuilder data;
    // The report that all data is in: command -28, sub-command -101.
    const std::vector<sbyte> kDataLoaded{-28, -101};
};

TEST_F(GameDataHandshakeTest, CurrentStoredDataIsParsedTheTablesLoadedAndTheServerTold) {
    storeAll();
    ASSERT_EQ(GameScr::itemVersion, 1);
    receive(versions(1, 1, 1, 1));
    EXPECT_EQ(requests(), (Requests{kDataLoaded}));
    EXPECT_EQ(GameScr::classes.size(), data.classes + 1);
    EXPECT_EQ(GameScr::effectTable.size(), data.effects);
    EXPECT_EQ(GameScr::arrowTable.size(), data.arrows);
    EXPECT_EQ(GameScr::skillPaints.size(), data.skillTemplateCount());
    // The sizes alone do not show that the entries are filled, so the last one is looked up as
    // well.
    ASSERT_TRUE(GameScr::skillPaints.get(data.skillTemplateCount() - 1));

    // The readiness step runs again for every check that finds the data current.
    receive(versions(1, 1, 1, 1));
    EXPECT_EQ(requests(), (Requests{kDataLoaded, kDataLoaded}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GameDataHandshakeTest, OnlyTheOutdatedBlobIsFetchedAndTheDataReportedOnceItIsIn) {
    storeAll();
    // Only the item version differs from the stored 1, so only the item blob is requested and the
    // report is held back.
    receive(versions(1, 1, 1, 2));
    EXPECT_EQ(requests(), (Requests{{-28, -119}}));
    EXPECT_EQ(GameScr::mapVersion, 1);  // parsed from the store

    // The blob must carry the version the server named. With it all four match, and the blob's
    // arrival triggers the report.
    data.itemVersion = 2;
    receive(blob(Cmd::GeneralSub::UPDATE_ITEM, data.itemTemplates()));
    EXPECT_EQ(requests(), (Requests{{-28, -119}, kDataLoaded}));
    EXPECT_EQ(RMS::loadData("item"), data.itemTemplates());
    EXPECT_EQ(RMS::loadData("itemVersion"), RMS::Bytes{2});
}

TEST_F(GameDataHandshakeTest, AFirstStartFetchesEveryBlobAndASecondReadsThemFromTheStore) {
    // The server's 0 equals the 0 in memory, yet nothing is stored. The missing blobs turn the
    // versions to -1, so the match does not pass for current data.
    receive(versions(0, 0, 0, 0));
    EXPECT_EQ(requests(), (Requests{{-28, -122}, {-28, -121}, {-28, -120}, {-28, -119}}));
    EXPECT_EQ(GameScr::dataVersion, -1);
    EXPECT_EQ(GameScr::itemVersion, -1);

    // The blobs are built with version 0 to agree with the version message above.
    data.dataVersion = data.mapVersion = data.skillVersion = data.itemVersion = 0;
    receive(blob(Cmd::GeneralSub::UPDATE_DATA, data.gameData()));
    receive(blob(Cmd::GeneralSub::UPDATE_MAP, data.mapTemplates()));
    receive(blob(Cmd::GeneralSub::UPDATE_SKILL, data.skillTemplates()));
    EXPECT_EQ(requests().size(), 4u);  // not yet current
    receive(blob(Cmd::GeneralSub::UPDATE_ITEM, data.itemTemplates()));
    EXPECT_EQ(requests().back(), kDataLoaded);
    // The arrow table travels inside the data blob and is kept as a record of its own too.
    EXPECT_EQ(RMS::loadData("kv_arrow"), data.arrowRecord());
    EXPECT_EQ(RMS::loadData("dataVersion"), RMS::Bytes{0});

    capture->sent.clear();
    // Imitates the next start: the versions come from the store, and the same check now leads
    // straight to the report.
    GameScr::loadImages();
    receive(versions(0, 0, 0, 0));
    EXPECT_EQ(requests(), (Requests{kDataLoaded}));
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GameDataHandshakeTest, AStoredMapCutInsideANameIsFetchedAgain) {
    storeAll();
    auto map = data.mapTemplates();
    map.resize(2 + 2 + 2);  // version, map count, then inside the first name
    RMS::saveData("map", map);
    receive(versions(1, 1, 1, 1));
    // A stored blob that cannot be read to its end gets version -1, which marks it for fetching
    // although its version record said 1. The other three are unaffected.
    EXPECT_EQ(GameScr::mapVersion, -1);
    EXPECT_EQ(GameScr::skillVersion, 1);
    // The report is absent from the list because the map is still missing.
    EXPECT_EQ(requests(), (Requests{{-28, -121}}));
}

TEST_F(GameDataHandshakeTest, ClearingTheCacheMakesTheNextCheckFetchEveryBlob) {
    storeAll();
    receive(MessageBuilder(Cmd::ACCOUNT_SUB, Cmd::AccountSub::CLEAR_GAME_DATA).message());
    EXPECT_EQ(GameScr::dataVersion, 1);  // the versions in memory stay
    // Memory and server agree on 1, but the blobs are gone from the store. Equal numbers are not
    // enough; the blob itself has to be there.
    receive(versions(1, 1, 1, 1));
    EXPECT_EQ(requests(), (Requests{{-28, -122}, {-28, -121}, {-28, -120}, {-28, -119}}));
}

// The skill blob arrives before the own character's information. It is stored with its version,
// so neither the rest of the run nor the next start asks for it again; a store whose skill
// version is newer than its skill blob gets the blob once more first.
TEST_F(GameDataHandshakeTest, TheSkillBlobIsStoredWithItsVersionBeforeTheOwnCharacterIsKnown) {
    storeAll();
    RMS::saveData("skillVersion", {2});  // "skill" holds version 1
    GameScr::loadImages();
    // The point of the test rests on this: the own character's information has not come in when
    // the skill blob does.
    ASSERT_FALSE(Char::myChar()->infoFlag1);
    // The stored version record says 2, as the server does, but the blob itself says 1. The blob's
    // own version decides, so it is requested.
    receive(versions(1, 1, 2, 1));
    EXPECT_EQ(requests(), (Requests{{-28, -120}}));
    data.skillVersion = 2;
    receive(blob(Cmd::GeneralSub::UPDATE_SKILL, data.skillTemplates()));
    EXPECT_EQ(requests().back(), kDataLoaded);
    EXPECT_EQ(RMS::loadData("skill"), data.skillTemplates());
    EXPECT_EQ(RMS::loadData("skillVersion"), RMS::Bytes{2});

    // The first round keeps the versions in memory. The second sets them to 0 and reads them back
    // from the store, so it passes only if the version was saved.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "the next start" : "the same run");
        capture->sent.clear();
        if (restart) {
            setVersions(0);
            GameScr::loadImages();
        }
        receive(versions(1, 1, 2, 1));
        EXPECT_EQ(requests(), (Requests{kDataLoaded}));
    }
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GameDataHandshakeTest, AGameDataTableLongerThanTheBlobLeavesItUnstoredAndUnversioned) {
    auto bytes = data.gameData();
    // One version byte, a four-byte length, then the table. The length still names the full size
    // while one byte of the table is missing.
    bytes.resize(1 + 4 + data.arrowRecord().size() - 1);  // the first table one byte short
    receive(blob(Cmd::GeneralSub::UPDATE_DATA, bytes));
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command -28/-122"), std::string::npos);
    // The failing table is the first in the blob, so neither it nor the blob nor the version may
    // reach the store; a later check then fetches the data again.
    EXPECT_FALSE(RMS::loadData("kv_arrow"));
    EXPECT_FALSE(RMS::loadData("data"));
    EXPECT_FALSE(RMS::loadData("dataVersion"));
}

TEST_F(GameDataHandshakeTest, SubCommandsOutsideTheIndexOrWithoutAHandlerChangeNothing) {
    const std::string before = WorldFixture::snapshot();
    // Each message also carries four bytes of 1, the shape of a version message, so a code led to
    // the wrong handler would have something to act on.
    for (int sub : {-127, -58, -125, -124, -118, -110, -107, -101, -100, -76, -63})
        receive(MessageBuilder(Cmd::GENERAL_SUB, sub).byte(1).byte(1).byte(1).byte(1).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(GameDataHandshakeTest, TheRecoveryMessageStartsWithThePrefixTheLoginScreenSet) {
    const auto dialogText = [] {
        std::string text;
        for (const auto& line : GameCanvas::msgDlg->lines) text += line;
        return text;
    };
    // One builder serves both halves, so the two dialogs differ only by the prefix.
    const auto sms = MessageBuilder(Cmd::ACCOUNT_SUB, Cmd::AccountSub::SMS_INFO).utf("8079").utf("MK hero");
    GameMidlet::smsPrefix.clear();
    receive(sms.message());
    // A search that may match only at position 0 is a test for "starts with": without a prefix the
    // message text comes first.
    EXPECT_EQ(dialogText().rfind("MK hero", 0), 0u);
    EXPECT_NE(dialogText().find("8079"), std::string::npos);

    GameMidlet::smsPrefix = mResources::smsRetrievePrefix;
    receive(sms.message());
    // Six characters are enough to recognise the prefix, and the check then does not depend on
    // where the dialog breaks the line.
    EXPECT_EQ(GameCanvas::msgDlg->lines.front().rfind(mResources::smsRetrievePrefix.substr(0, 6), 0), 0u);
    EXPECT_NE(dialogText().find("MK hero"), std::string::npos);
    // The message is only shown; no answer goes to the server.
    EXPECT_TRUE(capture->sent.empty());
    GameMidlet::smsPrefix.clear();
}

}  // namespace
