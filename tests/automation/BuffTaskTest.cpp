// The party healer's task, step by step on a world thread: its place, the once-a-minute attack
// and chat line, leading, the revive and the buffs, and the two place files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/Buff.h"
#include "dispatch/Controller.h"
#include "framework/Out.h"
#include "net/Cmd.h"
#include "support/MessageBuilder.h"
#include "world/ChatManager.h"
#include "platform/Files.h"
#include "support/AutomationFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The order of the party decides who leads: SetUp adds the leader first and the own character
// second. update() takes the place from the current map and zone, and the data directory is a new
// one without place files, so a step finds the healer where it belongs with no attack or chat line
// due.
class BuffTaskTest : public AutomationTest {
protected:
    static constexpr int kLeaderId = 300;
    TempDir dir;
    std::shared_ptr<Buff> buff = std::make_shared<Buff>();
    std::shared_ptr<Char> leader;

    void SetUp() override {
        AutomationTest::SetUp();
        platform::setDataDir(dir.path());
        own->vSkill.clear();
        own->mySkill = nullptr;
        setClass(own, 6);
        leader = partyMember(kLeaderId, 1);
        leader->x = own->x + 100;
        leader->y = own->y;
        partyMember(kOwnId, 6);
        buff->update(true, true);
        // The minute's attack and chat line are behind it.
        buff->lastAttackTime = buff->lastChatTime = mSystem::currentTimeMs();
    }
    void TearDown() override {
        // The data directory is let go while dir still exists, since members are destroyed only
        // after TearDown.
        platform::setDataDir("");
        AutomationTest::TearDown();
    }

    // The order of the learn calls is the order in vSkill, and tests rely on it: of two buffs that
    // fit, the one learned first is cast.
    std::shared_ptr<Skill> learn(int templateId, int type, int manaUse = 5) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = static_cast<sbyte>(templateId);
        t->type = type;
        auto s = std::make_shared<Skill>();
        s->template_ = t;
        s->manaUse = manaUse;
        own->vSkill.add(s);
        return s;
    }
    StepResult step(const StepOptions& options = {}) {
        auto r = runStep([this] { buff->execute(); }, options);
        EXPECT_EQ(r.failure, "");
        return r;
    }
    void writePlace(const char* name, const std::string& text) { ASSERT_TRUE(platform::writeFileText(dir.file(name), text)); }
    // The commands sent, with the moves written as 1@x.
    std::vector<std::string> trail() const {
        platform::WorldGuard world;
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            if (m->command == 1) {
                const auto d = m->getData();
                // The x is two bytes, high byte first, read back as a signed short: 01 F4 gives
                // 1@500. Each goes through byte first, because a negative sbyte such as F4 would
                // otherwise fill the upper bits.
                out.push_back("1@" + std::to_string(static_cast<short>((static_cast<byte>(d.at(0)) << 8) | static_cast<byte>(d.at(1)))));
            } else {
                out.push_back(std::to_string(m->command));
            }
        }
        return out;
    }
    // The trail with each walk as its last move.
    std::vector<std::string> walkEnds() const {
        auto t = trail();
        std::vector<std::string> out;
        for (size_t i = 0; i < t.size(); ++i) {
            // A move is dropped when another follows it directly, so 1@130, 1@150, 41 becomes
            // 1@150, 41.
            const bool nextMove = i + 1 < t.size() && t[i + 1].rfind("1@", 0) == 0;
            if (t[i].rfind("1@", 0) != 0 || !nextMove) out.push_back(t[i]);
        }
        return out;
    }
};

TEST_F(BuffTaskTest, TheModeComesFromTheReviveSwitchFirstAndThePlaceFollows) {
    struct Case {
        bool revive, buffs;
        const char* text;
    };
    // With the revive off the healer buffs whatever the second switch says, so the first two rows
    // read alike. With it on, the second switch chooses between hsx alone and both.
    const Case cases[] = {
        {false, true, "Chỉ buff: map: 22 | khu: 3"},
        {false, false, "Chỉ buff: map: 22 | khu: 3"},
        {true, false, "Chỉ hsx: map: 22 | khu: 3"},
        {true, true, "Buff hsx team: map: 22 | khu: 3"},
    };
    TileMap::mapID = 22;
    TileMap::zoneID = 3;
    for (const auto& c : cases) {
        buff->update(c.revive, c.buffs);
        EXPECT_EQ(buff->ToString(), c.text);
    }
    // A new start keeps the times.
    buff->lastBuffTime = 11;
    buff->update(true, true);
    EXPECT_EQ(buff->lastBuffTime, 11);
    EXPECT_EQ(buff->lastAttackTime, mSystem::currentTimeMs());
}

