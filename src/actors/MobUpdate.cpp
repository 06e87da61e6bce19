// The monster's status machine, its attacks and the hand-over of their damage.
#include <exception>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/MonsterDart.h"
#include "actors/ServerEffect.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Res.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "world/BuNhin.h"
#include "world/EffectAuto.h"
#include "world/TileMap.h"

namespace {

int tick() { return GameCanvas::gameTick; }

bool isAny(int id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (i == id) return true;
    return false;
}

// The row of a sequence table; null when the server sent none there.
const std::vector<sbyte>* rowOf(const std::vector<std::vector<sbyte>>& rows, int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    return &rows[static_cast<size_t>(index)];
}

// The length of a row, a missing row counting as empty.
int lengthOf(const std::vector<sbyte>* row) { return row ? static_cast<int>(row->size()) : 0; }

// row[index] into frame; the frame is kept when the row lacks the entry.
void frameFrom(const std::vector<sbyte>* row, int index, int& frame) {
    if (row && index >= 0 && index < static_cast<int>(row->size())) frame = (*row)[static_cast<size_t>(index)];
}

// A blow on another character leaves the screen still.
void shakeFor(const std::shared_ptr<Char>& c) {
    if (c && c == Char::myCharInstance) {
        GameScr::shakeOn = 1;
        GameScr::shakeTicks = 0;
    }
}

// The effect facing right at (x + offset, y) when c is right of the monster, else facing left at
// (x - offset, y).
void sideFacing(int id, int mx, const Char& c, int x, int y, int offset) {
    if (c.x > mx)
        ServerEffect::addServerEffect(id, x + offset, y, 1);
    else
        ServerEffect::addServerEffect(id, x - offset, y, 1, -1);
}

// Reads the damage stored on the monster when the blow lands, so damageHp and damageMp must keep
// their values until then.
void damageTo(const Mob& m, Char& c) { c.takeDamage(m.damageHp, m.damageMp, m.isBoss, m.templateId); }

}  // namespace

// While this is false, update does nothing, attached effects included. A boss passes as soon as
// its image list exists, even an empty one, since its frame counts pieces of a sheet and not
// pictures.
bool Mob::isReady() const {
    auto t = getTemplate();
    if (!t || !t->imgs || status == STATUS_GONE) return false;
    if (isBoss) return true;
    return frame >= 0 && frame < static_cast<int>(t->imgs->size()) && (*t->imgs)[static_cast<size_t>(frame)];
}

// Restarts the attack from its first phase: vy 0 means advancing, vx counts the frames.
// damagePending has to be raised here, because update uses it to deliver the damage of an attack
// that is left before its blow has landed.
void Mob::setAttack(const std::shared_ptr<Char>& c) {
    cFocus = c;
    damagePending = true;
    vx = 0;
    status = STATUS_ATTACK;
    vy = 0;
    attackType = 0;
    switch (templateId) {
        case 168: case 176: case 177: case 179: seqIndex = 6; break;
        case 169: case 171: case 172: case 182: seqIndex = 2; break;
        case 170: case 183: case 193: seqIndex = 4; break;
        case 174: case 187: seqIndex = getAttackFrame(tick()); break;
        case 175: seqIndex = 7; break;
        case 181: case 185: case 188: case 192: case 194: seqIndex = 3; break;
        default: seqIndex = 0; break;
    }
}

// attackType 1 is what sends the attack to the dummy. damagePending and cFocus are left as they
// are, since the stored damage is meant for a character.
void Mob::setAttack(const std::shared_ptr<BuNhin>& dummy) {
    dummyFocus = dummy;
    vx = 0;
    attackType = 1;
    status = STATUS_ATTACK;
    vy = 0;
}

// Stores the choice without starting anything; the status must still become 3. From then on update
// takes the skill path for an id of 0 or more, and the plain attack for a negative one.
void Mob::setSkillAttack(int effectId, int sequence, int kind) {
    skillEffectId = static_cast<short>(effectId);
    skillSequence = static_cast<sbyte>(sequence);
    skillEffectKind = static_cast<sbyte>(kind);
}

// This breaks off a running attack, and since the status is then no longer 3, the next update
// hands over damage that is still pending.
void Mob::setHurt() {
    if (hp <= 0) return;
    hurtTimer = 4;
    status = STATUS_HURT;
}

void Mob::startDie() {
    hp = 0;
    dieTime = mSystem::currentTimeMs();
    dieRequested = true;
    // With a hitter present the launch speeds stay unset here. A pet (mobId -1) plays the hurt
    // pose to its end and hurtStep launches it; for other monsters the next update enters the fall
    // by itself, because their hp is 0.
    if (hitBy.lock()) return;
    status = STATUS_DYING;
    // The fall adds 1 to vy before moving, so the body first rises by 4, 3, 2 and 1 px, 10 in all,
    // and then drops. It is thrown backwards, against its facing.
    vy = -5;
    vx = dir * -4;
    bounceDelay = 0;
}

