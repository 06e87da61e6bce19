/*
 * Checks how an item on the ground moves, is drawn, grows old and is waited for. Movement advances
 * by one step per update() call, while age is read from the clock, which the fixture replaces with
 * a manual one. The item's status ties the tests together: it is 0 for a fresh drop, negative
 * while the drop pops up, and later tells whether the item rests or flies, which also decides if
 * the focus mark is drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/IconSetup.h"
#include "support/ItemFixture.h"
#include "support/RecordingRenderer.h"
#include "actors/Char.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "platform/Clock.h"
#include "world/ItemMap.h"

namespace {

using Op = RecordingRenderer::Op;

class ItemMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setClock(&clock);
        ItemTemplates::templates.clear();
        addTemplate(5, 19);
        GameScr::itemsOnGround.clear();
    }
    void TearDown() override {
        GameScr::itemsOnGround.clear();
        // The focus set on the static character holds an item, which must not carry over into the
        // next test.
        Char::clearMyChar();
        mGraphics::setRenderer(nullptr);
        // The clock is a member of the fixture, so the platform must let go of it before it is
        // destroyed.
        platform::setClock(nullptr);
    }

    std::shared_ptr<ItemMap> onGround(std::shared_ptr<ItemMap> item) {
        GameScr::itemsOnGround.add(item);
        return item;
    }

    // The heights the item is drawn at (y plus the pop-up offset) over n frames.
    static std::vector<int> drawnHeights(ItemMap& item, int n) {
        std::vector<int> ys;
        for (int i = 0; i < n; ++i) {
            item.update();
            // A negative status is the pop-up offset itself: y 100 with status -4 is drawn at 96.
            // A resting item is drawn at plain y.
            ys.push_back(item.y + (item.status < 0 ? item.status : 0));
        }
        return ys;
    }

    platform::ManualClock clock;
};

TEST_F(ItemMapTest, ADropPopsUpThenFallsToItsTarget) {
    auto item = ItemMap::dropFrom(7, 5, 40, 100, 60, 130);
    EXPECT_EQ(item->x, 60);
    EXPECT_EQ(item->y, 100);
    EXPECT_EQ(item->status, 0);
    EXPECT_EQ(item->size, 24);
    ASSERT_TRUE(item->template_);
    EXPECT_EQ(item->template_->id, 5);
    // 4, 8, 12, 12 up, then 5 a frame down from 88 to 130, the last step clamped.
    EXPECT_EQ(drawnHeights(*item, 14),
              (std::vector<int>{96, 92, 88, 88, 93, 98, 103, 108, 113, 118, 123, 128, 130, 130}));
    EXPECT_EQ(item->status, ItemMap::STATUS_RESTING);
    EXPECT_EQ(item->x, 60);
}

TEST_F(ItemMapTest, ARestingItemStaysWhereItIs) {
    ItemMap item(3, 5, 10, 20);
    EXPECT_EQ(drawnHeights(item, 3), (std::vector<int>{20, 20, 20}));
    EXPECT_EQ(item.x, 10);
    EXPECT_FALSE(ItemMap(3, 999, 0, 0).template_);  // an unknown template
}

TEST_F(ItemMapTest, AFlightLandsExactlyAndLeavesTheListTheFrameAfter) {
    auto item = onGround(std::make_shared<ItemMap>(1, 5, 100, 200));
    auto other = onGround(std::make_shared<ItemMap>(2, 5, 0, 0));
    Char::myChar()->itemFocus = item;
    item->setFlyTarget(118, 190);  // 18 right (4 a frame), 10 up (-3 a frame)
    // The speed is a quarter of the distance rounded down: 18 gives 4, and -10 gives -3, not the
    // -2 of integer division.
    EXPECT_EQ(item->vx, 4);
    EXPECT_EQ(item->vy, -3);
    std::vector<std::pair<int, int>> path;
    for (int i = 0; i < 5; ++i) {
        item->update();
        path.emplace_back(item->x, item->y);
    }
    // After four steps x is 116 and only 2 short, so the fifth is cut to land on 118. y arrives
    // one step earlier and waits at 190.
    EXPECT_EQ(path, (std::vector<std::pair<int, int>>{{104, 197}, {108, 194}, {112, 191}, {116, 190}, {118, 190}}));
    EXPECT_EQ(GameScr::itemsOnGround.size(), 2);
    // The item takes itself off the list here; the local pointer keeps it alive for the checks
    // that follow.
    item->update();
    EXPECT_EQ(GameScr::itemsOnGround.size(), 1);
    EXPECT_EQ(GameScr::itemsOnGround.get(0), other);
    EXPECT_EQ(Char::myChar()->itemFocus, nullptr);

    // A target less than 4 away on an axis is reached at once on that axis.
    item->setFlyTarget(120, 192);
    EXPECT_EQ(item->vx, 0);
    item->update();
    EXPECT_EQ(item->x, 120);
    EXPECT_EQ(item->y, 192);
}

TEST_F(ItemMapTest, PaintDrawsTheIconAndTheFocusMarkOrThePictureAlone) {
    RecordingRenderer renderer{480, 320};
    setUpIcons(&renderer);
    mGraphics g;
    auto item = std::make_shared<ItemMap>(1, 5, 100, 200);
    // Clears the record first, so the result counts the draws of this one paint.
    const auto draws = [&] {
        renderer.clear();
        item->paint(g);
        return renderer.callsOf(Op::DrawTexture).size();
    };
    EXPECT_EQ(draws(), 1u);
    Char::myChar()->itemFocus = item;
    EXPECT_EQ(draws(), 2u);
    item->status = ItemMap::STATUS_FLYING;
    EXPECT_EQ(draws(), 1u);  // no mark in flight
    item->status = ItemMap::STATUS_RESTING;

    item->picture = std::make_shared<MyImage>();
    EXPECT_EQ(draws(), 2u);  // a picture not loaded yet: the icon
    item->picture->img = Image::createImage(6, 9);
    ASSERT_TRUE(item->picture->img);
    // The item still has the focus, so a single draw means that a loaded picture replaces both
    // icon and mark.
    ASSERT_EQ(draws(), 1u);
    const auto pic = renderer.callsOf(Op::DrawTexture)[0];
    // The picture is 6 by 9: 100 - 3 = 97 and 200 - 9 = 191.
    EXPECT_EQ(pic.rect.x, 97);  // bottom centre at (100, 200)
    EXPECT_EQ(pic.rect.y, 191);

    item->picture.reset();
    item->template_.reset();
    EXPECT_EQ(draws(), 0u);  // no template: nothing, not even the mark
}

TEST_F(ItemMapTest, AnItemIsOldFifteenSecondsAfterItsCreation) {
    // Moves the clock off its start, so an age wrongly measured from there would already count as
    // old.
    clock.advance(100000);
    ItemMap item(1, 5, 0, 0);
    clock.advance(14999);
    EXPECT_FALSE(item.isOld());
    clock.advance(1);
    EXPECT_TRUE(item.isOld());
}

TEST_F(ItemMapTest, NotifyWithoutAWaiterChangesNothing) {
    ItemMap::notifyPickUp();
    EXPECT_FALSE(ItemMap::pickWaiting);
    // Nothing was kept for a later wait: it runs to its time-out.
    EXPECT_FALSE(ItemMap::waitPickUp(0));
}

}  // namespace
