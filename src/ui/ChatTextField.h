#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ui/IActionListener.h"
#include "ui/TField.h"

class Command;
class IChatable;
class mGraphics;

// The one chat input bar. It is opened for a recipient (a channel, a friend, a clan) and hands the
// entered line to its listener. On the desktop it is a text field near the bottom of the screen
// that types as every form's field does: the game screen hands it each key as it is pressed, and
// the host's text events bring the characters (TField::onTypedText). On phones it is not painted,
// and the on-screen keyboard titled "chat" delivers the finished text.
class ChatTextField : public IActionListener {
public:
    static constexpr int kChatAction = 8000;
    static constexpr int kCloseAction = 8001;
    static constexpr int kSendAction = 8002;
    static constexpr int64_t kSendGuardMs = 1000;  // the least time between two sends by command
    static constexpr int kMaxLength = 40;

    static inline std::shared_ptr<ChatTextField> instance;

    TField tfChat;
    bool isShow = false;               // the bar is open
    std::weak_ptr<IChatable> listener;  // receives the entered lines; installed by the game screen
    int64_t lastSendTime = 0;          // wall-clock ms of the last send by command
    std::shared_ptr<Command> left;     // "Chat" (phones only)
    std::shared_ptr<Command> center;   // set by the game screen
    std::shared_ptr<Command> right;    // "Close" or "Delete"
    std::shared_ptr<Command> kbCommand;    // hands the on-screen keyboard's text to onKeyboardText
    std::shared_ptr<Command> sendCommand;  // "Chat": sends the field's text
    std::string to;                    // the recipient, also the field's hint
    bool closeAfterSend = false;       // a send by command then runs the right command

    // The field and the commands are laid out for the screen size of this moment.
    ChatTextField();

    // The bar, created on first use.
    static std::shared_ptr<ChatTextField> getInstance();

    // Opens the bar for a recipient; on phones with the on-screen keyboard. The listener argument
    // does not replace the installed listener.
    void startChat(const std::shared_ptr<IChatable>& l, const std::string& to);
    // Opens the bar without the on-screen keyboard.
    void startChatAutoClose(const std::shared_ptr<IChatable>& l, const std::string& to, bool closeAfterSend);
    // Opens the bar by a first typed key; it stays hidden when the key types nothing. The typed
    // character is not kept.
    void startChatWithKey(int keyCode, const std::shared_ptr<IChatable>& l, const std::string& to);
    // A key pressed while the bar is open, at the time of the press: the field edits and types with
    // it. On the desktop Escape closes the bar as its right command does, and after Return, which
    // the game screen's tick sends, the field takes nothing more until that tick.
    void keyPressed(int keyCode);
    void perform(int actionId, const ActionObject& p) override;
    // The on-screen keyboard's finished text; sent at once, without the send guard.
    void onKeyboardText(const std::string& text);
    void update();
    void paint(mGraphics& g);
    // Clears the field and hides the bar without telling the listener.
    void close();

private:
    void open(const std::string& recipient);
    // Shows the bar with its field as the one that takes typed text.
    void show();
    // Hides the bar; its field takes no more text.
    void hide();
    bool mayShow() const;
    void send(IChatable& l);
    // Hides the bar and tells the listener that the chat was cancelled.
    void cancel();
    bool guardPassed() const;

    bool returnPressed_ = false;  // since the last tick
};