TEST_F(BuffTaskTest, AnEmptyPartyDoesNothingNotEvenTheDeathStep) {
    GameScr::partyMembers.clear();
    // Dead and in the wrong zone, the healer has two reasons to act. The empty party comes before
    // both, so there is neither a request nor a pause.
    own->hp = 0;
    buff->zoneId = 5;
    const auto r = step();
    EXPECT_TRUE(trail().empty());
    EXPECT_EQ(r.ms, 0);
}

TEST_F(BuffTaskTest, AwayFromItsPlaceTheHealerGoesBackFirst) {
    npc(13, own->x, own->y);
    GameScr::getInstance()->zoneCounts = {1, 1, 1};
    GameScr::isZoneListOpen = true;
    // Three entries in zoneCounts make 2 a valid zone index. The buff skill is ready, yet the step
    // sends only 36 and 28 and no cast.
    buff->zoneId = 2;
    learn(80, SkillTemplate::TYPE_BUFF);
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{36, 28}));
}

TEST_F(BuffTaskTest, AHealerOfAnotherClassKeepsItsPlaceAndStillAttacksAndChatsOnceAMinute) {
    setClass(own, 1);
    leader->hp = 0;  // dead
    learn(80, SkillTemplate::TYPE_REVIVE);
    learn(81, SkillTemplate::TYPE_BUFF);
    learn(82, SkillTemplate::TYPE_ATTACK);
    spawn(4, own->x + 30, own->y);
    buff->lastAttackTime = buff->lastChatTime = 0;
    // Both are due at once but go one to a step: the first step attacks, the second chats and the
    // third sends nothing. The dead leader and the ready revive and buff skills change nothing for
    // class 1.
    for (int i = 0; i < 3; ++i) step();
    EXPECT_EQ(sentButMoves(), "60: 04 | -23: 00 08 6C 6F 67 20 63 68 61 74");
    clearSent();
    clock.advance(60000);
    step();
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{60, -23}));
}

TEST_F(BuffTaskTest, TheFirstStepAtThePlaceAttacksTheNextChats) {
    buff->lastAttackTime = buff->lastChatTime = 0;
    const auto attack = learn(82, SkillTemplate::TYPE_ATTACK);
    // The first living monster, replaced only by one farther on both axes.
    spawn(1, own->x + 50, own->y);
    spawn(2, own->x + 80, own->y);  // farther in x only
    spawn(3, own->x - 90, own->y - 24);
    spawn(4, own->x + 200, own->y + 48)->hp = 0;
    step();
    EXPECT_EQ(sentButMoves(), "60: 03");  // no skill choice before it
    EXPECT_EQ(attack->lastTimeUse, mSystem::currentTimeMs());
    clearSent();
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{-23}));
}

TEST_F(BuffTaskTest, WithNoLivingMonsterTheAttackSendsNothingButShowsTheSkill) {
    buff->lastAttackTime = 0;
    const auto attack = learn(82, SkillTemplate::TYPE_ATTACK);
    spawn(1, own->x + 50, own->y)->status = Mob::STATUS_DYING;
    step();
    EXPECT_TRUE(trail().empty());
    EXPECT_EQ(attack->lastTimeUse, mSystem::currentTimeMs());
    // The minute starts over even though nothing was hit, so an empty map isn't tried again at
    // every step.
    EXPECT_EQ(buff->lastAttackTime, mSystem::currentTimeMs());
    EXPECT_TRUE(Auto::targetMobs.empty());
}

TEST_F(BuffTaskTest, LeadingThePartySendsTheLeaveRequestAndPausesAtEveryStep) {
    GameScr::partyMembers.clear();
    // Now the own character comes first and so leads. Nothing here takes it out of the party, so
    // each step sends 83 and pauses again, and the ready buff never gets its turn.
    partyMember(kOwnId, 6);
    partyMember(kLeaderId, 1);
    learn(81, SkillTemplate::TYPE_BUFF);
    for (int i = 0; i < 2; ++i) {
        const auto r = step();
        EXPECT_EQ(r.ms, 300);
    }
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{83, 83}));
}

