#include "actors/SkillOption.h"

#include <charconv>

#include "actors/SkillOptionTemplate.h"
#include "framework/VardoUtil.h"

namespace {

// Options whose value is in thousandths, shown as seconds.
bool isInThousandths(int templateId) { return templateId == 62 || templateId == 64 || templateId == 70; }

// The shortest text that reads back as the same float.
std::string shortest(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

}  // namespace

const std::string& SkillOption::getOptionString() {
    if (text) return *text;
    if (!optionTemplate) return text.emplace();
    const std::string value = isInThousandths(optionTemplate->id)
                                  ? shortest(static_cast<float>(param) / 1000.0f)
                                  : std::to_string(param);
    return text.emplace(VardoUtil::replace(optionTemplate->name, "#", value));
}
