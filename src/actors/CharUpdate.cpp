/*
 * Advances a character by one tick: layers and pets first, then effects, movement and the
 * animation counters. Movement is a state machine on status: a step hands over by changing status,
 * which the next run of runStatusStep acts on. The own character (isMe) is steered by
 * updateOwnWalk and raises sendPosNeeded, while others work through vMovePoints and fall back on
 * serverX and serverY when nothing is queued. Either of the two steering methods can return false
 * to end the tick early. Coordinates are pixels with y growing downwards and the feet at y, over
 * cells of 24 px.
 */
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/MovePoint.h"
#include "actors/ServerEffect.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Arrow.h"
#include "world/Domsang.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {
constexpr int kCell = 24;
constexpr int64_t kRideAfterStandMs = 7000;
constexpr int kMountOption66 = 66;
constexpr int kRideBOption = 500;  // option 66 from which a kind-B mount rides
constexpr short kDashMount = 485;
constexpr int kFoodType = 18;
constexpr int kEffectHeal = 0, kEffectRegen4 = 4, kEffect7 = 7, kEffectHeal12 = 12, kEffectPoison = 13,
              kEffectPotion = 17;

bool ground(int x, int y) { return TileMap::tileTypeAt(x, y, TileMap::T_TOP); }
bool water(int x, int y) { return TileMap::tileTypeAt(x, y, TileMap::T_FLAG64); }
bool deadly(int x, int y) { return TileMap::tileTypeAt(x, y, TileMap::T_FLAG2048); }
bool ceiling(int x, int y) { return TileMap::tileTypeAt(x, y, TileMap::T_FLAG8192); }
int snapped(int y) { return TileMap::tileYofPixel(y); }
int tick() { return GameCanvas::gameTick; }
int64_t now() { return mSystem::currentTimeMs(); }

void addDust(int dir, int x, int y) {
    if (GameCanvas::instance) GameCanvas::instance->addDust(dir, x, y);
}

// v moved 1 toward 0.
int towardZero(int v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

bool isDeadStatus(int status) { return status == Char::STATUS_DYING || status == Char::STATUS_DEAD; }

// The mount item of the character, or null.
const Item* mountOf(const Char& c) {
    // The mount sits in slot 4, and a shorter list counts as having no mount. The returned pointer
    // owns nothing, so it must not be kept beyond a change of that slot.
    if (c.arrItemMounts.size() <= 4) return nullptr;
    return c.arrItemMounts[4].get();
}

bool hasEffectOfType(const Char& c, int type) {
    for (const auto& e : c.vEff)
        if (e && e->template_ && e->template_->type == type) return true;
    return false;
}

// A pet that hovers beside its owner rather than walking behind it.
bool isHoveringPet(const Mob& m) {
    if (m.templateId == 70 || m.templateId == 122) return true;
    const auto t = m.getTemplate();
    return t && t->typeFly == 1;
}

void setHoverTarget(Mob& m, const Char& owner) {
    // The target sways with the tick: its offset from the owner runs 18, 12, 6, 0, -6, -12 and
    // starts over after six ticks.
    m.xFirst = owner.x - (tick() % 6) * 6 + 18;
    m.yFirst = owner.y - 60;
}

// Each coordinate more than 50 px from the target moves a tenth of the way.
void hoverTowardTarget(Mob& m) {
    // A pet 120 px away moves 12 px this tick; one 50 px away or nearer stays, so the swaying
    // target does not make it tremble.
    if (std::abs(m.x - m.xFirst) > 50) m.x += (m.xFirst - m.x) / 10;
    if (std::abs(m.y - m.yFirst) > 50) m.y += (m.yFirst - m.y) / 10;
}

// A walking pet keeps behind its owner, 20 px above its feet.
void walkBehind(Mob& m, const Char& owner) {
    m.dir = owner.dir;
    m.xFirst = owner.dir == -1 ? owner.x + 20 : owner.x - 20;
    m.yFirst = owner.y;
    // The height follows the owner at once. Just x lags behind, by a tenth of the way per tick
    // until it is within 50 px, where it snaps to the target.
    m.y = owner.y - 20;
    if (std::abs(m.x - m.xFirst) <= 50)
        m.x = m.xFirst;
    else
        m.x += (m.xFirst - m.x) / 10;
}

constexpr int kMapEdgeMargin = 10;  // the own character never stands nearer a map edge than this

// Some exit rectangle at the height y reaches left of x (towards -1) or right of it (towards 1).
bool exitBeyond(int x, int y, int towards) {
    for (const auto& w : TileMap::waypoints) {
        if (!w || y < w->minY || y > w->maxY) continue;
        if (towards < 0 ? w->minX < x : w->maxX > x) return true;
    }
    return false;
}

}  // namespace

// Where the own character may stand at the height y: inside the map's margins, and where the
// camera, which stops short of the map's border columns, still shows it whole. Towards an exit
// that lies beyond that, it may walk on into the exit.
std::pair<int, int> Char::ownXRange(int y) const {
    // The maximum keeps the range in order on a tiny map: a width of 15 gives 10 to 10 instead of
    // 10 to 5.
    const int mapLo = kMapEdgeMargin, mapHi = std::max(kMapEdgeMargin, TileMap::pixelWidth - kMapEdgeMargin);
    if (GameScr::viewWidth <= 0) return {mapLo, mapHi};  // no view laid out yet
    // Of the map in hand: the layout's bounds may still be those of the map before.
    const int camMax = GameScr::cameraMaxXOfMap(), camLo = std::min(GameScr::kCameraMinX, camMax);
    // With chw 10, camLo 24, camMax 576, a view of 400 and mapHi 990, the range is 34 to 966.
    int lo = std::max(mapLo, camLo + chw), hi = std::min(mapHi, camMax + GameScr::viewWidth - chw);
    // When the camera's limits cross, both ends return to the map margins. The ends are otherwise
    // just widened, so lo never exceeds hi, which std::clamp in update() requires.
    const bool narrow = lo > hi;
    if (narrow || exitBeyond(lo, y, -1)) lo = mapLo;
    if (narrow || exitBeyond(hi, y, 1)) hi = mapHi;
    return {lo, hi};
}

