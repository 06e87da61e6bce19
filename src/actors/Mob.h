#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "actors/MainObject.h"
#include "framework/MyVector.h"
#include "framework/Types.h"

class BuNhin;
class Char;
class EggMonters;
class MobTemplate;
class mGraphics;

// A monster of the current map, or a pet that follows a character (mobId -1).
class Mob : public MainObject {
public:
    // Status codes.
    static constexpr int STATUS_GONE = 0;
    static constexpr int STATUS_DYING = 1;
    static constexpr int STATUS_STAND = 2;
    static constexpr int STATUS_ATTACK = 3;
    static constexpr int STATUS_LANDED = 4;
    static constexpr int STATUS_MOVE = 5;
    static constexpr int STATUS_DROP = 6;
    static constexpr int STATUS_HURT = 7;
    static constexpr int STATUS_HIDDEN = 8;
    static constexpr int STATUS_VANISH = 9;

    // The template of the egg monster.
    static constexpr int EGG_TEMPLATE = 202;
    // The frame tables cover the templates from this one on.
    static constexpr int FIRST_TABLE_TEMPLATE = 168;

    Mob(short mobId, bool isDisable, bool isDontMove, bool isFire, bool isIce, bool isWind, int templateId,
        int element, int hp, int level, int maxHp, short x, short y, sbyte status, sbyte levelBoss, bool isBoss,
        bool removeWhenDead);
    ~Mob();
    Mob(const Mob&) = delete;
    Mob& operator=(const Mob&) = delete;

    // Templates by id; replaced whole by the map-template data.
    static inline std::vector<std::shared_ptr<MobTemplate>> arrMobTemplate;
    // The eggs of the egg monsters, until they hatch.
    static inline MyVector<std::shared_ptr<EggMonters>> eggList;
    static inline std::shared_ptr<EggMonters> lastEgg;  // the egg of the last egg monster created
    // Minimum stand time in ms, shared by all monsters; every new monster draws a new one.
    static inline int64_t randomStandTime = 0;
    // Frame sequences by template id - 168: standing and moving, reset after death, vanishing.
    static const std::array<std::vector<sbyte>, 53> standFrames;
    static const std::array<std::vector<sbyte>, 52> resetFrames;
    static const std::array<std::vector<sbyte>, 56> vanishFrames;

    // The entry of arrMobTemplate at templateId, or null.
    std::shared_ptr<MobTemplate> getTemplate() const;

    // The monster of the map with that id, the last added first; null when none has it.
    static std::shared_ptr<Mob> findMobById(int id);
    static bool hasMobOfTemplate(int templateId);
    // The template name of the first monster of the map with that template; "" when none has it.
    static std::string getTemplateName(int templateId);

    // The colour of the element (hp bar, the focused monster's name line), 0xRRGGBB.
    int getElementColor() const;
    // Distances of the spawn point from the own character.
    int distXToMe() const;
    int distYToMe() const;
    static int distance(int dx, int dy);
    static int distance(int x1, int y1, int x2, int y2);
    // The approximate integer square root: 0 for n <= 1, 3 for 16.
    static int sqrt(int n);

    // Frame lookups of the templates from 168, at the tick.
    int getStandFrame(int tick) const;
    int getResetFrame(int tick) const;
    int getVanishFrame(int tick) const;
    int getAttackFrame(int tick) const;

    // The template and its images are there (for a non-boss the image of the frame too) and the
    // status is not 0.
    bool isReady() const;

    // One frame of behaviour: the status step, the chase of a target and the attached effects.
    void update();
    void paint(mGraphics& g);
    // In the camera view (30 px more below) with its images at hand, not hidden where hiding
    // makes it invisible, and not gone.
    bool isInCamera() const;

    // Attacks the character (its damage set before) or the dummy.
    void setAttack(const std::shared_ptr<Char>& c);
    void setAttack(const std::shared_ptr<BuNhin>& dummy);
    void setSkillAttack(int effectId, int sequence, int kind);
    // A hit shown on the monster: the hurt pose for four frames while it has hit points.
    void setHurt();
    // Hit points gone: the dying fall now, or after the hit shown by hitBy.
    void startDie();
    // The template's hit effect on the character for a blow outside the attack animation.
    void playHitEffect();

    // Boss pieces drawn in the map (above and below the body) and in the pet view.
    void paintBodyFront(mGraphics& g);
    void paintBodyBack(mGraphics& g);
    void paintFrameBack(mGraphics& g, int px, int py);
    void paintFrameFront(mGraphics& g, int px, int py);

