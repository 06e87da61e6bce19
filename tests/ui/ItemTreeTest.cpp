/*
 * Paints one ItemTree into a recording renderer before and after a picture is stored in
 * TileMap::mapObjectImages under its icon id as text, and checks how cell numbers become pixel
 * positions.
 */
#include <gtest/gtest.h>

#include "framework/Image.h"
#include "framework/mGraphics.h"
#include "support/RecordingRenderer.h"
#include "ui/ItemTree.h"
#include "world/TileMap.h"

namespace {

TEST(ItemTree, DrawnStandingOnItsCellOnceItsPictureArrives) {
    RecordingRenderer rec;
    mGraphics::zoomLevel = 1;
    mGraphics::setRenderer(&rec);
    mGraphics g;
    TileMap::mapObjectImages.clear();  // no picture of an earlier test
    ItemTree tree(0, 0);
    tree.iconId = 7;
    EXPECT_EQ(tree.x, 12);
    EXPECT_EQ(tree.y, 26);
    tree.paint(g);
    EXPECT_TRUE(rec.calls().empty());
    TileMap::mapObjectImages.put("7", Image::createImage(10, 30));
    tree.paint(g);
    const auto draws = rec.callsOf(RecordingRenderer::Op::DrawTexture);
    ASSERT_EQ(draws.size(), 1u);
    // Foot centred on the drawing point.
    EXPECT_EQ(draws[0].rect.x, 12 - 5);
    // The 10 x 30 picture stands on the point (12, 26): left edge at 7, top at -4, bottom at 26.
    EXPECT_EQ(draws[0].rect.y, 26 - 30);
    EXPECT_EQ(ItemTree(3, 2).x, 3 * 24 + 12);
    TileMap::mapObjectImages.clear();
    mGraphics::setRenderer(nullptr);
}

}  // namespace
