// The stored client tables (effects, arrows, parts, skill animations), the HUD images and the
// data versions.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "actors/NClass.h"
#include "actors/Part.h"
#include "actors/SkillPaint.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/Out.h"
#include "framework/RMS.h"
#include "gamescreen/GameScr.h"
#include "net/myReader.h"
#include "world/Arrowpaint.h"
#include "world/EffectCharPaint.h"

namespace {

// The record's bytes in a reader; a missing record fails.
myReader openRecord(const char* key) {
    const auto bytes = RMS::loadData(key);
    // A missing record throws before the caller has touched its table, so the entries of an
    // earlier load stay. Each caller runs inside guarded, which turns the throw into a log line.
    if (!bytes) throw std::runtime_error(std::string("no record ") + key);
    return myReader(*bytes);
}

// Zero passes and gives an empty list. A negative count would make the reading loops run zero
// times and look like an empty table, so it throws and gets logged with the field's name.
int nonNegative(int count, std::string_view field) {
    if (count < 0) throw std::runtime_error(std::string(field) + ": negative count " + std::to_string(count));
    return count;
}

// Runs a loader's reading; a failure keeps the entries read and is only logged.
template <typename Read>
void guarded(const char* loader, Read read) {
    // Nothing is returned, so the caller of a loader cannot tell a failed load from a full one
    // except by the table's contents. Only exceptions derived from std::exception stop here.
    try {
        read();
    } catch (const std::exception& e) {
        Out::logError(std::string("GameScr.") + loader + ": " + e.what());
    }
}

SkillInfoPaint readSkillFrame(myReader& r) {
    SkillInfoPaint f;
    f.status = r.readByte();
    // The list order is the order in the record: three effects as id, dx, dy, then the arrow the
    // same way. All twelve shorts are read for every frame, so adding, dropping or moving a field
    // here shifts everything read after it.
    for (int* field : {&f.effect0Id, &f.effect0Dx, &f.effect0Dy, &f.effect1Id, &f.effect1Dx, &f.effect1Dy,
                       &f.effect2Id, &f.effect2Dx, &f.effect2Dy, &f.arrowId, &f.arrowDx, &f.arrowDy})
        *field = r.readShort();
    return f;
}

sbyte versionRecord(const char* key) {
    const auto bytes = RMS::loadData(key);
    // Only the first byte counts. A missing record and an empty one both give 0, so 0 does not
    // prove that a version was stored.
    return bytes && !bytes->empty() ? (*bytes)[0] : 0;
}

}  // namespace

// Each loader replaces its table before reading the entries, and grows it by the entries read:
// a count never sizes more than the record holds.

void GameScr::loadEffectData() {
    guarded("loadEffectData", [] {
        myReader r = openRecord("kv_effect");
        // The count is read and checked before the table is replaced, so a bad header leaves the
        // previous table in place.
        const int count = nonNegative(r.readShort(), "effects");
        effectTable = {};
        for (int i = 0; i < count; ++i) {
            auto effect = std::make_shared<EffectCharPaint>();
            // The effect joins the table before its fields are read, so a failure midway leaves it
            // as the last entry with the frames read so far. Its index is its position in the
            // record; the id is only stored and does not choose the slot.
            effectTable.add(effect);
            effect->id = r.readShort();
            const int frames = nonNegative(r.readByte(), "effect frames");
            for (int j = 0; j < frames; ++j) {
                EffectInfoPaint f;
                f.imageId = r.readShort();
                f.dx = r.readByte();
                f.dy = r.readByte();
                effect->frames.push_back(f);
            }
        }
    });
}

void GameScr::loadArrowData() {
    guarded("loadArrowData", [] {
        myReader r = openRecord("kv_arrow");
        const int count = nonNegative(r.readShort(), "arrows");
        arrowTable = {};
        for (int i = 0; i < count; ++i) {
            auto arrow = std::make_shared<Arrowpaint>();
            arrowTable.add(arrow);
            arrow->id = r.readShort();
            // The record holds no image count for an arrow: the size of imgId fixes how many
            // shorts are read, so changing that size changes the record format.
            for (int& id : arrow->imgId) id = r.readShort();
        }
    });
}

void GameScr::loadPartData() {
    guarded("loadPartData", [] {
        // A first start lists the characters before the game data that brings the table.
        const auto bytes = RMS::loadData("kv_part");
        // Returning here leaves partTable as it was and writes an ordinary log line; openRecord
        // would report this expected case as an error.
        if (!bytes) {
            Out::log("GameScr.loadPartData: no part table yet");
            return;
        }
        myReader r(*bytes);
        const int count = nonNegative(r.readShort(), "parts");
        partTable.clear();
        for (int i = 0; i < count; ++i) {
            const int type = r.readByte();
            // The type decides how many images follow, so with an unknown type the start of the
            // next part cannot be found and loading stops. The check comes before the part is
            // added: the earlier parts stay and the bad one leaves no entry.
            if (Part::imageCount(type) == 0) throw std::runtime_error("part type " + std::to_string(type));
            auto part = std::make_shared<Part>(type);
            partTable.push_back(part);
            for (auto& img : part->images) {
                img.id = r.readShort();
                img.dx = r.readByte();
                img.dy = r.readByte();
            }
        }
    });
}

