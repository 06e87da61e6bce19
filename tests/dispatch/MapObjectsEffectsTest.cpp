#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/RMS.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "platform/KeyValueStore.h"
#include "platform/Texture.h"
#include "platform/Threads.h"
#include "support/DispatchFixture.h"
#include "support/MessageBuilder.h"
#include "world/DataSkillEff.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/GameData.h"

namespace {

// 122/0's monster record after its id: five flags, short template, byte element, int hp, ubyte
// level, int max hp, short x, short y, byte status, byte boss level, bool boss.
void mobRecord(MessageBuilder& b, int id, int templateId, int hp, int x) {
    b.byte(id);
    for (int i = 0; i < 5; ++i) b.boolean(i == 1);
    b.i16(templateId).byte(2).i32(hp).byte(7).i32(100).i16(x).i16(120).byte(Mob::STATUS_MOVE).byte(1).boolean(false);
}

class MapObjectsEffectsTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        platform::markMainThread();
        platform::setStore(platform::makeMemoryStore());
    }
    void TearDown() override {
        EffectAuto::templates = {};
        GameMidlet::clientType = 4;
        DispatchFixture::TearDown();
    }
    static std::vector<sbyte> png() {
        auto bytes = platform::Texture::create(4, 4, 0xFF445566)->encodePng();
        return std::vector<sbyte>(bytes->begin(), bytes->end());
    }
    static std::shared_ptr<EffectAuto> lastAutoEffect() {
        return std::dynamic_pointer_cast<EffectAuto>(Effect2::effectList.get(Effect2::effectList.size() - 1));
    }
};

TEST_F(MapObjectsEffectsTest, UnknownKindsAndEmptyCountsChangeNothing) {
    const auto before = WorldFixture::snapshot();
    for (const auto& payload : std::vector<std::vector<sbyte>>{{4, 1, 0}, {-1, 1, 0}, {-128}, {0, 0}, {0, -3}, {}})
        receive(Cmd::In::MAP_OBJECTS, payload);
    for (const auto& payload : std::vector<std::vector<sbyte>>{{3, 1}, {-1, 1}})
        receive(Cmd::In::SKILL_EFFECTS, payload);
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(Effect2::effectList.empty());
    EXPECT_TRUE(guardLines().empty());
}

// 122/0: byte n, then n x (ubyte id, the monster record).
TEST_F(MapObjectsEffectsTest, MonstersOfAGroupTemplateSpreadAndLeaveTheListOnceDead) {
    Mob::arrMobTemplate[1]->type = 1;
    // Images at hand: the monsters' updates run.
    for (const auto& t : Mob::arrMobTemplate) t->imgs->assign(4, Image::createImage(20, 24));
    MessageBuilder b(Cmd::In::MAP_OBJECTS, 0);
    b.byte(25);
    for (int i = 0; i < 25; ++i) mobRecord(b, 50 + i, 1, 10, 200);
    receive(b.message());
    ASSERT_EQ(GameScr::mobs.size(), WorldFixture::kMobs + 25);
    const auto added = [](int i) { return GameScr::mobs.get(WorldFixture::kMobs + i); };
    struct Case {
        int i, x, dir;
    };
    for (const auto& k : {Case{0, 210, -1}, Case{1, 209, 1}, Case{2, 208, 1}, Case{3, 207, -1}, Case{19, 191, 1},
                          Case{20, 210, 1}, Case{21, 209, -1}}) {
        EXPECT_EQ(added(k.i)->x, k.x) << k.i;
        EXPECT_EQ(added(k.i)->dir, k.dir) << k.i;
    }
    const auto first = added(0);
    EXPECT_EQ(first->mobId, 50);
    EXPECT_TRUE(first->isDontMove);
    EXPECT_FALSE(first->isDisable);
    EXPECT_EQ(first->element, 2);
    EXPECT_EQ(first->level, 7);
    EXPECT_EQ(first->maxHp, 100);
    EXPECT_EQ(first->levelBoss, 1);
    EXPECT_TRUE(first->removeWhenDead);
    EXPECT_TRUE(guardLines().empty());

    // At 0 hp the added monster goes by its own update; a monster of the map contents stays.
    const auto mapMob = GameScr::mobs.get(0);
    GameScr::viewTileX0 = GameScr::viewTileY0 = 0;  // both in view while they fall
    GameScr::viewTileX1 = GameScr::viewTileY1 = 40;
    first->hp = 0;
    mapMob->hp = 0;
    first->update();
    mapMob->update();
    EXPECT_FALSE(GameScr::mobs.contains(first));
    EXPECT_TRUE(GameScr::mobs.contains(mapMob));
}

