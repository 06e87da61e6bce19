// Every text drawn on the desktop window (1024 x 600) fits the box it belongs to: a walk over the
// game menu and every sub-menu, the character panel's tabs and the world map, in Vietnamese and
// English at zoom 1 and 2, against the recording renderer. The box of a text is the smallest of
// the boxes in force that holds the text's centre: the window, the clip of the painter, the open
// popup, a menu box's body and the cells of the tab shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "automation/MenuAuto.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/GameScrFixture.h"
#include "support/IconRecorder.h"
#include "support/RecordingRenderer.h"
#include "ui/Command.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/ScaleGUI.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"
#include "world/Item.h"
#include "world/Effect2.h"
#include "world/TileMap.h"

namespace {

using Op = RecordingRenderer::Op;
using platform::Rect;

constexpr int kWindowW = 1024, kWindowH = 600;

struct Box {
    Rect r;  // logical pixels
    std::string what;
};

bool holds(const Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

class TextFitWalkTest : public GameScrFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    int language() const { return std::get<0>(GetParam()); }
    int zoom() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        GameScrFixture::SetUp();
        setUpDesktop(zoom(), &renderer);
        ScaleGUI::initScreenSize(kWindowW, kWindowH);
        GameCanvas::w = zoom() == 1 ? kWindowW : kWindowW / zoom() + 2;
        GameCanvas::h = zoom() == 1 ? kWindowH : kWindowH / zoom() + 2;
        GameCanvas::halfW = GameCanvas::w / 2;
        GameCanvas::halfH = GameCanvas::h / 2;
        GameCanvas::isTouch = true;
        GameCanvas::isLargeScreen = true;
        GameCanvas::isWidth240 = true;
        mResources::setLanguage(language(), false);
        GameScr::clearInstance();
        screen = GameScr::getInstance();
        screen->closePanels();
        me->name = "Hero";
        me->level = 30;
        me->arrItemBody.assign(32, nullptr);
        me->arrItemMounts.assign(5, nullptr);
        me->arrItemOther.assign(5, nullptr);
        TileMap::mapNames.clear();
        for (int i = 0; i < 200; ++i) TileMap::mapNames.push_back("Map " + std::to_string(i));
        GameScr::listRowHeight = 28;
        screen->setupLayout(false);
    }

    void TearDown() override {
        GameCanvas::menu->isShowing = false;
        GameScr::viewedChar = nullptr;
        TileMap::mapNames.clear();
        GameScrFixture::TearDown();
    }

    // The boxes of what shows now, besides the window and the clips.
    std::vector<Box> boxesInForce() const {
        std::vector<Box> boxes;
        const auto& menu = *GameCanvas::menu;
        if (menu.isShowing)
            for (int i = 0; i < menu.commands.size(); ++i)
                boxes.push_back({{menu.menuX + Menu::kBoxSize * i + 3 - Menu::cmx, menu.menuY + 5, 52, 52},
                                 "menu box " + std::to_string(i)});
        if (GameScr::isAnyPanelOpen())
            boxes.push_back(
                {{GameScr::popupX, GameScr::popupY, GameScr::popupWidth, GameScr::popupHeight}, "the popup"});
        if (GameScr::charPanelOpen) {
            const int r = GameScr::listRowHeight, u = r - 2, w = r - 3;
            const int px = GameScr::popupX, py = GameScr::popupY, pw = GameScr::popupWidth;
            if (GameScr::panelTab == 4)
                for (int k = 0; k < GameScr::kEquipmentCells; ++k) {
                    const int x = k >= 10 ? px + 5 + r * (k - 10) : k % 2 == 0 ? px + 5 : px + pw - r - 2;
                    const int y = k >= 10 ? py + 36 + 5 * u : py + 36 + u * (k / 2);
                    boxes.push_back({{x, y, w, w}, "equipment slot " + std::to_string(k)});
                }
            if (GameScr::panelTab == 5 || GameScr::panelTab == 6)
                for (int i = 0; i < 4; ++i)
                    boxes.push_back({{GameScr::mountSlotX[static_cast<size_t>(i)] - 1,
                                      GameScr::mountSlotY[static_cast<size_t>(i)] - 1, r + 3, r + 3},
                                     "gear slot " + std::to_string(i)});
        }
        return boxes;
    }

