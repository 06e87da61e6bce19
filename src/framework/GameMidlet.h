#pragma once
#include <memory>
#include <string>

#include "framework/Types.h"

class Command;

// The application object: wires the logical screen, the fonts and the first screen, and keeps
// the current server's address.
class GameMidlet {
public:
    static inline GameMidlet* instance = nullptr;
    static inline sbyte clientType = 4;
    static inline std::string host;
    static inline int port = 14444;
    static inline sbyte provider = 0;
    static inline std::string agent;
    static inline bool isEnglishGroup = false;
    static inline sbyte loginFlag = 0;
    static inline std::string latitude;
    static inline std::string longitude;

    GameMidlet();
    ~GameMidlet();

    // Reads the stored server list (called by the canvas constructor).
    static void loadServerList();
    // Clears the canvas's running flag and leaves the application.
    static void exitApp();
    // Closes the dialog and leaves the application.
    static void closeAndExit();
    // Asks the platform to open the link (http and https only); a failure is dropped.
    static void platformRequest(const std::string& link);
    // The platform SMS bridge: only logs; nothing is sent and neither command runs.
    static void sendSms(const std::string& text, const std::string& link,
                        const std::shared_ptr<Command>& onSent, const std::shared_ptr<Command>& onFailed);
};
