/*
 * Shows a map in two views, the whole world or the current map's mini picture, and turns cursor
 * moves, taps and soft keys into a chosen map id. layout() sets the cursor, its bounds and the
 * scroll limits for the active view, so it has to run when the view changes and after the world
 * offsets are known. Each handleKeys() call glides the scroll towards its target, moves the cursor
 * and lets selectPoint() update the selection that perform() and paintWorld() read. Painting
 * shifts everything by the inset and the scroll until mScreen::paint() undoes the shift.
 */
#include "ui/MapScr.h"

#include <algorithm>
#include <cstdlib>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Npc.h"
#include "actors/Party.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Key.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

// The character status that counts as dead when the map closes, whatever hp says.
constexpr int kDead = 14;
constexpr int kViewInset = 10;  // the view is drawn 10 px in from the top-left corner
constexpr int kMiniScale = 12;  // the mini picture is the map at 1/12 scale
constexpr int kLabelRise = 20;

constexpr int kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xAAAAAA, kRed = 0xFF0000, kYellow = 0xFFFF00,
              kGreen = 0x00FF00, kBlue = 0x0000FF;

void square(mGraphics& g, int colour, int x, int y, int side) {
    g.setColor(colour);
    g.fillRect(x, y, side, side);
}

// A dot of the local view: a white 5 x 5 square with a 3 x 3 square of colour inside.
void ringedDot(mGraphics& g, int x, int y, int inner) {
    square(g, kWhite, x - 2, y - 2, 5);
    square(g, inner, x - 1, y - 1, 3);
}

// A negative upper limit becomes 0, because std::clamp is undefined when its upper bound is below
// the lower one.
int clampTo(int v, int hi) { return std::clamp(v, 0, std::max(0, hi)); }

// Left of the picture's first third, centred in the middle, right of the last.
int labelAlign(int pictureX) {
    // Text runs away from the nearer side edge: a point at x 100 or 200 is still centred, one at
    // 201 is right-aligned.
    if (pictureX < 100) return mFont::LEFT;
    if (pictureX <= 200) return mFont::CENTER;
    return mFont::RIGHT;
}

}  // namespace

MapScr::MapScr() { makeCommands(); }

std::shared_ptr<MapScr> MapScr::getInstance() {
    if (!instance) instance = std::make_shared<MapScr>();
    return instance;
}

// The range test comes first, so an id from outside cannot index past the tables. Both coordinates
// must be 1 to mean "no point": map 56 at (1, 2) has one.
bool MapScr::hasPoint(int id) {
    if (id < 0 || id >= kMapCount) return false;
    const auto i = static_cast<size_t>(id);
    return !(mapX[i] == 1 && mapY[i] == 1);
}

// The name list has a length of its own, so an id that fits the point tables may still have no
// name.
bool MapScr::isNamed(int id) { return id >= 0 && id < kMapCount && id < static_cast<int>(TileMap::mapNames.size()); }

// Runs again on each showScreen(), so the commands are new objects without a touch position until
// placeTouchCommands() gives them one.
void MapScr::makeCommands() {
    right = std::make_shared<Command>(mResources::close, this, kCloseAction, ActionObject{});
    center = std::make_shared<Command>(mResources::change, this, kChangeAction, ActionObject{});
    // No caption: the bar does not draw it, but its soft key still fires it.
    left = std::make_shared<Command>("", this, kTravelAction, ActionObject{});
}

void MapScr::showScreen() {
    mScreen::showScreen();
    makeCommands();
    // The flag and the images are static, so loading happens once and later shows reuse the
    // pictures and their measured size.
    if (!imagesLoaded) {
        imagesLoaded = true;
        imgWorld = GameCanvas::loadImage("/wm");
        imgMarker = GameCanvas::loadImage("/u/x");
        imgCursor = GameCanvas::loadImage("/u/wpt1");
        worldW = mGraphics::getImageWidth(imgWorld);
        worldH = mGraphics::getImageHeight(imgWorld);
    }
    // The offsets need the picture's size, and layout() needs the offsets, which fixes this order.
    // With halfW 200 and a picture 340 px wide the offset is 200 - 170 - 12 = 18.
    if (worldW < GameCanvas::w) worldOffsetX = GameCanvas::halfW - worldW / 2 - 12;
    if (worldH < GameCanvas::h) worldOffsetY = GameCanvas::halfH - worldH / 2;
    layout();
    // Putting the cursor on the current map is no choice of the player's. A map without a point
    // leaves the cursor at the picture's corner, where it marks no other map.
    selectPoint(false);
    // The placeholder (1, 1) puts the cursor within 9 px of map 56's point at (1, 2), so
    // selectPoint() would have picked that map.
    if (!isLocalMap && !hasPoint(TileMap::mapID)) selected = -1;
    TileMap::lastMusicMapId = TileMap::mapID;
}

