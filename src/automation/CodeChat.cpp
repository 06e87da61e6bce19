// The chat commands: a public chat line that starts with a command word steers the automation
// instead of going out as chat.
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "world/TaskOrder.h"
#include "automation/Auto.h"
#include "automation/AutoTask.h"
#include "automation/Code.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "platform/Text.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/TileMap.h"

namespace {

constexpr int kDefaultStep = 50;  // px of a walk command without a number
// Largest distance in px, counted on each axis alone, at which the own character is treated as
// already standing at an NPC and does not walk.
constexpr int kNear = 22;
// Template id handed to the nearest-NPC search by the zone change command, which needs this NPC on
// the map.
constexpr int kZoneNpc = 13;
constexpr int kHealerClass = 6;
constexpr int kBoxNpc = 5;

// One parsed chat line. The word is lower-cased, and n stays 0 both for a missing number and for
// one that does not fit an int, so the commands treat those cases alike.
struct Line {
    std::string word;
    int n = 0;
};

// The word runs to the first blank or digit; the number is the run of digits found right there.
Line split(const std::string& text) {
    // "TS12 abc" gives word "ts" and n 12. "ts 12" gives n 0, because the scan stops at the blank
    // and looks for digits only there. A minus sign counts as part of the word, so n is never
    // negative.
    size_t i = 0;
    while (i < text.size() && text[i] != ' ' && (text[i] < '0' || text[i] > '9')) ++i;
    Line line{platform::toLowerAscii(std::string_view(text).substr(0, i)), 0};
    long long value = 0;
    bool fits = true;
    size_t k = i;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) {
        // Once the value passes INT_MAX the digits are still skipped but no longer added, so a
        // very long number cannot overflow the long long. 2147483648 ends up as 0.
        if (fits) value = value * 10 + (text[k] - '0');
        if (value > INT_MAX) fits = false;
    }
    line.n = fits ? static_cast<int>(value) : 0;
    return line;
}

std::string onOff(bool on) { return on ? "Bật" : "Tắt"; }

// Lets the support commands start only for a character of the healer class in a non-empty party
// whose first member is not that character. A null first member does not block the start.
bool healerMayStart() {
    const auto me = Char::myChar();
    if (GameScr::partyMembers.empty() || me->classId() != kHealerClass) return false;
    const auto leader = GameScr::partyMembers.get(0);
    return !(leader && leader->c == me);
}

// Moves by an offset from the current position. Smaller y is higher on the map, which is why "u"
// passes a negative dy.
void walkBy(int dx, int dy) {
    const auto me = Char::myChar();
    Char::moveTo(me->x + dx, me->y + dy);
}

// The village travel rows.
struct Village {
    const char* word;
    int map;
    const char* name;
};
// The words are compared whole, so a row's place in the table does not matter as long as its word
// is unique. The name goes into the message only; the map id decides the destination.
constexpr Village kVillages[] = {
    {"hs", 1, "Morvale"}, {"hr", 27, "Veskarra"}, {"oz", 72, "Tasvera"}, {"kj", 10, "Dunra"},
    {"sz", 17, "Holva"},  {"tn", 22, "Nesk"},      {"lc", 32, "Chài"},    {"ck", 38, "Yelvani"},
    {"eg", 43, "Ondrel"}, {"os", 48, "Ildra"},
};

struct QuestStart {
    const char* word;
    const char* kind;
};
// Maps a command word to the kind string that startAutoTask receives.
constexpr QuestStart kQuestStarts[] = {{"atkiem", "kiem"}, {"attieu", "tieu"}, {"atdao", "dao"},
                                       {"atkunai", "kunai"}, {"atquat", "quat"}, {"atcung", "cung"}};

// Overwrites the own character's look with that of the focused character or, failing that, the
// focused NPC. An NPC supplies only head, body and name, so leg, clan, weapon and extra parts stay
// as they were. The previous values are not kept here.
void copyLook() {
    const auto me = Char::myChar();
    if (const auto c = me->charFocus.lock()) {
        me->head = c->head;
        me->leg = c->leg;
        me->body = c->body;
        me->name = c->name;
        me->clanName = c->clanName;
        me->clanRole = c->clanRole;
        me->weapon = c->weapon;
        me->extraParts = c->extraParts;
    } else if (const auto npc = me->npcFocus; npc && npc->template_) {
        me->head = static_cast<short>(npc->template_->headId);
        me->body = static_cast<short>(npc->template_->bodyId);
        me->name = npc->template_->name;
    }
    // A focused monster gives nothing the own character could show.
}

}  // namespace

