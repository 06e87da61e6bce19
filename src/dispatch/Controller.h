#pragma once
#include <array>
#include <memory>
#include <vector>

#include "framework/Types.h"
#include "net/Cmd.h"
#include "net/IMessageHandler.h"

class Image;
class Message;
class myReader;

// The message dispatcher: the session's one handler. Every incoming command goes to the
// handler written for it, which reads the payload field by field and updates the model, the
// screens and the record store; commands -30, -29 and -28 carry a sub-command first. One guard
// around every handler logs a failure and drops the rest of that message, keeping what was
// already applied. The handlers are grouped by concern in the Controller<Concern>.cpp files.
class Controller : public IMessageHandler {
public:
    static inline std::shared_ptr<Controller> instance;
    // The map-entry message kept while the map's tiles are fetched from the server.
    std::shared_ptr<Message> pendingMapMessage;
    static inline int lastMapId = 0;

    static const std::shared_ptr<Controller>& getInstance();

    void handleMessage(std::shared_ptr<Message> message) override;
    // From the connect or collector thread: only flags that the canvas acts on at its next update.
    void connectionFailed() override;
    void connectionLost() override;
    void connectionOpened() override {}

    // The picture of PNG or JPEG bytes; none when they are empty or do not decode.
    static std::shared_ptr<Image> createImage(const std::vector<sbyte>& bytes);

    // The envelopes: each reads its sub-command and runs that sub-command's handler. They run
    // inside handleMessage's guard.
    void messageCharSub(Message& m);     // -30
    void messageAccountSub(Message& m);  // -29
    void messageGeneralSub(Message& m);  // -28

    // Parsers of the four cached blobs, each over a reader at the blob's first byte (its version).
    static void loadGameData(myReader& r);
    static void loadMapTemplates(myReader& r);
    static void loadSkillTemplates(myReader& r);
    static void loadItemTemplates(myReader& r);

    // The frame readers of -28/-108: the short layout of templates up to 235, the long one of
    // later templates. Each keeps what it read when it fails.
    static void readMobTemplateFramesShort(Message& m, int templateId);
    static void readMobTemplateFrames(Message& m, int templateId);

    // A -28 sub-command's handler.
    using SubHandler = void (*)(Message&);
    // The -28 handlers by sub-command + 126 (-126..-59); an empty entry reads nothing more.
    static constexpr int kFirstGeneralSub = -126, kLastGeneralSub = -59;
    static const std::array<SubHandler, kLastGeneralSub - kFirstGeneralSub + 1>& generalSubHandlers();

private:
    // Picks the handler of the message's command.
    void dispatch(Message& m);

    // ---- notices (ControllerSocial.cpp)
    // -26: a message box with one OK command.
    static void messageBox(Message& m);

    // ---- chat lines and server notices (ControllerSocial.cpp)
    // -25: the top ticker and the world tab.
    static void serverNotice(Message& m);
    // -24: the own ticker; a refused pick-up wakes its waiters and marks the focused item.
    static void personalNotice(Message& m);
    // -23 .. -19: a line of the public, private, world, party or clan channel.
    static void chatPublic(Message& m);
    static void chatPrivate(Message& m);
    static void chatWorld(Message& m);
    static void chatParty(Message& m);
    static void chatClan(Message& m);

    // ---- ground items (ControllerItems.cpp)
    // -15: an item leaves the ground.
    static void itemRemoved(Message& m);
    // -14: the own character picks an item up.
    static void itemPickedUp(Message& m);
    // -13: another character picks an item up.
    static void itemPickedByOther(Message& m);
    // -12: the own character drops a bag item.
    static void itemDropped(Message& m);
    // -6: another character drops an item.
    static void itemDroppedByOther(Message& m);
    // 6: an item with a picture of its own is placed.
    static void itemWithPicture(Message& m);

    // ---- monster combat (ControllerCombat.cpp)
    // -3, -2: a monster attacks the own or another character.
    static void mobAttacksMe(Message& m);
    static void mobAttacksChar(Message& m);
    // -1: a monster takes a hit.
    static void mobHit(Message& m);
    // -4: a monster dies and drops an item.
    static void mobDies(Message& m);
    // -5: a monster respawns.
    static void mobRespawns(Message& m);

    // ---- map and characters (ControllerMap.cpp)
    // 117: the map's decorations; with a first byte of -1 a character's extras instead.
    static void mapDecorations(Message& m);

    // ---- account (ControllerAccount.cpp)
    // 118: the credentials of the account logged in with.
    static void accountRecord(Message& m);
    // -28/-126: the characters of the account, for the selection screen.
    static void characterList(Message& m);
    // -29/2: the cached game data is dropped.
    static void clearGameData(Message& m);
    // -29/-124: the number and text of a short message that recovers the password.
    static void smsInfo(Message& m);

    // ---- the own clan (ControllerClan.cpp), -28 sub-commands
    static void clanInfo(Message& m);        // -113: the clan's information
    static void clanMembers(Message& m);     // -112: the member list, sorted
    static void clanWarehouse(Message& m);   // -111: the warehouse and the guardian beasts
    static void clanLog(Message& m);         // -114
    static void clanNotice(Message& m);      // -95
    static void clanUnlock(Message& m);      // -62: the open warehouse slots
    static void clanMemberLeft(Message& m);  // -93
    static void clanFounded(Message& m);     // -96: the own character's new clan
    static void clanContributed(Message& m); // -90
    static void clanBudget(Message& m);      // -116: own xu and the clan's budget
    static void clanWarInvite(Message& m);   // -70

    // ---- the other small -28 sub-commands (ControllerGeneral.cpp)
    static void background(Message& m);          // -77
    static void soulFromMob(Message& m);         // -67
    static void soulAtChar(Message& m);          // -66
    static void iconImage(Message& m);           // -115
    static void locationRequest(Message& m);     // -59
    static void pkPoint(Message& m);             // -117
    static void questFinished(Message& m);       // -98
    static void pointTotal(Message& m);          // -81
    static void unusedShort(Message& m);         // -84: a short kept nowhere
    static void equipmentConverted(Message& m);  // -88
    static void tickerLine(Message& m);          // -86
    static void topUpCardForm(Message& m);       // -99
    static void renameRequest(Message& m);       // -97
    static void nothingToRead(Message& m);       // -110, -107
    static void cardFlipDeal(Message& m);        // -72

    // ---- templates (ControllerTemplates.cpp)
    // -28/-108: a monster template's images, sequences and frames.
    static void mobTemplateImages(Message& m);

    // ---- cached game data (ControllerData.cpp)
    // -28/-123: the server's data versions.
    static void dataVersions(Message& m);
    // -28/-122, -121, -120, -119: one blob of game data, parsed and stored with its version.
    static void blobReceived(Message& m, Cmd::GeneralSub sub);
    // All four cached blobs match the server's versions.
    static bool isDataCurrent();
    // The stored record of each current blob is parsed; an outdated, missing or damaged one is
    // asked for.
    static void checkStoredBlobs();
    // The stored tables are loaded and the server hears that the data is in.
    static void dataReady();
};