TEST_F(BuffTaskTest, BuffsSkipTemplatesSixtySevenToSeventyTwoAndHealOnlyBelowTheLeadersPercentage) {
    struct Case {
        const char* name;
        bool hpSwitch;
        int leaderHp, leaderMaxHp;
        int cast;  // the template id chosen
    };
    // The limit is the maximum times 50 / 100 in whole numbers, and the leader's HP must be below
    // it. For 199 it is 99, so 99 HP still gives 30 while 98 gives 47.
    const Case cases[] = {
        {"the switch off: 47 like any other", false, 100, 100, 47},
        {"at the percentage: not 47", true, 50, 100, 30},
        {"199 x 50 / 100 is 99, not 99.5", true, 99, 199, 30},
        {"below it: 47", true, 98, 199, 47},
    };
    // Learned first, these three would be cast if they weren't skipped. 47 stands before 30, so a
    // cast of 30 proves that 47 was passed over.
    for (int id : {67, 70, 72}) learn(id, SkillTemplate::TYPE_BUFF);
    learn(47, SkillTemplate::TYPE_BUFF);
    learn(30, SkillTemplate::TYPE_BUFF);
    Char::aHpValue = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        for (const auto& sk : own->vSkill) sk->lastTimeUse = 0;
        buff->lastBuffTime = 0;
        Char::isAHP = c.hpSwitch;
        leader->maxHp = c.leaderMaxHp;
        leader->hp = c.leaderHp;
        step();
        // The template id takes two bytes, 00 2F for 47 and 00 1E for 30. The skill is chosen with
        // 41 before 74 casts it.
        EXPECT_EQ(sentButMoves(), "41: 00 " + hex({static_cast<sbyte>(c.cast)}) + " | 74: 01");
    }
}

TEST_F(BuffTaskTest, TwoBuffsAreAtLeastTwoSecondsApart) {
    learn(30, SkillTemplate::TYPE_BUFF);
    step();
    // The stamp equals the clock as the step returns, because it is taken after the cast's pause.
    // The second step, 1999 ms later, sends nothing; the third, at 2000, casts.
    const int64_t first = buff->lastBuffTime;
    EXPECT_EQ(first, mSystem::currentTimeMs());
    clock.advance(1999);
    step();
    clock.advance(1);
    step();
    const auto sent = commandsButMoves();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 74), 2);
    EXPECT_EQ(buff->lastBuffTime, first + 2000 + 1000);  // stamped after the cast's second
}

TEST_F(BuffTaskTest, AReviveWithinFiftyFivePixelsCastsWhereItStandsABuffAlwaysWalksBothWalkBack) {
    struct Case {
        const char* name;
        bool leaderDead;
        int dx;
        std::vector<std::string> trail;  // each walk as its last move
    };
    const int x = TileMapCells::x(5);
    const std::string here = "1@" + std::to_string(x);
    // One pixel decides for the revive: at 55 there is no move at all, at 56 a walk there and one
    // back. The buff has no such range and walks even for 10.
    const Case cases[] = {
        {"a revive 55 px away", true, 55, {"41", "-30"}},
        {"a revive 56 px away", true, 56, {"1@" + std::to_string(x + 56), "41", "-30", here}},
        {"a buff 10 px away", false, 10, {"1@" + std::to_string(x + 10), "41", "74", here}},
    };
    learn(80, SkillTemplate::TYPE_REVIVE);
    learn(30, SkillTemplate::TYPE_BUFF);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearSent();
        Service::getInstance().onConnectionOpened();
        me(x, floorY());
        own->vEff.clear();
        for (const auto& s : own->vSkill) s->lastTimeUse = 0;
        buff->lastBuffTime = 0;
        leader->x = x + c.dx;
        leader->y = floorY();
        leader->hp = c.leaderDead ? 0 : 100;
        const auto r = step();
        EXPECT_EQ(walkEnds(), c.trail);
        EXPECT_EQ(own->x, x);
        EXPECT_EQ(r.ms, 1000);
    }
}

TEST_F(BuffTaskTest, BothSwitchesOnADeadLeaderAndNoReadyReviveSkillGiveABuff) {
    learn(80, SkillTemplate::TYPE_REVIVE)->lastTimeUse = mSystem::currentTimeMs();  // cooling down
    learn(30, SkillTemplate::TYPE_BUFF);
    own->vSkill.get(0)->coolDown = 5000;
    leader->hp = 0;
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{41, 74}));
    // The revive alone ("hsx") does not buff.
    clearSent();
    // The first step took 1000 ms, so the clock now stands 4000 ms after the revive's last use and
    // its 5000 aren't over. The two seconds between buffs are, so only the mode holds the buff
    // back.
    clock.advance(3000);
    buff->update(true, false);
    step();
    EXPECT_TRUE(commandsButMoves().empty());
}

TEST_F(BuffTaskTest, TooLittleManaForTheChosenSkillKillsTheOwnCharacterInstead) {
    // One point short, 50 needed and 49 left: the step sends 36 and neither chooses nor casts the
    // skill.
    learn(30, SkillTemplate::TYPE_BUFF, 50);
    own->mp = 49;
    step();
    EXPECT_EQ(commandsButMoves(), (std::vector<int>{36}));
}