// Templates 164 to 166 show their effect on cFocus and nothing once that character is gone; the
// other listed ones show it on Char::myChar().
void Mob::playHitEffect() {
    auto me = Char::myChar();
    auto c = cFocus.lock();
    switch (templateId) {
        case 115: ServerEffect::addServerEffect(81, me, 1); break;
        case 116: ServerEffect::addServerEffect(84, me, 1); break;
        case 138: ServerEffect::addServerEffect(90, me, 1); break;
        case 139: ServerEffect::addServerEffect(91, me, 1); break;
        case 140: case 161: ServerEffect::addServerEffect(110, me, 2); break;
        case 141: case 144: case 162: case 163: ServerEffect::addServerEffect(121, me, 1); break;
        case 160: ServerEffect::addServerEffect(124, me, 1); break;
        case 164: case 165: if (c) ServerEffect::addServerEffect(126, c, 1); break;
        case 166: if (c) ServerEffect::addServerEffect(103, c, 1); break;
        default: break;
    }
}

// One call hands over pending damage, runs the step of the current status, and then does the
// chase, the removal from the list and the attached effects. When dyingFall reports a reset
// monster, the call ends before the last three.
void Mob::update() {
    if (!isReady()) return;
    auto t = getTemplate();
    // These three stay hidden while they have no character to attack, whatever status they had
    // before.
    if (!cFocus.lock() && isAny(templateId, {168, 175, 179})) status = STATUS_HIDDEN;
    // An attack that was left before its blow landed, by a hurt pose for example, still delivers
    // its damage here, once. The attacked character is forgotten with it, so the same attack can't
    // hit again.
    if (status != STATUS_ATTACK && damagePending) {
        if (auto c = cFocus.lock()) {
            damageTo(*this, *c);
            cFocus.reset();
        }
        damagePending = false;
    }
    // A sequence or table entry the server did not send ends the step.
    try {
        // Having no hit points overrides the status on each update, so nothing else can bring a
        // dead map monster back into action. Pets with mobId -1 are exempt and die through their
        // status alone.
        if (hp <= 0 && mobId != -1) {
            status = STATUS_DYING;
            if (!dyingFall()) return;
        } else {
            switch (status) {
                case STATUS_DYING:
                    if (!dyingFall()) return;
                    break;
                case STATUS_STAND:
                    hurtTimer = 0;
                    if (isBoss && templateId >= 211)
                        bigBossStand();
                    else
                        stand();
                    break;
                case STATUS_ATTACK:
                    // The order sets the priority: a target to fly onto comes before a skill, and
                    // a skill before the plain attacks.
                    if (mobTarget.lock() || charTarget.lock())
                        targetAttack();
                    else if (skillEffectId >= 0)
                        skillAttack();
                    else if (isBoss && templateId >= 211)
                        bigBossAttack();
                    else
                        attackStep();
                    break;
                case STATUS_LANDED:
                    // vy counts the rest on the ground, and mobId spreads its length so that
                    // neighbours don't take off together: mobId 7 gives a limit of 42 and leaves
                    // when vy reaches 43.
                    vy += 1;
                    frame = 0;
                    hurtTimer = 0;
                    if (vy > mobId % 5 + 40) {
                        y -= 2;
                        status = STATUS_MOVE;
                        vy = 0;
                    }
                    break;
                case STATUS_MOVE:
                    // Advances the sequence before moveStep, which reads the frame at seqIndex
                    // through moveFrame.
                    if (isBoss && tick() % 4 == 0 && !t->move.empty()) {
                        if (++seqIndex >= static_cast<int>(t->move.size())) seqIndex = 0;
                    }
                    hurtTimer = 0;
                    moveStep();
                    break;
                case STATUS_DROP:
                    hurtTimer = 0;
                    // Falls with growing speed and is set exactly on the spawn height when it
                    // reaches or passes it.
                    vy += 1;
                    y += vy;
                    if (y >= yFirst) {
                        y = yFirst;
                        status = STATUS_MOVE;
                        vy = 0;
                    }
                    break;
                case STATUS_HURT: hurtStep(); break;
                case STATUS_HIDDEN: frame = 0; break;
                case STATUS_VANISH:
                    // Frame 1 in the vanishing row marks its end; from then on the monster is
                    // hidden.
                    frame = getVanishFrame(tick());
                    if (frame == 1) status = STATUS_HIDDEN;
                    break;
                default: break;
            }
        }
    } catch (const std::exception&) {
    }
    // Runs after the status step, whatever the status, and can set a boss back to status 3, so its
    // next update attacks.
    targetChase();
    std::shared_ptr<Mob> keep;  // the list may hold the last reference
    if (removeWhenDead && hp <= 0) {
        auto& list = GameScr::mobs.raw();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == this) {
                keep = *it;
                list.erase(it);
                break;
            }
    }
    updateEffects(1, status);
}

