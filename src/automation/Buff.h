#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "automation/Auto.h"

class Skill;

// The party healer: keeps to its map and zone, revives and buffs the party leader, attacks once
// a minute and chats once a minute. The place can be moved through the files "buffmap" and
// "buffzone" of the data folder.
class Buff : public Auto {
public:
    void update(bool revive, bool buff);
    // The mode, then the place: "Buff hsx team: map: 22 | khu: 3".
    std::string ToString() const override;
    void execute() override;
    // The third text of a party chat message (command -20); nothing is done with it.
    static void readPartyChat(const std::string& text);

    // A place file's text as one integer: a leading byte-order mark, blanks and line ends round
    // it and a leading sign allowed; nullopt for anything else ("1\n2", an overflow).
    static std::optional<int> parsePlace(const std::string& text);
    static constexpr size_t kPlaceFileMax = 64;  // bytes read of a place file

    bool isRevive = false;
    bool isBuff = false;
    // ms; kept over a new start.
    int64_t lastBuffTime = 0;
    int64_t lastAttackTime = 0;
    int64_t lastChatTime = 0;

private:
    void attackOnce();
    void readPlaceFiles();
    // The file's value into value when it holds one; a bad file is logged once until it changes.
    void readPlaceFile(const char* name, int& value, std::optional<std::string>& lastBad);
    std::optional<std::string> badMapText, badZoneText;
};
