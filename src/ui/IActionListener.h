#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "ui/ActionObject.h"

// Receives a user action: an action id and an optional object.
class IActionListener {
public:
    // A link to a listener that does not keep it alive and knows when it is gone. It can be taken
    // from `this` inside a constructor, which a weak pointer cannot.
    class Ref {
    public:
        Ref() = default;
        Ref(std::nullptr_t) {}
        Ref(IActionListener* l) : ptr_(l) {
            if (l) alive_ = l->alive_;
        }
        template <class T, class = std::enable_if_t<std::is_convertible_v<T*, IActionListener*>>>
        Ref(const std::shared_ptr<T>& l) : Ref(static_cast<IActionListener*>(l.get())) {}
        template <class T, class = std::enable_if_t<std::is_convertible_v<T*, IActionListener*>>>
        Ref(const std::weak_ptr<T>& l) : Ref(l.lock()) {}

        // The listener, or nullptr when none was given or it no longer exists.
        IActionListener* get() const { return alive_.expired() ? nullptr : ptr_; }
        // A listener was given (it may be gone since).
        bool isSet() const { return ptr_ != nullptr; }
        explicit operator bool() const { return get() != nullptr; }
        bool operator==(const IActionListener* l) const { return get() == l; }

    private:
        IActionListener* ptr_ = nullptr;
        std::weak_ptr<void> alive_;
    };

    IActionListener() = default;
    // A copy is a listener of its own: links to the original do not follow it.
    IActionListener(const IActionListener&) {}
    IActionListener& operator=(const IActionListener&) { return *this; }
    virtual ~IActionListener() = default;

    virtual void perform(int actionId, const ActionObject& p) = 0;

private:
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};
