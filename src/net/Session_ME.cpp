#include "net/Session_ME.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "framework/Main.h"
#include "net/Cmd.h"
#include "net/MessageCollector.h"
#include "net/Service.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Tcp.h"

const std::shared_ptr<Session_ME>& Session_ME::instance() {
    static const std::shared_ptr<Session_ME> session = std::make_shared<Session_ME>();
    return session;
}

Session_ME::Session_ME() { platform::logInfo("init Session_ME"); }

Session_ME::~Session_ME() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    resetNetwork();
    reapThreads(true);
}

void Session_ME::setHandler(std::shared_ptr<IMessageHandler> h) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(h);
}

std::shared_ptr<IMessageHandler> Session_ME::handler() const {
    std::lock_guard lock(mutex_);
    return handler_;
}

int64_t Session_ME::currentTime() { return platform::nowMs(); }

void Session_ME::connect(const std::string& host, int port) {
    uint64_t attempt;
    {
        // The flags are raised here rather than on the connect thread, so that two connects
        // in a row cannot both start.
        std::lock_guard lock(mutex_);
        if (closing_ || connected_ || connecting_) return;
        host_ = host;
        port_ = port;
        link_.reset();
        keyReady_ = false;
        connecting_ = true;
        connected_ = true;
        attempt = ++attempt_;
    }
    startThread("connect", [this, attempt, host, port] { runConnect(attempt, host, port); });
}

void Session_ME::runConnect(uint64_t attempt, std::string host, int port) {
    try {
        std::string error;
        auto socket = platform::TcpSocket::connect(host, port, CONNECT_TIMEOUT_MS, &error);
        if (!socket) throw std::runtime_error(error.empty() ? "connect failed" : error);
        socket->setReceiveBufferSize(RECEIVE_BUFFER_SIZE);
        auto link = std::make_shared<SessionLink>(std::move(socket));
        {
            std::lock_guard lock(mutex_);
            if (attempt_ != attempt) return;  // closed while connecting: the link closes its socket
            link_ = link;
            connectTime_ = currentTime();
        }
        startThread("sender", [this, link] { sender_.run(*this, link); });
        startThread("collector", [this, link] { MessageCollector(*this, link).run(); });
        {
            // A close (and perhaps a new connect) may have come meanwhile: its flags stay as
            // they are, and a link closed by the client reports nothing.
            std::lock_guard lock(mutex_);
            if (attempt_ != attempt) return;
            connecting_ = false;
        }
        if (this == instance().get()) Service::getInstance().onConnectionOpened();
        // The handler hears of the connection before the key request goes out, so nothing the
        // server answers can reach it first.
        if (auto h = handler()) h->connectionOpened();
        doSendMessage(*link, Message(Cmd::GET_SESSION_KEY));
    } catch (const std::exception& e) {
        // Checked and reset under one lock, so that a close and a new connect that came in
        // between are left alone.
        if (!resetNetwork(nullptr, attempt)) return;
        clearInbox();
        platform::logError("Cannot connect to " + host + ":" + std::to_string(port) + ": " + e.what());
        if (auto h = handler()) h->connectionFailed();
    }
}

bool Session_ME::doSendMessage(SessionLink& link, const Message& m) {
    const std::vector<sbyte> payload = m.getData();
    const int n = static_cast<int>(payload.size());
    if (n > MAX_PAYLOAD) return false;
    std::vector<sbyte> frame(payload.size() + 3);
    frame[0] = m.command;
    frame[1] = static_cast<sbyte>(n >> 8);
    frame[2] = static_cast<sbyte>(n);
    std::copy(payload.begin(), payload.end(), frame.begin() + 3);
    std::lock_guard lock(link.writeMutex);
    if (link.keyReady()) link.encode(frame.data(), frame.size());
    if (!link.out().writeAll(reinterpret_cast<const uint8_t*>(frame.data()), frame.size())) return false;
    sentBytes_ += n + 5;
    return true;
}

void Session_ME::deliverMessage(std::shared_ptr<Message> m) {
    if (Main::isMainThread()) {
        if (auto h = handler()) h->handleMessage(std::move(m));
        return;
    }
    std::lock_guard lock(inboxMutex_);
    inbox_.push_back(std::move(m));
}

void Session_ME::deliverFrom(const SessionLink& link, std::shared_ptr<Message> m) {
    std::lock_guard lock(inboxMutex_);
    if (link.stopped()) return;  // closed meanwhile
    inbox_.push_back(std::move(m));
}

void Session_ME::update() { instance()->pumpInbox(); }

