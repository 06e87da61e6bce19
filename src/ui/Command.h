#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/ActionObject.h"
#include "ui/IActionListener.h"
#include "ui/KbCallback.h"

class Image;
class mGraphics;

// A user action: a soft key, a menu entry, a touch button or the receiver of a keyboard text. It
// carries a caption, an action id with an optional object, and the listener of the action.
class Command {
public:
    static constexpr int kNoAction = 0;  // the action id of a command that does nothing by itself

    std::string caption;                    // an empty caption paints no button
    std::vector<std::string> captionLines;  // the caption wrapped by the popup menu
    KbCallback kbCallback;                  // receives a text typed on the system keyboard
    IActionListener::Ref listener;          // none: the game screen's action dispatcher
    int actionId = 0;                       // 0 or below: the command does nothing
    std::shared_ptr<Image> image;           // drawn at (x, y)
    std::shared_ptr<Image> imageFocus;      // drawn over image while focused
    std::shared_ptr<Image> icon;            // drawn instead of the button and caption
    // Top-left corner. x = 0 or y = 0: hit-tested in its bar slot; x <= 0 or y <= 0: painted in
    // its bar slot; otherwise the command uses its own rectangle.
    int x = 0, y = 0;
    int w = 0, h = 0;      // start at the soft-key slot size
    bool isFocus = false;  // the pointer is over the command
    ActionObject p;        // passed with the action id

    Command();
    explicit Command(std::string caption);
    Command(std::string caption, int actionId);
    Command(std::string caption, int actionId, ActionObject p);
    Command(std::string caption, int actionId, int x, int y);
    Command(std::string caption, IActionListener::Ref listener, int actionId, ActionObject p);
    Command(std::string caption, IActionListener::Ref listener, int actionId, ActionObject p, int x, int y);

    // Runs the action: to the listener, or without one to the game screen's dispatcher.
    void execute();
    // Hands a text typed on the system keyboard to the callback, if any.
    void perform(const std::string& text);
    // Pointer hit test of a positioned command: true on the release of a click over it.
    bool isTouched();
    // Per-tick touch handling of a free-standing command.
    void updatePointer();
    void setPosition(int x, int y);
    void paint(mGraphics& g);
};