// ---- small helpers

std::shared_ptr<Char> Char::self() { return weak_from_this().lock(); }

// dieTargetX doubles as the roll flag that stepFall tests, so clearing it also ends the roll
// poses.
void Char::clearMotion() { vx = vy = frameCount = dieTargetX = 0; }

void Char::idle() {
    status = STATUS_IDLE;
    clearMotion();
}

void Char::stand() {
    rideRunTicks = 0;
    status = STATUS_STAND;
    // The 7000 ms wait before rideAfterStandStill counts from here, so standing must be entered
    // once and not renewed each tick.
    lastStandTime = now();
}

void Char::dustAtFeet() const {
    addDust(-1, x + 8, y);
    addDust(1, x - 8, y);
}

bool Char::isInWaypoint() const {
    for (const auto& w : TileMap::waypoints)
        if (w && x >= w->minX && x <= w->maxX && y >= w->minY && y <= w->maxY) return true;
    return false;
}

bool Char::leaveByWaypoint() {
    // isChangingMap is set below and checked here, so a character that stays inside the rectangle
    // sends one request instead of one per tick.
    if (isChangingMap || !isInWaypoint()) return false;
    sendPosNeeded = true;
    Service::getInstance().requestChangeMap();
    isChangingMap = isWaitMapChange = true;
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
    return true;
}

// Facing right, the probe looks for the left side of a blocking cell at x + chw; facing left, for
// a right side at x - chw. leftInset moves the left probe further out and has no effect to the
// right.
bool Char::wallAhead(int yy, int leftInset) const {
    if (dir == 1) return TileMap::tileTypeAt(x + chw, yy, TileMap::T_LEFT);
    return TileMap::tileTypeAt(x - chw - leftInset, yy, TileMap::T_RIGHT);
}

void Char::pushBackNearWall(int yy) {
    if (!wallAhead(yy, 0)) return;
    if (dir == 1) {
        // Already more than 12 px past the cell's edge, the character is left alone rather than
        // thrown back through the cell. If tileXofPixel gives 240 and chw is 10, x = 235 is put at
        // 230.
        if (TileMap::tileXofPixel(x + chw) + 12 < x) return;
        x = TileMap::tileXofPixel(x + chw) - chw;
    } else {
        if (x < TileMap::tileXofPixel(x - chw) + 12) return;
        x = TileMap::tileXofPixel(x - chw + kCell) + chw;
    }
    vx = 0;
}

void Char::keepVxToStep() {
    if (isMe || !currentMovePoint) return;
    const int e = currentMovePoint->x - x;
    // Limits vx to the distance left and turns a wrong direction around: with 5 px to go, 8
    // becomes 5, -2 becomes 5 and 3 stays. A distance of 0 stops the character.
    if (e == 0 || (e < 0 && (vx < e || vx > 0)) || (e > 0 && (vx > e || vx < 0))) vx = e;
}

void Char::rideAfterStandStill() {
    // This runs each tick once the wait has passed; the riding flags make each change happen once.
    // A long stand mounts kind B but takes the character off kind A, and isRidingAOff then selects
    // the dismount row in stepMountFrames.
    if (!isRidingB && hasMountKindB() && mountOption66 >= kRideBOption) {
        isRidingB = true;
        ServerEffect::addServerEffect(60, self(), 1);
    }
    if (isRidingA && hasMountKindA()) {
        isRidingA = false;
        isRidingAOff = true;
    }
}

// ---- the per-tick update

void Char::update() {
    updateLayersAndPets();
    if (isMe) updateAutomation();
    updateEffectsAndRegen();
    // The camera target is set before the status step moves the character, so it does not include
    // this tick's walking or falling.
    if (camFollow) {
        GameScr::cameraTargetX = x + dir * GameScr::cameraLeadX - GameScr::halfViewWidth;
        GameScr::cameraTargetY = y - GameScr::cameraAnchorY;
    }
    if (isMe) {
        const auto [lo, hi] = ownXRange(y);
        if (x < lo || x > hi) {
            // The speed is dropped with the clamp, or the character would keep pressing against
            // the edge on later ticks.
            x = std::clamp(x, lo, hi);
            vx = 0;
        }
    }
    // Sinking, dying and dead characters read no cell off the grid: a sink below the bottom row
    // still ends in death.
    const bool endsOffGrid = status == STATUS_SINK || status == STATUS_DYING || status == STATUS_DEAD;
    if (!endsOffGrid && !TileMap::holdsFeetAt(x, y)) {
        // Off the grid nothing of the map is read: the character stays where it is.
        TileMap::warnOffGrid(isMe ? "the own character" : "character " + std::to_string(charId), x, y);
        // Another character is still put where the server says.
        if (!isMe && vMovePoints.empty() && serverX != 0 && serverY != 0 && !currentMovePoint) {
            x = serverX;
            y = serverY;
            if (hp > 0) status = STATUS_IDLE;
        }
        eyeFrame = eyeFrame + 1 >= 6 ? 0 : eyeFrame + 1;
        updateEffects(0, status);
        return;
    }
    // Another character takes its next queued step while idle or standing. In a run, jump or fall
    // the status step works on the current one until it changes the status.
    if (isMe) {
        if (!updateOwnWalk()) return;
    } else if (status == STATUS_IDLE || status == STATUS_STAND) {
        if (!followQueuedSteps()) return;
    }
    runStatusStep();
    // A death position set earlier is applied after the status step, so that step cannot overwrite
    // the status startDie sets. Both fields at 0 mean no death is waiting, and zeroing them makes
    // it run once.
    if (dieX != 0 || dieY != 0) {
        startDie(dieX, dieY);
        dieX = dieY = 0;
    }
    updateTeleport();
    // Another character with nothing queued goes to the position the server gave.
    if (!isMe && vMovePoints.empty() && serverX != 0 && serverY != 0 && !currentMovePoint) {
        x = serverX;
        y = serverY;
        // The hp test keeps a dying or dead character from being made idle by the move.
        if (hp > 0) status = STATUS_IDLE;
    }
    eyeFrame = eyeFrame + 1 >= 6 ? 0 : eyeFrame + 1;
    snapToGround();
    updateEffects(0, status);
    // This comes before stepMountFrames, which then returns at once. The tests differ: a
    // costumeEff6 of 0 keeps the riding flags and merely stops the mount's frames.
    if (costumeEff6 > 0) isRidingA = isRidingB = isRidingC = false;
    stepMountFrames();
    stepForm();
}

