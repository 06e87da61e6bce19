#pragma once
#include <memory>
#include <string>

#include "platform/Host.h"

class GameCanvas;
class mGraphics;
class GameMidlet;

// The application component: the host calls its four entry points.
class Main : public platform::Application {
public:
    static inline Main* main = nullptr;
    static inline std::shared_ptr<GameCanvas> canvas;
    static inline std::shared_ptr<mGraphics> g;
    static inline std::shared_ptr<GameMidlet> midlet;
    static inline std::string res = "res";
    static inline std::string mainThreadName = "Main";
    static inline bool started = false;
    static inline bool isIpod = false;
    static inline bool isAppTeam = false;
    static inline bool isPC = true;
    static inline bool isWp = false;
    static inline bool IphoneVersionApp = false;
    static inline std::string IMEI;
    static inline int versionIp = 0;
    static inline int level = 0;
    static inline int a = 1;
    static inline bool isCompactDevice = true;

    // True on the thread that runs the entry points.
    static bool isMainThread();
};
