// The template blobs of skills, items and maps, and the monster images and frames.
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/NClass.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "actors/Skill.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillTemplate.h"
#include "actors/Skills.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"
#include "world/TileMap.h"

namespace {

// Monster templates up to this id send the short frame layout, later ones the long one.
constexpr int kLastShortLayoutTemplate = 235;

// Used before a count becomes a size. A signed byte of 0xFF reads as -1, which cast to size_t
// would ask for an enormous vector; the field name goes into the error text.
int nonNegative(int count, std::string_view field) {
    if (count < 0) throw ReadFailure(std::string(field) + ": negative count " + std::to_string(count));
    return count;
}

// The width skill descriptions are wrapped to: narrower on small screens.
int descriptionWidth() { return GameCanvas::w == 128 || GameCanvas::h <= 208 ? 100 : 150; }

std::vector<std::string> wrapDescription(const std::string& text) {
    // Without the font nothing can be measured, so the description stays one unwrapped line.
    if (!mFont::font10) return {text};
    return mFont::font10->wrapToArray(text, descriptionWidth());
}

// An int length and that many bytes; the length must fit in what is left.
std::vector<sbyte> readSizedBytes(myReader& r, std::string_view field) {
    // The length is checked inside the size expression, so before any memory is taken for it.
    std::vector<sbyte> bytes(static_cast<size_t>(ReadCheck::length(r, r.readInt(), field)));
    r.read(bytes);
    return bytes;
}

// A byte count and that many bytes (bytes past the end read 0).
std::vector<sbyte> readByteRow(myReader& r, std::string_view field) {
    // The count is a signed byte, so a row holds at most 127 entries, and a negative count fails
    // before the vector is made.
    std::vector<sbyte> row(static_cast<size_t>(nonNegative(r.readByte(), field)));
    for (auto& b : row) b = r.readByte();
    return row;
}

std::vector<ImageInfo> readRegions(myReader& r) {
    std::vector<ImageInfo> regions(static_cast<size_t>(nonNegative(r.readByte(), "regions")));
    for (auto& info : regions) {
        // Five bytes per region. The id is signed, while place and size are unsigned, so they
        // reach 255.
        info.id = r.readByte();
        info.x0 = r.readUnsignedByte();
        info.y0 = r.readUnsignedByte();
        info.w = r.readUnsignedByte();
        info.h = r.readUnsignedByte();
    }
    return regions;
}

// The frames of either layout into t.frames, replacing them; a failure keeps those read.
void readFrames(myReader& r, MobTemplate& t, bool isLong) {
    // A frame without parts is just its part count, one byte. So 300 frames need at least 300
    // bytes left, and a larger claim is caught before the frames are allocated.
    const int minFrameBytes = 1;
    const int count = ReadCheck::count(r, r.readShort(), minFrameBytes, "frames");
    // All frames exist, empty, before the first is filled. After a failure the list has its full
    // length and the unread frames have no parts.
    t.frames.assign(static_cast<size_t>(count), Frame{});
    for (auto& f : t.frames) {
        const int parts = nonNegative(r.readByte(), "frame parts");
        for (int j = 0; j < parts; ++j) {
            f.dx.push_back(r.readShort());
            f.dy.push_back(r.readShort());
            f.imageIndex.push_back(r.readByte());
            // A part takes five bytes in the short layout and seven in the long one. In the short
            // layout flip and onTop stay empty, so they cannot be indexed along with dx.
            if (!isLong) continue;
            f.flip.push_back(r.readByte());
            f.onTop.push_back(r.readByte());
        }
    }
}

// The regions and frames of a monster template, then the short layout's unused list or the
// long layout's sequence, frame rows and splash indexes. A failure ends the layout silently,
// keeping what was read.
void readFrameLayout(Message& m, int templateId, bool isLong) {
    try {
        myReader& r = m.reader();
        // at throws for an id outside the list, and a negative id turns into a huge index by the
        // cast and fails the same way. The catch below ends both.
        MobTemplate& t = *Mob::arrMobTemplate.at(static_cast<size_t>(templateId));
        t.imgInfo = readRegions(r);
        readFrames(r, t, isLong);
        if (!isLong) {
            // These values are read and dropped; a count of zero or less reads none.
            const int unused = r.readShort();
            for (int i = 0; i < unused; ++i) r.readShort();
            return;
        }
        const int steps = r.readUnsignedByte();
        t.sequence.assign(static_cast<size_t>(steps), 0);
        // Each step is sent in two bytes and kept in one, so only the low byte counts: 3 stays 3,
        // 300 becomes 44.
        for (auto& step : t.sequence) step = static_cast<sbyte>(r.readShort());
        r.readByte();  // not used
        // Row 2 is not in the message and is left as it is.
        for (size_t row : {0u, 1u, 3u}) t.frameChar[row] = readByteRow(r, "monster frame row");
        for (size_t i = 0; i < 3; ++i) t.indexSplash[i] = r.readByte();
        // Only three indexes are sent; the fourth slot repeats the third.
        t.indexSplash[3] = t.indexSplash[2];
    } catch (const std::exception&) {
        // The regions and frames read so far stay.
    }
}

}  // namespace

