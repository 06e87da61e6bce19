/*
 * Paints a character with what belongs to it: effects, name lines, health bar, body, arrow, mobs
 * and trail. Char::paint sets the order and picks between a step of the running skill and the
 * plain body; a skill step sets the pose and then goes through paintBody too. paintBody gathers
 * layers and parts and hands over to the painter of the plain body or of one of three riding
 * kinds. Painting also moves skill, effect and accessory frames on, so the paints set their pace.
 * paintName leaves in hpBarFocus the height that the last effect pass uses.
 */
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Part.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/mResources.h"
#include "world/Arrow.h"
#include "world/Domsang.h"
#include "world/EffectCharPaint.h"
#include "world/EffectPaint.h"
#include "world/DataSkillEff.h"
#include "world/ItemTemplate.h"

namespace {
constexpr int kMountA1 = 485, kMountA2 = 524;
constexpr int kHpBarWidth = 26;
constexpr int kHpBarHeight = 4;

// An entry of a 1-based server table; an id outside it names nothing.
template <typename T>
T tableEntry(const MyVector<T>& table, int id) {
    if (id < 1 || id > table.size()) return nullptr;
    return table.get(id - 1);
}

template <typename V>
const typename V::value_type& at(const V& v, int i) {
    // Throws std::out_of_range for an index outside the list, a negative one included. paintBody
    // and paintSkillStep catch it, so bad part or pose data costs one character a frame of
    // painting and not the whole screen.
    return v.at(static_cast<size_t>(i));
}

const std::vector<SkillInfoPaint>& framesOf(const SkillPaint& sp, int variant) {
    return variant == 0 ? sp.standFrames : sp.flyFrames;
}

int facingTransform(int dir) { return dir == 1 ? mGraphics::NO_TRANSFORM : mGraphics::FLIP_HORIZONTAL; }
// A flipped image hangs by its right edge, so offsets mirror exactly: 8 px forward is the left
// edge at x + 8 facing right and the right edge at x - 8 facing left.
int facingAnchor(int dir) { return dir == 1 ? 0 : mGraphics::TOP | mGraphics::RIGHT; }

// The name font of a title style; a style without one takes the plain name font.
mFont& titleFont(int style) {
    if (style >= 0 && style < static_cast<int>(Char::titleFonts.size()) && Char::titleFonts[static_cast<size_t>(style)])
        return *Char::titleFonts[static_cast<size_t>(style)];
    return *mFont::font9;
}

// Gives -1 for a list too short, an empty slot and an item without a template alike, so callers
// can compare ids without further checks.
int templateOfSlot(const ItemArray& items, int slot) {
    if (static_cast<int>(items.size()) <= slot) return -1;
    const auto& it = items[static_cast<size_t>(slot)];
    return it && it->template_ ? it->template_->id : -1;
}

// The mark icon and the icon whose height the mark line takes; 0: none.
struct Mark {
    int icon = 0;
    int heightOf = 0;
};

// The first match wins. duelResultMark outranks the rest, and a value between its ranges, such as
// 30, falls through to them; a negative charId then gets no mark. Where heightOf isn't the icon
// itself, the mark takes the line height of another icon, as 1126 and 1118 take that of 1117.
Mark markOf(const Char& c) {
    const int duel = c.duelResultMark;
    if (duel >= 1 && duel <= 29) return {1117, 1117};
    if (duel >= 31 && duel <= 59) return {1126, 1117};
    if (duel >= 61 && duel <= 89) return {1118, 1117};
    if (c.charId < 0) return {};
    if (c.testCharId2 >= 0) return {1122, 1122};
    if (c.typePk == 2) return {1124, 1124};
    if (c.typePk == 3) return {1121, 1121};
    if (c.typePk == Char::pkTypeA) return {1123, 1123};
    if (c.typePk == Char::pkTypeB) return {1240, 1240};
    if (c.typePk == Char::pkTypeC) return {1241, 1241};
    if (c.typePk == Char::pkTypeD) return {1123, 1241};
    if (c.typePk == Char::pkTypeE) return {3410, 1241};
    if (c.testCharId > 0) return {1116, 1116};
    return {};
}

// One effect sprite of the skill animation: takes its offsets from the frame while they are 0,
// draws its current frame mirrored by facing and steps; past its end it is dropped.
void stepSprite(mGraphics& g, const Char& c, std::shared_ptr<EffectCharPaint>& sprite, int& frame, int& dx, int& dy,
                int frameDx, int frameDy) {
    if (!sprite) return;
    if (frame < 0 || frame >= static_cast<int>(sprite->frames.size())) {  // a sprite without frames
        sprite = nullptr;
        frame = dx = dy = 0;
        return;
    }
    // The first offset that isn't 0 sticks: once dx is 12, a later frameDx of 5 changes nothing
    // until the sprite ends and dx goes back to 0.
    if (dx == 0) dx = frameDx;
    if (dy == 0) dy = frameDy;
    const EffectInfoPaint& f = at(sprite->frames, frame);
    const int anchor = mGraphics::HCENTER | mGraphics::VCENTER;
    if (c.dir == 1)
        SmallImage::drawSmallImage(g, f.imageId, c.x + dx + f.dx, c.y + dy + f.dy, 0, anchor);
    else
        SmallImage::drawSmallImage(g, f.imageId, c.x - dx - f.dx, c.y + dy + f.dy, mGraphics::FLIP_HORIZONTAL, anchor);
    if (++frame >= static_cast<int>(sprite->frames.size())) {
        sprite = nullptr;
        frame = dx = dy = 0;
    }
}

// An effect-paint slot: its frame at the character and the step; past the last frame it empties.
void stepEffectSlot(mGraphics& g, const Char& c, std::shared_ptr<EffectCharPaint>& slot, int& frame, bool advance) {
    // A frame of -1 marks an empty slot. With advance false the current image is held for another
    // paint. The offsets aren't mirrored by facing, unlike those of stepSprite.
    if (frame < 0 || !slot) return;
    if (frame < static_cast<int>(slot->frames.size())) {
        const EffectInfoPaint& f = at(slot->frames, frame);
        SmallImage::drawSmallImage(g, f.imageId, c.x + f.dx, c.y + f.dy, 0, mGraphics::HCENTER | mGraphics::VCENTER);
        if (!advance) return;
        ++frame;
    }
    if (frame >= static_cast<int>(slot->frames.size())) {
        slot = nullptr;
        frame = -1;
    }
}
}  // namespace

