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

int Sender::size() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + (writing_ ? 1 : 0);
}

void Sender::run(Session_ME& session, const std::shared_ptr<SessionLink>& link) {
    while (!link->stopped()) {
        if (link->keyReady()) {
            // Checked before each message, so what is queued after a reset waits for the next
            // connection instead of going into a dead socket.
            struct Written {
                Sender& s;
                ~Written() {
                    std::lock_guard lock(s.mutex_);
                    s.writing_ = false;
                }
            };
            try {
                while (!link->stopped()) {
                    std::shared_ptr<Message> m;
                    {
                        std::lock_guard lock(mutex_);
                        if (queue_.empty()) break;
                        m = std::move(queue_.front());
                        queue_.pop_front();
                        writing_ = true;
                    }
                    Written written{*this};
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
