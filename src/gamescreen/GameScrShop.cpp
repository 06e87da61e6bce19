// The shops and the storage box: their painters (goods grid, fashion view, box grid), buying one
// piece or a typed quantity, and the box's sort and coin actions.
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"

namespace {

using gamescr::command;
using gamescr::openMenu;
using ItemPtr = std::shared_ptr<Item>;

constexpr int kEmptyCellImage = 154;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kCellOutline = 0xBB6611, kFocusOutline = 0xFFFFFF, kUnlockedCell = 0x002F33;
constexpr int kShopMinRows = 5, kShopMinItems = 30;
// The quantity travels as a signed 16-bit value: 40000 would arrive as 40000 - 65536 = -25536.
// buyQuantityFromInput compares with this limit before it sends.
constexpr int kMaxBuyQuantity = 32767;  // the request carries the quantity in 16 bits

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

// This is the visible height, not the row count of the list. A list of five rows fits the view on
// PC and has to scroll by one row elsewhere.
int gridHeightCells() { return Main::isPC ? 5 : 4; }

// The spinner and "Please wait" of a list that has not arrived.
void paintWaiting(mGraphics& g) {
    GameCanvas::paintSpinner(GameScr::popupX + 90, GameScr::popupY + 75, g, false);
    drawText(g, mFont::font7, mResources::pleaseWait, GameScr::popupX + 90, GameScr::popupY + 90, mFont::CENTER);
}

// Rows of a goods grid: five up to 30 items, else as many as the items fill.
int shopRows(int items, int cols) {
    if (items <= kShopMinItems) return kShopMinRows;
    // In 6 columns, 31 items make 31 / 6 = 5 full rows with one item left over, hence 6 rows. The
    // columns must be 1 or more, which paintGoods sees to before it calls.
    return items / cols + (items % cols != 0 ? 1 : 0);
}

// The goods grid inside the frame: cells, the items at their listIndex, the selection. Animated
// items step their icon frame and show the option-155 mark.
void paintGoods(mGraphics& g, const std::vector<ItemPtr>& goods, bool animated) {
    // With gridColumns at 0 the row count and the cell arithmetic below would divide by zero, so
    // at least one column is used.
    const int r = GameScr::listRowHeight, cols = std::max(GameScr::gridColumns, 1);
    const int gx = GameScr::gridX, gy = GameScr::gridY;
    GameScr::gridRows = shopRows(static_cast<int>(goods.size()), cols);
    const int viewW = r * cols, viewH = r * gridHeightCells();
    // The scroll is configured anew on each paint, so it follows a list whose size has changed,
    // and it has to be configured before it sets the clip. The clip is 2 pixels wider and higher
    // than the view, because the outlines of the last column and row lie on the view's very edge.
    GameScr::listScroll.configure(GameScr::gridRows, r, gx, gy, viewW, viewH, true, cols);
    GameScr::listScroll.setClip(g, gx, gy, viewW + 2, viewH + 2);
    for (int row = 0; row < GameScr::gridRows; ++row)
        for (int c = 0; c < cols; ++c) {
            const int x = gx + c * r, y = gy + row * r;
            SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kCentre);
            g.setColor(kCellOutline);
            g.drawRect(x, y, r, r);
        }
    // An item's cell comes from its own listIndex, not from its place in the vector, so gaps and
    // any order in the list are fine. In 6 columns, listIndex 14 is column 14 % 6 = 2 and row 14 /
    // 6 = 2. Items that are null or have no template leave their cell empty.
    for (const auto& item : goods) {
        if (!item || !item->template_) continue;
        const int x = gx + item->listIndex % cols * r, y = gy + item->listIndex / cols * r;
        const int cx = x + r / 2, cy = y + r / 2;
        // The fill stays inside the outline but covers the empty-cell image drawn above, so that
        // image is drawn once more over it.
        if (!item->locked) {
            g.setColor(kUnlockedCell);
            g.fillRect(x + 1, y + 1, r - 1, r - 1);
            SmallImage::drawSmallImage(g, kEmptyCellImage, cx, cy, 0, kCentre);
        }
        if (animated) {
            // The frame runs 0, 1, 2, 0 and steps on ticks divisible by 6. It is kept on the item,
            // so it carries over from one paint to the next.
            if (GameCanvas::gameTick % 6 == 0) item->iconFrame = (item->iconFrame + 1) % 3;
            if (item->hasOption155() && GameCanvas::imgBig4) g.drawImage(GameCanvas::imgBig4, cx, cy, kCentre);
            SmallImage::drawSmallImageFrame(g, item->template_->iconId, cx, cy, 0, kCentre, item->iconFrame);
        } else {
            SmallImage::drawSmallImage(g, item->template_->iconId, cx, cy, 0, kCentre);
        }
    }
    // Drawn after the items, so that neighbouring cells do not cover the white outline. The index
    // is not compared with the number of goods: an empty cell can hold the selection too.
    if (GameScr::focusArea > 0 && GameScr::selectedIndex >= 0) {
        const int x = gx + GameScr::selectedIndex % cols * r, y = gy + GameScr::selectedIndex / cols * r;
        g.setColor(kFocusOutline);
        g.drawRect(x, y, r, r);
        GameScr::paintSlotCursor(g, x, y);
    }
}