void Char::paint(mGraphics& g) {
    if (!isInCamera()) {
        // Skill frames move on in paintSkillStep, which isn't reached out of view, so the skill is
        // ended here. The frame is set to the list's size before the pointer is dropped, because
        // framesOf needs it.
        if (skillPaint) {
            skillPaintFrame = static_cast<int>(framesOf(*skillPaint, skillPaintVariant).size());
            skillPaint = nullptr;
            effectPaints.clear();
            effectPaint1 = effectPaint2 = nullptr;
            effectPaint1Frame = effectPaint2Frame = -1;
        }
        return;
    }
    // paintName sets hpBarFocus further down, so this pass works with the height from before and
    // the last pass with the new one.
    paintEffectsSecond(g, x, y, -hpBarFocus);
    if (status == STATUS_HIDDEN || (teleport && (*teleport)[0] > 0)) return;
    paintName(g);
    if (skillPaint && skillPaintFrame < static_cast<int>(framesOf(*skillPaint, skillPaintVariant).size()))
        paintSkillStep(g);
    else
        paintBody(g);
    if (arrow) arrow->paint(g);

    const int bottomCenter = mGraphics::BOTTOM | mGraphics::HCENTER;
    for (auto& e : effectPaints) {
        if (!e) continue;
        if (const auto& m = e->targetMob) {
            // isStarted lets the hit reaction happen once, on the entry's first paint, while the
            // image is drawn on each paint.
            if (!e->isStarted) {
                m->setHurt();
                m->hitBy = self();
                if (m->templateId != 98 && m->templateId != 99) GameScr::addPointerArrow(m->x, m->y - m->h / 2, dir);
                e->isStarted = true;
            }
            SmallImage::drawSmallImage(g, e->getImageId(), m->x, m->y, 0, bottomCenter);
        } else if (const auto& c = e->targetChar) {
            if (!e->isStarted) {
                if (c->charId >= 0) {
                    c->hurtTicks = 4;
                    c->setEffectPaint(49);
                }
                GameScr::addPointerArrow(c->x, c->y - c->ch / 2, dir);
                e->isStarted = true;
            }
            SmallImage::drawSmallImage(g, e->getImageId(), c->x, c->y, 0, bottomCenter);
        }
        // A finished entry is emptied but keeps its place in the list, hence the null test at the
        // top. With five frames the index reaches 5 after the fifth paint and ends it.
        ++e->index;
        if (!e->effCharPaint || e->index >= static_cast<int>(e->effCharPaint->frames.size())) e = nullptr;
    }

    const bool evenTick = GameCanvas::gameTick % 2 == 0;
    stepEffectSlot(g, *this, effectPaint1, effectPaint1Frame, !Main::isPC || evenTick);
    stepEffectSlot(g, *this, effectPaint2, effectPaint2Frame, evenTick);

    // Ticks 0 to 7 run through three opening images; from 8 on two images swap every tick for as
    // long as effect7Active stays set.
    if (effect7Active) {
        int image;
        if (effect7Ticks < 2) image = 1366;
        else if (effect7Ticks < 4) image = 1367;
        else if (effect7Ticks < 8) image = 1368;
        else image = GameCanvas::gameTick % 2 == 1 ? 1370 : 1369;
        SmallImage::drawSmallImage(g, image, x, y - chh, 0, mGraphics::HCENTER | mGraphics::VCENTER);
    }
    if (mobMe) mobMe->paint(g);
    if (mobMe2) mobMe2->paint(g);
    if (status != STATUS_STAND && status != STATUS_IDLE)
        for (const auto& d : vDomsang)
            if (d) d->paint(g);
    paintEffectsFirst(g, x, y, -hpBarFocus);
}

