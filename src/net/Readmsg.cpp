/*
 * Parses a character's extra data out of a message and applies it to the character it names. The
 * kind byte picks a slot or mob parser, and each of those first resolves the character id, then
 * reads its own fields from the same reader, so the read order is the wire format. Failures are
 * logged here and do not reach the caller.
 */
#include "net/Readmsg.h"

#include <exception>
#include <memory>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "framework/Out.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"

namespace {
// The own character, or the character of the map with that id; null when there is none.
std::shared_ptr<Char> findTarget(Message& m) {
    // Read before the lookup, which leaves the reader at the first field after the id for the
    // calling parser.
    const int charId = m.reader().readInt();
    auto me = Char::myChar();
    if (charId == me->charId) return me;
    return GameScr::findCharById(charId);
}
}  // namespace

void Readmsg::readCharExtra(Message& m) {
    try {
        // An unknown kind is ignored without a log entry. The parsers catch their own standard
        // exceptions, so the handler here mainly serves a failed read of this byte.
        const sbyte kind = m.reader().readByte();
        if (kind == KIND_SLOTS)
            readCharSlots(m);
        else if (kind == KIND_MOB)
            readCharMob(m);
    } catch (const std::exception& e) {
        Out::logError(std::string("loi tai readCharExtra ") + e.what());
    }
}

void Readmsg::readCharSlots(Message& m) {
    try {
        auto c = findTarget(m);
        if (!c) return;
        // The old slots are dropped before anything new is read; if the payload ends early, the
        // slots not yet reached stay empty.
        c->arrItemOther = ItemArray(5);
        myReader& r = m.reader();
        for (int i = 0; i < 5; ++i) {
            const short templateId = r.readShort();
            // A negative id marks an empty slot and has no further fields, so the next short
            // belongs to the next slot.
            if (templateId < 0) continue;
            auto item = std::make_shared<Item>();
            item->listIndex = i;
            item->listKind = 51;
            item->template_ = ItemTemplates::get(templateId);
            // Stored before the remaining fields are read, so a later read failure leaves a partly
            // filled item in the slot.
            c->arrItemOther[static_cast<size_t>(i)] = item;
            item->upgrade = r.readByte();
            item->expiryTime = r.readLong();
            item->extraLevel = r.readByte();
            const int n = r.readByte();
            item->options = MyVector<ItemOption>();
            for (int k = 0; k < n; ++k) {
                const int id = r.readUnsignedByte();
                const int param = r.readInt();
                item->options->add(ItemOption(id, param));
            }
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("loi tai readCharSlots ") + e.what());
    }
}

void Readmsg::readCharMob(Message& m) {
    try {
        auto c = findTarget(m);
        if (!c) return;
        myReader& r = m.reader();
        const short templateId = r.readShort();
        const sbyte flag = r.readByte();
        // Zero counts as no mob, as do negative ids; both detach the current one.
        if (templateId > 0) {
            auto mob = std::make_shared<Mob>(-1, false, false, false, false, false, templateId, 1, 0, 0, 0,
                                             static_cast<short>(c->x), static_cast<short>(c->y - 40), 4, 0,
                                             flag != 0, false);
            mob->status = 5;
            c->mobMe2 = mob;
        } else {
            c->mobMe2.reset();
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("loi tai readCharMob ") + e.what());
    }
}
