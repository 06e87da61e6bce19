// The on-screen buttons as the recording renderer sees them: what stops them, the tutorial, the
// desktop's key hints by key layout, the pressed bases of held keys and the potion counts.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/PanelFixture.h"
#include "support/RecordingRenderer.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mScreen.h"

namespace {

using Op = RecordingRenderer::Op;

// Gives each key a place of its own and each button picture a texture of its own, so a recorded
// draw can be turned back into a name and a key. The tests then compare short strings such as
// "pressed@106,203".
class TouchButtonsTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        setUpDesktop(1, &renderer);
        GameCanvas::isTouch = true;
        GameCanvas::isAltKeyLayout = false;
        GameScr::useTouchButtons = true;
        // -1 means that no key is held.
        mScreen::keyTouch = -1;
        GameScr::hudButtonX = 40;
        GameScr::hudButtonY = 280;
        // Key k sits at (10 + 32k, 200 + k): key 3 at (106, 203) and key 5 at (170, 205). No two
        // keys share a corner, so a corner names its key.
        for (int k = 0; k < 14; ++k) {
            GameScr::touchKeyX[static_cast<size_t>(k)] = 10 + 32 * k;
            GameScr::touchKeyY[static_cast<size_t>(k)] = 200 + k;
        }
        // Every button picture a blank one of its own, named by its field.
        saved = {GameScr::imgChat,  GameScr::imgButton, GameScr::imgButton2, GameScr::imgArrow, GameScr::imgArrow2,
                 GameScr::imgRight, GameScr::imgRight2, GameScr::imgHpp,    GameScr::imgMpp,   GameScr::imgFocus};
        // The names and the fields below are matched by position, and the saved list above has the
        // same order for TearDown. A picture added to one must be added at the same place in all
        // of them.
        const char* names[] = {"chat", "base", "pressed", "arrow", "arrow2", "attack", "attack2", "hp", "mp", "task"};
        std::shared_ptr<Image>* fields[] = {&GameScr::imgChat,  &GameScr::imgButton, &GameScr::imgButton2,
                                            &GameScr::imgArrow, &GameScr::imgArrow2, &GameScr::imgRight,
                                            &GameScr::imgRight2, &GameScr::imgHpp,   &GameScr::imgMpp,
                                            &GameScr::imgFocus};
        for (size_t i = 0; i < std::size(fields); ++i) {
            *fields[i] = Image::createImage(30, 30);
            // The texture's address is the key. It stays valid because the static field owns the
            // image until TearDown.
            pictures[(*fields[i])->texture.get()] = names[i];
        }
        GameScr::hpPotionCount = 3;
        GameScr::mpPotionCount = 12;
        // A quest past the tutorial, so the potion buttons show on phones as well unless a test
        // lowers it.
        me->taskId = 5;
    }
    void TearDown() override {
        std::shared_ptr<Image>* fields[] = {&GameScr::imgChat,  &GameScr::imgButton, &GameScr::imgButton2,
                                            &GameScr::imgArrow, &GameScr::imgArrow2, &GameScr::imgRight,
                                            &GameScr::imgRight2, &GameScr::imgHpp,   &GameScr::imgMpp,
                                            &GameScr::imgFocus};
        // Goes by position, so this list of fields must keep the order in which the images were
        // saved.
        for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = saved[i];
        GameScr::hpPotionCount = GameScr::mpPotionCount = 0;
        GameCanvas::isAltKeyLayout = false;
        GameScr::useTouchButtons = true;
        mScreen::keyTouch = -1;
        GameScr::touchKeyX = {};
        GameScr::touchKeyY = {};
        GameCanvas::menu = nullptr;
        ChatPopup::currentPaged = nullptr;
        mGraphics::setRenderer(nullptr);
        PanelFixture::TearDown();
    }

    // The pictures drawn, each "name@x,y" at its top-left corner.
    std::vector<std::string> pictureDraws() {
        // Clearing first means that the recording holds one painting. texts() reads that same
        // recording, so a test has to call this before it.
        renderer.clear();
        mGraphics g;
        screen->paintTouchButtons(g);
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawTexture)) {
            // Textures that are not among the named buttons are left out of the list.
            const auto it = pictures.find(c.texture);
            if (it != pictures.end())
                out.push_back(it->second + "@" + std::to_string(c.rect.x) + "," + std::to_string(c.rect.y));
        }
        return out;
    }
    std::vector<std::string> pictureNames() {
        std::vector<std::string> out;
        // Drops the place, for tests that ask just whether a picture was drawn.
        for (const auto& d : pictureDraws()) out.push_back(d.substr(0, d.find('@')));
        return out;
    }
    // Does not paint; it returns the texts of the latest pictureDraws().
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& c : renderer.callsOf(Op::DrawText)) out.push_back(c.text);
        return out;
    }
    // Builds the string that pictureDraws() gives for a picture drawn at the corner of this key.
    static std::string at(const std::string& name, int key) {
        return name + "@" + std::to_string(GameScr::touchKeyX[static_cast<size_t>(key)]) + "," +
               std::to_string(GameScr::touchKeyY[static_cast<size_t>(key)]);
    }
    // Compares whole strings, so "arrow" does not match "arrow2" and the hint "1" does not match a
    // count of "12".
    static bool has(const std::vector<std::string>& list, const std::string& s) {
        for (const auto& x : list)
            if (x == s) return true;
        return false;
    }

    RecordingRenderer renderer{480, 320};
    std::map<const platform::Texture*, std::string> pictures;
    std::vector<std::shared_ptr<Image>> saved;
};