// A shop of one goods list: the goods at tab 0, the own bag at tab 1 unless it has none.
void paintGoodsShop(GameScr& s, mGraphics& g, bool open, const std::vector<std::string>& titles,
                    const GameScr::ShopItems& goods, bool bagTab = true) {
    // The open flag is tested here, so the painters below can be called while their shop is closed
    // and then draw nothing.
    if (!open) return;
    if (bagTab && GameScr::panelTab == 1)
        s.paintBagTab(g, titles);
    else
        s.paintShopGrid(g, titles, goods);
}

// A message with one "Close" key, shown as the current dialog.
void showMessage(const std::string& text) {
    GameCanvas::getInstance();
    // The dialog is made at its first use and set up afresh for each later message.
    if (!GameCanvas::msgDlg) GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::msgDlg->setup(text, nullptr, command(mResources::close, GameScr::kCloseDialogAction), nullptr);
    GameCanvas::msgDlg->show();
}

// A missing dialog reads as an empty text, so positiveInput and buyQuantityFromInput need no null
// check of their own.
std::string inputText() { return GameCanvas::inputDlg ? platform::trim(GameCanvas::inputDlg->tfInput->text) : ""; }

void hideInput() {
    if (GameCanvas::inputDlg) GameCanvas::inputDlg->hide();
}

// The object p is attached to the accept command. askBuyQuantityFor passes the item this way,
// which ties the typed number to the item the input was opened for rather than to the selection at
// the time of the answer.
void showNumberInput(const std::string& title, int okAction, const ActionObject& p = {}) {
    if (GameCanvas::inputDlg)
        GameCanvas::inputDlg->show(title, command(mResources::accept, okAction, p), TField::INPUT_TYPE_NUMERIC);
}

// The typed number above 0, or none; an empty text, letters and 0 or less close the input.
std::optional<int> positiveInput() {
    // On a failed parse the input is hidden here already, so callers just return when they get no
    // value.
    const auto n = Res::parseInt(inputText());
    if (!n || *n <= 0) {
        hideInput();
        return std::nullopt;
    }
    return n;
}

// A typed coin amount moved out of a purse: more than it holds keeps the input open behind the
// message; else the request, and the server's answer changes the purses.
template <typename Send>
void moveCoins(int purse, const std::string& tooMuch, Send send) {
    const auto n = positiveInput();
    if (!n) return;
    // With 500 coins in the purse, 800 is refused and 500 itself goes through. A purse at 0
    // refuses whatever was typed.
    if (purse <= 0 || purse < *n) {
        GameCanvas::showOkDialog(tooMuch);
        return;
    }
    send(*n);
    hideInput();
}