TEST_F(MapObjectsEffectsTest, AMonsterWithoutTemplateEndsTheListKeepingThoseBefore) {
    MessageBuilder b(Cmd::In::MAP_OBJECTS, 0);
    b.byte(3);
    mobRecord(b, 60, 0, 10, 100);
    mobRecord(b, 61, 9, 10, 100);
    mobRecord(b, 62, 0, 10, 100);
    receive(b.message());
    EXPECT_EQ(GameScr::mobs.size(), WorldFixture::kMobs + 1);
    EXPECT_EQ(Mob::findMobById(60)->x, 100);  // a template of type 0 does not spread
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 122/0"), std::string::npos);
    // The next message is handled.
    receive(MessageBuilder(Cmd::In::MOB_HP).byte(60).i32(3).message());
    EXPECT_EQ(Mob::findMobById(60)->hp, 3);
}

// 122/1: ubyte template, short x, short y, byte repeat, short seconds.
TEST_F(MapObjectsEffectsTest, PlacedMapEffectsRepeatForeverACountOrForSeconds) {
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 1).byte(4).i16(30).i16(40).byte(0x80).i16(0).message());
    auto e = lastAutoEffect();
    ASSERT_TRUE(e);
    EXPECT_EQ(std::vector<int>({e->templateId, e->x, e->y, e->facing}), std::vector<int>({4, 30, 40, 1}));
    EXPECT_TRUE(e->loopForever);
    EXPECT_EQ(e->endTime, -1);

    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 1).byte(4).i16(0).i16(0).byte(3).i16(0).message());
    e = lastAutoEffect();
    EXPECT_FALSE(e->loopForever);
    EXPECT_EQ(e->loops, 3);
    EXPECT_EQ(e->endTime, -1);

    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 1).byte(4).i16(0).i16(0).byte(1).i16(5).message());
    EXPECT_EQ(lastAutoEffect()->endTime, mSystem::currentTimeMs() + 5000);
    EXPECT_EQ(Effect2::effectList.size(), 3);
    // A template outside the slots places none.
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 1).byte(200).i16(0).i16(0).byte(1).i16(5).message());
    EXPECT_EQ(Effect2::effectList.size(), 3);
    EXPECT_TRUE(guardLines().empty());
}

// 122/2: ubyte id, int length, bytes; 122/3: ubyte id, short length, bytes.
TEST_F(MapObjectsEffectsTest, MapEffectImagesAndTemplates) {
    const auto png = MapObjectsEffectsTest::png();
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 2).byte(7).i32(static_cast<int>(png.size())).bytes(png).message());
    ASSERT_TRUE(EffectAuto::imageCache.get("7"));
    EXPECT_TRUE(EffectAuto::imageCache.get("7")->img);
    EXPECT_EQ(RMS::loadData("effauto 7"), png);
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 2).byte(8).i32(-1).message());
    ASSERT_TRUE(EffectAuto::imageCache.get("8"));
    EXPECT_FALSE(EffectAuto::imageCache.get("8")->img);

    // A template answer only fills the placeholder of the effect that asked for it; a length
    // of 0 hands no data (the placeholder takes none) and reads nothing after it.
    EffectAuto::templateCache.put("5", std::make_shared<EffAtutoTemp>());
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 3).byte(5).i16(0).byte(9).message());
    EXPECT_FALSE(EffectAuto::templateCache.get("5"));
    EXPECT_TRUE(guardLines().empty());
    const std::vector<sbyte> one = {0, 0, 0, 0, 1, 0, 0};  // no regions, no frames, a sequence of one
    EffectAuto::templateCache.put("5", std::make_shared<EffAtutoTemp>());
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 3).byte(5).i16(7).bytes(one).message());
    ASSERT_TRUE(EffectAuto::templateCache.get("5"));
    EXPECT_TRUE(EffectAuto::templateCache.get("5")->sequence);
    // An id nobody asked for: logged under its command and kind.
    receive(MessageBuilder(Cmd::In::MAP_OBJECTS, 3).byte(6).i16(7).bytes(one).message());
    ASSERT_EQ(guardLines().size(), 1u);
    EXPECT_NE(guardLines()[0].find("command 122/3"), std::string::npos);
}

