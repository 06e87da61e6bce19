// The own clan: its information, members, warehouse and guardian beasts, log and notice, and
// the clan-war invitation.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Member.h"

namespace {

// The list kind of a clan warehouse item.
constexpr int kWarehouseListKind = 39;
// The clan role of a founder.
constexpr sbyte kFounderRole = 4;
// The character effect of a new clan and of a PK point change.
constexpr int kClanJoinedEffect = 21;

// The clan object is made on first use, so information or a log can arrive while Char::clan is
// null. The reference stays good only as long as Char::clan keeps this object; clanMemberLeft
// resets it when the own character leaves.
Clan& clanOrCreate() {
    if (!Char::clan) Char::clan = std::make_shared<Clan>();
    return *Char::clan;
}

// The clan that a handler changes without creating it: without one the message ends.
Clan& existingClan() {
    if (!Char::clan) throw std::runtime_error("no clan information");
    return *Char::clan;
}

}  // namespace

// Fields have no tags, so the reads must keep exactly this order. They are written straight into
// the clan: a read that throws midway leaves the earlier fields new and the later ones old. The
// warehouse is not touched here.
void Controller::clanInfo(Message& m) {
    Clan& clan = clanOrCreate();
    myReader& r = m.reader();
    clan.name = r.readUTF();
    clan.leader = r.readUTF();
    clan.name3 = r.readUTF();
    clan.memberCount = r.readShort();
    clan.territoryEntriesLeft = r.readByte();
    clan.level = r.readByte();
    clan.exp = r.readInt();
    clan.expNext = r.readInt();
    clan.budget = r.readInt();
    clan.maintenanceFee = r.readInt();
    clan.upgradeFee = r.readInt();
    clan.founded = r.readUTF();
    clan.notice = r.readUTF();
    clan.cardUsesLeft = r.readInt();
    clan.unlockCount = r.readByte();
}

void Controller::clanMembers(Message& m) {
    GameScr::clanMembers.clear();
    myReader& r = m.reader();
    const short n = r.readShort();
    for (int i = 0; i < n; ++i) {
        const sbyte kind = r.readByte();
        const sbyte level = r.readByte();
        const sbyte role = r.readByte();
        std::string name = r.readUTF();
        const int contribution = r.readInt();
        const bool online = r.readBoolean();
        GameScr::clanMembers.add(std::make_shared<Member>(kind, level, role, std::move(name), contribution, online));
    }
    // The week's contributions follow in a second pass; a list cut short there is still sorted.
    try {
        // Week values carry no name or id and are matched by position alone, so this pass must run
        // before the sort reorders the list. With 5 members and 3 values, members 0 to 2 are
        // updated and the other two keep what they were constructed with.
        for (int i = 0; i < n; ++i) {
            const int week = r.readInt();
            if (const auto member = GameScr::clanMembers.get(i)) member->weekContribution = week;
        }
    } catch (const ReadFailure&) {
    }
    GameScr::sortClanMembers();
}

// Replaces the warehouse and the beasts from one message. It needs a clan that already exists, and
// throws before reading anything if there is none.
void Controller::clanWarehouse(Message& m) {
    Clan& clan = existingClan();
    clan.warehouse = ItemArray(Clan::WAREHOUSE_SLOTS);
    myReader& r = m.reader();
    const sbyte n = r.readByte();
    for (int i = 0; i < n; ++i) {
        // More items than slots end the message at the first that has none.
        if (i >= Clan::WAREHOUSE_SLOTS) throw std::out_of_range("warehouse slot " + std::to_string(i));
        auto item = std::make_shared<Item>();
        item->quantity = r.readShort();
        item->template_ = ItemTemplates::get(r.readShort());
        item->listKind = kWarehouseListKind;
        // The message sends no slot number: an item's position in it is its slot, so slots fill
        // from 0 without gaps.
        item->listIndex = i;
        clan.warehouse[static_cast<size_t>(i)] = std::move(item);
    }
    const auto screen = GameScr::getInstance();
    // Reached only after every item was read, so a message that fails among the items leaves the
    // previous beasts in place.
    screen->clearClanBeasts();
    const sbyte beasts = r.readByte();
    for (int b = 0; b < beasts; ++b) {
        std::string name = r.readUTF();
        const short icon = r.readShort();
        const short picture = r.readShort();
        const int readyInMs = r.readInt();
        const sbyte lines = r.readByte();
        std::string waitText;
        MyVector<std::string> statLines;
        int progress = -1, progressMax = -1;
        if (readyInMs >= 0) {
            waitText = r.readUTF();
        } else {
            for (int k = 0; k < lines; ++k) statLines.add(r.readUTF());
            progress = r.readInt();
            progressMax = r.readInt();
        }
        const sbyte stars = r.readByte();
        screen->addClanBeast(std::make_shared<Clan_ThanThu>(std::move(name), stars, icon, picture, readyInMs,
                                                            std::move(waitText), std::move(statLines), progress,
                                                            progressMax));
    }
}

void Controller::clanLog(Message& m) { clanOrCreate().parseLog(m.reader().readUTF()); }

void Controller::clanNotice(Message& m) { existingClan().notice = m.reader().readUTF(); }

void Controller::clanUnlock(Message& m) { existingClan().unlockCount = m.reader().readByte(); }

void Controller::clanMemberLeft(Message& m) {
    const int charId = m.reader().readInt();
    // The whole list is dropped whoever left, even if the character is not found below.
    GameScr::clanMembers.clear();
    const auto me = Char::myChar();
    std::shared_ptr<Char> c;
    if (charId == me->charId) {
        c = me;
        // From here on, handlers that use existingClan throw until clanInfo or clanLog creates a
        // clan again.
        Char::clan = nullptr;
    } else {
        c = GameScr::findCharById(charId);
    }
    if (!c) return;
    c->clanName.clear();
    c->clanRole = -1;
}

// Changes only the own character; Char::clan is neither created nor filled here.
void Controller::clanFounded(Message& m) {
    myReader& r = m.reader();
    const auto me = Char::myChar();
    me->clanName = r.readUTF();
    me->clanRole = kFounderRole;
    me->luong = r.readInt();
    me->setEffectPaint2(kClanJoinedEffect);
}

void Controller::clanContributed(Message& m) {
    // The message carries the new balance, not the amount given, so it overwrites.
    Char::myChar()->xu = m.reader().readInt();
    GameScr::getInstance()->closePanels();
}

void Controller::clanBudget(Message& m) {
    myReader& r = m.reader();
    Char::myChar()->xu = r.readInt();
    // Read before existingClan is called: without a clan the handler still throws, but xu has
    // already been updated.
    const int budget = r.readInt();
    existingClan().budget = budget;
}

void Controller::clanWarInvite(Message& m) {
    const std::string text = mResources::replace(mResources::askJoinClanWar, m.reader().readUTF());
    const auto canvas = GameCanvas::getInstance();
    GameCanvas::showChoiceDialog(
        text, std::make_shared<Command>(mResources::yes, canvas, GameCanvas::kAcceptClanWarAction, ActionObject{}),
        std::make_shared<Command>(mResources::no, canvas, GameCanvas::kCloseAction, ActionObject{}));
}
