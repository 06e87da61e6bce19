#pragma once
#include <memory>

class Command;
class mGraphics;

// A dialog drawn over the current screen; it takes the keys instead of it. The canvas owns one
// shared instance of each kind and makes at most one current (GameCanvas::currentDialog).
class Dialog : public std::enable_shared_from_this<Dialog> {
public:
    // The soft keys: the fire key runs the centre, the left and right soft keys the others.
    std::shared_ptr<Command> left, center, right;

    virtual ~Dialog() = default;
    // Undoes the translation, clips to the screen and paints the soft-key bar.
    virtual void paint(mGraphics& g);
    // Marks the game key of the code pressed and held; codes outside the dialog table do nothing.
    virtual void handleKeyPressed(int keyCode);
    // Runs the soft key pressed or tapped this tick, then clears the key tables.
    virtual void update();
    virtual void show() {}
    // Escape: a question's right key ("No"), else the only key of a message; a dialog with neither
    // (a wait) stays.
    virtual void escape();

    // The game key index of a key code in a dialog, or -1.
    static int keyIndex(int keyCode);

protected:
    // Runs a soft key as its press does, with the click sound; the key tables are cleared.
    static void runKey(const std::shared_ptr<Command>& c);
    // An input's Escape: its left key ("Close"), else the dialog closes; nothing is sent.
    void cancelInput();
};
