// The game screen's frame: the loading page, the world under the camera in its layer order, the
// overlays the screen paints itself (flying texts, lanterns, pointer arrows, direction marks, the
// quest arrow), then the HUD, the panels, the soft keys, the tickers and the chat field. The HUD
// painters are in GameScrHud.cpp.
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Lanterns.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/ItemTree.h"
#include "ui/mResources.h"
#include "world/ItemMap.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {

constexpr int kCrowdedMap = 111;        // characters from kCrowdedFrom on show their name only
constexpr int kCrowdedFrom = 20;
constexpr int kShiftedMap = 6;          // drawn 40 px further left on a screen wider than the map
constexpr int kHiddenNpcStatus = 15;
constexpr int kMarkIcon = 989;
constexpr int kQuestArrowIcon = 992;
constexpr int kCloudY = 100;
constexpr const char* kDodgeText = "Né";  // style 4, whatever the slot holds

// Null entries are skipped, and the size is read again on each pass. The order of the list is the
// paint order, so a later entry covers an earlier one.
template <typename T>
void paintEach(const MyVector<std::shared_ptr<T>>& list, mGraphics& g) {
    for (int i = 0; i < list.size(); ++i)
        if (const auto p = list.get(i)) p->paint(g);
}

}  // namespace

// An item panel other than the status panel is open, with no item information shown.
bool GameScr::isShopFamilyOpen() { return isItemPanelOpen() && !charPanelOpen && !isItemInfoOpen; }

// Three cases cut the frame short. While the map changes, only the loading page is painted. With
// hideInterface the frame ends after the world, so the tickers and the chat field are left out
// too. In mark mode the screen layers and panels are skipped, but the base screen, the popups and
// the tickers still follow.
void GameScr::paint(mGraphics& g) {
    if (Char::isChangingMap) {
        paintLoadingPage(g);
        return;
    }
    // Both flags describe a single frame, so they are lowered before the painters run.
    textFramePainted = false;
    isSideTextShown = false;
    GameCanvas::paintBackground(g);
    paintWorld(g);
    if (hideInterface) return;

    const auto me = Char::myChar();
    paintTouchHud(g);
    if (!me->markMode) {
        paintScreenLayers(g);
        paintPanels(g);
        // Positions are set before mScreen::paint below, so the keys appear in their new places
        // within the same frame.
        placeSoftKeys(g);
    }
    mScreen::paint(g);
    // The two text popups over everything but the notice box, the chat bar and the ticker.
    resetClip(g);
    paintColorLines(g);
    // The clip is reset between the two popups so that an area set by the first cannot cut off the
    // second.
    resetClip(g);
    paintColorLinesPercent(g);
    paintTickers(g);
}

void GameScr::paintLoadingPage(mGraphics& g) {
    g.setColor(0x000000);
    // The whole screen is filled because nothing else is painted in this frame, and the pixels of
    // the last one would show through.
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    mFont::font4->drawString(g, mResources::loading, GameCanvas::halfW, GameCanvas::halfH + 20, mFont::CENTER);
    GameCanvas::paintSpinner(GameCanvas::halfW, GameCanvas::halfH, g, false);
}

// The horizontal shift from map to screen. With cameraX at 100 it is -100, and on the shifted map
// -140. The extra shift needs three things at once: a screen wider than the map, a zoom level
// other than 3, and that map.
int GameScr::worldOffsetX() {
    const bool shifted = GameCanvas::getWidth() > TileMap::pixelWidth && mGraphics::zoomLevel != 3 &&
                         TileMap::mapID == kShiftedMap;
    return (shifted ? -40 : 0) - cameraX;
}

void GameScr::paintWorld(mGraphics& g) {
    // translate adds to what is already set, so the old shift is taken back before the camera's is
    // applied. With the camera at (400, 200), map point (500, 300) then lands at (100, 100) on an
    // unshifted map.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    g.translate(worldOffsetX(), -cameraY);
    // From here on the order of the calls is the depth of the picture: whatever is painted later
    // covers what came before.
    paintEach(treesBehind, g);
    TileMap::paintTiles(g);
    paintEach(treesOverTiles, g);

    paintEach(mobs, g);
    paintEggs(g);
    paintDummies(g);
    paintEach(npcs, g);
    if (GameCanvas::instance) GameCanvas::instance->paintDust(g);

    paintCharsInMap(g);
    const auto me = Char::myChar();
    for (int i = 0; i < partyMembers.size(); ++i) {
        const auto p = partyMembers.get(i);
        // Party names get a pass of their own after the characters, so a body does not hide them.
        // Members without a character, and the own one, are left out.
        if (p && p->c && p->c != me) p->c->paintNameOnly(g);
    }

    paintFlyingTexts(g);
    paintLanterns(g);
    paintPointerArrows(g);
    // The own character follows the other characters, so it stays visible in a crowd. The
    // foreground painted below, such as water and the front trees, can still cover it.
    me->paint(g);
    paintCharMarks(g);
    paintExitArrows(g);

    paintForeground(g);
    paintClouds(g);
    paintAmbientEffects(g);
    paintTaskNpcArrow(g);
}

