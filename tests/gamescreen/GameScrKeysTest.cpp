// The game screen's key tick: the own character's status machine, the desktop keys of both
// layouts fed as host key events, the chat bar, the pointer on the touch HUD, the guard of a
// failing tick, and the next-skill key.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillPaint.h"
#include "actors/SkillTemplate.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/mGraphics.h"
#include "net/Cmd.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "support/GameScrFixture.h"
#include "support/LogCapture.h"
#include "ui/ChatPopup.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoItem.h"
#include "ui/InfoMe.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "world/ChatManager.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using platform::KeyCode;

// The game screen whose information-window keys fail: the tick's guard is tested with it.
class FailingKeysGameScr : public GameScr {
public:
    void handleInfoWindowKeys() override { throw std::out_of_range("bad slot"); }
};

// The game screen that keeps the action ids its soft keys ran.
class ActingGameScr : public GameScr {
public:
    void performAction(int actionId, const ActionObject&) override { ran.push_back(actionId); }
    std::vector<int> ran;
};

class GameScrKeysTest : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        GameCanvas::isTouch = true;  // the desktop's mouse counts as touch
        Key::mapDesktopKeys();
        Main::canvas = canvas;
        ChatTextField::getInstance()->listener = screen;
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        me->status = Char::STATUS_STAND;
        me->dir = 1;
        me->speed = 5;
        me->hp = me->maxHp = 100;
        me->mp = me->maxMp = 100;
        me->arrItemBody = ItemArray(16);
        me->arrItemBody[1] = std::make_shared<Item>();  // a weapon
        screen->center = nullptr;  // the fixture's screen was made with a dead character
        GameScr::viewWidth = 480;
        GameScr::viewHeight = 320;
        GameCanvas::lastInputTime = platform::wallClockMs();
    }

    void TearDown() override {
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::lastKeyCode = 0;
        GameCanvas::isPointerJustReleased = GameCanvas::isPointerDown = GameCanvas::isPointerClick = false;
        GameCanvas::isAltKeyLayout = false;
        GameScr::mobs.clear();
        GameScr::skillSlots = {};
        GameScr::keySkills = {};
        GameScr::autoFireState = 0;
        GameScr::autoFirePaused = false;
        GameScr::touchKeyX = {};
        GameScr::touchKeyY = {};
        GameScr::hudButtonX = GameScr::hudButtonY = 0;
        GameScr::viewWidth = GameScr::viewHeight = 0;
        GameScr::skillSlotBaseX = GameScr::skillSlotBaseY = 0;
        GameScr::skillSlotX = {};
        GameScr::skillSlotY = {};
        Mob::arrMobTemplate.clear();
        ChatPopup::currentPaged = nullptr;
        if (ChatTextField::instance) ChatTextField::instance->close();
        if (GameCanvas::menu) GameCanvas::menu->isShowing = false;
        TileMap::setMiniMapRect(0, 0, 0, 0);
        TileMap::pixelWidth = savedPixelWidth_;
        Key::NUM1 = 1;
        Key::NUM2 = 2;
        Key::NUM3 = 3;
        Key::NUM4 = 4;
        Key::NUM6 = 6;
        Key::NUM8 = 8;
        GameCanvas::currentScreen = nullptr;
        Main::canvas = nullptr;
        GameScrFixture::TearDown();
    }

    // Host key events through Main, as the window sends them.
    void keyDown(KeyCode key, bool shift = false) {
        platform::InputState in;
        in.anyKeyDownThisFrame = true;
        in.shiftHeld = shift;
        platform::GuiEvent e;
        e.type = platform::GuiEventType::KeyDown;
        e.key = key;
        app.handleInput(in, e);
    }
    void keyUp(KeyCode key) {
        platform::GuiEvent e;
        e.type = platform::GuiEventType::KeyUp;
        e.key = key;
        app.handleInput(platform::InputState{}, e);
    }
    // A host text event: typed characters.
    void textEvent(const std::string& utf8) {
        platform::GuiEvent e;
        e.type = platform::GuiEventType::Text;
        e.text = utf8;
        app.handleInput(platform::InputState{}, e);
    }
    // The texts of the public chat lines sent.
    std::vector<std::string> sentChats() const {
        std::vector<std::string> out;
        for (const auto& m : capture->sent) {
            if (m->command != Cmd::CHAT_PUBLIC) continue;
            const std::vector<sbyte> d = m->getData();
            out.emplace_back(d.size() < 2 ? d.end() : d.begin() + 2, d.end());
        }
        return out;
    }
    void stroke(KeyCode key) {
        keyDown(key);
        tick();
        keyUp(key);
    }
    // Host pointer events: a press and its release at one logical point.
    void click(int x, int y) {
        platform::InputState in;
        const int z = mGraphics::zoomLevel > 0 ? mGraphics::zoomLevel : 1;
        in.mouseX = x * z;
        in.mouseY = y * z;
        platform::GuiEvent e;
        e.type = platform::GuiEventType::Mouse;
        in.mouseWentDown = true;
        app.handleInput(in, e);
        in.mouseWentDown = false;
        in.mouseWentUp = true;
        app.handleInput(in, e);
    }
    void tick() { screen->handleKeys(); }

    // A learnt skill with an animation, on-screen slot `slot` when not negative.
    std::shared_ptr<Skill> slotSkill(int templateId, int slot) {
        auto s = std::make_shared<Skill>();
        s->template_ = std::make_shared<SkillTemplate>();
        s->template_->id = static_cast<sbyte>(templateId);
        s->template_->type = SkillTemplate::TYPE_ATTACK;
        s->dx = s->dy = 100;
        me->vSkill.add(s);
        while (GameScr::skillPaints.size() <= templateId) GameScr::skillPaints.add(nullptr);
        auto p = std::make_shared<SkillPaint>();
        p->id = templateId;
        GameScr::skillPaints.set(p, templateId);
        if (slot >= 0) GameScr::skillSlots[static_cast<size_t>(slot)] = s;
        return s;
    }

    // A monster of the map at (x, y), 40 x 40.
    static std::shared_ptr<Mob> mapMob(int x, int y) {
        while (Mob::arrMobTemplate.size() < 2) Mob::arrMobTemplate.push_back(std::make_shared<MobTemplate>());
        auto m = std::make_shared<Mob>(7, false, false, false, false, false, 1, 0, 100, 1, 100, static_cast<short>(x),
                                       static_cast<short>(y), Mob::STATUS_STAND, 0, true, false);
        m->x = x;
        m->y = y;
        m->w = m->h = 40;
        GameScr::mobs.add(m);
        return m;
    }

    // Fire with a monster in focus far away: the focus action walks towards it, which shows
    // that a fire went out.
    void fireWalksToAFarMonster() {
        me->mySkill = slotSkill(12, -1);
        me->mobFocus = mapMob(me->x + 400, me->y);
    }

    // The bottom ticker holds the text.
    static bool noticed(const std::string& text) {
        if (InfoMe::current && InfoMe::current->text == text) return true;
        for (const auto& i : InfoMe::queue)
            if (i && i->text == text) return true;
        return false;
    }


    Main app;
    int savedPixelWidth_ = TileMap::pixelWidth;
};