void Char::paintSkillStep(mGraphics& g) {
    try {
        const SkillInfoPaint& f = at(framesOf(*skillPaint, skillPaintVariant), skillPaintFrame);
        pose = f.status;
        auto startSprite = [](int id, std::shared_ptr<EffectCharPaint>& sprite, int& frame, int& dx, int& dy) {
            // Id 0 leaves a sprite from an earlier frame playing on. Another id replaces it, and
            // one outside the table replaces it with nothing.
            if (id == 0) return;
            sprite = tableEntry(GameScr::effectTable, id);
            frame = dx = dy = 0;
        };
        startSprite(f.effect0Id, skillSprite0, skillSprite0Frame, skillSprite0Dx, skillSprite0Dy);
        startSprite(f.effect1Id, skillSprite1, skillSprite1Frame, skillSprite1Dx, skillSprite1Dy);
        startSprite(f.effect2Id, skillSprite2, skillSprite2Frame, skillSprite2Dx, skillSprite2Dy);
        if (const auto arrowPaint = f.arrowId != 0 ? tableEntry(GameScr::arrowTable, f.arrowId) : nullptr) {
            arrow = std::make_shared<Arrow>(self(), arrowPaint);
            arrow->life = Arrow::kLaunchLife;
            arrow->x = x + f.arrowDx;
            arrow->y = y + f.arrowDy;
        }
        // The body comes first so that the sprites lie over it. A sprite started above is already
        // drawn on this same frame.
        paintBody(g);
        stepSprite(g, *this, skillSprite0, skillSprite0Frame, skillSprite0Dx, skillSprite0Dy, f.effect0Dx, f.effect0Dy);
        stepSprite(g, *this, skillSprite1, skillSprite1Frame, skillSprite1Dx, skillSprite1Dy, f.effect1Dx, f.effect1Dy);
        stepSprite(g, *this, skillSprite2, skillSprite2Frame, skillSprite2Dx, skillSprite2Dy, f.effect2Dx, f.effect2Dy);
        ++skillPaintFrame;
    } catch (const std::exception&) {
        // The frame is passed over: retried, it would fail on every tick and the skill would
        // never end, which holds the character's keys for good.
        ++skillPaintFrame;
    }
}

namespace {
bool isStill(const Char& c) { return c.status == Char::STATUS_STAND || c.status == Char::STATUS_IDLE; }

// Both passes of a layer's frame at one place.
void paintBothPasses(mGraphics& g, const std::shared_ptr<DataSkillEff>& d, int x, int y, int frame, int transform) {
    if (!d) return;
    // The back pass comes second, so it lies on top of the front one, as in paintBody.
    d->paintFrameFront(g, x, y, frame, transform);
    d->paintFrameBack(g, x, y, frame, transform);
}

// The parked kind-A mount or the one a dead character lay down from, by mount and level.
int parkedMountImage(int mount, int level, bool dead) {
    // A dead character's 524 is shown with the standing image that mountAImage gives for bob 0,
    // 2064 or 2068, while a parked one has images of its own. For a 485 both cases look the same,
    // and another mount gives -1, no image.
    if (mount == kMountA1) return level < 2 ? 1800 : 2063;
    if (mount == kMountA2) return dead ? (level < 2 ? 2064 : 2068) : (level < 2 ? 2067 : 2071);
    return -1;
}
}  // namespace

