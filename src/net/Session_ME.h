#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/IMessageHandler.h"
#include "net/ISession.h"
#include "net/Message.h"
#include "net/Sender.h"
#include "net/SessionLink.h"
#include "platform/Threads.h"

// The client's one TCP session to the game server: connects on a thread of its own, asks for
// the stream key, frames and transforms every message, and hands received messages to the
// main thread through an inbox drained by update(). The game uses instance(); tests and
// tools may make sessions of their own.
class Session_ME : public ISession {
public:
    static constexpr int CONNECT_TIMEOUT_MS = 10000;
    static constexpr int RECEIVE_BUFFER_SIZE = 128000;
    static constexpr int MAX_PAYLOAD = 65535;
    // A link that drops within this time of connecting counts as a failed connect.
    static constexpr int64_t FAILED_CONNECT_MS = 500;

    static const std::shared_ptr<Session_ME>& instance();

    Session_ME();
    ~Session_ME() override;
    Session_ME(const Session_ME&) = delete;
    Session_ME& operator=(const Session_ME&) = delete;

    bool isConnected() override { return connected_.load(); }
    void setHandler(std::shared_ptr<IMessageHandler> h) override;
    // Does nothing while connected or connecting; otherwise starts a connect thread and returns.
    void connect(const std::string& host, int port) override;
    void sendMessage(std::shared_ptr<Message> m) override { sender_.addMessage(std::move(m)); }
    // Empties the inbox and resets the network; the handler hears nothing of it.
    void close() override;
    // close, then waits until every thread of the session has ended, so that nothing of it runs
    // on (or sleeps on the clock of) what the caller takes down next. The quit sequence; never
    // from a thread of the session.
    void closeAndJoin();

    // The main-thread pump of instance(), run on every GUI event.
    static void update();
    // Hands every message received so far to the handler, in arrival order, taking them from
    // the inbox in batches. On a clock that stands still between frames it first waits until the
    // collector has taken in every frame that has arrived.
    void pumpInbox();
    static int64_t currentTime();

    bool isConnecting() const { return connecting_.load(); }
    bool keyReady() const { return keyReady_.load(); }
    int sentBytes() const { return sentBytes_.load(); }
    int receivedBytes() const { return receivedBytes_.load(); }
    // Total traffic as "<KiB>.<tenths>Kb" (1536 bytes read "1.5Kb").
    std::string trafficText() const;
    static std::string trafficTextFor(int totalBytes);
    int queuedMessages() const { return sender_.size(); }
    const std::string& host() const { return host_; }
    int port() const { return port_; }

    // Writes one frame of m on link, transformed once the key is in force; false when it
    // could not be written (the message is then lost).
    bool doSendMessage(SessionLink& link, const Message& m);
    // From the collector thread: into the inbox; on the main thread: to the handler at once.
    void deliverMessage(std::shared_ptr<Message> m);

private:
    friend class MessageCollector;

    void runConnect(uint64_t attempt, std::string host, int port);
    void startThread(const std::string& name, std::function<void()> body);
    void reapThreads(bool all);
    // Drops the connection in force; with `only` or `attempt` given, only when that link or
    // that connect is still the one in force. False when nothing was reset.
    bool resetNetwork(const SessionLink* only = nullptr, uint64_t attempt = 0);
    void clearInbox();
    // From the collector of link: into the inbox, unless the link has been stopped.
    void deliverFrom(const SessionLink& link, std::shared_ptr<Message> m);
    void countReceived(int n);
    void keyArrived(const SessionLink& link);
    void collectorEnded(const std::shared_ptr<SessionLink>& link);
    std::shared_ptr<IMessageHandler> handler() const;

    struct Worker {
        platform::Thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    mutable std::mutex mutex_;  // guards the fields below up to port_
    std::shared_ptr<IMessageHandler> handler_;
    std::shared_ptr<SessionLink> link_;  // the connection in force, null while idle
    uint64_t attempt_ = 0;               // moves on at each connect and reset
    bool closing_ = false;
    std::string host_;
    int port_ = 0;

    std::atomic<bool> connected_{false};
    std::atomic<bool> connecting_{false};
    std::atomic<bool> keyReady_{false};
    std::atomic<int> sentBytes_{0};
    std::atomic<int> receivedBytes_{0};
    // Sent and received bytes together when the last frame was read (NO_FRAME_YET before the
    // first). The traffic text is made from it when asked for, not at every frame.
    static constexpr int64_t NO_FRAME_YET = INT64_MIN;
    std::atomic<int64_t> trafficTotal_{NO_FRAME_YET};
    std::atomic<int64_t> connectTime_{0};

    Sender sender_;

    std::mutex inboxMutex_;
    std::deque<std::shared_ptr<Message>> inbox_;
    std::atomic<uint64_t> inboxClears_{0};  // moves on at each clearInbox

    std::mutex workersMutex_;
    std::vector<Worker> workers_;
};