// ---------------------------------------------------------------- the status machine

TEST_F(GameScrKeysTest, TheStatusMachineTurnsRunsJumpsAndSteers) {
    enum Lock { kFree, kMoveLocked, kAttacking };
    struct Case {
        const char* name;
        int status, dir, vx;
        std::vector<int> held;
        Lock lock;
        int wantStatus, wantVx, wantVy, wantDir;
    };
    const int a = 18, d = 19, w = 16, q = 14, e = 15, up = 24, left = 23, right = 22;
    const Case cases[] = {
        {"stand, left while facing right: turns only", 1, 1, 0, {a}, kFree, 1, 0, 0, -1},
        {"stand, left arrow facing left: runs", 1, -1, 0, {left}, kFree, 2, -5, 0, -1},
        {"stand, right facing right: runs", 1, 1, 0, {d}, kFree, 2, 5, 0, 1},
        {"stand, right facing left: turns only", 1, -1, 0, {right}, kFree, 1, 0, 0, 1},
        {"stand, up: jumps straight", 1, 1, 0, {w}, kFree, 3, 0, -8, 1},
        {"stand, up arrow: jumps straight", 1, 1, 0, {up}, kFree, 3, 0, -8, 1},
        {"stand, up-left: faces left and jumps left", 1, 1, 0, {q}, kFree, 3, -4, -8, -1},
        {"stand, up-right: jumps right", 1, -1, 0, {e}, kFree, 3, 4, -8, 1},
        {"stand locked, left: turns but does not run", 1, 1, 0, {a}, kMoveLocked, 1, 0, 0, -1},
        {"stand locked, left facing left: stays", 1, -1, 0, {a}, kMoveLocked, 1, 0, 0, -1},
        {"stand attacking, up: no jump", 1, 1, 0, {w}, kAttacking, 1, 0, 0, 1},
        {"stand attacking, up-left: faces left, no jump", 1, 1, 0, {q}, kAttacking, 1, 0, 0, -1},
        {"run locked, up: still jumps with its vx", 2, 1, 5, {w}, kMoveLocked, 3, 5, -8, 1},
        {"run attacking, up-left: still jumps", 2, 1, 5, {q}, kAttacking, 3, -4, -8, -1},
        {"run locked, left facing right: turns", 2, 1, 5, {a}, kMoveLocked, 2, 5, 0, -1},
        {"run, right facing right: runs on", 2, 1, 0, {d}, kFree, 2, 5, 0, 1},
        {"jump, up-left facing left: steers left", 3, -1, 0, {q}, kFree, 3, -5, 0, -1},
        {"jump, right facing left: turns", 3, -1, -5, {d}, kFree, 3, -5, 0, 1},
        {"fall, left facing left: steers", 4, -1, 0, {a}, kFree, 4, -5, 0, -1},
        {"swim, up: jumps out", 10, 1, 0, {w}, kFree, 3, 0, -10, 1},
        {"swim, right: swims", 10, 1, 0, {d}, kFree, 10, 5, 0, 1},
        {"status 7, right: slowed", 7, 1, 0, {d}, kFree, 7, 3, 0, 1},
        {"status 7, left facing left: slowed", 7, -1, 0, {a}, kFree, 7, -3, 0, -1},
        {"drop, up: jumps out", 11, 1, 0, {w}, kFree, 3, 0, -10, 1},
        {"drop, right: nothing", 11, 1, 0, {d}, kFree, 11, 0, 0, 1},
        {"dead: nothing", 14, 1, 0, {d}, kFree, 14, 0, 0, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameCanvas::keysHeld.fill(false);
        for (int i : k.held) GameCanvas::keysHeld[static_cast<size_t>(i)] = true;
        me->status = k.status;
        me->dir = k.dir;
        me->vx = k.vx;
        me->vy = 0;
        me->frameCount = 3;
        me->moveLocked = k.lock == kMoveLocked;
        me->isAttacking = k.lock == kAttacking;
        tick();
        EXPECT_EQ(me->status, k.wantStatus);
        EXPECT_EQ(me->vx, k.wantVx);
        EXPECT_EQ(me->vy, k.wantVy);
        EXPECT_EQ(me->dir, k.wantDir);
        if (k.wantStatus == 3 && k.status != 3) {
            EXPECT_EQ(me->frameCount, 0);
        }
    }
}

TEST_F(GameScrKeysTest, StandingWithLeftHeldTurnsFirstAndRunsInTheNextTick) {
    keyDown(KeyCode::A);
    tick();
    EXPECT_EQ(me->dir, -1);
    EXPECT_EQ(me->status, Char::STATUS_STAND);
    EXPECT_EQ(me->vx, 0);
    tick();
    EXPECT_EQ(me->status, Char::STATUS_RUN);
    EXPECT_EQ(me->vx, -5);
    keyUp(KeyCode::A);
    EXPECT_FALSE(GameCanvas::keysHeld[18]);
}

TEST_F(GameScrKeysTest, FireAndADirectionInOneTickWhileStandingOnlyFire) {
    fireWalksToAFarMonster();
    keyDown(KeyCode::D);
    keyDown(KeyCode::Space);
    tick();
    EXPECT_NE(me->currentMovePoint, nullptr);  // the fire's focus action walks to the monster
    EXPECT_EQ(me->status, Char::STATUS_STAND);
    EXPECT_EQ(me->vx, 0);
    EXPECT_EQ(me->dir, 1);
}

TEST_F(GameScrKeysTest, FallingWithUpHeldClearsThePressedKeysSoTheNextSkillKeyIsLost) {
    slotSkill(1, 0);
    slotSkill(2, 1);
    me->mySkill = GameScr::skillSlots[0];
    me->status = Char::STATUS_FALL;
    GameCanvas::keysHeld[24] = true;  // the up arrow
    keyDown(KeyCode::P);
    tick();
    EXPECT_EQ(screen->selectedSkillSlot, -1);
    GameCanvas::keysHeld[24] = false;
    keyUp(KeyCode::P);
    keyDown(KeyCode::P);
    tick();
    EXPECT_EQ(screen->selectedSkillSlot, 1);  // without the arrow the key counts
}

TEST_F(GameScrKeysTest, InTheMarkModeTheDirectionKeysPushMarksAndNeverMove) {
    me->markMode = true;
    struct Case {
        KeyCode key;
        sbyte mark;
    } cases[] = {{KeyCode::A, 0}, {KeyCode::W, 1}, {KeyCode::D, 2}, {KeyCode::Left, 0}, {KeyCode::Up, 1}};
    for (const auto& k : cases) {
        capture->sent.clear();
        keyDown(k.key);
        tick();
        tick();  // the held key was cleared: one mark per press
        keyUp(k.key);
        EXPECT_EQ(screen->charMarks.back(), k.mark);
        EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::GENERAL_SUB});
        EXPECT_EQ(me->status, Char::STATUS_STAND);
        EXPECT_EQ(me->vx, 0);
        EXPECT_EQ(me->vy, 0);
        EXPECT_EQ(me->dir, 1);
    }
}

