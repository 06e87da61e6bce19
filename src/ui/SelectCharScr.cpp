/*
 * Draws the account's three character slots side by side and turns keys and taps into a choice.
 * The constructor fixes the slot geometry, and handleKeys and paint both read it, so hit areas and
 * pictures agree. Input changes only the selected index. A soft key then reaches selectChar
 * through perform, while a tap starts a short countdown that update finishes with the same call.
 * An empty name marks a free slot throughout, which leads to the creation screen instead of a
 * request to the server.
 */
#include "ui/SelectCharScr.h"

#include <algorithm>
#include <exception>

#include "actors/Char.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/Key.h"
#include "framework/Main.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/Sound.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/LoginScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"

namespace {

bool pressed(int k) { return GameCanvas::keysPressed[static_cast<size_t>(k)]; }

// Touch phones choose by tapping: no "Select" key.
bool touchPhone() { return GameCanvas::isTouch && !Main::isPC; }

// A label table shorter than expected gives an empty caption, not an out-of-range read.
std::string label(size_t i) {
    const auto& labels = mResources::selectCharLabels;
    return i < labels.size() ? labels[i] : "";
}

// The image of a part for a row of the standing pose, or none.
const PartImage* standingImage(const std::shared_ptr<Part>& part, int row) {
    if (!part) return nullptr;
    // A pose row holds an image index followed by the two offsets that paintStanding applies. The
    // index is checked against this part, as parts can hold different numbers of images.
    const int index = Char::partFrames[0][static_cast<size_t>(row)][0];
    if (index < 0 || index >= static_cast<int>(part->images.size())) return nullptr;
    return &part->images[static_cast<size_t>(index)];
}

// The text, or its longest start followed by an ellipsis, that is at most maxWidth wide.
std::string fitted(const mFont& font, const std::string& text, int maxWidth) {
    if (font.getWidth(text) <= maxWidth) return text;
    static const std::string kEllipsis = "\u2026";
    // Binary search over code points, so a multi-byte character is never cut. With 10 code points
    // of which 6 fit, mid goes 5 (fits), 7 (too wide), 6 (fits), and the loop ends with lo = 6 and
    // hi = 7.
    size_t lo = 0, hi = platform::codePointCount(text);  // lo fits, hi does not
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (font.getWidth(platform::substrCodePoints(text, 0, mid) + kEllipsis) <= maxWidth)
            lo = mid;
        else
            hi = mid;
    }
    // When not even one character fits, lo is still 0 and the result is the ellipsis alone.
    return platform::substrCodePoints(text, 0, lo) + kEllipsis;
}

}  // namespace

SelectCharScr::SelectCharScr() {
    const int W = GameCanvas::w, H = GameCanvas::h;
    showCreateIfEmpty = true;
    slotW = W < 160 ? 32 : 48;
    slotH = 85;
    slotGap = 7;
    slotX0 = ((W - 3 * slotW) >> 1) - 5;
    slotY = H / 2 - 32;
    if (GameCanvas::isTouch && W > 200) {
        slotGap = 25;
        slotW = 74;
        slotH = 110;
        slotX0 = (W - 222) / 2 - 20;
        slotY = H / 2 - 55;
        // Narrow touch screens get a smaller gap so that three cards fit: at W = 240 they start at
        // 3, 83 and 163, and the last ends at 237.
        if (W < 320) {
            slotGap = 6;
            slotX0 = (W - 222) / 2 - 6;
        }
    }
    cmdSelect = std::make_shared<Command>(mResources::select, this, kSelectAction, ActionObject{});
    cmdSelectCenter = std::make_shared<Command>("", this, kSelectAction, ActionObject{});
    cmdExit = std::make_shared<Command>(mResources::exit, this, kExitAction, ActionObject{});
    if (!touchPhone()) {
        left = cmdSelect;
        center = cmdSelectCenter;
    }
    right = cmdExit;
    // Only touch layouts at least 320 wide place commands explicitly, 26 pixels above the bottom
    // edge; otherwise they keep the position they were built with.
    if (GameCanvas::isTouch && W >= 320) {
        if (Main::isPC) {
            cmdSelect->setPosition(W / 2 - 160, H - 26);
            cmdSelectCenter->setPosition(W / 2 - 35, H - 26);
        }
        cmdExit->setPosition(W / 2 + 88, H - 26);
    }
}

