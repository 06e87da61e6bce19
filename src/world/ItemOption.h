#pragma once
#include <memory>
#include <string>

#include "framework/Types.h"

class ItemOptionTemplate;

// One option of one item: its template and its value.
class ItemOption {
public:
    ItemOption() = default;
    // Takes the template at index id of the option-template table; throws std::out_of_range
    // for an id outside it.
    ItemOption(int id, int param);

    int param = 0;
    sbyte isActive = 0;  // 1 while the option counts (the worn set rule)
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemOptionTemplate> template_;

    // The texts throw std::logic_error for an option without template.
    // The template's name with every "#" replaced by param.
    std::string getPlainOptionString() const;
    // As the plain text, with the value in hundredths for a template of type 9.
    std::string getOptionString() const;
    // The shop form: the plain text and the range " (param - span-param)" for ids 0 to 26.
    std::string getShopOptionString() const;
    // n / 100 with the hundredths that are not 0: 300 "3", 150 "1.5", 125 "1.25", -5 "-0.05".
    static std::string formatHundredths(int n);

private:
    const ItemOptionTemplate& checkedTemplate() const;
};