void Char::updateLayersAndPets() {
    stepCostumeEff5();
    stepCostumeEff7();
    stepExtraLayer();
    // Taken before the movement, so snapToGround can tell whether the character has moved during
    // the tick.
    startX = x;
    startY = y;
    // The paid revive is the own character's, and repeats only after a pause while it is dead.
    if (isMe && GameScr::autoReviveMode && hp <= 0 && luong >= 2 &&
        now() - lastAutoReviveTime >= AUTO_REVIVE_INTERVAL) {
        lastAutoReviveTime = now();
        Service::getInstance().requestReviveHere();
    }
    // The pet depends on the item in body slot 10. An entirely empty list leaves the pet as it is,
    // while a list too short for that slot removes it.
    if (!arrItemBody.empty() && (arrItemBody.size() <= 10 || !arrItemBody[10])) mobMe = nullptr;
    // A negative layer is absent and its counter rests; the others run from 0 to 9 and start over.
    const auto rideStep = [](short layer, int& counter) {
        if (layer >= 0) counter = (counter + 1) % 10;
    };
    rideStep(costumeEff9, costumeStep9);
    rideStep(costumeEff8, costumeStep8);
    rideStep(costumeEff3, costumeStep3);
    rideStep(costumeEff2, costumeStep2);
    rideStep(costumeEff1, costumeStep1);
    rideStep(costumeEff0, costumeStep0);
    rideStep(costumeEff4, costumeStep4);
    stepFormPreview();
    sendPosition();
    if (mobMe) updatePet();
    if (mobMe2) updatePet2();
    // Cleared each tick and set again by updateEffectsAndRegen if the effect is still there, so a
    // vanished effect switches itself off.
    effect7Active = false;
    if (duelResultMark >= 1 && tick() % 2 == 0) {
        // The mark falls by one on even ticks and is cleared on reaching 60 or 30. Starting at 90,
        // 60 or 30 therefore lasts 30 drops, about 60 ticks, each time.
        --duelResultMark;
        if (duelResultMark == 60 || duelResultMark == 30) duelResultMark = 0;
    }
    updateSkillPaint();
    if (mobMe) mobMe->update();
    if (mobMe2) mobMe2->update();
    // An arriving arrow clears the field inside its update: the copy holds it for the call.
    if (const auto a = arrow) a->update();
    if (const Item* mount = mountOf(*this); mount && mount->options) {
        for (const auto& option : *mount->options)
            if (option.template_ && option.template_->id == kMountOption66) mountOption66 = option.param;
    }
    bool trailB = false;
    if (isRidingB) {
        // A kind-B mount whose option 66 is below 500 is dismounted here. Its trail, when drawn,
        // takes the place of the kind-A trail.
        if (mountOption66 >= kRideBOption) {
            addTrailKindB();
            trailB = true;
        } else {
            isRidingB = false;
        }
    }
    if (!trailB && isRidingA) addTrailKindA();
    // The index stays put after a removal, because the next element has moved into the freed place
    // and would be skipped otherwise.
    for (int i = 0; i < vDomsang.size();) {
        const auto d = vDomsang.get(i);
        if (d) d->update();
        if (!d || d->frame >= 6)
            vDomsang.removeAt(i);
        else
            ++i;
    }
}

void Char::updateEffectsAndRegen() {
    if (hp > 0) {
        for (const auto& e : vEff) {
            if (!e || !e->template_) continue;
            switch (e->template_->type) {
                case kEffectHeal:
                case kEffectHeal12:
                    if (GameCanvas::isTick780ms) {
                        hp += e->param;
                        mp += e->param;
                    }
                    break;
                case kEffectRegen4:
                case kEffectPotion:
                    if (GameCanvas::isTick780ms) hp += e->param;
                    break;
                case kEffect7:
                    effect7Active = true;
                    break;
                case kEffectPoison:
                    // Poison takes 3 percent of maxHp, 30 of 1000, but stops at 1, so it does not
                    // kill by itself.
                    if (GameCanvas::isTick780ms) hp = std::max(1, hp - maxHp * 3 / 100);
                    break;
                default:
                    break;
            }
        }
        // Counts the ticks the effect has lasted without a break; one tick without it sets the
        // count back to 0.
        effect7Ticks = effect7Active ? effect7Ticks + 1 : 0;
        if (GameCanvas::isTick7800ms) {
            if (hpRegen > 0) hp += hpRegen;
            if (mpRegen > 0) mp += mpRegen;
        }
        // The caps are applied after all gains are added, so several heals in one tick cannot
        // exceed the maximum.
        hp = std::min(hp, maxHp);
        mp = std::min(mp, maxMp);
    }
}

bool Char::updateOwnWalk() {
    // The focus is dropped as soon as its target is no longer in the map's list, even if something
    // else still keeps that object alive.
    if (const auto c = charFocus.lock(); c && !GameScr::charsInMap.contains(c)) charFocus.reset();
    if (leaveByWaypoint()) return false;
    if (isAttacking && now() - lastAttackTime >= 2000) isAttacking = false;
    if (isHeld) currentMovePoint = nullptr;
    if (currentMovePoint && (status == STATUS_STAND || status == STATUS_RUN)) {
        status = STATUS_RUN;
        // Arrival is judged on x alone, within 10 px: at x = 95 with the target at 100, d is -5
        // and the walk is over. The character is not moved onto the target; without fresh speed
        // stepRun lets it coast to a stand.
        const int d = x - currentMovePoint->x;
        bool arrived;
        if (d < 1) {
            dir = 1;
            arrived = d >= -10;
        } else {
            dir = -1;
            arrived = d <= 10;
        }
        if (arrived) {
            currentMovePoint = nullptr;
        } else {
            vx = getSpeed() * dir;
            vy = 0;
        }
    }
    updateOwnChar();
    if (status == STATUS_IDLE || status == STATUS_STAND) {
        // A position is requested once, more than 500 ms after the last moving tick. Each moving
        // tick renews moveStopTime, so short pauses in a walk do not trigger it.
        if (now() - moveStopTime > 500 && movedSinceStop) {
            sendPosNeeded = true;
            movedSinceStop = false;
            moveStopTime = now();
        }
    } else {
        moveStopTime = now();
        movedSinceStop = true;
    }
    return true;
}

