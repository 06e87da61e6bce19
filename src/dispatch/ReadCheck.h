#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "net/myReader.h"

// Checked use of what a message says. A count, a length, an index, an id or a number in a text
// taken from the server is checked here before anything is sized, indexed or dereferenced by
// it; a check that fails throws ReadFailure, which the dispatcher's guard turns into dropping
// the rest of the message, as a read past the end does.
class ReadCheck {
public:
    // The largest array a count may size when the missing entries are padded with zeros.
    static constexpr int kMaxPadded = 32767;

    // A count of entries that follow in the message, each at least minEntryBytes long (1 when
    // less is given): accepted only when the bytes left can hold them all.
    static int count(const myReader& r, long long count, int minEntryBytes, std::string_view field);
    // A byte length of what follows: accepted only when that many bytes are left.
    static int length(const myReader& r, long long length, std::string_view field) {
        return count(r, length, 1, field);
    }
    // A count that sizes an array whose entries past the end of the message stay zero: accepted
    // within 0..cap, whatever the bytes left.
    static int padded(long long count, std::string_view field, int cap = kMaxPadded);
    // The entry of a table at an index from the message.
    template <typename Table>
    static auto& at(Table& table, long long index, std::string_view what) {
        if (index < 0 || static_cast<unsigned long long>(index) >= table.size()) fail(what, "index", index);
        return table[static_cast<size_t>(index)];
    }
    // The object an id from the message names; none throws.
    template <typename T>
    static const std::shared_ptr<T>& found(const std::shared_ptr<T>& object, std::string_view what) {
        if (!object) throw ReadFailure(std::string(what) + ": nothing by that id");
        return object;
    }
    // The decimal number of a text from the message.
    static int number(std::string_view text, std::string_view what);
    // ---- timed effects, social lists and notices
    // A UTF text whose bytes are all in the message (a plain read pads a cut one with zeros).
    static std::string text(myReader& r, std::string_view field);

private:
    [[noreturn]] static void fail(std::string_view what, std::string_view kind, long long value);
};
