// On a large screen a key move onto an item cell does what a click on that cell does: the same
// focus, the same information (or the same request for it) and the same soft keys, in every item
// panel; and the information shown beside a panel leaves the keys to the cells.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "support/DesktopFixture.h"
#include "support/GameScrFixture.h"
#include "support/ItemFixture.h"
#include "support/RecordingRenderer.h"
#include "support/RequestCapture.h"
#include "ui/Command.h"
#include "ui/Scroll.h"

namespace {

using S = GameScr;
constexpr int kLeft = -3, kRight = -4, kDown = -2;

struct Point {
    int x, y;
};

// The centre of cell i of the list scroll's grid as last painted.
Point listCell(int i) {
    const Scroll& s = S::listScroll;
    const int cols = s.itemsPerLine > 0 ? s.itemsPerLine : 1;
    return {s.xPos + (i % cols) * s.itemSize + s.itemSize / 2 - s.cmx,
            s.yPos + (i / cols) * s.itemSize + s.itemSize / 2 - s.cmy};
}

// The centre of cell i of a grid of `columns` cells of the row height from (x, y).
Point gridCell(int x, int y, int columns, int i) {
    const int r = S::listRowHeight;
    return {x + (i % columns) * r + r / 2, y + (i / columns) * r + r / 2};
}

struct CellCase {
    const char* name;
    std::function<void()> open;   // opens the panel with the focus on the first cell
    int key;                      // the key that moves onto the second cell
    std::function<Point()> cell;  // that cell's centre after a paint
    bool showsInfo = true;        // the mount slots' view key shows nothing yet
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<ItemTemplate> tmpl() {
    if (const auto t = ItemTemplates::get(7)) return t;
    return addTemplate(7, 16);
}

// A list of n items of the list kind, each knowing its slot.
std::vector<std::shared_ptr<Item>> itemsOf(int kind, int n) {
    std::vector<std::shared_ptr<Item>> v;
    for (int i = 0; i < n; ++i) v.push_back(makeItem(tmpl(), kind, i));
    return v;
}

void focusFirst(int area) {
    S::focusArea = area;
    S::selectedIndex = 0;
}

void openStatusTab(int tab) {
    S::viewedChar = Char::myChar();
    S::panelTab = tab;
    S::instance->openStatusPanel();
    focusFirst(1);
}

const CellCase kCells[] = {
    {"Bag", [] { openStatusTab(0); }, kRight, [] { return listCell(1); }},
    {"BagRowBelow", [] { openStatusTab(0); }, kDown, [] { return listCell(6); }},
    {"Equipment",
     [] {
         openStatusTab(4);
     },
     kRight, [] { return Point{S::popupX + S::popupWidth - 30 + S::listRowHeight / 2, S::popupY + 35 + 5}; }},
    {"Mounts",
     [] {
         Char::myChar()->arrItemMounts = itemsOf(5, 5);
         openStatusTab(5);
     },
     kDown,
     [] {
         const int r = S::listRowHeight;
         return Point{S::mountSlotX[1] + r / 2, S::mountSlotY[1] + r / 2};
     },
     false},
    {"Box", [] { S::instance->openPanel(4); focusFirst(1); }, kRight, [] { return listCell(1); }},
    {"BoxBagTab",
     [] {
         S::instance->openPanel(4);
         S::panelTab = 1;
         focusFirst(1);
     },
     kRight, [] { return listCell(1); }},
    {"GeneralShop",
     [] {
         S::shopItems14 = itemsOf(14, 8);
         S::instance->openPanel(14);
         focusFirst(1);
     },
     kRight, [] { return listCell(1); }},
    {"WeaponShop",
     [] {
         S::weaponShopItems = itemsOf(2, 8);
         S::instance->openPanel(2);
         focusFirst(1);
     },
     kRight, [] { return listCell(1); }},
    {"ShopBagTab",
     [] {
         S::weaponShopItems = itemsOf(2, 8);
         S::instance->openPanel(2);
         S::panelTab = 1;
         focusFirst(1);
     },
     kRight, [] { return listCell(1); }},
    {"TradeOffer",
     [] {
         S::instance->openUITrade();
         S::tradeOwnItems = itemsOf(3, 12);
         focusFirst(1);
     },
     kRight,
     [] { return gridCell(S::popupX + 4, S::popupY + S::instance->tabBarHeight + 15, 3, 1); }},
    {"TradeBagTab",
     [] {
         S::instance->openUITrade();
         S::panelTab = 1;
         focusFirst(1);
     },
     kRight, [] { return listCell(1); }},
    {"UpgradeMaterials",
     [] {
         S::instance->openPanel(10);
         S::materialSlots = itemsOf(10, 18);
         focusFirst(2);
     },
     kRight, [] { return gridCell(S::popupX, S::popupY + 2 * S::instance->tabBarHeight + 5, 6, 1); }},
    {"StoneRefineSlots",
     [] {
         S::instance->openPanel(11);
         S::refineSlots = itemsOf(11, 24);
         focusFirst(1);
     },
     kRight, [] { return gridCell(S::popupX + 4, S::popupY + S::instance->tabBarHeight + 3, 6, 1); }},
};

class ItemCellFixture : public GameScrFixture {
protected:
    void SetUp() override {
        GameScrFixture::SetUp();
        setUpDesktop(1, &renderer);
        GameCanvas::isTouch = true;  // the desktop's mouse
        GameCanvas::isLargeScreen = true;
        GameCanvas::isSmallScreen = false;
        GameCanvas::currentScreen = screen;
        GameCanvas::gameKeysEnabled = true;
        S::setupLayout(false);
        S::gridColumns = 6;
        me->arrItemBag = itemsOf(3, 30);
        me->arrItemBox = itemsOf(4, 30);
        me->arrItemBody = itemsOf(5, 32);
    }
    void TearDown() override {
        GameCanvas::keysPressed.fill(false);
        GameCanvas::keysHeld.fill(false);
        GameCanvas::isPointerDown = GameCanvas::isPointerJustReleased = GameCanvas::isPointerClick = false;
        GameCanvas::currentScreen = nullptr;
        S::shopItems14.reset();
        S::weaponShopItems.reset();
        S::viewedChar = nullptr;
        ItemTemplates::templates.clear();
        mGraphics::setRenderer(nullptr);
        GameScrFixture::TearDown();
    }