// ---------------------------------------------------------------- desktop keys of both layouts

TEST_F(GameScrKeysTest, DesktopKeysOfBothLayouts) {
    std::vector<std::shared_ptr<Skill>> slots;
    for (int i = 0; i < 5; ++i) slots.push_back(slotSkill(10 + i, i));
    me->mySkill = slots[0];
    struct Case {
        bool alt;
        KeyCode key;
        int slot;  // the skill slot the key selects, -1 none
    };
    const Case cases[] = {
        {false, KeyCode::Num1, 0}, {false, KeyCode::Num2, 1}, {false, KeyCode::Num3, 2}, {false, KeyCode::Num4, 3},
        {false, KeyCode::Num5, 4}, {true, KeyCode::Num6, 0},  {true, KeyCode::Num7, 1},  {true, KeyCode::Num8, 2},
        {true, KeyCode::Num9, 3},  {true, KeyCode::Num0, 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.alt ? "second" : "first") + " layout, key " + std::to_string(static_cast<int>(k.key)));
        GameCanvas::isAltKeyLayout = k.alt;
        me->mySkill = nullptr;
        me->skillPaint = nullptr;
        capture->sent.clear();
        stroke(k.key);
        EXPECT_EQ(me->mySkill, slots[static_cast<size_t>(k.slot)]);
        EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::SKILL_SELECT});
        EXPECT_FALSE(ChatTextField::getInstance()->isShow);
    }
}