TEST_F(TouchButtonsTest, NothingIsPaintedOverAPanelAMenuADialogOrASpeechBubble) {
    // Shows that the buttons are painted when nothing is open; without this the empty lists below
    // would prove nothing.
    EXPECT_FALSE(pictureDraws().empty());
    struct Case {
        const char* name;
        // Plain function pointers are enough, since the lambdas touch static state and capture
        // nothing.
        void (*open)();
        void (*close)();
    };
    const Case cases[] = {
        {"shop", [] { GameScr::isShopOpen = true; }, [] { GameScr::isShopOpen = false; }},
        {"text popup", [] { GameScr::isTextInfoOpen = true; }, [] { GameScr::isTextInfoOpen = false; }},
        {"menu",
         [] {
             GameCanvas::menu = std::make_shared<Menu>();
             GameCanvas::menu->isShowing = true;
         },
         [] { GameCanvas::menu = nullptr; }},
        {"dialog", [] { GameCanvas::showOkDialog("x"); }, [] { GameCanvas::closeDialog(); }},
        {"speech bubble", [] { ChatPopup::currentPaged = std::make_shared<ChatPopup>(); },
         [] { ChatPopup::currentPaged = nullptr; }},
    };
    for (const Case& k : cases) {
        k.open();
        EXPECT_TRUE(pictureDraws().empty()) << k.name;
        EXPECT_TRUE(texts().empty()) << k.name;
        // Closed before the next case, so each one is tested as the sole thing that stops the
        // buttons.
        k.close();
    }
}

TEST_F(TouchButtonsTest, PotionButtonsWaitForTheTutorialOnPhonesOnly) {
    me->taskId = 1;
    // On the first quest the phone has no potion buttons while the desktop already has them.
    for (bool pc : {false, true}) {
        Main::isPC = pc;
        const auto names = pictureNames();
        EXPECT_EQ(has(names, "hp"), pc) << pc;
        EXPECT_EQ(has(names, "mp"), pc) << pc;
    }
    Main::isPC = false;
    me->taskId = 2;
    const auto names = pictureNames();
    EXPECT_TRUE(has(names, "hp"));
    EXPECT_TRUE(has(names, "task"));  // the task button from the same quest on
}

TEST_F(TouchButtonsTest, TheDesktopHintsFollowTheKeyLayout) {
    Main::isPC = true;
    for (bool alt : {false, true}) {
        GameCanvas::isAltKeyLayout = alt;
        // Called for its painting alone; the texts are read from the recording it leaves.
        pictureDraws();
        const auto t = texts();
        // The two layouts have no hint in common here, so each must be present in one and absent
        // in the other, while F1 stays in both.
        for (const char* hint : {"1", "-", "="}) EXPECT_EQ(has(t, hint), alt) << hint;  // the keys they name
        for (const char* hint : {"O", "6", "7"}) EXPECT_EQ(has(t, hint), !alt) << hint;
        EXPECT_TRUE(has(t, "F1"));
    }
    // The desktop draws neither arrows nor the attack button.
    const auto names = pictureNames();
    EXPECT_FALSE(has(names, "arrow"));
    EXPECT_FALSE(has(names, "attack"));
}

TEST_F(TouchButtonsTest, AHeldKeyDrawsItsPressedBase) {
    Main::isPC = false;
    // With no key held, the base under key 10 must not be the pressed one.
    const auto idle = pictureDraws();
    EXPECT_FALSE(has(idle, "pressed@" + std::to_string(GameScr::touchKeyX[10]) + "," +
                               std::to_string(GameScr::touchKeyY[10])));
    for (int key : {3, 4, 6, 10, 11, 13}) {
        mScreen::keyTouch = key;
        const auto d = pictureDraws();
        EXPECT_TRUE(has(d, at("pressed", key))) << key;
        // Counts the strings that begin with "pressed@"; rfind with position 0 can match at the
        // start alone. A count of 1 shows that no other key was drawn as pressed.
        int pressed = 0;
        for (const auto& s : d) pressed += s.rfind("pressed@", 0) == 0;
        EXPECT_EQ(pressed, 1) << key;
        // The three arrow keys change their arrow as well as the base, and the others must leave
        // the arrows as they were.
        const bool arrow = key == 3 || key == 4 || key == 6;
        EXPECT_EQ(has(pictureNames(), "arrow2"), arrow) << key;
    }
    // The attack key swaps its own picture instead, and the normal one must not be drawn beneath
    // it.
    mScreen::keyTouch = 5;
    const auto attack = pictureDraws();
    EXPECT_TRUE(has(attack, at("attack2", 5)));
    EXPECT_FALSE(has(attack, at("attack", 5)));
}

TEST_F(TouchButtonsTest, TheCountsFollowThePotionsInTheBag) {
    // The second pair covers the ends: an empty bag still shows "0", and 250 is written out in
    // full.
    for (auto [hp, mp] : {std::pair{3, 12}, std::pair{0, 250}}) {
        GameScr::hpPotionCount = hp;
        GameScr::mpPotionCount = mp;
        pictureDraws();
        const auto t = texts();
        EXPECT_TRUE(has(t, std::to_string(hp))) << hp;
        EXPECT_TRUE(has(t, std::to_string(mp))) << mp;
    }
}

TEST_F(TouchButtonsTest, ThePadStandsInForTheArrows) {
    Main::isPC = false;
    // Switching the touch buttons off takes away the arrows but leaves the attack button.
    GameScr::useTouchButtons = false;
    const auto names = pictureNames();
    EXPECT_FALSE(has(names, "arrow"));
    EXPECT_TRUE(has(names, "attack"));
}

}  // namespace
