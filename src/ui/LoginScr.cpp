/*
 * Runs the account form in two modes that share one set of text fields: login with two fields,
 * registration with four. isRegister decides which fields are updated, typed into and painted, and
 * which command sits on the soft keys. Buttons, menu entries and dialog answers come back as
 * action ids to perform(), which calls the matching method. The OK button of the login form only
 * hands the typed account to the server screen, while doLogin() itself connects and sends the
 * request. Network requests here follow one order: wait box, connect, then the Service calls.
 */
#include "ui/LoginScr.h"

#include <algorithm>
#include <exception>

#include "framework/Config.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Image.h"
#include "framework/Main.h"
#include "framework/MyVector.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "framework/Sound.h"
#include "framework/TouchScreenKeyboard.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "net/Service.h"
#include "net/Session_ME.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/LanguageScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "ui/Paint.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/TileMap.h"

namespace {

// Distance between the tops of two stacked fields. The closed-keyboard branch of update() spells
// the same step out as -5, +30 and +65, so change both together.
constexpr int kFieldStep = 35;
// Texts of the form that the text table does not hold.
constexpr const char* kContactTitle = "Email/số di động";
// Not a refusal: the dialog with this text offers to go on without a contact.
constexpr const char* kContactMissing =
    "Bạn chưa nhập Email/số di động, Email/số di động giúp bạn lấy lại mật khẩu khi mất mật khẩu";
constexpr const char* kAskResetPassword = "Bạn có muốn reset mật khẩu?";

// k indexes keysPressed directly, so it has to be a valid slot of that array.
bool pressed(int k) { return GameCanvas::keysPressed[static_cast<size_t>(k)]; }

// The target is GameCanvas, not the form, so this answer never reaches LoginScr::perform.
std::shared_ptr<Command> closeCommand(const std::string& caption) {
    return std::make_shared<Command>(caption, GameCanvas::instance, GameCanvas::kCloseAction, ActionObject{});
}

// Row 1 of the table serves PCs and row 0 the other platforms. A missing row yields the static
// empty list, which keeps the returned reference valid; pickTip() then changes nothing.
const std::vector<std::string>& tips() {
    static const std::vector<std::string> none;
    const auto& table = mResources::tipTable;
    const size_t kind = Main::isPC ? 1 : 0;
    return kind < table.size() ? table[kind] : none;
}

// Used for the login and for comparing the device id word, so outer blanks and ASCII case don't
// matter there: " AbC " becomes "abc". Registration sends the texts as typed.
std::string normalised(const std::string& s) { return platform::toLowerAscii(platform::trim(s)); }

}  // namespace

// ---------------------------------------------------------------- construction