    // One frame of what shows: the game screen (or the world map) and the menu over it.
    void paintFrame(bool worldMap = false) {
        renderer.clear();
        mGraphics g;
        if (worldMap) {
            MapScr::getInstance()->paint(g);
        } else {
            screen->paint(g);
            g.reset();
            if (GameCanvas::menu->isShowing) GameCanvas::menu->paintMenu(g);
        }
        g.reset();
    }

    // Each text of the frame that passes the edges of its box, one a line.
    std::string misfits(const std::string& state) const {
        const int z = zoom();
        std::vector<Box> boxes = boxesInForce();
        for (auto& b : boxes) b.r = {b.r.x * z, b.r.y * z, b.r.w * z, b.r.h * z};
        const Box window{{0, 0, kWindowW, kWindowH}, "the window"};
        std::optional<Rect> clip;
        std::ostringstream out;
        for (const auto& c : renderer.calls()) {
            if (c.op == Op::SetClip) clip = c.rect;
            if (c.op == Op::ClearClip) clip.reset();
            if (c.op != Op::DrawText || c.text.find_first_not_of(' ') == std::string::npos) continue;
            const Rect t{c.rect.x, c.rect.y, c.textW, c.textH};
            const int cx = t.x + t.w / 2, cy = t.y + t.h / 2;
            // What the clip or the window hides wholly is not shown: a list row scrolled away, a
            // bubble over a character out of view.
            if (clip && !holds(*clip, cx, cy)) continue;
            if (t.x >= kWindowW || t.x + t.w <= 0 || t.y >= kWindowH || t.y + t.h <= 0) continue;
            const Box* box = &window;
            std::vector<Box> candidates = boxes;
            if (clip) candidates.push_back({*clip, "the clip"});
            for (const auto& b : candidates)
                if (holds(b.r, cx, cy) && b.r.w * b.r.h < box->r.w * box->r.h) box = &b;
            // A pixel of slack for the font's one-pixel passes, and the line's empty leading.
            const int slack = z, lead = 2 * z;
            const Rect& r = box->r;
            if (t.x < r.x - slack || t.x + t.w > r.x + r.w + slack || t.y < r.y - lead || t.y + t.h > r.y + r.h + lead) {
                out << state << ": \"" << c.text << "\" at " << t.x << "," << t.y << " " << t.w << "x" << t.h
                    << " passes " << box->what << " " << r.x << "," << r.y << " " << r.w << "x" << r.h << "\n";
            }
        }
        return out.str();
    }

    // Runs each entry of the menu showing; a menu it opens is checked and walked in turn.
    void walkMenu(const std::string& path, int depth, std::string& faults) {
        auto& menu = *GameCanvas::menu;
        if (!menu.isShowing) return;
        std::fill(Menu::boxY.begin(), Menu::boxY.end(), menu.menuY);
        paintFrame();
        faults += misfits(path);
        const auto commands = menu.commands;
        for (int i = 0; i < commands.size(); ++i) {
            const auto c = commands.get(i);
            // A wrapped caption breaks between words only.
            if (c && !c->captionLines.empty()) {
                std::string joined, words = c->caption;
                for (const auto& line : c->captionLines) joined += (joined.empty() ? "" : " ") + line;
                std::replace(words.begin(), words.end(), '\n', ' ');
                if (joined != words) faults += path + ": \"" + c->caption + "\" breaks inside a word\n";
            }
            if (!c || depth == 0) continue;
            menu.isShowing = false;
            screen->closePanels();
            GameCanvas::currentDialog = nullptr;
            c->execute();
            if (menu.isShowing) walkMenu(path + " > " + c->caption, depth - 1, faults);
        }
        menu.isShowing = false;
    }

    RecordingRenderer renderer{kWindowW, kWindowH};
};

TEST_P(TextFitWalkTest, EveryMenuEntryFitsItsBox) {
    std::string faults;
    screen->openGameMenu();
    walkMenu("game menu", 2, faults);
    GameCanvas::menu->isShowing = false;
    screen->closePanels();
    MenuAuto::showMainMenu();
    walkMenu("automation menu", 2, faults);
    EXPECT_EQ(faults, "");
}

