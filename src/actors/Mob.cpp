/*
 * Sets up monsters, looks them up in the shared GameScr::mobs list and turns a tick counter into a
 * frame number chosen by template. Stand, reset and vanish frames come from tables whose first row
 * is template 168, read through tableRow and frameAt, while attack frames are computed in a
 * switch. Building a monster also reaches outside it: it can create an egg, set EggMonters::mob
 * and request images, and the destructor takes that pointer back.
 */
#include "actors/Mob.h"

#include "actors/Char.h"
#include "actors/MobTemplate.h"
#include "framework/Res.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "world/EggMonters.h"

namespace {

using Row = std::vector<sbyte>;

// Holds each frame for two ticks, so tick 5 gives frame 2 and tick 8 starts again at 0. It must
// stay defined above the tables, which copy it while the file's static objects are built in order
// of definition.
const Row kStep8{0, 0, 1, 1, 2, 2, 3, 3};

// row[tick % length]; 0 for an empty row. A negative tick counts as 0.
int frameAt(const Row& row, int tick) {
    // Without this the remainder below would divide by zero.
    if (row.empty()) return 0;
    // For {3, 4, 5, 6} and tick 6 the remainder is 2 and the frame 5. The cast keeps the division
    // signed; an unsigned size would turn a negative tick into a huge number first.
    const int r = tick % static_cast<int>(row.size());
    return row[static_cast<size_t>(r < 0 ? 0 : r)];
}

}  // namespace

// Templates 168 to 220.
const std::array<Row, 53> Mob::standFrames{{
    {3, 4, 5, 6},                    // 168
    {0},                             // 169
    {2, 2, 2, 2, 3, 3, 3, 3},        // 170
    {0, 1},                          // 171
    {0, 1},                          // 172
    {3, 4, 5},                       // 173
    {0},                             // 174
    {3, 3, 4, 4, 5, 5},              // 175
    {0},                             // 176
    {3, 4, 5},                       // 177
    {0, 1, 2, 3, 4},                 // 178
    {3, 4, 5},                       // 179
    {4, 5, 6},                       // 180
    {0},                             // 181
    {0, 1},                          // 182
    {0, 1},                          // 183
    {3, 3, 4, 4, 5, 5},              // 184
    {0, 1, 2},                       // 185
    {0, 1, 2},                       // 186
    {5, 6, 7, 8},                    // 187
    {0, 1, 2},                       // 188
    {0, 1, 2},                       // 189
    {0, 1, 2},                       // 190
    {3, 4, 5, 6},                    // 191
    {0, 1, 2},                       // 192
    {0, 1, 2, 3},                    // 193
    {0, 1, 2},                       // 194
    {0, 1, 2},                       // 195
    {0, 1, 2},                       // 196
    {0, 1, 2},                       // 197
    {0},                             // 198
    {0},                             // 199
    {0},                             // 200
    {0},                             // 201
    {0, 1, 2},                       // 202
    {0},                             // 203
    {0},                             // 204
    {0, 0, 1, 1, 2, 2},              // 205
    {0, 0, 1, 1, 2, 2, 3, 3, 4, 4},  // 206
    kStep8, kStep8, kStep8, kStep8, kStep8, kStep8,  // 207 to 212
    kStep8, kStep8, kStep8, kStep8, kStep8, kStep8,  // 213 to 218
    {0, 1},                          // 219
    {0, 1},                          // 220
}};

// Templates 168 to 219: the same steps for all but the last.
const std::array<Row, 52> Mob::resetFrames = [] {
    std::array<Row, 52> t;
    t.fill(kStep8);
    t[219 - 168] = {0};
    return t;
}();

// Templates 168 to 223; the rows not set here are empty.
const std::array<Row, 56> Mob::vanishFrames = [] {
    std::array<Row, 56> t;
    // Counts down: tick 0 gives frame 5, tick 4 gives 1, and tick 5 starts over at 5.
    for (int id : {168, 175, 176, 177, 179}) t[static_cast<size_t>(id - 168)] = {5, 4, 3, 2, 1};
    for (int id = 213; id <= 222; ++id) t[static_cast<size_t>(id - 168)] = kStep8;
    t[223 - 168] = {0};
    return t;
}();

Mob::Mob(short mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind, int templateId,
         int element, int hp, int level, int maxHp, short x, short y, sbyte status, sbyte levelBoss, bool isBoss,
         bool removeWhenDead)
    : hp(hp),
      maxHp(maxHp),
      x(x),
      y(y),
      status(status),
      xFirst(x),
      yFirst(y),
      mobId(mobId),
      isDisable(isDisable),
      isDontMove(isDontMove),
      isFire(isFire),
      isIce(isIce),
      isWind(isWind),
      templateId(templateId),
      pointX(x),
      pointY(y),
      element(element),
      levelBoss(levelBoss),
      level(static_cast<short>(level)),
      isBoss(isBoss),
      removeWhenDead(removeWhenDead) {
    // These start hidden whatever the server says.
    switch (templateId) {
        // The parameter status hides the member of that name, so this-> is needed to change the
        // monster itself.
        case 168: case 175: case 177: case 179: case EGG_TEMPLATE: this->status = STATUS_HIDDEN; break;
        default: break;
    }
    if (templateId == EGG_TEMPLATE) {
        auto egg = std::make_shared<EggMonters>(x, y - 100);
        lastEgg = egg;
        eggList.add(egg);
        EggMonters::mob = this;
    }
    // Each template's images are asked for once, by its first monster; a monster without a
    // template asks for nothing.
    auto t = getTemplate();
    if (t && !t->imgs) {
        // Setting the list before any image arrives marks the request as made, so the next monster
        // of this template does not ask again.
        t->imgs.emplace();
        Service::getInstance().requestMobImage(templateId);
    }
    randomStandTime = Res::randomRange(2000, 3500);
}

