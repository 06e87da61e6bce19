// The input side of the item panels and list popups: the openers that give a popup its first
// state, the keys, taps and soft keys of the shops, bag, box, crafting and trade grids, the list
// popups' selection, and the two painters the panel painters share (skill details, trade body).
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/Sound.h"
#include "framework/StaticObj.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/InputDlg.h"
#include "ui/Menu.h"
#include "ui/Paint.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"

namespace {

// These codes index GameCanvas::keysPressed and are read through pressed(). The handlers usually
// test them beside the number key for the same direction, so either key gives the same move.
constexpr int kUpKey = 24, kLeftKey = 23, kRightKey = 22, kDownKey = 25;
constexpr int kArrowImage = 942, kEmptyCellImage = 154, kTabArrowImage = 989;
// Transform given to the left tab arrow in paintPopupTitle, so one image serves both sides of the
// title.
constexpr int kMirror = 2;
constexpr int kAnchorCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kSettingsRows = 8;

std::shared_ptr<Command> command(const std::string& caption, int id, const ActionObject& p = {}) {
    return std::make_shared<Command>(caption, id, p);
}

void clickSound() { Sound::play(Sound::sound1, 0.5F); }

// The range test comes before the array read, so a key code outside the table simply counts as not
// pressed.
bool pressed(int key) { return key >= 0 && key < GameCanvas::kKeyCount && GameCanvas::keysPressed[static_cast<size_t>(key)]; }

// Returns null both for an index outside the list and for an empty cell, so callers need a single
// test. This matters because selectedIndex can be -1, for instance after a change of market
// category.
template <class T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

// Slot vectors keep null entries for empty cells, so their size says nothing about content; this
// looks for a real piece.
template <class T>
bool anyFilled(const std::vector<std::shared_ptr<T>>& list) {
    return std::any_of(list.begin(), list.end(), [](const auto& it) { return it != nullptr; });
}

// Needs the player's character to exist, since the bag is reached through it without a test. The
// index itself may be anything, as at() checks it.
std::shared_ptr<Item> bagItemAt(int index) { return at(Char::myChar()->arrItemBag, index); }

// The nineteen shops of one goods list each, in painter order, with their list.
struct SingleShop {
    // Both members point at the static variables themselves, so the table is built once and still
    // shows the current state. The pointed-to list may be unset until its goods arrive, so test it
    // before use.
    bool* open;
    GameScr::ShopItems* items;
};
// getMaxIndex takes the first open entry and stops, so the order decides which list counts if two
// flags are ever set together. A shop added here is also picked up by isShopPanelOpen and by the
// list taps.
const SingleShop kSingleShops[] = {
    {&GameScr::isHatShopOpen, &GameScr::hatShopItems},
    {&GameScr::isHatShop2Open, &GameScr::hatShop2Items},
    {&GameScr::isShirtShopOpen, &GameScr::shirtShopItems},
    {&GameScr::isShirtShop2Open, &GameScr::shirtShop2Items},
    {&GameScr::isGloveShopOpen, &GameScr::gloveShopItems},
    {&GameScr::isGloveShop2Open, &GameScr::gloveShop2Items},
    {&GameScr::isTrouserShopOpen, &GameScr::trouserShopItems},
    {&GameScr::isTrouserShop2Open, &GameScr::trouserShop2Items},
    {&GameScr::isShoeShopOpen, &GameScr::shoeShopItems},
    {&GameScr::isShoeShop2Open, &GameScr::shoeShop2Items},
    {&GameScr::isNecklaceShopOpen, &GameScr::necklaceShopItems},
    {&GameScr::isRingShopOpen, &GameScr::ringShopItems},
    {&GameScr::isPendantShopOpen, &GameScr::pendantShopItems},
    {&GameScr::isAmuletShopOpen, &GameScr::amuletShopItems},
    {&GameScr::isWeaponShopOpen, &GameScr::weaponShopItems},
    {&GameScr::isMedicineShop2Open, &GameScr::medicineShop2Items},
    {&GameScr::isMedicineShopOpen, &GameScr::medicineShopItems},
    {&GameScr::isFoodShopOpen, &GameScr::foodShopItems},
    {&GameScr::isFoodShop2Open, &GameScr::foodShop2Items},
};

bool anySingleShopOpen() {
    return std::any_of(std::begin(kSingleShops), std::end(kSingleShops), [](const SingleShop& s) { return *s.open; });
}

// Tab 0 of these panels is a grid of 24 cells (the refine family) or of 18 (the inlay family).
bool refineFamilyOpen() {
    return GameScr::isStoneRefineOpen || GameScr::isCrystalRefineOpen || GameScr::isStoneSplitOpen ||
           GameScr::isEnhanceOpen || GameScr::isTransferOpen || GameScr::isGemRefineOpen;
}
bool inlayFamilyOpen() { return GameScr::isGemInlayOpen || GameScr::isUpgradeOpen || GameScr::isConvertOpen; }

// The transfer panel takes only a piece raised above 13.
bool isSlotPieceAccepted() {
    // An empty slot is refused in every case. In the transfer panel an upgrade of 13 is refused
    // and 14 is accepted; with that panel closed the upgrade level plays no part.
    const auto& piece = GameScr::mainSlotItem;
    return piece && (!GameScr::isTransferOpen || piece->upgrade > 13);
}

bool crystalRefineReady() { return GameScr::countCrystalRefine().readyToStart(); }

// Moves an index one step with wrapping inside 0 .. count - 1.
int wrapStep(int index, int step, int count) {
    // An empty list leaves the index alone, so no caller gets -1 from count - 1. With 8 rows,
    // stepping -1 from 0 gives 7 and +1 from 7 gives 0. A stale index is pulled back too: 12
    // stepped by -1 among 8 rows gives 11, which is past the end and becomes 0.
    if (count <= 0) return index;
    if (index + step < 0) return count - 1;
    if (index + step > count - 1) return 0;
    return index + step;
}

// Sends panelTab as it stands, so callers must wrap it into the category range first.
void requestStoneCategory() { Service::getInstance().requestNpcMenuAction(0, 28, 0, GameScr::panelTab); }

// The bag tab: "Select" with the panel's bag action on a bag item, else no left key.
void setBagTabKey(GameScr& s, int bagAction, bool clearInfo) {
    // An empty cell removes the left key in both modes. clearInfo decides whether the item window
    // closes as well; panels that pass false leave it as it was.
    if (bagItemAt(GameScr::selectedIndex)) {
        s.left = command(mResources::select, bagAction);
    } else {
        s.left = nullptr;
        if (clearInfo) GameScr::isItemInfoOpen = false;
    }
}

// Uses kind 3 even for pieces lying in a slot; getItemFocus reads that same number as the bag.
void showPiece(GameScr& s, const std::shared_ptr<Item>& piece, int action, bool withPiece) {
    s.offerViewKey(piece, action, withPiece, 3);
}

}  // namespace

// Walks the slots in order and skips empty ones and items without a template. The result is
// computed afresh on each call, so it can't go stale when a slot changes.
GameScr::CrystalRefineCounts GameScr::countCrystalRefine() {
    CrystalRefineCounts n;
    for (const auto& it : refineSlots) {
        if (!it || !it->template_) continue;
        if (it->template_->id == 456) ++n.rare;
        if (it->template_->id == 455) ++n.common;
        if (it->template_->type == 26) {
            ++n.stones;
            // Holds the id of the last type 26 item met. The separate count lets complete() insist
            // on exactly one such item.
            n.stoneId = it->template_->id;
        }
        // Stopping as soon as a recipe is filled keeps the counts at the exact values complete()
        // compares with. With twelve items of id 455 the loop ends at common 9 and complete()
        // holds; counting on to 12 would make its test for 9 fail.
        if (n.rare > 8 || n.common > 8 || (n.stoneId == 10 && n.common > 2) || (n.stoneId == 11 && n.rare > 2)) break;
    }
    return n;
}

