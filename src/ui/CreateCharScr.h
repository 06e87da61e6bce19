#pragma once
#include <array>
#include <memory>

#include "ui/IActionListener.h"
#include "ui/mScreen.h"

class Command;
class TField;

// The character-creation form: a name, a gender and one of four hair styles, with a preview of
// the character; "Create" sends them.
class CreateCharScr : public mScreen, public IActionListener {
public:
    // Action ids answered by perform.
    static constexpr int kCreateAction = 8000;
    static constexpr int kCloseAction = 8001;
    static constexpr int kGenderAction = 8002;
    static constexpr int kHairAction = 8003;

    static inline std::shared_ptr<CreateCharScr> instance;

    static inline std::shared_ptr<TField> nameField;
    static inline int gender = 1;     // 0 female, 1 male
    static inline int hairIndex = 0;  // 0..3
    static inline int row = 0;        // focused row: 0 name, 1 gender, 2 hair
    // The head part of each hair style, per gender; the leg and body parts per gender.
    static constexpr std::array<std::array<int, 4>, 2> hairParts{{{11, 26, 27, 28}, {2, 23, 24, 25}}};
    static constexpr std::array<int, 2> legParts{9, 0};
    static constexpr std::array<int, 2> bodyParts{10, 1};

    std::shared_ptr<Command> cmdGender, cmdHair;  // captionless, placed on the form

    CreateCharScr();
    static std::shared_ptr<CreateCharScr> getInstance();

    void showScreen() override;
    void handleKeys() override;
    // Keys go to the name field only.
    void handleKeyPressed(int key) override;
    void update() override;
    void paint(mGraphics& g) override;
    // 8000 create, 8001 back, 8002 the previous gender, 8003 the next hair style.
    void perform(int actionId, const ActionObject& p) override;

private:
    bool typedThisTick_ = false;  // a key of this tick went into the name field as text
};
