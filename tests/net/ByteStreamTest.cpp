/*
 * Pins the byte layout that myWriter and DataOutputStream produce and that myReader and
 * DataInputStream consume. Writer cases run from a table: a lambda fills a new writer and the
 * result is compared with a literal byte list. Reader cases start from literal bytes and check the
 * position as well as the values, because a failed read also moves it. The last test works on
 * static load fields of DataInputStream, which outlive a single test, so it relies on them being
 * idle when it starts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "net/ArrayCast.h"
#include "net/DataInputStream.h"
#include "net/DataOutputStream.h"
#include "net/myReader.h"
#include "net/myWriter.h"

namespace {

// Takes ints so that cases can write 0xC8 in braces, which would be a narrowing error for a signed
// byte. The cast keeps the bit pattern: 0xC8 becomes -56.
std::vector<sbyte> bytes(std::initializer_list<int> v) {
    std::vector<sbyte> out;
    for (int b : v) out.push_back(static_cast<sbyte>(b));
    return out;
}

// Each call gets its own writer, so no case sees bytes left by another.
std::vector<sbyte> written(const std::function<void(myWriter&)>& write) {
    myWriter w;
    write(w);
    return w.getData();
}

struct WriteCase {
    const char* name;
    std::function<void(myWriter&)> write;
    std::vector<sbyte> expected;
};

// The text prefix counts encoded bytes, not characters: "é" is one character with length 2.
// Malformed text is replaced before it is counted, so "a\xFF\xC3" gives 1 + 3 + 3 = 7.
TEST(ByteStream, WritersProduceBigEndianPayloadNotation) {
    // 70000 is 0x11170, so the short keeps 0x1170. A lone surrogate becomes one replacement
    // character here, while ReadUtf expects three for the same bytes on the way in.
    const std::vector<WriteCase> cases = {
        {"int -2", [](myWriter& w) { w.writeInt(-2); }, bytes({0xFF, 0xFF, 0xFF, 0xFE})},
        {"short 70000 keeps low 16 bits", [](myWriter& w) { w.writeShort(70000); }, bytes({0x11, 0x70})},
        {"byte 200", [](myWriter& w) { w.writeByte(200); }, bytes({0xC8})},
        {"bools", [](myWriter& w) { w.writeBoolean(true); w.writeBoolean(false); }, bytes({1, 0})},
        {"utf empty", [](myWriter& w) { w.writeUTF(""); }, bytes({0, 0})},
        {"utf e-acute", [](myWriter& w) { w.writeUTF("é"); }, bytes({0, 2, 0xC3, 0xA9})},
        {"utf beyond the basic plane", [](myWriter& w) { w.writeUTF("\U0001F600"); },
         bytes({0, 4, 0xF0, 0x9F, 0x98, 0x80})},
        {"utf U+0000 as one zero byte", [](myWriter& w) { w.writeUTF(std::string(1, '\0')); }, bytes({0, 1, 0})},
        {"utf lone surrogate", [](myWriter& w) { w.writeUTF("a\xED\xA0\x80"); }, bytes({0, 4, 'a', 0xEF, 0xBF, 0xBD})},
        {"utf surrogate pair in three-byte form", [](myWriter& w) { w.writeUTF("\xED\xA0\xBD\xED\xB8\x80"); },
         bytes({0, 4, 0xF0, 0x9F, 0x98, 0x80})},
        {"utf malformed input", [](myWriter& w) { w.writeUTF("a\xFF\xC3"); },
         bytes({0, 7, 'a', 0xEF, 0xBF, 0xBD, 0xEF, 0xBF, 0xBD})},
        {"raw bytes have no length", [](myWriter& w) { w.write(bytes({1, 2, 3})); }, bytes({1, 2, 3})},
    };
    for (const auto& c : cases) EXPECT_EQ(written(c.write), c.expected) << c.name;
}

TEST(ByteStream, WriterGrowsByTheWidthPlus1024) {
    myWriter w;
    // 2048 bytes fill the buffer exactly and must not make it grow. The next byte does: 2048 + 1 +
    // 1024 = 3073.
    for (int i = 0; i < 2048; ++i) w.writeByte(i);
    EXPECT_EQ(w.capacity, 2048);
    w.writeByte(1);
    EXPECT_EQ(w.capacity, 3073);
    EXPECT_EQ(w.getData().size(), 2049u);

    // Two bytes are free when the four-byte int arrives. The buffer must grow before the int is
    // stored, so that it lands whole after the 2046 zeros.
    myWriter v;
    for (int i = 0; i < 2046; ++i) v.writeByte(0);
    v.writeInt(0x01020304);
    EXPECT_EQ(v.capacity, 2048 + 4 + 1024);
    const auto data = v.getData();
    EXPECT_EQ(std::vector<sbyte>(data.end() - 4, data.end()), bytes({1, 2, 3, 4}));
}

TEST(ByteStream, GetDataIsEmptyUntilSomethingIsWritten) {
    DataOutputStream d;
    EXPECT_TRUE(d.toByteArray().empty());
    d.writeByte(7);
    EXPECT_EQ(d.toByteArray(), bytes({7}));
    // 32768 is one more than a signed 16-bit length can hold. The writer throws instead of
    // wrapping the prefix to a negative number.
    EXPECT_THROW(d.writeUTF(std::string(32768, 'x')), std::length_error);
}

TEST(ByteStream, SignedAndUnsignedReads) {
    myReader r(bytes({0xC8, 0xC8, 0xFF, 0xFF, 0xFF, 0xFF,  // bytes, then two shorts
                      0x80, 0, 0, 0, 0, 0, 0, 0,         // long
                      0, 0, 0x01, 0x2C}));               // int
    EXPECT_EQ(r.readByte(), -56);
    EXPECT_EQ(r.readUnsignedByte(), 200);
    // The mark is at offset 2, so after reset() the same FF FF is read again, first as -1 and then
    // as 65535.
    r.mark(0);
    EXPECT_EQ(r.readShort(), -1);
    r.reset();
    EXPECT_EQ(r.readUnsignedShort(), 65535);
    EXPECT_EQ(r.readShort(), -1);
    // Only the top bit is set, which makes this the smallest 64-bit value. The comparison needs a
    // 64-bit long.
    EXPECT_EQ(r.readLong(), static_cast<long>(0x8000000000000000UL));
    EXPECT_EQ(r.readInt(), 0x12C);
    EXPECT_EQ(r.available(), 0);
}

TEST(ByteStream, ReadsPastTheEnd) {
    myReader r(bytes({1, 2, 3}));
    EXPECT_THROW(r.readInt(), ReadFailure);
    // The failed readInt() has moved the position past the three bytes, so it is put back by hand
    // before they can be read.
    r.pos = 0;
    EXPECT_EQ(r.readByte(), 1);
    EXPECT_EQ(r.readByte(), 2);
    EXPECT_EQ(r.readByte(), 3);
    // Single-byte reads past the end give 0, and readBoolean() gives false. Reads of several bytes
    // throw.
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_EQ(r.readByte(), 0);
    EXPECT_FALSE(r.readBoolean());
    EXPECT_EQ(r.available(), 0);
    EXPECT_THROW(r.readShort(), ReadFailure);
    EXPECT_EQ(r.readByte(), 0);  // single bytes still read as 0 after a failure

    // Failed reads in a row move the position on and on; it stays past the end.
    myReader u(bytes({1, 2}));
    // Eight more than this exceeds INT_MAX. A position that wrapped to a negative number would no
    // longer count as past the end.
    u.pos = INT_MAX - 2;
    EXPECT_THROW(u.readLong(), ReadFailure);
    EXPECT_THROW(u.readInt(), ReadFailure);
    EXPECT_EQ(u.available(), 0);
    EXPECT_EQ(u.readByte(), 0);

    myReader s(bytes({9, 8, 7}));
    std::vector<sbyte> four(4, 5);
    // With too few bytes left, readFully() copies nothing, does not throw and leaves the position
    // alone, so the next call still gets all three bytes.
    s.readFully(four);
    EXPECT_EQ(four, bytes({5, 5, 5, 5}));
    EXPECT_EQ(s.pos, 0);
    std::vector<sbyte> three(3);
    s.readFully(three);
    EXPECT_EQ(three, bytes({9, 8, 7}));

    myReader t(bytes({9, 8, 7}));
    // Unlike readFully(), a short read() copies what there is and still returns -1. The fourth
    // element changes from 5 to 0, so the rest of the buffer is overwritten too.
    EXPECT_EQ(t.read(four), -1);
    EXPECT_EQ(four, bytes({9, 8, 7, 0}));
    std::vector<sbyte> none;
    EXPECT_EQ(t.readBytes(none), 0);
}

// Only a signed value above zero is true: 0xFF is -1 and 0x80 is -128, so both are false, while
// 0x7F is 127 and true.
TEST(ByteStream, ReadBooleanTakesTheByteAsSigned) {
    myReader r(bytes({0xFF, 0x01, 0x80, 0x7F, 0x00}));
    EXPECT_FALSE(r.readBoolean());
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
    EXPECT_TRUE(r.readBoolean());
    EXPECT_FALSE(r.readBoolean());
}

TEST(ByteStream, ReadUtf) {
    struct Case {
        const char* name;
        std::vector<sbyte> in;
        std::string out;
    };
    // The number of replacement characters matters. A cut sequence such as E4 B8 gives one and the
    // 'A' after it survives; an encoded surrogate or an overlong form gives one for each byte.
    const std::vector<Case> cases = {
        {"empty", bytes({0, 0}), ""},
        {"e-acute", bytes({0, 2, 0xC3, 0xA9}), "é"},
        {"four-byte sequence", bytes({0, 4, 0xF0, 0x9F, 0x98, 0x80}), "\U0001F600"},
        {"zero byte", bytes({0, 1, 0}), std::string(1, '\0')},
        {"truncated sequence", bytes({0, 3, 0xE4, 0xB8, 'A'}), "\xEF\xBF\xBD" "A"},
        {"encoded surrogate is malformed", bytes({0, 3, 0xED, 0xA0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong form", bytes({0, 2, 0xC0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"the length exactly to the end", bytes({0, 3, 'a', 'b', 'c'}), "abc"},
    };
    for (const auto& c : cases) {
        myReader r(c.in);
        EXPECT_EQ(r.readUTF(), c.out) << c.name;
    }
    // A negative length, a cut length, a text cut inside its bytes: each fails, and so does the
    // next read (the position stays past the end).
    const std::vector<std::vector<sbyte>> failing = {
        bytes({0x80, 0x00}), bytes({0x00}), bytes({0, 3, 'A'}), bytes({0, 1}), bytes({0x7F, 0xFF, 'A', 'B'}),
    };
    // 80 00 is length -32768, and 7F FF promises 32767 bytes where two follow. available() must
    // then report 0, not a negative count.
    for (const auto& in : failing) {
        SCOPED_TRACE(in.size());
        myReader r(in);
        EXPECT_THROW(r.readUTF(), ReadFailure);
        EXPECT_EQ(r.available(), 0);
        EXPECT_THROW(r.readUTFString(), ReadFailure);
        EXPECT_THROW(r.readByteChecked(), ReadFailure);
    }
}

TEST(ByteStream, TextRoundTrip) {
    const std::string text = std::string("Xin chào thế giới \U0001F600 ") + '\0' + " end";
    myWriter w;
    w.writeUTF(text);
    // The int after the text shows that readUTF() consumes exactly the bytes its prefix announced,
    // even with a zero byte inside.
    w.writeInt(42);
    myReader r(w.getData());
    EXPECT_EQ(r.readUTF(), text);
    EXPECT_EQ(r.readInt(), 42);
}

TEST(ByteStream, ArrayCastKeepsTheBytes) {
    const std::vector<byte> u = {0, 127, 128, 255};
    const std::vector<sbyte> s = ArrayCast::cast(u);
    EXPECT_EQ(s, bytes({0, 127, -128, -1}));
    EXPECT_EQ(ArrayCast::cast(s), u);
}

TEST(ByteStream, MissingResourceFailsAndTheIdleMailboxDoesNothing) {
    EXPECT_THROW(myReader("no/such/resource"), ReadFailure);
    EXPECT_THROW(DataInputStream::openResource("no/such/resource"), ReadFailure);
    DataInputStream::update();
    EXPECT_EQ(DataInputStream::loadState, 0);
    EXPECT_EQ(DataInputStream::loadResult, nullptr);

    DataInputStream::loadPath = "no/such/resource";
    // With state 2 and a missing resource, update() lets no exception out and goes back to state 0
    // with a null result.
    DataInputStream::loadState = 2;
    DataInputStream::update();
    EXPECT_EQ(DataInputStream::loadState, 0);
    EXPECT_EQ(DataInputStream::loadResult, nullptr);

    DataInputStream d(bytes({0xFF, 0x00, 0x05, 0, 1, 'z'}));
    EXPECT_EQ(d.readUnsignedByte(), 255);
    EXPECT_EQ(d.readShort(), 5);
    EXPECT_EQ(d.readUTF(), "z");
    EXPECT_EQ(d.available(), 0);
}

}  // namespace