    int hp = 0;     // alive while above 0
    int maxHp = 0;
    int x = 0;
    int y = 0;      // the feet
    int frame = 0;  // into the template's images, or its frames for bosses
    int dir = 1;    // 1 right, -1 left; 0 faces left and stops horizontal steps
    int dirY = 1;   // flying: 1 down, -1 up
    int status = 0;
    int vy = 0;  // fall speed; also the attack phase (status 3) and the frame counter (statuses 2, 4)
    int vx = 0;  // dying fall speed; also the attack-frame counter (status 3)
    int bounceDelay = 0;
    int xFirst = 0;  // spawn point
    int yFirst = 0;
    int w = 0;  // body size, set when painted (40 x 40 for bosses)
    int h = 0;
    int hurtTimer = 0;
    short mobId = 0;
    bool isDisable = false;
    bool isDontMove = false;
    bool isFire = false;
    bool isIce = false;
    bool isWind = false;
    int templateId = 0;
    short pointX = 0;  // the spawn point as received
    short pointY = 0;
    std::weak_ptr<Char> cFocus;       // the character being attacked
    std::weak_ptr<BuNhin> dummyFocus;  // the dummy being attacked
    int damageHp = 0;  // damage of the current attack, handed over when the blow lands
    int damageMp = 0;
    int element = 0;  // 1 to 3
    int attackType = 0;  // 0 at cFocus, 1 at dummyFocus; skill attacks keep the sequence index
    short levelBoss = 0;  // rank 0 to 3
    short level = 0;
    bool isBoss = false;
    int64_t dieTime = 0;
    int seqIndex = 0;
    bool removeWhenDead = false;
    bool damagePending = true;  // the current attack's damage has not reached cFocus yet
    int64_t standTime = 0;
    std::weak_ptr<Char> owner;  // the character of a pet
    bool turnLeft = false;
    bool turnRight = false;
    std::weak_ptr<Char> hitBy;  // whose hit is shown; decides the direction of the dying fall
    bool dieRequested = false;  // startDie came while a hit was shown
    std::weak_ptr<Mob> mobTarget;  // attacked by flying onto it
    std::weak_ptr<Char> charTarget;
    short skillEffectId = 0;  // of the current skill attack; negative: none
    sbyte skillSequence = 0;
    sbyte skillEffectKind = 0;  // 0 server effect, 1 timed map effect
    sbyte bobIndex = -1;        // into Char::mobFrameOffsets
    int previewFrame = 0;       // position in the template's move sequence for the piece painters

private:
    // MobUpdate.cpp: the steps of the status machine.
    bool dyingFall();  // false when the monster was reset and the update ends
    void stand();
    void bigBossStand();
    void moveStep();
    void walk(const MobTemplate& t);
    void hover(const MobTemplate& t);
    void fly(const MobTemplate& t);
    void petFly(const MobTemplate& t);
    void hurtStep();
    void attackStep();
    void bigBossAttack();
    void skillAttack();
    void targetAttack();
    void targetChase();
    // The return to the spawn point of phase 1; true when the monster has arrived.
    bool returnHome(const MobTemplate& t);
    // Phase 1 returns (status 2 on arrival); true in phase 0, where the attack advances.
    bool advancing(const MobTemplate& t);
    // The attack's drift toward tx with ice and wind, and the return when out of range.
    void driftAndRange(const MobTemplate& t, int tx);
    void skillSequenceStep(const MobTemplate& t, int tx, int ty, int effectBeforeEnd, bool noneIs59);
    void bossBlow(const std::shared_ptr<Char>& c);
    void bossShot(const std::shared_ptr<Char>& c);
    void startSkillEffect(int px, int py, int facing, bool noneIs59);
    // The frame of the move sequence at seqIndex; kept when the sequence lacks it.
    void moveFrame(const MobTemplate& t);
    // Turns dir at the edges of the walking strip; true on a turn.
    bool turnAtEdges(const MobTemplate& t);
    void turnDirY();

    // MobPaint.cpp: the pieces of a boss frame.
    void paintPieces(mGraphics& g, int px, int py, bool onTop, bool inPanel);
    void stepPreview();

    // The row of a table for this monster's template; null when the table has none.
    template <size_t N>
    const std::vector<sbyte>* tableRow(const std::array<std::vector<sbyte>, N>& table) const;
};