bool Char::followQueuedSteps() {
    bool following = false;
    if (const auto p = currentMovePoint) {
        // Within 3 px across and less than 4 px in height the step counts as reached, and the code
        // below puts the character exactly on it.
        if (std::abs(p->x - x) > 3 || std::abs(p->y - y) >= 4) {
            following = true;
            if (p->y > y) {
                pose = 12;
                // Half the remaining way is covered per tick: from 100 towards 140 it goes 120,
                // 130, 135, 137, which is near enough to arrive.
                x = (x + p->x) / 2;
                if (vy < 0) vy = 0;
                y += vy;
                if (ground(x, y)) dustAtFeet();
                ++vy;
                // A drop normally gains speed tick by tick; once vy passes 16 the height is also
                // halved towards the target, which shortens long falls.
                if (vy > 16) y = (y + p->y) / 2;
            } else if (p->y < y) {
                pose = 7;
                x = (x + p->x) / 2;
                y = (y + p->y) / 2;
            } else {
                x = (x + p->x) / 2;
                pose = tick() % 5 + 2;
            }
        } else {
            x = p->x;
            y = p->y;
            currentMovePoint = nullptr;
            // A step that ends in the air goes over into a fall instead of leaving the character
            // standing there.
            if (!ground(x, y)) {
                status = STATUS_FALL;
                vy = 0;
            } else {
                stand();
                dustAtFeet();
            }
        }
    }
    if (!following && !vMovePoints.empty()) {
        // With more than five steps waiting the character is too far behind, so it is put on the
        // last one and the queue is emptied. This is the one case that returns false and ends the
        // tick.
        if (vMovePoints.size() > 5) {
            if (const auto last = vMovePoints.last()) {
                x = last->x;
                y = last->y;
            }
            vMovePoints.clear();
            status = STATUS_IDLE;
            currentMovePoint = nullptr;
            return false;
        }
        const auto p = vMovePoints.first();
        vMovePoints.removeAt(0);
        currentMovePoint = p;
        if (p) {
            const auto toward = [&] {
                if (x > p->x) dir = -1;
                else if (x < p->x) dir = 1;
                // The way is spread over nine ticks: 90 px gives a speed of 10, and less than 9 px
                // gives 0. A jump starting at vy = -10 reaches its peak in ten ticks, and
                // keepVxToStep trims vx near the target.
                vx = dir * (std::abs(x - p->x) / 9);
            };
            switch (p->type) {
                case 4:
                    status = STATUS_FALL;
                    toward();
                    vy = 0;
                    break;
                case 3:
                    status = STATUS_JUMP;
                    dustAtFeet();
                    toward();
                    vy = -10;
                    break;
                case 2:
                    status = STATUS_RUN;
                    if (x - p->x >= 1) dir = -1;
                    else if (x - p->x < 0) dir = 1;
                    vx = 5 * dir;
                    vy = 0;
                    break;
                // An unknown step type is not animated: the character is placed on the point
                // directly.
                default:
                    x = p->x;
                    y = p->y;
                    currentMovePoint = nullptr;
                    break;
            }
        }
    }
    if (status == STATUS_IDLE) {
        // The idle cycle takes 11 ticks, six in pose 1 and five in pose 0.
        if (pose == 0 || pose == 1) {
            ++frameCount;
            pose = frameCount < 7 ? 1 : 0;
            if (frameCount >= 11) frameCount = 0;
        } else if (pose >= 8 && pose <= 11) {
            // A roll left over from a jump turns on through poses 8 to 11 until frameCount reaches
            // 6, then changes to the standing pose.
            pose = pose == 11 ? 8 : pose + 1;
            ++frameCount;
            if (frameCount >= 6) pose = 0;
        }
    }
    lastStandX = x;
    lastStandY = y;
    if (now() - lastStandTime > kRideAfterStandMs) rideAfterStandStill();
    return true;
}

void Char::runStatusStep() {
    // While hurt, no status step runs at all, so the character neither moves nor falls until the
    // ticks are used up.
    if (hurtTicks >= 1) {
        --hurtTicks;
        pose = 21;
    } else {
        const bool facingRight = dir == 1;
        // These statuses end a mount dash and reset its tick count. Running is left out, so its
        // count can build up from one tick to the next.
        switch (status) {
            case STATUS_STAND:
            case STATUS_JUMP:
            case STATUS_FALL:
            case STATUS_DYING:
            case STATUS_IDLE:
            case STATUS_ARC:
            case STATUS_SWIM:
            case STATUS_SINK:
            case STATUS_GLIDE:
            case STATUS_INERT:
            case STATUS_DEAD:
                isMountDash = false;
                rideRunTicks = 0;
                break;
            default:
                break;
        }
        switch (status) {
            case STATUS_STAND:
                if (isRidingB) {
                    trailPoint1X = facingRight ? x + 25 : x - 28;
                    trailPoint1Y = y - 15;
                }
                stepStand();
                break;
            case STATUS_RUN:
                if (isRidingA) {
                    // On mount 485 with extraLevel 4 or more, ticks 1 to 20 of a run are a dash;
                    // from tick 21 it is off until the run is interrupted.
                    ++rideRunTicks;
                    const Item* mount = mountOf(*this);
                    if (mount && mount->template_ && mount->template_->id == kDashMount && mount->extraLevel >= 4)
                        isMountDash = true;
                    if (rideRunTicks >= 21) isMountDash = false;
                }
                if (isRidingB) {
                    trailPoint1X = facingRight ? x + 25 : x - 28;
                    // The frame index is checked before use because the run frames may be fewer
                    // than it. Frame 1737 puts the trail 3 px higher, at y - 19 instead of y - 16.
                    const bool tall = mountBFrame >= 0 && mountBFrame < static_cast<int>(mountRunFrames.size()) &&
                                      mountRunFrames[static_cast<size_t>(mountBFrame)] == 1737;
                    trailPoint1Y = tall ? y - 19 : y - 16;
                } else if (isRidingA) {
                    trailPoint1X = facingRight ? x + 15 : x - 18;
                    trailPoint2X = facingRight ? x - 25 : x + 25;
                    trailPoint1Y = trailPoint2Y = y;
                }
                stepRun();
                break;
            case STATUS_JUMP:
                if (isRidingB) {
                    trailPoint1X = facingRight ? x + 25 : x - 27;
                    trailPoint1Y = y - 30;
                }
                stepJump();
                break;
            case STATUS_FALL:
                if (isRidingB) {
                    trailPoint1X = facingRight ? x + 25 : x - 24;
                    trailPoint1Y = facingRight ? y - 19 : y - 20;
                }
                stepFall();
                break;
            case STATUS_DYING: stepDying(); break;
            case STATUS_ARC: stepArc(); break;
            case STATUS_SWIM: stepSwim(); break;
            case STATUS_SINK: stepSink(); break;
            case STATUS_GLIDE: stepGlide(); break;
            case STATUS_IDLE:
                if (pose == 21) pose = 0;
                break;
            default:
                break;
        }
    }
}

