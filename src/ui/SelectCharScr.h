#pragma once
#include <array>
#include <memory>
#include <string>

#include "framework/Types.h"
#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Command;

// The characters of the account, up to three slots, filled by the message dispatcher after a
// login. An occupied slot is chosen to play; an empty one opens the creation screen.
class SelectCharScr : public mScreen, public IActionListener {
public:
    static constexpr int kSlots = 3;
    // Action ids answered by perform.
    static constexpr int kSelectAction = 1000;
    static constexpr int kExitAction = 1001;

    static inline std::shared_ptr<SelectCharScr> instance;

    // Per slot; an empty name is an empty slot.
    std::array<std::string, kSlots> names{};
    std::array<int, kSlots> headParts{}, legParts{}, bodyParts{}, fourthParts{};  // part table ids
    std::array<int, kSlots> levels{};
    std::array<std::string, kSlots> infoLines{};
    std::array<sbyte, kSlots> genders{};
    int selected = -1;      // selected slot, -1 none
    int confirmTicks = 0;   // counts down after a tap on a slot
    bool showCreateIfEmpty = true;  // until a list with a character was shown
    int slotW = 48, slotH = 85, slotGap = 7, slotX0 = 0, slotY = 0;
    std::shared_ptr<Command> cmdSelect, cmdSelectCenter, cmdExit;

    SelectCharScr();
    static std::shared_ptr<SelectCharScr> getInstance();

    // Empty slots, the first one selected except on touch phones; the part table and the icon
    // table are read again.
    void resetSlots();
    // The selected slot: its character is sent as the choice, an empty slot opens the creation
    // screen; nothing without a selected slot.
    void selectChar();
    bool hasCharacter(int slot) const;

    void showScreen() override;
    void handleKeys() override;
    void update() override;
    void paint(mGraphics& g) override;
    // 1000 selectChar; 1001 leave: the session closes and the canvas returns to the login flow.
    void perform(int actionId, const ActionObject& p) override;

    // A character standing with its feet at (x, y) from its parts, facing right: fourth, leg,
    // body, head. A head without its frames drawn yet is replaced by the gender's default head.
    static void paintStanding(mGraphics& g, int x, int y, int head, int body, int leg, int fourth, int gender);
};
