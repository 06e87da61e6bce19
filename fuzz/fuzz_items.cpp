// Runs the own character's item handlers on random payloads over random bag, box, body and
// mount arrays: the server's answers may name any slot, and items may lack their template.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NullSession.h"
#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

constexpr int kTemplates = 40;  // ids 40 and above are unknown
constexpr int kOptionTemplates = 10;

// Deals out the fuzz bytes in order to the functions that build items and messages. Reading past
// the end is allowed, so callers never check for it.
class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    // An exhausted input yields 0 without end, so a short input still builds a complete world,
    // made of zero choices.
    uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    // May return fewer than n bytes: it stops where the input ends instead of padding with zeros.
    std::vector<sbyte> take(size_t n) {
        std::vector<sbyte> out;
        while (n-- > 0 && !empty()) out.push_back(static_cast<sbyte>(next()));
        return out;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// The tables filled here are static and serve every input, so the flag keeps a second call from
// adding the same entries again.
void setUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    mResources::setLanguage(mResources::ENGLISH, false);
    Service::getInstance().session = std::make_shared<NullSession>();
    // Template id t has type t and level t: equipment, potions, quest items and mounts.
    for (int id = 0; id < kTemplates; ++id)
        ItemTemplates::add(std::make_shared<ItemTemplate>(static_cast<short>(id), static_cast<sbyte>(id), 1,
                                                          "T" + std::to_string(id), "", static_cast<sbyte>(id),
                                                          static_cast<short>(id), static_cast<short>(id), id % 2 == 0));
    for (int id = 0; id < kOptionTemplates; ++id) {
        auto t = std::make_shared<ItemOptionTemplate>();
        t->id = id;
        t->name = "#";
        // Each option type from 0 to 9 occurs once, as the type equals the id.
        t->type = id;
        GameScr::itemOptionTemplates.add(t);
    }
}

// Reads a varying number of bytes per slot: one for an empty slot, otherwise five or more
// depending on the flags.
ItemPtr makeItem(Input& in, int listKind, int slot) {
    const uint8_t b = in.next();
    // A quarter of the byte values, 192 to 255, leave the slot empty. An exhausted input gives 0,
    // which makes an item of template 0 rather than a gap.
    if (b >= 0xC0) return nullptr;
    auto item = std::make_shared<Item>();
    // Ids run from 0 to 47 but only 0 to 39 are registered: b = 93 gives 45, an unknown id.
    item->template_ = ItemTemplates::get(static_cast<short>(b % 48));
    item->listKind = listKind;
    const uint8_t flags = in.next();
    // Mostly the slot it lies in; sometimes any index.
    item->listIndex = (flags & 1) ? static_cast<sbyte>(in.next()) : slot;
    item->quantity = in.next();
    item->locked = flags & 2;
    item->expires = flags & 4;
    item->upgrade = in.next() % 18;
    item->extraLevel = in.next() % 4;
    // With n = 0 the list is present but empty, a different case from bit 8 unset, where options
    // stay as Item constructs them.
    if (flags & 8) {
        item->options = MyVector<ItemOption>();
        const int n = in.next() % 5;
        for (int i = 0; i < n; ++i) item->options->add(ItemOption(in.next() % kOptionTemplates, in.next()));
    }
    return item;
}

ItemArray makeArray(Input& in, size_t size, int listKind) {
    ItemArray items(size);
    for (size_t i = 0; i < size; ++i) items[i] = makeItem(in, listKind, static_cast<int>(i));
    return items;
}

}  // namespace

// The input's head builds the character: level, then bag, box, body, mounts and work slots. The
// remainder is a run of operations, each a command byte, a length byte and a payload. Operations
// act on the state left by earlier ones.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    setUpOnce();
    Input in(data, size);
    Char::clearMyChar();
    auto me = Char::myChar();
    me->level = in.next();
    me->arrItemBag = makeArray(in, in.next() % 24, 3);
    me->arrItemBox = makeArray(in, in.next() % 24, 4);
    // An odd byte gives 32 slots; an even one takes a second byte for 0 to 11 slots. Bytes 6 and
    // 15 give 3.
    me->arrItemBody = makeArray(in, in.next() % 2 ? 32 : in.next() % 12, 5);
    me->arrItemMounts = makeArray(in, 5, 41);
    GameScr::workSlots = ItemArray(in.next() % 2 ? 24 : 0);

    while (!in.empty()) {
        // Each pass consumes at least this byte, so the loop ends.
        const uint8_t op = in.next();
        // The same byte is command and choice: 28 is sent as command 28 and runs case 4, as 28 %
        // 12 = 4. The payload has at most 31 bytes.
        Message m(static_cast<sbyte>(op), in.take(in.next() % 32));
        // The try sits inside the loop so that a refused operation doesn't stop those after it.
        try {
            switch (op % 12) {
                case 0: me->useItem(m.reader().readByte()); break;
                case 1: me->itemBodyToBag(m); break;
                case 2: me->itemBoxToBag(m); break;
                case 3: me->itemBagToBox(m); break;
                case 4: me->combineItems(m, true); break;
                case 5: me->combineItems(m, false); break;
                case 6: me->itemMonToBag(m); break;
                case 7: me->bagSort(); break;
                case 8: me->boxSort(); break;
                case 9: me->finishTask(); break;
                case 10: me->useItemOfType(m.reader().readByte()); break;
                default: me->updateEquipSetOptions(); break;
            }
        } catch (const std::exception&) {
            // useItem reports a slot outside or an item without template; its caller logs it
        }
    }
    // The arrays keep their sizes whatever the answers named.
    if (me->arrItemMounts.size() != 5) std::abort();
    Char::clearMyChar();
    GameScr::clearInstance();
    return 0;
}