TEST_F(BuffTaskTest, ThePlaceFilesMoveThePlaceWhenTheyHoldANumber) {
    struct Case {
        const char* name;
        std::string text;  // "": no file
        int mapAfter;      // the map id the place then has (it starts at the current one)
    };
    // Apart from blanks around it and one byte-order mark at the very start, the text must be a
    // single int, or the place stays as it was. 64 bytes are still read, 65 are not, and
    // 2147483648 is one more than an int holds. The literals are split after the mark because a
    // hex escape would swallow the digits that follow it.
    const Case cases[] = {
        {"blanks round it", " 22 ", 22},
        {"a plus sign", "+3", 3},
        {"a minus sign", "-2", -2},
        {"a line break after it", "41\r\n", 41},
        {"blank lines round it", "\n\n12\n\n", 12},
        {"a tab before, a form feed after", "\t5\f", 5},
        {"a byte-order mark before it", "\xEF\xBB\xBF" "7", 7},
        {"a byte-order mark, blanks and CR LF", "\xEF\xBB\xBF" " -8\r\n", -8},
        {"two lines", "1\n2", kMapId},
        {"two lines by CR", "1\r2", kMapId},
        {"a NUL after it", std::string("3\0", 2), kMapId},
        {"a byte-order mark after a blank", " \xEF\xBB\xBF" "4", kMapId},
        {"a byte-order mark alone", "\xEF\xBB\xBF", kMapId},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF" "4", kMapId},
        {"a blank after the sign", "- 4", kMapId},
        {"no number", "abc", kMapId},
        {"a sign alone", "-", kMapId},
        {"a sign after a blank and a digit", "1 -2", kMapId},
        {"an overflow", "2147483648", kMapId},
        {"the largest int", "2147483647", 2147483647},
        {"a 100 KiB file", std::string(100 * 1024, '7'), kMapId},
        {"64 bytes", std::string(62, ' ') + "15", 15},
        {"65 bytes", std::string(63, ' ') + "15", kMapId},
        {"no file", "", kMapId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the case with no file would read the one the previous case wrote.
        std::remove(dir.file("buffmap").c_str());
        if (!c.text.empty()) writePlace("buffmap", c.text);
        // The zone file is good in every case, which shows that a refused map file doesn't keep
        // the zone from being set.
        writePlace("buffzone", "1");
        buff->mapId = TileMap::mapID;
        buff->zoneId = TileMap::zoneID;
        step();
        EXPECT_EQ(buff->mapId, c.mapAfter);
        EXPECT_EQ(buff->zoneId, 1);
    }
}

TEST_F(BuffTaskTest, ABadPlaceFileIsLoggedOnceUntilItChangesAndTheHealerWorksOn) {
    LogCapture log("buff-place");
    writePlace("buffmap", "abc");
    learn(30, SkillTemplate::TYPE_BUFF);
    const auto lines = [&] {
        const auto t = log.text();
        size_t n = 0;
        for (size_t at = t.find("buffmap holds no number"); at != std::string::npos;
             at = t.find("buffmap holds no number", at + 1))
            ++n;
        return n;
    };
    // 3000 ms is more than the gap between two buffs, so each of the three steps casts while the
    // same bad file lies there.
    for (int i = 0; i < 3; ++i) {
        step();
        clock.advance(3000);
    }
    EXPECT_EQ(lines(), 1u);
    const auto sent = commandsButMoves();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 74), 3);  // the buffs go on
    // The new text is as long as the old, so a comparison of sizes wouldn't notice the change.
    writePlace("buffmap", "abd");
    step();
    EXPECT_EQ(lines(), 2u);
    EXPECT_EQ(buff->mapId, kMapId);
}

TEST_F(BuffTaskTest, APartyChatLineHandsItsThirdTextToTheHealerWhichChangesNothing) {
    LogCapture log("buff-party-chat");
    Out::setVerbose(true);
    {
        platform::WorldGuard world;
        Controller::getInstance()->handleMessage(
            MessageBuilder(Cmd::CHAT_PARTY).utf("Bo").utf("come").utf("Map 12 zone 3").message());
    }
    Out::setVerbose(false);
    EXPECT_TRUE(log.contains("Buff.readPartyChat")) << log.text();
    EXPECT_FALSE(log.contains("Map 12")) << log.text();  // no text from outside in the log
    EXPECT_TRUE(ChatManager::partyUnread);
    EXPECT_EQ(buff->mapId, kMapId);
    EXPECT_TRUE(capture->sent.empty());
    // The flag is static and would stay set for the tests that follow.
    ChatManager::partyUnread = false;
}

TEST_F(BuffTaskTest, AStopDuringTheCastsPauseEndsTheStepWithoutTheWalkBack) {
    learn(30, SkillTemplate::TYPE_BUFF);
    leader->x = own->x + 48;
    // 10 ms falls within the cast's pause of 1000, after the walk of 48 pixels, which is why the
    // healer is left at the leader's x. The buff time is stamped only after the pause, so it is
    // still 0.
    const auto r = step({.between = {}, .stopAtMs = 10});
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.ms, 10);
    EXPECT_EQ(own->x, leader->x);  // no walk back
    EXPECT_EQ(buff->lastBuffTime, 0);
}

}  // namespace
