#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

class Char;

// The object a command carries with its action id: nothing, an int, a text, a list of texts, a
// character, or any other shared object (an item, a skill, an NPC, a chat tab...). Readers ask
// for the case they expect and get nothing when the object holds another one.
class ActionObject {
public:
    // Any shared object, remembered with its type so that it is only read back as that type.
    struct Shared {
        std::shared_ptr<void> ptr;
        const void* type = nullptr;
        friend bool operator==(const Shared& a, const Shared& b) { return a.ptr == b.ptr; }
    };
    using Value = std::variant<std::monostate, int, std::string, std::vector<std::string>, std::shared_ptr<Char>,
                               Shared>;

    ActionObject() = default;
    ActionObject(std::nullptr_t) {}
    ActionObject(int v) : value_(v) {}
    ActionObject(std::string v) : value_(std::move(v)) {}
    ActionObject(const char* v) : value_(std::string(v ? v : "")) {}
    ActionObject(std::vector<std::string> v) : value_(std::move(v)) {}
    ActionObject(std::shared_ptr<Char> c) {
        if (c) value_ = std::move(c);
    }
    // Built in place: assigning a Shared into the variant after construction trips a false
    // uninitialised-use warning of the optimised build.
    template <class T>
    ActionObject(std::shared_ptr<T> obj)
        : value_(obj ? Value(std::in_place_type<Shared>,
                             Shared{std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(obj)),
                                    typeTag<std::remove_const_t<T>>()})
                     : Value()) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isTexts() const { return std::holds_alternative<std::vector<std::string>>(value_); }

    // The int, or fallback when the object holds no int.
    int intOr(int fallback) const {
        const int* v = std::get_if<int>(&value_);
        return v ? *v : fallback;
    }
    // The text, or "" when the object holds no text.
    const std::string& text() const {
        const std::string* v = std::get_if<std::string>(&value_);
        return v ? *v : empty<std::string>();
    }
    // The list of texts, or an empty list.
    const std::vector<std::string>& texts() const {
        const auto* v = std::get_if<std::vector<std::string>>(&value_);
        return v ? *v : empty<std::vector<std::string>>();
    }
    // The character, or none.
    std::shared_ptr<Char> character() const {
        const auto* v = std::get_if<std::shared_ptr<Char>>(&value_);
        return v ? *v : nullptr;
    }
    // The shared object when it is a T, else none.
    template <class T>
    std::shared_ptr<T> object() const {
        if constexpr (std::is_same_v<std::remove_const_t<T>, Char>) {
            return character();
        } else {
            const Shared* s = std::get_if<Shared>(&value_);
            if (!s || s->type != typeTag<std::remove_const_t<T>>()) return nullptr;
            return std::static_pointer_cast<T>(s->ptr);
        }
    }

    const Value& value() const { return value_; }

    // Same case and same content; shared objects compare by identity.
    friend bool operator==(const ActionObject& a, const ActionObject& b) { return a.value_ == b.value_; }

private:
    // One address per type, usable with incomplete types.
    template <class T>
    static const void* typeTag() {
        static const char tag = 0;
        return &tag;
    }
    template <class T>
    static const T& empty() {
        static const T e{};
        return e;
    }

    Value value_;
};