TEST_P(TextFitWalkTest, EveryCharacterTabFitsItsBoxes) {
    std::string faults;
    for (int tab = 0; tab < 7; ++tab) {
        screen->closePanels();
        screen->openStatusTab(tab);
        GameScr::focusArea = 1;
        GameScr::selectedIndex = 0;
        paintFrame();
        faults += misfits("tab " + std::to_string(tab));
    }
    // The potential tab's hint of each class family on each row, the info tab's two views.
    me->nClass = std::make_shared<NClass>();
    for (int classId : {0, 1, 2}) {
        me->nClass->classId = classId;
        for (int row = 1; row <= 4; ++row) {
            screen->closePanels();
            screen->openStatusTab(2);
            GameScr::focusArea = row;
            paintFrame();
            faults += misfits("tab 2, class " + std::to_string(classId) + ", row " + std::to_string(row));
        }
    }
    // Values as wide as the server sends them.
    me->name = "Hiepsiboxanh12";
    me->hp = me->maxHp = me->mp = me->maxMp = 1234567;
    me->attack = me->pkPoint = me->resistFire = me->counterMelee = me->antiAetherBack = 123456;
    me->windThunderCakes = me->iceFireCakes = me->potentialBooksRead = me->dailyQuestsDone = 9999;
    for (bool second : {false, true}) {
        screen->closePanels();
        screen->openStatusTab(3);
        GameScr::isInfoSecondView = second;
        paintFrame();  // the scroll learns the line count
        paintFrame();
        faults += misfits(std::string("tab 3, ") + (second ? "second" : "first") + " view");
    }
    GameScr::isInfoSecondView = false;
    me->nClass = nullptr;
    EXPECT_EQ(faults, "");
}

// Every panel that a panel type opens, on its first tab and its second (the bag of the crafting
// panels), with the focus on the title strip and inside, on a frame where the blinking hints show.
TEST_P(TextFitWalkTest, EveryPanelFitsItsBoxes) {
    std::string faults;
    GameCanvas::gameTick = 5;
    int panels = 0;
    for (int type = 0; type <= 60; ++type) {
        screen->closePanels();
        screen->openPanel(type);
        if (!GameScr::isAnyPanelOpen()) continue;
        ++panels;
        const int first = GameScr::panelTab;
        for (int tab : {first, 1})
            for (int focus : {0, 1}) {
                GameScr::panelTab = tab;
                GameScr::focusArea = focus;
                paintFrame();
                faults += misfits("panel " + std::to_string(type) + ", tab " + std::to_string(tab) + ", focus " +
                                  std::to_string(focus));
            }
    }
    EXPECT_GE(panels, 40);
    // The list panels and popups that open by their own operations.
    const std::vector<std::pair<std::string, std::function<void()>>> lists = {
        {"friends", [&] { screen->openFriendList(); }},
        {"enemies", [&] { screen->openEnemyList(); }},
        {"party", [&] { screen->openPartyPanel(); }},
        {"party finder", [&] { screen->openPartyFinder(); }},
        {"quests", [&] { screen->openQuestList(); }},
        {"players", [&] { screen->openPlayerList(); }},
        {"arena", [&] { screen->openArenaList(); }},
        {"ranking", [&] { screen->openChallengeRanking(); }},
        {"chat list", [&] { screen->openChatList(); }},
        {"trade", [&] { screen->openUITrade(); }},
        {"text", [&] { screen->openTextInfo("Thông báo", "c0Một dòng chữ khá dài của máy chủ, nhiều chữ", false); }},
        {"invitation",
         [&] { screen->openInvitePopup("Sự kiện", 90, "Tham gia sự kiện", 50, "1/2", 12, "Mô tả", "1000", 1); }},
    };
    for (const auto& [name, open] : lists) {
        screen->closePanels();
        open();
        for (int focus : {0, 1}) {
            GameScr::focusArea = focus;
            paintFrame();
            faults += misfits(name + ", focus " + std::to_string(focus));
        }
    }
    EXPECT_EQ(faults, "");
}