// A skill key only makes its skill the current one while an NPC in talking reach is in focus:
// the selection is sent, nothing is fired and the NPC is not talked to. The fire key talks.
TEST_F(GameScrKeysTest, ASkillKeyNextToAnNpcSelectsTheSkillWithoutFiringOrTalking) {
    me->x = 200;
    me->y = 96;
    const auto skill = slotSkill(12, 0);
    GameScr::keySkills[0] = skill;
    const auto npc = std::make_shared<Npc>();
    npc->template_ = std::make_shared<NpcTemplate>();
    npc->template_->npcTemplateId = 36;
    npc->x = me->x + 59;
    npc->y = me->y;
    struct Case { const char* name; bool phone; };
    for (const auto& k : {Case{"the desktop's slot key", false}, Case{"a phone's skill letter", true}}) {
        SCOPED_TRACE(k.name);
        Main::isPC = !k.phone;
        me->mySkill = nullptr;
        me->skillPaint = nullptr;
        me->npcFocus = npc;
        InfoDlg::hide();
        capture->sent.clear();
        if (k.phone) {
            GameCanvas::lastKeyCode = 'q';
            tick();
        } else {
            stroke(KeyCode::Num1);
        }
        EXPECT_EQ(me->mySkill, skill);
        EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::SKILL_SELECT});
        EXPECT_EQ(me->skillPaint, nullptr);
        EXPECT_EQ(me->npcFocus, npc);
        EXPECT_EQ(me->currentMovePoint, nullptr);
        EXPECT_FALSE(InfoDlg::isWait);
    }
    Main::isPC = true;
    InfoDlg::hide();
    capture->sent.clear();
    stroke(KeyCode::Return);
    EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::OPEN_NPC_MENU});
    EXPECT_EQ(me->skillPaint, nullptr);
    InfoDlg::hide();
}

