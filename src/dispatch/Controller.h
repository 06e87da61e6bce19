#pragma once
#include <memory>
#include <vector>

#include "framework/Types.h"
#include "net/IMessageHandler.h"

class Image;
class Message;
class myReader;

// The message dispatcher: the session's one handler. Every incoming command goes to the
// handler written for it, which reads the payload field by field and updates the model, the
// screens and the record store; commands -30, -29 and -28 carry a sub-command first. A failure
// inside a handler abandons the rest of that message and keeps what was already applied.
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

    // The -28 envelope.
    void messageGeneralSub(Message& m);

    // Parsers of the four cached blobs, each over a reader at the blob's first byte (its version).
    static void loadGameData(myReader& r);
    static void loadMapTemplates(myReader& r);
    static void loadSkillTemplates(myReader& r);
    static void loadItemTemplates(myReader& r);

private:
    // -26: a message box with one OK command.
    static void messageBox(Message& m);
    // 118: the credentials of the account logged in with.
    static void accountRecord(Message& m);
    // -28/-123: the server's data versions.
    static void dataVersions(Message& m);
    // -28/-122, -121, -120, -119: one blob of game data, parsed and stored with its version.
    static void blobReceived(Message& m, int sub);
    // -28/-126: the characters of the account, for the selection screen.
    static void characterList(Message& m);
    // All four cached blobs match the server's versions.
    static bool isDataCurrent();
    // The stored tables are loaded and the server hears that the data is in.
    static void dataReady();
};