void Char::updateTeleport() {
    if (teleport) {
        // t[0] counts the progress, and t[1] and t[2] hold the destination. The first tick shows
        // the effect, the next nine count up to 10, and the eleventh moves the character. t refers
        // into teleport, so the coordinates are read before reset() releases it.
        auto& t = *teleport;
        if (t[0] == 0) {
            t[0] = 1;
            ServerEffect::addServerEffect(60, self(), 1);
        } else if (t[0] >= 1 && t[0] <= 9) {
            ++t[0];
        } else if (t[0] == 10) {
            x = t[1];
            y = t[2];
            teleport.reset();
            ServerEffect::addServerEffect(60, self(), 1);
            if (isMe) {
                if (!ground(x, y)) status = STATUS_FALL;
                setSkillPaint(GameScr::skillPaints.get(38), status == STATUS_FALL ? 1 : 0);
            }
        }
    }
}

void Char::updateAutomation() {
    const bool alive = hp >= 1 && !isDeadStatus(status);
    const bool noTask = Code::currentTask == nullptr;
    // The threshold is a percentage: aHpValue 30 with maxHp 1000 acts below 300. A potion effect
    // still running holds back the next, and attempts are at least 301 ms apart.
    if (noTask && isAHP && alive && hp < aHpValue * maxHp / 100 && now() - lastAutoHpTime >= 301 &&
        !hasEffectOfType(*this, kEffectPotion)) {
        GameScr::checkType16ItemNotice();
        lastAutoHpTime = now();
    }
    if (noTask && isAFood && alive && tick() % 10 == 0 && !GameScr::isAutoSettingsOpen &&
        !hasEffectOfType(*this, kEffectHeal)) {
        for (size_t i = 0; i < arrItemBag.size(); ++i) {
            const auto& item = arrItemBag[i];
            // The bag index is what the request carries, and the search ends at the first fitting
            // food, so at most one piece is asked for per pass.
            if (item && item->template_ && item->template_->type == kFoodType && item->template_->level == aFoodValue) {
                Service::getInstance().requestUseItem(static_cast<int>(i));
                break;
            }
        }
    }
    if (noTask && isABuff && alive && now() - lastAutoBuffTime > 500) {
        for (const auto& skill : vSkill) {
            if (!skill || !skill->template_) continue;
            const auto& t = *skill->template_;
            if (t.type != SkillTemplate::TYPE_BUFF || (t.id >= 67 && t.id <= 72) || skill->isCoolingDown()) continue;
            // A buff counts as active when some effect shows the same icon id; that is the link
            // between a skill and its effect here.
            const bool active = std::any_of(vEff.begin(), vEff.end(), [&](const auto& e) {
                return e && e->template_ && e->template_->iconId == t.iconId;
            });
            if (active) continue;
            // One buff is cast per pass, and the attack skill is restored right after the request.
            // The next missing buff waits more than 500 ms.
            GameScr::getInstance()->selectSkill(skill, true, false);
            Service::getInstance().sendSelfSkill();
            restoreAttackSkill();
            lastAutoBuffTime = now();
            break;
        }
    }
    if (noTask && isAMP && alive && mp < aMpValue * maxMp / 100 && tick() % 4 == 0) GameScr::useMpPotion();
    if (isAReviveParty && classId() == 6 && reviveCharId > 0 && !isDeadStatus(status)) {
        const auto target = GameScr::findCharById(reviveCharId);
        // Leaving the whole method is harmless while reviving is its last part; anything added
        // below would be skipped when the target is missing or alive.
        if (!target || !(target->hp <= 0 || isDeadStatus(target->status))) return;
        for (const auto& skill : vSkill) {
            if (!skill || !skill->template_ || skill->template_->type != SkillTemplate::TYPE_REVIVE) continue;
            if (std::abs(x - target->x) < skill->dx && std::abs(y - target->y) < skill->dy) {
                mySkill = skill;
                GameScr::requestCharThrottled(reviveCharId);
                restoreAttackSkill();
            } else {
                InfoMe::addInfo(mResources::healTooFar, 20, mFont::font10);
            }
            // The search stops at the first revive skill, whether its reach sufficed or not, so
            // the notice appears at most once per pass.
            break;
        }
    }
}

// ---- the status steps

void Char::stepStand() {
    if (++frameCount > 30) frameCount = 0;
    lastStandX = x;
    lastStandY = y;
    vx = vy = 0;
    // Out of each 15 counts, 0 to 4 show pose 0 and 5 to 14 show pose 1.
    pose = frameCount % 15 > 4 ? 1 : 0;
    markGrass();
    if (now() - lastStandTime > kRideAfterStandMs) rideAfterStandStill();
}

