/*
 * Parses a replay script, one event per line, into events ordered by step. Each line is cut from
 * the left: step number, event kind, then arguments that depend on the kind. The first bad line
 * ends the parse with its number in the message. The caller's list is replaced only after the
 * whole script has parsed.
 */
#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/Host.h"

namespace platform {

namespace {

// Dropping '\r' as well lets files with Windows line ends parse.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first blank-separated word.
std::string_view nextWord(std::string_view* rest) {
    std::string_view s = trim(*rest);
    size_t end = s.find_first_of(" \t");
    // Without a blank, end is npos: the word is all of s and the rest becomes empty.
    std::string_view word = s.substr(0, end);
    *rest = end == std::string_view::npos ? std::string_view() : s.substr(end + 1);
    return word;
}

bool parseInt(std::string_view s, int* out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The whole word must be a number that fits an int: "12a" fails, and so does "+5". "-3"
    // passes, so callers that need a non-negative value check it themselves.
    return ec == std::errc() && p == s.data() + s.size();
}

std::string_view dropComment(std::string_view s) {
    size_t hash = s.find('#');
    return hash == std::string_view::npos ? s : s.substr(0, hash);
}

}  // namespace

bool parseReplay(const std::string& text, std::vector<ReplayEvent>* out, std::string* error) {
    std::vector<ReplayEvent> events;
    std::istringstream in(text);
    std::string line;
    // Counts blank and comment lines too, so the number matches the one an editor shows.
    int number = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        // The views point into line and hold only until the next getline; what an event keeps is
        // copied into strings.
        std::string_view rest = line;
        std::string_view first = trim(rest);
        if (first.empty() || first.front() == '#') continue;
        ReplayEvent e;
        std::string_view stepWord = nextWord(&rest);
        if (!parseInt(stepWord, &e.step) || e.step < 0) return fail("bad step number '" + std::string(stepWord) + "'");
        std::string_view kind = nextWord(&rest);
        if (kind == "text") {
            // The text runs to the end of the line, after one separating blank.
            std::string_view t = rest;
            while (!t.empty() && (t.back() == '\r' || t.back() == '\n')) t.remove_suffix(1);
            if (t.empty()) return fail("text needs a text");
            e.kind = ReplayEvent::Text;
            e.text = std::string(t);
            events.push_back(std::move(e));
            continue;
        }
        // Done after the text branch, so a '#' inside a typed text stays part of it.
        rest = dropComment(rest);
        if (kind == "key" || kind == "keyup") {
            // The name is all that remains, not one word, because names such as "Left Shift"
            // contain a blank.
            std::string name(trim(rest));
            e.kind = kind == "key" ? ReplayEvent::Key : ReplayEvent::KeyUp;
            e.key = keyCodeFromName(name);
            if (e.key == KeyCode::Unknown) return fail("unknown key '" + name + "'");
        } else if (kind == "press" || kind == "move" || kind == "release") {
            e.kind = kind == "press" ? ReplayEvent::Press : kind == "move" ? ReplayEvent::Move : ReplayEvent::Release;
            std::string_view xs = nextWord(&rest), ys = nextWord(&rest);
            // A missing number is an empty word, which parseInt refuses; a third word is refused
            // too, so "press 10 20 30" fails.
            if (!parseInt(xs, &e.x) || !parseInt(ys, &e.y) || !trim(rest).empty())
                return fail(std::string(kind) + " needs X Y");
        } else if (kind.empty()) {
            return fail("missing event after the step number");
        } else {
            return fail("unknown event '" + std::string(kind) + "'");
        }
        events.push_back(std::move(e));
    }
    // Stable, so events of the same step keep their order in the script: a press written before a
    // release at step 5 still comes first.
    std::stable_sort(events.begin(), events.end(), [](const ReplayEvent& a, const ReplayEvent& b) { return a.step < b.step; });
    // With a null out the script is only checked.
    if (out) *out = std::move(events);
    return true;
}

}  // namespace platform