void Code::walkToFocus() {
    if (focusWalk && !focusWalk->done->load()) return;  // one walk at a time
    // The earlier job has set its done flag by now, so the join only waits for its thread to wind
    // up before the handle is replaced.
    if (focusWalk) focusWalk->thread.join();
    focusWalk = startJob("MoveTo", [](std::stop_token) {
        // The guard is taken before the focus is read and held until the walk call returns. The
        // target is therefore the focus at the time the job runs, not at the time the command was
        // typed.
        platform::WorldGuard world;
        const auto me = Char::myChar();
        std::string name;
        int x = 0, y = 0;
        // The first focus found wins, in the order character, NPC, monster, item. Name and
        // position are copied out, so the walk goes to where the target stood at this moment and
        // does not follow it.
        if (const auto c = me->charFocus.lock()) {
            name = c->name;
            x = c->x;
            y = c->y;
        } else if (const auto npc = me->npcFocus) {
            name = npc->template_ ? npc->template_->name : "";
            x = npc->x;
            y = npc->y;
        } else if (const auto mob = me->mobFocus) {
            const auto t = mob->getTemplate();
            name = t ? t->name : "";
            x = mob->x;
            y = mob->y;
        } else if (const auto item = me->itemFocus) {
            name = item->template_ ? item->template_->name : "";
            x = item->x;
            y = item->y;
        } else {
            return;
        }
        show("MoveTo " + name);
        try {
            Char::moveTo(x, y);
        } catch (const std::exception& e) {
            Out::logError(std::string("Code.walkToFocus: ") + e.what());
        }
    });
}