// A false result tells update that the monster has been restored for its next life, so nothing
// more may be done with it in this call. The states shown as icons end with death.
bool Mob::dyingFall() {
    isDisable = isDontMove = isFire = isIce = isWind = false;
    if (templateId == 98 || templateId == 99) {
        // These two don't fall. They stay in place for the 1200 ms in which paint lets them sink.
        if (mSystem::currentTimeMs() - dieTime > 1200) status = STATUS_GONE;
        return true;
    }
    vy += 1;
    y += vy;
    auto me = Char::myCharInstance;
    if (me && me->mySkill && me->mySkill->template_) {
        // The own character's skill shapes the flight, whoever struck the blow. From painted id 73
        // on, the sideways speed grows by 5 at every ninth tick; below it, it loses 1 at even
        // ticks. A vx of 8 thus slows to 1 and stays there, as speeds between -1 and 1 are left
        // alone.
        if (me->mySkill->template_->paintedId() >= 73) {
            if (tick() % 9 == 0) {
                if (vx >= 2) vx += 5;
                else if (vx <= -2) vx -= 5;
            }
        } else if (tick() % 2 == 0) {
            if (vx >= 2) vx -= 1;
            else if (vx <= -2) vx += 1;
        }
    }
    x += vx;
    switch (templateId) {
        case 168: case 176: case 177: case 179: frame = 7; break;
        case 209: case 210: frame = 6; break;
        case 170: case 186: case 189: case 190: case 195: case 196: case 197: frame = 3; break;
        case 178: case 181: case 183: case 185: case 188: case 192: case 194: frame = 4; break;
        case 193: frame = 5; break;
        case 173: case 184: frame = 6; break;
        case 180: case 191: frame = 7; break;
        case 175: frame = 8; break;
        case 187: frame = 9; break;
        case 174: frame = 10; break;
        default: frame = isBoss ? 10 : 2; break;
    }
    // Past the lower edge or the sides of the view the body is done with. The upper edge is not
    // tested, since a body thrown upward comes down again.
    if (y > GameScr::viewTileY1 * 24 || x < GameScr::viewTileX0 * 24 || x > GameScr::viewTileX1 * 24) {
        vy = vx = 0;
        x = y = 0;
        status = STATUS_GONE;
        frame = templateId >= FIRST_TABLE_TEMPLATE ? getResetFrame(tick()) : 0;
        hurtTimer = 0;
        // One made to be removed when dead stays dead, so that the update takes it off the list.
        if (removeWhenDead && hp <= 0) return true;
        // Full hit points are needed here, or update would start the fall again as soon as the
        // monster gets a new status. Until then status 0 keeps isReady false.
        if (auto t = getTemplate()) hp = t->hp;
        return false;
    }
    if (bounceDelay == 0) {
        // A slow body bounces back at its own speed and a fast one at 4: vy 3 becomes -3, vy 9
        // becomes -4. The delay then blocks another bounce for 15 updates, during which the body
        // can drop through the ground and leave the view.
        if (TileMap::tileTypeAtPixel(x, y) & TileMap::T_TOP) {
            vy = vy < 5 ? -vy : -4;
            bounceDelay = 15;
        }
    } else if (bounceDelay > 0) {
        --bounceDelay;
    }
    return true;
}

void Mob::stand() {
    auto t = getTemplate();
    // Flying kinds pause for a moment: vy has to pass mobId % 3, which is at most 2.
    if (t->type == 4 || t->type == 5) {
        if (isBoss)
            moveFrame(*t);
        else if (templateId >= FIRST_TABLE_TEMPLATE)
            frame = getStandFrame(tick());
        else
            frame = tick() % 4 < 2 ? 1 : 0;
        vy += 1;
        if (vy > mobId % 3) status = STATUS_MOVE;
        return;
    }
    if (t->type < 0 || t->type > 5) return;
    if (isAny(templateId, {173, 175, 176, 177, 179, 180, 181, 183, 184, 185, 209, 210}))
        frame = 1;
    else if (templateId == 168)
        frame = 6;
    else if (templateId == 174)
        frame = 4;
    else
        frame = 0;
    vy += 1;
    // Leaving takes both a frame count and a time. The count differs by mobId (13 gives a limit of
    // 13, passed at 14), and the time runs from standTime, which walk sets when it pauses.
    if (vy > mobId % 10 + 10 && mSystem::currentTimeMs() - standTime - randomStandTime >= 0) status = STATUS_MOVE;
    // Replaces the frame chosen above: a boss shows frame 1 for two ticks out of 101 and frame 0
    // otherwise.
    if (isBoss) frame = tick() % 101 < 2 ? 1 : 0;
}

void Mob::bigBossStand() {
    auto t = getTemplate();
    // Without a move sequence nothing is counted, so the boss keeps standing.
    if (t->move.empty()) return;
    vy += 1;
    if (tick() % 2 == 0) seqIndex += 1;
    if (seqIndex >= static_cast<int>(t->move.size())) seqIndex = 0;
    moveFrame(*t);
    if (vy > mobId % 10 + 10 && mSystem::currentTimeMs() - standTime - randomStandTime >= 0) {
        status = STATUS_MOVE;
        vy = 0;
    }
}

void Mob::moveFrame(const MobTemplate& t) {
    if (seqIndex >= 0 && seqIndex < static_cast<int>(t.move.size())) frame = t.move[static_cast<size_t>(seqIndex)];
}

// Reports true on each call made outside the strip, not just at the moment of turning. With xFirst
// 200 and rangeMove 50, the monster turns left from 251 on and right from 149 down, so it may
// overshoot an edge by one step.
bool Mob::turnAtEdges(const MobTemplate& t) {
    if (x > xFirst + t.rangeMove) {
        dir = -1;
        return true;
    }
    if (x < xFirst - t.rangeMove) {
        dir = 1;
        return true;
    }
    return false;
}

// Keeps flyers in a band from 24 px below the spawn height to between 20 and 29 px above it; the
// upper edge shifts with the tick. Inside the band dirY stays as it is.
void Mob::turnDirY() {
    if (y > yFirst + 24)
        dirY = -1;
    else if (y < yFirst - tick() % 10 - 20)
        dirY = 1;
}