// The two-entry buy menu of each fixed list kind.
struct BuyMenu {
    // The kind is what openBuyMenu matches; the other two are the action ids behind the "buy" and
    // "buy many" entries.
    int kind, one, more;
};
// A list kind without a row here opens no menu, so a new kind needs a row and its two actions.
constexpr BuyMenu kBuyMenus[] = {
    {25, GameScr::kBuyOneGlove2Action, GameScr::kBuyMoreGlove2Action},
    {24, GameScr::kBuyOneGloveAction, GameScr::kBuyMoreGloveAction},
    {23, GameScr::kBuyOneShirt2Action, GameScr::kBuyMoreShirt2Action},
    {22, GameScr::kBuyOneShirtAction, GameScr::kBuyMoreShirtAction},
    {21, GameScr::kBuyOneHat2Action, GameScr::kBuyMoreHat2Action},
    {20, GameScr::kBuyOneHatAction, GameScr::kBuyMoreHatAction},
    {15, GameScr::kBuyOneShopList15Action, GameScr::kBuyMoreShopList15Action},
    {14, GameScr::kBuyOneShopList14Action, GameScr::kBuyMoreShopList14Action},
};

void openTwoEntryMenu(int one, int more, const ActionObject& p = {}) {
    openMenu({command(mResources::buy, one, p), command(mResources::buyMany, more, p)});
}

}  // namespace

// ---- the painters

void GameScr::paintShop(mGraphics& g) {
    if (!isShopOpen) return;
    // Tab 52 has to be tested first: the range check below would turn it into tab 0. It shows
    // shopItems32, the list that is also tab 2, in the fashion frame and with still icons.
    if (panelTab == 52) {
        paintFashionShop(g, shopItems32);
        return;
    }
    // The order of this array is the order of the tabs. It holds pointers, so a list that has not
    // arrived reaches paintShopGrid as it is and shows the spinner there.
    const ShopItems* const lists[kGeneralShopTabs] = {&shopItems14, &shopItems15, &shopItems32, &clanShopItems};
    const int tab = panelTab >= 0 && panelTab < kGeneralShopTabs ? panelTab : 0;
    paintShopGrid(g, mResources::shopNames, *lists[tab]);
}

