#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/mHashtable.h"

class Message;
class myReader;

// An entry of the part and mount tables the server sends after the data versions: a top
// entry's image id and its per-mount sub-entries (offsets), keyed by the mount template id.
class CharPartInfo {
public:
    using Table = mHashtable<std::string, std::shared_ptr<CharPartInfo>>;
    // Six rows of frame ids: stand, run, jump, fall, dead, after dismount.
    using MountFrames = std::vector<std::vector<int>>;

    Table frames;  // sub-entries by the decimal text of the mount template id
    int dx = 0;
    int dy = 0;
    int imageId = 0;

    // Keyed by the decimal text of a part id (headJump also by leg part id).
    static inline Table headJump;
    static inline Table headRide;
    static inline Table headDash;
    static inline Table bodyJump;
    static inline Table bodyRide;
    static inline Table bodyDash;
    static inline Table extraImages;  // kept across version messages
    static inline mHashtable<std::string, MountFrames> mountFrames;  // by mount template id

    // Reads the tables from the rest of the version message. The tables but extraImages are
    // cleared first; the first error (a short message, a negative or too long count) ends the
    // reading and keeps what was stored.
    static void readData(Message& m);

    // The decimal text a table is keyed by.
    static std::string key(int id) { return std::to_string(id); }

private:
    static void readData(myReader& r);
    // One entry of a part table.
    static void readEntry(myReader& r, Table& table);
};
