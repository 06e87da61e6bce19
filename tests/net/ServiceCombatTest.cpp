/*
 * Checks the exact bytes that the request sender produces for movement, skills, NPC menus, attacks
 * and character lists. Each table row pairs a call with the command number and the payload
 * expected from it, and the inherited run takes the table. Several requests read global game state
 * rather than arguments, so a test sets that state before the calls. Others depend on what was
 * sent before, which is why the move tests make several calls in a row on one service.
 */
#include <memory>

#include "support/RequestCapture.h"
#include "actors/Char.h"
#include "actors/Mob.h"
#include "gamescreen/GameScr.h"

namespace {
// Only the id varies between these monsters, since the attack payloads carry nothing else of them.
std::shared_ptr<Mob> mob(short id) {
    return std::make_shared<Mob>(id, false, false, false, false, false, 0, 1, 0, 0, 0, 0, 0, 2, 0, false, false);
}

// The id is set after default construction. Expected payloads show it as four bytes, high byte
// first, so 1000 reads 00 00 03 E8.
std::shared_ptr<Char> character(int id) {
    auto c = std::make_shared<Char>();
    c->charId = id;
    return c;
}

// Stands in the command column when no message may be queued at all. That differs from a real
// command with an empty payload, such as -17 for the map change, where a message does go out.
constexpr int NOTHING = RequestCase::NOTHING;
}  // namespace

class ServiceCombatTest : public RequestTest {};

TEST_F(ServiceCombatTest, EveryRequestWritesItsPayload) {
    // sendSelfSkill takes no argument and writes this direction as one signed byte, so -1 is
    // expected as FF.
    Char::myChar()->dir = -1;
    // sendCellChoice reads this index, which gives the 07 after B8.
    GameScr::selectedIndex = 7;
    // Numbers go out high byte first, and the width belongs to the request. 300 is 01 2C where two
    // bytes are written, but requestAddSkillPoint keeps only 2C of it, after 41 as 00 29. Many
    // rows share command -30 or -28, and there the first payload byte tells the requests apart. An
    // NPC confirm with option -1 leaves the option byte out, while option 0 is written as 00.
    run({
        {"change map", [&] { service.requestChangeMap(); }, -17, ""},
        {"zone list", [&] { service.requestZoneList(); }, 36, ""},
        {"change zone, automation's item -1", [&] { service.requestChangeZone(3, -1); }, 28, "03 FF"},
        {"world map target", [&] { service.requestWorldMapTarget(4); }, -30, "BA 04"},
        {"select mob 200 as one byte", [&] { service.requestSelectMob(200); }, 119, "C8"},
        {"select skill", [&] { service.requestSelectSkill(300); }, 41, "01 2C"},
        {"self skill faces the own way", [&] { service.sendSelfSkill(); }, 74, "FF"},
        {"add point", [&] { service.requestAddPoint(2, 300); }, -30, "93 02 01 2C"},
        {"add skill point keeps low 8 bits", [&] { service.requestAddSkillPoint(41, 300); }, -30, "94 00 29 2C"},
        {"PK team", [&] { service.requestSetPkMode(Char::pkTypeA); }, -30, "A3 01"},
        {"revive char", [&] { service.requestReviveChar(1000); }, -30, "B1 00 00 03 E8"},
        {"revive here", [&] { service.requestReviveHere(); }, -10, ""},
        {"return home", [&] { service.requestReturnHome(); }, -9, ""},
        {"candy", [&] { service.requestCandyAction(142); }, 113, "00 8E"},
        {"NPC menu", [&] { service.requestNpcMenu(28); }, 40, "00 1C"},
        {"NPC menu action", [&] { service.requestNpcMenuAction(1, 200, 2, 3); }, 29, "01 C8 02 03"},
        {"NPC confirm without option", [&] { service.requestNpcMenuConfirm(5, 2, -1); }, 47, "05 02"},
        {"NPC confirm with option 0", [&] { service.requestNpcMenuConfirm(5, 2, 0); }, 47, "05 02 00"},
        {"server menu choice", [&] { service.sendServerMenuChoice(-2); }, 34, "FF FE"},
        {"dungeon entry", [&] { service.requestDunEntry(9); }, 100, "09"},
        {"panel", [&] { service.requestPanel(4); }, -30, "99 04"},
        {"question answered No", [&] { service.answerServerQuestion(0); }, 107, "00"},
        {"input text", [&] { service.sendInputText(1, "An"); }, 92, "00 01 00 02 41 6E"},
        {"lucky draw", [&] { service.sendLuckyDrawInput(101, "", 2); }, 92, "00 65 00 00 02"},
        {"rename: id first", [&] { service.sendRenameCharacter("An", 7); }, -28, "9F 00 00 00 07 00 02 41 6E"},
        {"top-up card", [&] { service.sendTopUpCard("1", "2"); }, -28, "9D 00 01 31 00 01 32"},
        {"text with id: text first", [&] { service.sendInputTextWithId(5, "A"); }, 118, "00 01 41 00 05"},
        {"cell choice: the selected cell", [&] { service.sendCellChoice(); }, -28, "B8 07"},
        {"get reward", [&] { service.requestGetReward(); }, -28, "B1"},
        {"cave reward", [&] { service.requestCaveReward(); }, -28, "AE"},
        {"create party", [&] { service.requestCreateParty(); }, -30, "A8"},
        {"ranking challenge", [&] { service.requestRankAction(1, "An"); }, 121, "01 00 02 41 6E"},
    });
}

