#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Types.h"

class Command;

// The application object: wires the logical screen, the session's handler, the fonts and the
// first screen; keeps the list of game servers and the current server's address; and offers the
// platform services the client asks of the application (links, SMS information, leaving, the
// device location).
class GameMidlet {
public:
    // A server-list text that cannot be read, or a list that cannot be fetched.
    class ServerListError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static inline GameMidlet* instance = nullptr;
    static inline sbyte clientType = 4;
    static inline std::string host;  // the current server
    static inline int port = 14444;
    static inline sbyte provider = 0;
    static inline std::string agent;  // first line of the resource "agent"
    static inline bool isEnglishGroup = false;
    static inline sbyte loginFlag = 0;  // flag of the chosen server entry
    static inline std::string smsPrefix;
    static inline std::string latitude;
    static inline std::string longitude;

    // The server list: six parallel arrays, always replaced together.
    static inline std::vector<std::string> serverNames;
    static inline std::vector<std::string> serverHosts;
    static inline std::vector<int> serverPorts;  // 1..65535
    static inline std::vector<sbyte> serverFlags;
    static inline std::vector<sbyte> serverGroups;  // 0 Vietnamese, 1 English
    static inline std::vector<sbyte> serverIndexInGroup;

    // The record of the stored list, and the most entries it can hold (its count is one byte).
    static constexpr const char* kServerListRecord = "KVlink";
    static constexpr int kMaxServers = 127;
    // Time-outs of the list download, which blocks the thread that asks for it.
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kTotalTimeoutMs = 8000;
    // An extra certificate bundle trusted by the list download (tests); empty: the system's.
    static inline std::string trustedCaFile;

    GameMidlet();
    ~GameMidlet();

    // One server list as six parallel arrays, before it replaces the current one. The readers
    // check everything and change nothing else.
    struct ServerList {
        std::vector<std::string> names, hosts;
        std::vector<int> ports;
        std::vector<sbyte> flags, groups, indexInGroup;

        // The text form; throws ServerListError, naming the entry and the field, when an entry
        // has fewer than four fields, a port is not 1..65535, a flag or group does not parse, or
        // there are more than kMaxServers entries. The record keeps a port in 16 bits, unsigned.
        static ServerList fromText(const std::string& text);
        // The record form. A damaged record gives the entries read whole before the damage, with
        // `damaged` set.
        static ServerList fromRecord(const std::vector<sbyte>& bytes, bool* damaged);
        // The current list in the record form; throws when it cannot be written.
        static std::vector<sbyte> currentAsRecord();
        // Makes this the current list.
        void install();
    };

    // The stored list from "KVlink"; without a record the list is downloaded (and stored).
    static void loadServerList();
    // The list from the configured address, else the configured fallback list; stored.
    static void downloadServerList();
    // Replaces the list with the text's entries and stores it; throws ServerListError (and
    // changes nothing) when an entry has fewer than four fields or a number does not parse.
    static void parseServerList(const std::string& text);
    // Writes the list to "KVlink"; a failure leaves the record as it was.
    static void saveServerList();
    // The first server of the chosen language group, or 0.
    static int firstServerOfLanguage();
    // The index before the first English entry (-1 when the list starts with one), or the last.
    static int lastServerOfFirstLanguage();

    // Opens an http or https link in the browser; anything else, or a failed open, is logged.
    static void platformRequest(const std::string& link);
    // Clears the canvas's running flag and leaves the application.
    static void exitApp();
    // Closes the dialog and leaves the application.
    static void closeAndExit();
    // The SMS top-up information as an OK dialog: the prefix, the text and the number to send to.
    static void showSmsInfo(const std::string& text, const std::string& link, const std::shared_ptr<Command>& a,
                            const std::shared_ptr<Command>& b);
    // The platform SMS bridge: only logs; nothing is sent and neither command runs.
    static void sendSms(const std::string& text, const std::string& link,
                        const std::shared_ptr<Command>& onSent, const std::shared_ptr<Command>& onFailed);
    // Copies the device position and reports it to the server.
    static void sendLocation();
    static void logPlatform(const std::string& text);
    // The first line of the text resource res/<name>, or "".
    static std::string readResourceLine(const std::string& name);
    // A blocking https GET of the body (certificates checked; http is refused); throws
    // ServerListError on any failure.
    static std::string downloadText(const std::string& url);

    // The list address of the configuration (Base64 text decoded), or "" when none is set.
    static std::string serverListUrl();

private:
    static void useFallbackList();
};