std::shared_ptr<SelectCharScr> SelectCharScr::getInstance() {
    if (!instance) instance = std::make_shared<SelectCharScr>();
    return instance;
}

// Clearing the names is what frees the slots, since hasCharacter looks at nothing else.
// showCreateIfEmpty and confirmTicks keep their values.
void SelectCharScr::resetSlots() {
    names = {};
    headParts = {};
    legParts = {};
    bodyParts = {};
    fourthParts = {};
    levels = {};
    infoLines = {};
    genders = {};
    selected = touchPhone() ? -1 : 0;
    GameScr::loadPartData();
    SmallImage::init();
}

// The range test comes first, so an index of -1 may be passed and counts as no character.
bool SelectCharScr::hasCharacter(int slot) const {
    return slot >= 0 && slot < kSlots && !names[static_cast<size_t>(slot)].empty();
}

void SelectCharScr::selectChar() {
    if (selected < 0 || selected >= kSlots) return;
    if (!hasCharacter(selected)) {
        CreateCharScr::getInstance()->showScreen();
        return;
    }
    // The choice is sent by name, not by slot number.
    Service::getInstance().requestSelectChar(names[static_cast<size_t>(selected)]);
    GameCanvas::isLoading = true;
}

void SelectCharScr::showScreen() {
    LoginScr::rememberedOnce = false;
    mScreen::showScreen();
    // One occupied slot is enough to turn the automatic jump off for this object: a later show
    // with three empty slots then stays here.
    for (int i = 0; i < kSlots; ++i)
        if (hasCharacter(i)) {
            showCreateIfEmpty = false;
            return;
        }
    if (showCreateIfEmpty) CreateCharScr::getInstance()->showScreen();
}

void SelectCharScr::perform(int actionId, const ActionObject&) {
    try {
        if (actionId == kSelectAction) {
            selectChar();
        } else if (actionId == kExitAction) {
            Session_ME::instance()->close();
            GameCanvas::handleDisconnect();
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("SelectCharScr.perform: ") + e.what());
    }
}

void SelectCharScr::handleKeys() {
    // Keeps this screen alive until the method ends, even if a call below drops the last other
    // reference to it.
    const auto self = weak_from_this().lock();
    mScreen::handleKeys();
    if (GameCanvas::currentDialog) return;
    // Down and right go to the next slot, up and left to the previous one.
    if (pressed(Key::NUM6) || pressed(25) || pressed(22)) {
        // Both directions wrap. With nothing selected (-1), next gives slot 0 and previous gives
        // slot 2.
        selected = selected >= kSlots - 1 ? 0 : selected + 1;
    } else if (pressed(Key::NUM4) || pressed(24) || pressed(23)) {
        selected = selected <= 0 ? kSlots - 1 : selected - 1;
    }
    const int areaW = kSlots * (slotGap + slotW);
    const auto slotUnderPointer = [&] {
        // Slot and gap together form one step, so a tap in a gap belongs to the slot on its left.
        // With slotX0 = 29, width 74 and gap 25, x = 110 gives 81 / 99 = slot 0. The clamp holds
        // the result within the arrays at the edges.
        return std::clamp((GameCanvas::pointerX - slotX0) / (slotW + slotGap), 0, kSlots - 1);
    };
    if (GameCanvas::isPointerDown && GameCanvas::isPointerInRect(slotX0, slotY, areaW, slotH))
        selected = slotUnderPointer();
    if (GameCanvas::isPointerJustReleased) {
        if (GameCanvas::isPointerInRect(slotX0, slotY, areaW, slotH)) {
            // A click quicker than a step is never seen held: the release picks the slot too.
            selected = slotUnderPointer();
            // The choice is delayed so that the highlighted slot can be painted first; another tap
            // restarts the count.
            confirmTicks = 5;
            Sound::play(Sound::sound1, 0.4F);
        } else {
            // This also cancels a running countdown, because update needs a selected slot when the
            // count reaches 0.
            selected = -1;
        }
    }
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
}