// Reads a nested blob: the option names, then the classes, each with its templates, their skills
// and the skills' option values. The names have to come first, because an option value refers to
// one by its index.
void Controller::loadSkillTemplates(myReader& r) {
    GameScr::skillVersion = r.readByte();
    const int optionCount = nonNegative(r.readByte(), "skill options");
    GameScr::skillOptionTemplates = {};
    for (int i = 0; i < optionCount; ++i) {
        auto option = std::make_shared<SkillOptionTemplate>();
        // Ids of options and classes are not sent; the position in the blob is the id.
        option->id = i;
        option->name = r.readUTF();
        GameScr::skillOptionTemplates.add(option);
    }
    const int classCount = r.readUnsignedByte();
    GameScr::classes = {};
    for (int i = 0; i < classCount; ++i) {
        auto nclass = std::make_shared<NClass>();
        nclass->classId = i;
        nclass->name = r.readUTF();
        // The class joins the list before its templates are read, and each template joins its
        // class before its skills. A failure midway therefore leaves partly filled entries behind,
        // not only complete ones.
        GameScr::classes.add(nclass);
        const int templateCount = nonNegative(r.readByte(), "skill templates");
        for (int j = 0; j < templateCount; ++j) {
            auto t = std::make_shared<SkillTemplate>();
            t->id = r.readByte();
            t->name = r.readUTF();
            t->maxPoint = r.readByte();
            t->type = r.readByte();
            t->iconId = r.readShort();
            t->description = wrapDescription(r.readUTF());
            nclass->skillTemplates.push_back(t);
            const int skillCount = nonNegative(r.readByte(), "skills");
            for (int k = 0; k < skillCount; ++k) {
                auto skill = std::make_shared<Skill>();
                skill->skillId = r.readShort();
                skill->template_ = t;
                skill->point = r.readByte();
                skill->level = r.readByte();
                skill->manaUse = r.readShort();
                skill->coolDown = r.readInt();
                skill->dx = r.readShort();
                skill->dy = r.readShort();
                skill->maxFight = r.readByte();
                const int options = nonNegative(r.readByte(), "skill option values");
                for (int o = 0; o < options; ++o) {
                    SkillOption option;
                    option.param = r.readShort();
                    const int index = r.readByte();
                    // The index is a signed byte, so the lower bound matters too: -1 would pass
                    // the upper test alone.
                    if (index < 0 || index >= GameScr::skillOptionTemplates.size())
                        throw ReadFailure("skill option template " + std::to_string(index) + " out of range");
                    option.optionTemplate = GameScr::skillOptionTemplates.get(index);
                    skill->options.push_back(std::move(option));
                }
                // Unlike classes and templates, a skill is attached only once all its option
                // values are read, so a failure leaves no half-read skill here or in Skills.
                t->skills.push_back(skill);
                Skills::add(skill);
            }
        }
    }
}

void Controller::loadItemTemplates(myReader& r) {
    GameScr::itemVersion = r.readByte();
    const int optionCount = r.readUnsignedByte();
    GameScr::itemOptionTemplates = {};
    for (int i = 0; i < optionCount; ++i) {
        auto option = std::make_shared<ItemOptionTemplate>();
        option->id = i;
        option->name = r.readUTF();
        option->type = r.readByte();
        GameScr::itemOptionTemplates.add(option);
    }
    // A signed short without a check: a negative count just makes the loop run zero times.
    const int count = r.readShort();
    for (int i = 0; i < count; ++i) {
        // Each field is read into a local first. C++ does not fix the order in which call
        // arguments are evaluated, so reads placed inside the constructor call could take the
        // fields in the wrong order.
        const sbyte type = r.readByte();
        const sbyte gender = r.readByte();
        std::string name = r.readUTF();
        std::string description = r.readUTF();
        const sbyte level = r.readByte();
        const short iconId = r.readShort();
        const short partId = r.readShort();
        const bool isStackable = r.readBoolean();
        // The id is the position in the blob. The cast loses nothing, as the count came from a
        // short.
        ItemTemplates::add(std::make_shared<ItemTemplate>(static_cast<short>(i), type, gender, std::move(name),
                                                          std::move(description), level, iconId, partId,
                                                          isStackable));
    }
}