void Char::stepRun() {
    // The step and the distance to it are kept from before the move, so the check further down can
    // tell whether the move led away from it.
    const auto step = isMe ? nullptr : currentMovePoint;
    const int d0 = step ? std::abs(x - step->x) : 0;
    if (++frameCount >= 10) frameCount = 0;
    pose = frameCount / 2 + 2;
    // Water halves the speed by a shift, which rounds down: 5 becomes 2 and -5 becomes -3.
    x += water(x, y - 1) ? vx >> 1 : vx;
    if (wallAhead(y - chh, 1)) {
        if (isMe && GameScr::autoFireState == 1) {
            status = STATUS_JUMP;
            vy -= 10;
        } else if (isMe) {
            // The character is set flush against the wall: chw left of the cell's left edge, or
            // chw right of its right edge.
            if (dir == 1)
                x = TileMap::tileXofPixel(x + chw) - chw;
            else
                x = TileMap::tileXofPixel(x - chw - 1) + kCell + chw;
            vx = 0;
        } else {
            idle();
        }
    }
    if (!isRidingC && hasPlainMount()) {
        isRidingC = true;
        isRidingAOff = false;
    }
    if (!isRidingA && hasMountKindA()) {
        isRidingA = true;
        isRidingAOff = false;
    }
    // A kind-B mount appears after some distance from the last standing place, measured by the
    // larger of the two differences. 30 px across and 45 down count as 45, enough for another
    // character (40) but not for the own one (150).
    if (!isRidingB && hasMountKindB() && mountOption66 >= kRideBOption &&
        std::max(std::abs(x - lastStandX), std::abs(y - lastStandY)) > (isMe ? 150 : 40)) {
        isRidingB = true;
        ServerEffect::addServerEffect(60, self(), 1);
    }
    if (isMe) {
        // The own speed fades by 1 per tick unless it is renewed: from 5 the character coasts 5 +
        // 4 + 3 + 2 + 1 = 15 px on open dry ground, then stands.
        vx = towardZero(vx);
        if (vx == 0) stand();
    }
    // Checked after the possible stand() above, so a character that comes to rest past a ledge
    // still falls. Another character turns idle instead, and followQueuedSteps brings it to its
    // step.
    if (!ground(x, y)) {
        if (isMe) {
            pose = 7;
            status = STATUS_FALL;
            vx = 3 * dir;
        } else {
            idle();
        }
        dieTargetX = 0;
    }
    // Growing distance means the step was overrun. With 3 px left and a speed of 5, the first tick
    // ends 2 px beyond and still counts as nearer; the next ends 7 px beyond and stops the run.
    if (step && currentMovePoint == step && std::abs(x - step->x) > d0) idle();
    if (!isRidingA && !isRidingC)
        addDust(dir, x - 8 * dir, y);
    else if (tick() % 5 == 0)
        ServerEffect::addServerEffect(120, x - 32 * dir, y, 1, static_cast<sbyte>(dir));
    markGrass();
    spawnRideSparkle(x - 16 * dir, y);
}

void Char::stepJump() {
    if (GameScr::autoFireState == 1) vx = 5 * dir;
    if (hasPlainMount()) {
        isRidingC = true;
        isRidingAOff = false;
    }
    if (hasMountKindA()) {
        isRidingA = true;
        isRidingAOff = false;
    }
    x += vx;
    int v = vy;
    y += vy;
    // Hitting the top of the map sets v to -1, so vy becomes 0 below and the jump ends in this
    // tick.
    if (y < 0) {
        y = 0;
        v = -1;
    }
    vy = v + 1;
    keepVxToStep();
    pose = frameCount != 0 ? 23 : 7;
    if (useRollFrames && v >= -4 && v <= -1) pose = 12 + v;  // -4..-1: the roll poses 8..11
    pushBackNearWall(y - 1);
    if (vy == 0) {
        if (isMe) {
            status = STATUS_FALL;
            // The peak is remembered for stepFall, which refuses to land on ground above it.
            // dieTargetX is borrowed here as the flag for the roll poses.
            jumpTopY = y;
            dieTargetX = useRollFrames ? 1 : 0;
            vy = 1;
            frameCount = 0;
        } else {
            idle();
        }
    }
    if (isMe && !isChangingMap && isInWaypoint()) {
        InfoDlg::hide();
        leaveByWaypoint();
        return;
    }
    if (dieTargetY < 0) ++dieTargetY;
    // The height test keeps the probe above the head from reaching outside the top of the map.
    if (y > ch && ceiling(x, y - ch)) {
        if (isMe) {
            status = STATUS_FALL;
            dieTargetX = 0;
            vy = 1;
            frameCount = 0;
        } else {
            idle();
        }
    }
    // Once above its target, another character stops jumping; followQueuedSteps then lowers it to
    // the point.
    if (!isMe && currentMovePoint && y < currentMovePoint->y) idle();
}

void Char::stepFall() {
    // Close to the bottom edge the fall ends in a stand before any cell below the map is read.
    if (y + 4 >= TileMap::pixelHeight) {
        stand();
        vx = vy = 0;
        return;
    }
    if (y % kCell == 0 && ground(x, y)) {
        if (isMe) {
            clearMotion();
            stand();
            return;
        }
        idle();
        pose = 0;
        dustAtFeet();
    }
    pose = 12;
    x += vx;
    keepVxToStep();
    y += vy;
    // The limit of 20 stays below the cell height of 24, so a fall cannot pass over a whole row of
    // cells in one tick.
    if (vy < 20) ++vy;
    if (!TileMap::holdsFeetAt(x, y + 3)) return;  // fallen off the grid
    pushBackNearWall(y - 1);
    // Landing needs some speed, so ground beside a jump just begun to fall does not catch it. The
    // surface must also lie at or below the recorded peak; jumpTopY = 0 means that no peak was
    // recorded.
    if (vy > 4 && (jumpTopY == 0 || snapped(y + 3) >= jumpTopY) && ground(x, y + 3)) {
        y = snapped(y + 3);
        clearMotion();
        dustAtFeet();
        if (isMe) {
            stand();
            jumpTopY = 0;
        } else {
            idle();
            pose = 0;
        }
        return;
    }
    static constexpr int kRollPoses[] = {10, 9, 8, 11};  // by vy 0..3
    if (dieTargetX == 1 && vy >= 0 && vy <= 3) {
        pose = kRollPoses[vy];
    } else {
        pose = 12;
        // Entering water needs a fast fall and more than 8 px of depth in the cell. At y = 250 the
        // depth is 250 % 24 = 10, so a fall at 12 slows to 3 and y is set 12 px below the cell's
        // top.
        if (vy > 6 && water(x, y) && y % kCell > 8) {
            status = STATUS_SWIM;
            vx = 2 * dir;
            vy >>= 2;
            y = snapped(y) + 12;
        }
    }
    if (!isMe) {
        if (ground(x, y + 1)) pose = 0;
        if (currentMovePoint && currentMovePoint->y < y) idle();
    }
}