// The lists decide first, and the mode counts only when both have entries: 2 gives command 73, 1
// gives command 4, and the other modes tried send nothing. Monsters alone give 60 and characters
// alone give 61, where even mode -1 sends.
TEST_F(ServiceCombatTest, AttackPicksItsCommandFromTheListsAndTheMode) {
    const MyVector<std::shared_ptr<Mob>> mobs({mob(3), mob(7)});
    // The null entry has two outcomes. Beside monsters it is written as id -1, FF FF FF FF, but in
    // a list of characters alone it stops the whole request.
    const MyVector<std::shared_ptr<Char>> chars({character(1000), nullptr});
    const MyVector<std::shared_ptr<Mob>> noMobs;
    const MyVector<std::shared_ptr<Char>> noChars;
    // With both lists the payload starts with the number of monsters: 02, then 03 07, then four
    // bytes for each character. With one list there is no count, so the reader must go by the
    // payload length. A null monster stops the request even when the characters are fine.
    run({
        {"both lists, mode 2", [&] { service.sendAttack(mobs, chars, 2); }, 73, "02 03 07 00 00 03 E8 FF FF FF FF"},
        {"both lists, mode 1", [&] { service.sendAttack(mobs, chars, 1); }, 4, "02 03 07 00 00 03 E8 FF FF FF FF"},
        {"both lists, mode 0", [&] { service.sendAttack(mobs, chars, 0); }, NOTHING, ""},
        {"both lists, mode 5", [&] { service.sendAttack(mobs, chars, 5); }, NOTHING, ""},
        {"monsters only, no count", [&] { service.sendAttack(mobs, noChars, 1); }, 60, "03 07"},
        {"monster id above 127", [&] { service.sendAttack(MyVector<std::shared_ptr<Mob>>({mob(200)}), noChars, 1); },
         60, "C8"},
        {"characters only", [&] { service.sendAttack(noMobs, MyVector<std::shared_ptr<Char>>({character(1000)}), 2); },
         61, "00 00 03 E8"},
        {"own character, mode -1", [&] { service.sendAttack(noMobs, MyVector<std::shared_ptr<Char>>({character(5)}), -1); },
         61, "00 00 00 05"},
        {"null character among characters only", [&] { service.sendAttack(noMobs, chars, 2); }, NOTHING, ""},
        {"null monster", [&] { service.sendAttack(MyVector<std::shared_ptr<Mob>>({mob(3), nullptr}), chars, 1); },
         NOTHING, ""},
        {"both empty", [&] { service.sendAttack(noMobs, noChars, 1); }, NOTHING, ""},
    });
}

// The service remembers the last point it sent and compares the next one with it. A change in one
// coordinate is enough to send again, as from 120 to 121 here.
TEST_F(ServiceCombatTest, MoveDropsARepeatOfTheLastPoint) {
    service.requestMove("", 120, 64);
    service.requestMove("", 120, 64);
    expectSent(1, "00 78 00 40");
    service.requestMove("", 121, 64);
    // Three calls leave two messages, so the repeat queued nothing. The assertion also guards the
    // index 1 used below.
    ASSERT_EQ(capture->sent.size(), 2u);
    EXPECT_EQ(hex(capture->sent[1]->getData()), "00 79 00 40");
}

// The remembered point holds for one connection only. Without the reset in onConnectionOpened the
// second move would count as a repeat and be dropped.
TEST_F(ServiceCombatTest, NewConnectionForgetsTheLastMovePoint) {
    service.requestMove("", 120, 64);
    service.onConnectionOpened();
    service.requestMove("", 120, 64);
    EXPECT_EQ(capture->sent.size(), 2u);
}

// The count is one byte and each id takes four, so id -1 is an ordinary value here and is written
// as FF FF FF FF. A null entry cancels the request instead of being skipped, which keeps the count
// true to the ids after it.
TEST_F(ServiceCombatTest, CharactersInViewCountThenIds) {
    run({
        {"three characters",
         [&] { service.requestCharsInView(MyVector<std::shared_ptr<Char>>({character(1), character(2), character(-1)})); },
         25, "03 00 00 00 01 00 00 00 02 FF FF FF FF"},
        {"a null character", [&] { service.requestCharsInView(MyVector<std::shared_ptr<Char>>({character(1), nullptr})); },
         NOTHING, ""},
    });
}
