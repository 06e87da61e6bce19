#include "world/Task.h"

#include <memory>
#include <utility>

#include "framework/mFont.h"

namespace {
// The text wrapped in that font; one line as it stands without fonts.
std::vector<std::string> wrap(const std::shared_ptr<mFont>& font, const std::string& text) {
    if (!font) return {text};
    return font->wrapToArray(text, Task::WRAP_WIDTH);
}
}  // namespace

Task::Task(short taskId, sbyte step, const std::string& name, const std::string& detail,
           std::vector<std::string> stepNames, std::vector<short> counts, short count)
    : step(step),
      counts(std::move(counts)),
      taskId(taskId),
      nameLines(wrap(mFont::font7, name)),
      detailLines(wrap(mFont::font8, detail)),
      stepNames(std::move(stepNames)),
      count(count) {}
