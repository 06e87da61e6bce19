// The play script's messages, handed to the dispatcher in the order of the play loop: the own
// character, the test map and Lan, the blows on the monster, its death with the yen drop and the
// experience, the pick-up and the two chat lines. Each is read whole and has its effect.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "dispatch/Controller.h"
#include "framework/Image.h"
#include "framework/MyImage.h"
#include "framework/SmallImage.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/myReader.h"
#include "platform/Resources.h"
#include "support/DispatchFixture.h"
#include "support/WorldEffects.h"
#include "support/LoginScript.h"
#include "support/PlayScript.h"
#include "ui/ChatPopup.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"
#include "world/Item.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

// Payloads come from the play script and go through receive(), and the results are mostly compared
// with the script's own constants. A changed constant therefore moves message and expectation
// together; literals such as the 100 starting yen have to be kept in step by hand.
class PlayLoopMessagesTest : public DispatchFixture {
protected:
    void SetUp() override {
        DispatchFixture::SetUp();
        platform::setResourceRoot(TEST_RES_DIR);
        mResources::setLanguage(mResources::VIETNAMESE, false);
        // The script is installed into the login before dataBuilder() is called, so the data built
        // next is taken from a login that already knows the script.
        play.install(login);
        const GameDataBuilder data = login.dataBuilder();
        // The templates are loaded before any message arrives, because the tests look at the
        // template_ of bag and ground items. The three loaders must share one signature, or the
        // braced list of pairs has no common type.
        for (auto [blob, load] : {std::pair{data.itemTemplates(), &Controller::loadItemTemplates},
                                  std::pair{data.skillTemplates(), &Controller::loadSkillTemplates},
                                  std::pair{data.gameData(), &Controller::loadGameData}}) {
            // A new reader for each blob starts at its first byte.
            myReader r(blob);
            load(r);
        }
    }
    // The map, the dummies and the experience table are static, and the controller is a single
    // shared instance. A map message still held there would otherwise reach into the next test.
    void TearDown() override {
        TileMap::waypoints.clear();
        TileMap::lockedCells.clear();
        GameScr::dummies.clear();
        GameScr::expTable.clear();
        Controller::getInstance()->pendingMapMessage = nullptr;
        DispatchFixture::TearDown();
    }
    // The world as the choice of Hana leaves it.
    void enter() {
        LoginScript::Character hana{0, "Hana", "Forest camp", 7, -1, 27, -1, -1};
        // The own character comes first, then its map, and Lan last, so that she enters a map that
        // is already in place.
        receive(Cmd::CHAR_SUB, play.ownInfoPayload(hana));
        receive(Cmd::In::MAP_ENTRY, play.mapEntryPayload());
        receive(Cmd::In::CHAR_ENTERS, PlayScript::lanEntersPayload());
    }
    // Adds up quantities, not slots: a stack of 5 counts as 5. Empty slots and items without a
    // template are passed over, so a template that failed to load shows up as a count that is too
    // low.
    static int countOfType(int type) {
        int n = 0;
        for (const auto& it : Char::myChar()->arrItemBag)
            if (it && it->template_ && it->template_->type == type) n += it->quantity;
        return n;
    }

    LoginScript login;
    PlayScript play;
};

