/*
 * Chooses image ids and offsets for the head, body and legs of a riding character. Head and body
 * first look up the server's tables by part and mount, and use the built-in rows below when no
 * sub-entry is found. A jump takes precedence over a mount dash, and a dash over plain riding. The
 * image id is returned, while the offsets are left in headDx, headDy, bodyDx and bodyDy, so each
 * call replaces those of the call before.
 */
#include <array>
#include <utility>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "actors/Part.h"
#include "gamescreen/GameScr.h"

namespace {
using Pair = std::pair<int, int>;
using Row = std::pair<int, int>;  // part id, image id

constexpr int kMountA1 = 485, kMountA2 = 524, kMountB1 = 443, kMountB2 = 523;

constexpr std::array<Row, 41> kHeadImages = {{
    {11, 147},   {23, 427},   {24, 430},   {25, 433},   {26, 436},   {27, 439},   {28, 442},
    {112, 148},  {113, 443},  {124, 1235}, {125, 1237}, {126, 1255}, {127, 1257}, {137, 1309},
    {138, 1311}, {139, 1315}, {140, 1313}, {146, 1416}, {147, 1418}, {148, 1422}, {149, 1424},
    {150, 1441}, {151, 1439}, {152, 1447}, {153, 1445}, {158, 1585}, {159, 1589}, {160, 1587},
    {161, 1595}, {162, 1597}, {163, 1604}, {179, 1978}, {182, 2006}, {185, 2129}, {188, 2156},
    {205, 2451}, {210, 2519}, {211, 2521}, {212, 2523}, {213, 2525}, {214, 2526},
}};
constexpr int kHeadDefault = 33;

constexpr std::array<Row, 27> kBodyJumpImages = {{
    {1, 13},     {3, 45},     {5, 73},     {7, 101},    {10, 137},   {18, 365},   {20, 391},
    {22, 417},   {29, 472},   {32, 506},   {34, 531},   {36, 559},   {38, 798},   {42, 970},
    {94, 1142},  {141, 1348}, {154, 1487}, {156, 1507}, {157, 1812}, {173, 1838}, {180, 1959},
    {183, 1987}, {186, 2117}, {189, 2144}, {197, 2342}, {199, 2373}, {206, 2459},
}};
constexpr int kBodyJumpDefault = 13;

constexpr std::array<Row, 26> kBodyRideImages = {{
    {3, 41},     {5, 70},     {7, 97},     {10, 133},   {18, 369},   {20, 395},   {22, 421},
    {29, 468},   {32, 502},   {34, 540},   {36, 555},   {38, 794},   {42, 966},   {94, 1139},
    {141, 1343}, {154, 1479}, {156, 1502}, {157, 1808}, {173, 1834}, {180, 1955}, {183, 1983},
    {186, 2135}, {189, 2135}, {197, 2337}, {199, 2363}, {206, 2456},
}};
constexpr int kBodyRideDefault = 9;

constexpr std::array<Row, 24> kLegImages = {{
    {4, 58},    {5, 26},     {6, 86},     {7, 26},     {8, 114},    {9, 123},    {17, 353},  {18, 26},
    {19, 379},  {20, 26},    {21, 405},   {30, 484},   {33, 518},   {34, 26},    {35, 544},  {36, 26},
    {37, 571},  {38, 26},    {39, 810},   {43, 982},   {95, 1156},  {142, 1360}, {155, 1494}, {157, 1519},
}};
constexpr int kLegDefault = 26;

// Scans from the front and returns the image of the first row with this part id. In kLegImages
// part 6 gives 86, while part 10 has no row and gives the fallback 26.
template <size_t N>
int imageOf(const std::array<Row, N>& rows, int part, int fallback) {
    for (const auto& [id, image] : rows)
        if (id == part) return image;
    return fallback;
}

// The offsets of a built-in row by mount: a head row's pair holds for every mount but 485 and
// 524; a body row's for 443 and 523 only, other mounts get (0, 0).
struct Offsets {
    Pair base, a1, a2;
};
// Head 11 jumping on mount 485 gets (-2, -2), on 524 (-7, -4), and on another mount (0, -3).
Pair headOffsets(const Offsets& o, int mount) { return mount == kMountA1 ? o.a1 : mount == kMountA2 ? o.a2 : o.base; }
Pair bodyOffsets(const Offsets& o, int mount) {
    if (mount == kMountB1 || mount == kMountB2) return o.base;
    if (mount == kMountA1) return o.a1;
    if (mount == kMountA2) return o.a2;
    return {0, 0};
}

constexpr Offsets kHeadJump11{{0, -3}, {-2, -2}, {-7, -4}};
constexpr Offsets kHeadJumpOther{{2, -5}, {0, -4}, {-5, -6}};
constexpr Offsets kHeadRide11{{-2, -1}, {-2, 0}, {-7, -2}};
constexpr Offsets kHeadRideOther{{-1, -3}, {-1, -2}, {-6, -4}};
constexpr Offsets kBodyJump1{{4, -4}, {-1, -4}, {-8, -6}};
constexpr Offsets kBodyJumpOther{{3, -3}, {0, -4}, {-7, -6}};
constexpr Offsets kBodyRide3{{0, -3}, {0, -1}, {-5, -3}};
constexpr Offsets kBodyRideOther{{2, -1}, {0, 0}, {-5, -2}};

// The server's sub-entry of the part for the mount, or null.
std::shared_ptr<CharPartInfo> subEntry(const CharPartInfo::Table& table, int part, int mount,
                                       std::shared_ptr<CharPartInfo>& entry) {
    // The top entry is handed back through the parameter because the image id is read from it,
    // whereas the returned sub-entry supplies the offsets.
    entry = table.get(CharPartInfo::key(part));
    return entry ? entry->frames.get(CharPartInfo::key(mount)) : nullptr;
}
}  // namespace

