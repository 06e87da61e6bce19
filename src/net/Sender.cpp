#include "net/Sender.h"

#include <exception>

#include "net/Message.h"
#include "net/SessionLink.h"
#include "net/Session_ME.h"

void Sender::addMessage(std::shared_ptr<Message> m) {
    if (!m) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(m));
    }
    changed_.notify_all();
}

void Sender::wake() {
    // Taking the lock orders this after a waiter's look at its condition.
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

std::shared_ptr<Message> Sender::take() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return nullptr;
    auto m = std::move(queue_.front());
    queue_.pop_front();
    return m;
}

int Sender::size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size());
}

void Sender::run(Session_ME& session, const std::shared_ptr<SessionLink>& link) {
    while (!link->stopped()) {
        if (link->keyReady()) {
            // Checked before each message, so what is queued after a reset waits for the next
            // connection instead of going into a dead socket.
            try {
                while (!link->stopped()) {
                    auto m = take();
                    if (!m) break;
                    session.doSendMessage(*link, *m);
                }
            } catch (const std::exception&) {
                // The message is lost; the loop goes on with the next pass.
            }
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return link->stopped() || (link->keyReady() && !queue_.empty()); });
    }
}