void Char::paintBody(mGraphics& g) {
    try {
        // 1. blocks, then the layers' data
        advanceLayerBlocks();
        advanceFormBlock();
        const auto layer3 = getEffData(costumeEff3, false);
        const auto layer9 = getEffData(costumeEff9, false);
        const auto layer8 = getEffData(costumeEff8, false);
        const auto extra = getEffData(infoShort, false);
        const auto layer7 = getEffData(costumeEff7, false);
        const auto layer5 = getEffData(costumeEff5, false);
        const auto layer2 = getEffData(costumeEff2, false);
        const auto form = getEffData(costumeEff6, true);
        // paintPlainBody leaves the leg out only for a form whose data is loaded; until then the
        // leg is still drawn.
        const bool formOn = form && form->loaded;
        const auto layer1 = getEffData(costumeEff1, false);
        const auto layer0 = getEffData(costumeEff0, false);
        getEffData(costumeEff4, false);

        // 2. parts; the slot-11 item names the head
        if (arrItemBody.size() > 11 && arrItemBody[11] && arrItemBody[11]->template_)
            head = arrItemBody[11]->template_->partId;
        const int headIndex = at(partFrames, pose)[0][0];
        // Row 0 of the pose names the head image. The gender's default part steps in when the head
        // part is missing, has fewer than 8 images or its image for this pose isn't loaded, so
        // that the character isn't left without a head.
        auto headPart = GameScr::getPart(head);
        if (!headPart || headPart->images.size() < 8 || !SmallImage::isLoaded(at(headPart->images, headIndex).id))
            headPart = getDefaultPart(gender);
        const auto bodyPart = GameScr::getPart(body);
        const auto legPart = GameScr::getPart(leg);
        // Layer 3 stands in for the weapon: with a null part the painters skip it.
        const auto weaponPart = layer3 ? nullptr : GameScr::getPart(weapon);

        // 3, 4. the accessory list and its frame
        auto accessory = getAccessoryFrames();
        if (!headPart || at(headPart->images, headIndex).id < 5) accessory.reset();
        if (accessory) {
            // The pace follows the status: one step in 10 ticks at rest, in 2 while running or
            // swimming, in 3 while jumping or falling. In other statuses the frame stands. After
            // the fourth image it goes back to 0.
            const bool step = isStill(*this)                                 ? GameCanvas::gameTick % 10 == 0
                              : status == STATUS_RUN || status == STATUS_SWIM ? GameCanvas::gameTick % 2 == 0
                              : status == STATUS_JUMP || status == STATUS_FALL ? GameCanvas::gameTick % 3 == 0
                                                                               : false;
            if (step) accessoryFrame = accessoryFrame + 1 >= static_cast<int>(accessory->size()) ? 0 : accessoryFrame + 1;
        }

        const int t = facingTransform(dir);
        const int formT = dir == 1 ? mGraphics::FLIP_HORIZONTAL : mGraphics::NO_TRANSFORM;  // the form art faces left
        if (status == STATUS_DEAD) {
            // 5. the mount it fell from and the grave
            if (hasPlainMount()) {
                paintPlainMount(g);
            } else {
                // A plain mount is drawn at x, y, while these stay where the character last stood.
                // The grave goes to x, y in both cases.
                const int image = parkedMountImage(getMountTemplateId(), getMountLevel(), true);
                if (image >= 0)
                    SmallImage::drawSmallImage(g, image, lastStandX, lastStandY, mGraphics::FLIP_HORIZONTAL,
                                               mGraphics::BOTTOM | mGraphics::HCENTER);
            }
            SmallImage::drawSmallImage(g, 1040, x, y, 0, mGraphics::BOTTOM | mGraphics::HCENTER);
        } else if (isInvisible) {
            // 6. the own character's marker
            if (isMe)
                SmallImage::drawSmallImage(g, GameCanvas::gameTick % 50 == 48 ? 1196 : 1195, x, y - 18, 0,
                                           mGraphics::HCENTER | mGraphics::VCENTER);
        } else {
            // 7. under passes
            const int lift = getLayerLift();
            // What is painted from here to the body lies under it, so paintFrameFront is the lower
            // pass and paintFrameBack the upper one, despite their names; layer 3 has them the
            // other way round. Layers 5, 7 and the extra one are raised by lift, and layer 9 has
            // both passes under the body.
            if (extra) extra->paintFrameFront(g, x, y - lift, extraLayerFrame, t);
            paintCostumeEff3Back(g, x, y, layer3);
            paintBothPasses(g, layer9, x, y, getCostumeFrame9(), t);
            if (form) form->paintFrameFront(g, x, y, getFormFrame(), formT);
            if (layer7) layer7->paintFrameFront(g, x, y - lift, costumeFrame7, t);
            if (layer5) layer5->paintFrameFront(g, x, y - lift, costumeFrame5, mGraphics::NO_TRANSFORM);
            paintLayer4Front(g);
            // 8. the body by riding mode
            const bool ridingC = isRidingC;
            if (isRidingA) paintRiderKindA(g, headPart.get());
            else if (isRidingB) paintRiderKindB(g, weaponPart.get(), headPart.get());
            else if (ridingC) paintRiderKindC(g, weaponPart.get(), headPart.get(), accessory, layer8);
            else paintPlainBody(g, headPart.get(), bodyPart.get(), legPart.get(), weaponPart.get(), accessory,
                                {layer0, layer1, layer2, layer8}, formOn);
            // 9. over passes; a plain mount's rider ends here without the held mark
            if (form && !ridingC) form->paintFrameBack(g, x, y, getFormFrame(), formT);
            if (extra) extra->paintFrameBack(g, x, y - lift, extraLayerFrame, t);
            paintLayer4Back(g);
            if (layer5) layer5->paintFrameBack(g, x, y - lift, costumeFrame5, mGraphics::NO_TRANSFORM);
            if (layer7) layer7->paintFrameBack(g, x, y - lift, costumeFrame7, t);
            paintCostumeEff3Front(g, x, y, layer3);
            if (ridingC) return;
        }
        // 10. the held mark
        if (showHeldMark) SmallImage::drawSmallImage(g, 290, x, y, 0, mGraphics::BOTTOM | mGraphics::HCENTER);
    } catch (const std::exception&) {
        // this character's body paint ends for the frame
    }
}

