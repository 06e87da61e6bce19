#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "actors/Char.h"

class NpcTemplate;
class mGraphics;

// A non-player character of the map: a character with a template, drawn from the template's
// three parts or as one picture, with a quest marker in the second effect slot while the own
// character has business with it.
class Npc : public Char {
public:
    // Templates drawn as one picture, and their pictures.
    static constexpr int ZONE_BOARD_TEMPLATE = 13;  // also shows the zone number
    static constexpr int ZONE_BOARD_IMAGE = 1060;
    static constexpr int TEMPLATE_27 = 27;
    static constexpr int TEMPLATE_27_IMAGE = 1224;
    static constexpr int LANTERN_TEMPLATE = 31;
    static constexpr int LANTERN_IMAGE = 1291;
    static constexpr int FOCUS_ARROW_IMAGE = 988;
    // The quest markers: entries of GameScr::effectTable.
    static constexpr int MARK_TALK = 57;      // a quest to take, or a step to report
    static constexpr int MARK_FINISH = 62;    // the quest's last step
    static constexpr int NO_MARK = -1;

    // Templates by id; replaced whole by the map-template data.
    static inline std::vector<std::shared_ptr<NpcTemplate>> arrNpcTemplate;
    // The NPC template id the own character's current quest step points to (the game screen's
    // quest lookup); none while unset.
    static inline std::function<int()> taskNpcIdSource;

    std::shared_ptr<NpcTemplate> template_;  // null: the NPC draws nothing
    int npcId = 0;       // its index in the map's NPC list
    bool flag = true;    // set at creation; not read
    int value = 0;       // not read

    Npc() = default;
    // A template index outside the table leaves the NPC without template.
    Npc(int npcId, int status, int x, int y, int templateIndex);

    // Chooses the quest marker while the NPC shows none, then the character update.
    void update() override;
    // Nothing outside the camera or hidden; a PK NPC as a full character; else the single
    // picture of its template, or its parts, marker, name and focus arrow.
    void paint(mGraphics& g) override;
    // Drops the speech bubble and hides the NPC.
    void hide();
    // The marker the own character's quest gives this NPC: MARK_TALK, MARK_FINISH or NO_MARK.
    int taskMark() const;

    // Clears the quest mark of every NPC of the map; the next update sets the marks again.
    static void clearTaskMarks();

private:
    void paintParts(mGraphics& g) const;
    // The marker's current frame; it steps on even ticks and starts over after the last.
    void paintTaskMark(mGraphics& g);
};
