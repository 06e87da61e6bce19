#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/MyVector.h"

class Char;
class Mob;

// An automation task; the controller's worker calls execute about every 100 ms.
//
// Every step runs on a world thread under the world lock and waits only through the world-wait
// helpers, which let go of the lock; a stopped wait throws Stopped, which ends the step. What a
// step holds across a wait (a monster, an NPC, a ground item) it holds by shared_ptr: the main
// thread may drop it from its list meanwhile, and it then fails the next check.
class Auto {
public:
    virtual ~Auto() = default;

    // The task's one-line description for the automation menu.
    virtual std::string ToString() const { return "Auto"; }
    // One step of the task.
    virtual void execute() = 0;

    // The task switches, shared by every task.
    struct Actions {
        static inline bool changeMapWhenCleared = false;  // move on when no monster is left
        static inline bool reviveWithoutWaiting = false;  // never wait for a party healer
        static inline bool attackElite = false;           // rank 1 may be a target
        static inline bool attackBoss = false;            // rank 2 may be a target
    };

    // hp at 0 or below, or dying or dead.
    static bool isDead(const Char& c);
    // A monster of the map that the fight may choose: standing, alive, of the template and id
    // (-1: any), of a rank the switches allow, never rank 3.
    static bool isEligible(const Mob& mob, int templateId, int mobId);

    // HP potion, food and MP potion as the settings ask.
    void autoUsePotions();
    // The potions, then the forgetting of one visited zone after a while.
    void basicStep();

    // The fight step over monsters of the template and id (-1: any), and hostile players round
    // the target.
    void attackMobs(int templateId, int mobId);
    // The first eligible monster on a surface spawn cell, else the first eligible one, walked to.
    std::shared_ptr<Mob> findTargetMob(int templateId, int mobId);
    // The first eligible monster whose spawn point is (x, y); no walk.
    std::shared_ptr<Mob> findMobAt(int x, int y, int templateId, int mobId);
    // Walks to the monster's spawn point (or the fixed point near it on some maps) and focuses it.
    void moveToMob(const std::shared_ptr<Mob>& mob);
    // Walks only when the spawn point is out of the current skill's reach.
    void approachMob(const std::shared_ptr<Mob>& mob);
    // Drops the own monster focus and the standing points.
    void clearTarget();
    // With no eligible monster left: the next map on 114 and 115, else a quiet zone.
    void changeMapWhenCleared(int templateId, int mobId);
    // The revival; with wait, a living party healer gets its chance first.
    void handleDeath(bool wait);
    // A party member of class 6 is alive.
    static bool hasLivingHealer();

    // Travels to the map (0..159), then to the zone (-1: a quiet one); a negative map or a zone
    // below -1 remembers the current one instead.
    void goToMapZone(int map, int zone, int x, int y);
    void changeZone(int zone);
    void changeToQuietZone();
    // Forgets the remembered map and zone, and the zones visited.
    void resetPlace();

    // One ground item a call: quest items, items of template 11, potions, type 27 and template 12.
    void pickQuestItems();
    void pickItems11();
    void pickPotions();
    void pickType27Items();

    int lastStandX = 0, lastStandY = 0;  // the stand before the last walk to a monster
    int standX = 0, standY = 0;          // the stand after it; 0: none
    std::shared_ptr<Auto> next;          // the task below this one on the controller's stack
    int64_t lastReviveWaitTime = 0;      // ms of the last wait for a healer
    int mapId = -1;                      // -1: none
    int zoneId = -1;                     // -1: none
    int64_t lastHpPotionTime = 0;        // ms

    // The monsters and characters of the current attack, filled before a skill is shown.
    static inline MyVector<std::shared_ptr<Mob>> targetMobs;
    static inline MyVector<std::shared_ptr<Char>> targetChars;
    // The last death was waited out for a healer; the next one revives at once.
    static inline bool reviveDue = false;

protected:
    // Throws Stopped when the calling thread has been asked to stop (after a wait that does not).
    static void throwIfStopped();

private:
    // The nearest zone NPC walked to and the zone list asked for; false when the step stops here.
    bool openZoneList();
};