TEST_F(GameScrKeysTest, PotionKeysOfBothLayouts) {
    // An empty bag: each potion key says so in the ticker, which is how the key shows.
    me->arrItemBag = ItemArray(4);
    struct Case {
        bool alt;
        KeyCode key;
        bool hp, mp;
    };
    const Case cases[] = {
        {false, KeyCode::Num6, true, false},   {false, KeyCode::Num7, false, true},
        {false, KeyCode::Minus, false, false}, {true, KeyCode::Minus, true, false},
        {true, KeyCode::Equals, false, true},  {true, KeyCode::Num7, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.alt ? "second" : "first") + " layout, key " + std::to_string(static_cast<int>(k.key)));
        GameCanvas::isAltKeyLayout = k.alt;
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        stroke(k.key);
        EXPECT_EQ(noticed(mResources::outOfHp), k.hp);
        EXPECT_EQ(noticed(mResources::outOfMp), k.mp);
    }
}

TEST_F(GameScrKeysTest, TheChatKeyOfEachLayoutOpensTheChatBarAndEnterSends) {
    for (const bool alt : {false, true}) {
        SCOPED_TRACE(alt ? "second layout" : "first layout");
        GameCanvas::isAltKeyLayout = alt;
        const auto bar = ChatTextField::getInstance();
        bar->close();
        bar->lastSendTime = 0;
        stroke(alt ? KeyCode::Num0 : KeyCode::Num1);  // the other layout's chat key
        EXPECT_FALSE(bar->isShow);

        GameScr::autoFireState = 1;  // running: the tick's countdown leaves it
        stroke(alt ? KeyCode::Num1 : KeyCode::Num0);
        ASSERT_TRUE(bar->isShow);
        EXPECT_EQ(bar->to, mResources::publicChatLines[0]);
        EXPECT_EQ(screen->savedAutoFireState, 1);
        GameScr::autoFireState = 0;

        // Typed keys go to the bar; a movement key moves nothing.
        for (KeyCode k : {KeyCode::H, KeyCode::I, KeyCode::D}) stroke(k);
        EXPECT_EQ(bar->tfChat.text, "hid");
        EXPECT_EQ(me->status, Char::STATUS_STAND);
        EXPECT_EQ(me->vx, 0);
        EXPECT_EQ(me->dir, 1);

        capture->sent.clear();
        keyDown(KeyCode::Return);
        keyDown(KeyCode::D);
        tick();
        EXPECT_EQ(capture->commands(), std::vector<int>{Cmd::CHAT_PUBLIC});
        EXPECT_FALSE(bar->isShow);  // the auto-close bar closes after the send
        EXPECT_EQ(GameScr::autoFireState, 1);
        EXPECT_FALSE(GameCanvas::keysHeld[19]);
        EXPECT_EQ(me->vx, 0);
        keyUp(KeyCode::Return);
        keyUp(KeyCode::D);
    }
}

// The typed lines arrive at the server as typed: capitals, tone marks, digits and spaces, whether
// each character comes as a key press with its text event (as SDL sends them; a letter with a
// tone mark on the digit key of the Vietnamese layout, here the chat key itself) or as a text
// event alone (an input method), one character a frame or a whole line in one frame.
TEST_F(GameScrKeysTest, TypedChatLinesArriveAsTyped) {
    const std::string lines[] = {"Chào Bạn", "Tiếng Việt có dấu", "ĐỨC", "Hello World 2026"};
    const auto bar = ChatTextField::getInstance();
    for (const std::string& line : lines)
        for (const bool withKeys : {true, false})
            for (const bool framePerChar : {true, false}) {
                SCOPED_TRACE(line + (withKeys ? ", keys and text" : ", text alone") +
                             (framePerChar ? ", a character a frame" : ", one frame"));
                bar->close();
                bar->lastSendTime = 0;
                capture->sent.clear();
                keyDown(KeyCode::Num0);  // the chat key, with the text event SDL sends for it
                textEvent("0");
                tick();
                keyUp(KeyCode::Num0);
                ASSERT_TRUE(bar->isShow);
                for (const char32_t c : platform::decodeUtf8(line)) {
                    std::string ch;
                    platform::appendUtf8(ch, c);
                    const KeyCode key = c == ' '             ? KeyCode::Space
                                        : c >= '0' && c <= '9' ? KeyCode(c)
                                        : c >= 'a' && c <= 'z' ? KeyCode(c)
                                        : c >= 'A' && c <= 'Z' ? KeyCode(c - 'A' + 'a')
                                                               : KeyCode::Num0;
                    if (withKeys) keyDown(key, c >= 'A' && c <= 'Z');
                    textEvent(ch);
                    if (withKeys) keyUp(key);
                    if (framePerChar) tick();
                }
                tick();
                stroke(KeyCode::Return);
                EXPECT_EQ(sentChats(), std::vector<std::string>{line});
                EXPECT_FALSE(bar->isShow);
            }
}

