// Sequences of incoming messages handed to the dispatcher, on a headless client showing one of
// the login-flow screens or the game screen on a small world: after each message the canvas
// steps and paints once. Nothing that a server sends may crash the client, read out of bounds
// or allocate beyond what it sent, and no message may stop the next one from being handled:
// after each input a known good message must still have its effect.
//
// Input: one byte choosing the screen shown first, then messages, each a command byte, a 16-bit
// big-endian length and that many payload bytes (fewer when the input ends first); an envelope's
// (-30, -29, -28) sub-command is its first payload byte.
//
// One client serves every input: what an input may change is put back at its end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "NullSession.h"
#include "actors/Char.h"
#include "automation/Code.h"
#include "dispatch/Controller.h"
#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Main.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/ISession.h"
#include "net/Message.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Threads.h"
#include "support/MessageBuilder.h"
#include "support/WorldFixture.h"
#include "ui/CreateCharScr.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/LoginScr.h"
#include "ui/MsgDlg.h"
#include "ui/RegisterScr.h"
#include "ui/ScaleGUI.h"
#include "ui/SelectCharScr.h"
#include "ui/SelectServerScr.h"
#include "ui/SplashScr.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"
#include "world/TileMap.h"

namespace {

constexpr int kW = 480, kH = 320;

platform::ManualClock& fuzzClock() {
    static platform::ManualClock clock;
    return clock;
}

std::unique_ptr<platform::Renderer>& renderer() {
    static std::unique_ptr<platform::Renderer> r;
    return r;
}

void useScreenSize() {
    GameCanvas::w = kW;
    GameCanvas::h = kH;
    GameCanvas::halfW = kW / 2;
    GameCanvas::halfH = kH / 2;
}

// The screens and dialogs that the canvas makes once; an input that showed one of them gets
// fresh ones (loading their images is most of the cost of a fresh client).
bool canvasScreensUsed = true;

void noteScreensInUse() {
    for (const std::shared_ptr<mScreen>& s : {std::static_pointer_cast<mScreen>(GameCanvas::loginScr),
                                             std::static_pointer_cast<mScreen>(GameCanvas::selectServerScr),
                                             std::static_pointer_cast<mScreen>(GameCanvas::registerScr)})
        if (s && GameCanvas::currentScreen == s) canvasScreensUsed = true;
    if (GameCanvas::currentDialog &&
        (GameCanvas::currentDialog == std::static_pointer_cast<Dialog>(GameCanvas::inputDlg) ||
         GameCanvas::currentDialog == std::static_pointer_cast<Dialog>(GameCanvas::input2Dlg)))
        canvasScreensUsed = true;
}

// What one input may have changed goes back to a fresh start: no records, no tables, no world,
// no screen.
void resetClient() {
    platform::setStore(platform::makeMemoryStore());
    platform::setCredentials(platform::makeMemoryCredentialStore());
    GameCanvas::currentScreen = nullptr;
    GameCanvas::currentDialog = nullptr;
    GameCanvas::isLoading = false;
    GameCanvas::connectionFailed = false;
    GameCanvas::gameTick = 0;
    // ---- the account switches of command 123
    GameCanvas::showRegisterScr = GameCanvas::showMarquee = false;
    SelectCharScr::instance = nullptr;
    CreateCharScr::instance = nullptr;
    SplashScr::instance = nullptr;
    SplashScr::resetCounter();
    GameScr::instance = nullptr;
    GameScr::partTable.clear();
    for (sbyte* v : {&GameScr::dataVersion, &GameScr::mapVersion, &GameScr::skillVersion, &GameScr::itemVersion,
                     &GameScr::serverDataVersion, &GameScr::serverMapVersion, &GameScr::serverSkillVersion,
                     &GameScr::serverItemVersion})
        *v = 0;
    SmallImage::table.reset();
    SmallImage::cache.clear();
    SelectServerScr::account.clear();
    SelectServerScr::password.clear();
    SelectServerScr::pendingAccount.clear();
    SelectServerScr::pendingPassword.clear();
    GameMidlet::smsPrefix.clear();
    WorldFixture::clear();
    // ---- entering and leaving a map
    Controller::getInstance()->pendingMapMessage = nullptr;
    Controller::lastMapId = 0;
    Char::isChangingMap = Char::isWaitMapChange = false;
    TileMap::waypoints.clear();
    TileMap::lockedCells.clear();
    TileMap::mapTitle.reset();
    GameScr::dummies.clear();
    GameScr::partyMembers.clear();
    GameScr::blockClanRequests = false;
    Char::myChar()->charId = 1;
    useScreenSize();
    if (canvasScreensUsed) {
        GameCanvas::getInstance()->initScreens();
        useScreenSize();
        canvasScreensUsed = false;
    }
}

void showFirst(int which) {
    switch (which % 8) {
        case 1: SplashScr::getInstance()->showScreen(); break;
        case 2: if (GameCanvas::languageScr) GameCanvas::languageScr->showScreen(); break;
        case 3: if (GameCanvas::selectServerScr) GameCanvas::selectServerScr->showScreen(); break;
        case 4: if (GameCanvas::loginScr) GameCanvas::loginScr->showScreen(); break;
        case 5: SelectCharScr::getInstance()->showScreen(); break;
        case 6: CreateCharScr::getInstance()->showScreen(); break;
        case 7:
            WorldFixture::build();
            GameScr::getInstance()->showScreen();
            break;
        default: break;  // none yet
    }
}

// After the input, a message box must still show its text: a message that failed left the
// dispatcher ready for the next one.
void checkKnownGoodMessage() {
    static const std::string kText = "known good";
    Controller::getInstance()->handleMessage(MessageBuilder(Cmd::In::MESSAGE_BOX).utf(kText).message());
    if (GameCanvas::currentDialog != std::static_pointer_cast<Dialog>(GameCanvas::msgDlg) || !GameCanvas::msgDlg ||
        GameCanvas::msgDlg->lines != std::vector<std::string>{kText})
        std::abort();
}

void stepAndPaint(mGraphics& g) {
    GameCanvas::getInstance()->update();
    // The splash and language screens set up the canvas's screens, which takes the size of a
    // platform screen that the target does not have.
    useScreenSize();
    GameCanvas::getInstance()->paint(g);
    g.reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setLogThreshold(platform::LogLevel::Error);
    platform::setClock(&fuzzClock());
    platform::setResourceRoot(FUZZ_RES_DIR);
    // No server list is fetched: the fallback list points at a closed local port.
    Config::set("serverListUrl", "");
    Config::set("fallbackServers", "VN 1:127.0.0.1:1:0:0,Global 1:127.0.0.1:1:0:1");
    Main::isPC = true;
    mGraphics::zoomLevel = 1;
    ScaleGUI::initScreenSize(kW, kH);
    // Paints run the drawing code; no pixels are filled (that would be most of the time spent).
    renderer() = platform::makeNullRenderer(kW, kH);
    mGraphics::setRenderer(renderer().get());
    mFont::init();
    useScreenSize();
    GameCanvas::getInstance();
    mScreen::itemHeight = mFont::font15 ? mFont::font15->getHeight() + 6 : 20;
    mResources::setLanguage(mResources::ENGLISH, false);
    Service::getInstance().session = std::make_shared<NullSession>();
    // The canvas restored the stored server and connected: that attempt is dropped unheard.
    Session_ME::instance()->close();
    resetClient();
    // The automation's threads, which showing the game screen starts, sleep on this file's clock:
    // they end before the statics go, as the client's quit ends them before the host goes.
    std::atexit([] { Code::stopThreads(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    {
        // The input runs under the world lock, as the client's steps and events do.
        platform::WorldGuard world;
        showFirst(data[0]);
        mGraphics g;
        size_t at = 1;
        while (at < size) {
            const auto command = static_cast<sbyte>(data[at++]);
            size_t length = 0;
            for (int i = 0; i < 2 && at < size; ++i) length = (length << 8) | data[at++];
            if (length > size - at) length = size - at;
            std::vector<sbyte> payload(data + at, data + at + length);
            at += length;
            Controller::getInstance()->handleMessage(std::make_shared<Message>(command, std::move(payload)));
            stepAndPaint(g);
            noteScreensInUse();
        }
        checkKnownGoodMessage();
        noteScreensInUse();
    }
    // The automation threads the input started (showing the game screen starts the worker) end
    // and are joined within the input, before the world goes back: the fuzzer's leak check after
    // the input finds none alive. stopThreads takes the world lock itself.
    Code::stopThreads();
    // What the input made goes within the input: the fuzzer's leak check sees as many frees as
    // allocations unless something was really kept.
    platform::WorldGuard world;
    resetClient();
    return 0;
}