TEST_F(PlayLoopMessagesTest, TheChosenCharacterEntersTheMapWithAMonsterAnItemAndLan) {
    enter();
    const auto me = Char::myChar();
    EXPECT_EQ(me->charId, PlayScript::kOwnId);
    EXPECT_EQ(me->x, PlayScript::kOwnX);
    EXPECT_EQ(me->yen, 100);
    EXPECT_EQ(countOfType(16), PlayScript::kPotions);
    EXPECT_EQ(countOfType(17), PlayScript::kPotions);
    ASSERT_EQ(me->vSkill.size(), 2);
    EXPECT_EQ(TileMap::mapID, PlayScript::kMapId);
    // Asserted, not just expected, because the next lines dereference the first monster.
    ASSERT_EQ(GameScr::mobs.size(), PlayScript::kMobs);
    EXPECT_EQ(GameScr::mobs.get(0)->x, PlayScript::kMobX);
    EXPECT_EQ(GameScr::mobs.get(0)->hp, PlayScript::kMobHp);
    EXPECT_EQ(GameScr::itemsOnGround.size(), PlayScript::kGroundItems);
    const auto lan = GameScr::findCharById(PlayScript::kLanId);
    ASSERT_TRUE(lan);
    EXPECT_EQ(lan->name, PlayScript::kLanName);
    EXPECT_EQ(lan->x, PlayScript::kLanX);
    // Lan wears no costume: every layer id stays -1, so the body parts are drawn.
    const std::vector<int> layers{lan->costumeEff0, lan->costumeEff1, lan->costumeEff2, lan->costumeEff3,
                                  lan->costumeEff4, lan->costumeEff5, lan->costumeEff6, lan->costumeEff7,
                                  lan->costumeEff8, lan->costumeEff9, lan->infoShort};
    EXPECT_EQ(layers, std::vector<int>(11, -1));
    EXPECT_TRUE(guardLines().empty());
}

// A small image the client asks for comes back as its packaged picture; an id without one gets
// no answer.
TEST_F(PlayLoopMessagesTest, AnAskedSmallImageIsAnsweredWithItsPackagedPicture) {
    // Has to be set before iconPayload() is called, as the script takes its pictures from this
    // directory.
    play.resDir = TEST_RES_DIR;
    const int id = standin::imageId(23, 0);
    receive(Cmd::GENERAL_SUB, play.iconPayload(id, 2));
    // The cache is keyed by the id written as decimal text, not by the number.
    const auto entry = SmallImage::cache.get(std::to_string(id));
    ASSERT_TRUE(entry && entry->img);
    std::ifstream in(std::string(TEST_RES_DIR) + "/x2/x2/Small" + std::to_string(id) + ".png", std::ios::binary);
    const std::vector<sbyte> file{std::istreambuf_iterator<char>(in), {}};
    // The file is decoded by the controller's own createImage(), so both sizes come from the same
    // kind of image. Only width and height are compared, not the pixels.
    const auto packaged = Controller::createImage(file);
    ASSERT_TRUE(packaged);
    EXPECT_EQ(entry->img->getWidth(), packaged->getWidth());
    EXPECT_EQ(entry->img->getHeight(), packaged->getHeight());
    // An empty payload stands for no answer, so these two are checked directly and never handed to
    // the dispatcher.
    EXPECT_TRUE(play.iconPayload(3999, 2).empty());
    EXPECT_TRUE(play.iconPayload(-1, 2).empty());
    EXPECT_TRUE(guardLines().empty());
}

// Entering the world asks once for the current skill and once for each stored shortcut record.
TEST_F(PlayLoopMessagesTest, EnteringTheWorldSendsEachSkillRequestOnce) {
    // Drops what was sent during set-up, so that only the requests made by enter() are counted.
    capture->sent.clear();
    enter();
    std::vector<std::string> skillRequests;
    for (const auto& m : capture->sent) {
        const auto d = m->getData();
        myReader r(d);
        if (m->command == Cmd::SKILL_SELECT)
            skillRequests.push_back("select " + std::to_string(r.readShort()));
        else if (m->command == Cmd::CHAR_SUB && !d.empty() && d[0] == static_cast<sbyte>(Cmd::CharSub::LOAD_RECORD)) {
            // The first byte is the sub-command already tested through d[0]; it must be skipped
            // before the record name can be read.
            r.readByte();
            skillRequests.push_back("record " + r.readUTF());
        }
    }
    // Comparing whole vectors fixes the order as well as the number: a repeated request would add
    // an entry. Other messages sent on entry are ignored.
    EXPECT_EQ(skillRequests, (std::vector<std::string>{"select 0", "record KSkill", "record OSkill", "record CSkill"}));
}

