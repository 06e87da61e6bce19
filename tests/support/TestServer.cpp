/*
 * Plays the server end of a framed, XOR-keyed byte stream on a background thread, one client at a
 * time. serve() accepts a connection and resets the key and both stream positions; serveClient()
 * then reads, decodes and records frames, answers the key request and runs the scripted handlers.
 * Sends can come from the test thread or a handler, so writeMutex_ keeps key positions and written
 * bytes in the same order, while mutex_ guards the shared state. Code needing both takes
 * writeMutex_ first. The wait functions sleep on changed_, or poll the socket for
 * acknowledgements.
 */
#include "support/TestServer.h"

#include <chrono>
#include <thread>
#include <stdexcept>

#include "platform/Tcp.h"

namespace {
constexpr sbyte KEY_COMMAND = -27;
constexpr sbyte LONG_COMMAND = -32;

template <typename Pred>
bool waitUntil(std::mutex& m, std::condition_variable& cv, int timeoutMs, Pred pred) {
    // pred runs with the mutex held, so it must read the fields directly: a locking accessor such
    // as key() would deadlock. A condition that already holds returns true at once.
    std::unique_lock lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}
}  // namespace

TestServer::TestServer(std::vector<sbyte> keyMaterial, int port) : material_(std::move(keyMaterial)) {
    std::string why;
    listener_ = platform::TcpListener::listen("127.0.0.1", port, &why);
    if (!listener_) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + why);
    // The thread starts last because serve() uses listener_ immediately; a failed listen throws
    // before there is a thread to join.
    thread_ = std::thread([this] { serve(); });
}

TestServer::~TestServer() {
    stopping_ = true;
    listener_->close();
    // Ends a read that serveClient() may be blocked in, which would otherwise hold up the join.
    drop();
    thread_.join();
}

int TestServer::port() const { return listener_->port(); }

void TestServer::onMessage(Handler h) {
    std::lock_guard lock(mutex_);
    handlers_.push_back(std::move(h));
}

void TestServer::on(sbyte command, Handler h) {
    std::lock_guard lock(mutex_);
    commandHandlers_.emplace(command, std::move(h));
}

void TestServer::reply(sbyte command, std::vector<Frame> replies) {
    // The handler owns its copy of the replies, so it can answer the same command repeatedly.
    on(command, [replies = std::move(replies)](TestServer& s, const Frame&) {
        for (const auto& f : replies) s.send(f);
    });
}

std::vector<sbyte> TestServer::dechain(const std::vector<sbyte>& material) {
    std::vector<sbyte> key = material;
    // Each step uses the already de-chained byte before it, so the order matters: material 1, 2, 3
    // gives 1, 2^1 = 3, 3^3 = 0.
    for (size_t i = 1; i < key.size(); ++i) key[i] = static_cast<sbyte>(key[i] ^ key[i - 1]);
    return key;
}

std::vector<uint8_t> TestServer::encodeFrame(const Frame& f, const std::vector<sbyte>& key, int& pos, bool longForm) {
    std::vector<uint8_t> out;
    const size_t n = f.payload.size();
    // Keeps the low eight bits of v and XORs them with the next key byte. pos wraps at the key's
    // end (with five key bytes, 4 is followed by 0) and carries over to the next frame, so it must
    // start below key.size().
    auto put = [&](int v) {
        sbyte b = static_cast<sbyte>(v);
        if (!key.empty()) {
            b = static_cast<sbyte>(b ^ key[static_cast<size_t>(pos)]);
            pos = (pos + 1) % static_cast<int>(key.size());
        }
        out.push_back(static_cast<uint8_t>(b));
    };
    // The long form puts a marker command first, then the real command and a four-byte length,
    // high byte first: 70000 goes out as 0, 1, 17, 112. The short form has two length bytes: 300
    // goes out as 1, 44.
    if (longForm) {
        put(LONG_COMMAND);
        put(f.command);
        put(static_cast<int>(n >> 24));
        put(static_cast<int>(n >> 16));
        put(static_cast<int>(n >> 8));
        put(static_cast<int>(n));
    } else {
        put(f.command);
        put(static_cast<int>(n >> 8));
        put(static_cast<int>(n));
    }
    for (sbyte b : f.payload) put(b);
    return out;
}

// The caller holds writeMutex_; mutex_ must be free, as it is taken here. The copied pointer keeps
// the socket alive during the write without blocking readers of the shared state. With no client
// the bytes are dropped.
void TestServer::writeLocked(const std::vector<uint8_t>& bytes) {
    std::shared_ptr<platform::TcpSocket> client;
    {
        std::lock_guard lock(mutex_);
        client = client_;
    }
    if (client) client->writeAll(bytes.data(), bytes.size());
}

void TestServer::send(const Frame& f) {
    // 65535 is the largest length that two bytes can hold.
    if (f.payload.size() > 65535) return sendLong(f);
    std::lock_guard w(writeMutex_);
    writeLocked(encodeFrame(f, key(), writePos_, false));
}

void TestServer::sendLong(const Frame& f) {
    std::lock_guard w(writeMutex_);
    writeLocked(encodeFrame(f, key(), writePos_, true));
}

void TestServer::sendRaw(const std::vector<uint8_t>& bytes) {
    std::lock_guard w(writeMutex_);
    writeLocked(bytes);
}

// Adds no header, so the caller supplies the framing; the key position still advances as it does
// for send().
void TestServer::sendEncoded(const std::vector<uint8_t>& bytes) {
    std::lock_guard w(writeMutex_);
    const auto k = key();
    std::vector<uint8_t> out = bytes;
    if (!k.empty()) {
        for (auto& b : out) {
            b = static_cast<uint8_t>(b ^ static_cast<uint8_t>(k[static_cast<size_t>(writePos_)]));
            writePos_ = (writePos_ + 1) % static_cast<int>(k.size());
        }
    }
    writeLocked(out);
}

