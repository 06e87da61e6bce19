/*
 * Sets up a non-player character, decides which task mark floats over it and draws it. update asks
 * taskMark for a mark while no effect is attached, so a mark stays until effectPaint2 is reset, as
 * clearTaskMarks does for the whole list. paint takes one of three routes: the general character
 * drawing when typePk is set, a single picture for a few templates, or a body put together from
 * parts with the mark and name above it.
 */
#include "actors/Npc.h"

#include <string>
#include <utility>

#include "actors/NpcTemplate.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "world/EffectCharPaint.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace {
constexpr int kBottomCentre = mGraphics::BOTTOM | mGraphics::HCENTER;

// The class school's NPC template of a class: 9 for classes 1 and 2, 10 for 3 and 4, 11 for 5
// and 6; -1 for the others.
int schoolNpcOf(int classId) {
    // The guard is needed for 0 too: integer division would turn (0 - 1) / 2 into 0 and give class
    // 0 the NPC 9.
    if (classId < 1 || classId > 6) return -1;
    return 9 + (classId - 1) / 2;
}

// The picture of a template drawn as one; 0 for the others.
int singleImageOf(int templateId) {
    switch (templateId) {
        case Npc::LANTERN_TEMPLATE: return Npc::LANTERN_IMAGE;
        case Npc::TEMPLATE_27: return Npc::TEMPLATE_27_IMAGE;
        case Npc::ZONE_BOARD_TEMPLATE: return Npc::ZONE_BOARD_IMAGE;
        default: return 0;
    }
}
}  // namespace

Npc::Npc(int npcId, int status, int x, int y, int templateIndex) : npcId(npcId) {
    this->x = x;
    this->y = y;
    this->status = status;
    // An index outside the table leaves template_ unset, which taskMark and paint both test before
    // using it.
    if (templateIndex >= 0 && templateIndex < static_cast<int>(arrNpcTemplate.size()))
        template_ = arrNpcTemplate[static_cast<size_t>(templateIndex)];
}

int Npc::taskMark() const {
    if (!template_) return NO_MARK;
    const auto me = myChar();
    const Task* t = me->taskMaint.get();
    // step counts from 0, so with three step names step 2 is the last. Without a current task this
    // is false.
    const bool lastStep = t && t->step + 1 == static_cast<int>(t->stepNames.size());
    const int classId = me->classId();
    const int id = template_->npcTemplateId;
    // During tasks 9 and 10 the school's NPC is settled here and never reaches the general rule
    // below. For class 3 that is NPC 10: marked for talk before the task is taken, unmarked during
    // it, marked for finishing on its last step.
    if ((me->taskId == 9 || me->taskId == 10) && classId > 0 && id == schoolNpcOf(classId)) {
        if (!t) return MARK_TALK;
        return lastStep ? MARK_FINISH : NO_MARK;
    }
    // With no source installed, -1 stands for no quest NPC.
    const int questNpc = taskNpcIdSource ? taskNpcIdSource() : -1;
    if (questNpc != id) return NO_MARK;
    return lastStep ? MARK_FINISH : MARK_TALK;
}

void Npc::update() {
    if (!effectPaint2) {
        const int mark = taskMark();
        if (mark != NO_MARK) setEffectPaint2(mark);
    }
    Char::update();
}

void Npc::paint(mGraphics& g) {
    if (!isInCamera() || status == STATUS_HIDDEN) return;
    if (typePk != 0) {
        Char::paint(g);
        return;
    }
    // Everything below reads template_, including paintParts, which does not test it itself.
    if (!template_) return;
    const bool focused = myChar()->npcFocus.get() == this;
    if (const int image = singleImageOf(template_->npcTemplateId); image != 0) {
        if (focused) SmallImage::drawSmallImage(g, FOCUS_ARROW_IMAGE, x, y - ch - 1, 0, kBottomCentre);
        SmallImage::drawSmallImage(g, image, x, y, 0, kBottomCentre);
        if (template_->npcTemplateId == ZONE_BOARD_TEMPLATE)
            mFont::font10->drawString(g, std::to_string(TileMap::zoneID), x + 1,
                                      y - mFont::font8->getHeight() - 14, mFont::CENTER);
        // Leaving here means that NPCs drawn as one picture get neither name nor task mark.
        return;
    }
    paintParts(g);
    paintTaskMark(g);
    const int lineHeight = mFont::font8->getHeight();
    int nameY = y - ch - lineHeight - 3;
    if (focused) {
        SmallImage::drawSmallImage(g, FOCUS_ARROW_IMAGE, x, y - ch - 2, 0, kBottomCentre);
        // Four pixels higher than usual, to make room for the focus arrow between head and name.
        nameY = y - ch - lineHeight - 7;
    }
    mFont::font11->drawString(g, template_->name, x, nameY, mFont::CENTER, *mFont::font12);
}

void Npc::paintParts(mGraphics& g) const {
    if (pose < 0 || pose >= static_cast<int>(partFrames.size())) return;
    const auto& rows = partFrames[static_cast<size_t>(pose)];
    const int transform = dir == 1 ? 0 : mGraphics::FLIP_HORIZONTAL;
    // Facing right, a part is placed by its left edge at x + dx; otherwise it is flipped and
    // placed by its right edge at x - dx, which mirrors it about x. With x 100 and dx 5 these
    // edges are 105 and 95.
    const int anchor = dir == 1 ? 0 : mGraphics::TOP | mGraphics::RIGHT;
    // Head with row 0, leg with row 1, body with row 2; a part or image outside its table is skipped.
    const std::pair<int, int> parts[] = {{template_->headId, 0}, {template_->legId, 1}, {template_->bodyId, 2}};
    for (const auto& [partId, row] : parts) {
        const auto part = GameScr::getPart(partId);
        const PoseRow& r = rows[static_cast<size_t>(row)];
        if (!part || r[0] < 0 || r[0] >= static_cast<int>(part->images.size())) continue;
        const PartImage& img = part->images[static_cast<size_t>(r[0])];
        // The pose row holds the image index, an x offset that is added and a y offset that is
        // subtracted, so a positive one raises the part.
        const int dx = img.dx + r[1];
        SmallImage::drawSmallImage(g, img.id, dir == 1 ? x + dx : x - dx, y + img.dy - r[2], transform, anchor);
    }
}

void Npc::paintTaskMark(mGraphics& g) {
    if (effectPaint2Frame < 0 || !effectPaint2) return;
    const auto& frames = effectPaint2->frames;
    const int n = static_cast<int>(frames.size());
    if (effectPaint2Frame < n) {
        const EffectInfoPaint& f = frames[static_cast<size_t>(effectPaint2Frame)];
        SmallImage::drawSmallImage(g, f.imageId, x + f.dx, y + f.dy, 0, mGraphics::HCENTER | mGraphics::VCENTER);
    }
    // The animation advances while painting, on even ticks, so it stands still when the NPC is not
    // drawn. Painted once per tick, a frame lasts two ticks; after the last, or with an empty
    // list, it returns to 0.
    if (GameCanvas::gameTick % 2 == 0 && ++effectPaint2Frame >= n) effectPaint2Frame = 0;
}

void Npc::hide() {
    chatPopup.reset();
    status = STATUS_HIDDEN;
}

void Npc::clearTaskMarks() {
    for (const auto& npc : GameScr::npcs) {
        if (!npc) continue;
        // With the effect gone, the next update works out the mark afresh from the current task.
        npc->effectPaint2.reset();
        npc->effectPaint2Frame = -1;
    }
}
