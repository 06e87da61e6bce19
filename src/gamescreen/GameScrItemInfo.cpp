// The item-information popup: opening it, its painter, the market list's sort and the
// automatic-use settings rows.
#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "gamescreen/GameScrCommands.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "ui/InfoMe.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

using gamescr::command;
using gamescr::openMenu;

namespace {

constexpr int kLine = 12;                 // the popup's line height
constexpr int kCursorIcon = 942;          // the cursor mark of the selected line
constexpr int kBareMark = 633;            // the one mark of an item without upgrade
constexpr int kFrameOutline = 0xCF9F38;
constexpr int kVehicleTemplate = 485;     // its options read as fuel and engine
constexpr int kFuelOption = 66, kEngineOption = 65, kEnhanceOption = 85;
constexpr int kCardYenTemplate = 12;

// Tests the signed index before it is cast, so -1 is refused. It says nothing about the cell's
// content: a valid index may still lead to a null item.
bool inside(const std::vector<std::shared_ptr<Item>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Gives a pointer into the list, or null for an index outside it. The pointer does not own the
// element and holds only while the list is not resized.
template <class T>
const T* entry(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

std::string dotted(long n) { return VardoUtil::formatNumber(std::to_string(n)); }

// A missing font measures 0, so the width calculations go on without a special case.
int textWidth(const std::shared_ptr<mFont>& font, const std::string& text) { return font ? font->getWidth(text) : 0; }

// The name's font by upgrade band: 1-3 blue, 4-7 green, 8-11 orange, 12-14 purple, from 15 red.
std::shared_ptr<mFont> bandFont(int level) {
    // Levels below 1 are taken out before upgradeBand is asked and get the same plain font that
    // the popup's name starts with.
    if (level < 1) return mFont::font7;
    switch (GameScr::upgradeBand(level)) {
        case 0: return mFont::font2;
        case 1: return mFont::font5;
        case 2: return mFont::font4;
        case 3: return mFont::font3;
        default: return mFont::font1;
    }
}

// The marks of a band: {mark, its blink picture, extra mark, its blink picture}; a blink picture
// of 0 does not blink.
struct Marks {
    int mark, markBlink, extra, extraBlink;
};
// Takes an upgrade of 1 or more; the painter handles items without an upgrade itself. The first
// two bands have no blink pictures, and the default covers the highest band.
Marks bandMarks(int upgrade) {
    switch (GameScr::upgradeBand(upgrade)) {
        case 0: return {625, 0, 635, 0};
        case 1: return {626, 0, 636, 0};
        case 2: return {628, 627, 638, 637};
        case 3: return {630, 629, 640, 639};
        default: return {632, 631, 642, 641};
    }
}

// The class a weapon template suits, by its id; 0 for none.
int weaponClass(int id) {
    // One row per class, in class order, so the row's position plus 1 is the class number.
    static constexpr int kLater[6][5] = {{311, 375, 397, 552, 558}, {312, 376, 398, 553, 559},
                                         {313, 377, 399, 554, 560}, {314, 378, 400, 555, 561},
                                         {315, 379, 401, 556, 562}, {316, 380, 402, 557, 563}};
    // The early ids run in blocks of nine per class: 40 to 48 give 1, 49 to 57 give 2, and 93
    // gives 53 / 9 + 1 = 6.
    if (id >= 40 && id <= 93) return (id - 40) / 9 + 1;
    for (int c = 0; c < 6; ++c)
        for (int later : kLater[c])
            if (id == later) return c + 1;
    return 0;
}

// The two partner slots named by the hidden activation, by item type 0..9; -1 for a weapon.
constexpr int kPartners[10][2] = {{6, 5}, {-1, -1}, {8, 7}, {4, 9}, {3, 9}, {0, 6}, {0, 5}, {2, 8}, {2, 7}, {4, 3}};

// Returns a reference, so the fallback is static: a local empty string would be gone when the
// caller reads it.
const std::string& listText(const std::vector<std::string>& list, int index) {
    static const std::string none;
    const auto* e = entry(list, index);
    return e ? *e : none;
}

// The hidden activation's header: the partner slots with the item's element.
std::string hiddenHeader(int type, int element) {
    const std::string& word = listText(mResources::activationNames, 0);
    // Guards the kPartners lookup below, which has rows for types 0 to 9 only.
    if (type < 0 || type >= 10) return word;
    const std::string el = "(" + listText(mResources::elementNames, element) + ")";
    // A weapon has no partner slots (its row holds -1), so its own slot is named instead.
    if (type == 1) return word + ": " + listText(mResources::equipSlotNames, 1) + el;
    // For type 0 the row is {6, 5}, so the header names equipment slots 6 and 5, each followed by
    // the element in brackets.
    const auto& p = kPartners[type];
    return word + ": " + listText(mResources::equipSlotNames, p[0]) + el + ", " +
           listText(mResources::equipSlotNames, p[1]) + el;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // An empty search text is found at position 0, so without this the replacement would be put in
    // front of the line.
    if (from.empty()) return text;
    // Only the first occurrence is replaced.
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text and font of one option line.
std::pair<std::string, std::shared_ptr<mFont>> optionLine(const Item& item, const ItemOption& o) {
    // Both the option's and the item's template are read without a test. paintItemInfoBox skips
    // options without one and returns early for such an item.
    const auto& t = *o.template_;
    std::string text = item.showsOptionRange() ? o.getShopOptionString() : o.getOptionString();
    const bool vehicle = item.template_->id == kVehicleTemplate;
    // These two options are recognised by id before the type is looked at, so they keep their own
    // fonts whatever their type. On the vehicle template the first one's word is exchanged for the
    // fuel word.
    if (t.id == kFuelOption) return {vehicle ? replaced(text, mResources::vitality, mResources::fuelWord) : text, mFont::font9};
    if (t.id == kEngineOption)
        return {vehicle ? replaced(text, mResources::experienceWord, mResources::engineWord) : text, mFont::font14};
    // An option tied to an upgrade gets font15 once the item has reached that upgrade and font12
    // below it: a type 3 line changes at 4, a type 7 line at 16. The item is the one being shown,
    // so a preview copy is judged by its own upgrade.
    const auto byUpgrade = [&](int least) { return item.upgrade >= least ? mFont::font15 : mFont::font12; };
    switch (t.type) {
        case 0: return {text, mFont::font9};
        case 1: return {text, mFont::font15};
        // A hidden option is lit only when the item is in list kind 5 and the option is active.
        // Elsewhere it keeps the unlit font even if active.
        case 2: return {text, item.listKind == 5 && o.isActive == 1 ? mFont::font15 : mFont::font12};
        case 3: return {text, byUpgrade(4)};
        case 4: return {text, byUpgrade(8)};
        case 5: return {text, byUpgrade(12)};
        case 6: return {text, byUpgrade(14)};
        case 7: return {text, byUpgrade(16)};
        case 8:
            // The enhancement option is the one type 8 line that can show a plain value; the
            // others always use the shop form.
            if (t.id == kEnhanceOption)
                return {item.showsOptionRange() ? o.getShopOptionString() : o.getPlainOptionString(), mFont::font11};
            return {o.getShopOptionString(), mFont::font2};
        default: return {text, mFont::font12};
    }
}

// Kinds whose expiry is the lifetime left rather than a date.
bool showsRemainingTime(const Item& item) {
    // Decides only how the expiry row is worded. Whether there is such a row depends on the expiry
    // time itself.
    const int k = item.listKind;
    return item.isShopListItem() || k == 7 || k == 9 || k == 14 || k == 15 || k == 32 || k == 34 || k == 39;
}

// The painter asks for own items first, so a kind that matches both tests shows its sale price and
// not a buying price.
bool isBuyPriced(const Item& item) {
    return item.isShopListItem() || item.isListKind7or9() || item.isListKind14() || item.isListKind15() ||
           item.isListKind32() || item.isClanShopItem();
}

}  // namespace

// ---- opening

void GameScr::showItemInfo(int kind, const std::shared_ptr<Item>& item) {
    // A null item leaves the popup as it is, open or closed. That lets callers pass on a lookup
    // result without testing it.
    if (!item) return;
    // The popup shares the item rather than copying it, so details filled into that object later
    // appear at the next paint.
    infoItem = item;
    infoWidth = 120;
    // On the desktop with a large screen this is 120 + 18 = 138, the same height layoutInfoSideBox
    // sets. Width and height are reset here because the painter can only widen a small-screen
    // popup, so the previous item's width would stay.
    infoHeight = 120 - (Main::isPC ? 0 : listRowHeight) + (GameCanvas::isLargeScreen ? 18 : 0);
    isItemInfoOpen = true;
    infoScroll.clear();
    listSelected = 0;
    // An expiry time of 0 stands for details that have not been received. The painter uses the
    // same test and leaves out the option lines until then.
    if (item->expiryTime == 0) {
        auto& service = Service::getInstance();
        if (isEnhanceOpen || isTransferOpen || isGemRefineOpen || isGemInlayOpen || isGemCutOpen || isGemRemoveOpen)
            service.requestItemInfo(item->listKind, item->listIndex);
        const auto me = Char::myChar();
        // The request names the item in the way its source knows it: a market entry by item id,
        // the player's own by kind and position, another character's by that character's id and
        // the position. With no viewed character the item counts as the player's own.
        if (isMarketOpen)
            service.requestPriceListItemInfo(item->itemId);
        else if (!viewedChar || viewedChar->charId == me->charId)
            service.requestItemInfo(kind, item->listIndex);
        else
            service.requestItemPlayer(viewedChar->charId, item->listIndex);
    }
    if (kind == 5) Char::myChar()->updateEquipSetOptions();
    // On small screens and on these tabs the popup takes over the soft keys, leaving only the
    // closing command. Otherwise the panel behind keeps its own keys.
    if (!GameCanvas::isLargeScreen || (charPanelOpen && panelTab >= 1 && panelTab <= 3)) {
        center = cmdCloseItemInfo;
        left = nullptr;
        right = nullptr;
    }
    // Drops the key press that opened the popup, so that it is not read again as input to the
    // popup.
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

// Finds the item behind a view action and the list kind to ask the server with, which stays 3
// unless a case changes it.
void GameScr::showPanelItemInfo(int actionId) {
    // An index outside the list and an empty cell both come back as null, so one test at the end
    // covers both.
    const auto at = [](const std::vector<std::shared_ptr<Item>>& list, int index) {
        return inside(list, index) ? list[static_cast<size_t>(index)] : nullptr;
    };
    std::shared_ptr<Item> item;
    int kind = 3;
    switch (actionId) {
        case kSlotViewAction: item = focusArea == 1 ? mainSlotItem : at(workSlots, selectedIndex); break;
        // The assignment inside the call sets the kind for the lookup and for showItemInfo below
        // at the same time.
        case kCrystalRefineViewAction: item = getItemFocus(kind = 43); break;
        // Only the first two cells hold the items put in. The action for results reads from two
        // further on, so selection 0 there means cell 2.
        case kConvertViewAction: item = selectedIndex < 2 ? at(convertSlots, selectedIndex) : nullptr; break;
        case kConvertResultViewAction: item = at(convertSlots, selectedIndex + 2); break;
        case kStallViewAction: item = stallItem; break;
        case kViewPartnerItemAction: item = at(tradePartnerItems, selectedIndex), kind = 30; break;
        case kViewBoxItemAction: item = getItemFocus(kind = 4); break;
        case kViewBoxBagItemAction: item = at(Char::myChar()->arrItemBag, selectedIndex); break;
        default: return;  // the equipment, mount, spirit and clan views belong to their panels
    }
    if (item) showItemInfo(kind, item);
}

void GameScr::showCardItemInfo() {
    const auto* id = entry(cardItems, selectedIndex);
    if (!id) return;
    const auto t = ItemTemplates::get(*id);
    if (!t) return;
    // The cards are known by template id only, so an item is made just for display. The popup's
    // shared pointer keeps it alive after this method returns.
    auto item = std::make_shared<Item>();
    item->template_ = t;
    item->listKind = 38;
    showItemInfo(38, item);
}

void GameScr::showMarketItemInfo() {
    if (!priceStands) return;
    // entry returns a pointer to a shared pointer, hence the two tests below: one for the index,
    // one for an empty stand.
    const auto* stand = entry(*priceStands, selectedIndex);
    if (stand && *stand) showItemInfo(3, (*stand)->item);
}

// ---- the market list's sort

void GameScr::openPriceListMenu() {
    openMenu({command(mResources::sort, kMarketSortMenuAction), command(mResources::buy, kMarketBuyAction)});
}

void GameScr::openPriceSortMenu() {
    openMenu({command(mResources::sortByPrice, kSortByPriceAction), command(mResources::sortByName, kSortByNameAction),
              command(mResources::sortByLevel, kSortByLevelAction)});
}

// Picking a column again switches it between its two directions: 0 becomes 1, then 2, then 1
// again. The other two columns go back to 0, so one column at most decides the order.
void GameScr::stepPriceSort(int n) {
    int* const states[] = {&priceSortState, &nameSortState, &levelSortState};
    // Tested before the loop, since an unknown column would otherwise reset all three states.
    if (n < 0 || n > 2) return;
    for (int i = 0; i < 3; ++i) {
        int& s = *states[i];
        s = i != n ? 0 : s == 1 ? 2 : 1;
    }
    sortPriceList();
}

void GameScr::sortPriceList() {
    // With no column chosen the list keeps the order it already has.
    if (!priceStands || (priceSortState == 0 && nameSortState == 0 && levelSortState == 0)) return;
    // The shared list itself is reordered, so an index kept from before the sort may name another
    // entry afterwards.
    auto& list = *priceStands;
    const auto name = [](const ItemStands& s) -> const std::string& {
        // Static because the lambda returns a reference, which must outlive the call.
        static const std::string none;
        return s.item && s.item->template_ ? s.item->template_->name : none;
    };
    // A stand without an item or template counts as level 0, so it can be compared without a
    // special case.
    const auto level = [](const ItemStands& s) { return s.item && s.item->template_ ? s.item->template_->level : 0; };
    // Entry i and the later entry j swap when they are out of the chosen order. The rules are
    // not a strict weak order, so this exchange sort stands in for std::sort.
    const auto outOfOrder = [&](const ItemStands& a, const ItemStands& b) {
        // State 1 puts the dearer entry first: prices 5 and 9 are out of order and swap to 9, 5.
        // State 2 puts the cheaper one first. Equal prices do not swap.
        if (priceSortState == 1 && a.price < b.price) return true;
        if (priceSortState == 2 && b.price < a.price) return true;
        if (nameSortState != 0) {
            const int c = platform::compareNames(name(a), name(b));
            if (nameSortState == 1 && c > 0) return true;
            if (nameSortState == 2 && c < 0) return true;
        }
        // State 1 puts the highest level first and state 2 the lowest, the same directions as for
        // the price.
        if (levelSortState == 1 && level(a) < level(b)) return true;
        if (levelSortState == 2 && level(a) > level(b)) return true;
        return false;
    };
    // Compares each entry with all later ones, so the work grows with the square of the length. A
    // null entry is never swapped and stays at its index.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[i] && list[j] && outOfOrder(*list[i], *list[j])) std::swap(list[i], list[j]);
}

// ---- the automatic-use settings rows

void GameScr::toggleSettingsRow(int row) {
    // Rows 0 to 2 switch the potions and food, row 3 the buff, and rows 4 to 7 the pick-up
    // choices. Any other row does nothing. The order of these arrays is the order of the rows.
    bool* const potions[] = {&Char::isAHP, &Char::isAMP, &Char::isAFood};
    bool* const pickUps[] = {&Char::isAPickYen, &Char::isAPickYenHpMp, &Char::isAPickYenHpMpMaterial,
                             &Char::isAPickNone};
    if (row >= 0 && row < 3) {
        bool& flag = *potions[row];
        flag = !flag;
        // While the protection state is 1 the flag ends up off whatever it was before, and a
        // message gives the reason.
        if (accountProtectionState == 1) {
            flag = false;
            InfoMe::addInfo(mResources::accountLocked, 20, mFont::font11);
        }
    } else if (row == 3) {
        Char::isABuff = !Char::isABuff;
    } else if (row >= 4 && row < 8) {
        // The pick-up rows exclude each other: switching one on clears the other three. Switching
        // the active one off leaves none on.
        bool& flag = *pickUps[row - 4];
        flag = !flag;
        if (flag)
            for (bool* other : pickUps)
                if (other != &flag) *other = false;
    }
}

// The selected list line is used directly as the row number, so the rows must stay in the order of
// toggleSettingsRow.
void GameScr::toggleAutoSetting() { toggleSettingsRow(listSelected); }

// ---- the conversion cells

void GameScr::putInConvertSlot(int n) {
    // Moves the selected bag item into conversion cell n and returns the item it displaces to the
    // bag. Pointers are moved, not copied, so an item is in one place at a time.
    auto& bag = Char::myChar()->arrItemBag;
    if (!inside(convertSlots, n) || !inside(bag, selectedIndex)) return;
    auto& cell = bag[static_cast<size_t>(selectedIndex)];
    // An empty bag cell stops here, before the slot has been touched, so the item already in the
    // slot stays.
    if (!cell) return;
    auto& slot = convertSlots[static_cast<size_t>(n)];
    // The old item is taken out first, because the next line overwrites the slot.
    auto previous = std::move(slot);
    slot = std::move(cell);
    cell = nullptr;
    if (previous) {
        // Back to its own cell; that cell was emptied when it went into the slot.
        const int own = previous->listIndex;
        if (inside(bag, own) && !bag[static_cast<size_t>(own)]) {
            bag[static_cast<size_t>(own)] = std::move(previous);
        } else {  // its cell is gone or taken: it takes the cell just emptied
            // The index is updated with the move, so that listIndex goes on naming the cell the
            // item lies in.
            previous->listIndex = selectedIndex;
            bag[static_cast<size_t>(selectedIndex)] = std::move(previous);
        }
    }
    // The old commands are dropped before setPanelSoftKeys runs, so none of them stays on a key
    // that it leaves unset.
    left.reset();
    center.reset();
    setPanelSoftKeys();
}

// ---- the painter

void GameScr::drawWrappedText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y,
                              int align) {
    // Draws a text wrapped to the popup's width, holding the lines after the first to the window
    // of the panel's list scroll.
    if (!font) return;
    const int width = infoWidth - (GameCanvas::isTouch && GameCanvas::w >= 320 ? 20 : 10);
    const auto lines = font->wrapToArray(text, width);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int k = static_cast<int>(i);
        // The first line is drawn without a window test and is not counted; only the continuation
        // lines change lineCount.
        if (k == 0) {
            font->drawString(g, lines[i], x, y, align);
            continue;
        }
        // Counted even when the line is then skipped, so the count covers the whole text.
        // textLineY moves for drawn lines only.
        ++lineCount;
        const int scrollY = listScroll.cmy;
        if (y + k * kLine >= scrollY - kLine && k * kLine < scrollY + popupHeight - 44) {
            font->drawString(g, lines[i], x, y + k * kLine, align);
            textLineY += kLine;
        }
    }
}

// The body's wrapped lines: all of them drawn and counted, one every 12 px. The popup is its own
// scroll view and clip, so a line is not held to the panel list's window as drawWrappedText holds
// it (a panel scrolled down, or no panel, would lose the popup's second lines).
void GameScr::drawInfoLines(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y) {
    if (!font) return;
    const int width = infoWidth - (GameCanvas::isTouch && GameCanvas::w >= 320 ? 20 : 10);
    const auto lines = font->wrapToArray(text, width);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The lines after the first are added to the running position here, the first being the
        // caller's. A text of three lines adds 2 to lineCount and 24 to textLineY, so the next row
        // starts below it.
        font->drawString(g, lines[i], x, y + static_cast<int>(i) * kLine, mFont::LEFT);
        if (i == 0) continue;
        ++lineCount;
        textLineY += kLine;
    }
}

void GameScr::paintInfoFrame(mGraphics& g) {
    // The inset shortens the drawn frame without changing infoHeight. The later tests override the
    // earlier ones, and the -2 makes the frame 2 px taller instead.
    int inset = Main::isPC ? 0 : listRowHeight;
    if (panelTab == 4 && !isMarketOpen) inset = 0;
    if (isStoneSplitOpen && panelTab == 0) inset = -2;
    g.setColor(0x000000);
    // Three rectangles from the outside in: black, the outline colour, then the background. Each
    // covers the middle of the one before, so only thin borders remain of the first two.
    g.fillRect(infoX - 2, infoY - 2, infoWidth + 5, infoHeight - inset + 5);
    g.setColor(kFrameOutline);
    g.drawRect(infoX - 1, infoY - 1, infoWidth + 2, infoHeight - inset + 2);
    g.setColor(Paint::COLOR_1);
    g.fillRect(infoX, infoY, infoWidth, infoHeight - inset);
}

void GameScr::layoutInfoSideBox() {
    // Returns without touching the geometry on small screens and on the clan window's first tab,
    // so the size and place the caller has set stay in force there.
    if (!GameCanvas::isLargeScreen || (isClanWindowOpen && panelTab == 0)) return;
    infoHeight = 138;
    infoWidth = popupWidth - 179;
    infoX = popupX + 175;
    infoY = popupY + 33;
    // The trade view puts the box in the middle, between two areas of three rows' width each. With
    // rows of 28 px and a panel 400 px wide it starts 90 px in and is 400 - 168 - 11 = 221 px
    // wide.
    if (isTradeOpen && panelTab == 0) {
        infoX = popupX + 3 * listRowHeight + 6;
        infoWidth = popupWidth - 6 * listRowHeight - 11;
    }
    // Comes last because it overrides the values above: tab 4 gets a low, wide box near the
    // panel's left side, while tab 5 changes only the height.
    if (charPanelOpen) {
        if (panelTab == 4) {
            infoX = popupX + 33;
            infoY = popupY + 87;
            infoWidth = popupWidth - 67;
            infoHeight = 75;
        } else if (panelTab == 5) {
            infoHeight = 161;
        }
    }
}

void GameScr::paintItemInfo(mGraphics& g) {
    // An exception ends here and costs one paint of the popup, not the whole screen.
    try {
        paintItemInfoBox(g);
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintItemInfo ") + e.what());
        // The body may have stopped with the scroll's clip and translation still set, which would
        // displace whatever is painted next.
        resetClip(g);
    }
}

// The item the popup shows: a preview copy one upgrade higher, or with the upgrade a conversion
// would carry over, else the item itself.
std::shared_ptr<Item> GameScr::shownInfoItem() const {
    // The caller must have checked that infoItem is set. A copy is made anew at each paint and the
    // real item is left unchanged.
    const auto& item = infoItem;
    // Below the maximum only: an item at +7 is previewed as +8, and one already at its maximum is
    // shown as it is.
    if (isUpgradePreview && item->upgrade < item->getMaxUpgrade() && panelTab == 0)
        return item->cloneUpgraded(item->upgrade + 1);
    // The carried-over upgrade is shown only when both cells are filled with items of the same
    // type and the second one's level is not lower than the first's. The viewed item must itself
    // be without an upgrade.
    if (isConvertOpen && panelTab == 0 && focusArea == 1 && item->isEquipment() && item->upgrade == 0 &&
        convertSlots.size() >= 2 && convertSlots[0] && convertSlots[1] && convertSlots[0]->template_ &&
        convertSlots[1]->template_ && convertSlots[0]->template_->type == convertSlots[1]->template_->type &&
        convertSlots[1]->template_->level >= convertSlots[0]->template_->level)
        return item->cloneUpgraded(convertSlots[0]->upgrade);
    return item;
}

void GameScr::paintItemInfoBox(mGraphics& g) {
    g.setClip(0, -200, GameCanvas::w, GameCanvas::h + 200);
    // The phase flips on every fifth tick, so a full blink takes ten. It stands before the early
    // returns, so it also runs on while no item is shown.
    if (GameCanvas::gameTick % 5 == 0) blinkPhase = !blinkPhase;
    if (!Main::isPC && isSideTextShown) return;
    // On a large screen with a narrow panel the box stays on the panel with a prompt in it. An
    // open popup is painted over it further down, in the place given by the same layout method.
    if (GameCanvas::isLargeScreen && !isWidePanel() && (isAnyPanelOpen() || isShopPanelOpen())) {
        layoutInfoSideBox();
        paintInfoFrame(g);
        resetClip(g);
        drawWrappedText(g, mFont::font10, mResources::selectItemToView, infoX + infoWidth / 2,
                        infoY + infoHeight / 2 - 20, mFont::CENTER);
    }
    if (!isItemInfoOpen || !infoItem || !infoItem->template_) return;
    const auto item = shownInfoItem();
    if (!item || !item->template_) return;
    const auto& t = *item->template_;
    const bool large = GameCanvas::isLargeScreen;
    const bool detailed = item->expiryTime != 0;
    // The extra level of these types counts from 0 and is shown from 1, so a stored 0 reads " +
    // 1". For other equipment the same field is used as an element.
    const bool mount = item->isType29To33();
    const std::string name = mount ? t.name + " + " + std::to_string(item->extraLevel + 1)
                             : item->upgrade >= 1 ? t.name + " +" + std::to_string(item->upgrade)
                                                  : t.name;

    // Size and place.
    if (!large) {
        if (detailed && item->options)
            for (int i = 0; i < item->options->size(); ++i) {
                // The width is estimated at 5 px per character, so a line of 30 characters asks
                // for 150 px. Code points are counted because accented letters take several bytes
                // in UTF-8.
                const ItemOption o = item->options->get(i);
                if (o.template_)
                    infoWidth = std::max(infoWidth, 5 * static_cast<int>(platform::codePointCount(
                                                            item->showsOptionRange() ? o.getShopOptionString()
                                                                                     : o.getOptionString())));
            }
        infoWidth = std::max(infoWidth, textWidth(mFont::font7, name) + 10);
    }
    // Size first, then place: the 4 px taken off here leave 2 px on each side once the box is
    // centred.
    infoWidth = std::min(infoWidth, GameCanvas::w - 4);
    infoHeight = std::min(infoHeight, GameCanvas::h - 4);
    infoX = viewWidth / 2 - infoWidth / 2;
    infoY = viewHeight / 2 - infoHeight / 2;
    layoutInfoSideBox();
    // Applied after layoutInfoSideBox, which may have set a new position.
    infoX = std::max(infoX, 2);
    infoY = std::max(infoY, 2);
    paintInfoFrame(g);
    // Widens a small-screen popup for a line found while painting. The frame is already drawn by
    // then, so the new width shows in the frame at the next paint.
    const auto fit = [&](const std::shared_ptr<mFont>& font, const std::string& text, int spare) {
        if (!large) infoWidth = std::max(infoWidth, textWidth(font, text) + spare);
    };

    if (isClanWindowOpen && panelTab == 0) {
        paintClanStageInfo(g);
    } else {
        // From here on the body is clipped and moved by the scroll. Off the desktop the clip ends
        // 23 px earlier at the bottom.
        infoScroll.setClip(g, infoX, infoY + 2, infoWidth, infoHeight - 2 - (Main::isPC ? 0 : 23));
        // lineCount becomes the length of the scroll at the end. Each row below must raise it, or
        // the last lines could not be scrolled into view.
        lineCount = 3;
        textLineY = infoY + 3;
        const int x = infoX + 8;
        // Moves down before drawing, so textLineY always names the last row drawn. A missing font
        // still takes its row.
        const auto line = [&](const std::shared_ptr<mFont>& font, const std::string& text) {
            textLineY += kLine;
            ++lineCount;
            if (font) font->drawString(g, text, x, textLineY, mFont::LEFT);
        };
        // Counts the first line itself and leaves the continuation lines to drawInfoLines.
        const auto wrappedLine = [&](const std::shared_ptr<mFont>& font, const std::string& text) {
            textLineY += kLine;
            ++lineCount;
            drawInfoLines(g, font, text, x, textLineY);
        };
        const auto me = Char::myChar();
        // With no class set this is -1, which matches none of the class requirements below.
        const int ownClass = me->nClass ? me->nClass->classId : -1;

        // Name, picture and the white blink of the highest upgrades.
        auto nameFont = mFont::font7;
        if (mount && item->extraLevel > 0) nameFont = bandFont(item->extraLevel);
        // Tested second, so an upgrade decides the colour even where an extra level has already
        // set one.
        if (item->upgrade > 0) nameFont = bandFont(item->upgrade);
        const int nameY = textLineY;
        drawInfoLines(g, nameFont, name, x, nameY);
        if (item->image) g.drawImage(item->image, infoX + infoWidth / 2, textLineY + infoHeight - 10,
                                     mGraphics::HCENTER | mGraphics::BOTTOM);
        if (item->upgrade >= 15 && !mount && !blinkPhase) {
            // Redrawn from its first line; the running position and count stay as they were.
            const int y = textLineY, count = lineCount;
            drawInfoLines(g, mFont::font7, name, x, nameY);
            textLineY = y;
            lineCount = count;
        }

        // The marks row.
        const int visibleMarks = std::max(1, (infoWidth - 12) / 10 + 1);
        const auto mark = [&](int id, int k) {
            SmallImage::drawSmallImage(g, id, infoX + 12 + 10 * k, textLineY + 5, 0,
                                       mGraphics::HCENTER | mGraphics::VCENTER);
        };
        if (mount) {
            textLineY += kLine;  // the row moves the lines below it, the scroll keeps its length
            const int n = std::clamp(item->extraLevel + 1, 0, visibleMarks);
            for (int k = 0; k < n; ++k) mark(kBareMark, k);
        } else if (item->isEquipment()) {
            textLineY += kLine;
            ++lineCount;
            if (item->upgrade <= 0) {
                mark(kBareMark, 0);
            } else {
                const Marks m = bandMarks(item->upgrade);
                // One mark per two upgrades plus one, and a different one at the end for an odd
                // upgrade: +9 gives 9 / 2 + 1 = 5 marks and the extra.
                const int n = std::min(item->upgrade / 2 + 1, visibleMarks);
                const int markId = blinkPhase && m.markBlink ? m.markBlink : m.mark;
                for (int k = 0; k < n; ++k) mark(markId, k);
                // Below 4 only +3 gets the extra mark, so +1 shows a single mark and +2 shows two.
                const bool extra = item->upgrade < 4 ? item->upgrade == 3 : item->upgrade % 2 == 1;
                if (extra) mark(blinkPhase && m.extraBlink ? m.extraBlink : m.extra, n);
            }
        }

        // Lock, upgrade hint and the requirements.
        line(mFont::font10, item->getLockText());
        if (item->isEquipment())
            if (const auto hint = item->getUpgradeText()) wrappedLine(mFont::font10, *hint);
        // Any other gender value means the item suits both, so no line is written.
        if (t.gender == 0 || t.gender == 1)
            line(t.gender == me->gender ? mFont::font10 : mFont::font13, listText(mResources::genderLabels, t.gender));
        // In this block font13 marks a requirement the player does not meet and font10 one that is
        // met.
        if (me->level >= 0)
            wrappedLine(me->level < t.level ? mFont::font13 : mFont::font10,
                        mResources::requiresLevel + " " + std::to_string(t.level));
        if (const int c = weaponClass(t.id); c > 0)
            if (const auto cls = classes.get(c))
                line(ownClass == c ? mFont::font10 : mFont::font13, mResources::classLabel + " " + cls->name);
        if (!mount && t.id >= 420 && t.id <= 422) {
            // Each element belongs to two neighbouring classes: 421 gives 2, which suits classes 3
            // and 4.
            const int e = t.id - 419;  // 1 fire, 2 water, 3 wind
            const bool suits = ownClass == 2 * e - 1 || ownClass == 2 * e;
            line(suits ? mFont::font10 : mFont::font13, listText(mResources::elementLabels, e));
        }

        // Expiry, description and price.
        if (item->expiryTime > 0) {
            // A negative expiry time gets no such row, yet still counts as received details, so
            // the options appear.
            const std::string text = mResources::expiry + ": " +
                                     (showsRemainingTime(*item) ? item->getRemainingTimeText() : item->getExpiryDateText());
            wrappedLine(mFont::font11, text);
            fit(mFont::font8, text, 10);
        }
        if (!t.description.empty()) wrappedLine(mFont::font10, t.description);
        if (item->isOwnItem() || item->listKind == 37) {
            line(mFont::font11, mResources::replace(mResources::sellPriceKin, dotted(item->salePriceYen)));
        } else if (isBuyPriced(*item)) {
            // One price at most is shown, the first that is set in the order xu, yen, luong.
            if (item->priceXu >= 1) {
                const bool clanShop = item->isClanShopItem();
                const std::string text =
                    mResources::replace(clanShop ? mResources::buyPriceClanCoins : mResources::buyPriceCoins,
                                        dotted(item->priceXu));
                line(mFont::font11, text);
                if (clanShop) fit(mFont::font8, text, 10);
            } else if (item->priceYen >= 1) {
                line(mFont::font11, mResources::replace(mResources::buyPriceKin, dotted(item->priceYen)));
            } else if (item->priceLuong >= 1) {
                line(mFont::font11, mResources::replace(mResources::buyPriceGold, dotted(item->priceLuong)));
            }
        }
        if (item->isEquipment() && item->extraLevel != 0)
            if (const auto* e = entry(mResources::elementLabels, item->extraLevel); e && !e->empty())
                line(mFont::font9, *e);

        // The options once the details are here.
        if (detailed && item->options && !item->options->empty()) {
            // Each group's header is written once, directly before the first option of that group,
            // so the order of the options in the list decides where the headers stand.
            bool hiddenShown = false, levelShown = false;
            for (int i = 0; i < item->options->size(); ++i) {
                const ItemOption o = item->options->get(i);
                // Needed before optionLine, which reads the template without a test.
                if (!o.template_) continue;
                const int type = o.template_->type;
                if (type == 2 && !hiddenShown) {
                    hiddenShown = true;
                    // Here the item's extra level serves as the element that the partner slots
                    // must have.
                    const std::string header = hiddenHeader(t.type, item->extraLevel);
                    line(mFont::font10, header);
                    fit(mFont::font10, header, 15);
                }
                if (type >= 3 && type <= 7 && !levelShown) {
                    levelShown = true;
                    line(mFont::font10, listText(mResources::activationNames, 1));
                }
                const auto [text, font] = optionLine(*item, o);
                wrappedLine(font, text);
            }
        }

        // The card flip's line.
        if (isCardFlipOpen) {
            // The amount is looked up by the selected card's index. If there is none for that
            // index the line is left out.
            if (t.id == kCardYenTemplate) {
                if (const auto* amount = entry(cardAmounts, selectedIndex))
                    line(mFont::font13, VardoUtil::formatNumber(*amount) + " " + mResources::kinWord);
            } else if (t.type >= 0 && t.type <= 9) {
                line(mFont::font11, mResources::maxOptions);
            }
        }
    }

    // The cursor mark and the scroll.
    if (listSelected >= 0 && (!GameCanvas::isTouch || GameCanvas::w <= 319))
        SmallImage::drawSmallImage(g, kCursorIcon, infoX + 1, infoY + listSelected * kLine + 5, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    // Set up after the body because only now is the number of lines known. The setClip call above
    // therefore works with the length from the previous paint.
    infoScroll.configure(lineCount, kLine, infoX, infoY + 2, infoWidth, infoHeight - 4, true, 1);
    resetClip(g);  // the scroll's clip and translation end with the popup
}

// The clan window's first tab: what opening the next stage asks.
void GameScr::paintClanStageInfo(mGraphics& g) {
    // Writes the two texts of the next stage straight into the frame, without the scroll's clip.
    // Without a clan nothing is drawn inside the frame.
    if (!Char::clan) return;
    lineCount = 2;
    // The loop adds 12 before drawing, so the first row lands at infoY + 3, where the item popup's
    // name also starts.
    textLineY = infoY - 9;
    // Every stage open (a count of 5) leaves no row: nothing more to ask.
    const auto* row = entry(mResources::territoryUnlockTable, Char::clan->unlockCount);
    if (!row || row->size() < 2) return;
    // Only the second text is measured; the first is expected to fit in the same width.
    infoWidth = textWidth(mFont::font10, (*row)[1]) + 10;
    for (size_t i = 0; i < 2; ++i) {
        textLineY += kLine;
        ++lineCount;
        if (mFont::font10) mFont::font10->drawString(g, (*row)[i], infoX + 8, textLineY, mFont::LEFT);
    }
}