// The caller must pass the layers in the order 0, 1, 2, 8: the first three replace the head, the
// body and the leg, and layer 8 comes over them. Parts are painted from back to front, so moving a
// step changes what covers what.
void Char::paintPlainBody(mGraphics& g, const Part* headPart, const Part* bodyPart, const Part* legPart,
                          const Part* weaponPart, const std::optional<std::array<int, 4>>& accessory,
                          const std::array<std::shared_ptr<DataSkillEff>, 4>& layers, bool formOn) {
    const auto &layer0 = layers[0], &layer1 = layers[1], &layer2 = layers[2], &layer8 = layers[3];
    const int t = facingTransform(dir), a = facingAnchor(dir);
    const auto& p = at(partFrames, pose);
    // A part placed by the pose table; all but the leg move with the form.
    auto draw = [&](const Part* part, int row, bool shifted) {
        if (!part) return;
        // A row holds the image index, the offset forward and the offset up. With dir -1, img.dx 3
        // and r[1] 5 the part goes to x - 8, held by its right edge; r[2] is subtracted, so a
        // larger one lifts the part.
        const PoseRow& r = p[static_cast<size_t>(row)];
        const PartImage& img = at(part->images, r[0]);
        const int sx = shifted ? formShiftX : 0, sy = shifted ? formLiftY : 0;
        SmallImage::drawSmallImage(g, img.id, sx + x + dir * (img.dx + r[1]), y - sy + img.dy - r[2], t, a);
    };
    // The accessory and layers 0, 1 and 8 move with the form as the parts do, while layer 2 stays
    // at x, y like the leg it replaces.
    const int fx = formShiftX + x, fy = y - formLiftY;
    const int lift = getLayerLift();
    // 1. the parked mount
    if (isRidingAOff) {
        if (hasPlainMount()) {
            paintPlainMount(g);
        } else if (!isRidingA && !isRidingB) {
            const int image = parkedMountImage(getMountTemplateId(), getMountLevel(), false);
            if (image >= 0)
                SmallImage::drawSmallImage(g, image, lastStandX, lastStandY, mGraphics::FLIP_HORIZONTAL,
                                           mGraphics::BOTTOM | mGraphics::HCENTER);
        }
    }
    // 2. the accessory image, hidden by layer 4
    if (accessory && costumeEff4 < 0)
        SmallImage::drawSmallImage(g, at(*accessory, accessoryFrame), fx - 7 * dir, fy - 18, t,
                                   mGraphics::TOP | mGraphics::HCENTER);
    // 3, 4. weapon and leg; no leg in form
    draw(weaponPart, 3, true);
    if (!formOn) {
        if (layer2) paintBothPasses(g, layer2, x, y, getCostumeFrame2(), t);
        else draw(legPart, 1, false);
    }
    // 5 to 7. the head before the body, or after it while standing or idle
    auto paintHead = [&] {
        if (layer0) paintBothPasses(g, layer0, fx, fy, getCostumeFrame0(), t);
        else draw(headPart, 0, true);
    };
    // getCapeFrames gives nothing in a jump or a fall, so the cape calls draw nothing then.
    // Otherwise one drawing lies under the body, 7 px ahead, and another over it, 7 px behind.
    if (status != STATUS_RUN) paintAccessory(g, x + 7 * dir, y - lift - 2);
    if (!isStill(*this)) paintHead();
    if (layer1) paintBothPasses(g, layer1, fx, fy, getCostumeFrame1(), t);
    else draw(bodyPart, 2, true);
    if (isStill(*this)) paintHead();
    // 8. layer 8 after the head
    paintBothPasses(g, layer8, fx, fy, getCostumeFrame8(), t);
    // 9. the cape
    if (status == STATUS_RUN) {
        // At a run the turned cape trails 14 px behind, twice as far as the upright one of the
        // other statuses.
        paintCapeRunning(g, x - 14 * dir, y - lift - 2);
        paintAccessoryStill(g, x + 7 * dir, y - lift - 2);
    } else {
        paintAccessory(g, x - 7 * dir, y - lift - 2);
        paintAccessoryStill(g, x + 11 * dir, y - lift - 2);
    }
}

