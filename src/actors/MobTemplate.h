#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Image;

// The definition of one monster kind; its images arrive on request.
class MobTemplate {
public:
    short mobTemplateId = 0;
    std::string name;
    // Absent until requested; an empty list while the answer is awaited.
    std::optional<std::vector<std::shared_ptr<Image>>> imgs;
};
