// Party entries: class icons and the links from the own party's entries to the characters of
// the current map.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Party.h"
#include "gamescreen/GameScr.h"

namespace {

// Differs from the ids 0, 8, 9 and 10 the tests use for others, so a link to the own character
// can't be mistaken for another.
constexpr int kOwnId = 7;

class PartyTest : public ::testing::Test {
protected:
    void SetUp() override { Char::myChar()->charId = kOwnId; }
    // The party, the map's characters and the own character are static, so they are emptied here
    // to keep one test's links out of the next.
    void TearDown() override {
        GameScr::partyMembers.clear();
        GameScr::charsInMap.clear();
        Char::clearMyChar();
    }
    static std::shared_ptr<Char> inMap(int charId) {
        auto c = std::make_shared<Char>();
        c->charId = charId;
        GameScr::charsInMap.add(c);
        return c;
    }
    // The entry looks for its character while it is built, so whether inMap() ran before or after
    // this call decides if it starts out linked.
    static std::shared_ptr<Party> member(int charId) {
        auto p = std::make_shared<Party>(charId, static_cast<sbyte>(1), "M" + std::to_string(charId), false);
        GameScr::partyMembers.add(p);
        return p;
    }
};

TEST_F(PartyTest, ClassIcons) {
    // The class is the second argument of a member entry and the first of a finder entry; the
    // casts to sbyte pick the constructor. Classes outside 0 to 6 get icon 0.
    const std::pair<int, int> cases[] = {{0, 647},   {1, 1182}, {2, 1181}, {3, 643}, {4, 645},
                                         {5, 676},   {6, 1119}, {7, 0},    {-1, 0},  {-128, 0}};
    for (const auto& [cls, icon] : cases) {
        SCOPED_TRACE(cls);
        EXPECT_EQ(Party(3, static_cast<sbyte>(cls), "A", false).classIconId, icon);
        EXPECT_EQ(Party(static_cast<sbyte>(cls), 10, "A", 2).classIconId, icon);
    }
}

TEST_F(PartyTest, TheOwnEntryLinksTheOwnCharacterNotAMapCopy) {
    // The copy has the own id and is listed first, so a plain search of the map by id would return
    // it.
    const auto copy = inMap(kOwnId);
    const Party own(kOwnId, static_cast<sbyte>(4), "Me", true);
    EXPECT_EQ(own.c, Char::myChar());
    EXPECT_NE(own.c, copy);
    EXPECT_TRUE(own.flag);
    EXPECT_EQ(own.name, "Me");
    EXPECT_EQ(own.charId, kOwnId);
    const auto other = inMap(9);
    EXPECT_EQ(Party(9, static_cast<sbyte>(4), "O", true).c, other);
}

TEST_F(PartyTest, AFinderEntryHasNoCharacter) {
    // A finder entry keeps character id 0. A character with that id stands in the map to show that
    // no search is made for it.
    inMap(0);
    const Party p(static_cast<sbyte>(3), 45, "Team", 4);
    EXPECT_EQ(p.charId, 0);
    EXPECT_FALSE(p.c);
    EXPECT_EQ(p.level, 45);
    EXPECT_EQ(p.memberCount, 4);
    EXPECT_EQ(p.name, "Team");
    EXPECT_EQ(p.classIconId, 643);
}

TEST_F(PartyTest, AMemberIsLinkedWhenItArrivesAndUnlinkedWhenItLeaves) {
    const auto p = member(9);
    EXPECT_FALSE(p->c);
    const auto c = std::make_shared<Char>();
    c->charId = 9;
    Party::setMemberChar(c);
    EXPECT_EQ(p->c, c);
    Party::clear(8);  // another id changes nothing
    EXPECT_EQ(p->c, c);
    Party::clear(9);
    EXPECT_FALSE(p->c);
    Party::setMemberChar(nullptr);
    EXPECT_FALSE(p->c);
}

TEST_F(PartyTest, OnlyTheFirstEntryOfAnIdChanges) {
    const auto first = member(9);
    const auto second = member(9);
    const auto c = std::make_shared<Char>();
    c->charId = 9;
    Party::setMemberChar(c);
    EXPECT_EQ(first->c, c);
    EXPECT_FALSE(second->c);
    // Linked by hand so that clear() has a second link it could drop; it stops at the first entry
    // with the id.
    second->c = c;
    Party::clear(9);
    EXPECT_FALSE(first->c);
    EXPECT_EQ(second->c, c);
}

TEST_F(PartyTest, RefreshLinksTheMembersInTheNewMap) {
    const auto own = member(kOwnId);
    const auto present = member(9);
    const auto gone = member(10);
    gone->c = std::make_shared<Char>();  // from the map left behind
    gone->c->charId = 10;
    // Added after the entries were built, so this link can only come from the refresh.
    const auto c9 = inMap(9);
    inMap(kOwnId);  // a copy of the own character stays unlinked
    Party::refreshMemberChars();
    EXPECT_EQ(own->c, Char::myChar());
    EXPECT_EQ(present->c, c9);
    EXPECT_FALSE(gone->c);
}

}  // namespace