void Char::paintName(mGraphics& g) {
    // hpBarFocus is a height above y that grows line by line, so the order of the code is the
    // order on screen from bottom to top. With ch 32 and a mount it starts at 52. It must be set
    // before the return below, since the last effect pass reads it for invisible characters too.
    hpBarFocus = ch + 5;
    if (isRidingA || isRidingB || isRidingC) hpBarFocus += 15;
    if (isInvisible && !isMe) return;
    const auto me = myChar();
    bool nameLine = true;
    if (!isMe) {
        if (me->charFocus.lock().get() == this) {
            paintHpBar(g, x - 13, y - hpBarFocus - 5);
            hpBarFocus += 5;
        }
    } else if (GameScr::autoFireState == 1) {
        // The auto fire line stands in for the own name, and clearing nameLine drops the clan name
        // as well; the mark still follows.
        const bool hold = GameScr::instance && GameScr::instance->isHoldPosition;
        hpBarFocus += mFont::font8->getHeight();
        mFont::font11->drawString(g, hold ? mResources::standStill : mResources::autoFight, x, y - hpBarFocus,
                                  mFont::CENTER, *mFont::font12);
        hpBarFocus += 1;
        nameLine = false;
    } else if (titleStyle <= 0 && (me->npcFocus || !me->charFocus.expired() || me->mobFocus || me->itemFocus)) {
        nameLine = false;
    }
    if (nameLine) {
        const int h = mFont::font8->getHeight();
        mFont& f = infoFlag1 ? titleFont(titleStyle) : *mFont::font9;
        f.drawString(g, name, x, y - hpBarFocus - h, mFont::CENTER, *mFont::font12);
        hpBarFocus += h + 1;
    }
    // True when this id is the negative of the own one, such as -1234 for a player with 1234. That
    // character gets a line with the player's name.
    if (charId + me->charId == 0) {
        mFont& f = titleFont(titleStyle);
        hpBarFocus += f.getHeight();
        f.drawString(g, mResources::byWord + " " + me->name + " " + mResources::escortWord, x, y - hpBarFocus,
                     mFont::CENTER, *mFont::font12);
        hpBarFocus += 1;
    }
    if (nameLine && !clanName.empty()) {
        const int h = mFont::font8->getHeight();
        // Moves the clan name 5 px right to leave room for the role icon, whose centre lies 7 px
        // left of the text. For a name 40 px wide that is x + 5 - 20 - 7 = x - 22.
        const int c = clanRole > 0 ? 5 : 0;
        mFont::font10->drawString(g, clanName, x + c, y - hpBarFocus - h + 1, mFont::CENTER, *mFont::font14);
        hpBarFocus += h - 1;
        const int role = clanRole == 2 ? 1217 : clanRole == 4 ? 1216 : clanRole == 3 ? 1215 : 0;
        if (role != 0)
            SmallImage::drawSmallImage(g, role, x + c - mFont::font10->getWidth(clanName) / 2 - 7, y - hpBarFocus + 1,
                                       0, mGraphics::HCENTER | mGraphics::TOP);
        hpBarFocus += 1;
    }
    const Mark mark = markOf(*this);
    if (mark.icon != 0) {
        // The icon hangs down from its top edge, so its whole line height is added before drawing
        // and not after.
        hpBarFocus += SmallImage::getHeight(mark.heightOf);
        SmallImage::drawSmallImage(g, mark.icon, x, y - hpBarFocus, 0, mGraphics::HCENTER | mGraphics::TOP);
        hpBarFocus += 1;
    }
}