void Char::stepDying() {
    // A quarter of the remaining way is covered per tick. Meanwhile the body first rises by 9, 8,
    // 7, 6, 5, 4 and 3 px, 42 in all, and from the eighth tick on heads for the target height.
    x += (dieTargetX - x) / 4;
    const int f = frameCount++;
    if (f >= 7)
        y += (dieTargetY - y) / 4;
    else
        y += f - 9;
    pose = 21;
    // The tolerance is needed because integer division by four gives 0 for the last 3 px, so x
    // would never arrive by itself.
    if (std::abs(dieTargetX - x) <= 3 && std::abs(dieTargetY - y) <= 9) {
        x = dieTargetX;
        y = dieTargetY;
        status = STATUS_DEAD;
        setEffectPaint(60);
        if (isMe) GameScr::getInstance()->closePanels();
    }
}

void Char::stepArc() {
    // vx is a magnitude here and dir supplies the sign, unlike in stepRun and stepJump, where vx
    // is already signed.
    x += vx * dir;
    y += arcDy;
    const int a = arcDy++;
    pose = frameCount != 0 ? 23 : 7;
    if (useRollFrames && a >= -4 && a <= -1) pose = 12 + a;
    // At the peak the arc hands over to the queue: the first waiting step is changed to type 4,
    // which followQueuedSteps starts as a fall.
    if (a == -1) {
        status = STATUS_IDLE;
        if (const auto first = vMovePoints.get(0)) first->type = 4;
        vy = 1;
        frameCount = 0;
    }
}

void Char::stepSwim() {
    if (!water(x, y)) status = STATUS_FALL;
    if (++frameCount > 4) frameCount = 0;
    pose = frameCount + 2;
    if (wallAhead(y - 1, 1)) {
        if (dir == 1)
            x = TileMap::tileXofPixel(x + chw) - chw;
        else
            x = TileMap::tileXofPixel(x - chw - 1) + kCell + chw;
        vx = 0;
    }
    x += vx;
    // Swimming soon runs out: entered from a fall with a speed of 2 and not renewed, it moves 2
    // px, then 1 px, and turns into sinking.
    vx = towardZero(vx);
    if (vx == 0) {
        status = STATUS_SINK;
        if (isMe && now() - lastWarpTime >= STAND_SEND_DELAY) sendPosNeeded = true;
    }
    GameCanvas::addWaterSplash(x, y);
    addDust(dir, x - 8 * dir, y);
}

void Char::stepSink() {
    y += vy;
    if (tick() % 2 == 0 && vy < 20) ++vy;
    pose = 7;
    // Cells are read just above the bottom edge. Below it, or in a deadly cell, hp becomes 0 and
    // dying begins; ground is tested first, so it wins over a deadly flag on the same cell.
    if (y < TileMap::pixelHeight) {
        if (ground(x, y)) {
            clearMotion();
            y = snapped(y);
            stand();
            return;
        }
        if (deadly(x, y)) {
            hp = 0;
            status = STATUS_DYING;
        }
    } else {
        hp = 0;
        status = STATUS_DYING;
    }
}

void Char::stepGlide() {
    ++frameCount;
    if (dir == 1 ? TileMap::tileTypeAt(x + chw, y - chh, TileMap::T_LEFT)
                 : TileMap::tileTypeAt(x - chw, y - chh, TileMap::T_RIGHT))
        vx = 0;
    if (y > ch && ceiling(x, y - ch)) {
        if (ground(x, y)) {
            y = snapped(y);
        } else {
            status = STATUS_FALL;
            dieTargetX = 0;
            vy = 1;
            frameCount = 0;
        }
    }
    x += vx;
    y += vy;
    if (y < 0) {
        y = 0;
        vy = 0;
    }
    if (vy != 0) {
        if (vy < 0) {
            // The rise goes from -1 straight to 1. A vy of 0 would select the other branch, which
            // is meant for a character resting on the ground.
            vy = vy == -1 ? 1 : vy + 1;
        } else if (vy >= 20) {
            vy = 3;
        } else {
            if (frameCount % 5 == 0) ++vy;
            // Downward speed is held to 3 however fast the glide began, and grows by 1 on every
            // fifth frame until then.
            vy = std::min(vy, 3);
        }
        // Comparing the surface with y prevents a landing that would lift the character onto
        // ground above its feet.
        if (ground(x, y + 3) && snapped(y + 3) >= y) {
            vx = vy = 0;
            y = snapped(y + 3);
        }
        if (water(x, y) && y % kCell > 8) {
            vx = 2 * dir;
            vy /= 4;
            y = snapped(y) + 12;
            status = STATUS_SINK;
            return;
        }
        if (deadly(x, y)) {
            status = STATUS_SINK;
            return;
        }
    } else if (!ground(x, y)) {
        status = STATUS_FALL;
        frameCount = 0;
        dieTargetX = 0;
        // Walking off an edge keeps half the normal speed in the facing direction, and the fall
        // takes over on the next status step.
        vx = dir * (getSpeed() / 2);
    }
    vx = towardZero(vx);
}

// ---- pets

void Char::updatePet() {
    const auto m = mobMe;
    if (!m) return;
    // Pets with a template id above 235 take the other path, which also records their owner.
    if (m->templateId > 235) {
        updatePetNear();
        return;
    }
    // An attacking pet is not pulled back to its owner, so its own update controls where it is.
    if (m->status != Mob::STATUS_ATTACK) {
        if (isHoveringPet(*m)) {
            setHoverTarget(*m, *this);
            hoverTowardTarget(*m);
        } else {
            walkBehind(*m, *this);
        }
    }
    m->update();
}