// The potion, skill and movement keys of either layout, typed into the open bar, only type.
TEST_F(GameScrKeysTest, KeysTypedIntoTheChatBarOnlyType) {
    me->arrItemBag = ItemArray(4);  // a potion key would say in the ticker that there is none
    const auto bar = ChatTextField::getInstance();
    for (const bool alt : {true, false}) {
        SCOPED_TRACE(alt ? "second layout" : "first layout");
        GameCanvas::isAltKeyLayout = alt;
        bar->lastSendTime = 0;
        capture->sent.clear();
        InfoMe::queue.clear();
        InfoMe::current = nullptr;
        stroke(alt ? KeyCode::Num1 : KeyCode::Num0);
        ASSERT_TRUE(bar->isShow);
        const std::pair<KeyCode, const char*> keys[] = {{KeyCode::Num6, "6"},   {KeyCode::Num7, "7"},
                                                        {KeyCode::Minus, "-"},  {KeyCode::Equals, "="},
                                                        {KeyCode::D, "d"},      {KeyCode::W, "w"}};
        for (const auto& [key, text] : keys) {
            keyDown(key);
            textEvent(text);
            tick();
            keyUp(key);
        }
        stroke(KeyCode::Return);
        EXPECT_EQ(sentChats(), std::vector<std::string>{"67-=dw"});
        EXPECT_TRUE(InfoMe::queue.empty() && !InfoMe::current) << "a potion key acted";
        EXPECT_EQ(me->status, Char::STATUS_STAND);
        EXPECT_EQ(me->vx, 0);
    }
}

TEST_F(GameScrKeysTest, WhatIsTypedAfterReturnInTheSameFrameIsNotSent) {
    const auto bar = ChatTextField::getInstance();
    stroke(KeyCode::Num0);
    ASSERT_TRUE(bar->isShow);
    textEvent("Hi");
    keyDown(KeyCode::Return);
    keyDown(KeyCode::D);
    textEvent("d");
    textEvent("ạ");
    tick();
    EXPECT_EQ(sentChats(), std::vector<std::string>{"Hi"});
    EXPECT_FALSE(bar->isShow);
    EXPECT_EQ(me->vx, 0);
}

TEST_F(GameScrKeysTest, KeysEditTheChatLineAndEscapeClosesItUnsent) {
    const auto bar = ChatTextField::getInstance();
    stroke(KeyCode::Num0);
    ASSERT_TRUE(bar->isShow);
    // "Chàoo", Backspace, the caret two to the left, "h": the keys only edit.
    for (const char* t : {"C", "h", "à", "o", "o"}) textEvent(t);
    for (KeyCode k : {KeyCode::Backspace, KeyCode::Left, KeyCode::Left}) {
        keyDown(k);
        keyUp(k);
    }
    keyDown(KeyCode::H);
    textEvent("H");
    keyUp(KeyCode::H);
    tick();
    EXPECT_EQ(bar->tfChat.text, "ChHào");
    EXPECT_EQ(me->dir, 1);  // the arrows moved the caret, not the character

    fireWalksToAFarMonster();
    capture->sent.clear();
    keyDown(KeyCode::Return);  // Escape after it in the same frame: neither sends nor fires
    keyDown(KeyCode::Escape);
    tick();
    keyUp(KeyCode::Escape);
    keyUp(KeyCode::Return);
    EXPECT_FALSE(bar->isShow);
    EXPECT_TRUE(capture->sent.empty());
    EXPECT_EQ(me->currentMovePoint, nullptr);
    const std::string kept = bar->tfChat.text;
    textEvent("x");  // the closed bar takes no text
    EXPECT_EQ(bar->tfChat.text, kept);
}

TEST_F(GameScrKeysTest, TheNextSkillKeyWithOneFilledSlotDoesNothing) {
    me->mySkill = slotSkill(1, 2);
    for (const bool alt : {false, true}) {
        GameCanvas::isAltKeyLayout = alt;
        stroke(alt ? KeyCode::Num2 : KeyCode::P);
        EXPECT_EQ(screen->selectedSkillSlot, -1);
        EXPECT_EQ(screen->center, nullptr);
        EXPECT_EQ(screen->filledSkillSlots, 1);
    }
}

