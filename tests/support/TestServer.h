#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/Types.h"

namespace platform {
class TcpListener;
class TcpSocket;
}  // namespace platform

// A game server on loopback for tests: it speaks the server side of the framing and the stream
// transform (answers the key request with its key reply, decodes what the client sends,
// encodes what it sends, long frames included) and plays scripted exchanges. It serves one
// client at a time and accepts the next one after a drop.
class TestServer {
public:
    struct Frame {
        sbyte command = 0;
        std::vector<sbyte> payload;
        bool operator==(const Frame&) const = default;
    };
    using Handler = std::function<void(TestServer&, const Frame&)>;

    // keyMaterial: the key bytes of the key reply as sent (the client de-chains them). Port 0
    // takes any free loopback port.
    explicit TestServer(std::vector<sbyte> keyMaterial = {0x5A, 0x13, 0x7E, 0x01, 0x42}, int port = 0);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const;

    // Scripting; set up before the client connects. Handlers run on the server thread, in the
    // order of arrival, after the frame is recorded; they may call the send operations.
    std::atomic<bool> autoKeyReply{true};  // answer the key request with the key reply
    void onMessage(Handler h);            // every decoded client frame
    void on(sbyte command, Handler h);    // frames of one command
    void reply(sbyte command, std::vector<Frame> replies);  // answer a command with frames

    // Sending to the current client; from the test thread or a handler.
    void send(const Frame& f);  // a short frame, or a long one when the payload needs it
    void send(sbyte command, std::vector<sbyte> payload) { send(Frame{command, std::move(payload)}); }
    void sendLong(const Frame& f);               // always the long form
    void sendRaw(const std::vector<uint8_t>& bytes);      // exactly these bytes
    void sendEncoded(const std::vector<uint8_t>& bytes);  // these bytes through the transform
    void sendKeyReply();  // the key reply (untransformed); the key is in force from then on
    void drop();          // closes the client's connection

    // Observations, with a safety time-out (false when it ran out).
    bool waitForClient(int timeoutMs = 5000);
    bool waitForFrames(size_t count, int timeoutMs = 5000);
    bool waitForDisconnect(int timeoutMs = 5000);
    // Everything sent so far is in the client's receive queue (acknowledged by it).
    bool waitUntilReceived(int timeoutMs = 5000);
    bool waitForBytes(size_t count, int timeoutMs = 5000);
    std::vector<Frame> frames() const;     // decoded client frames, the key request first
    std::vector<uint8_t> rawBytes() const; // every byte the client sent, as sent
    std::vector<sbyte> key() const;        // the key in force (de-chained)
    int connections() const;               // clients accepted so far
    size_t handledFrames() const { return handled_.load(); }  // frames whose handlers have all run
    bool clientConnected() const;

    // The transform's key from key reply bytes: byte i is the XOR of the first i + 1.
    static std::vector<sbyte> dechain(const std::vector<sbyte>& material);
    // A short frame's bytes under key (positions starting at pos, advanced); no key: raw.
    static std::vector<uint8_t> encodeFrame(const Frame& f, const std::vector<sbyte>& key, int& pos, bool longForm);

private:
    void serve();
    void serveClient();
    bool readByte(uint8_t& b, bool decode);
    void writeLocked(const std::vector<uint8_t>& bytes);

    std::vector<sbyte> material_;
    std::unique_ptr<platform::TcpListener> listener_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<platform::TcpSocket> client_;
    std::vector<sbyte> key_;  // in force once the key reply went out
    int readPos_ = 0;
    int writePos_ = 0;
    std::vector<Frame> frames_;
    std::atomic<size_t> handled_{0};
    std::vector<uint8_t> raw_;
    int connections_ = 0;
    bool connected_ = false;
    std::vector<Handler> handlers_;
    std::multimap<sbyte, Handler> commandHandlers_;
    std::mutex writeMutex_;
};
