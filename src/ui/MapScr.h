#pragma once
#include <array>
#include <memory>

#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Image;
class mFont;

// The full-screen map. The world view shows a picture of the whole world with a point for each
// map that has a place on it, the current map, the quest map and the side-quest maps marked; the
// local view shows the current map's mini picture with monsters, party members, NPCs, exits and
// the own character as dots. A cursor moves with the direction keys or a tap. Choosing the same
// world point twice asks the server for the way to that map; the left soft key starts the walk
// to the chosen map.
class MapScr : public mScreen, public IActionListener {
public:
    static constexpr int kMapCount = 193;
    static constexpr int kCloseAction = 1000;
    static constexpr int kChangeAction = 1001;
    static constexpr int kTravelAction = 14004;
    static constexpr int kPickRadius = 9;  // a point is under the cursor this close, per axis
    static constexpr int kCursorStep = 4;

    // The point of each map id on the world picture, in picture pixels; (1, 1): no point.
    static constexpr std::array<int, kMapCount> mapX = {
        1, 156, 140, 174, 196, 195, 125, 148, 156, 173, 199, 203, 222, 264, 283, 277, 298, 307, 311, 315, 116,
        90, 59, 31, 252, 55, 81, 111, 148, 187, 219, 253, 278, 304, 311, 310, 284, 309, 294, 62, 92, 117, 99,
        134, 154, 175, 34, 52, 40, 78, 59, 82, 114, 179, 158, 142, 1, 215, 291, 242, 147, 301, 71, 23, 116, 126,
        305, 286, 264, 20, 46, 70, 78, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static constexpr std::array<int, kMapCount> mapY = {
        1, 68, 75, 88, 80, 107, 87, 114, 136, 160, 168, 196, 216, 219, 248, 265, 276, 260, 232, 204, 111, 82,
        79, 59, 168, 33, 28, 34, 45, 20, 54, 44, 19, 40, 60, 100, 175, 165, 134, 181, 199, 208, 221, 220, 219,
        221, 195, 217, 246, 244, 250, 263, 262, 241, 252, 244, 2, 240, 197, 139, 16, 18, 208, 223, 239, 186,
        120, 119, 135, 107, 125, 126, 148, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    static inline std::shared_ptr<MapScr> instance;
    static inline std::shared_ptr<Image> imgWorld;   // "/wm"
    static inline std::shared_ptr<Image> imgMarker;  // "/u/x", the quest marker
    static inline std::shared_ptr<Image> imgCursor;  // "/u/wpt1"
    static inline bool imagesLoaded = false;
    static inline int worldW = 0, worldH = 0;
    static inline int worldOffsetX = 0, worldOffsetY = 0;  // where point (0, 0) of the picture lies
    static inline int cursorX = 0, cursorY = 0;            // view coordinates
    static inline int selected = -1;      // map id of the point chosen last, -1 none
    static inline int lastSelected = -1;  // selected before the current choice
    static inline int scrollX = 0, scrollY = 0;
    static inline int targetScrollX = 0, targetScrollY = 0;
    static inline int scrollSpeedX = 0, scrollSpeedY = 0;
    static inline int scrollFracX = 0, scrollFracY = 0;  // sixteenths of a pixel
    static inline int maxScrollX = 0, maxScrollY = 0;
    static inline int taskMapId = -1;  // map of the current quest step; negative: none

    bool isLocalMap = false;
    int cursorMaxX = 0, cursorMaxY = 0;
    int localX = 0, localY = 0;  // where the mini picture is drawn
    bool isDragging = false;
    int lastPointerX = 0, lastPointerY = 0;

    MapScr();
    static std::shared_ptr<MapScr> getInstance();

    void showScreen() override;
    void onLeave() override;
    void handleKeys() override;
    // Escape leaves the map as its Close key does.
    void escape() override;
    void paint(mGraphics& g) override;
    void perform(int actionId, const ActionObject& p) override;

    // Places the view for the current mode and puts the cursor on the own position.
    void layout();
    // Selects the world point under the cursor. An explicit choice (a tap, the fire key) of the
    // point selected just before asks the server for the way there and clears the selection; a
    // selection by moving the cursor never does.
    static void selectPoint(bool explicitChoice = true);
    // The first map id whose point lies under the cursor, -1 for none.
    static int pointUnderCursor();
    // A map id that indexes the point tables and has a point on the picture.
    static bool hasPoint(int id);
    // A map id that indexes the point tables and the map names.
    static bool isNamed(int id);

private:
    void makeCommands();
    void glideScroll();
    bool moveCursorByKeys();
    void handlePointer();
    void placeTouchCommands();
    void paintLocal(mGraphics& g);
    void paintWorld(mGraphics& g);
    static void paintLegend(mGraphics& g);
    static void paintLabel(mGraphics& g, int id, int y, const std::shared_ptr<mFont>& font);
    static void paintMarkerAt(mGraphics& g, int id);
};