void Mob::moveStep() {
    // A death that was put off while a hit was shown starts here: upward, and away in the hitter's
    // direction, or straight up when the hitter is gone.
    if (dieRequested) {
        status = STATUS_DYING;
        bounceDelay = 0;
        vy = -5;
        auto by = hitBy.lock();
        vx = by ? by->dir * 8 : 0;
    }
    // Ice holds the monster in its current frame, while the two states below put it in frame 0.
    if (isIce) return;
    if (isDontMove || isWind) {
        frame = 0;
        return;
    }
    auto t = getTemplate();
    switch (t->type) {
        case 0:
            if (templateId == 176) status = STATUS_VANISH;
            frame = 0;
            break;
        case 1: case 2: case 3: walk(*t); break;
        case 4:
            // Templates from 236 on fly as pets and need an owner to move.
            if (templateId >= 236)
                petFly(*t);
            else
                fly(*t);
            break;
        case 5: hover(*t); break;
        default: break;
    }
}

void Mob::walk(const MobTemplate& t) {
    const bool even = tick() % 2 == 0;
    int s;
    // Speed 1 moves and animates on even ticks alone. Speed 2 alternates 2 and 1 px. From 3 on,
    // odd ids get one pixel more, so that a group doesn't walk in step: at speed 3, mobId 7 takes
    // 4 px and mobId 8 takes 3.
    if (t.speed == 1) {
        if (!even) return;
        s = 1;
    } else if (t.speed >= 3) {
        s = t.speed + mobId % 2;
    } else {
        s = even ? t.speed : (t.speed == 2 ? 1 : 0);
    }
    x += dir * s;
    // One particular draw makes the walker pause. standTime has to be taken at that moment,
    // because stand measures the pause from it.
    const int r = Res::randomRange(0, t.rangeMove);
    if (r == t.rangeMove / 3) {
        status = STATUS_STAND;
        standTime = mSystem::currentTimeMs();
    }
    // turnAtEdges must stay the first operand: it does the turning for all walkers, and the
    // template test would skip it for the others.
    if (turnAtEdges(t) && (templateId == 168 || templateId == 177)) {
        status = STATUS_VANISH;
        vy = 0;
    }
    if (isBoss)
        moveFrame(t);
    else if (templateId >= FIRST_TABLE_TEMPLATE)
        frame = getStandFrame(tick());
    else
        frame = tick() % 4 < 2 ? 1 : 0;
}

void Mob::hover(const MobTemplate& t) {
    const auto s = static_cast<sbyte>(t.speed + mobId % 2);
    x += dir * s;
    // Height changes on seven ticks out of ten, by a step that flutters by one pixel. Speed 2 with
    // mobId 5 gives s 3, so the step is 3 or 4 px depending on the tick.
    if (tick() % 10 >= 3) y += dirY * static_cast<sbyte>((tick() + mobId) % 2 + s);
    if (turnAtEdges(t)) {
        status = (templateId == 175 || templateId == 179) ? STATUS_VANISH : STATUS_STAND;
        vy = 0;
    }
    turnDirY();
    // Touching the top of a tile lands the monster only in the last four ticks of ten; otherwise
    // it just turns upward. Landing sets the feet on the tile's edge, and dirY is already upward
    // for the take-off.
    if (TileMap::tileTypeAt(x, y, TileMap::T_TOP)) {
        if (tick() % 10 >= 6) {
            y = TileMap::tileYofPixel(y);
            status = STATUS_LANDED;
            vy = 0;
        }
        dirY = -1;
    }
    if (isBoss)
        moveFrame(t);
    else if (templateId >= FIRST_TABLE_TEMPLATE)
        frame = getStandFrame(tick());
    else
        frame = tick() % 4 < 2 ? 1 : 3;
}

void Mob::fly(const MobTemplate& t) {
    const auto s = static_cast<sbyte>(t.speed + mobId % 2);
    x += dir * s;
    // Templates 205 to 208 keep their height, as paint makes them bob through bobIndex. For the
    // others, -1 switches that offset off.
    if (tick() % 10 >= 3 && !(templateId >= 205 && templateId <= 208)) {
        bobIndex = -1;
        y += dirY * s;
    }
    if (turnAtEdges(t)) {
        if (templateId == 175 || templateId == 179) status = STATUS_VANISH;
        vy = 0;
    }
    turnDirY();
    if (isBoss)
        moveFrame(t);
    else if (templateId < FIRST_TABLE_TEMPLATE)
        frame = tick() % 4 < 2 ? 1 : 0;
    else
        frame = getStandFrame(tick());
}