void Char::updatePetNear() {
    const auto m = mobMe;
    if (!m) return;
    // The pet holds its owner weakly, since the owner already holds the pet and a strong link back
    // would keep both alive.
    m->owner = weak_from_this();
    if (m->status != Mob::STATUS_ATTACK) {
        // A hovering pet gets a target here but is not moved towards it, unlike in updatePet.
        if (isHoveringPet(*m))
            setHoverTarget(*m, *this);
        else
            walkBehind(*m, *this);
    }
    m->update();
}

void Char::updatePet2() {
    const auto m = mobMe2;
    if (!m) return;
    m->owner = weak_from_this();
    const auto t = m->getTemplate();
    if (t && t->typeFly == 1) {
        setHoverTarget(*m, *this);
        // The second hovering pet is moved when it is more than rangeMove + 100 away: with a
        // rangeMove of 50 it is left alone up to 150.
        if (Mob::distance(m->x, m->y, x, y) > t->rangeMove + 100) hoverTowardTarget(*m);
    } else if (m->status != Mob::STATUS_ATTACK) {
        walkBehind(*m, *this);
    }
    m->update();
}

// ---- further steps

void Char::markGrass() {
    if (GameCanvas::lowGraphics || Main::isIpod || mGraphics::zoomLevel == 1) return;
    // A character outside the map's cells (the server may place one there) marks nothing.
    if (!TileMap::containsPixel(x, y + 1) || !TileMap::containsPixel(x, y - 2)) return;
    // The cell at the feet and the one above it are marked, and the columns on both sides are
    // cleared below, so the mark travels along with a character that walks from column to column.
    if (TileMap::tileTypeAt(x, y + 1, TileMap::T_FLAG1024)) {
        TileMap::setTileTypeBits(x, y + 1, TileMap::T_FLAG512);
        TileMap::setTileTypeBits(x, y - 2, TileMap::T_FLAG512);
    }
    // A column outside the map would be read as a cell of the row beside it.
    for (int nx : {x - kCell, x + kCell}) {
        if (!TileMap::containsPixel(nx, y + 1) || !TileMap::containsPixel(nx, y - 2)) continue;
        if (TileMap::tileTypeAt(nx, y + 1, TileMap::T_FLAG512)) {
            TileMap::clearTileTypeBits(nx, y + 1, TileMap::T_FLAG512);
            TileMap::clearTileTypeBits(nx, y - 2, TileMap::T_FLAG512);
        }
    }
}

void Char::spawnRideSparkle(int px, int py) {
    const Item* mount = mountOf(*this);
    if (!isRidingB || !mount || mount->extraLevel < 4) return;
    const int group = getClassGroup();
    if (group < 1 || group > 3 || tick() % 8 != 0) return;
    // Class groups 1 to 3 map to effects 116 to 118, shown on every eighth tick.
    ServerEffect::addServerEffect(115 + group, px, py, 2);
}

void Char::snapToGround() {
    // A character outside the map's cells has no ground to find.
    if (isMe || !TileMap::containsPixel(x, y)) return;
    // Two signs of a misplaced character are counted: a standing pose without ground, and a
    // falling pose that has not moved during the tick. A single such tick is tolerated; the
    // correction starts at the second in a row.
    if ((pose == 0 && !ground(x, y)) || (pose == 12 && x == startX && y == startY))
        ++groundSnapCount;
    else
        groundSnapCount = 0;
    if (groundSnapCount < 2) return;
    int b = y;
    while (b < y + 150 && b < TileMap::pixelHeight && ground(x, b)) b += kCell;
    const int d = snapped(b) + kCell;
    if (d - y <= kCell) {
        status = STATUS_STAND;
        vMovePoints.clear();
        currentMovePoint = nullptr;
        groundSnapCount = 0;
        // With the server position at 0, update() does not put the character back there on the
        // next tick and undo the correction.
        serverX = serverY = 0;
        vx = vy = frameCount = dieTargetX = dieTargetY = 0;
        y = d;
    } else {
        y = (y + d) / 2;
        if (!isRidingA && !isRidingB && !isRidingC) pose = 12;
        vMovePoints.clear();
        currentMovePoint = nullptr;
    }
    lastStandY = y;
}

void Char::stepMountFrames() {
    if (!isRidingC || costumeEff6 >= 0 || mountFrames.empty()) return;
    ++mountFrameIndex;
    if (isRidingAOff) {
        mountFrameRow = 5;
    } else {
        switch (status) {
            case STATUS_STAND:
            case STATUS_IDLE:
                mountFrameRow = 0;
                // Without a costumeEff4 layer, a 20-tick cycle shows frame 0 for 13 ticks and
                // frame 1 for 7.
                mountFrameIndex = costumeEff4 >= 0 ? pose : (tick() % 20 > 12 ? 1 : 0);
                rideCLift = mountFrameIndex;
                break;
            case STATUS_RUN:
            case STATUS_SWIM: {
                mountFrameRow = 1;
                // The lift follows the thirds of the run row: with 12 frames, 0 to 3 give 0, 4 to
                // 7 give 1, and the rest 2.
                const int third = mountFrames.size() > 1 ? static_cast<int>(mountFrames[1].size()) / 3 : 0;
                rideCLift = mountFrameIndex < third ? 0 : mountFrameIndex < 2 * third ? 1 : 2;
                break;
            }
            case STATUS_JUMP: mountFrameRow = 2; break;
            case STATUS_FALL: mountFrameRow = 3; break;
            case STATUS_DEAD: mountFrameRow = 4; break;
            default: break;
        }
    }
    // Running past the end of the row starts it over, and a missing row also gives 0. An empty row
    // ends with index 0 too, which is no valid index there, so the row's size still has to be
    // checked before reading a frame.
    if (mountFrameRow < 0 || mountFrameRow >= static_cast<int>(mountFrames.size()) ||
        mountFrameIndex >= static_cast<int>(mountFrames[static_cast<size_t>(mountFrameRow)].size()))
        mountFrameIndex = 0;
}