// Tests for exact amounts, while readyToStart() accepts those or more. Each set that passes here
// also passes there, but not the other way round: stoneId 10 with common 5 is ready yet not
// complete.
bool GameScr::CrystalRefineCounts::complete() const {
    return rare == 9 || common == 9 || (stones == 1 && stoneId == 10 && common == 3) ||
           (stones == 1 && stoneId == 11 && rare == 3);
}

bool GameScr::CrystalRefineCounts::readyToStart() const {
    // For whole numbers, "> 8" means at least 9 and "> 2" at least 3. The stone branch takes
    // either count, whichever stone above id 9 was found.
    return rare > 8 || common > 8 || (stoneId > 9 && (rare > 2 || common > 2));
}

// On a large screen the details open at once, center is left alone and a null item does nothing.
// On a small screen center is set even for a null item, and without touch its caption is empty
// although the action still works.
void GameScr::offerViewKey(const std::shared_ptr<Item>& item, int action, bool withItem, int kind) {
    if (GameCanvas::isLargeScreen) {
        if (item) showItemInfo(kind, item);
        return;
    }
    center = command(GameCanvas::isTouch ? mResources::view : "", action, withItem ? ActionObject(item) : ActionObject{});
}

// ---- openers

void GameScr::openTextInfo(const std::string& title, const std::string& text, bool shorter) {
    InfoDlg::hide();
    isTextInfoOpen = true;
    isPopupShown = true;
    listSelected = 0;
    // The popup is sized before the lines below because the 60 pixel cut and the wrap width both
    // start from its dimensions. Wrapping earlier would use the width of whatever popup was open
    // before.
    centerPopup(200, panelTab == 4 ? 200 : 176);
    if (shorter) popupHeight -= 60;
    right = command(mResources::close, kTextInfoCloseAction);
    left = nullptr;
    center = nullptr;
    textTitle = title;
    // Without the font there is nothing to measure with, so the popup opens with its title and no
    // lines.
    textLines = mFont::font8 ? mFont::font8->wrapToVector(text, popupWidth - 30) : MyVector<std::string>{};
}

// On a PC the chat list stays open and only the chat field's centre key is dropped; elsewhere the
// text popup and the list close too. With no chat list open nothing changes.
void GameScr::cancelChat() {
    if (!isChatListOpen) return;
    if (!Main::isPC) {
        closeTextInfo();
        isChatListOpen = false;
    }
    ChatTextField::getInstance()->center = nullptr;
}

void GameScr::openPlayerList() {
    // The panels are closed before this popup sets its own flags, so that closing can't wipe the
    // state set below.
    closePanels();
    // Character ids from 1 up count as a wanted character, and its row is preselected. Anything
    // lower is normalised to -1 and the list starts on its first row.
    if (pendingFocusCharId >= 1) {
        listSelected = Char::findCharIndexById(pendingFocusCharId);
    } else {
        listSelected = 0;
        pendingFocusCharId = -1;
    }
    isPlayerListOpen = true;
    isPopupShown = true;
    centerPopup(175, Main::isPC ? 200 : 200 - listRowHeight);
    right = cmdClose;
}

// The menu key is there on each row, while the select key needs an entry whose name differs from
// the player's own. center is cleared first, so moving onto one's own party can't keep the key of
// the previous row.
void GameScr::setFindPartySoftKeys() {
    if (!isFindPartyOpen) return;
    center = nullptr;
    left = command(mResources::menu, kFindPartyMenuAction);
    const auto party = partyFinderList.get(listSelected);
    if (party && party->name != Char::myChar()->name) center = command(mResources::select, kFindPartySelectAction);
}

void GameScr::openStallPanel() {
    isStallOpen = true;
    stallItem = nullptr;
    // A new field is made on each opening, so no text or focus carries over from the last stall.
    inputField = std::make_shared<TField>();
    // Nine digits give at most 999,999,999, which fits a signed 32-bit integer; a tenth digit
    // could go past 2,147,483,647.
    inputField->maxLength = 9;
    inputField->inputType = TField::INPUT_TYPE_NUMERIC;
    inputField->width = 100;
    inputField->height = mScreen::itemHeight + 2;
}

void GameScr::openGemCutPanel() {
    isGemCutOpen = true;
    // mainSlotItem is shared with other panels such as enhance, transfer and stone split, so a
    // piece left over from one of them must not appear here. The gem remove opener clears it for
    // the same reason.
    mainSlotItem = nullptr;
}

void GameScr::openGemRemovePanel() {
    isGemRemoveOpen = true;
    mainSlotItem = nullptr;
}

// ---- the two shared painters

void GameScr::paintSkillDetails(mGraphics& g, const std::shared_ptr<Skill>& skill) {
    const auto me = Char::myChar();
    if (!me || !skill) return;
    const auto line = [&](const std::string& text, const std::shared_ptr<mFont>& font) {
        // The position moves on before drawing and even without a font, so the rows keep their 12
        // pixel spacing in any case.
        textLineY += 12;
        if (font) font->drawString(g, text, contentX + 5, textLineY, mFont::LEFT);
    };
    line(mResources::requiresLevel + " " + std::to_string(skill->level),
         me->level < skill->level ? mFont::font13 : mFont::font10);
    if (skill->template_ && skill->template_->type != 0) {
        lineCount += 4;
        line(mResources::targetCount + ": " + std::to_string(skill->maxFight), mFont::font10);
        line(mResources::mpCost + ": " + std::to_string(skill->manaUse), mFont::font10);
        line(mResources::rangeWord + ": " + std::to_string(skill->dx), mFont::font10);
        line(mResources::cooldown + ": " + skill->getCoolDownText() + " " + mResources::secondWord, mFont::font10);
    }
    lineCount += 1;
}

void GameScr::paintPopupTitle(mGraphics& g, const std::string& title, bool arrows) {
    // A title sent by the server replaces the caller's title whenever it isn't empty. The
    // reference avoids a copy and is valid because both strings outlive the call.
    const std::string& text = serverPanelTitle.empty() ? title : serverPanelTitle;
    const int cx = viewWidth / 2, w = mFont::font16 ? mFont::font16->getWidth(text) : 0;
    g.setColor(Paint::COLOR_3);
    g.fillRect(cx - w / 2 - 12, popupY + 5, w + 22, 24);
    // The arrows show while the tab bar has the focus, and at all times on touch screens, where
    // they can be tapped whatever has the focus.
    if (arrows && (focusArea == 0 || GameCanvas::isTouch)) {
        // Shifts both arrows outwards by 2 pixels for four ticks out of eight, which makes them
        // pulse. With a text width of 80 they sit at cx - 62 and cx + 60 when at rest.
        const int s = GameCanvas::gameTick % 8 < 4 ? 2 : 0;
        SmallImage::drawSmallImage(g, kTabArrowImage, cx - w / 2 - 22 - s, popupY + 17, kMirror, kAnchorCentre);
        SmallImage::drawSmallImage(g, kTabArrowImage, cx + w / 2 + 20 + s, popupY + 17, 0, kAnchorCentre);
    }
    g.setColor(focusArea == 0 ? Paint::COLOR_5 : Paint::COLOR_4);
    g.drawRect(cx - w / 2 - 12, popupY + 5, w + 22, 24);
    if (mFont::font16) mFont::font16->drawString(g, text, cx, popupY + 9, mFont::CENTER);
}