void Mob::petFly(const MobTemplate& t) {
    auto o = owner.lock();
    if (!o) return;
    const bool ownerStands = o->status == Char::STATUS_STAND || o->status == Char::STATUS_IDLE;
    int s = t.speed;
    // A pet left behind by a moving owner hurries: beyond rangeMove a speed of 2 becomes 4. Beside
    // a standing owner it keeps its normal speed.
    if (!ownerStands && distance(x, y, o->x, o->y) > t.rangeMove) s = t.speed + 2;
    // While the owner stands, the flags hold the last turn, so the pet patrols between the two
    // edges. When the owner moves they are cleared, and turnAtEdges sets dir directly.
    if (ownerStands) {
        if (x - xFirst >= t.rangeMove) {
            turnLeft = true;
            turnRight = false;
        }
        if (xFirst - x >= t.rangeMove) {
            turnRight = true;
            turnLeft = false;
        }
    } else {
        turnLeft = turnRight = false;
        if (turnAtEdges(t)) {
            if (templateId == 175 || templateId == 179) status = STATUS_VANISH;
            vy = 0;
        }
    }
    if (turnLeft) dir = -1;
    if (turnRight) dir = 1;
    // The direction is settled before the step here, whereas fly steps first and turns afterwards.
    x += dir * static_cast<sbyte>(s + mobId % 2);
    if (tick() % 10 > 2 && !(templateId >= 205 && templateId <= 208)) {
        bobIndex = -1;
        y += dirY * static_cast<sbyte>(t.speed + mobId % 2);
    }
    turnDirY();
    // A boss pet gets its frame from stepPreview while it is painted.
    if (!isBoss) frame = templateId < FIRST_TABLE_TEMPLATE ? (tick() % 4 < 2 ? 1 : 0) : getStandFrame(tick());
}

void Mob::hurtStep() {
    if (isBoss) {
        switch (templateId) {
            case 203: case 204: frame = 9; break;
            case 139: frame = 4; break;
            case 160: frame = 12; break;
            default: frame = 10; break;
        }
    } else {
        frame = 2;
    }
    // This second choice wins over the first for the templates it lists, boss or not; the rest
    // keep the frame set above.
    switch (templateId) {
        case 209: case 210: case 169: case 170: case 171: case 172: case 182: frame = 3; break;
        case 141: frame = 13; break;
        case 168: case 176: case 177: case 179: case 180: frame = 7; break;
        case 173: case 184: frame = 6; break;
        case 178: case 181: case 185: case 202: frame = 4; break;
        case 174: frame = 10; break;
        case 183: frame = 5; break;
        case 175: frame = 8; break;
        default: break;
    }
    // With hurtTimer 4 the first three calls end here at 3, 2 and 1, and the fourth goes on to
    // decide what follows the pose.
    if (--hurtTimer > 0) return;
    if (auto by = hitBy.lock()) {
        // A dying monster is flung in the hitter's direction.
        if (dieRequested || hp == 0) {
            status = STATUS_DYING;
            vy = -5;
            vx = by->dir * 8;
            bounceDelay = 0;
        } else {
            status = STATUS_MOVE;
            // A survivor takes the direction opposite to the hitter's, which faces it toward
            // someone who struck while looking at it. Within 23 px it stands instead of walking
            // on.
            dir = -by->dir;
            if (Res::abs(x - by->x) <= 23) status = STATUS_STAND;
            vx = 0;
            bounceDelay = 0;
            vy = 0;
            hurtTimer = 0;
        }
    } else if (hp != 0) {
        status = STATUS_MOVE;
        vx = 0;
        bounceDelay = 0;
        vy = 0;
        hurtTimer = 0;
    } else {
        status = STATUS_DYING;
    }
    // The hit has been dealt with, so a later death must not take its direction from this hitter.
    hitBy.reset();
}

// Covers a quarter of the remaining way per call. Whole-number division stops the steps below 4
// px, which is why 4 px count as arrived: from 40 px away the tenth call arrives. A monster that
// is held can't move, so it stays in the attack status until it is released, unless it is already
// home.
bool Mob::returnHome(const MobTemplate& t) {
    if (t.type != 0 && !isDontMove && !isIce && !isWind) {
        x += (xFirst - x) / 4;
        y += (yFirst - y) / 4;
    }
    return Res::abs(xFirst - x) <= 4 && Res::abs(yFirst - y) <= 4;
}