void MapScr::onLeave() { mScreen::onLeave(); }

void MapScr::layout() {
    const int mw = mGraphics::getImageWidth(TileMap::miniMap), mh = mGraphics::getImageHeight(TileMap::miniMap);
    const int w = GameCanvas::w, h = GameCanvas::h;
    // A picture larger than the screen starts at 0 instead of a negative position, which scrolling
    // could not reach.
    localX = std::max(0, (w - mw) / 2);
    localY = std::max(0, (h - mh - 20) / 2);
    if (isLocalMap) {
        // The extra 20 px keep the 10 px inset on both sides: a picture 400 px wide on a 320 px
        // screen scrolls up to 100, where its right edge stands at 10 + 400 - 100 = 310.
        maxScrollX = mw + 20 - w;
        maxScrollY = mh + 40 - h;
        cursorMaxX = std::max(mw + 20, w) - 10;
        cursorMaxY = std::max(mh + 40, h - 26) - 10;
        const auto me = Char::myChar();
        // The same 1/12 scaling as in paintLocal(), so the cursor starts on the own dot: x 600
        // lies 50 px into the picture.
        cursorX = localX + me->x / kMiniScale;
        cursorY = localY + me->y / kMiniScale;
    } else {
        // The world view's limits are fixed numbers, not taken from the image: a 240 px wide
        // screen scrolls up to 100.
        maxScrollX = 340 - w;
        maxScrollY = 340 - h;
        // A map id outside the table leaves the cursor where it is.
        const int m = TileMap::mapID;
        if (m >= 0 && m < kMapCount) {
            cursorX = worldOffsetX + mapX[static_cast<size_t>(m)];
            cursorY = worldOffsetY + mapY[static_cast<size_t>(m)];
        }
        cursorMaxX = worldOffsetX + 320;
        cursorMaxY = worldOffsetY + 300;
    }
    // A negative limit means that the content fits the screen; 0 then pins the view.
    maxScrollX = std::max(0, maxScrollX);
    maxScrollY = std::max(0, maxScrollY);
    // The view restarts at the corner and glides to the cursor from there. The targets may lie
    // outside the limits, since glideScroll() clamps the position it reaches.
    scrollX = scrollY = 0;
    targetScrollX = cursorX - GameCanvas::halfW;
    targetScrollY = cursorY - GameCanvas::halfH;
}

int MapScr::pointUnderCursor() {
    for (int i = 0; i < kMapCount; ++i) {
        if (!hasPoint(i)) continue;
        const auto k = static_cast<size_t>(i);
        // The cursor includes the world offset, so it is taken out before comparing. With offset
        // 0, map 1 at x 156 matches a cursor from 147 to 165. Where two such boxes overlap, the
        // lower id wins.
        if (std::abs(cursorX - mapX[k] - worldOffsetX) <= kPickRadius &&
            std::abs(cursorY - mapY[k] - worldOffsetY) <= kPickRadius)
            return i;
    }
    return -1;
}

void MapScr::selectPoint(bool explicitChoice) {
    // The old selection must be saved before it is cleared, as the test below compares against it.
    // Tapping map 5 twice gives selected 5, then a request and -1, so a third tap starts over. A
    // point already selected by moving the cursor needs just one explicit choice.
    lastSelected = selected;
    selected = -1;
    const int i = pointUnderCursor();
    if (i < 0) return;
    selected = i;
    if (!explicitChoice || lastSelected != i) return;
    Service::getInstance().requestWorldMapTarget(i);
    selected = lastSelected = -1;
}