void Session_ME::pumpInbox() {
    if (!platform::clock().realTime()) {
        // Time stands still between frames: what has arrived is taken in before the hand-over.
        std::shared_ptr<SessionLink> link;
        {
            std::lock_guard lock(mutex_);
            link = link_;
        }
        if (link) link->awaitIntakeSettled();
    }
    std::deque<std::shared_ptr<Message>> batch;
    for (;;) {
        uint64_t clears;
        {
            std::lock_guard lock(inboxMutex_);
            if (inbox_.empty()) return;
            batch.swap(inbox_);
            clears = inboxClears_.load();
        }
        // Taken once a batch: a per-message look would contend with the collector for mutex_.
        const std::shared_ptr<IMessageHandler> h = handler();
        while (!batch.empty()) {
            std::shared_ptr<Message> m = std::move(batch.front());
            batch.pop_front();
            if (!m) {
                // Stops for this event; the rest waits, ahead of what arrived meanwhile.
                std::lock_guard lock(inboxMutex_);
                if (inboxClears_.load() == clears) inbox_.insert(inbox_.begin(), batch.begin(), batch.end());
                return;
            }
            if (h) {
                try {
                    h->handleMessage(std::move(m));
                } catch (const std::exception& e) {
                    platform::logError(std::string("Session_ME.update: ") + e.what());
                }
            }
            // A close from the handler empties the inbox: the rest of the batch goes with it.
            if (inboxClears_.load() != clears) return;
        }
    }
}

void Session_ME::close() {
    // Reset first: the collector then delivers nothing more, and the inbox is empty afterwards.
    resetNetwork();
    clearInbox();
}

void Session_ME::closeAndJoin() {
    close();
    reapThreads(true);
}

void Session_ME::clearInbox() {
    std::lock_guard lock(inboxMutex_);
    inbox_.clear();
    ++inboxClears_;
}

bool Session_ME::resetNetwork(const SessionLink* only, uint64_t attempt) {
    std::shared_ptr<SessionLink> old;
    {
        std::lock_guard lock(mutex_);
        if (only && link_.get() != only) return false;
        if (attempt != 0 && attempt_ != attempt) return false;
        old = std::move(link_);
        link_.reset();
        ++attempt_;
        // Cleared before the socket is shut down, so the collector that wakes sees a close.
        connected_ = false;
        connecting_ = false;
    }
    if (old) old->stop();
    sender_.wake();
    return true;
}

void Session_ME::countReceived(int n) {
    const int received = receivedBytes_ += n;
    const int64_t total = int64_t{sentBytes_.load()} + received;
    trafficTotal_.store(total, std::memory_order_relaxed);
}

std::string Session_ME::trafficText() const {
    const int64_t total = trafficTotal_.load(std::memory_order_relaxed);
    return total == NO_FRAME_YET ? std::string() : trafficTextFor(static_cast<int>(total));
}

std::string Session_ME::trafficTextFor(int total) {
    return std::to_string(total / 1024) + "." + std::to_string(total % 1024 / 102) + "Kb";
}

void Session_ME::keyArrived(const SessionLink& link) {
    {
        std::lock_guard lock(mutex_);
        if (link_.get() == &link) keyReady_ = true;
    }
    sender_.wake();
}

void Session_ME::collectorEnded(const std::shared_ptr<SessionLink>& link) {
    std::shared_ptr<IMessageHandler> h;
    {
        std::lock_guard lock(mutex_);
        if (link_ != link || !connected_) return;  // closed from elsewhere
        h = handler_;
    }
    if (h) {
        if (currentTime() - connectTime_ > FAILED_CONNECT_MS)
            h->connectionLost();
        else
            h->connectionFailed();
    }
    resetNetwork(link.get());
}

void Session_ME::startThread(const std::string& name, std::function<void()> body) {
    reapThreads(false);
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(workersMutex_);
    workers_.push_back(Worker{platform::Thread(name,
                                               [body = std::move(body), done](std::stop_token) {
                                                   try {
                                                       body();
                                                   } catch (const std::exception& e) {
                                                       platform::logError(e.what());
                                                   }
                                                   done->store(true);
                                               }),
                              done});
}

// Joins the threads that have finished (all of them when all is set). A thread never joins
// itself: it is not finished while it runs this.
void Session_ME::reapThreads(bool all) {
    for (;;) {
        std::vector<Worker> finished;
        {
            std::lock_guard lock(workersMutex_);
            for (auto it = workers_.begin(); it != workers_.end();) {
                if (all || it->done->load()) {
                    finished.push_back(std::move(*it));
                    it = workers_.erase(it);
                } else {
                    ++it;
                }
            }
        }
        if (finished.empty()) return;
        for (auto& w : finished) w.thread.join();
        if (!all) return;
    }
}
