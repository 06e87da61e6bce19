// The map, its contents and the characters in it.
#include "dispatch/Controller.h"

#include <exception>
#include <memory>
#include <string>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Party.h"
#include "automation/Code.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "net/Service.h"
#include "platform/Log.h"
#include "ui/InfoDlg.h"
#include "ui/mResources.h"
#include "world/BuNhin.h"
#include "world/ItemMap.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace {

constexpr int kPetYOffset = 40;
constexpr int kNoticeTicks = 30;
constexpr int64_t kMapChangeStampBack = 5000;  // ms: a new map lets the zone steps start sooner
constexpr int kNoDuelPartner = -9999;
constexpr size_t kAreaLabel = 16;  // "Khu vực" / "Area" of the menu names

// The field groups of the map contents, named in the line that reports a failure.
enum Group { kX = 1, kY, kExitCount, kExits, kMobCount, kMobs, kDummyCount, kDummies, kNpcCount, kNpcs,
             kItemCount, kItems };

// Steps 1 to 6 of the contents: the own position and the map's lists. Throws on a failure, with
// the group being read left in group.
void readMapObjects(myReader& r, int& group) {
    const auto me = Char::myChar();
    group = kX;
    me->x = me->cxSend = r.readShort();
    group = kY;
    me->y = me->cySend = r.readShort();

    group = kExitCount;
    int n = r.readByte();
    group = kExits;
    for (int i = 0; i < n; ++i) {
        const short minX = r.readShort(), minY = r.readShort(), maxX = r.readShort(), maxY = r.readShort();
        TileMap::waypoints.add(std::make_shared<Waypoint>(minX, minY, maxX, maxY));
    }

    group = kMobCount;
    n = r.readByte();
    group = kMobs;
    for (int i = 0; i < n; ++i) GameScr::mobs.add(Controller::readMob(r, static_cast<short>(i), i, false));

    group = kDummyCount;
    n = r.readByte();
    group = kDummies;
    for (int i = 0; i < n; ++i) {
        std::string name = r.readUTF();
        const short x = r.readShort(), y = r.readShort();
        GameScr::dummies.add(std::make_shared<BuNhin>(std::move(name), x, y));
    }

    group = kNpcCount;
    n = r.readByte();
    group = kNpcs;
    for (int i = 0; i < n; ++i) {
        const sbyte status = r.readByte();
        const short x = r.readShort(), y = r.readShort();
        const sbyte templateId = r.readByte();
        GameScr::npcs.add(std::make_shared<Npc>(i, status, x, y, templateId));
    }

    group = kItemCount;
    n = r.readByte();
    group = kItems;
    for (int i = 0; i < n; ++i) {
        const short id = r.readShort(), templateId = r.readShort(), x = r.readShort(), y = r.readShort();
        bool listed = false;
        for (const auto& it : GameScr::itemsOnGround) listed = listed || (it && it->itemMapID == id);
        if (!listed) GameScr::itemsOnGround.add(std::make_shared<ItemMap>(id, templateId, x, y));
    }
}

// The optional title; without it the map keeps the name of the map entry.
void readMapTitle(myReader& r) {
    TileMap::mapTitle.reset();
    try {
        const std::string title = r.readUTF();
        TileMap::mapTitle = title;
        TileMap::mapName = title;
    } catch (const std::exception&) {
    }
}

// The cells that stand: a byte count, then column and row of each.
void readLockedCells(myReader& r) {
    TileMap::lockedCells.clear();
    try {
        const int n = r.readUnsignedByte();
        for (int i = 0; i < n; ++i) {
            const int col = r.readUnsignedByte(), row = r.readUnsignedByte();
            TileMap::lockedCells.put(std::to_string(static_cast<short>(col + row * TileMap::width)), "location");
        }
    } catch (const std::exception& e) {
        platform::logWarning(std::string("Controller.readMapInfo locked cells: ") + e.what());
    }
}

// Steps 10 to 15: the tiles, the own character, the HUD, the flags, the screen and its notice.
void showMap() {
    TileMap::loadMap(TileMap::tileSetId);
    const auto me = Char::myChar();
    me->vx = 0;
    me->status = Char::STATUS_FALL;
    GameScr::setupHud();
    GameCanvas::loadBackground(TileMap::bgID);
    Char::isChangingMap = false;
    Char::isWaitMapChange = false;
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
    GameScr::getInstance()->showScreen();
    InfoDlg::hide();
    InfoDlg::show(TileMap::mapName, mResources::menuNames.at(kAreaLabel) + " " + std::to_string(TileMap::zoneID),
                  kNoticeTicks);
    Party::refreshMemberChars();
    GameCanvas::closeDialog();
    GameCanvas::isLoading = false;
}

}  // namespace