// The item must not be null; paintGrid checks each cell before calling. The caller must also be
// ready to catch, since an item without a template throws.
void GameScr::paintTradeItemCell(mGraphics& g, const std::shared_ptr<Item>& item, int x, int y) {
    const int r = listRowHeight, cx = x + r / 2, cy = y + r / 2;
    // Only unlocked items get the filled background. It starts one pixel inside the cell, so the
    // grid's border stays visible.
    if (!item->locked) {
        g.setColor(0x002F33);
        g.fillRect(x + 1, y + 1, r - 1, r - 1);
    }
    // The frame is stored in the item and moves on at each sixth tick, running 0, 1, 2 and back to
    // 0 in 18 ticks.
    if (GameCanvas::gameTick % 6 == 0) item->iconFrame = (item->iconFrame + 1) % 3;
    if (item->hasOption155() && GameCanvas::imgBig4) g.drawImage(GameCanvas::imgBig4, cx, cy, kAnchorCentre);
    // The exception ends up in paintTradeBody, which logs it and gives up the rest of that frame.
    if (!item->template_) throw std::logic_error("an item without a template");
    SmallImage::drawSmallImageFrame(g, item->template_->iconId, cx, cy, 0, kAnchorCentre, item->iconFrame);
    if (item->quantity > 1 && mFont::font17)
        mFont::font17->drawString(g, std::to_string(item->quantity), x + r, y + r - mFont::font17->getHeight(),
                                  mFont::RIGHT);
}

// Paints both halves with the same helpers, which read contentX and contentY as members. Each half
// must therefore set contentX before it calls paintGrid, and after the call contentX is left on
// the partner's grid.
void GameScr::paintTradeBody(mGraphics& g, const std::vector<std::string>& tabNames) {
    try {
        const int r = listRowHeight;
        const bool pc = Main::isPC;
        const auto me = Char::myChar();
        const auto drawText = [&](const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
            if (font) font->drawString(g, text, x, y, align);
        };
        const auto coins = [](int n) { return VardoUtil::formatNumber(std::to_string(n)) + " " + mResources::coinWord; };
        // One 4 x 3 grid at contentX, contentY with its background by the side's step.
        const auto paintGrid = [&](int step, const std::vector<std::shared_ptr<Item>>& items, bool focused) {
            static constexpr int kStepColours[] = {0x000000, 0x03382A, 0x0C4B3A};
            // The clamp keeps a trade step outside 0 to 2 from reading past the three colours;
            // such a step takes the colour of the nearer end.
            g.setColor(kStepColours[std::clamp(step, 0, 2)]);
            g.fillRect(contentX - 1, contentY - 1, 3 * r + 3, 4 * r + 3);
            for (int row = 0; row < 4; ++row)
                for (int c = 0; c < 3; ++c) {
                    const int x = contentX + c * r, y = contentY + row * r;
                    SmallImage::drawSmallImage(g, kEmptyCellImage, x + r / 2, y + r / 2, 0, kAnchorCentre);
                    g.setColor(0xBB6611);
                    g.drawRect(x, y, r, r);
                }
            // Both grids share selectedIndex, so the focused flag decides which one shows the
            // frame. Index 7 gives column 7 % 3 = 1 and row 7 / 3 = 2. A negative index draws no
            // frame.
            if (focused && selectedIndex >= 0) {
                g.setColor(0xFFFFFF);
                g.drawRect(contentX + selectedIndex % 3 * r, contentY + selectedIndex / 3 * r, r, r);
            }
            // Entries beyond the twelfth have no cell and are not painted, and empty entries are
            // skipped, so an item keeps the cell of its index.
            for (int k = 0; k < static_cast<int>(items.size()) && k < 12; ++k)
                if (const auto& it = items[static_cast<size_t>(k)])
                    paintTradeItemCell(g, it, contentX + k % 3 * r, contentY + k / 3 * r);
        };
        // Draws the numbers 1 to 3 with an arrow between neighbours. step counts from 0, so step 1
        // highlights the number 2, and a step of 3 or more highlights none.
        const auto markers = [&](int x0, int dx, int arrowDx, int step, int stepRow) {
            for (int i = 0; i < 3; ++i) {
                const int x = x0 + 20 * i + dx;
                drawText(i == step ? mFont::font9 : mFont::font12, std::to_string(i + 1), x, stepRow, mFont::LEFT);
                if (i < 2)
                    SmallImage::drawSmallImage(g, kArrowImage, x0 + 20 * i + arrowDx, stepRow + 7, 0,
                                               StaticObj::VCENTER_HCENTER);
            }
        };

        GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
        // A tab index outside the names falls back to the first tab; the empty list is handled
        // separately below, so the lookup stays in range.
        const int tab = panelTab >= 0 && panelTab < static_cast<int>(tabNames.size()) ? panelTab : 0;
        paintPopupTitle(g, tabNames.empty() ? std::string{} : tabNames[static_cast<size_t>(tab)], tabNames.size() > 1);

        contentX = popupX + 3;
        contentY = popupY + 45;
        gridRows = 4;
        // On a PC the coins are written just below the grid at 4 * r + 4, so the step row moves
        // down to 4 * r + 20. Elsewhere the coins stand above the grid and the step row can follow
        // it directly.
        const int stepRow = pc ? contentY + 4 * (r + 3) + 8 : contentY + 4 * r;
        const int nameY = contentY - (pc ? 14 : 26);
        const int right = popupX + popupWidth - 2;

        drawText(mFont::font11, me->name, contentX + 1, nameY, mFont::LEFT);
        markers(contentX, pc ? 2 : 5, pc ? 14 : 17, tradeState, stepRow);
        if (pc) {
            drawText(mFont::font10, coins(tradeCoins), contentX, contentY + 4 * r + 4, mFont::LEFT);
        } else {
            drawText(mFont::font10, coins(tradeCoins), contentX, contentY - 14, mFont::LEFT);
            drawText(mFont::font10, coins(tradePartnerCoins), right, contentY - 14, mFont::RIGHT);
        }
        paintGrid(tradeState, tradeOwnItems, focusArea == 1);

        gridRows = 4;
        // From here on the shared origin belongs to the partner's grid, which is three cells wide
        // and ends 2 pixels inside the popup's right edge.
        contentX = popupX + popupWidth - 3 * r - 2;
        drawText(mFont::font11, tradePartnerName, right, nameY, mFont::RIGHT);
        markers(popupX + popupWidth - 54, 0, 12, tradePartnerState, stepRow);
        if (pc) drawText(mFont::font10, coins(tradePartnerCoins), right, contentY + 4 * r + 4, mFont::RIGHT);
        paintGrid(tradePartnerState, tradePartnerItems, focusArea == 2);

        // tradeAcceptTime is compared in whole seconds, so the millisecond clock is divided first.
        const int64_t now = mSystem::millisSinceEpoch() / 1000;
        const int64_t left = tradeAcceptTime - now;
        std::string bottom;
        // The countdown needs both sides at step 1. With an accept time of 1005 and a clock of
        // 1000 it shows 5; at 1005 nothing is left and the text goes away, which is the same
        // moment setItemPanelSoftKeys starts to offer the accept key.
        if (left >= 1 && tradeState == 1 && tradePartnerState == 1)
            bottom = mResources::waitShort + " " + std::to_string(left) + " " + mResources::secondWord;
        else if (tradeState == 0)
            bottom = mResources::goToInventoryToChoose;
        if (!bottom.empty())
            drawText(mFont::font10, bottom, popupX + popupWidth / 2, popupY + popupHeight - 15, mFont::CENTER);
    } catch (const std::exception& e) {
        // The failure costs only the rest of this frame; whatever was drawn before the exception
        // stays on screen.
        Out::logDebug(std::string("loi tai paintTradeBody ") + e.what());
    }
}

// ---- the panel queries