    // The panel opened afresh with the first cell focused and painted once.
    void openFresh(const std::function<void()>& open) {
        screen->closePanels();
        screen->isItemInfoOpen = false;
        screen->infoItem = nullptr;
        open();
        renderer.clear();
        mGraphics g;
        screen->paint(g);
        capture->sent.clear();
    }
    // What the move left: the focus, the information shown, the requests and the soft keys.
    std::string result() const {
        const auto keyOf = [](const std::shared_ptr<Command>& c) {
            return c ? std::to_string(c->actionId) + " '" + c->caption + "'" : std::string("-");
        };
        const auto& item = screen->infoItem;
        return "cell " + std::to_string(S::selectedIndex) + " row " + std::to_string(S::focusArea) + " tab " +
               std::to_string(S::panelTab) + " | info " +
               (S::instance->isItemInfoOpen && item ? std::to_string(item->listKind) + "/" + std::to_string(item->listIndex)
                                          : std::string("none")) +
               " | sent " + requests(*capture) + " | keys " + keyOf(screen->left) + ", " + keyOf(screen->center) +
               ", " + keyOf(screen->right);
    }
    void key(int code) {
        canvas->keyPressed(code);
        screen->handleKeys();
        canvas->keyReleased(code);
    }
    void click(Point p) {
        canvas->pointerPressed(p.x, p.y);
        screen->handleKeys();
        canvas->pointerReleased(p.x, p.y);
        screen->handleKeys();
    }

    RecordingRenderer renderer{480, 320};
};

class ItemCellKeys : public ItemCellFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ItemCellKeys, AKeyMoveOntoACellDoesWhatAClickOnItDoes) {
    openFresh(GetParam().open);
    const Point p = GetParam().cell();
    key(GetParam().key);
    const std::string byKey = result();
    openFresh(GetParam().open);
    click(p);
    const std::string byClick = result();
    EXPECT_EQ(byKey, byClick);
    if (GetParam().showsInfo) {
        EXPECT_EQ(byKey.find("info none"), std::string::npos) << "no information shown: " << byKey;
    }
}

TEST_P(ItemCellKeys, TheKeysGoOnOverTheCellsWhileTheInformationShows) {
    openFresh(GetParam().open);
    key(GetParam().key);
    const int first = S::selectedIndex;
    key(GetParam().key);
    EXPECT_NE(S::selectedIndex, first) << result();
    if (GetParam().showsInfo && screen->infoItem && S::panelTab == 0 && !S::charPanelOpen) {
        EXPECT_EQ(screen->infoItem->listIndex, S::selectedIndex) << result();
    }
}

// The trade's bag tab: down into the bag shows the first item beside the panel; up goes back to
// the tab bar and Left to the trade tab.
TEST_F(ItemCellFixture, LeftComesBackFromTheTradesBagTabAfterABagItemWasShown) {
    openFresh([] {
        S::instance->openUITrade();
        S::focusArea = 0;
    });
    key(kRight);
    ASSERT_EQ(S::panelTab, 1);
    key(kDown);
    EXPECT_EQ(S::focusArea, 1);
    ASSERT_TRUE(screen->isItemInfoOpen);
    key(-1);  // up
    EXPECT_EQ(S::focusArea, 0);
    key(kLeft);
    EXPECT_EQ(S::panelTab, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryItemPanel, ItemCellKeys, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
