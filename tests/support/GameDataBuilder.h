/*
 * Writes binary blobs of game data field by field through myWriter, from the counts and versions
 * set in the members. gameData() nests the five table records, each behind its length, and goes on
 * with quests, experience, int tables and effect templates, while the skill, item and map
 * templates are blobs of their own. Ids come from loop indices, so the records and blobs agree as
 * long as the settings do not change between calls. Each count must fit the field it is written
 * to, for several a single byte.
 */
#pragma once
// Consistent blobs of game data: the skill, item and map templates, and the game-data blob with
// its five stored client tables, the quest tables, an experience table, the ten int tables and
// the effect templates. Sizes are settings, so the same builder serves the tests, the test
// server and the parse benchmark. Without GoogleTest: the fuzz targets write their seeds with it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../../assets/StandInParts.h"
#include "framework/Types.h"
#include "net/myWriter.h"

struct GameDataBuilder {
    sbyte dataVersion = 1, mapVersion = 1, skillVersion = 1, itemVersion = 1;
    int classes = 2;           // besides class 0, which has no skills
    int skillsPerClass = 2;    // skill templates of each class
    int levels = 2;            // skills (levels) of each template
    int skillOptions = 3;
    int itemOptions = 3;
    int items = 4;
    int maps = 3;
    int npcs = 2;
    int mobs = 2;
    int effects = 3;  // effect templates, and entries of "kv_effect"
    int arrows = 2;
    int expLevels = 10;
    std::vector<uint8_t> imageTable{0, 0};  // the record "kv_image"
    // Looked up by id while itemTemplates() runs from 0 to items - 1, so an entry for a higher id
    // has no effect.
    std::map<int, int> itemTypes;  // item template id -> type, in place of id % 10
    std::map<int, int> itemLevels;  // item template id -> level, in place of id % 50

    // The skill id of level k of template id t.
    int skillId(int t, int k) const { return t * levels + k; }
    int skillTemplateCount() const { return classes * skillsPerClass; }

    // ---- the five stored client tables
    std::vector<sbyte> arrowRecord() const {
        myWriter w;
        w.writeShort(arrows);
        for (int i = 0; i < arrows; ++i) {
            // Arrow ids start at 1, not 0. The three values after the id run on from arrow to
            // arrow: 100 to 102, then 103 to 105.
            w.writeShort(i + 1);
            for (int k = 0; k < 3; ++k) w.writeShort(100 + 3 * i + k);
        }
        return w.getData();
    }
    std::vector<sbyte> effectRecord() const {
        myWriter w;
        w.writeShort(effects);
        for (int i = 0; i < effects; ++i) {
            w.writeShort(i);
            w.writeByte(2);
            for (int f = 0; f < 2; ++f) {
                w.writeShort(200 + i);
                w.writeByte(f);
                // Both frames carry the same id, 200 + i, and differ in the offsets: (0, 0), then
                // (1, -1).
                w.writeByte(-f);
            }
        }
        return w.getData();
    }
    std::vector<sbyte> imageRecord() const { return {imageTable.begin(), imageTable.end()}; }
    std::vector<sbyte> partRecord() const {
        const auto bytes = standin::partTableBytes();
        return {bytes.begin(), bytes.end()};
    }
    std::vector<sbyte> skillRecord() const {
        myWriter w;
        const int n = skillTemplateCount();
        w.writeShort(n);
        for (int id = 0; id < n; ++id) {
            w.writeShort(id);
            // Cycles through 1 to effects: with 3 effects, templates 0 to 3 get 1, 2, 3, 1. The
            // inner test keeps the remainder from dividing by zero when there are no effects.
            w.writeShort(1 + id % (effects > 0 ? effects : 1));
            w.writeByte(0);
            // Two frame lists, one of two frames and one of one, each preceded by its own count.
            for (int frames : {2, 1}) {
                w.writeByte(frames);
                for (int f = 0; f < frames; ++f) {
                    w.writeByte(f);
                    // Twelve values per frame, each equal to its position except number 9, which
                    // names an arrow: 1, the first id in arrowRecord(), or 0 when there are no
                    // arrows.
                    for (int s = 0; s < 12; ++s) w.writeShort(s == 9 ? (arrows > 0 ? 1 : 0) : s);
                }
            }
        }
        return w.getData();
    }