GameScr::ShopItems* GameScr::shopList(int kind) {
    switch (kind) {
        case 2: return &weaponShopItems;
        case 6: return &medicineShop2Items;
        case 7: return &medicineShopItems;
        case 8: return &foodShopItems;
        case 9: return &foodShop2Items;
        case 14: return &shopItems14;
        case 15: return &shopItems15;
        case 16: return &necklaceShopItems;
        case 17: return &ringShopItems;
        case 18: return &pendantShopItems;
        case 19: return &amuletShopItems;
        case 20: return &hatShopItems;
        case 21: return &hatShop2Items;
        case 22: return &shirtShopItems;
        case 23: return &shirtShop2Items;
        case 24: return &gloveShopItems;
        case 25: return &gloveShop2Items;
        case 26: return &trouserShopItems;
        case 27: return &trouserShop2Items;
        case 28: return &shoeShopItems;
        case 29: return &shoeShop2Items;
        case 32: case 52: return &shopItems32;
        case 34: return &clanShopItems;
        case 35: return &treasureShopItems;
        default: return nullptr;
    }
}

// handleInfoWindowKeys returns at once when this is false, so a new item panel gets neither keys
// nor taps until its flag is added here.
bool GameScr::isShopPanelOpen() {
    return isAutoSettingsOpen || isShopOpen || isCardFlipOpen || isTreasureShopOpen || anySingleShopOpen() ||
           isUpgradeOpen || isMarketOpen || isStallOpen || isConvertOpen || isStoneSplitOpen || isEnhanceOpen ||
           isTransferOpen || isStoneRefineOpen || isCrystalRefineOpen || isBoxOpen || isTradeOpen ||
           isGemRefineOpen || isGemInlayOpen || isDeliveryOpen || isGemCutOpen || isGemRemoveOpen;
}

// Turns a kind number and the shared selectedIndex into the item under the cursor. It gives null
// for no selection, an empty cell, an index past the end, an unknown kind or a shop list that
// isn't loaded.
std::shared_ptr<Item> GameScr::getItemFocus(int kind) {
    if (selectedIndex < 0) return nullptr;
    const auto me = Char::myChar();
    switch (kind) {
        case 3: return at(me->arrItemBag, selectedIndex);
        case 4: return at(me->arrItemBox, selectedIndex);
        // Worn items are shown page by page, so the cell number is shifted by the page's offset:
        // cell 2 with an offset of 10 reads entry 12.
        case 5: return viewedChar ? at(viewedChar->arrItemBody, selectedIndex + equipPageOffset) : nullptr;
        case 10: case 47: return at(materialSlots, selectedIndex);
        case 11: case 43: return at(refineSlots, selectedIndex);
        case 44: case 45: case 46: case 48: return at(workSlots, selectedIndex);
        default: {
            const auto* list = shopList(kind);
            return list && *list ? at(**list, selectedIndex) : nullptr;
        }
    }
}

// Gives the number of cells the cursor may visit, not the number of items. Cursor moves rely on
// full rows, so the count is rounded up, and empty cells can be selected too.
int GameScr::getMaxIndex() {
    int n = 0;
    try {
        const auto size = [](const ShopItems* list) { return list && *list ? static_cast<int>((*list)->size()) : 0; };
        if (isTreasureShopOpen) {
            n = size(&treasureShopItems);
        } else if (isShopOpen) {
            const auto* list = panelTab == 0 ? &shopItems14
                               : panelTab == 1 ? &shopItems15
                               : panelTab == 2 || panelTab == 52 ? &shopItems32
                                                                 : nullptr;
            n = size(list);
        } else {
            for (const auto& shop : kSingleShops)
                if (*shop.open) {
                    n = size(shop.items);
                    break;
                }
        }
        // These two lines override the shop count on purpose and in this order: the box replaces
        // it, then tab 1 replaces both with the bag. The general shop is exempt because its tab 1
        // is another goods list.
        if (isBoxOpen) n = static_cast<int>(Char::myChar()->arrItemBox.size());
        if (panelTab == 1 && !isShopOpen) n = static_cast<int>(Char::myChar()->arrItemBag.size());
        // Prevents a division by zero below. The exception is caught in this method, so the count
        // stays unrounded and the limits after the catch still apply.
        if (gridColumns <= 0) throw std::domain_error("no grid columns");
        // Fills up the last row: 31 items in 6 columns become 6 * (31 / 6 + 1) = 36 cells, while
        // 30 stay 30.
        if (n % gridColumns != 0) n = gridColumns * (n / gridColumns + 1);
    } catch (const std::exception& e) {
        Out::logDebug(std::string(" loi tai getMaxIndex  ") + e.what());
    }
    // These panels have fixed grids on tab 0, so whatever was counted above is ignored for them.
    if (panelTab == 0) {
        if (refineFamilyOpen()) return 24;
        if (inlayFamilyOpen()) return 18;
    }
    // At least 30 cells are reported, so an empty or short list still has a grid to move through.
    return std::max(n, 30);
}

// ---- soft keys and tab bar of the item panels