// 125/0: byte target kind; ubyte monster or int character; short effect, int time, byte pause,
// byte flag.
TEST_F(MapObjectsEffectsTest, SkillEffectAnimationsOnTheOwnCharacterAndMonsters) {
    const auto me = Char::myChar();
    ASSERT_FALSE(GameScr::charsInMap.contains(me));
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 0).byte(0).i32(WorldFixture::kOwnId).i16(12).i32(-1).byte(2).byte(5)
                .message());
    ASSERT_EQ(me->effects.size(), 1);
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 0).byte(1).byte(1).i16(13).i32(0).byte(0).byte(0).message());
    EXPECT_EQ(Mob::findMobById(1)->effects.size(), 1);

    const auto before = WorldFixture::snapshot();
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 0).byte(1).byte(77).message());
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 0).byte(2).i32(999).message());
    EXPECT_EQ(WorldFixture::snapshot(), before);
    EXPECT_TRUE(guardLines().empty());
}

// 125/1: ubyte id, int length, bytes; 125/2: ubyte id, short length, bytes.
TEST_F(MapObjectsEffectsTest, SkillEffectImagesAreStoredWhereTheCacheReadsThem) {
    const auto png = MapObjectsEffectsTest::png();
    GameData::images.put("9", std::make_shared<ImageIcon>());
    GameData::images.get("9")->isWaiting = true;
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 1).byte(9).i32(static_cast<int>(png.size())).bytes(png).message());
    EXPECT_FALSE(GameData::images.get("9")->isWaiting);
    EXPECT_TRUE(GameData::images.get("9")->img);
    EXPECT_EQ(RMS::loadData("effect 9"), png);
    // A later run finds the record: the cache reads it back.
    GameData::images.clear();
    EXPECT_TRUE(GameData::getImage(9)->img);
    EXPECT_TRUE(capture->sent.empty());

    // Client type 1 keeps the image in memory only; missing bytes leave no picture.
    GameMidlet::clientType = 1;
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 1).byte(10).i32(static_cast<int>(png.size())).bytes(png).message());
    EXPECT_TRUE(GameData::images.get("10")->img);
    EXPECT_FALSE(RMS::loadData("effect 10"));
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 1).byte(11).i32(-1).message());
    EXPECT_FALSE(GameData::images.get("11")->img);
    EXPECT_TRUE(guardLines().empty());
}

TEST_F(MapObjectsEffectsTest, SkillEffectDataGoesOnlyToTheEntryThatAskedForIt) {
    const auto asked = std::make_shared<EffectData>();
    GameData::effectData.put("3", asked);
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 2).byte(3).i16(-1).message());
    EXPECT_FALSE(asked->bytes);
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 2).byte(4).i16(2).bytes({1, 2}).message());
    EXPECT_FALSE(GameData::effectData.containsKey("4"));
    // Bytes past the end of the message stay 0.
    receive(MessageBuilder(Cmd::In::SKILL_EFFECTS, 2).byte(3).i16(3).bytes({7}).message());
    EXPECT_EQ(asked->bytes, (std::vector<sbyte>{7, 0, 0}));
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
