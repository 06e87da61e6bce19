// Input to the canvas: key presses and releases, typed text (any bytes), pointer presses, drags
// and releases anywhere (off the screen too), with dialogs, the popup menu, banners, notices and
// speech bubbles opened in between, on a form of text fields and a list, the registration form and
// the world map. Nothing crashes, typed text keeps to its field's limit, and each input runs a
// bounded number of steps on a manual clock. One client serves every input (reset in between) and
// draws through the null renderer, so the drawing code runs without its pixels.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NullSession.h"
#include "automation/Code.h"
#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Main.h"
#include "framework/MotherCanvas.h"
#include "framework/RMS.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Credentials.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Threads.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/MapScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/RegisterScr.h"
#include "ui/Scroll.h"
#include "ui/ScaleGUI.h"
#include "ui/TField.h"
#include "ui/mScreen.h"
#include "world/Effect2.h"

namespace {

constexpr int kWidth = 1024, kHeight = 600;  // window pixels; zoom 2
constexpr size_t kMaxOps = 4096;
constexpr int kMaxSteps = 800;
constexpr int kFieldLimit = 12;

// The bytes of one input, read front to back; 0 once used up.
class Input {
public:
    Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    bool more() const { return i_ < n_; }
    int byte() { return i_ < n_ ? d_[i_++] : 0; }
    int below(int n) { return byte() % n; }
    // A coordinate from 20 px before the window's edge to 20 px past the other.
    int coord(int side) {
        const int high = byte();
        return (high << 8 | byte()) % (side + 40) - 20;
    }
    std::string text() {
        const int n = below(24);
        std::string s;
        for (int k = 0; k < n; ++k) s.push_back(static_cast<char>(byte()));
        return s;
    }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// Codes the key map gives the canvas, and a few it never does.
constexpr int kKeys[] = {'a', 'd', 'e', 'o', 'p', 'q', 's', 'w', 'z', 'A', '0', '1', '2', '3', '4', '5', '6',
                         '7', '8', '9', 32, 46, 64, 95, -1, -2, -3, -4, -5, -6, -7, -8, -21, -22, -23,
                         -24, -25, -26, -38, -39, 8, 10, 14, 15, 19, 127, 204, 1000};

const char* const kTexts[] = {"a", "Z", "é", "ư", "Nguyễn", "@", "_", "xin chào", "12345", "😀", "\xC3", "\xFF\xFE"};

// A form of two text fields, a list in a scroll view and the chat bar, with the effects, banners
// and notices that the game screen would run.
class Form : public mScreen, public IActionListener {
public:
    TField name{40, 40, 200, 26}, secret{40, 90, 200, 26};
    Scroll list;

    Form() {
        name.maxLength = secret.maxLength = kFieldLimit;
        secret.inputType = TField::INPUT_TYPE_PASSWORD;
        name.setFocus(true);
        left = std::make_shared<Command>("Menu", this, 1, ActionObject{});
        center = std::make_shared<Command>("OK", this, 2, ActionObject{});
        right = std::make_shared<Command>("Chat", this, 3, ActionObject{});
    }

    void perform(int actionId, const ActionObject&) override {
        if (actionId == 1) {
            MyVector<std::shared_ptr<Command>> entries;
            for (int k = 0; k < 5; ++k) entries.add(std::make_shared<Command>("Entry " + std::to_string(k), this, 1 + k % 4, ActionObject{}));
            GameCanvas::menu->open(entries, 0);
        } else if (actionId == 2) {
            GameCanvas::showOkDialog(name.text);
        } else if (actionId == 3) {
            ChatTextField::getInstance()->startChat(nullptr, "all");
        } else if (actionId == 4) {
            RegisterScr::getInstance()->showScreen();
        }
    }

    void handleKeyPressed(int code) override {
        const auto bar = ChatTextField::getInstance();
        if (bar->isShow) {
            bar->keyPressed(code);
            return;
        }
        for (TField* f : {&name, &secret})
            if (f->isFocus) f->keyPressed(code);
    }

    void update() override {
        name.update();
        secret.update();
        list.configure(30, 24, 300, 40, 200, 240, true, 1);
        list.handleKeys();
        list.animate();
        ChatTextField::getInstance()->update();
        InfoMe::update();
        Info::update();
        // The game screen's effect step: the removals first, then each effect by index.
        for (int k = Effect2::removeList.size() - 1; k >= 0; --k) {
            Effect2::effectList.remove(Effect2::removeList.get(k));
            Effect2::removeList.removeAt(k);
        }
        for (int k = 0; k < Effect2::effectList.size(); ++k)
            if (const auto e = Effect2::effectList.get(k)) e->update();
    }