// One frame of the plain attack. In phase 0 (vy 0) it picks the pose, drifts toward the target and
// tests whether the blow lands; landing sets vy to 1, and the later calls bring the monster home
// and back to standing.
void Mob::attackStep() {
    auto t = getTemplate();
    const int tk = tick();
    switch (templateId) {
        case 168: case 174: case 187: frame = getAttackFrame(tk); break;
        case 173: case 180: case 181: case 183: case 184: case 188: case 192: case 194: case 202: frame = 3; break;
        case 175: frame = 7; break;
        case 176: case 177: case 179: case 209: case 210: frame = 6; break;
        case 193: frame = 4; break;
        default: frame = tk % 4 < 2 ? 1 : (t->type == 5 ? 3 : 0); break;
    }
    if (vy == 1) {
        if (returnHome(*t)) {
            vx = 0;
            status = STATUS_STAND;
            vy = 0;
        }
        return;
    }
    if (vy != 0) return;
    auto c = cFocus.lock();
    auto dummy = dummyFocus.lock();
    int tx = 0, ty = 0;
    if (attackType == 1 && dummy) {
        tx = dummy->x;
        ty = dummy->y;
    } else if (attackType == 0 && c) {
        tx = c->x;
        ty = c->y;
    } else if (attackType == 0 || attackType == 1) {
        // The target has gone: the monster goes back.
        vy = 1;
        // Dropping the flag keeps update from handing this damage to somebody later.
        damagePending = false;
        return;
    }
    const int imgCount = t->imgs ? static_cast<int>(t->imgs->size()) : 0;
    // Close to the target, or when the monster can't walk, the striking pose replaces the approach
    // frames.
    if (Res::abs(tx - x) < 24 || t->type == 0) {
        switch (templateId) {
            case 173: case 180: case 181: case 183: case 184: case 202: frame = 3; break;
            case 174: case 187: frame = getAttackFrame(tk); break;
            case 175: frame = 7; break;
            case 168: case 176: case 177: case 179: frame = 6; break;
            default: frame = imgCount == 3 ? 0 : 3; break;
        }
    }
    if (isBoss) {
        if (Res::abs(tx - x) < 48 || t->type == 0) frame = imgCount == 3 ? 0 : 3;
        seqIndex += 1;
        // The far row needs both 48 px sideways and 10 px in height. A target 60 px away at the
        // same height still gets the near row.
        const auto* row = rowOf(t->attack, Res::abs(tx - x) >= 48 && Res::abs(ty - y) >= 10 ? 1 : 0);
        if (seqIndex >= lengthOf(row)) seqIndex = 0;
        frameFrom(row, seqIndex, frame);
    }
    // These frames are striking poses and end the advance, which also makes the blow land below. A
    // non-boss of template 176 has frame 6 from the start, so it strikes in its first call.
    if (frame == 3 || frame == 6 || frame == 7) vy = 1;
    // Must run before the landing test, since leaving the strip sets vy to 1 and thereby lands the
    // blow as well.
    driftAndRange(*t, tx);
    // Flyers close in on the target's height by a twentieth per call: 3 px when 60 px apart,
    // nothing below 20.
    if ((t->type == 4 || t->type == 5) && !isDontMove) y += (ty - y) / 20;
    vx += 1;
    const int adx = Res::abs(tx - x), ady = Res::abs(ty - y);
    // Besides reach, a limit of time lands the blow: vx starts at 0 and grows by 1 per call, so
    // the thirteenth call strikes wherever the target is. Templates 166 and 167 also strike two
    // entries before the end of row 0.
    const bool lands = (isBoss && adx <= 47 && ady < 15) || (adx < 12 && ady < 12) || vx > 12 || vy == 1 ||
                       (!t->attack.empty() && seqIndex == static_cast<int>(t->attack[0].size()) - 2 &&
                        (templateId == 166 || templateId == 167));
    if (lands) {
        vy = 1;
        // The target used here can't be null, because a missing dummy or character has already
        // ended the call above.
        if (attackType == 1) {
            if (adx <= 23 && ady <= 14)
                dummy->takeDamage();
            else
                MonsterDart::fireAtDummy(x - 5, y + 10 * dir - (isBoss ? 20 : 0), dummy);
            damagePending = false;
        } else if (attackType == 0) {
            // Reach is 47 px for a boss and 23 px for others, with 14 px in height for both.
            // Beyond it, an ordinary monster sends a dart that carries the damage, and a boss uses
            // bossShot.
            if (isBoss && adx <= 47 && ady <= 14)
                bossBlow(c);
            else if (adx <= 23 && ady <= 14)
                damageTo(*this, *c);
            else if (!isBoss)
                MonsterDart::fireAtChar(x - 5, y + 10 * dir, false, level, templateId, damageHp, damageMp, c);
            else
                bossShot(c);
            // Left true, the flag would make update hand the damage over a second time once the
            // status changes.
            damagePending = false;
        }
    }
    // Turns to the target after the dart was placed, so the dart's starting height still uses the
    // earlier direction.
    dir = x < tx ? 1 : -1;
}

// The damage comes first and applies to every template; the switch adds just the visible part, and
// an unlisted boss strikes without an effect.
void Mob::bossBlow(const std::shared_ptr<Char>& c) {
    damageTo(*this, *c);
    damagePending = false;
    const int cx = c->x, cy = c->y;
    switch (templateId) {
        case 210: sideFacing(142, x, *c, x, y, 0); break;
        case 209: sideFacing(108, x, *c, x, y, 0); break;
        case 114: ServerEffect::addServerEffect(79, c, 3); break;
        case 115:
            shakeFor(c);
            GameScr::shakeTicks = 0;
            // The three effects stand 24 px below the monster's spawn height, not at the
            // character's height. With cx 300 they appear at 300, 260 and 340.
            for (int dx : {0, -40, 40}) ServerEffect::addServerEffect(81, cx + dx, yFirst + 24, 2);
            break;
        case 116:
            shakeFor(c);
            // This boss has a separate effect for each side, 86 to the right and 88 to the left,
            // so sideFacing, which mirrors one effect, doesn't fit.
            ServerEffect::addServerEffect(cx > x ? 86 : 88, x, y - h / 2 + 5, 1);
            for (int dx : {0, -40, 40}) ServerEffect::addServerEffect(87, cx + dx, cy - c->ch / 2, 2);
            break;
        case 138:
            sideFacing(89, x, *c, x, y - h / 2 - 5, w / 2);
            ServerEffect::addServerEffect(90, c, 2);
            break;
        case 139:
            shakeFor(c);
            ServerEffect::addServerEffect(91, c, 2);
            break;
        case 140: case 161: case 144: case 163:
            shakeFor(c);
            ServerEffect::addServerEffect(112, c, 2);
            ServerEffect::addServerEffect(109, cx - 40, cy - 40, 1);
            ServerEffect::addServerEffect(109, cx + 40, cy - 40, 1);
            ServerEffect::addServerEffect(109, cx - 20, cy, 2);
            ServerEffect::addServerEffect(109, cx + 20, cy, 2);
            break;
        case 141: case 162:
            sideFacing(108, x, *c, x, y, w / 2);
            ServerEffect::addServerEffect(122, x, y, 1, static_cast<sbyte>(dir));
            ServerEffect::addServerEffect(91, c, 1);
            break;
        case 160:
            sideFacing(123, x, *c, x, y - 5, w / 2);
            ServerEffect::addServerEffect(91, c, 1);
            break;
        case 164: case 165:
            sideFacing(125, x, *c, x, y, w / 2);
            ServerEffect::addServerEffect(90, c, 1);
            break;
        case 167: sideFacing(125, x, *c, x, y, w / 2); break;
        case 166: sideFacing(108, x, *c, x, y, w / 2); break;
        case 198: sideFacing(143, x, *c, x, y, w / 2); break;
        case 199: case 201: sideFacing(144, x, *c, x, y, w / 2); break;
        case 200: sideFacing(142, x, *c, x, y, w / 2); break;
        case 203:
            sideFacing(159, x, *c, x, y, w / 2);
            ServerEffect::addServerEffect(156, cx, cy, 1);
            break;
        case 204:
            sideFacing(159, x, *c, x, y, w / 2);
            ServerEffect::addServerEffect(173, cx, cy, 1);
            break;
        default: break;
    }
}

