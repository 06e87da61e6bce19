/*
 * Checks how SmallImage finds and draws an icon by its id. Ids inside the table are cut from a
 * shared atlas; others go through a cache filled from packaged files, then from the record store,
 * then by a request to the server. The fixture replaces the surroundings of that path: a manual
 * clock drives the waiting and expiry times, a capturing session collects the requests, and a
 * recording renderer lists the draws. SmallImage's state is static, so SetUp loads the atlases and
 * table before each fixture test and TearDown drops the cache and table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mGraphics.h"
#include "support/RequestCapture.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/KeyValueStore.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"

namespace {

using Op = RecordingRenderer::Op;
using Bytes = std::vector<sbyte>;

// Makes a plain picture in the signed bytes that the record store takes. Tests choose different
// sizes, so that a recorded draw shows by its source size which picture was used.
Bytes png(int w, int h) {
    auto bytes = platform::Texture::create(w, h, 0xFF336699)->encodePng();
    return Bytes(bytes->begin(), bytes->end());
}

// Icons on a manual clock, with the generated atlases and their table in the record store,
// requests captured and draws recorded, at zoom 1.
class SmallImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::markMainThread();
        platform::setLogThreshold(platform::LogLevel::Info);  // the default: the tests read the log
        platform::setStore(platform::makeMemoryStore());
        platform::setClock(&clock);
        platform::setResourceRoot(TEST_RES_DIR);
        mGraphics::zoomLevel = 1;
        mGraphics::setRenderer(&renderer);
        Service::getInstance().session = capture;
        // init reads the table from the record store and not from the resources, so the packaged
        // bytes must be saved as a record before it runs.
        auto table = platform::readResourceBytes("img/kv_image");
        ASSERT_TRUE(table);
        RMS::saveData(SmallImage::kTableRecord, Bytes(table->begin(), table->end()));
        SmallImage::loadAtlases();
        // The tests read atlas sizes straight away, so loading has to be finished first.
        SmallImage::awaitAtlases();
        SmallImage::init();
        ASSERT_TRUE(SmallImage::table);
    }
    // The icons looked up stay with the test that looked them up (with its clock).
    void TearDown() override {
        GameMidlet::clientType = 4;  // its first value: one test plays another client
        SmallImage::cache.clear();
        SmallImage::table.reset();
        // The renderer and the clock are members of the fixture, so the static pointers to them
        // must be taken back before it is destroyed.
        mGraphics::setRenderer(nullptr);
        platform::setClock(nullptr);
    }

    // Packaged pictures come from a folder of the test's own from here on.
    void useOwnResources() {
        // Replaces the resource root after SetUp has loaded the atlases, so icons from the table
        // still draw. Id 2000 is the only packaged picture afterwards, 10 by 12 pixels.
        std::filesystem::create_directories(res.file("x1/x1"));
        auto bytes = platform::Texture::create(10, 12, 0xFFAA0000)->encodePng();
        ASSERT_TRUE(platform::writeFileBytes(res.file("x1/x1/Small2000.png"), *bytes));
        platform::setResourceRoot(res.path());
    }

    // The ids asked of the server so far, in order.
    std::vector<int> requested() const {
        std::vector<int> ids;
        for (const auto& m : capture->sent) {
            const auto& d = m->getData();
            size_t n = d.size();
            // The id is the last four bytes of the message, high byte first: 2002 arrives as 0, 0,
            // 7, -46. Without the cast to byte, the sign of -46 would spread over the upper bits.
            // The message must have at least four bytes.
            ids.push_back(static_cast<int>(static_cast<byte>(d[n - 4]) << 24 | static_cast<byte>(d[n - 3]) << 16 |
                                           static_cast<byte>(d[n - 2]) << 8 | static_cast<byte>(d[n - 1])));
        }
        return ids;
    }

    std::vector<RecordingRenderer::Call> draws() const { return renderer.callsOf(Op::DrawTexture); }
    void draw(int id) { SmallImage::drawSmallImage(g, id, 100, 100, 0, StaticObj::TOP_LEFT); }

    platform::ManualClock clock;
    RecordingRenderer renderer{480, 320};
    mGraphics g;
    std::shared_ptr<CapturingSession> capture = std::make_shared<CapturingSession>();
    TempDir res;
};

TEST_F(SmallImageTest, TheTablePlacesIconsInTheirAtlases) {
    ASSERT_EQ(SmallImage::table->size(), 1293u);
    // A row is atlas number, x, y, width and height. With 1293 rows the last id is 1292, and the
    // height of an id beyond the table is 0.
    const SmallImage::Row row = (*SmallImage::table)[1292];
    EXPECT_EQ(row[0], 3);
    EXPECT_EQ(SmallImage::getHeight(1292), row[4]);
    EXPECT_EQ(SmallImage::getHeight(5000), 0);
    for (int id : {989, 941, 942, 992, 154, 1291, 1292, 0, 500, 1150}) {
        SCOPED_TRACE(id);
        renderer.clear();
        const SmallImage::Row r = (*SmallImage::table)[static_cast<size_t>(id)];
        EXPECT_TRUE(SmallImage::isLoaded(id));
        SmallImage::drawSmallImage(g, id, 50, 60, 0, StaticObj::VCENTER_HCENTER);
        const auto calls = draws();
        ASSERT_EQ(calls.size(), 1u);
        const auto& d = calls[0];
        EXPECT_EQ(d.texW, SmallImage::atlases[static_cast<size_t>(r[0])]->w);
        EXPECT_EQ(d.src.x, r[1]);
        EXPECT_EQ(d.src.y, r[2]);
        EXPECT_EQ(d.src.w, r[3]);
        EXPECT_EQ(d.src.h, r[4]);
        // Centring halves the size in whole numbers: an icon 25 wide drawn at 50 starts at 50 - 12
        // = 38.
        EXPECT_EQ(d.rect.x, 50 - r[3] / 2);
        EXPECT_EQ(d.rect.y, 60 - r[4] / 2);
    }
    // Icons from an atlas neither ask the server nor take a place in the cache.
    EXPECT_TRUE(requested().empty());
    EXPECT_EQ(SmallImage::cache.size(), 0);
}

TEST_F(SmallImageTest, RegionsOutsideTheirAtlasTakeThePerIdPath) {
    // A width equal to the atlas's fails the strict test; an id equal to the row count is past
    // the table.
    (*SmallImage::table)[7] = {0, 0, 0, SmallImage::atlases[0]->getWidth(), 10};
    draw(7);
    draw(static_cast<int>(SmallImage::table->size()));
    // Both ids are asked for once, and nothing is drawn while no picture has arrived.
    EXPECT_EQ(requested(), (std::vector<int>{7, 1293}));
    EXPECT_TRUE(draws().empty());
}

TEST_F(SmallImageTest, FailuresDrawNothingAndAreLogged) {
    LogCapture log("smallimage");
    // Id 1150 lies in atlas 4. Its table row is still valid, so the missing atlas must be caught
    // while drawing, and the server is not asked in its place.
    SmallImage::atlases[4] = nullptr;
    draw(1150);  // an icon of the missing atlas
    draw(-3);
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(requested().empty());
    EXPECT_TRUE(log.contains("DRAW SMALL IMAGE ----> "));
    // True for a negative id does not mean that a picture exists, only that there is nothing to
    // wait for.
    EXPECT_TRUE(SmallImage::isLoaded(-3));
    EXPECT_TRUE(log.contains("EEEEE ---> "));
}

TEST_F(SmallImageTest, NothingIsDrawnBeforeTheTableIsKnown) {
    SmallImage::table.reset();
    draw(989);
    // Id 5000 would be asked of the server if the table were there. Without a table it cannot be
    // told apart from an atlas icon, so no request goes out.
    draw(5000);
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(requested().empty());
}

TEST_F(SmallImageTest, AnIdIsFetchedFromTheResourcesThenTheRecordsThenTheServer) {
    useOwnResources();
    LogCapture log("smallimage-fetch");
    // Records are keyed by the id in decimal. 2001 is only here and 2000 only in the resources, so
    // neither needs the server.
    RMS::saveData("2001", png(8, 8));
    for (int id : {2000, 2001}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(SmallImage::isLoaded(id));  // false on first sight, whatever the source
        EXPECT_TRUE(SmallImage::isLoaded(id));
    }
    EXPECT_TRUE(requested().empty());
    EXPECT_FALSE(SmallImage::isLoaded(2002));
    EXPECT_EQ(requested(), std::vector<int>{2002});
    // True although no picture has come, so isLoaded alone does not promise that a draw will show
    // something.
    EXPECT_TRUE(SmallImage::isLoaded(2002));  // asked less than a minute ago
    EXPECT_EQ(log.text(), "");  // no packaged picture is the common case, not a failure
    draw(2000);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].src.w, 10);
    EXPECT_EQ(draws()[0].src.h, 12);
}

TEST_F(SmallImageTest, AMissingPictureIsAskedForAtMostOnceAMinute) {
    useOwnResources();
    draw(2002);
    EXPECT_EQ(requested().size(), 1u);
    // The wait must be exceeded, not just reached: at exactly 60000 ms there is no new request,
    // and one millisecond later there is.
    clock.advance(60000);
    draw(2002);
    EXPECT_EQ(requested().size(), 1u);
    clock.advance(1);
    draw(2002);
    EXPECT_EQ(requested().size(), 2u);
    clock.advance(60001);
    EXPECT_FALSE(SmallImage::isLoaded(2002));  // the check asks again too
    EXPECT_EQ(requested().size(), 3u);
}

TEST_F(SmallImageTest, PicturesNotDrawnForThreeMinutesAreForgotten) {
    useOwnResources();
    draw(2000);
    clock.advance(100000);
    draw(2000);  // drawing keeps it
    // The age counts from the last draw at 100000, so it is exactly 180000 here and the picture
    // stays. Counted from the first draw it would be 280000, and the picture would be gone.
    clock.advance(180000);
    SmallImage::removeOldImages();
    EXPECT_TRUE(SmallImage::cache.containsKey("2000"));
    clock.advance(1);
    SmallImage::removeOldImages();
    EXPECT_FALSE(SmallImage::cache.containsKey("2000"));
}

TEST_F(SmallImageTest, APictureFromTheServerIsDrawableAtOnceAndKeptUnderItsId) {
    useOwnResources();
    // An unrelated record, to show that storing a picture leaves the others as they were.
    RMS::saveData("other", Bytes{1, 2, 3});
    const Bytes picture = png(9, 7);
    SmallImage::storeImage(2003, picture);
    // Unlike an id met for the first time, a stored picture is already in the cache and counts as
    // loaded on the first question.
    EXPECT_TRUE(SmallImage::isLoaded(2003));
    draw(2003);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].src.w, 9);
    EXPECT_EQ(RMS::loadData("2003"), picture);
    EXPECT_EQ(RMS::loadData("other"), (Bytes{1, 2, 3}));
    EXPECT_TRUE(requested().empty());

    // This client type does not write received pictures to the record store.
    GameMidlet::clientType = 1;
    SmallImage::storeImage(2004, picture);
    EXPECT_FALSE(RMS::loadData("2004"));
}

TEST_F(SmallImageTest, BytesThatDoNotDecodeAreAskedForAgainLater) {
    useOwnResources();
    draw(2005);
    ASSERT_EQ(requested().size(), 1u);
    clock.advance(1000);
    SmallImage::storeImage(2005, Bytes{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    // Bytes that cannot be decoded must not become a record, or later lookups would find them
    // there before reaching the server.
    EXPECT_FALSE(RMS::loadData("2005"));
    draw(2005);
    EXPECT_TRUE(draws().empty());
    EXPECT_EQ(requested().size(), 1u);
    // The clock is now at 61000. The wait runs from the request at 0, not from the arrival of the
    // bad bytes at 1000; from there only 60000 would have passed, which is not enough.
    clock.advance(60000);
    draw(2005);
    EXPECT_EQ(requested().size(), 2u);
}

TEST_F(SmallImageTest, ATallPictureIsThreeFrames) {
    useOwnResources();
    SmallImage::storeImage(2006, png(20, 90));
    SmallImage::storeImage(2007, png(20, 35));
    // Frame 2 of the picture 90 high is its last third, 30 rows from row 60. The one 35 high is
    // not split, so the same frame number draws it whole from row 0.
    SmallImage::drawSmallImageFrame(g, 2006, 0, 0, 0, StaticObj::TOP_LEFT, 2);
    SmallImage::drawSmallImageFrame(g, 2007, 0, 0, 0, StaticObj::TOP_LEFT, 2);
    SmallImage::drawSmallImageFrame(g, 989, 0, 0, 0, StaticObj::TOP_LEFT, 2);
    const auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].src.y, 60);
    EXPECT_EQ(d[0].src.h, 30);
    EXPECT_EQ(d[1].src.y, 0);
    EXPECT_EQ(d[1].src.h, 35);
    EXPECT_EQ(d[2].src.h, (*SmallImage::table)[989][4]);  // atlas regions are drawn whole
}

TEST(SmallImageTable, ShortRecordsEndInEmptyRowsAndNegativeCountsAreRefused) {
    // A count of two high-byte-first bytes, then rows of one atlas byte and four 16-bit numbers.
    // The second row ends after its atlas number 3, and the fields that are missing become 0.
    auto rows = SmallImage::parseTable(Bytes{0, 2, 1, 0, 4, 0, 5, 0, 6, 0, 7, 3});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0], (SmallImage::Row{1, 4, 5, 6, 7}));
    EXPECT_EQ((*rows)[1], (SmallImage::Row{3, 0, 0, 0, 0}));
    // The two bytes make -2 as a signed 16-bit count.
    EXPECT_FALSE(SmallImage::parseTable(Bytes{-1, -2}));

    platform::setStore(platform::makeMemoryStore());
    SmallImage::table.reset();  // as at start
    SmallImage::init();
    EXPECT_FALSE(SmallImage::table);  // no record yet
    RMS::saveData(SmallImage::kTableRecord, Bytes{0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1});
    SmallImage::init();
    ASSERT_TRUE(SmallImage::table);
    // This count is -32768. init must refuse it without touching the table that is already loaded.
    RMS::saveData(SmallImage::kTableRecord, Bytes{-128, 0});
    SmallImage::init();
    EXPECT_EQ(SmallImage::table->size(), 1u);  // the old table stands
}

}  // namespace
