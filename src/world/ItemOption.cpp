/*
 * Turns an option's template name and value into display text. The plain form replaces each "#";
 * the other two build on it, one writing hundredths for type 9, the other adding a range whose
 * upper end is param.
 */
#include "world/ItemOption.h"

#include <cstdint>
#include <stdexcept>

#include "gamescreen/GameScr.h"
#include "world/ItemOptionTemplate.h"

namespace {
std::string withValue(const std::string& name, const std::string& value) {
    std::string out;
    // A name without "#" comes out unchanged, so the value is not shown.
    for (char c : name) {
        if (c == '#')
            out += value;
        else
            out += c;
    }
    return out;
}

// The width of the shop range of an option id 0 to 26.
int shopSpan(int id) {
    if (id <= 1 || (id >= 21 && id <= 26)) return 49;
    if ((id >= 6 && id <= 9) || id == 19) return 9;
    if (id == 16) return 2;
    // Left for ids 2 to 5, 10 to 15, 17, 18 and 20.
    return 4;
}
}  // namespace

ItemOption::ItemOption(int id, int param) : param(param) {
    if (id < 0 || id >= GameScr::itemOptionTemplates.size())
        throw std::out_of_range("item option template " + std::to_string(id));
    template_ = GameScr::itemOptionTemplates.get(id);
}

const ItemOptionTemplate& ItemOption::checkedTemplate() const {
    if (!template_) throw std::logic_error("item option without template");
    return *template_;
}

std::string ItemOption::getPlainOptionString() const {
    return withValue(checkedTemplate().name, std::to_string(param));
}

std::string ItemOption::getOptionString() const {
    const auto& t = checkedTemplate();
    if (t.type == 9) return withValue(t.name, formatHundredths(param));
    return getPlainOptionString();
}

std::string ItemOption::getShopOptionString() const {
    const auto& t = checkedTemplate();
    const std::string text = getPlainOptionString();
    // The unsigned cast sends a negative id out here too. Below, id 6 with param 50 adds "
    // (41-50)", as its span is 9.
    if (static_cast<unsigned>(t.id) > 26) return text;
    return text + " (" + std::to_string(param - shopSpan(t.id)) + "-" + std::to_string(param) + ")";
}

std::string ItemOption::formatHundredths(int n) {
    // The sign is written once, in front of the value's magnitude.
    const int64_t v = n < 0 ? -static_cast<int64_t>(n) : n;
    std::string text = n < 0 ? "-" : "";
    text += std::to_string(v / 100);
    // The tenths are written even when 0, the hundredths only when not: 1205 gives "12.05" and
    // 1250 gives "12.5".
    if (v % 100 == 0) return text;
    text += "." + std::to_string(v % 100 / 10);
    if (v % 10 != 0) text += std::to_string(v % 10);
    return text;
}