void SelectCharScr::update() {
    updateBackdrop();
    // A count of 5 fires on the fifth update. At 0 the first test fails, so the count never goes
    // negative and the choice is made once.
    if (confirmTicks > 0 && --confirmTicks == 0 && selected >= 0) selectChar();
}

void SelectCharScr::paintStanding(mGraphics& g, int x, int y, int head, int body, int leg, int fourth, int gender) {
    // Rows of the pose table: 0 head, 1 leg, 2 body, 3 the fourth part.
    auto draw = [&](const std::shared_ptr<Part>& part, int row) {
        if (const PartImage* img = standingImage(part, row)) {
            const auto& frame = Char::partFrames[0][static_cast<size_t>(row)];
            // The pose's vertical offset points upwards and is subtracted, while the image's own
            // dy is added: y = 100, dy = 2 and frame[2] = 30 draw at 72.
            SmallImage::drawSmallImage(g, img->id, x + img->dx + frame[1], y + img->dy - frame[2], 0, 0);
        }
    };
    // Later parts cover earlier ones, so this order puts the head on top.
    draw(GameScr::getPart(fourth), 3);
    draw(GameScr::getPart(leg), 1);
    draw(GameScr::getPart(body), 2);
    auto headPart = GameScr::getPart(head);
    const PartImage* headImg = standingImage(headPart, 0);
    // Tested on every paint, so the default head gives way to the real one as soon as its image is
    // loaded. The other parts have no substitute and are simply skipped.
    if (!headPart || headPart->images.size() < 8 || !headImg || !SmallImage::isLoaded(headImg->id))
        headPart = Char::getDefaultPart(gender);
    draw(headPart, 0);
}

void SelectCharScr::paint(mGraphics& g) {
    g.setColor(0);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    GameCanvas::paintBackground(g);
    const auto& painter = GameCanvas::painter;
    for (int i = 0; i < kSlots; ++i) {
        const int sx = slotX0 + i * (slotW + slotGap);
        if (painter) {
            if (i == selected)
                painter->fillBoxHighlight(sx, slotY, slotW, slotH, g);
            else
                painter->fillBox(sx, slotY, slotW, slotH, g);
            painter->paintFrameBorder(sx, slotY, slotW, slotH, g);
        }
        if (!hasCharacter(i)) continue;
        const auto k = static_cast<size_t>(i);
        const int cx = sx + slotW / 2;
        // The touch layout raises the figure to leave room for text inside the card; the other
        // layout lowers it, as its text stands above the row.
        const int cy = slotY + slotH / 2 + (GameCanvas::isTouch ? -5 : 16);
        paintStanding(g, cx, cy, headParts[k], bodyParts[k], legParts[k], fourthParts[k], genders[k]);
        if (GameCanvas::isTouch) {
            // In a card 110 tall the name starts at 60, the level at 82 and the area name at 94.
            // In the 85-tall card of narrow screens the third line would start at 81, and it is
            // left out.
            const int ty = slotY + slotH / 2 + 5;
            if (mFont::font16) mFont::font16->drawString(g, names[k], cx, ty, mFont::CENTER);
            if (mFont::font7) {
                mFont::font7->drawString(g, label(1) + ": " + std::to_string(levels[k]), cx, ty + 22, mFont::CENTER);
                // The area name stays inside its card, within the frame's border.
                if (GameCanvas::w > 200)
                    mFont::font7->drawString(g, fitted(*mFont::font7, infoLines[k], slotW - 8), cx, ty + 34,
                                             mFont::CENTER);
            }
        } else if (i == selected) {
            // Without touch only the selected slot is described, centred on the whole screen, so
            // the area name is not shortened to the slot width.
            const int W = GameCanvas::w;
            if (mFont::font16) mFont::font16->drawString(g, label(0) + ": " + names[k], W / 2, slotY - 45, mFont::CENTER);
            if (mFont::font7 && mFont::font12) {
                mFont::font7->drawString(g, label(1) + ": " + std::to_string(levels[k]), W / 2, slotY - 28,
                                         mFont::CENTER, *mFont::font12);
                mFont::font7->drawString(g, infoLines[k], W / 2, slotY - 16, mFont::CENTER, *mFont::font12);
            }
        }
    }
    // Painted last so that what the base class draws lies over the slots.
    mScreen::paint(g);
}