TEST_F(GameScrKeysTest, TheNextSkillKeyWalksTheFilledSlotsFromTheCurrentSkill) {
    slotSkill(1, 0);
    me->mySkill = slotSkill(2, 1);
    slotSkill(3, 3);  // slot 2 is empty
    stroke(KeyCode::P);
    EXPECT_EQ(screen->selectedSkillSlot, 0);  // slot 2 is empty: back to the first
    ASSERT_NE(screen->center, nullptr);
    EXPECT_EQ(screen->center->actionId, GameScr::kSelectSkillSlotAction);
    stroke(KeyCode::P);
    EXPECT_EQ(screen->selectedSkillSlot, 1);
    GameCanvas::isAltKeyLayout = true;
    stroke(KeyCode::Num2);
    EXPECT_EQ(screen->selectedSkillSlot, 0);  // slot 2 is empty again
}

TEST_F(GameScrKeysTest, HoldingF2WithoutOtherInputFor800MsOpensThePlayersList) {
    keyDown(KeyCode::F2);
    tick();
    EXPECT_FALSE(GameScr::isPlayerListOpen);
    clock.advance(799);
    tick();
    EXPECT_FALSE(GameScr::isPlayerListOpen);
    clock.advance(1);
    tick();
    EXPECT_TRUE(GameScr::isPlayerListOpen);
    keyUp(KeyCode::F2);

    // Other input restarts the wait; a released F2 opens nothing.
    screen->closePanels();
    keyDown(KeyCode::F2);
    clock.advance(700);
    keyDown(KeyCode::D);
    clock.advance(700);
    tick();
    EXPECT_FALSE(GameScr::isPlayerListOpen);
    keyUp(KeyCode::F2);
    clock.advance(2000);
    tick();
    EXPECT_FALSE(GameScr::isPlayerListOpen);
}

// ---------------------------------------------------------------- the pointer

TEST_F(GameScrKeysTest, ATapOnTheMinimapOpensTheWorldMap) {
    TileMap::setMiniMapRect(400, 10, 60, 42);
    click(430, 30);
    tick();
    EXPECT_NE(dynamic_cast<MapScr*>(GameCanvas::currentScreen.get()), nullptr);
}

// The chat button, drawn on phones and on the desktop, opens the public chat bar on both.
TEST_F(GameScrKeysTest, TheChatButtonOpensThePublicChatBar) {
    GameScr::hudButtonX = 40;
    GameScr::hudButtonY = 10;
    for (const bool pc : {false, true}) {
        SCOPED_TRACE(pc ? "desktop" : "phone");
        Main::isPC = pc;
        click(74, 44);  // its bottom right corner
        tick();
        const auto bar = ChatTextField::getInstance();
        EXPECT_TRUE(bar->isShow);
        EXPECT_EQ(bar->to, mResources::publicChatLines[0]);
        bar->close();
    }
}

// On phones once past the first quests; the desktop draws them from the start.
TEST_F(GameScrKeysTest, PotionButtonsTenAndElevenOncePastTheFirstQuests) {
    me->arrItemBag = ItemArray(4);
    GameScr::touchKeyX[10] = 300;
    GameScr::touchKeyY[10] = 200;
    GameScr::touchKeyX[11] = 350;
    GameScr::touchKeyY[11] = 200;
    for (const bool pc : {false, true}) {
        Main::isPC = pc;
        for (const int task : {1, 2}) {
            SCOPED_TRACE(std::string(pc ? "desktop" : "phone") + ", quest " + std::to_string(task));
            me->taskId = task;
            InfoMe::queue.clear();
            InfoMe::current = nullptr;
            click(310, 210);
            tick();
            EXPECT_EQ(noticed(mResources::outOfHp), pc || task == 2);
            InfoMe::queue.clear();  // the two texts would fold into one
            InfoMe::current = nullptr;
            click(360, 210);
            tick();
            EXPECT_EQ(noticed(mResources::outOfMp), pc || task == 2);
        }
    }
}