void GameScr::setItemPanelSoftKeys() {
    right = cmdClose;  // the panel stays closable whatever its other keys
    left = nullptr;
    // The card panel gets the close key alone and skips the tab handling below, so direction keys
    // don't change its tab here.
    if (isCardFlipOpen) return;
    const auto me = Char::myChar();
    const bool tab0 = panelTab == 0, tab1 = panelTab == 1;
    const auto showSlotPiece = [this](const std::shared_ptr<Item>& piece) {
        showPiece(*this, piece, kSlotViewAction, true);
    };

    if (isBoxOpen && boxText.empty()) left = command(mResources::menu, tab0 ? kBoxMenuAction : kBoxMenuBagAction);
    if (isTradeOpen && tab1 && tradeState == 0) left = cmdTradeCoins;
    // These panels either set their own key for tab 1 or need none, so the sort key goes only to
    // the remaining ones.
    const bool ownSecondTab = isBoxOpen || isShopOpen || isTreasureShopOpen || isStoneRefineOpen ||
                              isCrystalRefineOpen || isUpgradeOpen || isConvertOpen || isStoneSplitOpen ||
                              isEnhanceOpen || isTransferOpen || isTradeOpen || isMarketOpen || isStallOpen ||
                              isGemRefineOpen || isGemInlayOpen || isDeliveryOpen || isGemCutOpen;
    if (tab1 && !ownSecondTab) left = cmdSort;
    if (isEnhanceOpen || isTransferOpen) {
        if (tab0 && focusArea == 1) {
            if (mainSlotItem)
                left = isSlotPieceAccepted() ? command(mResources::select, kSlotSelectAction) : cmdGetOut2;
            else
                isItemInfoOpen = false;
            showSlotPiece(mainSlotItem);
        } else if (tab0 && focusArea == 2) {
            if (const auto entry = at(workSlots, selectedIndex)) {
                showSlotPiece(entry);
                // This key survives only without an accepted main piece, since the next condition
                // replaces it with select.
                if (isEnhanceOpen) left = command(mResources::putOut, kWorkSlotGetOutAction);
            }
            if (isSlotPieceAccepted()) left = command(mResources::select, kWorkSlotSelectAction);
        } else if (tab1) {
            if (bagItemAt(selectedIndex))
                left = command(mResources::select, isEnhanceOpen ? kSplitEnhanceBagSelectAction : kTransferBagSelectAction);
            else
                isItemInfoOpen = false;
        }
    }
    if (isCrystalRefineOpen && tab0 && crystalRefineReady()) left = command(mResources::start, kCrystalRefineStartAction);
    // Counts filled slots rather than the vector's size, because empty slots stay in it as null. A
    // single stone isn't enough to start.
    if (isStoneRefineOpen && tab0 &&
        std::count_if(refineSlots.begin(), refineSlots.end(), [](const auto& it) { return it != nullptr; }) >= 2)
        left = command(mResources::start, kStoneRefineStartAction);
    if (isUpgradeOpen && tab0 && upgradeSlotItem && anyFilled(materialSlots)) {
        // Once the equipment and at least one material are in, right gets the start action too,
        // with no caption, in place of the close key set at the top.
        right = command("", kUpgradeStartAction);
        left = command(mResources::start, kUpgradeStartAction);
    }
    if (isGemInlayOpen && tab0 && upgradeSlotItem && mainSlotItem && anyFilled(materialSlots)) {
        right = command("", kGemInlayStartAction);
        left = command(mResources::start, kGemInlayStartAction);
    }
    // Selling needs a piece, some text in the number field and at least 5000 xu.
    if (isStallOpen && tab0 && stallItem && inputField && !inputField->text.empty() && me->xu > 4999)
        left = command(mResources::sell, kStallSellAction);
    if (isGemCutOpen && tab0 && mainSlotItem) {
        const int level = mainSlotItem->upgrade;
        // The level is the index into the cost table, so it is range-checked before the lookup. A
        // piece whose level has no entry gets no start key.
        if (level >= 0 && level < static_cast<int>(gemCutCost.size()) && me->xu >= gemCutCost[static_cast<size_t>(level)])
            left = command(mResources::start, kGemCutStartAction);
    }
    // The test for an empty list is needed because all_of is true for an empty range, which would
    // offer the start key with no slots at all.
    if (isConvertOpen && tab0 && focusArea == 0 && !convertSlots.empty() &&
        std::all_of(convertSlots.begin(), convertSlots.end(), [](const auto& it) { return it != nullptr; }))
        left = command(mResources::start, kConvertStartAction);
    if (isStoneSplitOpen && tab0 && mainSlotItem && mainSlotItem->upgrade >= 1)
        left = command(mResources::start, kStoneSplitStartAction);
    if (isTradeOpen && tab0) {
        const int64_t now = mSystem::millisSinceEpoch() / 1000;
        // Accepting needs the player at step 1, the partner at step 1 or later and the waiting
        // time over. At step 0 the only offer is to lock.
        if (tradeState == 1 && tradePartnerState >= 1 && now >= tradeAcceptTime)
            left = cmdTradeAccept;
        else if (tradeState == 0)
            left = cmdTradeLock;
    }

    // The keys of the tab bar.
    const bool down = pressed(Key::NUM8) || pressed(kDownKey);
    const bool toLeft = pressed(Key::NUM4) || pressed(kLeftKey);
    const bool toRight = pressed(Key::NUM6) || pressed(kRightKey);
    // Down is handled before left and right and returns, so one key pass can't both enter the
    // content and change the tab. The cursor and both scrolls restart so nothing carries over from
    // the last visit.
    if (down) {
        focusArea = 1;
        selectedIndex = 0;
        listSelected = -1;
        listScroll.clear();
        detailScroll.clear();
        setPanelSoftKeys();
        return;
    }
    if (!toLeft && !toRight) return;
    // Moves the tab first and wraps it afterwards, so panelTab may be one out of range until the
    // branches below have run. If both directions are pressed, left wins.
    panelTab += toLeft ? -1 : 1;
    if (isMarketOpen) {
        if (panelTab < 0) panelTab = kStoneCategoryCount - 1;
        if (panelTab > kStoneCategoryCount - 1) panelTab = 0;
        // Must follow the wrapping, as the request carries panelTab. The old price list is dropped
        // and the selection cleared, so the previous category can't be shown or selected while the
        // answer is pending.
        requestStoneCategory();
        priceStands.reset();
        selectedIndex = -1;
    } else if (isTreasureShopOpen || isAutoSettingsOpen) {
        panelTab = 0;
    } else if (toLeft && panelTab < 0) {
        // The general shop wraps over its own number of tabs and the other panels over two: left
        // from tab 0 leads to tab 1, and right from tab 1 back to 0.
        panelTab = isShopOpen ? kGeneralShopTabs - 1 : 1;
    } else if (toRight && panelTab > (isShopOpen ? kGeneralShopTabs - 1 : 1)) {
        panelTab = 0;
    }
    left = nullptr;
    center = nullptr;
    if (isShopOpen) requestPanelList();
    // Asks only while no list is held, so returning to the tab doesn't repeat the request.
    if (isTreasureShopOpen && panelTab == 0 && !treasureShopItems) Service::getInstance().requestPanel(35);
}

// ---- keys inside the item panels

