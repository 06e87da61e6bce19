/*
 * Checks which request a line of chat becomes, depending on the title of the tab it was typed in.
 * Each case calls handleOwnChat inside run, which is given the expected command and payload bytes.
 * The four channel titles set in SetUp select public, party, world or clan chat, while the
 * unmatched title Binh is taken as the name of a private partner. Tabs and party members are
 * static, so the tests set or clear them before relying on them.
 */
#include <memory>
#include <string>
#include <vector>

#include "support/RequestCapture.h"
#include "actors/Char.h"
#include "actors/Party.h"
#include "gamescreen/GameScr.h"
#include "ui/mResources.h"
#include "world/ChatManager.h"
#include "world/ChatTab.h"

class ChatRoutingTest : public RequestTest {
protected:
    void SetUp() override {
        RequestTest::SetUp();
        ChatManager::clear();  // no tab keeps the lines of an earlier test
        // These texts must equal the titles the cases pass, because the channel is chosen by
        // comparing them.
        mResources::publicChatLines = {"Public chat"};
        mResources::partyChatLines = {"Same party"};
        mResources::worldChatLines = {"Global chat"};
        mResources::clanChatLines = {"Clan"};
        mResources::noPartyYet = "no party";
        mResources::noClanYet = "no clan";
        Char::myChar()->name = "Me";
    }
    void TearDown() override {
        ChatManager::clear();
        RequestTest::TearDown();
    }

    static std::shared_ptr<ChatTab> currentTab() { return ChatManager::getInstance()->getCurrentTab(); }
};

TEST_F(ChatRoutingTest, EachTabSendsOnItsChannel) {
    auto screen = GameScr::getInstance();
    // A party member and a clan name are needed here, since party and clan lines are refused
    // without them.
    GameScr::partyMembers.add(std::make_shared<Party>());
    Char::myChar()->clanName = "Lotus";
    // A payload is a two-byte length and the text: 00 02, then 68 69 for "hi". Private chat puts
    // the partner's name first in the same form.
    run({
        {"empty text", [&] { screen->handleOwnChat("", "Public chat"); }, RequestCase::NOTHING, ""},
        {"public", [&] { screen->handleOwnChat("hi", "Public chat"); }, -23, "00 02 68 69"},
        {"party", [&] { screen->handleOwnChat("hi", "Same party"); }, -20, "00 02 68 69"},
        {"global", [&] { screen->handleOwnChat("hi", "Global chat"); }, -21, "00 02 68 69"},
        {"clan", [&] { screen->handleOwnChat("hi", "Clan"); }, -19, "00 02 68 69"},
        {"private", [&] { screen->handleOwnChat("hi", "Binh"); }, -22, "00 04 42 69 6E 68 00 02 68 69"},
    });
    // Sending privately also opens a tab for the partner, holding the sender's name and then the
    // text.
    auto tab = ChatManager::getInstance()->findTab("Binh");
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->lines.raw(), (std::vector<std::string>{"c3@Me", "c0hi"}));
}

TEST_F(ChatRoutingTest, PartyAndClanChatNeedAPartyAndAClan) {
    auto screen = GameScr::getInstance();
    GameScr::partyMembers.clear();
    Char::myChar()->clanName = "";
    // The tab may open with the texts' welcome lines; the refusals follow whatever it holds.
    auto expected = currentTab()->lines.raw();
    run({
        {"party without a party", [&] { screen->handleOwnChat("hi", "Same party"); }, RequestCase::NOTHING, ""},
        {"clan without a clan", [&] { screen->handleOwnChat("hi", "Clan"); }, RequestCase::NOTHING, ""},
    });
    expected.insert(expected.end(), {"no party", "no clan"});
    EXPECT_EQ(currentTab()->lines.raw(), expected);
}
