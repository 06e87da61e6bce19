#pragma once
#include <memory>

class Command;
class mGraphics;

// The base of every full-screen view; the canvas drives the current one.
class mScreen : public std::enable_shared_from_this<mScreen> {
public:
    std::shared_ptr<Command> left, center, right;  // soft keys, each may be absent

    static inline int itemHeight = 0;  // height of one text-field row
    static inline int cmdW = 0;        // width of a soft-key slot
    static inline int cmdH = 0;        // height of a soft-key slot
    static inline int keyTouch = -1;   // bar slot under the pointer: -1 none, 0 left, 1 centre, 2 right

    virtual ~mScreen() = default;
    // Every fixed step while no menu is showing: soft-key dispatch.
    virtual void handleKeys() {}
    // One key press routed by the canvas while no dialog is open.
    virtual void handleKeyPressed(int) {}
    virtual void update() {}
    // Makes this screen the current one; the previous one is told first.
    virtual void showScreen();
    virtual void onLeave() {}
    virtual void paint(mGraphics&) {}

    // 22 on touch layouts, else 24.
    static void initCommandHeight();
};