TEST_F(PlayLoopMessagesTest, TheBlowsTheDeathThePickUpAndTheChatPlayThrough) {
    enter();
    const auto me = Char::myChar();
    const auto mob = GameScr::mobs.get(0);
    const int64_t exp = me->exp;
    // Stops one short of kHits, because the last blow arrives as the death message: with kHits at
    // 4, three hits would be sent here. Health is checked against the running total, so a blow
    // applied twice or lost is noticed at once.
    for (int hit = 1; hit < PlayScript::kHits; ++hit) {
        // Clears the text of the blow before; without it the size check below would count old
        // texts too.
        GameScr::flyTextState.fill(-1);
        receive(Cmd::In::MOB_HIT, PlayScript::mobHitPayload(hit));
        EXPECT_EQ(mob->hp, PlayScript::kMobHp - hit * PlayScript::kDamage);
        ASSERT_EQ(WorldEffects::flyingTexts().size(), 1u);
        EXPECT_EQ(WorldEffects::flyingTexts()[0].text, "-" + std::to_string(PlayScript::kDamage));
    }
    receive(Cmd::In::MOB_DIES, PlayScript::mobDiesPayload());
    receive(Cmd::In::EXP_GAINED, PlayScript::expPayload());
    EXPECT_EQ(mob->hp, 0);
    EXPECT_TRUE(mob->dieRequested);
    ASSERT_EQ(GameScr::itemsOnGround.size(), PlayScript::kGroundItems + 1);
    // The drop is appended behind the items already lying there, so its index equals their former
    // number.
    const auto drop = GameScr::itemsOnGround.get(PlayScript::kGroundItems);
    EXPECT_EQ(drop->itemMapID, PlayScript::kDropId);
    ASSERT_TRUE(drop->template_);
    EXPECT_EQ(drop->template_->type, 19);
    // Holds only while kExp does not complete a level, since a level-up would carry over just the
    // remainder.
    EXPECT_EQ(me->exp, exp + PlayScript::kExp);

    receive(Cmd::In::ITEM_PICKED_UP, PlayScript::pickUpPayload());
    EXPECT_EQ(me->yen, 100 + PlayScript::kYen);
    ASSERT_FALSE(InfoMe::queue.empty());
    // The last entry is taken, so earlier lines in the queue do not matter. The 25 is written out
    // and has to match kYen.
    EXPECT_EQ(InfoMe::queue.last()->text, "Bạn nhận được 25 Yên");

    receive(Cmd::CHAT_PUBLIC, PlayScript::chatPayload(PlayScript::kOwnId, "xin chao"));
    receive(Cmd::CHAT_PUBLIC, PlayScript::chatPayload(PlayScript::kLanId, PlayScript::kLanReply));
    ASSERT_TRUE(me->chatPopup);
    EXPECT_EQ(me->chatPopup->lines, std::vector<std::string>{"xin chao"});
    const auto lan = GameScr::findCharById(PlayScript::kLanId);
    ASSERT_TRUE(lan->chatPopup);
    EXPECT_EQ(lan->chatPopup->lines, std::vector<std::string>{PlayScript::kLanReply});
    const auto tab = ChatManager::getInstance()->findTab(mResources::publicChatLines[0]);
    ASSERT_TRUE(tab);
    // Each chat line adds two entries, the speaker with c3@ and then the text with c0, so two
    // lines need four. Counting back from the end keeps the check independent of anything the tab
    // held before.
    ASSERT_GE(tab->lines.size(), 4);
    const int n = tab->lines.size();
    EXPECT_EQ(tab->lines.get(n - 4), "c3@Hana");
    EXPECT_EQ(tab->lines.get(n - 3), "c0xin chao");
    EXPECT_EQ(tab->lines.get(n - 2), "c3@Lan");
    EXPECT_EQ(tab->lines.get(n - 1), "c0" + PlayScript::kLanReply);
    EXPECT_TRUE(guardLines().empty());
}

}  // namespace