void Char::paintNameOnly(mGraphics& g) {
    if (!isInCamera()) return;
    if (myChar()->charFocus.lock().get() != this)
        mFont::font11->drawString(g, name, x, y - ch - mFont::font8->getHeight() - 5, mFont::CENTER);
    else
        mFont::font11->drawString(g, name, x, y - ch - mFont::font15->getHeight() - 10, mFont::CENTER, *mFont::font12);
}

void Char::paintHpBar(mGraphics& g, int x0, int y0) const {
    // In 64 bits: hp * 26 overflows an int above 82 million.
    const int64_t w = maxHp == 0 ? 0 : static_cast<int64_t>(hp) * kHpBarWidth / maxHp;
    // Dying or dead empties the bar; in any other status at least 2 px stay filled, also when
    // maxHp is 0. With hp 50 of 200, w is 50 * 26 / 200 = 6.
    int fill;
    if (status == STATUS_DYING || status == STATUS_DEAD) fill = 0;
    else if (w <= 1) fill = 2;
    else fill = static_cast<int>(w > kHpBarWidth ? kHpBarWidth : w);
    g.setColor(0xFFFFFF);
    g.fillRect(x0, y0, kHpBarWidth, kHpBarHeight);
    g.setColor(getClassColor());
    g.fillRect(x0, y0, fill, kHpBarHeight);
    g.setColor(0x000000);
    g.drawRect(x0, y0, kHpBarWidth, kHpBarHeight);
}

namespace {
// The cape frame by game tick: 0..3 of the list.
int capeFrame() {
    // The list runs backwards: frame 3 lasts 4 ticks and the others 3 each, so a remainder of 8
    // gives 1 and one of 11 gives 0.
    const int t = GameCanvas::gameTick % 13;
    return t > 9 ? 0 : t > 6 ? 1 : t > 3 ? 2 : 3;
}
}  // namespace

void Char::paintAccessory(mGraphics& g, int x0, int y0) const {
    const auto frames = getCapeFrames();
    if (!frames) return;
    const int i = capeFrame();
    if (i >= 2) x0 -= 2;
    const int t = status == STATUS_RUN ? (dir == 1 ? mGraphics::ROTATE_270 : mGraphics::ROTATE_90) : 0;
    SmallImage::drawSmallImage(g, (*frames)[static_cast<size_t>(i)], x0, y0, t, mGraphics::HCENTER | mGraphics::BOTTOM);
}

void Char::paintCapeRunning(mGraphics& g, int x0, int y0) const {
    const auto frames = getCapeFrames();
    if (!frames) return;
    const int t = dir == 1 ? mGraphics::ROTATE_270 : mGraphics::ROTATE_90;
    const int a = mGraphics::BOTTOM | (dir == 1 ? mGraphics::LEFT : mGraphics::RIGHT);
    SmallImage::drawSmallImage(g, (*frames)[static_cast<size_t>(capeFrame())], x0, y0, t, a);
}

void Char::paintAccessoryStill(mGraphics& g, int x0, int y0) const {
    const auto frames = getCapeFrames();
    if (!frames) return;
    // Entry 4 is the one that capeFrame never picks; it's drawn unturned in both facings.
    SmallImage::drawSmallImage(g, (*frames)[4], x0 - 2, y0, 0, mGraphics::HCENTER | mGraphics::BOTTOM);
}

void Char::paintPlainMount(mGraphics& g) const {
    // Both indices are tested instead of left to throw: paintRiderKindC calls this before it draws
    // the rider, and a throw would lose the body and head for the frame.
    if (mountFrameRow < 0 || mountFrameRow >= static_cast<int>(mountFrames.size())) return;
    const auto& row = mountFrames[static_cast<size_t>(mountFrameRow)];
    if (mountFrameIndex < 0 || mountFrameIndex >= static_cast<int>(row.size())) return;
    SmallImage::drawSmallImage(g, row[static_cast<size_t>(mountFrameIndex)], x, y, facingTransform(dir),
                               mGraphics::BOTTOM | mGraphics::HCENTER);
}