Mob::~Mob() {
    // A later egg monster may have taken the pointer over, so it is cleared only while it still
    // points here.
    if (EggMonters::mob == this) EggMonters::mob = nullptr;
}

bool Mob::isInCamera() const {
    if (!GameScr::isInView(x, y)) return false;
    const auto t = getTemplate();
    if (!t) return false;
    if (!isBoss) {
        // The range is tested before the list is indexed: frame 3 needs at least four entries. A
        // boss skips this whole block and can count as in view without a loaded image.
        if (!t->imgs || frame < 0 || frame >= static_cast<int>(t->imgs->size()) ||
            !(*t->imgs)[static_cast<size_t>(frame)])
            return false;
        if ((templateId == 175 || templateId == 179 || templateId == EGG_TEMPLATE) && status == STATUS_HIDDEN)
            return false;
        if (templateId == 176 && frame < 2) return false;
    }
    return status != STATUS_GONE;
}

std::shared_ptr<MobTemplate> Mob::getTemplate() const {
    // Callers must expect null, from an id out of range or from an empty slot.
    if (templateId < 0 || templateId >= static_cast<int>(arrMobTemplate.size())) return nullptr;
    return arrMobTemplate[static_cast<size_t>(templateId)];
}

std::shared_ptr<Mob> Mob::findMobById(int id) {
    // Searches from the end, so of two monsters with the same id the one later in the list is
    // found.
    const auto& list = GameScr::mobs.raw();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && (*it)->mobId == id) return *it;
    return nullptr;
}

bool Mob::hasMobOfTemplate(int templateId) {
    for (const auto& m : GameScr::mobs)
        if (m && m->templateId == templateId) return true;
    return false;
}

std::string Mob::getTemplateName(int templateId) {
    for (const auto& m : GameScr::mobs) {
        // The name is reached through a listed monster, so a template with none there gives an
        // empty string even if arrMobTemplate has it.
        if (!m || m->templateId != templateId) continue;
        auto t = m->getTemplate();
        return t ? t->name : std::string();
    }
    return std::string();
}

int Mob::getElementColor() const {
    switch (element) {
        case 2: return 0x0080FF;
        case 3: return 0x719563;
        default: return 0xFF0000;
    }
}

// Measured from xFirst, set to the starting position on construction, not from the current x.
int Mob::distXToMe() const { return Res::abs(xFirst - Char::myChar()->x); }

int Mob::distYToMe() const { return Res::abs(yFirst - Char::myChar()->y); }

// Offsets 3 and 4 give the root of 25, which is 5. The sum of squares must fit in an int.
int Mob::distance(int dx, int dy) { return sqrt(dx * dx + dy * dy); }

int Mob::distance(int x1, int y1, int x2, int y2) { return distance(x1 - x2, y1 - y2); }

int Mob::sqrt(int n) { return Res::sqrt(n); }

// Row 0 belongs to FIRST_TABLE_TEMPLATE. Null means the table has no row for this template, which
// differs from a row that is present but empty; each caller picks its own fallback for null.
template <size_t N>
const std::vector<sbyte>* Mob::tableRow(const std::array<std::vector<sbyte>, N>& table) const {
    const int row = templateId - FIRST_TABLE_TEMPLATE;
    if (row < 0 || row >= static_cast<int>(N)) return nullptr;
    return &table[static_cast<size_t>(row)];
}

int Mob::getStandFrame(int tick) const {
    switch (templateId) {
        case 198: case 199: case 200: case 201: case 203: case 204: return 0;
        default: break;
    }
    const Row* row = tableRow(standFrames);
    // A template without a row keeps its frame.
    return row ? frameAt(*row, tick) : frame;
}

// Unlike getStandFrame, a template without a row gets frame 0 here instead of keeping its current
// one.
int Mob::getResetFrame(int tick) const {
    const Row* row = tableRow(resetFrames);
    return row ? frameAt(*row, tick) : 0;
}

// Template 175 at tick 7 reads entry 2 of its row, frame 3. A missing row and an empty one both
// give 0.
int Mob::getVanishFrame(int tick) const {
    const Row* row = tableRow(vanishFrames);
    return row ? frameAt(*row, tick) : 0;
}

int Mob::getAttackFrame(int tick) const {
    int r = tick % 5;
    // Keeps r within 0 to 4, which the array lookup below relies on.
    if (r < 0) r = 0;
    switch (templateId) {
        case 168: case 177: return r + 1;
        case 174: return r + 5;
        case 175: case 179: {
            // Frame 1 is left out, so the steps jump from 0 to 2.
            static constexpr std::array<int, 5> frames{0, 2, 3, 4, 5};
            return frames[static_cast<size_t>(r)];
        }
        case 176: return r + 2;
        // Runs 5, 6, 7, 8 and then drops to 0 on the fifth tick.
        case 178: return r < 4 ? r + 5 : 0;
        default: return 0;
    }
}

