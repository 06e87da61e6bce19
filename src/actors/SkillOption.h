#pragma once
#include <memory>
#include <optional>
#include <string>

class SkillOptionTemplate;

// One option of one skill level: its value and its template.
class SkillOption {
public:
    int param = 0;
    std::shared_ptr<SkillOptionTemplate> optionTemplate;
    // The display text, built on first use and kept.
    std::optional<std::string> text;

    // The template's name with the value in place of every "#".
    const std::string& getOptionString();
};