void Char::paintRiderKindC(mGraphics& g, const Part* weaponPart, const Part* headPart,
                           const std::optional<std::array<int, 4>>& accessoryFrames, const std::shared_ptr<DataSkillEff>&) {
    const int t = facingTransform(dir);
    const auto& p = at(partFrames, pose);
    const int legHeight = SmallImage::getHeight(getLegImageRiding());
    // The lift is added to y, so a positive value lowers the rider. paintPlainMount doesn't take
    // it, so the rider moves while the mount stays put.
    const int lift = rideCLift;
    if (weaponPart) {
        const PartImage& img = at(weaponPart->images, p[3][0]);
        SmallImage::drawSmallImage(g, img.id, x + dir * (img.dx + p[3][1]), y + img.dy + lift - p[3][2] - 10, t,
                                   facingAnchor(dir));
    }
    if (accessoryFrames && costumeEff4 == -1)
        SmallImage::drawSmallImage(g, at(*accessoryFrames, accessoryFrame), riderShiftX + x + dir * (bodyDx - 7),
                                   y + bodyDy + lift - legHeight - 19, t, mGraphics::TOP | mGraphics::HCENTER);
    paintPlainMount(g);
    // The layers that replace the body and the head share one place over the mount.
    const int layerX = x + 4 * dir, layerY = y + lift - 18;
    if (costumeEff1 < 0) {
        const int image = getBodyImageRiding();
        SmallImage::drawSmallImage(g, image, riderShiftX + x + bodyDx * dir, y + bodyDy + lift - legHeight - 9, t,
                                   mGraphics::BOTTOM | mGraphics::HCENTER);
    } else {
        paintCostumeEff1World(g, layerX, layerY);
    }
    if (costumeEff0 >= 0) {
        paintCostumeEff0World(g, layerX, layerY);
    } else {
        const auto& ref = partFrames[0][0];
        const int headDy0 = headPart ? at(headPart->images, ref[0]).dy : 0;
        const int image = getHeadImageRiding();
        SmallImage::drawSmallImage(g, image, riderShiftX + x + headDx * dir, y + headDy0 + headDy + lift - ref[2] - 12,
                                   t, mGraphics::TOP | mGraphics::HCENTER);
    }
}

std::optional<std::array<int, 4>> Char::getAccessoryFrames() const {
    // The own character's item is read from its equipment, another character's from
    // accessoryTemplateId. The middle image stands twice in each list, so stepping from 0 to 3 and
    // round again swings there and back.
    const int id = isMe ? templateOfSlot(arrItemBody, 12) : accessoryTemplateId;
    const bool riding = isRidingA || isRidingB || isRidingC;
    switch (id) {
        case 420: return riding ? std::array{2029, 2030, 2031, 2030} : std::array{1635, 1636, 1637, 1636};
        case 421: return riding ? std::array{2035, 2036, 2037, 2036} : std::array{1652, 1653, 1654, 1653};
        case 422: return riding ? std::array{2032, 2033, 2034, 2033} : std::array{1655, 1656, 1657, 1656};
        default: return std::nullopt;
    }
}

std::optional<std::array<int, 5>> Char::getCapeFrames() const {
    // Callers may ask in any status and get nothing outside these. Entries 0 to 3 are the cycle of
    // capeFrame, and entry 4 belongs to paintAccessoryStill.
    if (status != STATUS_STAND && status != STATUS_RUN && status != STATUS_IDLE && status != STATUS_SWIM &&
        status != STATUS_SINK)
        return std::nullopt;
    switch (isMe ? templateOfSlot(arrItemBody, 13) : accessory2TemplateId) {
        case 425: return std::array{1687, 1688, 1689, 1690, 1691};
        case 426: return std::array{1682, 1683, 1684, 1685, 1686};
        case 427: return std::array{1677, 1678, 1679, 1680, 1681};
        default: return std::nullopt;
    }
}

std::optional<std::array<int, 3>> Char::getTrailFramesA() const {
    // A 485 from templateOfSlot proves that slot 4 exists and holds an item, which the next line
    // relies on, so this test must stay first.
    if (!isRidingA || templateOfSlot(arrItemMounts, 4) != kMountA1) return std::nullopt;
    if (arrItemMounts[4]->extraLevel <= 2) return std::nullopt;
    return std::array{2094, 2095, 2096};
}

std::optional<std::array<int, 12>> Char::getTrailFramesA2() const {
    if (!isRidingA) return std::nullopt;
    // Each image is listed in pairs, so it lasts two paints and a round takes 12. The mount and
    // its level aren't tested here; paintRiderKindA does that before it asks.
    return std::array{2082, 2082, 2083, 2083, 2084, 2084, 2089, 2089, 2082, 2082, 2083, 2083};
}