// The painters from here to paintTreasureShop differ just in the open flag, the tab titles and the
// list they hand on. These three must belong to the same shop, as nothing checks that they match.
void GameScr::paintWeaponShop(mGraphics& g) {
    paintGoodsShop(*this, g, isWeaponShopOpen, mResources::weaponShopTabs, weaponShopItems);
}
void GameScr::paintMedicineShop(mGraphics& g) {
    paintGoodsShop(*this, g, isMedicineShopOpen, mResources::medicineShopTabs, medicineShopItems);
}
void GameScr::paintMedicineShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isMedicineShop2Open, mResources::medicineShopTabs2, medicineShop2Items);
}
void GameScr::paintFoodShop(mGraphics& g) {
    paintGoodsShop(*this, g, isFoodShopOpen, mResources::foodShopTabs, foodShopItems);
}
void GameScr::paintFoodShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isFoodShop2Open, mResources::foodShopTabs2, foodShop2Items);
}
void GameScr::paintNecklaceShop(mGraphics& g) {
    paintGoodsShop(*this, g, isNecklaceShopOpen, mResources::necklaceShopTabs, necklaceShopItems);
}
void GameScr::paintRingShop(mGraphics& g) {
    paintGoodsShop(*this, g, isRingShopOpen, mResources::ringShopTabs, ringShopItems);
}
void GameScr::paintPendantShop(mGraphics& g) {
    paintGoodsShop(*this, g, isPendantShopOpen, mResources::pendantShopTabs, pendantShopItems);
}
void GameScr::paintAmuletShop(mGraphics& g) {
    paintGoodsShop(*this, g, isAmuletShopOpen, mResources::amuletShopTabs, amuletShopItems);
}
// Every clothes shop is the costume shop but the second trouser shop.
void GameScr::paintHatShop(mGraphics& g) {
    paintGoodsShop(*this, g, isHatShopOpen, mResources::costumeShopTabs, hatShopItems);
}
void GameScr::paintHatShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isHatShop2Open, mResources::costumeShopTabs, hatShop2Items);
}
void GameScr::paintShirtShop(mGraphics& g) {
    paintGoodsShop(*this, g, isShirtShopOpen, mResources::costumeShopTabs, shirtShopItems);
}
void GameScr::paintShirtShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isShirtShop2Open, mResources::costumeShopTabs, shirtShop2Items);
}
void GameScr::paintGloveShop(mGraphics& g) {
    paintGoodsShop(*this, g, isGloveShopOpen, mResources::costumeShopTabs, gloveShopItems);
}
void GameScr::paintGloveShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isGloveShop2Open, mResources::costumeShopTabs, gloveShop2Items);
}
void GameScr::paintTrouserShop(mGraphics& g) {
    paintGoodsShop(*this, g, isTrouserShopOpen, mResources::costumeShopTabs, trouserShopItems);
}
void GameScr::paintTrouserShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isTrouserShop2Open, mResources::trouserShopTabs, trouserShop2Items);
}
void GameScr::paintShoeShop(mGraphics& g) {
    paintGoodsShop(*this, g, isShoeShopOpen, mResources::costumeShopTabs, shoeShopItems);
}
void GameScr::paintShoeShop2(mGraphics& g) {
    paintGoodsShop(*this, g, isShoeShop2Open, mResources::costumeShopTabs, shoeShop2Items);
}
void GameScr::paintTreasureShop(mGraphics& g) {
    // With the last argument false, panelTab 1 shows the goods as well instead of the bag.
    paintGoodsShop(*this, g, isTreasureShopOpen, mResources::treasureShopTabs, treasureShopItems, false);
}

void GameScr::paintBoxPanel(mGraphics& g) {
    if (!isBoxOpen) return;
    if (panelTab == 1)
        paintBagTab(g, mResources::boxTabs);
    else
        paintBoxGrid(g, mResources::boxTabs);
}

void GameScr::paintShopGrid(mGraphics& g, const std::vector<std::string>& titles, const ShopItems& goods) {
    try {
        resetClip(g);
        paintBagFrame(g, titles, true);
        // The test is whether the list has arrived, not whether it holds something: a list that
        // came empty paints five rows of empty cells.
        if (goods)
            paintGoods(g, *goods, true);
        else
            paintWaiting(g);
    } catch (const std::exception& e) {
        // An exception ends this panel's drawing for the present paint and goes no further than
        // the log.
        Out::logDebug(std::string("loi tai paintShopGrid ") + e.what());
    }
    // This stands outside the try block because paintGoods leaves the list's clip set. It is
    // therefore lifted after an exception too, and whatever is painted next is not cut to the
    // grid.
    resetClip(g);
}

// It works as paintShopGrid does, but takes its title from shopTitle and passes false to
// paintGoods, which keeps the icons still and leaves out the option-155 mark.
void GameScr::paintFashionShop(mGraphics& g, const ShopItems& goods) {
    try {
        resetClip(g);
        paintShopFrame(g, shopTitle, true);
        if (goods)
            paintGoods(g, *goods, false);
        else
            paintWaiting(g);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintFashionShop ") + e.what());
    }
    resetClip(g);
}

void GameScr::paintShopFrame(mGraphics& g, const std::string& title, bool withMoney) {
    // Characters are counted, not bytes: a single accented letter takes several bytes in UTF-8 but
    // still counts as one. Titles of one character or none pass false.
    paintMoneyFrame(g, title, platform::codePointCount(title) > 1, withMoney);
}