    void paint(mGraphics& g) override {
        g.setColor(0x202020);
        g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
        name.paint(g);
        secret.paint(g);
        list.setClip(g);
        for (int k = 0; k < list.itemCount; ++k) {
            g.setColor(k == list.selected ? 0xE84F00 : 0x642200);
            g.fillRect(list.xPos, list.yPos + k * list.itemSize, list.width, list.itemSize - 1);
            SmallImage::drawSmallImage(g, k * 7, list.xPos + 12, list.yPos + k * list.itemSize + 12, 0,
                                       mGraphics::HCENTER | mGraphics::VCENTER);
        }
        GameCanvas::resetTranslate(g);
        for (int k = 0; k < Effect2::effectList.size(); ++k)
            if (const auto e = Effect2::effectList.get(k)) e->paint(g);
        ChatTextField::getInstance()->paint(g);
        InfoMe::paint(g);
        Info::paint(g);
        mScreen::paint(g);
    }

    // Typed text never passes a field's limit.
    void check() const {
        for (const TField* f : {&name, &secret})
            if (f->length() > kFieldLimit || f->caretPos < 0 || f->caretPos > f->length()) std::abort();
    }
};

platform::ManualClock theClock;
std::unique_ptr<platform::Renderer> theRenderer;
std::shared_ptr<GameMidlet> theMidlet;
std::shared_ptr<Form> theForm;

std::shared_ptr<Command> closer(const std::string& caption) {
    return std::make_shared<Command>(caption, GameCanvas::getInstance(), 8882, ActionObject{});
}

void openDialog(Input& in) {
    const int kind = in.below(9);
    const std::string text = in.text();
    switch (kind) {
        case 0: GameCanvas::showOkDialog(text); break;
        case 1: GameCanvas::showWaitDialog(text); break;
        case 2: GameCanvas::showLoadingDialog(); break;
        case 3: GameCanvas::showNoticeDialog(text, in.below(2) == 1); break;
        case 4: GameCanvas::showYesNoDialog(text, 8882, {}, 8882, {}); break;
        case 5: GameCanvas::showChoiceDialog(text, closer("A"), closer("B")); break;
        case 6: GameCanvas::inputDlg->show(text, closer("OK"), in.below(4)); break;
        case 7: {
            const std::string label1 = in.text(), label2 = in.text();
            const int type1 = in.below(4), type2 = in.below(4);
            GameCanvas::input2Dlg->setLabels(label1, label2);
            GameCanvas::input2Dlg->show(text, closer("A"), closer("B"), type1, type2);
            break;
        }
        default: GameCanvas::closeDialog(); break;
    }
}

void openMenu(Input& in) {
    MyVector<std::shared_ptr<Command>> entries;
    const int n = in.below(13);
    for (int k = 0; k < n; ++k) {
        const int kind = in.below(3);
        if (kind == 0) {
            entries.add(closer(in.text()));
        } else if (kind == 1) {
            const std::string caption = in.text();
            entries.add(std::make_shared<Command>(caption, theForm, 1 + in.below(4), ActionObject{}));
        } else {
            entries.add(nullptr);
        }
    }
    GameCanvas::menu->open(entries, 0);
    GameCanvas::menu->noCancel = in.below(4) == 0;
    GameCanvas::menu->tapGuardTicks = static_cast<sbyte>(in.below(4));
}

void post(Input& in) {
    const std::string text = in.text();
    switch (in.below(6)) {
        case 0: InfoMe::addInfo(text, in.below(40), mFont::font10); break;
        case 1: InfoMe::addInfo(text); break;
        case 2: Info::addInfo(text, in.below(40), mFont::font4); break;
        case 3: {
            const std::optional<std::string> sub = in.below(2) ? std::optional<std::string>(in.text()) : std::nullopt;
            InfoDlg::show(text, sub, in.below(60));
            break;
        }
        case 4: InfoDlg::showWaitText(text); break;
        default: InfoDlg::hide(); break;
    }
}

void bubble(Input& in) {
    const std::string text = in.text();
    const auto owner = in.below(2) ? Char::myChar() : nullptr;
    if (in.below(2)) {
        ChatPopup::addPopup(text, in.below(60), owner);
    } else {
        const std::string second = in.text(), third = in.text();
        ChatPopup::addPagedPopup(text + "\n" + second + "\n" + third, in.below(60), owner);
    }
}

void show(int which) {
    if (which == 0) theForm->showScreen();
    else if (which == 1) RegisterScr::getInstance()->showScreen();
    else MapScr::getInstance()->showScreen();
}

// Everything an input may leave behind, back to where the first input starts.
void resetState(int screen) {
    theClock.set(0);
    GameCanvas::closeDialog();
    GameCanvas::msgDlg = std::make_shared<MsgDlg>();
    GameCanvas::inputDlg = std::make_shared<InputDlg>();
    GameCanvas::input2Dlg = std::make_shared<Input2Dlg>();
    GameCanvas::menu = std::make_shared<Menu>();
    GameCanvas::clearKeyPressed();
    GameCanvas::clearKeyHeld();
    GameCanvas::keysReleased.fill(false);
    GameCanvas::isPointerDown = GameCanvas::isPointerClick = GameCanvas::isPointerJustReleased = false;
    GameCanvas::gameTick = 0;
    mScreen::keyTouch = -1;
    InfoMe::queue.clear();
    InfoMe::current = nullptr;
    InfoMe::state = InfoMe::kNext;
    Info::queue.clear();
    Info::current = nullptr;
    Info::state = Info::kNext;
    InfoDlg::hide();
    Effect2::effectList.clear();
    Effect2::screenEffectList.clear();
    Effect2::removeList.clear();
    ChatPopup::currentPaged = nullptr;
    ChatTextField::instance = nullptr;
    Char::clearMyChar();
    RegisterScr::instance = nullptr;
    MapScr::instance = nullptr;
    MapScr::selected = MapScr::lastSelected = -1;
    theForm = std::make_shared<Form>();
    show(screen);
}

void paint() {
    mGraphics g;
    GameCanvas::getInstance()->paint(g);
}

// Fixed steps of 20 ms on the manual clock, then one paint of where they got to.
void steps(int n) {
    for (int k = 0; k < n; ++k) {
        GameCanvas::getInstance()->update();
        theClock.advance(20);
    }
    paint();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::markMainThread();
    platform::setLogThreshold(platform::LogLevel::Error);
    platform::setStore(platform::makeMemoryStore());
    platform::setCredentials(platform::makeMemoryCredentialStore());
    platform::setClock(&theClock);
    platform::setResourceRoot(FUZZ_RES_DIR);
    Main::isPC = true;
    ScaleGUI::initScreenSize(kWidth, kHeight);
    theRenderer = platform::makeNullRenderer(kWidth, kHeight);  // the drawing calls run, no pixels
    mGraphics::setRenderer(theRenderer.get());
    theMidlet = std::make_shared<GameMidlet>();
    GameCanvas::getInstance()->initScreens();
    // Restoring the stored server connects: no server is wanted here.
    Session_ME::instance()->close();
    Service::getInstance().session = std::make_shared<NullSession>();
    if (auto table = platform::readResourceBytes("img/kv_image"))
        RMS::saveData(SmallImage::kTableRecord, RMS::Bytes(table->begin(), table->end()));
    SmallImage::init();
    // A walk, an automation thread or the kill-me loop the last input started sleeps on this
    // file's clock: it ends before the statics go, as the client's quit ends them before the host
    // goes.
    std::atexit([] {
        Code::stopThreads();
        GameScr::stopKillMe();
        // A travel thread that did not end would sleep on the clock while it is destroyed: the
        // run's results are written, so the process ends without its statics.
        if (platform::worldThreadCount() > 0) std::_Exit(0);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The walks and automation threads the last input started end first; the input then runs
    // under the world lock, as the client's steps and events do, so a thread started now waits
    // for its end.
    Code::stopThreads();
    platform::WorldGuard world;
    Input in(data, size);
    resetState(in.below(3));
    const auto canvas = GameCanvas::getInstance();
    int stepsRun = 0;
    for (size_t ops = 0; in.more() && ops < kMaxOps && stepsRun < kMaxSteps; ++ops) {
        switch (in.below(16)) {
            case 0: case 1: case 2: case 3:
                canvas->keyPressed(kKeys[in.below(static_cast<int>(std::size(kKeys)))]);
                break;
            case 4: canvas->keyReleased(kKeys[in.below(static_cast<int>(std::size(kKeys)))]); break;
            case 5: canvas->textTyped(in.below(2) ? std::string(kTexts[in.below(static_cast<int>(std::size(kTexts)))]) : in.text()); break;
            case 6: {
                const int x = in.coord(kWidth), y = in.coord(kHeight);
                canvas->pointerPressed(x / mGraphics::zoomLevel, y / mGraphics::zoomLevel);
                break;
            }
            case 7: {
                const int x = in.coord(kWidth), y = in.coord(kHeight);
                canvas->pointerDragged(x / mGraphics::zoomLevel, y / mGraphics::zoomLevel);
                break;
            }
            case 8: {
                const int x = in.coord(kWidth), y = in.coord(kHeight);
                canvas->pointerReleased(x / mGraphics::zoomLevel, y / mGraphics::zoomLevel);
                break;
            }
            case 9: case 10: {
                const int n = 1 + in.below(4);
                steps(n);
                stepsRun += n;
                break;
            }
            case 11: openDialog(in); break;
            case 12: openMenu(in); break;
            case 13: post(in); break;
            case 14: bubble(in); break;
            default: show(in.below(3)); break;
        }
        theForm->check();
    }
    // Let what is under way (a closing menu, a timed dialog) finish.
    steps(30);
    theForm->check();
    return 0;
}