void GameScr::handleInfoWindowKeys() {
    if (GameCanvas::currentDialog || !isShopPanelOpen()) return;
    const bool up = pressed(Key::NUM2) || pressed(kUpKey);
    const bool toLeft = pressed(Key::NUM4) || pressed(kLeftKey);
    const bool toRight = pressed(Key::NUM6) || pressed(kRightKey);
    const bool down = pressed(Key::NUM8) || pressed(kDownKey);
    const bool anyKey = up || toLeft || toRight || down;
    const bool tab0 = panelTab == 0;
    bool moved = false;
    // The scroll target is in pixels, so the row number is multiplied by the row height.
    const auto scrollTo = [](Scroll& s, int index) { s.goTo(index * s.itemSize); };

    if (focusArea == 0) {
        setItemPanelSoftKeys();
    } else if (infoTakesKeys()) {
        // Wraps over lineCount, the number of lines counted while painting. moved stays false, so
        // the soft keys remain while the text is read.
        if (up) listSelected = wrapStep(listSelected, -1, lineCount);
        if (down) listSelected = wrapStep(listSelected, 1, lineCount);
        if (up || down) scrollTo(detailScroll, listSelected);
    } else if (isAutoSettingsOpen) {
        if (up) listSelected = wrapStep(listSelected, -1, kSettingsRows);
        if (down) listSelected = wrapStep(listSelected, 1, kSettingsRows);
        if (up || down) scrollTo(listScroll, listSelected);
        if (toLeft || toRight) {
            // Steps by 10 and keeps the result within 10 to 90 for values in the percent range. A
            // typed value off the grid lands on the limit near the ends: 15 goes down to 10 and 85
            // goes up to 90.
            const auto percent = [&](int v) { return toLeft ? (v < 20 ? 10 : v - 10) : (v > 80 ? 90 : v + 10); };
            if (listSelected == 0) Char::aHpValue = percent(Char::aHpValue);
            if (listSelected == 1) Char::aMpValue = percent(Char::aMpValue);
            if (listSelected == 2) {
                const int v = Char::aFoodValue;
                // The food levels run 1, 10, 20 and so on up to 70. The step between 1 and 10
                // isn't 10, so both ends are special cases: 10 goes down to 1, 1 goes up to 10,
                // and 70 stays 70.
                Char::aFoodValue = toLeft ? (v <= 10 ? 1 : v - 10) : (v == 1 ? 10 : v > 60 ? 70 : v + 10);
            }
        }
        moved = anyKey;
    } else if (isTradeOpen && tab0) {
        // The two 3 x 4 grids act as one surface. Left from the partner's cell 3 (row 1, column 0)
        // goes to focus 1 and cell 5 (row 1, column 2), and right from there comes back to cell 3.
        // On the outer sides the cursor wraps within its own twelve cells.
        int& i = selectedIndex;
        if (toLeft) {
            if (focusArea == 1) {
                i = wrapStep(i, -1, 12);
            } else if (i % 3 == 0) {
                focusArea = 1;
                i += 2;
            } else {
                --i;
            }
        } else if (toRight) {
            if (focusArea == 2) {
                i = wrapStep(i, 1, 12);
            } else if (i % 3 == 2) {
                focusArea = 2;
                i -= 2;
            } else {
                ++i;
            }
        } else if (down) {
            // Cells 9 to 11 form the last row, so down stops there. Up from the first row leaves
            // the grid for the tab bar.
            if (i <= 8) i += 3;
        } else if (up) {
            if (i >= 3) {
                i -= 3;
            } else {
                i = 0;
                focusArea = 0;
            }
        }
        moved = anyKey;
    } else if (isCardFlipOpen) {
        // A 3 x 3 field: left and right run through all nine cells, while up and down stop at the
        // edge instead of going to the tab bar.
        int& i = selectedIndex;
        if (toLeft) i = wrapStep(i, -1, 9);
        else if (toRight) i = wrapStep(i, 1, 9);
        else if (down) { if (i <= 5) i += 3; }
        else if (up) { if (i >= 3) i -= 3; }
        moved = anyKey;
    } else if (isStallOpen && tab0) {
        // The stall's first tab has no grid: focus 1 is the item cell and 2 the number field, the
        // same numbers the taps set. Both ends are clamped.
        if (up) focusArea = std::max(focusArea - 1, 0);
        else if (down) focusArea = std::min(focusArea + 1, 2);
        moved = up || down;
    } else if (isMarketOpen) {
        if (priceStands && anyKey) {
            const int n = static_cast<int>(priceStands->size());
            int& i = selectedIndex;
            // Left and right jump five entries and go to the other end when they overshoot: with
            // 12 entries, left from 3 gives 11 and right from 8 gives 0. Up decrements inside its
            // condition, so the step happens on each press and only a step above the first entry
            // gives the focus to the tab bar.
            if (toLeft) i = i - 5 < 0 ? n - 1 : i - 5;
            else if (toRight) i = i + 5 >= n ? 0 : i + 5;
            else if (down) i = i + 1 >= n ? 0 : i + 1;
            else if (up && --i < 0) focusArea = 0;
            scrollTo(listScroll, i);
            setPanelSoftKeys();
        }
    } else if (focusArea == 1 && tab0 && (isDeliveryOpen || isGemInlayOpen || isUpgradeOpen || isConvertOpen)) {
        // The upper row has just two slots, so left and right both swap between them. Down enters
        // the grid below at its first cell and up goes to the tab bar.
        if (toLeft) selectedIndex = wrapStep(selectedIndex, -1, 2);
        else if (toRight) selectedIndex = wrapStep(selectedIndex, 1, 2);
        else if (down || up) {
            focusArea = down ? 2 : 0;
            selectedIndex = 0;
        }
        moved = anyKey;
    } else if (focusArea == 1 && tab0 && (isStoneSplitOpen || isEnhanceOpen || isTransferOpen || isGemRefineOpen)) {
        // There is one slot in this row, so left and right do nothing and the soft keys aren't
        // rebuilt for them.
        if (down || up) {
            focusArea = down ? 2 : 0;
            selectedIndex = 0;
        }
        moved = up || down;
    } else if ((isGemCutOpen || isGemRemoveOpen) && tab0) {
        if (up) focusArea = std::max(focusArea - 1, 0);
        else if (down) focusArea = std::min(focusArea + 1, 1);
        moved = up || down;
    } else if (anyKey) {
        // Moves over full rows. With 30 cells in 6 columns, down from 20 gives 26, and down from
        // 26 stays because 32 is past the end. The fallback to one column avoids a division by
        // zero in the scroll below.
        const int m = getMaxIndex(), c = gridColumns > 0 ? gridColumns : 1;
        int& i = selectedIndex;
        if (toLeft) {
            i = i - 1 < 0 ? m - 1 : i - 1;
        } else if (toRight) {
            i = i + 1 > m - 1 ? 0 : i + 1;
        } else if (down) {
            if (i + c <= m - 1) i += c;
        } else if (up) {
            if (i >= 0 && i < c) {
                i = 0;
                const bool slotRowAbove = isGemInlayOpen || isUpgradeOpen || isStoneSplitOpen || isEnhanceOpen ||
                                          isTransferOpen || isConvertOpen || isGemRefineOpen;
                // From the first row, up goes to the slot row in panels that have one above the
                // grid, otherwise straight to the tab bar.
                focusArea = tab0 && slotRowAbove ? 1 : 0;
            } else if (i - c >= 0) {
                i -= c;
            }
        }
        scrollTo(listScroll, i / c);
        moved = true;
    }
    if (moved) {
        // The keys of the old cell are dropped before the new ones are chosen, because several key
        // setters leave left or center untouched for an empty cell.
        left = nullptr;
        center = nullptr;
        setPanelSoftKeys();
    }
    if (GameCanvas::isTouch) handleItemPanelPointer();
    // Pressed and held keys are cleared after each pass, whether used or not, so one press moves
    // the cursor once.
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

// ---- touch

// A click on the settings panel's check boxes and value buttons; true when it took the click.
bool GameScr::settingsTap() {
    // Subtracting cmy turns list positions into screen positions. With yPos 60 and a scroll of 30,
    // the box of row 1 is tested at 60 - 30 + 5 + 30 = 65.
    const int x = listScroll.xPos, y = listScroll.yPos - listScroll.cmy;
    for (int k = 0; k < kSettingsRows; ++k) {
        if (!GameCanvas::isPointerInRect(x + 16, y + 5 + 30 * k, 16, 16)) continue;
        // The release is used up here, so no later handler in the same pass sees it as another
        // tap.
        GameCanvas::isPointerJustReleased = false;
        listScroll.isDragging = false;  // the press was the box's
        toggleSettingsRow(k);
        return true;
    }
    const auto valueButton = [&](int k) { return GameCanvas::isPointerInRect(x + 131, y + 2 + 30 * k, 30, 20); };
    // A value button reacts only while its option is switched on; otherwise the method returns
    // false and the tap can still select the row.
    if (valueButton(0) && Char::isAHP) {
        GameCanvas::inputDlg->show(mResources::percentRange, command(mResources::ok, kAutoHpInputAction),
                                   TField::INPUT_TYPE_NUMERIC);
    } else if (valueButton(1) && Char::isAMP) {
        GameCanvas::inputDlg->show(mResources::percentRange, command(mResources::ok, kAutoMpInputAction),
                                   TField::INPUT_TYPE_NUMERIC);
    } else if (valueButton(2) && Char::isAFood && GameCanvas::menu) {
        MyVector<std::shared_ptr<Command>> choices;
        // The position in foodLevelNames is added to the base action id, so the ids from
        // kAutoFoodChoiceAction to seven above it must stay reserved for these choices, and
        // reordering the names changes what each one triggers.
        for (int i = 0; i < static_cast<int>(mResources::foodLevelNames.size()) && i < 8; ++i)
            choices.add(command(mResources::foodLevelNames[static_cast<size_t>(i)], kAutoFoodChoiceAction + i));
        GameCanvas::menu->open(choices);
    } else {
        return false;
    }
    return true;
}

// Does nothing under an open menu or dialog, so a tap meant for those can't reach the panel
// beneath. The title bar comes first, then the settings panel, then the cells of whichever panel
// is open.
void GameScr::handleItemPanelPointer() {
    if ((GameCanvas::menu && GameCanvas::menu->isShowing) || GameCanvas::currentDialog) return;

    // 1. The tab arrows of the title bar.
    if (GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick &&
        GameCanvas::isPointerInRect(popupX, popupY, popupWidth, tabBarHeight) &&
        (!isItemInfoOpen || GameCanvas::w >= 320)) {
        const auto arrow = [this](int x, int step) {
            if (!GameCanvas::isPointerInRect(x, popupY + 5, 60, 40)) return;
            panelTab += step;
            selectedIndex = 0;
            setPanelSoftKeys();
            clickSound();
        };
        // The two zones run from 80 to 20 pixels left of the middle and from 10 to 70 right of it.
        // They don't overlap, so one tap changes the tab by at most one.
        arrow(halfViewWidth - 80, -1);
        arrow(halfViewWidth + 10, 1);
        // Any tap on the title bar moves the focus there, closes the item window and resets the
        // list scroll, even if it hits neither arrow.
        focusArea = 0;
        if (isShopOpen) {
            if (panelTab < 0) panelTab = kGeneralShopTabs - 1;
            if (panelTab > kGeneralShopTabs - 1) panelTab = 0;
            requestPanelList();
        } else if (isMarketOpen) {
            if (panelTab < 0) panelTab = kStoneCategoryCount - 1;
            if (panelTab > kStoneCategoryCount - 1) panelTab = 0;
            requestStoneCategory();
            selectedIndex = -1;
        } else if (isTreasureShopOpen || isAutoSettingsOpen) {
            panelTab = 0;
        } else if (panelTab < 0) {
            panelTab = 1;
        } else if (panelTab >= 2) {
            panelTab = 0;
        }
        isItemInfoOpen = false;
        listScroll.clear();
    }

    // 2. The automation settings: rows, check boxes and value buttons.
    if (isAutoSettingsOpen) {
        // Check boxes and value buttons are tried before the list scroll, since otherwise the same
        // release would also be taken as a tap on the row.
        if (GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick && settingsTap()) return;
        const ScrollResult r = listScroll.handleKeys();
        if ((r.pressed || r.released) && r.selected >= 0) {
            focusArea = 1;
            listSelected = r.selected;
            setPanelSoftKeys();
        }
        return;
    }

    // 3. Taps on the grids, lists and slots.
    const int r = listRowHeight;
    const bool tab0 = panelTab == 0;
    // A tap on the cell already selected is ignored, so holding a finger down doesn't rebuild the
    // keys again and again. clearKeys drops the old cell's key and item window before the new keys
    // are chosen; the sound plays for the press only.
    const auto listTap = [this](bool clearKeys) {
        const ScrollResult res = listScroll.handleKeys();
        if (!(res.pressed || res.released) || res.selected < 0 || res.selected == selectedIndex) return;
        selectedIndex = res.selected;
        focusArea = 1;
        if (clearKeys) {
            right = cmdClose;
            left = nullptr;
            isItemInfoOpen = false;
        }
        if (res.pressed) clickSound();
        setPanelSoftKeys();
    };
    const auto releaseClickIn = [](int x, int y, int w, int h) {
        return GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick && GameCanvas::isPointerInRect(x, y, w, h);
    };
    const int gridTop = popupY + tabBarHeight;
    if (isShopOpen || isTreasureShopOpen || anySingleShopOpen() || isBoxOpen) {
        listTap(true);
    } else if (isTradeOpen || isStoneRefineOpen || isCrystalRefineOpen) {
        if (!tab0) {
            listTap(false);
        } else if (isTradeOpen) {
            // The last argument follows the focus numbers of the key handler: 1 for the player's
            // grid and 2 for the partner's, which is placed from the popup's right edge.
            handleGridCellTap(popupX + 4, gridTop + 15, 3, 4, 1);
            handleGridCellTap(popupX + popupWidth - 3 * r - 3, gridTop + 15, 3, 4, 2);
        } else {
            handleGridCellTap(popupX + 4, gridTop + 3, 6, 4, 1);
        }
    } else if (isStoneSplitOpen || isEnhanceOpen || isTransferOpen || isGemRefineOpen) {
        if (!tab0) {
            listTap(false);
        } else {
            // The single slot lies outside the grid and is tested on its own. The focus and index
            // are set before setPanelSoftKeys, because the key setters read them.
            if (GameCanvas::isPointerJustReleased &&
                GameCanvas::isPointerInRect(slotPanelItemX(), slotPanelItemY(), r, r)) {
                focusArea = 1;
                selectedIndex = 0;
                clickSound();
                setPanelSoftKeys();
            }
            handleGridCellTap(slotPanelGridX(), slotPanelGridY(), 6, 4, 2);
        }
    } else if (isUpgradeOpen || isConvertOpen || isGemInlayOpen) {
        if (tab0)
            handleGridTaps();
        else
            listTap(false);
    } else if (isDeliveryOpen) {
        listTap(tab0);
    } else if (isStallOpen) {
        if (!tab0) {
            listTap(false);
        } else if (releaseClickIn(popupX + 75, popupY + 69, r, r)) {
            focusArea = 1;
            setPanelSoftKeys();
        } else if (inputField && releaseClickIn(inputField->x, inputField->y, inputField->width, inputField->height)) {
            focusArea = 2;
            inputField->isFocus = true;
            right = inputField->clearCommand;
            setPanelSoftKeys();
        }
    } else if (isCardFlipOpen) {
        const int cell = cardCellAt(GameCanvas::pointerX, GameCanvas::pointerY);
        // A negative cell means the pointer is on no card. The selection is set before the details
        // are shown, so they can refer to the new cell.
        if (cell >= 0 && GameCanvas::isPointerJustReleased && GameCanvas::isPointerClick) {
            focusArea = 1;
            selectedIndex = cell;
            setPanelSoftKeys();
            showCardItemInfo();
        }
    } else if (isGemCutOpen || isGemRemoveOpen) {
        if (!tab0) {
            listTap(false);
        } else if (releaseClickIn(popupX + 75, popupY + 69, r, r)) {
            focusArea = 1;
            setPanelSoftKeys();
        }
    }
}

// ---- the list popups

void GameScr::handleListPanelKeys() {
    if (!(partyPanelOpen || isFindPartyOpen || isFriendListOpen || isEnemyListOpen || isPlayerListOpen ||
          isArenaListOpen || isChallengeRankingOpen || isMarketOpen))
        return;
    // The market takes only its taps here; its direction keys are handled in handleInfoWindowKeys.
    // A tap past the last price, or before any prices arrive, clears the selection.
    if (isMarketOpen) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            const int n = priceStands ? static_cast<int>(priceStands->size()) : 0;
            selectedIndex = r.selected < n ? r.selected : -1;
            if (selectedIndex >= 0) focusArea = 1;
            setPanelSoftKeys();
        }
        return;
    }
    // Describes how one popup behaves, so the movement code below is written once for all of them.
    // The member pointer names the method that refreshes that popup's keys.
    struct List {
        int size;
        bool wraps;       // over lineCount, the rows the list painted
        bool arrowKeys;   // the arrow keys move it besides 2 and 8
        void (GameScr::*softKeys)();
    };
    List list{};
    if (partyPanelOpen) {
        if (partyMembers.empty()) return;
        list = {partyMembers.size(), false, true, &GameScr::setPartyMemberSoftKey};
    } else if (isFindPartyOpen) {
        list = {partyFinderList.size(), false, true, &GameScr::setFindPartySoftKeys};
    } else if (isFriendListOpen) {
        list = {friends.size(), true, true, &GameScr::setFriendListSoftKeys};
    } else if (isEnemyListOpen) {
        list = {enemies.size(), true, true, &GameScr::setEnemyListSoftKeys};
    } else if (isPlayerListOpen) {
        list = {charsInMap.size(), false, true, &GameScr::setCharsInMapSoftKeys};
    } else if (isArenaListOpen) {
        list = {arenaList.size(), false, true, &GameScr::setArenaListSoftKeys};
    } else {
        // The ranking is the fallback, so a popup added to the test at the top needs its own
        // branch before this one. It also moves by the number keys alone.
        list = {rankingList.size(), false, false, &GameScr::setRankingSoftKeys};
    }
    const bool down = pressed(Key::NUM8) || (list.arrowKeys && pressed(kDownKey));
    const bool up = pressed(Key::NUM2) || (list.arrowKeys && pressed(kUpKey));
    if (down || up) {
        // Wrapping lists use lineCount and jump between the ends; the others stop at the first and
        // last entry of the list itself.
        if (list.wraps)
            listSelected = wrapStep(listSelected, down ? 1 : -1, lineCount);
        else
            listSelected = down ? std::min(listSelected + 1, list.size - 1) : std::max(listSelected - 1, 0);
        listScroll.goTo(listSelected * listScroll.itemSize);
    }
    (this->*list.softKeys)();
    // Taps are read only when no menu or dialog lies above the list. The keys are then refreshed a
    // second time, because the selection may have changed since the first refresh.
    if (GameCanvas::isTouch && !GameCanvas::currentDialog && !(GameCanvas::menu && GameCanvas::menu->isShowing)) {
        const ScrollResult r = listScroll.handleKeys();
        if (r.pressed || r.released) {
            // A tap below the last entry gives -1, which the key setters take as no selection.
            listSelected = r.selected < list.size ? r.selected : -1;
            (this->*list.softKeys)();
        }
    }
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