std::shared_ptr<Mob> Controller::readMob(myReader& r, short mobId, int index, bool removeWhenDead) {
    const bool disable = r.readBoolean(), dontMove = r.readBoolean(), fire = r.readBoolean(), ice = r.readBoolean(),
               wind = r.readBoolean();
    const short templateId = r.readShort();
    const sbyte element = r.readByte();
    const int hp = r.readInt();
    const int level = r.readUnsignedByte();
    const int maxHp = r.readInt();
    const short x = r.readShort(), y = r.readShort();
    const sbyte status = r.readByte(), levelBoss = r.readByte();
    const bool boss = r.readBoolean();
    const auto& t = ReadCheck::at(Mob::arrMobTemplate, templateId, "monster template");
    auto mob = std::make_shared<Mob>(mobId, disable, dontMove, fire, ice, wind, templateId, element, hp, level, maxHp,
                                     x, y, status, levelBoss, boss, removeWhenDead);
    // A group spreads out round its point, facing both ways.
    if (t && t->type != 0) {
        mob->x = x + 10 - index % 20;
        mob->dir = index % 3 == 0 ? -1 : 1;
    }
    return mob;
}

void Controller::mapEntry(Message& m) {
    GameCanvas::isLoading = true;
    GameScr::clearMapObjects();
    TileMap::waypoints.clear();
    myReader& r = m.reader();
    TileMap::mapID = r.readUnsignedByte();
    TileMap::tileSetId = r.readByte();
    TileMap::bgID = r.readByte();
    TileMap::mapType = r.readByte();
    TileMap::mapName = r.readUTF();
    TileMap::zoneID = r.readByte();
    try {
        TileMap::loadMapFile(TileMap::mapID);
    } catch (const std::exception& e) {
        // The tiles come from the server; the contents are read once they are in.
        platform::logInfo(std::string("Controller.mapEntry: ") + e.what());
        Service::getInstance().requestMapFromServer(TileMap::mapID);
        auto parked = std::make_shared<Message>(m.command, r.buffer);
        parked->reader().pos = r.pos;
        pendingMapMessage = std::move(parked);
        return;
    }
    readMapInfo(m);
    const auto me = Char::myChar();
    if (me->mobMe) {
        me->mobMe->x = me->x;
        me->mobMe->y = me->y - kPetYOffset;
    }
}

void Controller::readMapInfo(Message& m) {
    myReader& r = m.reader();
    int group = kX;
    bool whole = true;
    try {
        readMapObjects(r, group);
    } catch (const std::exception& e) {
        platform::logWarning("LOI TAI JKL: " + std::to_string(group) + " (command " + std::to_string(m.command) +
                             "): " + e.what());
        whole = false;
    }
    try {
        if (whole) {
            GameScr::setupLayout(false);
            readMapTitle(r);
            readLockedCells(r);
        } else {
            // The map is shown with what was read, so that the world does not stay frozen; the
            // title and the locked cells were not read, and those of the last map are gone.
            TileMap::mapTitle.reset();
            TileMap::lockedCells.clear();
        }
        showMap();
    } catch (const std::exception& e) {
        platform::logWarning("LOI TAI JKL: (command " + std::to_string(m.command) + "): " + e.what());
    }
    TileMap::notifyMapChanged();
    const int64_t now = mSystem::currentTimeMs();
    Code::lastZoneChangeTime = TileMap::mapID == lastMapId ? now : now - kMapChangeStampBack;
    lastMapId = TileMap::mapID;
}

void Controller::leaveMap(Message&) {
    Char::isChangingMap = true;
    Char::isWaitMapChange = true;
    Mob::eggList.clear();
    if (!Main::isPC) GameCanvas::showNoticeDialog(mResources::pleaseWait, true);
    const auto gs = GameScr::getInstance();
    gs->countdownStart = 0;
    gs->countdownSeconds = 0;
    const auto me = Char::myChar();
    me->mobFocus = nullptr;
    me->npcFocus = nullptr;
    me->charFocus.reset();
    me->itemFocus = nullptr;
    me->focusList.clear();
    me->testCharId = kNoDuelPartner;
    me->testCharId2 = kNoDuelPartner;
    GameScr::clearMapObjects();
    if (GameScr::partyMembers.size() <= 1) GameScr::partyMembers.clear();
    gs->closePanels();
    gs->center = nullptr;
}
