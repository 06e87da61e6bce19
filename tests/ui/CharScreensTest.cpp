#include "LoginFlow.h"
#include "framework/Key.h"
#include "ui/CreateCharScr.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"

namespace {

class CharScreensTest : public LoginFlowTest {
protected:
    // The selection screen with characters in the slots named (an empty name: an empty slot).
    std::shared_ptr<SelectCharScr> select(const std::vector<std::string>& names) {
        auto scr = SelectCharScr::getInstance();
        scr->resetSlots();
        for (size_t i = 0; i < names.size(); ++i) scr->names[i] = names[i];
        scr->showScreen();
        return scr;
    }
    // The middle of slot i.
    int slotX(const SelectCharScr& s, int i) const { return s.slotX0 + i * (s.slotW + s.slotGap) + s.slotW / 2; }
    int slotY(const SelectCharScr& s) const { return s.slotY + s.slotH / 2; }
    std::vector<std::string> selectedNames() const {
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            const auto d = m->getData();
            if (m->command != -28 || d.empty() || d[0] != -126) continue;
            myReader r(d);
            r.readByte();
            out.push_back(r.readUTF());
        }
        return out;
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) canvas->update();
    }
    template <typename S>
    static bool isCurrent() {
        return dynamic_cast<S*>(GameCanvas::currentScreen.get()) != nullptr;
    }
};

// Down and right go to the next slot, up and left to the previous, both round the three slots.
TEST_F(CharScreensTest, SlotsAreChosenByKey) {
    const auto scr = select({"Ann", "Bo", "Cy"});
    ASSERT_EQ(scr->selected, 0);  // a desktop starts on the first slot
    const std::pair<int, int> moves[] = {{22, 1}, {25, 2}, {25, 0}, {24, 2}, {23, 1}, {Key::NUM6, 2}, {Key::NUM4, 1}};
    for (const auto& [key, expected] : moves) {
        pressKey(key);
        step();
        EXPECT_EQ(scr->selected, expected) << "key " << key;
    }
    pressKey(5);  // fire: the captionless centre command
    step();
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"Bo"});
    EXPECT_TRUE(GameCanvas::isLoading);
    GameCanvas::isLoading = false;
}

TEST_F(CharScreensTest, ATapChoosesFiveUpdatesLaterAndAnEmptySlotOpensTheCreation) {
    auto scr = select({"Ann", "", ""});
    tap(slotX(*scr, 0), slotY(*scr));
    step();  // the tap
    step(4);
    EXPECT_TRUE(selectedNames().empty());
    step();  // the fifth update after it
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"Ann"});
    GameCanvas::isLoading = false;

    scr = select({"Ann", "", ""});
    tap(slotX(*scr, 2), slotY(*scr));
    step(6);
    EXPECT_TRUE(isCurrent<CreateCharScr>());
}

TEST_F(CharScreensTest, ATapOutsideTheSlotsDeselectsSoFireDoesNothing) {
    const auto scr = select({"Ann", "Bo", ""});
    tap(slotX(*scr, 0), scr->slotY - 20);
    step();
    EXPECT_EQ(scr->selected, -1);
    pressKey(5);
    step(6);
    EXPECT_TRUE(selectedNames().empty());
    EXPECT_TRUE(isCurrent<SelectCharScr>());
}

TEST_F(CharScreensTest, WithoutCharactersTheCreationComesFirstAndCloseGoesBackToTheServers) {
    select({});
    EXPECT_TRUE(isCurrent<CreateCharScr>());
    CreateCharScr::getInstance()->perform(8001, {});
    EXPECT_EQ(GameCanvas::currentScreen, std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr));

    select({"Ann"});
    EXPECT_FALSE(SelectCharScr::getInstance()->showCreateIfEmpty);
    CreateCharScr::getInstance()->showScreen();
    CreateCharScr::getInstance()->perform(8001, {});
    EXPECT_TRUE(isCurrent<SelectCharScr>());
}

TEST_F(CharScreensTest, CreationSendsTheNameGenderAndHairPart) {
    const auto create = CreateCharScr::getInstance();
    create->showScreen();
    CreateCharScr::gender = 1;
    CreateCharScr::hairIndex = 3;
    create->perform(8002, {});  // the previous gender: female
    create->perform(8003, {});  // the next hair style, round to the first
    EXPECT_EQ(CreateCharScr::row, 2);
    // Typed letters go into the name; on a desktop 'w' and 's' are also the row keys.
    for (char c : std::string("swan")) canvas->keyPressed(c);
    step();
    EXPECT_EQ(CreateCharScr::nameField->text, "swan");
    EXPECT_EQ(CreateCharScr::row, 2);
    create->perform(8000, {});
    ASSERT_EQ(capture->sent.size(), 1u);
    EXPECT_EQ(capture->sent[0]->command, -28);
    myReader r(capture->sent[0]->getData());
    EXPECT_EQ(r.readByte(), -125);
    EXPECT_EQ(r.readUTF(), "swan");
    EXPECT_EQ(r.readByte(), 0);   // female
    EXPECT_EQ(r.readByte(), 11);  // her first hair style's head part
    EXPECT_EQ(r.available(), 0);
}

TEST_F(CharScreensTest, OnANarrowScreenTheCreationFormIsAtTheTop) {
    GameCanvas::w = 128;
    CreateCharScr create;
    EXPECT_EQ(GameScr::popupWidth, 128);
    EXPECT_EQ(GameScr::popupHeight, 120);
    EXPECT_EQ(GameScr::popupX, 0);
    EXPECT_EQ(GameScr::popupY, 0);
    EXPECT_EQ(CreateCharScr::nameField->width, 60);
}

}  // namespace