int Char::getHeadImageRiding() {
    headDx = headDy = 0;
    const bool jumping = status == STATUS_JUMP;
    const auto& table = jumping ? CharPartInfo::headJump : isMountDash ? CharPartInfo::headDash : CharPartInfo::headRide;
    const int mount = getMountTemplateId();
    std::shared_ptr<CharPartInfo> entry;
    // An entry without a sub-entry for this mount is not enough: the built-in row is used then,
    // and the entry's image id is ignored.
    if (auto sub = subEntry(table, head, mount, entry)) {
        headDx = sub->dx;
        headDy = sub->dy;
        const auto part = GameScr::getPart(head);
        // The third image of the part wins over the id sent with the entry. The entry cannot be
        // null here, since the sub-entry was found through it.
        return part && part->images.size() > 2 ? part->images[2].id : entry->imageId;
    }
    const Offsets* o;
    // Head 2 shares the offsets of head 11 in a jump but not in a dash: on mount 524 it gets (-7,
    // -4) jumping and (-5, -6) dashing.
    if (jumping || isMountDash)
        o = head == 11 || (head == 2 && jumping) ? &kHeadJump11 : &kHeadJumpOther;
    else
        o = head == 11 ? &kHeadRide11 : &kHeadRideOther;
    std::tie(headDx, headDy) = headOffsets(*o, mount);
    // One image list serves all three states of the head; the body has separate lists for riding
    // and for jumping or dashing.
    return imageOf(kHeadImages, head, kHeadDefault);
}

int Char::getBodyImageRiding() {
    bodyDx = bodyDy = 0;
    const bool jumping = status == STATUS_JUMP;
    const auto& table = jumping ? CharPartInfo::bodyJump : isMountDash ? CharPartInfo::bodyDash : CharPartInfo::bodyRide;
    const int mount = getMountTemplateId();
    std::shared_ptr<CharPartInfo> entry;
    if (auto sub = subEntry(table, body, mount, entry)) {
        bodyDx = sub->dx;
        bodyDy = sub->dy;
        const auto part = GameScr::getPart(body);
        return part && part->images.size() > 2 ? part->images[2].id : entry->imageId;
    }
    if (jumping || isMountDash) {
        // Body 1 on mount 443 gets (4, -4), on 485 (-1, -4), and on a mount outside the four known
        // ids (0, 0).
        std::tie(bodyDx, bodyDy) = bodyOffsets(body == 1 ? kBodyJump1 : kBodyJumpOther, mount);
        return imageOf(kBodyJumpImages, body, kBodyJumpDefault);
    }
    std::tie(bodyDx, bodyDy) = bodyOffsets(body == 3 ? kBodyRide3 : kBodyRideOther, mount);
    return imageOf(kBodyRideImages, body, kBodyRideDefault);
}

int Char::getLegImageRiding() const {
    // Legs have no table of their own: the leg id is looked up in headJump whatever the status,
    // and neither the mount nor an offset plays a part.
    if (auto e = CharPartInfo::headJump.get(CharPartInfo::key(leg))) return e->imageId;
    return imageOf(kLegImages, leg, kLegDefault);
}

void Char::loadMountFrames() {
    const int mount = getMountTemplateId();
    // A negative mount id gives an empty set, which stepMountFrames takes as nothing to animate.
    mountFrames = mount >= 0 ? CharPartInfo::mountFrames.get(CharPartInfo::key(mount)) : CharPartInfo::MountFrames{};
}
