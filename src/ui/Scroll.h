#pragma once
#include <array>
#include <memory>

#include "ui/ScrollResult.h"

class mGraphics;

// Drag scrolling of a list or grid of equal-sized items inside a clipped view: the finger drags
// the content, a flick coasts, the content eases to its target, a scroll past either end springs
// back, a tap or a press held still for more than 5 ticks chooses the item under the finger.
class Scroll {
public:
    int cmtoX = 0, cmtoY = 0;  // target scroll position
    int cmx = 0, cmy = 0;      // current scroll position
    int cmvx = 0, cmvy = 0;    // last easing step (4 x the remaining distance)
    int cmdx = 0, cmdy = 0;    // sixteenths carried by the easing
    int xPos = 0, yPos = 0, width = 0, height = 0;  // view rectangle
    int cmxLim = 0, cmyLim = 0;                     // largest scroll position per axis

    static inline std::shared_ptr<Scroll> instance;

    int dragTicks = 0;
    int pressPos = 0;  // pointer coordinate along the axis at the press; -1000 once a long press chose
    std::array<int, 3> trail{};  // last pointer coordinates along the axis, newest first
    bool isDragging = false;
    bool wasMoving = false;  // the content was coasting when the drag began
    int velocity = 0;        // coasting speed, hundredths of a pixel per tick
    int selected = -1;
    int itemSize = 0;       // along the axis
    int itemCount = 0;      // items (rows of a grid)
    int itemsPerLine = 0;   // 1 for a list
    bool isVertical = true;

    static constexpr int kLongPressTicks = 5;
    static constexpr int kTapDistance = 20;
    static constexpr int kFlickDistance = 10;
    static constexpr int kFlickVelocity = 1000;
    static constexpr int kUsedPress = -1000;

    // The instance shared by the game screen's panels and lists.
    static std::shared_ptr<Scroll> getInstance();

    void configure(int itemCount, int itemSize, int x, int y, int width, int height, bool isVertical,
                   int itemsPerLine);
    void clear();
    // Targets the position that centres the item at offset pos, within the limits.
    void goTo(int pos);
    // Coasting and easing; once per tick.
    void animate();
    ScrollResult handleKeys();
    ScrollResult handleKeysVertical();
    ScrollResult handleKeysHorizontal();
    // Clips to the view, drops the current translation and translates by the scroll position.
    void setClip(mGraphics& g);
    void setClip(mGraphics& g, int x, int y, int w, int h);

    // One tick of coasting along an axis: the target moves by velocity / 100 and the position
    // follows it while it stays inside 0 .. lim (else the target stops at the end); the velocity
    // loses a tenth, down to 0.
    static void coast(int& target, int& pos, int lim, int& velocity);
    // One easing step: a quarter of the remaining distance (step = 4 x it), the fraction carried
    // in sixteenths.
    static int ease(int target, int& pos, int& step, int& carry);

private:
    // One axis of the view, as references into the fields above.
    struct Axis {
        int& target;
        int& pos;
        int& lim;
        int start;    // view edge along the axis
        int pointer;  // pointer coordinate along the axis
    };
    ScrollResult handleAxis(Axis a, bool grid);
    // The item under a point `along` pixels into the content (column from the pointer's x in a grid).
    int itemAt(int along, bool grid) const;
};