LoginScr::LoginScr() {
    const int W = GameCanvas::w, H = GameCanvas::h;
    fieldTop = H / 2 - mScreen::itemHeight - 5;
    // On screens up to 160 high the stack starts at 20 instead of hanging from the middle.
    nextFieldY = H <= 160 ? 20 : fieldTop;
    // W = 320 gives 290, cut to 155; W = 170 gives 140; W = 160 gives 130, raised to 135.
    fieldWidth = std::clamp(W - 30, 135, 155);

    logo = GameCanvas::loadImage(Main::isAppTeam ? "/tt" : "/tt1");
    // The form created last is the registered one; the destructor relies on that.
    instance = this;
    // The clock picks a background from 0 to 8. 5 and 6 are folded into 4, so 4 comes up for three
    // of the nine remainders.
    int bg = static_cast<int>(platform::wallClockMs() % 9);
    if (bg == 5 || bg == 6) bg = 4;
    TileMap::bgID = static_cast<sbyte>(bg);
    GameScr::setupLayout(1);
    GameScr::cameraX = 100;

    // Each call moves nextFieldY one step down, so the order of the calls below is the order on
    // screen. With H = 160 the tops are 20, 55, 90 and 125.
    auto field = [&](const std::string& title, int type) {
        auto f = std::make_shared<TField>();
        f->x = W / 2 - 77;
        f->y = nextFieldY;
        f->width = fieldWidth;
        f->height = mScreen::itemHeight + 2;
        f->keyboardTitle = title;
        f->inputType = type;
        nextFieldY += kFieldStep;
        return f;
    };
    tfUser = field(mResources::account, TField::INPUT_TYPE_ALPHANUMERIC);
    tfUser->setFocus(true);
    tfPass = field(mResources::password, TField::INPUT_TYPE_PASSWORD);
    tfPass2 = field(mResources::reInputPassword, TField::INPUT_TYPE_PASSWORD);
    tfEmail = field(kContactTitle, TField::INPUT_TYPE_ALPHANUMERIC);
    cmdDoneUser = std::make_shared<Command>("", this, kUserDoneAction, ActionObject{});
    cmdDonePass = std::make_shared<Command>("", this, kPasswordDoneAction, ActionObject{});
    cmdDonePass2 = std::make_shared<Command>("", this, kPassword2DoneAction, ActionObject{});

    remember = true;
    // The record holds 1 after a login with remember on and 2 after one with it off. Any other
    // value leaves remember on and doesn't set rememberedOnce. That flag is static, so it outlives
    // this form.
    const int check = RMS::loadInt("check");
    if (check == 2) remember = false;
    if (check == 1) rememberedOnce = true;

    if (!SelectServerScr::account.empty()) {
        // A guest account isn't shown: its fields stay blank, so the player can type a real
        // account.
        if (SelectServerScr::isGuestAccount(SelectServerScr::account)) {
            tfUser->setText("");
            tfPass->setText("");
        } else {
            tfUser->setText(SelectServerScr::account);
            tfPass->setText(SelectServerScr::password);
        }
    }
    // Has to follow the block above: a stored login replaces the account taken from the server
    // screen, and also fills the fields left blank for a guest.
    loadRememberedLogin();
    focus = 0;

    cmdLogin = std::make_shared<Command>(mResources::ok, this, kLoginAction, ActionObject{});
    cmdRemember = std::make_shared<Command>(mResources::remember, this, kRememberAction, ActionObject{});
    cmdRegisterOk = std::make_shared<Command>(mResources::ok, this, kRegisterAction, ActionObject{});
    cmdForgetPassword = std::make_shared<Command>(mResources::forgetPassword, this, kRetrieveAction, ActionObject{});
    cmdChangePassword = std::make_shared<Command>(mResources::changePassword, this, kRetrieveAction, ActionObject{});
    cmdLeft = std::make_shared<Command>(mResources::forgetPassword, this, kAskPasswordResetAction, ActionObject{});
    left = cmdLeft;
    // Starting layout only. update() sets the centre command again on each tick, and on touch
    // screens the right one too.
    if (GameCanvas::isTouch && W >= 320) {
        center = nullptr;
        right = cmdLogin;
    } else {
        center = cmdLogin;
        right = tfUser->clearCommand;
    }
}

