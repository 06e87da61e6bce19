#pragma once
// The body parts of the stand-in characters: the loopback test servers send them as the part
// table, and the asset generator draws their pictures ("Small" + image id at every zoom). Part
// ids are the ones the character screens use (heads 2, 11, 15, 23..28, bodies 1 and 10, legs 0
// and 9); every other id is a weapon. Head 20 x 18, body 22 x 10, leg 14 x 8 placed by the pose
// table make a 22 x 32 character. Part 15 is a head: the character list's default head, and, as
// the default weapon id of a character, a weapon whose two images are that head's first two.
#include <cstdint>
#include <vector>

namespace standin {

constexpr int kPartCount = 30;
constexpr int kImageBase = 4000;
constexpr int kSlotStride = 20;  // slot i of part p shows small image 4000 + 20 p + i

enum Type { Head = 0, Body = 1, Leg = 2, Weapon = 3 };

constexpr int typeOf(int part) {
    switch (part) {
        case 0: case 9: return Leg;
        case 1: case 10: return Body;
        case 2: case 11: case 15: case 23: case 24: case 25: case 26: case 27: case 28: return Head;
        default: return Weapon;
    }
}

constexpr bool isFemale(int part) {
    return part == 9 || part == 10 || part == 11 || part == 26 || part == 27 || part == 28;
}

// Hair style 0..3 of a head, -1 for the plain default head 15.
constexpr int hairOf(int part) {
    switch (part) {
        case 2: case 11: return 0;
        case 23: case 26: return 1;
        case 24: case 27: return 2;
        case 25: case 28: return 3;
        default: return -1;
    }
}

constexpr int imageSlots(int type) { return type == Head ? 8 : type == Body ? 18 : type == Leg ? 10 : 2; }

// The small image of slot i of part p; every slot has its own id, the pictures of a part alike.
constexpr int imageId(int part, int slot) { return kImageBase + kSlotStride * part + slot; }

// The record "kv_part" of the stand-in parts: a short count, then per part its type byte and,
// per image slot, a short image id and two offset bytes.
inline std::vector<uint8_t> partTableBytes() {
    std::vector<uint8_t> out;
    auto s16 = [&](int v) {
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        out.push_back(static_cast<uint8_t>(v & 0xFF));
    };
    s16(kPartCount);
    for (int p = 0; p < kPartCount; ++p) {
        const int type = typeOf(p);
        out.push_back(static_cast<uint8_t>(type));
        for (int i = 0; i < imageSlots(type); ++i) {
            s16(imageId(p, i));
            out.push_back(0);
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace standin