TEST_P(TextFitWalkTest, ASlotCaptionsLinesShareOneFace) {
    // Two lines of one caption ("vòng" over "cổ") in two sizes read as two captions.
    for (int tab : {4, 5, 6}) {
        screen->closePanels();
        screen->openStatusTab(tab);
        paintFrame();
        const int z = zoom();
        for (const auto& b : boxesInForce()) {
            if (b.what.find("slot") == std::string::npos) continue;
            const Rect r{b.r.x * z, b.r.y * z, b.r.w * z, b.r.h * z};
            std::set<int> heights;
            for (const auto& c : renderer.callsOf(Op::DrawText))
                if (holds(r, c.rect.x + c.textW / 2, c.rect.y + c.textH / 2)) heights.insert(c.textH);
            EXPECT_LE(heights.size(), 1U) << "tab " << tab << ", " << b.what;
        }
    }
}

TEST_P(TextFitWalkTest, TheWorldMapNamesItsMapsInsideTheWindow) {
    std::string faults;
    for (int map : {29, 36, 150}) {
        TileMap::mapID = static_cast<short>(map);
        MapScr::getInstance()->showScreen();
        paintFrame(true);
        faults += misfits("world map on map " + std::to_string(map));
        // The only name shown is that of the map the player is on, none for a map off the picture.
        std::set<std::string> names;
        for (const auto& c : renderer.callsOf(Op::DrawText))
            if (c.text.rfind("Map ", 0) == 0) names.insert(c.text);
        EXPECT_EQ(names, map == 150 ? std::set<std::string>{} : std::set<std::string>{"Map " + std::to_string(map)})
            << "on map " << map;
    }
    EXPECT_EQ(faults, "");
}

// The info tab's lines scroll inside the panel's clip, the first of them shown, none drawn unclipped.
TEST_P(TextFitWalkTest, TheInfoLinesLieInsideThePanelsClip) {
    const int z = zoom();
    for (bool second : {false, true}) {
        screen->closePanels();
        screen->openStatusTab(3);
        GameScr::isInfoSecondView = second;
        paintFrame();
        paintFrame();
        const Rect inner{(GameScr::popupX + 7) * z, (GameScr::popupY + 32) * z, (GameScr::popupWidth - 14) * z,
                         (GameScr::popupHeight - 40) * z};
        std::optional<Rect> clip;
        int lines = 0;
        for (const auto& c : renderer.calls()) {
            if (c.op == Op::SetClip) clip = c.rect;
            if (c.op == Op::ClearClip) clip.reset();
            if (c.op != Op::DrawText || c.rect.y < inner.y || !holds(inner, c.rect.x, inner.y)) continue;
            ++lines;
            ASSERT_TRUE(clip) << "\"" << c.text << "\" is drawn with no clip";
            // Across the popup, within the inner box's height.
            EXPECT_TRUE(clip->x >= GameScr::popupX * z &&
                        clip->x + clip->w <= (GameScr::popupX + GameScr::popupWidth) * z && clip->y >= inner.y &&
                        clip->y + clip->h <= inner.y + inner.h)
                << "\"" << c.text << "\" is clipped to " << clip->x << "," << clip->y << " " << clip->w << "x" << clip->h;
        }
        EXPECT_EQ(lines, second ? 20 : 19);
    }
    GameScr::isInfoSecondView = false;
}

TEST_P(TextFitWalkTest, TheAutomationCaptionsClearTheirValueBoxes) {
    screen->openPanel(40);
    paintFrame();
    const int z = zoom(), valueX = (GameScr::gridX + 115) * z;
    int captions = 0;
    for (int k = 0; k < 3; ++k) {  // the rows with a value: HP, MP and food
        const int top = (GameScr::gridY + 30 * k - 3) * z, bottom = (GameScr::gridY + 30 * k + 17) * z;
        for (const auto& c : renderer.callsOf(Op::DrawText)) {
            if (c.rect.y < top || c.rect.y >= bottom || c.rect.x >= valueX) continue;
            ++captions;
            EXPECT_LE(c.rect.x + c.textW, valueX) << "\"" << c.text << "\" runs into its value box";
        }
    }
    EXPECT_GE(captions, 3);
}

