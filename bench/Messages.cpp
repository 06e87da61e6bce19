// Incoming messages end to end: 100,000 frames of mixed sizes under the stream transform, written
// by a loopback server into a connected session, until every one has been handed from the inbox
// to the handler, in order; beside the frame decode alone (the same bytes read from memory).
// Limit: the best hand-over within 2 times the best decode alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "common/Limits.h"
#include "net/ByteChannel.h"
#include "net/IMessageHandler.h"
#include "net/Message.h"
#include "net/MessageCollector.h"
#include "net/SessionLink.h"
#include "net/Session_ME.h"
#include "platform/Log.h"
#include "platform/Tcp.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

const std::vector<sbyte> kKey = {0x5A, 0x13, 0x7E, 0x01, 0x42};
constexpr double kLimit = 2.0;

// The frames as the server writes them, under kKey from position 0. The last frame's size makes
// the whole a multiple of the key's length, so every pass starts again at key byte 0.
struct Wire {
    std::vector<uint8_t> bytes;
    std::vector<sbyte> commands;
};

Wire makeWire(int frames) {
    Session_ME encoder;  // frames both ways alike: its own framing encodes the server's frames
    MemoryByteSink sink;
    MemoryByteSource none(nullptr, 0);
    SessionLink link(none, sink);
    link.setKey(kKey);
    Wire w;
    std::mt19937 rng(12345);
    for (int i = 0; i < frames; ++i) {
        const unsigned r = rng() % 100;
        size_t n = r < 60 ? rng() % 64 : r < 90 ? 64 + rng() % 960 : 1024 + rng() % 7168;
        if (i == frames - 1) n += (kKey.size() - (sink.bytes.size() + 3 + n) % kKey.size()) % kKey.size();
        Message m(static_cast<sbyte>(rng() % 120));
        for (size_t k = 0; k < n; ++k) m.writer().writeByte(static_cast<int>(rng()));
        w.commands.push_back(m.command);
        encoder.doSendMessage(link, m);
    }
    w.bytes = std::move(sink.bytes);
    return w;
}

class CountingHandler : public IMessageHandler {
public:
    void handleMessage(std::shared_ptr<Message> m) override {
        if (count < commands->size() && m->command != (*commands)[count]) outOfOrder = true;
        ++count;
    }
    void connectionFailed() override {}
    void connectionLost() override {}
    void connectionOpened() override {}
    const std::vector<sbyte>* commands = nullptr;
    size_t count = 0;
    bool outOfOrder = false;
};

double decodeAloneSeconds(Session_ME& session, const Wire& w) {
    MemoryByteSink none;
    MemoryByteSource source(w.bytes.data(), w.bytes.size());
    auto link = std::make_shared<SessionLink>(source, none);
    link->setKey(kKey);
    MessageCollector collector(session, link);
    const auto t0 = SteadyClock::now();
    size_t n = 0;
    while (n < w.commands.size() && collector.readMessage()) ++n;
    const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count();
    return n == w.commands.size() ? s : -1;
}

void BM_MessagesHandover(benchmark::State& state) {
    platform::setLogThreshold(platform::LogLevel::Error);
    const Wire w = makeWire(static_cast<int>(state.range(0)));
    auto listener = platform::TcpListener::listen("127.0.0.1", 0);
    auto handler = std::make_shared<CountingHandler>();
    handler->commands = &w.commands;
    Session_ME session;
    session.setHandler(handler);
    session.connect("127.0.0.1", listener->port());
    std::unique_ptr<platform::TcpSocket> server = listener ? listener->accept(5000) : nullptr;
    uint8_t request[3];
    if (!server || !server->readFully(request, 3)) {
        state.SkipWithError("no connection");
        return;
    }
    // The key reply, untransformed: the count, then the key chained as the client de-chains it.
    std::vector<uint8_t> reply = {0xE5, 0, static_cast<uint8_t>(kKey.size() + 1), static_cast<uint8_t>(kKey.size())};
    for (size_t i = 0; i < kKey.size(); ++i) reply.push_back(static_cast<uint8_t>(kKey[i] ^ (i ? kKey[i - 1] : 0)));
    server->writeAll(reply.data(), reply.size());
    for (int i = 0; i < 5000 && !session.keyReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The best of the iterations for each, as the other benchmarks take them.
    double handover = std::numeric_limits<double>::infinity(), decode = handover;
    for (auto _ : state) {
        handler->count = 0;
        const auto t0 = SteadyClock::now();
        std::thread writer([&] { server->writeAll(w.bytes.data(), w.bytes.size()); });
        const auto giveUp = t0 + std::chrono::seconds(600);
        while (handler->count < w.commands.size() && SteadyClock::now() < giveUp) {
            session.pumpInbox();  // as the main thread does once a frame, though more often
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count();
        writer.join();
        state.SetIterationTime(s);
        handover = std::min(handover, s);
        const double d = decodeAloneSeconds(session, w);
        if (d < 0) {
            state.SkipWithError("the frames did not decode");
            break;
        }
        decode = std::min(decode, d);
        if (handler->count != w.commands.size() || handler->outOfOrder) {
            state.SkipWithError("messages lost or out of order");
            break;
        }
    }
    session.closeAndJoin();
    if (state.error_occurred()) return;
    bench::report(state, handover * 1000, decode * 1000, kLimit);
}

}  // namespace

BENCHMARK(BM_MessagesHandover)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
