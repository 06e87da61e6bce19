#pragma once
#include <memory>
#include <optional>
#include <string>

#include "ui/IActionListener.h"

// The automation's own menu: the kill-all and NPC lists, the switches, the game speed and the
// map-travel pause, the chat-command help and the local-only fake values. It answers every
// command it builds; the menus are rebuilt each time they open, so captions show the states.
class MenuAuto : public IActionListener {
public:
    // ---- action ids of its commands
    static constexpr int kKillAllMenuAction = 1;  // "Tàn Sát": the kill-all list
    static constexpr int kKillAllAction = 2;      // "Tàn sát all"
    static constexpr int kKillMobAction = 3;      // one kind, the monster as object
    static constexpr int kEndAutoAction = 4;      // "Tắt Auto"
    static constexpr int kNpcMenuAction = 5;      // the NPC list
    static constexpr int kGoToNpcAction = 6;      // one NPC, the NPC as object
    static constexpr int kAutoChatAction = 7;
    static constexpr int kKeepLevelAction = 8;
    static constexpr int kAutoReviveAction = 9;
    static constexpr int kSpeedInputAction = 10, kSpeedAction = 11;
    static constexpr int kNextMapInputAction = 12, kNextMapAction = 13;
    static constexpr int kOtherMenuAction = 14;
    static constexpr int kFakeSkillMenuAction = 15;
    static constexpr int kFakeNameInputAction = 16, kFakeLevelInputAction = 17, kFakeYenInputAction = 18,
                         kFakeXuInputAction = 19, kFakeLuongInputAction = 20;
    // The tier menus of the six weapons.
    static constexpr int kTieuSkillsAction = 22, kKiemSkillsAction = 23, kQuatSkillsAction = 24,
                         kDaoSkillsAction = 25, kKunaiSkillsAction = 26, kCungSkillsAction = 27;
    // The fake skills, 7x, 8x and 10x of each weapon.
    static constexpr int kFakeTieu7xAction = 28, kFakeTieu8xAction = 29, kFakeTieu10xAction = 30;
    static constexpr int kFakeKiem7xAction = 31, kFakeKiem8xAction = 32, kFakeKiem10xAction = 33;
    static constexpr int kFakeQuat7xAction = 34, kFakeQuat8xAction = 35, kFakeQuat10xAction = 36;
    static constexpr int kFakeDao7xAction = 37, kFakeDao8xAction = 38, kFakeDao10xAction = 39;
    static constexpr int kFakeKunai7xAction = 40, kFakeKunai8xAction = 41, kFakeKunai10xAction = 42;
    static constexpr int kFakeCung7xAction = 43, kFakeCung8xAction = 44, kFakeCung10xAction = 45;
    static constexpr int kFakeNameAction = 46, kFakeLevelAction = 47, kFakeYenAction = 48, kFakeXuAction = 49,
                         kFakeLuongAction = 50;
    static constexpr int kFarPickupAction = 51;
    static constexpr int kNightModeAction = 52;
    static constexpr int kChatHelpAction = 53;  // "Hướng Dẫn": the chat-command help

    // The packaged help text of the chat commands.
    static inline const std::string kHelpResource = "hdsd";

    static std::shared_ptr<MenuAuto> getInstance();

    // Opens the automation main menu.
    static void showMainMenu();
    static void showFakeMenu();
    static void showFakeSkillWeapons();
    static void showTieuSkills();
    static void showKiemSkills();
    static void showQuatSkills();
    static void showDaoSkills();
    static void showKunaiSkills();
    static void showCungSkills();

    void perform(int actionId, const ActionObject& p) override;

    // The shortest decimal text that reads back as the same value: "1", "0.5".
    static std::string formatScale(double value);
    // The typed text as a whole number; none when it is no whole number of 32 bits.
    static std::optional<int> wholeNumber(const std::string& text);

private:
    static inline std::shared_ptr<MenuAuto> instance;
};
