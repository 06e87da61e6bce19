#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/MyVector.h"
#include "framework/Types.h"

class Command;
class mGraphics;

// The popup menu: a row of 60 x 60 boxes, one per command, that slides up from the bottom of the
// screen above the soft-key bar. The selection moves with the direction keys, or the row is
// dragged sideways and a box tapped or held; the chosen command runs once the menu has slid away.
// The canvas owns the one menu (GameCanvas::menu) and runs it while it shows.
class Menu {
public:
    static constexpr int kBoxSize = 60;

    bool isShowing = false;
    MyVector<std::shared_ptr<Command>> commands;  // left to right
    int selected = 0;                             // -1: none
    static inline std::vector<int> boxY;          // current y of each box
    int menuX = 0, menuY = 0;                     // x of the first box; y the boxes rest at
    int boxW = kBoxSize, boxH = kBoxSize;
    int menuW = 0;                                // width of the row, at most the screen - 2
    static inline int cmtoX = 0, cmx = 0, cmxLim = 0;  // target, current and largest scroll
    int cmdx = 0;                                 // sixteenths of a pixel carried by the easing
    std::shared_ptr<Command> left, right;         // "Select" (action 0) and, on key layouts, "Close"
    bool noCancel = false;     // set by the caller after open: only a choice leaves the menu
    sbyte tapGuardTicks = 0;   // set by the caller after open: ticks a tap outside is ignored
    bool isClosing = false;
    bool performOnClose = false;
    bool isCancelled = false;
    // Set by the caller after open for the focused NPC's menu: closing it without a choice tells
    // the server. Cleared by open and by every close.
    bool isNpcMenu = false;
    int animTick = 0;          // ticks since the slide started
    int64_t closedAt = 0;      // wall-clock ms of the last close
    bool isDragging = false;
    bool wasMoving = false;    // the row was coasting when the drag began
    int dragTicks = 0;
    int pressX = 0;            // pointer x at the press; -1000 once used up
    std::array<int, 3> trail{};  // the last pointer x positions, newest first
    int velocity = 0;          // coasting speed, hundredths of a pixel per tick
    int selectDelay = 0;       // ticks until the chosen entry is taken

    Menu();
    virtual ~Menu() = default;

    // Opens the menu with the commands; ignored while it shows, and an empty list leaves it
    // closed. The second argument is not read.
    void open(const MyVector<std::shared_ptr<Command>>& list, int position = 0);
    virtual void updateMenu();
    virtual void handleMenuKeys();
    // Escape: leaves the menu as its Close key does, and a sub-menu (one opened by a choice in
    // another) goes back to the menu it was chosen in. A menu without cancel stays.
    void escape();
    virtual void paintMenu(mGraphics& g);
    // The boxes are still rising (opening) or falling (closing).
    bool isAnimating() const;
    void moveCamera();
    void onClosed();

private:
    // A menu left by a choice that opened this one, as it was shown.
    struct Parent {
        MyVector<std::shared_ptr<Command>> commands;
        int selected = 0;
        bool isNpcMenu = false;
        bool noCancel = false;
    };
    std::vector<Parent> parents;     // the nearest last
    std::optional<Parent> choosing;  // the menu whose chosen entry is running
    bool backToParent = false;       // set by escape until the close

    void reopen(const Parent& parent);
    void handlePointer();
    void scrollToSelection();
};