// Entry 0 of the party is its leader. If that is the player, the key carries the leader's action,
// otherwise the one used for any other player. The player's own row gets no key.
void GameScr::setPartyMemberSoftKey() {
    center = nullptr;
    const auto member = partyMembers.get(listSelected);
    const auto me = Char::myChar();
    if (!member || member->charId == me->charId) return;
    const auto leader = partyMembers.get(0);
    const bool ownParty = leader && leader->charId == me->charId;
    center = command(mResources::select, ownParty ? kPartyLeaderSelectAction : kPlayerSelectAction, member->name);
}

// Waits for lineCount to be above 0 besides checking the list and the selection, so the key isn't
// offered while no line has been counted.
void GameScr::setEnemyListSoftKeys() {
    center = !enemies.empty() && listSelected >= 0 && lineCount > 0 ? command(mResources::select, kEnemySelectAction)
                                                                    : nullptr;
}

void GameScr::setArenaListSoftKeys() {
    center = !arenaList.empty() && listSelected >= 0 && lineCount > 0 ? command(mResources::select, kArenaSelectAction)
                                                                      : nullptr;
}

void GameScr::setFriendListSoftKeys() {
    // Also checks the upper bound, because the selection wraps over lineCount, which need not
    // match the size of the friend list.
    center = listSelected >= 0 && listSelected < friends.size() && lineCount >= 1
                 ? command(mResources::select, kFriendSelectAction)
                 : nullptr;
}