// The boss attack on a character out of reach. Where a dart is fired the damage travels with it,
// so those cases leave out damageTo; the others that call it hurt at once, together with the
// effect.
void Mob::bossShot(const std::shared_ptr<Char>& c) {
    const int cx = c->x, cy = c->y;
    auto around = [&](int id) {
        ServerEffect::addServerEffect(id, cx + 5, cy, 1);
        ServerEffect::addServerEffect(id, cx - 5, cy, 1);
        ServerEffect::addServerEffect(id, c, 1);
    };
    switch (templateId) {
        case 210: sideFacing(178, x, *c, cx, cy, 0); break;
        case 209: sideFacing(179, x, *c, cx, cy, 0); break;
        case 114: case 115: case 144: case 163:
            // The dart starts at x when facing right and 30 px to the left when facing left: from
            // x 200 that is 200 or 170.
            MonsterDart::fireAtChar(x + 15 * dir - 15, y - 20, isBoss, levelBoss, templateId, damageHp, damageMp, c);
            break;
        case 139:
            MonsterDart::fireAtChar(x + 30 * dir - 30, y - 30, isBoss, levelBoss, templateId, damageHp, damageMp, c);
            break;
        case 116:
            ServerEffect::addServerEffect(84, c, 2);
            damageTo(*this, *c);
            break;
        case 138:
            shakeFor(c);
            ServerEffect::addServerEffect(83, c, 2);
            damageTo(*this, *c);
            break;
        case 140: case 161:
            shakeFor(c);
            ServerEffect::addServerEffect(110, c, 2);
            ServerEffect::addServerEffect(104, cx - 20, cy, 2);
            ServerEffect::addServerEffect(104, cx + 20, cy, 2);
            damageTo(*this, *c);
            break;
        case 141: case 162:
            shakeFor(c);
            ServerEffect::addServerEffect(121, c, 1);
            damageTo(*this, *c);
            break;
        case 160:
            ServerEffect::addServerEffect(124, c, 2);
            damageTo(*this, *c);
            break;
        case 164: case 165:
            ServerEffect::addServerEffect(126, c, 1);
            damageTo(*this, *c);
            break;
        case 166: around(92); damageTo(*this, *c); break;
        case 167: around(112); damageTo(*this, *c); break;
        case 198: around(142); damageTo(*this, *c); break;
        case 199: around(143); damageTo(*this, *c); break;
        case 200: around(144); damageTo(*this, *c); break;
        case 201: around(108); damageTo(*this, *c); break;
        case 203:
            around(149);
            ServerEffect::addServerEffect(156, c, 1);
            damageTo(*this, *c);
            break;
        case 204:
            around(153);
            ServerEffect::addServerEffect(173, c, 1);
            damageTo(*this, *c);
            break;
        default: break;
    }
    damagePending = false;
}

// Plays the attack row and deals no damage itself. damagePending stays true, so update hands the
// damage over once the boss is home and its status is no longer 3.
void Mob::bigBossAttack() {
    auto t = getTemplate();
    if (t->attack.empty()) return;
    if (!advancing(*t)) return;
    int tx = 0, ty = 0;
    if (attackType == 1) {
        if (auto d = dummyFocus.lock()) tx = d->x, ty = d->y;
    } else if (attackType == 0) {
        if (auto c = cFocus.lock()) tx = c->x, ty = c->y;
    }
    if (tick() % 2 == 0) seqIndex += 1;
    // The row is chosen anew on each call, so a target that moves can switch the boss between near
    // and far in the middle of a sequence.
    const auto* row = rowOf(t->attack, Res::abs(tx - x) < 48 || Res::abs(ty - y) <= 9 ? 0 : 1);
    // The end of the row starts the way home. A missing row has length 0 and ends the advance at
    // once.
    if (seqIndex >= lengthOf(row)) {
        vy = 1;
        seqIndex = 0;
    }
    frameFrom(row, seqIndex, frame);
}

