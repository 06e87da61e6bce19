#pragma once
#include <cstdint>
#include <string>

#include "automation/Auto.h"

class Item;

// The quest task: plays the beginning of the main quest line for a weapon kind. Each step reads
// the quest index, the quest and its step from the own character, so it resumes wherever the
// player stands; it never ends by itself. Its pauses are timed waits that nothing signals, taken
// with the world lock let go; a stopped wait throws platform::Stopped, which ends the step.
class AutoTask : public Auto {
public:
    // The level's tier, its food and the food's effect template.
    struct Tier {
        int tier, food, foodEffect;
    };
    static Tier tierOf(int level);
    // The class's weapon, worn from quest 9 on.
    static int classWeapon(int classId);
    // The class's first weapon, kept in the box.
    static int boxWeapon(int classId);
    static constexpr int kQuestItem = 194;  // worn for quests 2 to 8

    void update(const std::string& weaponKind, int levelLimit);
    std::string ToString() const override;
    void execute() override;

    // Walks to the nearest NPC of the template and, as asked, opens a menu entry (29) or confirms
    // it (47); nothing when the map has no such NPC.
    void goToNpc(int npcTemplateId, bool sendMenu, bool sendConfirm, int menu, int option);
    // Asks for the panel, then waits 5 s on its slot.
    void requestAndWait(int panel);

    // The task's two pauses, on locks of their own.
    static void sleep(int ms);
    static void waitSignal(int ms);

    std::string weaponKind;
    int levelLimit = -1;  // -1: none; shown only
    int64_t lastBagSortTime = 0, lastBoxSortTime = 0, lastAddPointTime = 0;
    static inline int homeMap = 0;  // 27 once the task has gone back there

private:
    void prepare();
    void supply();
    void questStep();

    // Wears the item: from the bag, else fetched from the box at NPC 5.
    void fetchAndWear(int templateId, int wearMs, int killMs, int boxMs);
    void spendPotentialPoints();
    // Buys count of the food at NPC 4's shop; false when the step ends there.
    bool buyFood(int templateId, int count, bool quietWait);
    // "At M do X": X on map M, else the way there; nothing for a negative map.
    template <class F>
    void atMap(int map, F action);
    void talk(int menu);
    void openQuestMenu();
    void fight(int templateId);

    void friendStep();
    void addFriendsHere();
    void upgradeStep();
    void startMapStep();
    void returnToMap27();
    void boxWeaponStep();
    void skillPointStep();
};
