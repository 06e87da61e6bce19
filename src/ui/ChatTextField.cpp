#include "ui/ChatTextField.h"

#include <exception>
#include <string>

#include "framework/GameCanvas.h"
#include "framework/Main.h"
#include "framework/MyKeyMap.h"
#include "framework/Out.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "ui/Command.h"
#include "ui/IChatable.h"
#include "ui/ipKeyboard.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"

namespace {
constexpr int kReturnCode = -5;  // the game code of Return
}  // namespace

ChatTextField::ChatTextField() {
    tfChat.x = 16;
    tfChat.width = GameCanvas::getWidth() / mGraphics::zoomLevel - 32;
    tfChat.height = mScreen::itemHeight + 2;
    tfChat.maxLength = kMaxLength;
    tfChat.inputType = TField::INPUT_TYPE_ANY;
    const int w = GameCanvas::w, h = GameCanvas::h, cmdH = mScreen::cmdH;
    if (!Main::isPC) left = std::make_shared<Command>(mResources::chat, this, kChatAction, ActionObject{}, 1, h - cmdH + 1);
    right = std::make_shared<Command>(mResources::close, this, kCloseAction, ActionObject{}, w - 72, h - cmdH - 2);
    kbCommand = std::make_shared<Command>();
    // The link knows when the bar is gone, so a late keyboard text goes nowhere.
    kbCommand->kbCallback = [self = IActionListener::Ref(this)](const std::string& text) {
        if (auto* bar = self.get()) static_cast<ChatTextField*>(bar)->onKeyboardText(text);
    };
    sendCommand = std::make_shared<Command>(mResources::chat, this, kSendAction, ActionObject{}, 1, h - cmdH + 1);
}

std::shared_ptr<ChatTextField> ChatTextField::getInstance() {
    if (!instance) instance = std::make_shared<ChatTextField>();
    return instance;
}

bool ChatTextField::mayShow() const { return !GameCanvas::currentDialog; }

void ChatTextField::open(const std::string& recipient) {
    right->caption = mResources::close;
    to = recipient;
}

void ChatTextField::show() {
    isShow = true;
    returnPressed_ = false;
    tfChat.setFocus(true);
}

void ChatTextField::hide() {
    isShow = false;
    tfChat.setFocus(false);
}

void ChatTextField::startChat(const std::shared_ptr<IChatable>&, const std::string& recipient) {
    open(recipient);
    if (mayShow()) {
        show();
        if (!Main::isPC) ipKeyboard::openKeyboard("chat", ipKeyboard::TEXT, "", kbCommand);
    }
    tfChat.setText("");
    tfChat.hint = to;
    closeAfterSend = false;
}

void ChatTextField::startChatAutoClose(const std::shared_ptr<IChatable>&, const std::string& recipient, bool flag) {
    GameCanvas::clearKeyHeld();
    GameCanvas::clearKeyPressed();
    open(recipient);
    if (mayShow()) show();
    tfChat.setText("");
    tfChat.hint = to;
    closeAfterSend = flag;
}

void ChatTextField::startChatWithKey(int keyCode, const std::shared_ptr<IChatable>& l, const std::string& recipient) {
    open(recipient);
    tfChat.keyPressed(keyCode);
    if (!tfChat.text.empty() && mayShow()) {
        listener = l;
        show();
    }
    tfChat.setText("");
    tfChat.hint = to;
    tfChat.isFocus = true;
}

void ChatTextField::keyPressed(int keyCode) {
    if (isShow && Main::isPC) {
        if (keyCode == MyKeyMap::kEscapeCode) {
            // As the right soft key does in the game screen's tick: no key of the line acts after.
            if (right) right->execute();
            GameCanvas::clearKeyHeld();
            GameCanvas::clearKeyPressed();
            return;
        }
        // Return sends the line in the next tick: keys and text after it in the same frame are not
        // part of it. The tick gives the field its focus back.
        if (keyCode == kReturnCode) {
            returnPressed_ = true;
            tfChat.isFocus = false;
        }
        if (returnPressed_) return;
    }
    if (isShow) tfChat.keyPressed(keyCode);
    right->caption = Main::isPC || tfChat.text.empty() ? mResources::close : mResources::deleteWord;
}

bool ChatTextField::guardPassed() const { return mSystem::millisSinceEpoch() - lastSendTime >= kSendGuardMs; }

void ChatTextField::send(IChatable& l) {
    lastSendTime = mSystem::millisSinceEpoch();
    // The listener may reopen or clear the bar: the line and the recipient are taken first.
    const std::string text = tfChat.text, recipient = to;
    l.handleOwnChat(text, recipient);
    tfChat.setText("");
}

void ChatTextField::cancel() {
    hide();
    if (const auto l = listener.lock()) l->cancelChat();
}

void ChatTextField::perform(int actionId, const ActionObject&) {
    switch (actionId) {
        case kSendAction:
            if (const auto l = listener.lock()) {
                if (!guardPassed()) return;
                send(*l);
                tfChat.isFocus = false;
            }
            if (closeAfterSend && right) right->execute();
            break;
        case kCloseAction:
            if (Main::isPC) {
                tfChat.clearText();
                cancel();
            } else {
                tfChat.clear();
                if (tfChat.text.empty()) cancel();
            }
            break;
        case kChatAction:
            if (const auto l = listener.lock(); l && guardPassed()) {
                send(*l);
                right->caption = mResources::close;
            }
            break;
        default:
            break;
    }
}

void ChatTextField::onKeyboardText(const std::string& text) {
    // The keyboard is polled outside the canvas's update: a line the listener refuses with a
    // failure is dropped here.
    try {
        if (const auto l = listener.lock()) l->handleOwnChat(text, to);
    } catch (const std::exception& e) {
        Out::logError(std::string("ChatTextField.onKeyboardText: ") + e.what());
        return;
    }
    tfChat.setText("");
    right->caption = mResources::close;
}

void ChatTextField::update() {
    returnPressed_ = false;
    if (!isShow || !Main::isPC) return;
    tfChat.update();
    tfChat.isFocus = true;  // the desktop bar always has the focus
    // Text with no key before it goes to the focused field: the bar takes it back from a dialog's
    // field once the dialog is gone.
    if (!GameCanvas::currentDialog && !(TField::focused == &tfChat)) tfChat.setFocus(true);
}

void ChatTextField::paint(mGraphics& g) {
    g.setClip(0, -200, GameCanvas::w, GameCanvas::h + 200);
    if (isShow && Main::isPC) tfChat.paint(g);
}

void ChatTextField::close() {
    tfChat.setText("");
    hide();
}