void GameScr::loadSkillData() {
    guarded("loadSkillData", [] {
        myReader r = openRecord("kv_skill");
        int templates = 0;
        // The table is sized by the skill templates of all classes, not by the record, so the
        // classes must be filled before this runs. Two classes with 7 and 9 templates give 16
        // slots, for ids 0 to 15.
        for (int i = 0; i < classes.size(); ++i)
            if (const auto c = classes.get(i)) templates += static_cast<int>(c->skillTemplates.size());
        const int count = nonNegative(r.readShort(), "skill animations");
        // The slots start as null, and a skill without an animation in the record keeps its null,
        // so users of the table have to test the entry.
        skillPaints = MyVector<std::shared_ptr<SkillPaint>>(std::vector<std::shared_ptr<SkillPaint>>(
            static_cast<size_t>(templates)));
        for (int i = 0; i < count; ++i) {
            const int id = r.readShort();
            // Here the id is the slot index, unlike in the effect and arrow tables, so it must be
            // checked before the set below. With 16 slots, id 16 ends the load; the animations
            // already placed stay.
            if (id < 0 || id >= templates) throw std::runtime_error("skill animation " + std::to_string(id));
            auto paint = std::make_shared<SkillPaint>();
            skillPaints.set(paint, id);
            paint->id = id;
            paint->hitEffectId = r.readShort();
            paint->reserved = r.readByte();
            // The standing frames come first and the flying frames second, each list with its own
            // count byte in front.
            for (auto* frames : {&paint->standFrames, &paint->flyFrames}) {
                const int n = nonNegative(r.readByte(), "skill frames");
                for (int j = 0; j < n; ++j) frames->push_back(readSkillFrame(r));
            }
        }
    });
}

void GameScr::loadImages() {
    GameCanvas::imgBig4 = GameCanvas::loadImage("/Big4");
    GameCanvas::imgPlus12 = GameCanvas::loadImage("/plus12");
    imgTrung1 = GameCanvas::loadImage("/trung1");
    imgSelect = GameCanvas::loadImage("/u/select");
    imgMat = GameCanvas::loadImage("/hd/mat");
    imgLua = GameCanvas::loadImage("/hd/lua");
    imgEff132 = GameCanvas::loadImage("/eff/g132");
    imgEff10 = GameCanvas::loadImage("/eff/g10");
    imgEff6 = GameCanvas::loadImage("/eff/g6");
    imgEff99 = GameCanvas::loadImage("/eff/g99");
    imgEff9 = GameCanvas::loadImage("/eff/g9");
    imgTf = GameCanvas::loadImage("/hd/tf");
    imgBtnlBig0 = GameCanvas::loadImage("/hd/btnlBig0");
    imgBtnlBig1 = GameCanvas::loadImage("/hd/btnlBig1");
    imgButton = GameCanvas::loadImage("/hd/button");
    imgButton2 = GameCanvas::loadImage("/hd/button2");
    imgHpp = GameCanvas::loadImage("/hd/hpp");
    imgMpp = GameCanvas::loadImage("/hd/mpp");
    imgRight = GameCanvas::loadImage("/hd/right");
    imgRight2 = GameCanvas::loadImage("/hd/right2");
    imgSkill = GameCanvas::loadImage("/hd/skill");
    imgSoftKey = GameCanvas::loadImage("/hd/btnl");
    // The command width follows the soft key image. If that image did not load, the width keeps
    // its earlier value.
    if (imgSoftKey) mScreen::cmdW = imgSoftKey->getWidth();
    imgSoftKeyPressed = GameCanvas::loadImage("/hd/btnlf");
    if (imgSoftKey) mScreen::cmdW = imgSoftKey->getWidth();
    imgArrow = GameCanvas::loadImage("/hd/arrow");
    imgArrow2 = GameCanvas::loadImage("/hd/arrow2");
    imgChat = GameCanvas::loadImage("/hd/chat");
    imgMenu = GameCanvas::loadImage("/hd/menu");
    imgFocus = GameCanvas::loadImage("/hd/focus");
    imgTopBar = GameCanvas::loadImage("/hd/topbar");
    imgMapBorder = GameCanvas::loadImage("/hd/mapborder");
    imgAnalog1 = GameCanvas::loadImage("/hd/analog1");
    imgAnalog2 = GameCanvas::loadImage("/hd/analog2");
    // The four versions are read outside guarded; versionRecord answers a missing record with 0
    // instead of throwing.
    dataVersion = versionRecord("dataVersion");
    mapVersion = versionRecord("mapVersion");
    skillVersion = versionRecord("skillVersion");
    itemVersion = versionRecord("itemVersion");
}