bool Mob::advancing(const MobTemplate& t) {
    if (vy == 1) {
        if (returnHome(t)) {
            // Clears the counters on arrival, so that the next attack begins at its first phase
            // and entry.
            seqIndex = 0;
            vx = 0;
            status = STATUS_STAND;
            vy = 0;
        }
        return false;
    }
    return vy == 0;
}

void Mob::driftAndRange(const MobTemplate& t, int tx) {
    if (t.type != 0 && !isDontMove && isIce && isWind) x += (tx - x) / 3;
    if (x > xFirst + t.rangeMove || x < xFirst - t.rangeMove) vy = 1;
}

// A boss's step through the attack row of the skill; the effect starts at (tx, ty) that many
// entries before the row's end, and the row's end ends the attack.
void Mob::skillSequenceStep(const MobTemplate& t, int tx, int ty, int effectBeforeEnd, bool noneIs59) {
    seqIndex += 1;
    const auto* row = rowOf(t.attack, attackType);
    const int len = lengthOf(row);
    // Ending here skips the way home: the boss stands where it is, and dropping the targets stops
    // targetChase from setting status 3 again. A missing row ends the attack on the first call.
    if (seqIndex >= len) {
        seqIndex = 0;
        status = STATUS_STAND;
        mobTarget.reset();
        charTarget.reset();
        vy = 0;
        vx = 0;
    }
    // With a row of 8 entries, a value of 2 starts the effect at entry 6, while entry 7 is still
    // to be shown. Skill attacks use dir 0 for left, which becomes -1 for the effect.
    if (seqIndex == len - effectBeforeEnd) startSkillEffect(tx, ty, dir != 0 ? 1 : -1, noneIs59);
    frameFrom(row, seqIndex, frame);
}

// For kind 0 an id of -1 becomes effect 59 when noneIs59 is set; other ids pass unchanged. Kind 1
// leaves out negative ids.
void Mob::startSkillEffect(int px, int py, int facing, bool noneIs59) {
    if (skillEffectKind == 0) {
        const int id = noneIs59 && skillEffectId == -1 ? 59 : skillEffectId;
        ServerEffect::addServerEffect(id, px, py, 1, static_cast<sbyte>(facing));
    } else if (skillEffectKind == 1 && skillEffectId >= 0) {
        EffectAuto::addEffect(skillEffectId, px, py, 1, -1, facing);
    }
}

// The attacks on a target point with the sequence of the skill: the boss's step, then the
// attack's drift toward the point and its range check.
void Mob::skillAttack() {
    auto t = getTemplate();
    if (!advancing(*t)) return;
    auto c = cFocus.lock();
    if (!c) {
        vy = 1;
        return;
    }
    const int tx = c->x, ty = c->y;
    // attackType is reused as the row index here, so a later plain attack depends on setAttack
    // putting it back to 0 or 1.
    attackType = skillSequence;
    // A monster without speed keeps its facing. To the left dir becomes 0, not -1.
    if (t->speed >= 1) dir = x < tx ? 1 : 0;
    if (isBoss)
        skillSequenceStep(*t, tx, ty, 1, false);
    else
        ServerEffect::addServerEffect(skillEffectId, tx, ty, 1, static_cast<sbyte>(dir != 0 ? 1 : -1));
    driftAndRange(*t, tx);
}

void Mob::targetAttack() {
    auto t = getTemplate();
    if (!advancing(*t)) return;
    int tx = 0, ty = 0;
    if (auto m = mobTarget.lock()) tx = m->x, ty = m->y;
    // Read after the monster target, so the character wins when both are set.
    if (auto c = charTarget.lock()) tx = c->x, ty = c->y;
    attackType = skillSequence;
    dir = x < tx ? 1 : 0;
    if (isBoss) skillSequenceStep(*t, tx, ty, 2, true);
    driftAndRange(*t, tx);
}

void Mob::targetChase() {
    if (auto m = mobTarget.lock()) {
        if (isBoss) {
            // A boss doesn't fly at its target. It is kept in the attack status, and targetAttack
            // plays the row until its end clears the target.
            status = STATUS_ATTACK;
        } else {
            // The distance is taken before the step, and the arrival test below uses that older
            // value. From 100 px away, with the target still, the gaps are 75, 57, 43, 33, 25 and
            // 19, so the seventh call finds it near enough.
            const int dx = m->x - x, dy = m->y - y;
            x += dx / 4;
            y += dy / 4;
            dir = x < m->x ? 1 : 0;
            // A target that dies ends the chase as well, and the effect still plays at its place.
            if (m->status == STATUS_GONE || m->status == STATUS_DYING || (Res::abs(dx) < 20 && Res::abs(dy) < 20)) {
                startSkillEffect(m->x, m->y, 1, true);
                mobTarget.reset();
            }
        }
    }
    // Follows the monster target in the same call, so a pet with both targets steps toward each in
    // turn.
    if (auto c = charTarget.lock()) {
        if (isBoss) {
            status = STATUS_ATTACK;
            return;
        }
        const int dx = c->x - x, dy = c->y - y;
        x += dx / 4;
        y += dy / 4;
        dir = x < c->x ? 1 : 0;
        if (c->status == Char::STATUS_DYING || c->status == Char::STATUS_DEAD ||
            (Res::abs(dx) < 20 && Res::abs(dy) < 20)) {
            startSkillEffect(c->x, c->y, 1, true);
            charTarget.reset();
        }
    }
}
