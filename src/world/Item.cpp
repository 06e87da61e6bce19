/*
 * Answers questions about one item from its template's type and level, its list kind and its
 * options, builds its display texts and makes copies of it. Whatever needs the template goes
 * through checkedTemplate, so an item without one throws there, even in clearExpiry. The list-kind
 * tests read listKind alone and work without a template. cloneUpgraded starts from clone and then
 * moves the option values by upgradeFactor.
 */
#include "world/Item.h"

#include <algorithm>
#include <stdexcept>

#include "gamescreen/GameScr.h"
#include "platform/LocalTime.h"
#include "ui/mResources.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {
constexpr int64_t kMinuteMs = 60'000;
constexpr int64_t kHourMs = 60 * kMinuteMs;
constexpr int64_t kDayMs = 24 * kHourMs;
constexpr int64_t kWeekMs = 7 * kDayMs;
constexpr int64_t kMonthMs = 30 * kDayMs;

// What one upgrade level adds to an option of id 6 to 26; 0 for the other ids.
int upgradeFactor(int id) {
    // Ids 16 and 19 have cases of their own, so the range test for 10 to 20 in the default branch
    // does not reach them.
    switch (id) {
        case 6:
        case 7:
            return 15;
        case 8:
        case 9:
        case 19:
            return 10;
        case 16:
            return 3;
        default:
            if (id >= 21 && id <= 26) return 150;
            if (id >= 10 && id <= 20) return 5;  // 10 to 15, 17, 18, 20
            return 0;
    }
}

int checkedEntry(const std::vector<int>& table, int index, const char* name) {
    if (index < 0 || index >= static_cast<int>(table.size()))
        throw std::out_of_range(std::string(name) + " " + std::to_string(index));
    return table[static_cast<size_t>(index)];
}
}  // namespace

const ItemTemplate& Item::checkedTemplate() const {
    if (!template_) throw std::logic_error("item without template");
    return *template_;
}

int Item::type() const { return checkedTemplate().type; }

bool Item::isWeapon() const { return type() == 1; }

bool Item::isArmour() const {
    const int t = type();
    return t == 0 || t == 2 || t == 4 || t == 6 || t == 8;
}

bool Item::isJewellery() const {
    const int t = type();
    return t == 3 || t == 5 || t == 7 || t == 9;
}

// The unsigned cast keeps a negative type out: -1 becomes 255, which is not below 16.
bool Item::isEquipment() const { return static_cast<byte>(type()) < 16; }

bool Item::isType29To33() const {
    const int t = type();
    return t >= 29 && t <= 33;
}

bool Item::isType34() const { return type() == 34; }

bool Item::isOwnItem() const { return listKind == 3 || listKind == 4 || listKind == 5 || listKind == 39; }

bool Item::isShopListItem() const {
    return listKind == 2 || listKind == 6 || listKind == 8 || (listKind >= 16 && listKind <= 29) || listKind == 34;
}

// The kinds of isShopListItem plus 14, 15 and 32.
bool Item::showsOptionRange() const {
    return listKind == 2 || listKind == 6 || listKind == 8 || (listKind >= 14 && listKind <= 29) || listKind == 32 ||
           listKind == 34;
}

bool Item::hasOption155() const {
    if (!options) return false;
    // An option without a template is passed over instead of throwing.
    return std::any_of(options->begin(), options->end(),
                       [](const ItemOption& o) { return o.template_ && o.template_->id == 155; });
}

int Item::getMaxUpgrade() const {
    const int level = checkedTemplate().level;
    if (level >= 1 && level <= 19) return 4;
    if (level >= 20 && level <= 39) return 8;
    if (level >= 40 && level <= 49) return 12;
    if (level >= 50 && level <= 59) return 14;
    // Reached by levels of 60 and above, and also by 0 and below.
    return 16;
}

std::string Item::getLockText() const { return locked ? mResources::locked : mResources::noLock; }

std::optional<std::string> Item::getUpgradeText() const {
    const auto& t = checkedTemplate();
    // Type 12 must be tested first, since the next line would count it among the types above 9.
    if (t.type == 12) return mResources::useSpecialItemsUpgrade;
    if (t.type > 9 || t.level < 10) return mResources::cannotUpgrade;
    if (upgrade != 0) return std::nullopt;
    return mResources::notUpgraded;
}

std::string Item::getExpiryDateText() const {
    if (expiryTime <= 0) return mResources::permanent;
    const auto t = platform::toLocalTime(expiryTime);
    return std::to_string(t.day) + "/" + std::to_string(t.month) + "/" + std::to_string(t.year) + " " +
           std::to_string(t.hour) + "h" + std::to_string(t.minute) + "'";
}

// Reads expiryTime as a duration, not a date. Only the largest unit that fits is shown, rounded
// down: 90,000,000 ms (25 hours) gives 1 day.
std::string Item::getRemainingTimeText() const {
    const int64_t t = expiryTime;
    if (t <= 0) return mResources::permanent;
    const auto text = [](int64_t n, const std::string& unit) { return std::to_string(n) + " " + unit; };
    if (t >= kMonthMs) return text(t / kMonthMs, mResources::monthWord);
    if (t >= kWeekMs) return text(t / kWeekMs, mResources::weekWord);
    if (t >= kDayMs) return text(t / kDayMs, mResources::dayWord);
    if (t >= kHourMs) return text(t / kHourMs, mResources::hourWord);
    if (t >= kMinuteMs) return text(t / kMinuteMs, mResources::minuteWord);
    return "";
}

void Item::clearExpiry() {
    if (!isType29To33()) expiryTime = 0;
}

std::shared_ptr<Item> Item::clone() const {
    auto copy = std::make_shared<Item>(*this);
    // The copy starts with its own animation state and no picture; the template stays shared with
    // the original.
    copy->iconFrame = 0;
    copy->effectPaint.reset();
    copy->effectFrame = 0;
    copy->image.reset();
    if (options) {
        for (auto& o : copy->options->raw()) o.isActive = 0;
    }
    return copy;
}

std::shared_ptr<Item> Item::cloneUpgraded(int newUpgrade) const {
    auto copy = clone();
    copy->locked = true;
    // Negative when newUpgrade is lower, which takes value away again. From upgrade 4 to 8, d is
    // 4: an option of id 6 gains 4 * 15 = 60, one of id 21 gains 600, and one of id 30 stays as it
    // is.
    const int d = newUpgrade - copy->upgrade;
    if (d == 0) return copy;
    copy->upgrade = newUpgrade;
    if (copy->options) {
        for (auto& o : copy->options->raw()) {
            if (!o.template_) continue;
            // d times the factor through 16.16 fixed point (exact for every difference up to 16).
            o.param += static_cast<int>(static_cast<int32_t>(d * upgradeFactor(o.template_->id) * 65536) >> 16);
        }
    }
    return copy;
}

int Item::getRecoveryValue(int k) const {
    const int value = checkedEntry(GameScr::stoneLevelValues, checkedTemplate().id, "stone value");
    const int divisor = checkedEntry(GameScr::upgradePointsWeapon, k, "upgrade points");
    const int cap = checkedEntry(GameScr::upgradeChanceCap, k, "chance cap");
    // A whole percentage, rounded down, with a zero divisor giving 0. A value of 50 against a
    // divisor of 200 gives 25, which a cap of 20 then lowers to 20.
    const int v = divisor == 0 ? 0 : value * 100 / divisor;
    return std::min(v, cap);
}