void MapScr::handleKeys() {
    // In the world view the fire key over a point chooses it; elsewhere it is the centre key.
    if (!isLocalMap && GameCanvas::keysPressed[5] && pointUnderCursor() >= 0) {
        // The press is used up before the base class reads the keys; otherwise it would also fire
        // the centre command and switch the view.
        GameCanvas::keysPressed[5] = false;
        selectPoint(true);
    }
    mScreen::handleKeys();
    // Runs before the cursor moves, so a new target set below takes effect on the next call.
    glideScroll();
    if (moveCursorByKeys()) {
        targetScrollX = cursorX - GameCanvas::halfW;
        targetScrollY = cursorY - GameCanvas::halfH;
        // Moving off a point clears the selection, and moving onto one selects it without asking
        // the server.
        selectPoint(false);
    }
    // Refreshed on each call, because paintWorld() takes the quest map from this copy.
    taskMapId = GameScr::getTaskMapId();
    handlePointer();
    placeTouchCommands();
}

void MapScr::glideScroll() {
    // Covers an eighth of the remaining distance per call, carrying sixteenths of a pixel in frac.
    // At distance 80 the speed is 160 and pos moves 10. At distance 3 the sums are 6, 12 and 18,
    // so pos moves 1 on the third call and frac keeps 2; without the carry it would stop short.
    auto axis = [](int& pos, int target, int& speed, int& frac) {
        speed = (target - pos) * 2;
        const int sum = frac + speed;
        frac = sum & 15;
        pos += sum >> 4;
    };
    if (scrollX != targetScrollX || scrollY != targetScrollY) {
        axis(scrollX, targetScrollX, scrollSpeedX, scrollFracX);
        axis(scrollY, targetScrollY, scrollSpeedY, scrollFracY);
    }
    // Holds the view inside the map even when the target, centred on a cursor near an edge, lies
    // beyond it.
    scrollX = clampTo(scrollX, maxScrollX);
    scrollY = clampTo(scrollY, maxScrollY);
}

// Moves 4 px per call for each held key, so two keys give a diagonal. The result tells whether the
// position really changed: a cursor pushed against its bound, or opposite keys that cancel out,
// does not recentre the view.
bool MapScr::moveCursorByKeys() {
    const auto held = [](int k) { return GameCanvas::keysHeld[static_cast<size_t>(k)]; };
    const int oldX = cursorX, oldY = cursorY;
    if (held(Key::NUM2)) cursorY = std::max(cursorY - kCursorStep, worldOffsetY - 10);
    if (held(Key::NUM8)) cursorY = std::min(cursorY + kCursorStep, cursorMaxY);
    if (held(Key::NUM4)) cursorX = std::max(cursorX - kCursorStep, worldOffsetX - 10);
    if (held(Key::NUM6)) cursorX = std::min(cursorX + kCursorStep, cursorMaxX);
    return cursorX != oldX || cursorY != oldY;
}

void MapScr::handlePointer() {
    // A drag can start only above the soft-key bar, and the click is used up so that one press
    // starts one drag.
    if (GameCanvas::isPointerClick && GameCanvas::pointerY < GameCanvas::h - mScreen::cmdH) {
        GameCanvas::isPointerClick = false;
        isDragging = true;
        lastPointerX = GameCanvas::pointerX;
        lastPointerY = GameCanvas::pointerY;
    } else if (GameCanvas::isPointerDown && isDragging) {
        // The content follows the finger: moving 30 px left adds 30 to the scroll. Position and
        // target are set alike, so no glide follows the drag.
        targetScrollX = clampTo(targetScrollX + lastPointerX - GameCanvas::pointerX, maxScrollX);
        targetScrollY = clampTo(targetScrollY + lastPointerY - GameCanvas::pointerY, maxScrollY);
        scrollX = targetScrollX;
        scrollY = targetScrollY;
        lastPointerX = GameCanvas::pointerX;
        lastPointerY = GameCanvas::pointerY;
    }
    if (!GameCanvas::isPointerJustReleased) return;
    // A release counts as a tap only when the pointer moved at most 9 px either way on each axis.
    const bool tap = std::abs(GameCanvas::pointerDragStartX - GameCanvas::pointerX) <= kPickRadius &&
                     std::abs(GameCanvas::pointerDragStartY - GameCanvas::pointerY) <= kPickRadius;
    if (tap) {
        // Uses the press position, not the release. With scroll 0 a press at x 100 gives cursorX
        // 92; the 10 px inset shows that at 102, and the cursor image, drawn 2 px further left,
        // starts at 100.
        cursorX = scrollX + GameCanvas::pointerPressX - 8;
        cursorY = scrollY + GameCanvas::pointerPressY - 8;
        selectPoint(true);
    }
    isDragging = false;
    GameCanvas::isPointerJustReleased = false;
}

