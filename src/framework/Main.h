#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/Host.h"

class GameCanvas;
class mGraphics;
class GameMidlet;
class MobDumpTool;

// The developer exporter's settings from the command line; a field left empty or 0 keeps the
// tool's default.
struct MobDumpOptions {
    bool on = false;
    std::string pngPackPath;
    int scaleFactor = 0;
};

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

    bool isWorldver = false;
    int updateCount = 0;  // fixed steps done
    int paintCount = 0;   // paints done
    float lastPointerX = 0, lastPointerY = 0;  // logical pixels
    MobDumpOptions mobDump;                    // set before the host runs
    std::shared_ptr<MobDumpTool> mobDumpTool;  // made at start when mobDump.on

    ~Main() override;

    void onStart(platform::Host& host) override;
    void onFixedStep() override;
    void onGuiEvent(const platform::GuiEvent& e) override;
    // Between frames: the exporter's running export takes its next steps.
    void onFrame() override;
    void onQuit() override;

    // Pointer and key translation of one GUI event: pointer positions divided by the zoom level,
    // y counted from the top, key codes through the key map.
    void handleInput(const platform::InputState& in, const platform::GuiEvent& e);

    // Leaves the application: on a desktop through the quit sequence; a phone keeps running.
    static void exit();
    // Desktop: drops the cached game data when the zoom level differs from the stored one.
    static void doClearRMS();
    static bool detectCompactDevice();
    // The desktop window for a stored "levelScreenKN": 480 x 320 for 1, else 1024 x 600.
    static std::pair<int, int> windowSizeFor(int level);

    // True on the thread that runs the entry points.
    static bool isMainThread();

    // The game speed, handed to the host: fixed steps per second = 50 x scale (0 stops them).
    // Without a host nothing is set and the speed reads 1.
    static void setTimeScale(double scale);
    static double timeScale();

private:
    // Ends the automation and the session and asks the desktop host to stop; once.
    void quitSequence();

    platform::Host* host_ = nullptr;
    bool quitDone_ = false;
};
