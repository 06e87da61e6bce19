#pragma once
#include <memory>

class Command;
class mGraphics;

// The base of every full-screen view; the canvas drives the current one. It owns the three soft
// keys, turns soft-key presses and taps on the bottom bar into their actions and paints the bar.
class mScreen : public std::enable_shared_from_this<mScreen> {
public:
    std::shared_ptr<Command> left, center, right;  // soft keys, each may be absent

    static inline int itemHeight = 0;  // height of one text-field row
    static inline int cmdW = 0;        // width of a soft-key slot
    static inline int cmdH = 0;        // height of a soft-key slot
    // The touch control under the pointer: -1 none; the soft-key bar slots 0 left, 1 centre, 2
    // right; the HUD keys held, 3 jump, 4 left, 5 attack, 6 right, 10 HP potion, 11 MP potion,
    // 13 the task button, and 15 the chat button.
    static inline int keyTouch = -1;

    virtual ~mScreen() = default;
    // Every fixed step while no menu is showing: the fire key and taps run the soft keys.
    virtual void handleKeys();
    // One key press routed by the canvas while no dialog is open.
    virtual void handleKeyPressed(int) {}
    // Escape with no dialog or menu open: closes one level of what the screen shows, or nothing.
    virtual void escape() {}
    virtual void update() {}
    // Makes this screen the current one; the previous one is told first.
    virtual void showScreen();
    virtual void onLeave() {}
    // Paints the soft-key bar; screens paint their content first and call this last.
    virtual void paint(mGraphics& g);

    // Whether a tap on the soft-key bar (or on the command's own rectangle) fires c.
    static bool isCommandTouched(const std::shared_ptr<Command>& c);
    // 22 on touch layouts, else 24.
    static void initCommandHeight();

    // Left, top, width and height of bar slot 0 (left), 1 (centre) or 2 (right).
    struct Slot {
        int x, y, w, h;
    };
    static Slot barSlot(int slot);
    // The commands the bar shows now, left to right; all absent while a dialog or the menu covers
    // the screen.
    struct BarCommands {
        std::shared_ptr<Command> left, center, right;
    };
    BarCommands barCommands() const;

protected:
    // The moving backdrop of the login-flow screens: set-up when shown, one step per update, and
    // the paint under their content.
    void showWithBackdrop();
    static void updateBackdrop();
    static void paintBackdrop(mGraphics& g);
};
