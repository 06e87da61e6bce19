/*
 * Runs the party healer as a chain of checks in which a step ends at the first action that is due:
 * own death, a wrong place, the minute's attack, leading the party, the minute's chat, a revive, a
 * buff. The place files are read after the place check, so a new map or zone moves the healer on
 * the next step. Time stamps decide what is due. A cast remembers where the healer stood, walks to
 * the leader if needed, sends the skill, pauses a second and walks back.
 */
#include "automation/Buff.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/Party.h"
#include "actors/Skill.h"
#include "actors/SkillTemplate.h"
#include "automation/Code.h"
#include "framework/Out.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Files.h"
#include "world/TileMap.h"

namespace {
constexpr int64_t kOnceAMinuteMs = 60000;
constexpr int64_t kBuffGapMs = 2000;
constexpr int kCoolDownExtraMs = 100;
constexpr int kHealerClass = 6;
constexpr int kReviveReach = 55;  // px on each axis: revived from where the healer stands
constexpr int kNoBuffFirst = 67, kNoBuffLast = 72;
constexpr int kHealBuff = 47;  // cast only below the HP percentage while the HP switch is on

// Takes the first match in the character's own skill order, whatever its strength; null when no
// skill of the type is ready.
std::shared_ptr<Skill> firstReady(const Char& me, int type, int extraMs) {
    for (const auto& s : me.vSkill)
        if (s && s->template_ && s->template_->type == type && !s->isCoolingDown(extraMs)) return s;
    return nullptr;
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// std::isspace depends on the locale and is undefined for negative char values, which bytes of
// UTF-8 text can be.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
}  // namespace

void Buff::update(bool revive, bool buff) {
    resetPlace();
    mapId = TileMap::mapID;
    isRevive = revive;
    isBuff = buff;
    zoneId = TileMap::zoneID;
}

std::string Buff::ToString() const {
    const char* mode = !isRevive ? "Chỉ buff" : !isBuff ? "Chỉ hsx" : "Buff hsx team";
    return std::string(mode) + ": map: " + std::to_string(mapId) + " | khu: " + std::to_string(zoneId);
}

void Buff::readPartyChat(const std::string&) { Out::logDebug("Buff.readPartyChat: a party line's third text, unused"); }

std::optional<int> Buff::parsePlace(const std::string& text) {
    size_t a = 0, b = text.size();
    if (text.starts_with(kUtf8Bom)) a = kUtf8Bom.size();
    while (a < b && isBlank(text[a])) ++a;
    while (b > a && isBlank(text[b - 1])) --b;
    size_t i = a;
    if (i < b && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == b) return std::nullopt;
    // strtoll alone would stop at the first other character and take "12abc" as 12.
    for (size_t k = i; k < b; ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    const std::string number = text.substr(a, b - a);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(number.c_str(), nullptr, 10);
    // 3000000000 fits a long long and raises no ERANGE; the int bounds refuse it.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void Buff::readPlaceFile(const char* name, int& value, std::optional<std::string>& lastBad) {
    const auto path = platform::dataFilePath(name);
    if (!path) return;
    // A file that stalls (a FIFO, a hung disk) stalls the worker only, not the world.
    std::optional<std::string> raw;
    platform::runReleasingWorld([&] {
        std::ifstream in(*path, std::ios::binary);
        if (!in) return;
        // One byte over the limit is asked for, so a longer file shows up as 65 bytes and is
        // refused below instead of being cut to a number that looks valid.
        std::string bytes(kPlaceFileMax + 1, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<size_t>(in.gcount()));
        raw = std::move(bytes);
    });
    if (!raw) {
        lastBad.reset();  // a missing file leaves the place as it is
        return;
    }
    const std::optional<int> parsed = raw->size() <= kPlaceFileMax ? parsePlace(*raw) : std::nullopt;
    if (parsed) {
        value = *parsed;
        lastBad.reset();
        return;
    }
    // An empty lastBad differs from any text, even an empty one, so the first bad content is
    // logged and the same content after it is not.
    if (lastBad != *raw) Out::logError(std::string("Buff: the place file ") + name + " holds no number");
    lastBad = *raw;
}

// The files are independent: one can move its half of the place while the other is missing or bad.
void Buff::readPlaceFiles() {
    readPlaceFile("buffmap", mapId, badMapText);
    readPlaceFile("buffzone", zoneId, badZoneText);
}

void Buff::attackOnce() {
    const auto me = Char::myChar();
    // The monster farthest away on both axes, the first of the list unless a later one beats it.
    std::shared_ptr<Mob> picked;
    for (const auto& m : GameScr::mobs) {
        if (!m || m->status < Mob::STATUS_STAND || m->hp < 1) continue;
        // Both distances must be greater: after a first monster at (50, 40), one at (90, 30) does
        // not replace it, one at (60, 45) does.
        if (!picked || (m->distXToMe() > picked->distXToMe() && m->distYToMe() > picked->distYToMe())) picked = m;
    }
    targetMobs.clear();
    targetChars.clear();
    if (picked) targetMobs.add(picked);
    const auto skill = firstReady(*me, SkillTemplate::TYPE_ATTACK, 0);
    if (!skill) return;
    Service::getInstance().sendAttack(targetMobs, targetChars, 1);
    skill->show(0);
}

void Buff::execute() {
    if (GameScr::partyMembers.empty()) return;
    const auto me = Char::myChar();
    if (isDead(*me)) {
        handleDeath(false);
        return;
    }
    if (mapId != TileMap::mapID || zoneId != TileMap::zoneID) {
        goToMapZone(mapId, zoneId, -1, -1);
        return;
    }
    auto& service = Service::getInstance();
    const int64_t now = mSystem::currentTimeMs();
    if (now - lastAttackTime >= kOnceAMinuteMs) {
        // Stamped even when no attack skill is ready; the step then goes on, and the next try
        // comes a minute later.
        lastAttackTime = now;
        if (firstReady(*me, SkillTemplate::TYPE_ATTACK, 0)) {
            attackOnce();
            return;
        }
    }
    const auto leaderRecord = GameScr::partyMembers.get(0);
    const auto leader = leaderRecord ? leaderRecord->c : nullptr;
    if (leader == me) {
        service.requestLeaveParty();
        Code::sleep(300);
        return;
    }
    readPlaceFiles();
    if (now - lastChatTime >= kOnceAMinuteMs) {
        service.sendChatPublic("log chat");
        lastChatTime = now;
        return;
    }
    // The chat above goes out even without the leader's character; everything below needs it.
    if (!leader) return;
    const bool healer = me->classId() == kHealerClass;
    const int x = me->x, y = me->y;

    if (healer && isRevive && isDead(*leader)) {
        // With no revive skill ready the step falls through to the buffs.
        if (const auto skill = firstReady(*me, SkillTemplate::TYPE_REVIVE, kCoolDownExtraMs)) {
            if (me->mp < skill->manaUse) {
                Code::killSelf();
                return;
            }
            // One axis out of reach is enough: 55 px away casts from here, 56 px walks first.
            if (std::abs(leader->x - x) > kReviveReach || std::abs(leader->y - y) > kReviveReach)
                Char::moveTo(leader->x, leader->y);
            service.requestSelectSkill(skill->template_->id);
            service.requestReviveChar(leader->charId);
            targetMobs.clear();
            targetChars.clear();
            skill->show(0);
            Code::sleep(1000);
            Char::moveTo(x, y);
            return;
        }
    }

    if (!isBuff || !healer || now - lastBuffTime < kBuffGapMs) return;
    std::shared_ptr<Skill> skill;
    for (const auto& s : me->vSkill) {
        if (!s || !s->template_ || s->template_->type != SkillTemplate::TYPE_BUFF || s->isCoolingDown(kCoolDownExtraMs))
            continue;
        const int id = s->template_->id;
        if (id >= kNoBuffFirst && id <= kNoBuffLast) continue;
        // With maxHp 1000 and aHpValue 20 the heal is passed over at 200 HP and cast at 199. The
        // 64-bit product keeps a large maxHp from overflowing.
        if (id == kHealBuff && Char::isAHP &&
            leader->hp >= static_cast<int64_t>(leader->maxHp) * Char::aHpValue / 100)
            continue;
        skill = s;
        break;
    }
    if (!skill) return;
    if (me->mp < skill->manaUse) {
        Code::killSelf();
        return;
    }
    Char::moveTo(leader->x, leader->y);
    service.requestSelectSkill(skill->template_->id);
    service.sendSelfSkill();
    targetMobs.clear();
    targetChars.clear();
    skill->show(0);
    Code::sleep(1000);
    Char::moveTo(x, y);
    // The clock is read again after the one-second pause, so two casts start at least three
    // seconds apart.
    lastBuffTime = mSystem::currentTimeMs();
}