    // ---- the blobs, each from its version byte on
    std::vector<sbyte> gameData() const {
        myWriter w;
        w.writeByte(dataVersion);
        // The order of the tables is part of the format, since only a length and no name precedes
        // each one.
        for (const auto& table : {arrowRecord(), effectRecord(), imageRecord(), partRecord(), skillRecord()}) {
            w.writeInt(static_cast<int>(table.size()));
            w.write(table);
        }
        w.writeByte(2);  // quests
        for (int q = 0; q < 2; ++q) {
            w.writeByte(q + 1);
            // Quest q has q + 1 steps, so the count just written must match this loop: quest 0 has
            // (0, 1), quest 1 has (0, 1) and (1, 2).
            for (int s = 0; s <= q; ++s) {
                w.writeByte(s);       // NPC
                w.writeByte(s + 1);   // map
            }
        }
        w.writeByte(expLevels);
        for (int i = 0; i < expLevels; ++i) {
            const int64_t exp = 1000LL * (i + 1) * (i + 1);
            // A 64-bit value goes out as two ints, high half first. Level index 9 gives 1000 * 10
            // * 10 = 100000, so its high half is 0.
            w.writeInt(static_cast<int>(exp >> 32));
            w.writeInt(static_cast<int>(exp & 0xFFFFFFFF));
        }
        for (int t = 0; t < 10; ++t) {
            w.writeByte(3);
            // The values show which table they belong to: the first holds 100 to 102, the tenth
            // 1000 to 1002.
            for (int i = 0; i < 3; ++i) w.writeInt((t + 1) * 100 + i);
        }
        // One byte here, where effectRecord() writes the same count in 16 bits, so this field sets
        // the limit for effects.
        w.writeByte(effects);
        for (int i = 0; i < effects; ++i) {
            w.writeByte(i);
            w.writeByte(i % 3);
            w.writeUTF("Effect " + std::to_string(i));
            w.writeShort(300 + i);
        }
        return w.getData();
    }
    std::vector<sbyte> skillTemplates() const {
        myWriter w;
        w.writeByte(skillVersion);
        w.writeByte(skillOptions);
        for (int i = 0; i < skillOptions; ++i) w.writeUTF("Option " + std::to_string(i) + ": +#");
        // Class 0 is counted too and follows at once with a name and zero skill templates.
        w.writeByte(classes + 1);
        w.writeUTF("None");
        w.writeByte(0);
        // Runs on across the classes instead of restarting, which gives the same ids, 0 to
        // skillTemplateCount() - 1, as skillRecord().
        int t = 0;
        for (int c = 1; c <= classes; ++c) {
            w.writeUTF("Class " + std::to_string(c));
            w.writeByte(skillsPerClass);
            for (int j = 0; j < skillsPerClass; ++j, ++t) {
                w.writeByte(t);
                w.writeUTF("Skill " + std::to_string(t));
                w.writeByte(levels);
                // Never 0: templates 0 to 3 get 1, 1, 2, 3.
                w.writeByte(t % 4 == 0 ? 1 : t % 4);
                w.writeShort(400 + t);
                w.writeUTF("Deals damage to the targets around the character and slows them for a while.");
                w.writeByte(levels);
                for (int k = 0; k < levels; ++k) {
                    w.writeShort(skillId(t, k));
                    w.writeByte(k + 1);
                    w.writeByte(1 + 5 * k);
                    w.writeShort(10 + k);
                    w.writeInt(1000 + 100 * k);
                    w.writeShort(60);
                    w.writeShort(40);
                    w.writeByte(1 + k);
                    // At most one option per level; without option templates the count is 0 and no
                    // option fields follow. The remainder below keeps the option index inside the
                    // list written at the top of the blob.
                    w.writeByte(skillOptions > 0 ? 1 : 0);
                    if (skillOptions > 0) {
                        w.writeShort(5 * (k + 1));
                        w.writeByte(k % skillOptions);
                    }
                }
            }
        }
        return w.getData();
    }
    std::vector<sbyte> itemTemplates() const {
        myWriter w;
        w.writeByte(itemVersion);
        w.writeByte(itemOptions);
        for (int i = 0; i < itemOptions; ++i) {
            w.writeUTF("Item option " + std::to_string(i) + ": +#");
            w.writeByte(i % 2);
        }
        w.writeShort(items);
        for (int i = 0; i < items; ++i) {
            const auto type = itemTypes.find(i);
            w.writeByte(type != itemTypes.end() ? type->second : i % 10);
            w.writeByte(i % 3);
            w.writeUTF("Item " + std::to_string(i));
            w.writeUTF("The description of item " + std::to_string(i) + ".");
            const auto level = itemLevels.find(i);
            w.writeByte(level != itemLevels.end() ? level->second : i % 50);
            w.writeShort(500 + i);
            w.writeShort(i % 30);
            // Goes by the id and not by the type from itemTypes: true for ids ending in 6 to 9, so
            // for none of the default four items.
            w.writeBoolean(i % 10 >= 6);
        }
        return w.getData();
    }
    std::vector<sbyte> mapTemplates() const {
        myWriter w;
        w.writeByte(mapVersion);
        w.writeByte(maps);
        for (int i = 0; i < maps; ++i) w.writeUTF("Map " + std::to_string(i));
        w.writeByte(npcs);
        for (int i = 0; i < npcs; ++i) {
            w.writeUTF("Npc " + std::to_string(i));
            w.writeShort(15);
            w.writeShort(10);
            w.writeShort(9);
            w.writeByte(2);
            // Two menu rows, matching the count before the loop, each with its own count of two
            // texts.
            for (int r = 0; r < 2; ++r) {
                w.writeByte(2);
                w.writeUTF("Talk " + std::to_string(r));
                w.writeUTF("Leave");
            }
        }
        w.writeShort(mobs);
        for (int i = 0; i < mobs; ++i) {
            w.writeByte(i % 6);
            w.writeUTF("Monster " + std::to_string(i));
            w.writeInt(100 * (i + 1));
            w.writeByte(20);
            w.writeByte(2);
        }
        return w.getData();
    }
};