void GameScr::paintCharsInMap(mGraphics& g) {
    // What counts is the place in the list, not the distance: on this map indexes 0 to 19 are
    // painted in full, and from 20 on the name is all that is drawn.
    const bool crowded = TileMap::mapID == kCrowdedMap;
    for (int i = 0; i < charsInMap.size(); ++i) {
        std::shared_ptr<Char> c;
        try {
            // The list may have become shorter since size() was read. A failed lookup costs this
            // one entry and the loop goes on; exceptions from painting are not caught here.
            c = charsInMap.get(i);
        } catch (const std::exception&) {
            continue;
        }
        if (!c) continue;
        if (crowded && i >= kCrowdedFrom)
            c->paintName(g);
        else
            c->paint(g);
    }
}

void GameScr::paintForeground(mGraphics& g) {
    for (int i = 0; i < itemsOnGround.size(); ++i)
        if (const auto it = itemsOnGround.get(i)) it->paint(g);
    // Souls come after the items on the ground but before the water, which therefore covers both.
    paintMobSouls(g);
    TileMap::paintWater(g);
    paintWorldEffects(g);
    paintEach(treesInFront, g);
}

void GameScr::paintClouds(mGraphics& g) {
    const auto& cloud = GameCanvas::cloudImage;
    if (!cloud) return;
    // The camera's shift still applies, so cloudX and the height are map positions.
    for (const int x : GameCanvas::cloudX) g.drawImage(cloud, x, kCloudY, mGraphics::HCENTER | mGraphics::VCENTER);
    const int step = mGraphics::getImageWidth(cloud);
    // A width of 0 would leave x standing still and the loop below would not end.
    if (step <= 0) return;
    // A row along the map's bottom edge. With an image 64 wide and a map of 480, x runs from 0 to
    // 448, which makes eight images; each is centered on its x, so the first hangs half over the
    // left edge.
    for (int x = 0; x < TileMap::pixelWidth; x += step)
        g.drawImage(cloud, x, TileMap::pixelHeight, mGraphics::HCENTER | mGraphics::VCENTER);
}

void GameScr::paintScreenLayers(mGraphics& g) {
    // The clip is reset before each painter, so none depends on the area the one before it left
    // behind.
    resetClip(g);
    paintDebugInfo(g);
    resetClip(g);
    paintPartyHud(g);
    resetClip(g);
    TileMap::paintMiniMap(g);
    if (GameCanvas::isTouch) isTouchPainted = true;
    resetClip(g);
    paintSkillSlots(g);
    resetClip(g);
    paintScreenEffects(g);
    // The panels are painted under this clip. It begins 200 above the screen, and the added height
    // keeps its lower edge at the screen's bottom.
    g.setClip(0, -200, GameCanvas::w, GameCanvas::h + 200);
}