void Controller::loadMapTemplates(myReader& r) {
    GameScr::mapVersion = r.readByte();
    const int mapCount = r.readUnsignedByte();
    TileMap::mapNames.clear();
    // The names carry no ids, so a map's name is found by its position alone.
    for (int i = 0; i < mapCount; ++i) TileMap::mapNames.push_back(r.readUTF());

    const int npcCount = nonNegative(r.readByte(), "NPC templates");
    Npc::arrNpcTemplate.clear();
    for (int i = 0; i < npcCount; ++i) {
        auto t = std::make_shared<NpcTemplate>();
        t->npcTemplateId = i;
        Npc::arrNpcTemplate.push_back(t);
        t->name = r.readUTF();
        t->headId = r.readShort();
        t->bodyId = r.readShort();
        t->legId = r.readShort();
        const int rows = nonNegative(r.readByte(), "NPC menu rows");
        for (int j = 0; j < rows; ++j) {
            const int entries = nonNegative(r.readByte(), "NPC menu entries");
            // The row is added even when it has no entries, so the row numbers stay those of the
            // server.
            auto& row = t->menu.emplace_back();
            for (int k = 0; k < entries; ++k) row.push_back(r.readUTF());
        }
    }

    const int mobCount = nonNegative(r.readShort(), "monster templates");
    Mob::arrMobTemplate.clear();
    for (int i = 0; i < mobCount; ++i) {
        auto t = std::make_shared<MobTemplate>();
        t->mobTemplateId = static_cast<short>(i);
        // Id and position agree, and mobTemplateImages and readFrameLayout depend on that when
        // they index this list by id. Images and frames are not in this blob; mobTemplateImages
        // fills them in for one template at a time.
        Mob::arrMobTemplate.push_back(t);
        t->type = r.readByte();
        t->name = r.readUTF();
        t->hp = r.readInt();
        t->rangeMove = r.readByte();
        t->speed = r.readByte();
    }
}

void Controller::mobTemplateImages(Message& m) {
    myReader& r = m.reader();
    const int id = r.readShort();
    const sbyte typeFly = r.readByte();
    const int imageCount = r.readByte();
    // Tested before the access, since operator[] does not check its index. An unknown id becomes
    // null and goes to ReadCheck::found with the id in the text.
    const bool known = id >= 0 && id < static_cast<int>(Mob::arrMobTemplate.size());
    const auto t = ReadCheck::found(known ? Mob::arrMobTemplate[static_cast<size_t>(id)] : nullptr,
                                    "monster template " + std::to_string(id));
    t->typeFly = typeFly;
    if (id == 98 || id == 99) {
        // One sheet shown in all three slots.
        const auto image = createImage(readSizedBytes(r, "monster image"));
        // The slots share one image object, made once. The image count has been read but plays no
        // part on this branch.
        t->imgs = std::vector<std::shared_ptr<Image>>{image, image, image};
    } else {
        t->imgs = std::vector<std::shared_ptr<Image>>(static_cast<size_t>(nonNegative(imageCount, "monster images")));
        for (auto& image : *t->imgs) image = createImage(readSizedBytes(r, "monster image"));
    }
    // Without this flag the template keeps the move and attack sequences it had.
    if (r.readBoolean()) {
        t->move = readByteRow(r, "monster move sequence");
        const int rows = nonNegative(r.readByte(), "monster attack sequences");
        t->attack.assign(static_cast<size_t>(rows), {});
        for (auto& row : t->attack) row = readByteRow(r, "monster attack sequence");
    }
    // The number only tells whether a frame layout follows; its size is not used further. Below 1
    // the template's regions and frames stay as they were.
    if (r.readInt() < 1) return;
    // Template 235 still takes the short layout, 236 is the first with the long one. A wrong
    // choice would misread every part, as the two differ in bytes per part.
    if (id > kLastShortLayoutTemplate)
        readMobTemplateFrames(m, id);
    else
        readMobTemplateFramesShort(m, id);
}

// Errors inside the layout end in readFrameLayout and do not reach the caller, so the images
// already set on the template remain.
void Controller::readMobTemplateFramesShort(Message& m, int templateId) { readFrameLayout(m, templateId, false); }

void Controller::readMobTemplateFrames(Message& m, int templateId) { readFrameLayout(m, templateId, true); }