// Returns true once a command word is recognised, even if its conditions fail and nothing happens;
// false leaves the line to be ordinary chat. The tests run from top to bottom and some match only
// part of the word, so their order decides which command wins.
bool Code::parseChatCommand(const std::string& text) {
    const Line line = split(text);
    const std::string& w = line.word;
    int n = line.n;
    // The first helper wants the whole word, the second accepts the text anywhere inside it. A new
    // command whose word contains a looser one, such as "npc", "nv", "ak" or "k", must be tested
    // before it.
    const auto is = [&](const char* command) { return w == command; };
    const auto has = [&](const char* command) { return w.find(command) != std::string::npos; };
    const auto me = Char::myChar();
    auto& service = Service::getInstance();

    if (is("u") || is("d") || is("r") || is("l")) {
        // Both "u" and "u0" walk the default 50 px.
        if (n == 0) n = kDefaultStep;
        if (is("u")) {
            walkBy(0, -n);
            show("Khinh kông " + std::to_string(n));
        } else if (is("d")) {
            walkBy(0, n);
            show("Độn thổ " + std::to_string(n));
        } else if (is("r")) {
            walkBy(n, 0);
            show("Dịch phải " + std::to_string(n));
        } else {
            walkBy(-n, 0);
            show("Dịch trái " + std::to_string(n));
        }
        return true;
    }
    if (is("g")) {
        walkToFocus();
        return true;
    }
    if (has("npc")) {
        show("Act NPC: " + std::to_string(n));
        // The number is an NPC template id. With both offsets at 22 px or less the character stays
        // put; at 23 px on either axis it walks to the NPC.
        const auto npc = Char::findNearestNpcByTemplate(n);
        if (npc && !(std::abs(npc->x - me->x) <= kNear && std::abs(npc->y - me->y) < kNear + 1))
            Char::moveTo(npc->x, npc->y);
        return true;
    }
    if (is("gm")) {
        // Keeps the index inside the map name table before it is used below. An unknown map is
        // swallowed without a message, and a bare "gm" means map 0.
        if (n < 0 || n >= static_cast<int>(TileMap::mapNames.size())) return true;
        show("Đến map: " + TileMap::mapNames[static_cast<size_t>(n)]);
        travelToMap(n);
        return true;
    }
    if (is("nm")) {
        show("Next map: " + std::to_string(n));
        travelToWaypoint(n);
        return true;
    }
    for (const auto& v : kVillages)
        if (is(v.word)) {
            show(std::string("Next to ") + v.name);
            travelToMap(v.map);
            return true;
        }
    if (is("ts")) {
        // "ts5" hunts template 5 if the map has such a monster, otherwise everything, which is
        // what the -1 stands for. A bare "ts" asks for template 0 first.
        if (Mob::hasMobOfTemplate(n)) {
            show("Tàn sát: " + Mob::getTemplateName(n));
            startTanSat(n, -1);
        } else {
            show("Tàn sát: all");
            startTanSat(-1, -1);
        }
        return true;
    }
    if (is("die")) {
        killSelf();
        show("Tự sát");
        return true;
    }
    if (is("e") || is("pe")) {
        endAuto();
        show("End Auto");
        return true;
    }
    for (const auto& q : kQuestStarts)
        if (is(q.word)) {
            // "atkiem" passes -1 as the number and "atkiem3" passes 3.
            startAutoTask(q.kind, n == 0 ? -1 : n);
            show("Auto nhiệm vụ");
            return true;
        }
    if (is("bux") || is("hsx") || is("buff")) {
        if (!healerMayStart()) return true;
        if (is("bux")) {
            // The second flag turns on buffing and the first the "hsx" part; plain "buff" sets
            // both.
            startBuff(false, true);
            show("chỉ buff xa");
        } else if (is("hsx")) {
            startBuff(true, false);
            show("chỉ hsx xa");
        } else {
            startBuff(true, true);
            show("Buff hsx team");
        }
        return true;
    }
    if (is("mnv")) {
        show("Đến map nhiệm vụ");
        const int map = GameScr::getTaskMapId();
        // A negative id means there is no map to travel to, so only the message appears.
        if (map >= 0) travelToMap(map);
        return true;
    }
    if (is("mnvp") || is("mnvtt")) {
        const bool daily = is("mnvp");
        show(daily ? "Đến map nhiệm vụ hằng ngày" : "Đến map nhiệm vụ tà thú");
        // Order kind 0 belongs to "mnvp" and 1 to "mnvtt". Without such an order no travel starts.
        if (const auto order = Char::findTaskOrder(daily ? 0 : 1)) travelToMap(order->mapId);
        return true;
    }
    if (is("s")) {
        // The switch and the value are separate: "rs" clears only the switch and leaves the last
        // number stored.
        fakeSpeedOn = true;
        fakeSpeed = n;
        show("Fake tốc độ chạy: " + std::to_string(n));
        return true;
    }
    if (is("rs")) {
        fakeSpeedOn = false;
        show("Reset tốc chạy");
        return true;
    }
    // Stands after "mnv", "mnvp" and "mnvtt", which all contain "nv" and would otherwise end here.
    if (has("nv")) {
        GameScr::showCharHpList = !GameScr::showCharHpList;
        show("Hiển thị nhận vật trong map: " + onOff(GameScr::showCharHpList));
        return true;
    }
    if (has("ltd")) {
        autoTask()->goToNpc(kBoxNpc, true, false, 1, 0);
        return true;
    }
    if (has("ak")) {
        GameScr::autoAttack = !GameScr::autoAttack;
        show("Tự Đánh: " + onOff(GameScr::autoAttack));
        return true;
    }
    if (has("glv")) {
        GameScr::keepLevel = !GameScr::keepLevel;
        show(GameScr::keepLevel ? "Bật giữ level" : "Tắt giữ level");
        return true;
    }
    if (has("atc")) {
        // Goes through the setter instead of flipping the field; the message then reads the field
        // as the setter left it.
        setAutoChat(!isAutoChat);
        show("Auto chat: " + onOff(isAutoChat));
        return true;
    }
    if (is("tdm")) {
        // A missing number arrives as 0 and gets the hint, leaving the delay unchanged.
        if (n >= 1) {
            nextMapDelay = n;
            show("Tốc độ NextMap: " + std::to_string(n) + "ms");
        } else {
            show("Nên đặt tốc độ NextMap từ 1 đến 5000ms");
        }
        return true;
    }
    if (has("hsl")) {
        GameScr::autoReviveMode = !GameScr::autoReviveMode;
        show("HS lượng: " + onOff(GameScr::autoReviveMode));
        return true;
    }
    if (has("skin")) {
        copyLook();
        show("Fake skin nhân vật");
        return true;
    }
    if (has("xdh")) {
        GameCanvas::lowGraphics = !GameCanvas::lowGraphics;
        show("Xóa địa hình: " + onOff(GameCanvas::lowGraphics));
        return true;
    }
    // Matches every remaining word with a "k" in it, so "ak", "skin" and the travel and quest
    // words have to be handled above.
    if (has("k")) {
        show("Chuyển khu: " + std::to_string(n));
        const auto npc = Char::findNearestNpcByTemplate(kZoneNpc);
        if (!npc) return true;
        // The walk to the NPC comes before the zone request. "k5" asks for zone 5, and without the
        // NPC nothing is requested.
        if (std::abs(npc->x - me->x) > kNear || std::abs(npc->y - me->y) > kNear) Char::moveTo(npc->x, npc->y);
        service.requestChangeZone(n, -1);
        return true;
    }
    if (has("cnhat")) {
        // This chooses between two pickup modes, so both messages say that something is switched
        // on.
        GameScr::farPickup = !GameScr::farPickup;
        show(GameScr::farPickup ? "Bật hút VP" : "Bật nhặt xa");
        return true;
    }
    if (has("cmap")) {
        Auto::Actions::changeMapWhenCleared = !Auto::Actions::changeMapWhenCleared;
        show(Auto::Actions::changeMapWhenCleared ? "Bật: Chuyển map hết boss" : "Tắt: Chuyển map hết boss");
        return true;
    }
    return false;
}