void GameScr::setRankingSoftKeys() {
    if (!rankingList.empty() && listSelected >= 0 && lineCount > 0) {
        center = command(mResources::challenge, kChallengeAction);
        left = command(mResources::infoCaption, kChallengeInfoAction);
    } else {
        center = nullptr;
        left = nullptr;
    }
}

void GameScr::setCharsInMapSoftKeys() {
    if (listSelected < 0 || charsInMap.empty()) {
        left = nullptr;
        // The row of the character already marked offers to undo the mark; other rows offer to set
        // it, with center repeating the left key's action without a caption.
        center = nullptr;
    } else if (listSelected == Char::findCharIndexById(pendingFocusCharId)) {
        left = command(mResources::unselect, kCharsInMapUncheckAction);
    } else {
        left = command(mResources::select, kCharsInMapSelectAction);
        center = command("", kCharsInMapSelectAction);
    }
}

// ---- the item panels' own soft keys


void GameScr::setSellSoftKey() {
    // A stack of two or more leads to the action for many, a single item to the action for one. On
    // an empty cell left keeps its value.
    if (const auto item = bagItemAt(selectedIndex))
        left = command(mResources::sell, item->quantity < 2 ? kSellOneAction : kSellManyAction);
}

void GameScr::setWorkSlotSoftKeys() {
    try {
        if (panelTab == 1) {
            setBagTabKey(*this, kGemRefineBagAction, true);
        } else if (panelTab == 0 && focusArea == 1) {
            if (mainSlotItem)
                left = command(mResources::select, kSlotSelectAction);
            else
                isItemInfoOpen = false;
            showPiece(*this, mainSlotItem, kSlotViewAction, true);
        } else if (panelTab == 0 && focusArea == 2) {
            if (const auto entry = at(workSlots, selectedIndex)) {
                showPiece(*this, entry, kSlotViewAction, true);
                left = command(mResources::putOut, kWorkSlotGetOutAction);
            } else {
                isItemInfoOpen = false;
            }
            // Overrides the take-out key set just above: with a main piece in its slot, left
            // selects, and only without one does a filled cell offer to take its entry out.
            if (mainSlotItem) left = command(mResources::select, kWorkSlotSelectAction);
        }
    } catch (const std::exception&) {
        // the keys keep what was set so far
    }
}

void GameScr::setEquipSoftKeys() {
    if (panelTab == 1) {
        setBagTabKey(*this, kGemInlayBagAction, false);
    } else if (panelTab == 0 && focusArea == 1) {
        // Cell 0 of this row is mainSlotItem and cell 1 is upgradeSlotItem, which is why the key
        // handler wraps this row over two.
        if (selectedIndex == 0 && mainSlotItem) {
            left = command(mResources::select, kGemInlayGemSelectAction);
            // On a large screen showPiece opens the item at once, so the preview flag has to be
            // off before the call. On a small screen it merely offers a key, and the preview may
            // stay.
            if (GameCanvas::isLargeScreen) isUpgradePreview = false;
            showPiece(*this, mainSlotItem, kGemInlayGemViewAction, false);
        }
        if (selectedIndex == 1 && upgradeSlotItem) {
            left = command(mResources::select, kGemInlayEquipSelectAction);
            if (GameCanvas::isLargeScreen) isUpgradePreview = false;
            showPiece(*this, upgradeSlotItem, kGemInlayEquipViewAction, false);
        }
        if (!mainSlotItem && !upgradeSlotItem) isItemInfoOpen = false;
    } else if (panelTab == 0 && focusArea == 2) {
        // Kind 47 reads materialSlots. A filled cell offers select; an empty one offers start,
        // provided the gem, the equipment and at least one material are in place.
        const auto focused = getItemFocus(47);
        isUpgradePreview = false;
        if (focused) {
            left = command(mResources::select, kGemInlayMaterialSelectAction);
            showPiece(*this, focused, kViewListItemAction, false);
        } else {
            left = nullptr;
            isItemInfoOpen = false;
            if (upgradeSlotItem && mainSlotItem && anyFilled(materialSlots))
                left = command(mResources::start, kGemInlayStartAction);
        }
    }
}

void GameScr::setDeliverySoftKeys() {
    if (panelTab == 1) {
        setBagTabKey(*this, kDeliveryBagAction, false);
    } else if (panelTab == 0) {
        // Kind 48 reads workSlots. On an empty cell the deliver key appears as soon as any slot is
        // filled, with the first tab name as its caption and an empty caption if there are no
        // names.
        const auto focused = getItemFocus(48);
        isUpgradePreview = false;
        if (focused) {
            left = command(mResources::select, kDeliverySelectAction);
            showPiece(*this, focused, kViewListItemAction, false);
        } else if (anyFilled(workSlots)) {
            left = command(mResources::deliveryTabs.empty() ? "" : mResources::deliveryTabs[0], kDeliverAction);
        }
    }
}

void GameScr::setSlotPanelSoftKeys() {
    if (panelTab == 1) {
        setBagTabKey(*this, kSlotPanelBagAction, true);
    } else if (panelTab == 0) {
        if (mainSlotItem)
            left = command(mResources::select, kSlotSelectAction);
        else
            isItemInfoOpen = false;
        // Called for an empty slot as well: a large screen then shows nothing, while a small one
        // still gets its centre key.
        showPiece(*this, mainSlotItem, kSlotViewAction, true);
    }
}

void GameScr::openPotentialPlusMenu() {
    if (!GameCanvas::menu) return;
    MyVector<std::shared_ptr<Command>> entries;
    entries.add(command(mResources::plusOne, kPlusOneAction));
    entries.add(command(mResources::plusMany, kPlusManyAction));
    GameCanvas::menu->open(entries);
}

// Maps each general shop tab to the kind number under which shopList holds its goods, so both
// tables must change together. panelTab has to be wrapped before the call, since any other value
// sends nothing.
void GameScr::requestPanelList() {
    switch (panelTab) {
        case 0: Service::getInstance().requestPanel(14); break;
        case 1: Service::getInstance().requestPanel(15); break;
        case 2: case 52: Service::getInstance().requestPanel(32); break;
        case 3: Service::getInstance().requestPanel(34); break;
        default: break;
    }
}