void GameScr::paintPanels(mGraphics& g) {
    // The status panel, the item panels and the zone list exclude each other, in this order of
    // precedence. Within a branch the painters are called without a test, so a new one must find
    // out by itself whether its panel is open.
    if (charPanelOpen) {
        paintInventoryTab(g);
        paintSkillTab(g);
        paintPotentialTab(g);
        paintInfoTab(g);
        paintEquipmentTab(g);
        paintMountTab(g);
        paintBeastTab(g);
    } else if (isShopPanelOpen()) {
        paintShop(g);
        paintHatShop(g);
        paintHatShop2(g);
        paintShirtShop(g);
        paintShirtShop2(g);
        paintGloveShop(g);
        paintGloveShop2(g);
        paintTrouserShop(g);
        paintTrouserShop2(g);
        paintShoeShop(g);
        paintShoeShop2(g);
        paintNecklaceShop(g);
        paintRingShop(g);
        paintPendantShop(g);
        paintAmuletShop(g);
        paintWeaponShop(g);
        paintTreasureShop(g);
        paintPendingShopFrames(g);
        paintMedicineShop2(g);
        paintMedicineShop(g);
        paintFoodShop(g);
        paintFoodShop2(g);
        paintUpgradePanel(g);
        paintStallPanel(g);
        paintMarketList(g);
        paintConvertPanel(g);
        paintStoneSplitPanel(g);
        paintTransferPanel(g);
        paintRefinePanel(g);
        paintStoneRefinePanel(g);
        paintCrystalRefinePanel(g);
        paintBoxPanel(g);
        paintTradePanel(g);
        paintGemRefinePanel(g);
        paintGemInlayPanel(g);
        paintDeliveryPanel(g);
        paintGemCutPanel(g);
        paintGemRemovePanel(g);
    } else if (isZoneListOpen) {
        paintZoneList(g);
    }
    // These are called whichever branch ran. The item information comes after the lists and
    // therefore lies over them.
    paintAutoSettingsPanel(g);
    paintQuestList(g);
    paintPlayerList(g);
    paintPartyPanel(g);
    paintFindPartyList(g);
    paintFriendList(g);
    paintArenaList(g);
    paintClanWindow(g);
    paintItemInfo(g);
    paintChallengeRanking(g);
}

void GameScr::placeSoftKeys(mGraphics& g) {
    // Taken back even when the method returns early, because the base screen paints from this
    // origin next.
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (!GameCanvas::isTouch || GameCanvas::w < 320) return;
    // For a screen 320 wide, mid is 160 and the three keys start at x = 0, 125 and 248.
    const int mid = GameCanvas::w / 2, y = GameCanvas::h - 26;
    // The menu key keeps the position it has, as cmdBlank does on the right.
    if (left && left != cmdMenu) left->setPosition(mid - 160, y);
    if (center) center->setPosition(mid - 35, y);
    if (right && right != cmdBlank) right->setPosition(mid + 88, y);
}

void GameScr::paintTickers(mGraphics& g) {
    if (GameCanvas::isTouch && GameCanvas::isWidth240) isTouchPainted = true;
    resetClip(g);
    Info::paint(g);
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    ChatTextField::getInstance()->paint(g);
    resetClip(g);
    // Comes last, so it lies over the chat field and the other ticker.
    InfoMe::paint(g);
}

void GameScr::paintFlyingTexts(mGraphics& g) {
    for (size_t i = 0; i < kFlyTextSlots; ++i) {
        // A state of -1 marks a free slot; its other values are not read.
        if (flyTextState[i] == -1) continue;
        const int x = flyTextX[i], y = flyTextY[i];
        if (!GameCanvas::isVisible(x, y)) continue;
        const std::string& text = flyTextStrings[i];
        // The style picks the font. Styles 0, 3 and 7 look alike, 6 and 8 hand over a second font,
        // and a number not listed paints nothing.
        switch (flyTextStyle[i]) {
            case 0: case 3: case 7: mFont::font28->drawString(g, text, x, y, mFont::CENTER); break;
            case 1: mFont::font30->drawString(g, text, x, y, mFont::CENTER); break;
            case 2: mFont::font31->drawString(g, text, x, y, mFont::CENTER); break;
            case 4: mFont::font33->drawString(g, kDodgeText, x, y, mFont::CENTER); break;
            case 5: mFont::font32->drawString(g, text, x, y, mFont::CENTER); break;
            case 6: mFont::font11->drawString(g, text, x, y, mFont::CENTER, *mFont::font13); break;
            case 8: mFont::font29->drawString(g, text, x, y, mFont::CENTER, *mFont::font23); break;
            default: break;
        }
    }
}

void GameScr::paintLanterns(mGraphics& g) {
    for (int i = 0; i < lanterns.size(); ++i)
        if (const auto l = lanterns.get(i)) l->paint(g);
}