void TestServer::sendKeyReply() {
    // The payload is a count byte followed by the material, hence the length of size + 1: five key
    // bytes give length 6 and count 5.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(KEY_COMMAND), 0, static_cast<uint8_t>(material_.size() + 1),
                                  static_cast<uint8_t>(material_.size())};
    for (sbyte b : material_) bytes.push_back(static_cast<uint8_t>(b));
    std::lock_guard w(writeMutex_);
    {
        // The key is installed before the reply is written, so a client that answers at once is
        // decoded with it. Holding writeMutex_ throughout keeps another sender's keyed bytes from
        // going out ahead of the reply.
        std::lock_guard lock(mutex_);
        key_ = dechain(material_);
        writePos_ = 0;
    }
    writeLocked(bytes);
}

void TestServer::drop() {
    std::shared_ptr<platform::TcpSocket> client;
    {
        std::lock_guard lock(mutex_);
        client = client_;
    }
    if (client) client->shutdown();
}

void TestServer::serve() {
    while (!stopping_) {
        auto accepted = listener_->accept(50);
        if (!accepted) continue;
        {
            // Both locks are held so that no send can mix the old connection's key or position
            // with the new socket. frames_ and raw_ are not cleared and keep growing across
            // connections.
            std::lock_guard w(writeMutex_);
            std::lock_guard lock(mutex_);
            client_ = std::move(accepted);
            key_.clear();
            readPos_ = 0;
            writePos_ = 0;
            ++connections_;
            connected_ = true;
        }
        changed_.notify_all();
        // The destructor may have called drop() before client_ was set; checking again here closes
        // that gap.
        if (stopping_) drop();
        serveClient();
        {
            std::lock_guard lock(mutex_);
            connected_ = false;
            client_.reset();
        }
        changed_.notify_all();
    }
}

void TestServer::serveClient() {
    std::shared_ptr<platform::TcpSocket> client;
    {
        std::lock_guard lock(mutex_);
        client = client_;
    }
    auto readExactly = [&](std::vector<uint8_t>& buf) {
        // A frame without payload needs no read.
        if (buf.empty()) return true;
        if (!client->readFully(buf.data(), buf.size())) return false;
        {
            std::lock_guard lock(mutex_);
            // Recorded before decoding, so rawBytes() shows the bytes as they came over the wire.
            raw_.insert(raw_.end(), buf.begin(), buf.end());
        }
        changed_.notify_all();
        return true;
    };
    for (;;) {
        std::vector<uint8_t> header(3);
        if (!readExactly(header)) break;
        // One copy serves both header and body, even if a key reply goes out between the two
        // reads.
        const std::vector<sbyte> k = key();  // the key in force when the frame arrived
        auto decode = [&](std::vector<uint8_t>& buf) {
            if (k.empty()) return;
            for (auto& b : buf) {
                b = static_cast<uint8_t>(b ^ static_cast<uint8_t>(k[static_cast<size_t>(readPos_)]));
                readPos_ = (readPos_ + 1) % static_cast<int>(k.size());
            }
        };
        decode(header);
        std::vector<uint8_t> body(static_cast<size_t>(header[1] << 8 | header[2]));
        if (!readExactly(body)) break;
        decode(body);
        const Frame frame{static_cast<sbyte>(header[0]), std::vector<sbyte>(body.begin(), body.end())};
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            frames_.push_back(frame);
            // Handlers are copied and run without the lock, since their sends take mutex_
            // themselves. General handlers come first, then those of the command in the order they
            // were added.
            handlers = handlers_;
            auto range = commandHandlers_.equal_range(frame.command);
            for (auto it = range.first; it != range.second; ++it) handlers.push_back(it->second);
        }
        changed_.notify_all();
        // Answered only while no key is in force, and before the handlers, so that whatever they
        // send is already encoded.
        if (frame.command == KEY_COMMAND && k.empty() && autoKeyReply) sendKeyReply();
        for (auto& h : handlers) h(*this, frame);
        ++handled_;
    }
}

bool TestServer::waitForClient(int timeoutMs) {
    return waitUntil(mutex_, changed_, timeoutMs, [&] { return connected_; });
}

bool TestServer::waitForFrames(size_t count, int timeoutMs) {
    return waitUntil(mutex_, changed_, timeoutMs, [&] { return frames_.size() >= count; });
}

bool TestServer::waitForDisconnect(int timeoutMs) {
    // The connection count keeps this from succeeding before a first client has come.
    return waitUntil(mutex_, changed_, timeoutMs, [&] { return !connected_ && connections_ > 0; });
}

bool TestServer::waitUntilReceived(int timeoutMs) {
    std::shared_ptr<platform::TcpSocket> client;
    {
        std::lock_guard lock(mutex_);
        client = client_;
    }
    if (!client) return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Acknowledgements do not signal changed_, so the socket is polled every millisecond.
    while (client->unacknowledged() > 0) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool TestServer::waitForBytes(size_t count, int timeoutMs) {
    return waitUntil(mutex_, changed_, timeoutMs, [&] { return raw_.size() >= count; });
}

std::vector<TestServer::Frame> TestServer::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<uint8_t> TestServer::rawBytes() const {
    std::lock_guard lock(mutex_);
    return raw_;
}

std::vector<sbyte> TestServer::key() const {
    std::lock_guard lock(mutex_);
    return key_;
}

int TestServer::connections() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

bool TestServer::clientConnected() const {
    std::lock_guard lock(mutex_);
    return connected_;
}