// A newer form may have registered itself before this one dies; the check keeps its pointer from
// being wiped.
LoginScr::~LoginScr() {
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- remembered login

void LoginScr::loadRememberedLogin() {
    if (!remember) return;
    // Called from the constructor, so a failing store is logged and the form still opens with the
    // texts it already has.
    try {
        const auto login = RMS::loadLogin();
        if (!login) return;
        tfUser->setText(login->first);
        tfPass->setText(login->second);  // empty where no keyring remembered it
    } catch (const std::exception& e) {
        Out::logError(std::string("LoginScr.loadRememberedLogin: ") + e.what());
    }
}

// Called by doLogin() once the request is sent. With remember off, the empty pair overwrites an
// earlier login so that it doesn't linger. The texts are stored as typed, not in the normalised
// form that was sent.
void LoginScr::saveRememberedLogin() {
    RMS::saveInt("check", remember ? 1 : 2);
    if (remember)
        RMS::saveLogin(tfUser->text, tfPass->text);
    else
        RMS::saveLogin("", "");
}

// ---------------------------------------------------------------- showing

void LoginScr::loadBackdrop() {
    GameScr::viewHeight = GameCanvas::h;
    GameCanvas::loadedBgType = -100;
    // TileMap::bgID is the number drawn in the constructor unless something has changed it since;
    // bgType 2 takes background 0 instead.
    GameCanvas::loadBackground(GameCanvas::bgType == 2 ? 0 : TileMap::bgID);
}

void LoginScr::showScreen() {
    isRegister = false;
    // -1 means no choice is stored yet: sound is switched on and recorded as 1. 2 means off and 1
    // means on, the same values that kSoundAction writes.
    const int sound = RMS::loadInt("isSound");
    if (sound == -1) {
        RMS::saveInt("isSound", 1);
        Sound::isEnabled = true;
    } else if (sound == 2) {
        Sound::isEnabled = false;
        Sound::muted = true;
    } else if (sound == 1) {
        Sound::isEnabled = true;
    }
    // The id is made once and kept; later showings find the record and leave it alone.
    if (!RMS::loadString("random")) RMS::saveString("random", SelectServerScr::makeRandomId());
    loadBackdrop();
    mScreen::showScreen();
    GameScr::instance = nullptr;
    // A fresh menu replaces the old one, so entries opened on the previous screen don't carry
    // over. Where no menu exists, none is made.
    if (GameCanvas::menu) GameCanvas::menu = std::make_shared<Menu>();
    GameCanvas::isGPRS = false;
    const auto kind = platform::platformKind();
    GameScr::isOnScreenPad = kind == platform::PlatformKind::Android || kind == platform::PlatformKind::IPhone;
    // Login without a key press, on anything but a PC. The host must be set before doLogin(),
    // which connects at once; without a "lastServer" record the current host stays. doLogin()
    // still stops by itself when a field is blank.
    if (rememberedOnce && !Main::isPC) {
        if (const auto last = RMS::loadString("lastServer")) GameMidlet::host = *last;
        doLogin();
    }
    Sound::stopAll();
    Sound::play(Sound::sound0, 0.5F);
    if (Main::isPC) {
        // The account field shows the caret and takes what is typed from the first frame on.
        focus = 0;
        focusField(0);
    }
    // Made anew because showScreen(bool) may have left cmdLeft as the way back to the game, and
    // leaveRegisterMode() puts cmdLeft back on the left key.
    cmdLeft = std::make_shared<Command>(mResources::forgetPassword, this, kAskPasswordResetAction, ActionObject{});
    left = cmdLeft;
}

// Skips the sound settings, the random id and the automatic login of the other overload. The left
// key leads back to the game here, whereas after enterRegisterMode() it leads back to the two
// login fields.
void LoginScr::showScreen(bool registerMode) {
    isRegister = registerMode;
    loadBackdrop();
    mScreen::showScreen();
    GameScr::instance = nullptr;
    if (GameCanvas::menu) GameCanvas::menu = std::make_shared<Menu>();
    GameCanvas::isGPRS = false;
    cmdLeft = std::make_shared<Command>(mResources::cancel, this, kBackToGameAction, ActionObject{});
    left = cmdLeft;
}

// ---------------------------------------------------------------- login

void LoginScr::pickTip(int index) {
    // With no tips tipIndex stays at -1, which also keeps update() from rotating them.
    const auto& list = tips();
    if (list.empty()) return;
    // Wraps any non-negative index: with 7 tips, index 23 gives tip 2. Callers can therefore pass
    // a tick count or the current index plus one.
    tipIndex = index % static_cast<int>(list.size());
    // paint() centres the lines, so this leaves margins of 20 on each side on a PC and 50
    // elsewhere.
    const int width = GameCanvas::w - (Main::isPC ? 40 : 100);
    if (mFont::font10) tipLines = mFont::font10->wrapToArray(list[static_cast<size_t>(tipIndex)], width);
}

void LoginScr::doLogin() {
    // The tick count serves as a varying start index. The tip shows up behind the wait box, since
    // paint() draws tips while a dialog is open.
    pickTip(GameCanvas::gameTick);
    const std::string user = normalised(tfUser->text);
    const std::string pass = normalised(tfPass->text);
    // Typing the configured word as the account shows the device id and ends here, before anything
    // is sent. Both sides are normalised, so case and outer blanks don't count.
    if (user == normalised(Config::get("deviceIdWord", "qarnvelt"))) {
        GameCanvas::showOkDialog("IMEI : " + Main::IMEI);
        return;
    }
    if (user.empty()) return;
    // A missing password isn't reported; the cursor moves to that field instead, and the right key
    // becomes its clear command.
    if (pass.empty()) {
        focus = 1;
        tfUser->setFocus(false);
        tfPass->setFocus(true);
        right = tfPass->clearCommand;
        return;
    }
    GameCanvas::showWaitDialog(mResources::loggingIn);
    GameCanvas::connect(0);
    Service& service = Service::getInstance();
    // The client info goes out before the login request; registerAccount() keeps the same order.
    service.sendClientInfo();
    service.requestLogin(user, pass, kVersion);
    // From here on paint() shows the traffic text in the corner instead of the version.
    loginStarted = true;
    saveRememberedLogin();
    focus = 0;
}

// ---------------------------------------------------------------- per tick

std::vector<TField*> LoginScr::shownFields() const {
    // The order must match the hints array in paint(), which is read with the same index. The raw
    // pointers are borrowed from the form's members and are meant for use within one call.
    if (isRegister) return {tfUser.get(), tfPass.get(), tfPass2.get(), tfEmail.get()};
    return {tfUser.get(), tfPass.get()};
}

void LoginScr::update() {
    GameScr::cameraX += 1;
    // Scrolls the backdrop by 1 per tick. With w = 320 the limit is 1060, so tick by tick it
    // reaches 1061 and jumps back to 60.
    if (GameScr::cameraX > 3 * GameCanvas::w + 100) GameScr::cameraX = 60;
    for (TField* f : shownFields()) f->update();

    // Set on each tick, so on touch screens this overrides the clear command that focusField()
    // puts on the right key. Without touch, registration takes precedence over the remember entry
    // at focus 2.
    if (GameCanvas::isTouch) {
        center = nullptr;
        right = isRegister ? cmdRegisterOk : cmdLogin;
    } else if (isRegister) {
        center = cmdRegisterOk;
    } else if (focus == 2) {
        // The caption names what a press will do, not the present state.
        cmdRemember->caption = remember ? mResources::skipWord : mResources::remember;
        center = cmdRemember;
    } else {
        center = cmdLogin;
    }

    // tipIndex is negative until doLogin() has picked a first tip, so the rotation every 100 ticks
    // starts only then.
    if (tipIndex >= 0 && GameCanvas::gameTick % 100 == 0) pickTip(tipIndex + 1);

    if (TouchScreenKeyboard::isOpened) {
        const int target = (GameCanvas::h / 2 - 60) / 2;
        const int d = target - fieldTop;
        // Halves the remaining distance on each tick so that the fields glide up. 1 / 2 is 0 in
        // integers, so a last step of 1 is taken whole; otherwise the fields would stop one pixel
        // short. From 60 to a target of 50: 55, 53, 52, 51, 50.
        fieldTop += std::abs(d) == 1 ? d : d / 2;
        tfUser->y = fieldTop;
        tfPass->y = fieldTop + kFieldStep;
        tfPass2->y = fieldTop + 2 * kFieldStep;
    } else {
        const int a = GameCanvas::h / 2 - mScreen::itemHeight;
        tfUser->y = a - 5;
        tfPass->y = a + 30;
        tfPass2->y = a + 65;
    }
}

// Indexes 2 and 3 name text fields only in registration. In login mode they select none: each
// field loses its focus and the right key is emptied.
void LoginScr::focusField(int index) {
    TField* fields[] = {tfUser.get(), tfPass.get(), tfPass2.get(), tfEmail.get()};
    TField* chosen = nullptr;
    if (index == 0 || index == 1 || (isRegister && (index == 2 || index == 3))) chosen = fields[index];
    for (TField* f : fields) f->setFocus(f == chosen);
    right = chosen ? chosen->clearCommand : nullptr;
}

void LoginScr::handleKeys() {
    // A command run below may replace this screen; the extra reference keeps the object alive
    // until the method returns.
    const auto self = weak_from_this().lock();
    const bool up = pressed(2) || pressed(24);
    // Up wins when both directions are pressed in the same tick.
    const bool down = !up && (pressed(8) || pressed(25) || pressed(32));
    if (up || down) {
        focus += up ? -1 : 1;
        // The ring has four stops in both modes, 3 being followed by 0. In login mode stop 2 is
        // the remember switch.
        if (focus < 0) focus = 3;
        if (focus > 3) focus = 0;
        GameCanvas::clearKeyPressed();
        focusField(focus);
    }
    if (GameCanvas::isPointerJustReleased) {
        auto inside = [](const TField& f) { return GameCanvas::isPointerInRect(f.x, f.y, f.width, f.height); };
        if (inside(*tfUser)) {
            focus = 0;
        } else if (inside(*tfPass)) {
            focus = 1;
        } else {
            // A release outside the first two fields selects stop 2. In login mode it flips
            // remember only inside the 90 by 35 area near the screen's middle.
            focus = 2;
            if (!isRegister && GameCanvas::isPointerInRect(tfUser->x - 30, GameCanvas::h / 2 + 40, 90, 35))
                remember = !remember;
        }
    }
    // Key 5 runs the right command on a PC. The local copy keeps that command alive should running
    // it assign a new one to right.
    if (Main::isPC && pressed(5))
        if (const auto r = right) r->execute();
    mScreen::handleKeys();
    // Cleared after the base class has seen the keys, so one press isn't handled again on the next
    // tick.
    GameCanvas::clearKeyPressed();
}

// At most one shown field gets the key, the first with focus; the base class gets it in either
// case.
void LoginScr::handleKeyPressed(int key) {
    for (TField* f : shownFields())
        if (f->isFocus) {
            f->keyPressed(key);
            break;
        }
    mScreen::handleKeyPressed(key);
}

void LoginScr::paint(mGraphics& g) {
    g.setColor(0);
    g.fillRect(0, 0, GameCanvas::w, GameCanvas::h);
    GameCanvas::paintBackground(g);
    const int W = GameCanvas::w, H = GameCanvas::h;
    // While a dialog is open the tip takes the place of the whole form, one line every 10 pixels,
    // starting at the height of the frame's top.
    if (GameCanvas::currentDialog) {
        if (mFont::font10 && mFont::font12)
            for (size_t i = 0; i < tipLines.size(); ++i)
                mFont::font10->drawString(g, tipLines[i], W / 2, tfUser->y - 15 + 10 * static_cast<int>(i),
                                          mFont::CENTER, *mFont::font12);
    } else {
        // The top edge is 15 above the first field. The last field starts at 15 + 35 = 50 of 95
        // for a login and at 15 + 3 * 35 = 120 of 155 for a registration, going by the field step.
        if (GameCanvas::painter) GameCanvas::painter->paintFrame(W / 2 - 92, tfUser->y - 15, 184, isRegister ? 155 : 95, g);
        if (H > 160 && logo)
            g.drawImage(logo, W / 2, tfUser->y - 45 + (H <= 220 ? 5 : 0), mGraphics::HCENTER | mGraphics::VCENTER);
        const auto fields = shownFields();
        for (TField* f : fields) f->paint(g);
        // Back to the full screen, so that a clip set while painting a field doesn't cut the hints
        // and texts that follow.
        g.setClip(0, 0, W, H);
        if (W > 200) {
            const std::string hints[] = {mResources::account, mResources::password, mResources::reInput, kContactTitle};
            for (size_t i = 0; i < fields.size(); ++i) {
                const TField& f = *fields[i];
                // Hints stand inside the boxes, so they are drawn only while a box is empty.
                if (!f.text.empty()) continue;
                const auto& font = f.isFocus ? mFont::font12 : mFont::font7;
                if (font) font->drawString(g, hints[i], f.x + 7, f.y + 6, mFont::LEFT);
            }
        }
    }
    if (mFont::font12)
        mFont::font12->drawString(g, loginStarted ? Session_ME::instance()->trafficText() : kVersion, W - 5, 5,
                                  mFont::RIGHT);
    mScreen::paint(g);
}

// ---------------------------------------------------------------- actions

void LoginScr::enterRegisterMode() {
    isRegister = true;
    tfPass2->setFocus(false);
    tfEmail->setFocus(false);
    tfPass->setFocus(false);
    tfUser->setFocus(true);
    right = tfUser->clearCommand;
    // cmdLeft itself isn't touched, because leaveRegisterMode() needs it to restore the left key.
    left = std::make_shared<Command>(mResources::cancel, this, kLeaveRegisterAction, ActionObject{});
}

void LoginScr::leaveRegisterMode() {
    isRegister = false;
    tfPass2->setFocus(false);
    tfPass->setFocus(false);
    tfUser->setFocus(true);
    right = tfUser->clearCommand;
    left = cmdLeft;
}

// The checks run in order and stop at the first failure. A missing contact merely asks, and both
// the "continue" and the "accept" answer lead to kCreateAccountAction, which sends the form
// without checking it again.
void LoginScr::checkRegister() {
    const std::string& account = tfUser->text;
    auto refuse = [](const std::string& text) { GameCanvas::showOkDialog(text); };
    if (account.empty()) return refuse(mResources::accountNameMissing);
    // Decoded first so that whole characters are tested, not the bytes of a multi-byte one.
    for (char32_t c : platform::decodeUtf8(account))
        if (!TField::isLetterOrDigit(c)) return refuse(mResources::accountNoSpecialChars);
    if (tfPass->text.empty()) return refuse(mResources::passwordMissing);
    if (tfPass2->text.empty()) return refuse(mResources::passwordsDiffer);
    if (tfUser->length() < 5) return refuse(mResources::accountNameTooShort);
    if (tfPass->text != tfPass2->text) return refuse(mResources::wrongPassword);
    if (tfEmail->text.empty()) {
        GameCanvas::showChoiceDialog(
            kContactMissing,
            std::make_shared<Command>(mResources::continueWord, this, kCreateAccountAction, ActionObject{}),
            closeCommand(mResources::no));
        return;
    }
    const auto& rule = mResources::registerRuleLines;
    // The account name goes between the two rule lines; a missing line counts as empty text.
    const std::string text = (rule.size() > 0 ? rule[0] : "") + account + (rule.size() > 1 ? rule[1] : "");
    if (!GameCanvas::msgDlg) return;
    GameCanvas::msgDlg->setup(text,
                              std::make_shared<Command>(mResources::accept, this, kCreateAccountAction, ActionObject{}),
                              nullptr, closeCommand(mResources::cancel));
    GameCanvas::msgDlg->show();
}

// Shared first half of the account requests; the caller sends its own request afterwards. The host
// chosen before is replaced by the first server of the language, or kept when that index is out of
// range.
void LoginScr::connectForAccount(const std::string& waitText) {
    const int first = GameMidlet::firstServerOfLanguage();
    if (first >= 0 && first < static_cast<int>(GameMidlet::serverHosts.size()))
        GameMidlet::host = GameMidlet::serverHosts[static_cast<size_t>(first)];
    GameCanvas::showWaitDialog(mResources::connecting);
    GameCanvas::connect(0);
    GameCanvas::showWaitDialog(waitText);
}

// Reached through kCreateAccountAction. Password and contact are read from the fields at this
// moment, and the contact may be empty.
void LoginScr::registerAccount(const std::string& account) {
    connectForAccount(mResources::registering);
    Service& service = Service::getInstance();
    service.sendClientInfo();
    service.requestRegister(account, tfPass->text, tfEmail->text);
}

// The route for PCs, and for the single-box dialog: only the account name is sent.
void LoginScr::requestForgotPassword(const std::string& account) {
    GameMidlet::smsPrefix = mResources::smsRetrievePrefix;
    connectForAccount(mResources::pleaseWait);
    Service::getInstance().requestForgotPassword(account);
}

// The route for other platforms, where the player has already typed the new password, so it goes
// along with the account.
void LoginScr::requestRecoverAccount(const std::string& account, const std::string& password) {
    GameMidlet::smsPrefix = mResources::smsRetrievePrefix;
    connectForAccount(mResources::pleaseWait);
    Service::getInstance().requestRecoverAccount(account, password);
}

void LoginScr::showOptionsMenu() {
    MyVector<std::shared_ptr<Command>> list;
    auto add = [&](const std::string& caption, int id) {
        list.add(std::make_shared<Command>(caption, this, id, ActionObject{}));
    };
    if (Main::isPC) {
        add(mResources::controlMethod1, kKeyLayout1Action);
        add(mResources::controlMethod2, kKeyLayout2Action);
        // The caption offers the other setting: at zoom level 1 the entry reads as the high one.
        add(mGraphics::zoomLevel == 1 ? mResources::highConfig : mResources::lowConfig, kAskResizeAction);
    } else {
        add(mResources::touchKeys, kTouchKeysAction);
        add(mResources::analogKeys, kAnalogKeysAction);
    }
    // Like the remember caption, this names the state that a press leads to.
    add(mResources::soundLabel + (Sound::isEnabled ? mResources::off : mResources::on), kSoundAction);
    add(mResources::areaWord, kChangeAreaAction);
    // Offered only while this form is the screen on show, as the menu can also be opened over
    // another one.
    if (GameCanvas::currentScreen.get() == this) add(mResources::clearCache, kClearCacheAction);
    if (GameCanvas::menu) GameCanvas::menu->open(list, 0);
}

void LoginScr::askConnectionType() {
    GameCanvas::showChoiceDialog(mResources::askNetworkOperator,
                                 std::make_shared<Command>("3G/Wifi", this, kConnectionWifiAction, ActionObject{}),
                                 std::make_shared<Command>("GPRS", this, kConnectionGprsAction, ActionObject{}));
}

// n is the action id less kConnectionWifiAction: 0 stores 2 and clears isGPRS, 1 stores 1 and sets
// it.
void LoginScr::setConnectionType(int n) {
    GameCanvas::isGPRS = n % 2 != 0;
    RMS::saveInt("isGPRS", n % 2 != 0 ? 1 : 2);
}

void LoginScr::askResize() {
    GameCanvas::showChoiceDialog(mResources::askExitResizeScreen +
                                     (mGraphics::zoomLevel == 1 ? mResources::small : mResources::large),
                                 std::make_shared<Command>(mResources::yes, this, kResizeAction, ActionObject{}),
                                 closeCommand(mResources::no));
}

// Zoom level 1 stores 0 and any other level stores 1. The record is written before the app exits,
// so the next start can read it. Fullscreen is left before the size is set; without a host both
// steps are skipped.
void LoginScr::resize() {
    const bool small = mGraphics::zoomLevel == 1;
    RMS::saveInt("levelScreenKN", small ? 0 : 1);
    const auto [w, h] = Main::windowSizeFor(small ? 0 : 1);
    if (auto* host = platform::Host::current()) {
        host->setFullscreen(false);
        host->setWindowSize(w, h);
    }
    GameMidlet::exitApp();
}

void LoginScr::exitToChangeArea() {
    LanguageScr::saveLanguage(-1);  // the next start asks for the language again
    GameCanvas::closeDialog();
    GameMidlet::closeAndExit();
}

// A PC asks for the account name alone and answers with kRetrieveAccountAction. Other platforms
// also ask for a new password and answer with kChangePasswordAction.
void LoginScr::showRetrieveDialog() {
    if (Main::isPC) {
        if (GameCanvas::inputDlg)
            GameCanvas::inputDlg->show(
                mResources::accountName,
                std::make_shared<Command>(mResources::ok, this, kRetrieveAccountAction, ActionObject{}),
                TField::INPUT_TYPE_ANY);
        return;
    }
    if (!GameCanvas::input2Dlg) return;
    GameCanvas::input2Dlg->setLabels(mResources::accountName, mResources::newPasswordLabel);
    // The new password is typed masked.
    GameCanvas::input2Dlg->show(
        mResources::infoCaption, closeCommand(mResources::close),
        std::make_shared<Command>(mResources::ok, instance, kChangePasswordAction, ActionObject{}),
        TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_PASSWORD);
}

void LoginScr::perform(int actionId, const ActionObject&) {
    // An action may replace this screen (the server screen rebuilds the login flow).
    const auto self = weak_from_this().lock();
    // Exceptions from an action end here in the log, so they don't reach the code that ran the
    // command.
    try {
        switch (actionId) {
            case kRegisterModeAction: enterRegisterMode(); break;
            case kWebsiteAction: GameMidlet::platformRequest(Config::get("websiteUrl")); break;
            case kOptionsAction:
            case kOptionsMenuAction: showOptionsMenu(); break;
            case kConnectionTypeAction: askConnectionType(); break;
            case kSoundAction:
                Sound::isEnabled = !Sound::isEnabled;
                if (!Sound::isEnabled) {
                    RMS::saveInt("isSound", 2);
                    Sound::muted = true;
                    Sound::stopAll();
                } else {
                    RMS::saveInt("isSound", 1);
                    Sound::muted = false;
                    // Switching sound on restarts the music only if this form is the current
                    // screen; over another screen just the setting changes.
                    if (GameCanvas::currentScreen.get() == this) Sound::play(Sound::sound0, 0.5F);
                }
                break;
            case kChangeAreaAction:
                GameCanvas::showChoiceDialog(
                    mResources::askExitToChangeArea,
                    std::make_shared<Command>(mResources::accept, this, kChangeAreaConfirmedAction, ActionObject{}),
                    closeCommand(mResources::no));
                break;
            case kClearCacheAction: RMS::clearGameData(); break;
            case kLoginAction:
                // The login itself isn't sent here: the texts are left for the server screen. If
                // either field is empty, the values pending from before stay, and the screen opens
                // all the same.
                if (!tfUser->text.empty() && !tfPass->text.empty()) {
                    SelectServerScr::pendingAccount = tfUser->text;
                    SelectServerScr::pendingPassword = tfPass->text;
                }
                if (GameCanvas::selectServerScr) GameCanvas::selectServerScr->showScreen();
                break;
            case kRememberAction: remember = !remember; break;
            case kRegisterAction: checkRegister(); break;
            case kPasswordResetPageAction:
            case kPasswordResetConfirmedAction: GameMidlet::platformRequest(Config::get("passwordResetUrl")); break;
            case kRetrieveAction: showRetrieveDialog(); break;
            case kAskPasswordResetAction:
                GameCanvas::showChoiceDialog(
                    kAskResetPassword,
                    std::make_shared<Command>(mResources::ok, this, kPasswordResetConfirmedAction, ActionObject{}),
                    closeCommand(mResources::no));
                break;
            case kConnectionWifiAction:
            case kConnectionGprsAction:
                setConnectionType(actionId - kConnectionWifiAction);
                GameCanvas::closeDialog();
                break;
            case kCreateAccountAction: registerAccount(tfUser->text); break;
            // The done keys walk from account to password, and in registration on to the repeat
            // and the contact.
            case kUserDoneAction:
                tfUser->setFocus(false);
                tfPass->setFocusWithKeyboard(true);
                break;
            case kPasswordDoneAction:
                tfPass->setFocus(false);
                if (isRegister) tfPass2->setFocusWithKeyboard(true);
                break;
            case kPassword2DoneAction:
                tfPass2->setFocus(false);
                tfEmail->setFocusWithKeyboard(true);
                break;
            case kLeaveRegisterAction: leaveRegisterMode(); break;
            case kGraphicsNormalAction:
            case kGraphicsLowAction:
                // 10041 - 10041 stores 0 and 10042 - 10041 stores 1, so the two ids must stay
                // adjacent.
                RMS::saveInt("lowGraphic", actionId - kGraphicsNormalAction);
                GameCanvas::showActionDialog(mResources::pleaseRestart, GameCanvas::kExitAction, {});
                break;
            case kTouchKeysAction:
            case kAnalogKeysAction:
                RMS::saveInt("isSoftKey", actionId == kTouchKeysAction ? 1 : 2);
                GameScr::useTouchButtons = actionId == kTouchKeysAction;
                break;
            case kAskResizeAction: askResize(); break;
            case kResizeAction: resize(); break;
            case kChangeAreaConfirmedAction:
                GameCanvas::closeDialog();
                exitToChangeArea();
                break;
            case kClearLanguageAction:
                // Stores the current language, unlike kChangeAreaConfirmedAction, which stores -1.
                LanguageScr::saveLanguage(mResources::language);
                RMS::clearGameData();
                GameCanvas::showActionDialog(mResources::restartGame, GameCanvas::kExitAction, {});
                break;
            case kRetrieveAccountAction:
                // The text is copied before the dialog closes, and an absent dialog or box counts
                // as an empty name.
                retrieveAccount = GameCanvas::inputDlg && GameCanvas::inputDlg->tfInput ? GameCanvas::inputDlg->tfInput->text : "";
                GameCanvas::closeDialog();
                if (retrieveAccount.empty())
                    GameCanvas::showOkDialog(mResources::accountNameMissing);
                else
                    requestForgotPassword(retrieveAccount);
                break;
            case kBackToGameAction: GameScr::getInstance()->showScreen(); break;
            case kRetrieveByNumberAction:
            case kChangePasswordAction: {
                // Both ids read the same two boxes, but the first box means a number for one and
                // an account for the other. The texts are copied before the dialog is closed.
                const auto& dlg = GameCanvas::input2Dlg;
                const std::string first = dlg && dlg->tf1 ? dlg->tf1->text : "";
                const std::string second = dlg && dlg->tf2 ? dlg->tf2->text : "";
                newPassword = second;
                GameCanvas::closeDialog();
                if (actionId == kRetrieveByNumberAction) {
                    // retrieveAccount isn't set on this path; the question below uses the name
                    // entered earlier.
                    retrieveNumber = first;
                    if (retrieveNumber.empty() || newPassword.empty()) {
                        GameCanvas::showOkDialog(mResources::passwordMissing);
                    } else {
                        GameCanvas::showChoiceDialog(
                            mResources::replace(mResources::askChangePasswordOf, retrieveAccount),
                            std::make_shared<Command>("", this, kRecoverAccountAction, ActionObject{}),
                            std::make_shared<Command>("", this, kRecoverNeedsPhoneAction, ActionObject{}));
                    }
                    break;
                }
                retrieveAccount = first;
                if (retrieveAccount.empty()) {
                    GameCanvas::showOkDialog(mResources::accountNameMissing);
                } else if (newPassword.empty()) {
                    GameCanvas::showOkDialog("");
                } else {
                    // Goes straight on with the two values just stored, which
                    // kRecoverAccountAction reads from the members.
                    perform(kRecoverAccountAction, {});
                }
                break;
            }
            case kRecoverAccountAction:
                GameCanvas::closeDialog();
                if (Main::isPC)
                    requestForgotPassword(retrieveAccount);
                else
                    requestRecoverAccount(retrieveAccount, newPassword);
                break;
            case kRecoverNeedsPhoneAction:
                GameCanvas::showOkDialog(mResources::replace(mResources::retrieveNeedsPhoneOf, retrieveAccount));
                break;
            case kKeyLayout1Action:
            case kKeyLayout2Action:
                // The record and the flag change together: layout 1 stores 1 and clears
                // isAltKeyLayout, layout 2 stores 2 and sets it.
                RMS::saveInt("mapKey", actionId == kKeyLayout1Action ? 1 : 2);
                GameCanvas::isAltKeyLayout = actionId == kKeyLayout2Action;
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        Out::logError(std::string("LoginScr.perform: ") + e.what());
    }
}