void GameScr::paintPointerArrows(mGraphics& g) {
    for (size_t i = 0; i < kPointerArrowSlots; ++i) {
        if (pointerArrowKind[i] == -1) continue;
        const int frame = pointerArrowFrame[i];
        // The frame indexes pointerArrowImages directly, so a number outside the list skips the
        // arrow.
        if (frame < 0 || frame >= static_cast<int>(pointerArrowImages.size())) continue;
        const auto& img = pointerArrowImages[static_cast<size_t>(frame)];
        const int x = pointerArrowX[i], y = pointerArrowY[i];
        // The images are stored for direction 1; another value draws them mirrored.
        if (pointerArrowDir[i] == 1)
            g.drawImage(img, x, y, mGraphics::HCENTER | mGraphics::VCENTER);
        else
            g.drawRegion(img, 0, 0, mGraphics::getImageWidth(img), mGraphics::getImageHeight(img),
                         mGraphics::FLIP_HORIZONTAL, x, y, mGraphics::HCENTER | mGraphics::VCENTER);
    }
}

void GameScr::paintCharMarks(mGraphics& g) {
    const auto me = Char::myChar();
    if (!me->markMode) return;
    const int n = static_cast<int>(charMarks.size());
    for (int i = 0; i < n; ++i) {
        const int mark = charMarks[static_cast<size_t>(i)];
        // The place stays empty, because i goes on counting and the following marks keep their
        // positions.
        if (mark == -1) continue;
        const int transform =
            mark == 0 ? mGraphics::FLIP_HORIZONTAL : mark == 1 ? mGraphics::ROTATE_270 : mGraphics::NO_TRANSFORM;
        // Marks stand 10 apart, and the subtracted term centers the row over the character: three
        // marks get the offsets -10, 0 and 10, four get -15, -5, 5 and 15.
        SmallImage::drawSmallImage(g, kMarkIcon, me->x + 10 * i - (5 * n - 5), me->y - 40, transform,
                                   mGraphics::HCENTER | mGraphics::VCENTER);
    }
}

void GameScr::paintTaskNpcArrow(mGraphics& g) {
    try {
        // An exception while the target is looked up or drawn costs this frame its arrow and
        // nothing more.
        paintArrowToNpc(g, getTaskNpcId());
    } catch (const std::exception&) {
    }
}

void GameScr::paintArrowToNpc(mGraphics& g, int npcTemplateId) {
    if (npcTemplateId == -1) return;
    const auto me = Char::myChar();
    std::shared_ptr<Npc> npc;
    for (int i = 0; i < npcs.size(); ++i) {
        const auto n = npcs.get(i);
        if (!n || !n->template_ || n->template_->npcTemplateId != npcTemplateId) continue;
        // Several NPCs can share a template. The nearest by horizontal distance wins, and of two
        // equally near the first in the list.
        if (!npc || std::abs(n->x - me->x) < std::abs(npc->x - me->x)) npc = n;
    }
    if (!npc || npc->status == kHiddenNpcStatus) return;
    const int left = cameraX - 40;
    // No arrow while the NPC is in view. Horizontally the range starts 40 left of the camera: with
    // cameraX at 100 and a view 320 wide it covers 61 to 379.
    if (left < npc->x && npc->x < left + viewWidth && cameraY < npc->y && npc->y < cameraY + viewHeight) return;
    // Blinks: within every ten ticks the arrow is hidden for five and shown for five.
    if (GameCanvas::gameTick % 10 < 5) return;

    const int dx = npc->x - me->x, dy = npc->y - me->y;
    // The longer axis chooses the edge, and a tie counts as horizontal. With dx = 50 and dy = -80
    // the arrow goes to the top edge, turned by 270 degrees.
    const bool wide = std::abs(dx) >= std::abs(dy);
    const int ym = viewHeight / 2 + (GameCanvas::isTouch ? 10 : 30);
    int x, y, transform;
    if (wide && ((dx > 0 && dy >= 0) || (dx >= 0 && dy < 0))) {
        x = viewWidth - 10, y = ym, transform = mGraphics::NO_TRANSFORM;
    } else if (wide && ((dx <= 0 && dy < 0) || (dx < 0 && dy >= 0))) {
        x = 10, y = ym, transform = mGraphics::ROTATE_180;
    } else if (!wide && dy >= 0) {
        x = viewWidth / 2, y = viewHeight - 10, transform = mGraphics::ROTATE_90;
    } else if (!wide) {
        x = viewWidth / 2, y = 10, transform = mGraphics::ROTATE_270;
    } else {
        return;  // on the NPC's own spot
    }
    resetClip(g);
    // x and y count from the corner of the view, not from that of the map.
    SmallImage::drawSmallImage(g, kQuestArrowIcon, x, y, transform, StaticObj::VCENTER_HCENTER);
}