void MapScr::placeTouchCommands() {
    // A screen 320 px wide is the narrowest that holds the row: left lands at 0, centre at 125 and
    // right at 248.
    if (!GameCanvas::isTouch || GameCanvas::w < 320) return;
    const int x = GameCanvas::w / 2, y = GameCanvas::h - 26;
    if (left) left->setPosition(x - 160, y);
    if (center) center->setPosition(x - 35, y);
    if (right) right->setPosition(x + 88, y);
}

void MapScr::escape() { perform(kCloseAction, {}); }

void MapScr::perform(int actionId, const ActionObject&) {
    switch (actionId) {
        case kCloseAction: {
            const auto me = Char::myChar();
            // Negative hp, or a dead status with hp left over, becomes exactly 0 before the game
            // screen shows again.
            if (me->hp < 1 || me->status == kDead) me->hp = 0;
            GameScr::getInstance()->showScreen();
            break;
        }
        case kChangeAction:
            isLocalMap = !isLocalMap;
            // Scroll limits, cursor bounds and cursor position all differ between the views, so
            // they must be set anew after the switch.
            layout();
            break;
        case kTravelAction:
            Code::travelToMap(selected);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- paint

void MapScr::paint(mGraphics& g) {
    g.setColor(kBlack);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    // From here until mScreen::paint() the drawing code uses view coordinates; view x 0 appears at
    // screen x 10 - scrollX.
    g.translate(kViewInset, kViewInset);
    g.translate(-scrollX, -scrollY);
    if (isLocalMap)
        paintLocal(g);
    else
        paintWorld(g);
}

void MapScr::paintLocal(mGraphics& g) {
    g.drawImage(TileMap::miniMap, localX, localY, 0);
    const auto px = [&](int wx) { return wx / kMiniScale + localX; };
    const auto py = [&](int wy) { return wy / kMiniScale + localY; };
    const auto me = Char::myChar();
    for (const auto& mob : GameScr::mobs) {
        if (!mob) continue;
        // For a character of level 10, monsters below 8 are grey, those above 12 red, and 8 to 12
        // yellow.
        const int colour = mob->level < me->level - 2 ? kGrey : mob->level > me->level + 2 ? kRed : kYellow;
        square(g, colour, px(mob->x) - 1, py(mob->y) - 1, 3);
    }
    // Party dots and exits show for ticks 0 to 7 of every ten and vanish for 8 and 9.
    const bool blinkOn = GameCanvas::gameTick % 10 <= 7;
    if (blinkOn)
        for (const auto& member : GameScr::partyMembers)
            if (member && member->c && member->c != me) ringedDot(g, px(member->c->x), py(member->c->y), kGreen);
    // The legend and the map name share the bottom left corner, so this decides which of them is
    // drawn.
    bool anyNpc = false;
    for (const auto& npc : GameScr::npcs) {
        if (!npc) continue;
        anyNpc = true;
        ringedDot(g, px(npc->x), py(npc->y), kGreen);
        g.drawImage(imgMarker, px(npc->x), py(npc->y), mGraphics::HCENTER | mGraphics::VCENTER);
    }
    if (blinkOn)
        for (const auto& wp : TileMap::waypoints) {
            if (!wp) continue;
            // Averages and scales in one division: edges at 240 and 288 give 528 / 24 = 22.
            const int cx = (wp->minX + wp->maxX) / (2 * kMiniScale) + localX;
            const int cy = (wp->minY + wp->maxY) / (2 * kMiniScale) + localY;
            square(g, kBlack, cx - 2, cy - 2, 5);
            square(g, kWhite, cx - 1, cy - 1, 3);
        }
    // Drawn after the other dots, so the own position stays visible where they overlap.
    square(g, kWhite, px(me->x) - 2, py(me->y) - 2, 5);
    if (GameCanvas::gameTick % 10 > 5) square(g, kBlue, px(me->x) - 1, py(me->y) - 1, 3);
    g.drawImage(imgCursor, cursorX - 2, cursorY, 0);
    mScreen::paint(g);
    if (anyNpc)
        paintLegend(g);
    else if (mFont::font10)
        mFont::font10->drawString(g, TileMap::mapName, 10, GameCanvas::h - 17, mFont::LEFT);
}

// Reads the name and point tables unchecked: the caller must have tested id with isNamed() and
// hasPoint().
void MapScr::paintLabel(mGraphics& g, int id, int y, const std::shared_ptr<mFont>& font) {
    if (!font || !mFont::font12) return;
    const auto k = static_cast<size_t>(id);
    // A label near the edge of the view comes down or up into the window, above the soft-key bar.
    const int top = scrollY - kViewInset, bottom = top + GameCanvas::h - mScreen::cmdH - font->getHeight() - 1;
    // The upper bound is applied last, so in a very short window the label keeps to the top.
    y = std::max(top, std::min(y, bottom));
    font->drawString(g, TileMap::mapNames[k], worldOffsetX + mapX[k], y, labelAlign(mapX[k]), *mFont::font12);
}

void MapScr::paintMarkerAt(mGraphics& g, int id) {
    const auto k = static_cast<size_t>(id);
    g.drawImage(imgMarker, worldOffsetX + mapX[k], worldOffsetY + mapY[k], mGraphics::HCENTER | mGraphics::VCENTER);
}

void MapScr::paintWorld(mGraphics& g) {
    const bool narrower = worldW < GameCanvas::w, lower = worldH < GameCanvas::h;
    if (narrower && lower)
        g.drawImage(imgWorld, GameCanvas::halfW, GameCanvas::halfH, mGraphics::VCENTER | mGraphics::HCENTER);
    else if (narrower)
        g.drawImage(imgWorld, GameCanvas::halfW, 0, mGraphics::TOP | mGraphics::HCENTER);
    else if (lower)
        g.drawImage(imgWorld, 0, GameCanvas::halfH, mGraphics::VCENTER | mGraphics::LEFT);
    else
        g.drawImage(imgWorld, 0, 0, 0);

    // Map ids from the server index the tables only once they are known to fit them.
    const int m = TileMap::mapID;
    const int t = taskMapId;
    bool questShown = false;
    // When the current map has no name, the picture and cursor are drawn without spinner, labels
    // or quest markers.
    if (isNamed(m)) {
        const auto pointY = [](int id) { return worldOffsetY + mapY[static_cast<size_t>(id)]; };
        int labelY = 0;  // y of the label drawn for the current or the quest map, 0 for none
        if (hasPoint(m))
            GameCanvas::paintSpinner(worldOffsetX + mapX[static_cast<size_t>(m)], pointY(m), g, false);
        // The map the player is on is named wherever it has a point; a quest map besides.
        if (hasPoint(m) && t != m) {
            labelY = pointY(m) - kLabelRise;
            paintLabel(g, m, labelY, mFont::font11);
        }
        if (t >= 0 && isNamed(t) && hasPoint(t)) {
            labelY = pointY(t) - kLabelRise;
            paintLabel(g, t, labelY, mFont::font10);
            paintMarkerAt(g, t);
            questShown = true;
        }
        // Side-quest maps get a marker but no label, so a valid point is enough and no name is
        // needed.
        for (const auto& order : Char::myChar()->vTaskOrder)
            if (order && hasPoint(order->mapId)) paintMarkerAt(g, order->mapId);
        const int s = selected;
        // Avoids a second label on the quest map or, without a quest, on the current map.
        const bool isOwnLabel = t >= 0 ? s == t : s == m;
        if (isNamed(s) && hasPoint(s) && !isOwnLabel) {
            int y = pointY(s) - kLabelRise;
            // Keeps the chosen map's label off the one already drawn. With labelY 100, a point at
            // 140 would put its label at 120, 20 px below, so it goes under the point at 160.
            if (y - labelY > 0 && y - labelY <= 29) y = pointY(s) + kLabelRise;
            // A label slightly above the other moves up a little more: 85 against 100 becomes 80.
            if (labelY - y > 0 && labelY - y <= 19) y -= 5;
            paintLabel(g, s, y, mFont::font11);
        }
    }
    g.drawImage(imgCursor, cursorX - 2, cursorY, 0);
    mScreen::paint(g);  // undoes the translation
    if (questShown) paintLegend(g);
}

// Uses screen coordinates, so it must be called after mScreen::paint() has undone the translation.
void MapScr::paintLegend(mGraphics& g) {
    g.drawImage(imgMarker, 10, GameCanvas::h - 12, mGraphics::HCENTER | mGraphics::VCENTER);
    if (mFont::font10) mFont::font10->drawString(g, mResources::questWord, 20, GameCanvas::h - 17, mFont::LEFT);
}