void GameScr::paintBoxGrid(mGraphics& g, const std::vector<std::string>& titles) {
    try {
        resetClip(g);
        paintBagFrame(g, titles, false);
        const auto me = Char::myChar();
        // Unlike the shops, the box has no separate sign that its list has arrived: an empty
        // arrItemBox is taken as still waiting.
        if (me->arrItemBox.empty()) {
            paintWaiting(g);
        } else {
            drawText(g, mFont::font10,
                     mResources::coinsSending + ": " + VardoUtil::formatNumber(std::to_string(me->xuInBox)),
                     popupX + popupWidth / 2, popupY + popupHeight - 18, mFont::CENTER);
            paintBagGrid(g, me->arrItemBox);
        }
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintBoxGrid ") + e.what());
    }
    resetClip(g);
}

// ---- buying

void GameScr::openBuyMenu(int kind) {
    // Kind 22, for example, opens the menu with kBuyOneShirtAction and kBuyMoreShirtAction. The
    // menu entries carry no item; buyOne and askBuyQuantity look up the focused one when they run.
    for (const auto& menu : kBuyMenus)
        if (menu.kind == kind) {
            openTwoEntryMenu(menu.one, menu.more);
            return;
        }
}

void GameScr::buyOne(int kind) {
    if (const auto item = getItemFocus(kind))
        Service::getInstance().requestBuyItem(item->listKind, item->listIndex, 1);
    else
        Out::logDebug("buyOne: no item in focus");
}

// Without an item in focus this passes null on, and askBuyQuantityFor logs it and opens nothing.
void GameScr::askBuyQuantity(int kind) { askBuyQuantityFor(getItemFocus(kind)); }

void GameScr::openItemBuyMenu(const std::shared_ptr<Item>& item) {
    // Here both entries carry the item itself, so no focus lookup is needed later. A null item
    // opens no menu.
    if (item) openTwoEntryMenu(kItemBuyOneAction, kItemBuyMoreAction, item);
}

void GameScr::openBuyMenuNoItem() { openTwoEntryMenu(kListBuyOneAction, kListBuyMoreAction); }

void GameScr::askBuyQuantityFor(const std::shared_ptr<Item>& item) {
    if (!item) {
        Out::logDebug("askBuyQuantityFor: no item");
        return;
    }
    showNumberInput(mResources::enterAmount, kBuyQuantityInputAction, item);
}

void GameScr::buyQuantityFromInput(const std::shared_ptr<Item>& item) {
    if (!item) return;
    // The empty text is tested before positiveInput, which would close the input without a word.
    // This way the message appears and the input is left open.
    if (inputText().empty()) {
        showMessage(mResources::goldAmountMissing);
        return;
    }
    const auto n = positiveInput();
    if (!n) return;
    // A quantity beyond the request's 16 bits would reach the server as another number.
    if (*n <= kMaxBuyQuantity) Service::getInstance().requestBuyItem(item->listKind, item->listIndex, *n);
    hideInput();
}

// ---- the storage box

void GameScr::sortBox() { Service::getInstance().requestBoxSort(); }

// Both coin prompts share the same title and dialog; the action id alone tells a withdrawal from a
// deposit.
void GameScr::askWithdrawCoins() { showNumberInput(mResources::enterCoins, kWithdrawCoinsInputAction); }

void GameScr::askStoreCoins() { showNumberInput(mResources::enterCoins, kStoreCoinsInputAction); }

void GameScr::withdrawCoinsFromInput() {
    // The amount is checked against the coins in the box here, and against those the character
    // carries in storeCoinsFromInput.
    moveCoins(Char::myChar()->xuInBox, mResources::notEnoughCoinsToWithdraw,
              [](int n) { Service::getInstance().requestWithdrawCoins(n); });
}

void GameScr::storeCoinsFromInput() {
    moveCoins(Char::myChar()->xu, mResources::notEnoughCoinsToStore,
              [](int n) { Service::getInstance().requestStoreCoins(n); });
}
