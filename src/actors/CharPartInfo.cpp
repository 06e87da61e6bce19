/*
 * Fills the static part and mount tables from one message. The public readData empties the tables
 * it refills, then the private one reads four sections in a fixed order from one reader, so each
 * section has to consume its exact bytes for the next to line up. Entry and row lengths are
 * checked against the bytes left, and a bad one throws out of the whole parse into the outer call.
 */
#include "actors/CharPartInfo.h"

#include <exception>

#include "net/Message.h"
#include "net/myReader.h"

namespace {
// Stops the reading: a count or length the bytes left cannot hold.
struct BadLength : std::exception {};

void need(const myReader& r, long long bytes) {
    if (bytes < 0 || bytes > r.available()) throw BadLength{};
}
}  // namespace

void CharPartInfo::readData(Message& m) {
    headDash.clear();
    headJump.clear();
    headRide.clear();
    bodyDash.clear();
    bodyJump.clear();
    bodyRide.clear();
    mountFrames.clear();
    try {
        readData(m.reader());
    } catch (const std::exception&) {
        // what was stored stays
    }
}

void CharPartInfo::readData(myReader& r) {
    const int n1 = r.readUnsignedByte();
    // One count serves three tables in turn: n1 = 2 means six entries, two each for jump, ride and
    // dash.
    if (n1 != 0)
        for (Table* t : {&headJump, &headRide, &headDash})
            for (int i = 0; i < n1; ++i) readEntry(r, *t);
    const int n2 = r.readUnsignedByte();
    if (n2 != 0) {
        // n2 advances by two per pair, rounded up: 5 gives 3 pairs, 12 bytes in all.
        const int pairs = (n2 + 1) / 2;
        need(r, 4LL * pairs);
        for (int i = 0; i < pairs; ++i) {
            const short k = r.readShort();
            auto e = std::make_shared<CharPartInfo>();
            e->imageId = r.readShort();
            extraImages.put(key(k), std::move(e));
        }
    }
    const int n3 = r.readUnsignedByte();
    if (n3 != 0)
        for (Table* t : {&bodyJump, &bodyRide, &bodyDash})
            for (int i = 0; i < n3; ++i) readEntry(r, *t);
    const int n4 = r.readByte();
    for (int i = 0; i < n4; ++i) {
        const short k = r.readShort();
        MountFrames rows(6);
        for (auto& row : rows) {
            const int len = r.readByte();
            need(r, 2LL * len);
            row.reserve(static_cast<size_t>(len));
            for (int j = 0; j < len; ++j) row.push_back(r.readShort());
        }
        // Stored after all six rows are read, so an error halfway leaves no partial set for this
        // mount.
        mountFrames.put(key(k), std::move(rows));
    }
}

void CharPartInfo::readEntry(myReader& r, Table& table) {
    const int m = r.readByte();
    // key and image id, then triples while their running count is below m - 2
    const int triples = m > 2 ? (m - 2 + 2) / 3 : 0;
    // With m = 8 there are 2 triples, so 4 + 12 = 16 bytes must be left. A negative m is passed as
    // -1, which need refuses.
    need(r, m < 0 ? -1 : 4LL + 6LL * triples);
    const short k = r.readShort();
    auto e = std::make_shared<CharPartInfo>();
    e->imageId = r.readShort();
    for (int t = 0; t < triples; ++t) {
        const short mount = r.readShort();
        auto sub = std::make_shared<CharPartInfo>();
        sub->dx = r.readShort();
        sub->dy = r.readShort();
        e->frames.put(key(mount), std::move(sub));
    }
    table.put(key(k), std::move(e));
}
