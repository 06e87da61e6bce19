#pragma once
#include <any>
#include <memory>

#include "framework/MyVector.h"
#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Party;
class Member;
class Friend;

// The in-game screen.
class GameScr : public mScreen, public IActionListener {
public:
    static inline std::shared_ptr<GameScr> instance;

    static inline int cameraX = 0, cameraY = 0;      // camera's left and top edge, world pixels
    static inline int viewWidth = 0, viewHeight = 0;  // size of the world view
    static inline int maxSide = 0;

    static inline MyVector<std::shared_ptr<Party>> partyMembers;  // leader first
    static inline MyVector<std::shared_ptr<Member>> clanMembers;
    static inline MyVector<std::shared_ptr<Friend>> friends;
    static inline MyVector<std::shared_ptr<Friend>> enemies;

    // The one game screen, created on first use.
    static std::shared_ptr<GameScr> getInstance();
    // Drops the instance and its cached item lists.
    static void clearInstance();
    // Empties every per-map list.
    static void clearMapObjects();
    // Recomputes the size-dependent layout.
    static void setupLayout(int mode);
    // The HUD images and the data-version bytes (called by the canvas constructor).
    static void loadImages();

    // Only action 9999 does something: the connection is dropped.
    void perform(int actionId, const std::any& p) override;
};