// On the desktop's layout, at both window sizes, a click anywhere on a soft key that shows runs
// that key and nothing lying under it: no chat bar, no potion, no other key.
TEST_F(GameScrKeysTest, AClickOnAShownSoftKeyRunsThatKeyOnly) {
    constexpr int kCentreAction = 91001, kRightAction = 91002;
    const struct KeySize {
        int w = mScreen::cmdW, h = mScreen::cmdH;
        ~KeySize() {
            mScreen::cmdW = w;
            mScreen::cmdH = h;
        }
    } savedKeySize;
    mScreen::cmdW = 70;  // the soft-key picture's size, which the keys take when they are made
    mScreen::cmdH = 22;
    auto acting = std::make_shared<ActingGameScr>();
    GameScr::instance = acting;
    GameCanvas::currentScreen = acting;
    ChatTextField::getInstance()->listener = acting;
    screen = acting;
    GameCanvas::isWidth240 = true;
    me->taskId = 2;  // past the first quests: the phone's potion buttons take taps
    me->arrItemBag = ItemArray(4);
    const auto centre = std::make_shared<Command>("Select", kCentreAction);
    const auto right = std::make_shared<Command>("Close", kRightAction);
    for (const auto& [w, h] : {std::pair{480, 320}, std::pair{514, 302}}) {
        GameCanvas::w = w;
        GameCanvas::h = h;
        GameScr::setupLayout(false);
        acting->layoutTouchHud();
        acting->left = acting->cmdMenu;
        acting->center = centre;
        acting->right = right;
        acting->placeSoftKeys(g);
        const struct {
            std::shared_ptr<Command> key;
            int action;
        } keys[] = {{acting->cmdMenu, GameScr::kMenuAction}, {centre, kCentreAction}, {right, kRightAction}};
        for (const auto& k : keys) {
            const Command& c = *k.key;
            ASSERT_GT(c.x, 0);
            ASSERT_GT(c.y, 0);
            ASSERT_LE(c.x + c.w, w);
            ASSERT_LE(c.y + c.h, h);
            for (const auto& [x, y] : {std::pair{c.x, c.y}, std::pair{c.x + c.w - 1, c.y},
                                       std::pair{c.x + c.w / 2, c.y + c.h / 2}, std::pair{c.x, c.y + c.h - 1},
                                       std::pair{c.x + c.w - 1, c.y + c.h - 1}}) {
                SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + ", " + c.caption + " at " +
                             std::to_string(x) + ", " + std::to_string(y));
                acting->ran.clear();
                InfoMe::queue.clear();
                InfoMe::current = nullptr;
                click(x, y);
                tick();
                EXPECT_EQ(acting->ran, std::vector<int>{k.action});
                EXPECT_FALSE(ChatTextField::getInstance()->isShow);
                EXPECT_FALSE(noticed(mResources::outOfHp) || noticed(mResources::outOfMp));
            }
        }
    }
}

TEST_F(GameScrKeysTest, ATapOnTheSkillRowSelectsTheSlotUnderIt) {
    GameCanvas::isWidth240 = true;  // the slots form a row
    GameScr::skillSlotBaseX = 100;
    for (int i = 0; i < 5; ++i) {
        GameScr::skillSlotX[static_cast<size_t>(i)] = 30 * i;
        GameScr::skillSlotY[static_cast<size_t>(i)] = 250;
    }
    std::vector<std::shared_ptr<Skill>> slots;
    for (int i = 0; i < 5; ++i) slots.push_back(slotSkill(20 + i, i));
    struct Case {
        int x;
        int slot;  // -1: outside the row
    } cases[] = {{100, 0}, {131, 1}, {249, 4}, {250, 4}, {251, -1}};
    for (const auto& k : cases) {
        SCOPED_TRACE("x " + std::to_string(k.x));
        me->mySkill = nullptr;
        screen->suppressCharMenu = false;
        click(k.x, 260);
        tick();
        EXPECT_EQ(me->mySkill, k.slot < 0 ? nullptr : slots[static_cast<size_t>(k.slot)]);
        EXPECT_EQ(screen->suppressCharMenu, k.slot >= 0);
    }
}

TEST_F(GameScrKeysTest, WithNothingHitATapFocuses) {
    TileMap::pixelWidth = 10000;
    const auto m = mapMob(200, 150);
    click(200, 140);
    tick();
    EXPECT_EQ(me->mobFocus, m);
}

// ---------------------------------------------------------------- the guard

TEST_F(GameScrKeysTest, AFailingTickLogsOneLineAndLeavesNoPressedKey) {
    auto failing = std::make_shared<FailingKeysGameScr>();
    GameScr::instance = failing;
    GameCanvas::currentScreen = failing;
    platform::setLogThreshold(platform::LogLevel::Warning);
    LogCapture log("keys");
    keyDown(KeyCode::P);
    keyDown(KeyCode::Space);
    failing->handleKeys();
    for (bool p : GameCanvas::keysPressed) EXPECT_FALSE(p);
    const std::string text = log.text();
    const auto first = text.find("GameScr.handleKeys: bad slot");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("GameScr.handleKeys", first + 1), std::string::npos) << text;
    platform::setLogThreshold(platform::LogLevel::Error);
    screen = failing;
}

}  // namespace
