#pragma once
#include <string>
#include <utility>

// One row of a ranking list.
class Ranked {
public:
    int rank = 0;
    int value = 0;
    std::string name;
    std::string text;  // shown on the row's second line

    Ranked() = default;
    Ranked(int rank, std::string name, int value, std::string text)
        : rank(rank), value(value), name(std::move(name)), text(std::move(text)) {}
};