TEST_P(TextFitWalkTest, TheEquipmentPageKeyStandsInsideThePanel) {
    screen->openStatusTab(4);
    paintFrame();
    const auto key = screen->cmdEquipment2;
    ASSERT_TRUE(key);
    const Rect popup{GameScr::popupX, GameScr::popupY, GameScr::popupWidth, GameScr::popupHeight};
    EXPECT_TRUE(holds(popup, key->x, key->y) && holds(popup, key->x + mScreen::cmdW - 1, key->y + mScreen::cmdH - 1))
        << key->x << "," << key->y;
    int drawn = 0;
    for (const auto& c : renderer.callsOf(Op::DrawText))
        if (c.text == key->caption) {
            ++drawn;
            EXPECT_TRUE(holds({popup.x * zoom(), popup.y * zoom(), popup.w * zoom(), popup.h * zoom()}, c.rect.x,
                              c.rect.y));
        }
    EXPECT_EQ(drawn, 1);
}

TEST_P(TextFitWalkTest, TheEquipmentPreviewStandsInItsBox) {
    IconRecorder icons(renderer);
    icons.icons(5000, 5079);
    IconRecorder::numberedParts();
    me->head = 0, me->body = 1, me->leg = 2, me->weapon = 3;
    screen->openStatusTab(4);
    paintFrame();
    const int z = zoom();
    const Rect box{(GameScr::popupX + 33) * z, (GameScr::popupY + 87) * z, (GameScr::popupWidth - 67) * z, 76 * z};
    int parts = 0;
    for (const auto& d : icons.drawn()) {
        if (d.id < 5000 || d.id >= 5080) continue;
        ++parts;
        EXPECT_TRUE(holds(box, d.x, d.y) && holds(box, d.x + d.w - 1, d.y + d.h - 1))
            << d.id << " at " << d.x << "," << d.y << " outside " << box.x << "," << box.y;
    }
    EXPECT_EQ(parts, 4);
    GameScr::partTable.clear();
}

TEST_P(TextFitWalkTest, TheSkillDetailMarkerStandsLeftOfTheText) {
    IconRecorder icons(renderer);
    constexpr int kMarker = 942;
    icons.icon(kMarker);
    me->nClass = std::make_shared<NClass>();
    auto t = std::make_shared<SkillTemplate>();
    t->name = "Kiếm khí";
    t->maxPoint = 1;
    me->nClass->skillTemplates.push_back(t);
    screen->openStatusTab(1);
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 0;
    GameScr::listSelected = 0;
    paintFrame();
    const auto marker = icons.find(kMarker);
    ASSERT_TRUE(marker);
    int names = 0;
    for (const auto& c : renderer.callsOf(Op::DrawText))
        if (c.text == t->name) {
            ++names;
            EXPECT_LE(marker->x + marker->w, c.rect.x) << "the marker covers the name";
        }
    EXPECT_GE(names, 1);
    me->nClass = nullptr;
}

TEST_P(TextFitWalkTest, TheOwnBubbleStandsOverTheHudLines) {
    me->infoFlag1 = true;  // the HUD's time, map and coordinate lines show
    Code::show("Dịch phải 100");
    paintFrame();
    const auto& calls = renderer.calls();
    const auto first = [&](const std::string& prefix) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].op == Op::DrawText && calls[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    };
    const int lines = first("Tọa độ X"), bubble = first("[BOT]");
    ASSERT_GE(lines, 0);
    ASSERT_GE(bubble, 0);
    EXPECT_GT(bubble, lines);
    // Once its time is over it is drawn nowhere, though its speaker still holds it.
    Effect2::effectList.clear();
    paintFrame();
    EXPECT_EQ(first("[BOT]"), -1);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndZooms, TextFitWalkTest,
                         ::testing::Combine(::testing::Values(mResources::VIETNAMESE, mResources::ENGLISH),
                                            ::testing::Values(1, 2)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == mResources::ENGLISH ? "English" : "Vietnamese") +
                                    "Zoom" + std::to_string(std::get<1>(info.param));
                         });

}  // namespace
