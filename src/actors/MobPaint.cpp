// The monster's drawing: effects, the body (whole images or boss pieces), the hp bar, the rank
// label and the state icons.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/Image.h"
#include "framework/SmallImage.h"
#include "framework/StaticObj.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "ui/mResources.h"

namespace {

int tick() { return GameCanvas::gameTick; }

// Throws where another lookup might return null: a list not yet requested, an index outside it and
// an empty slot end the same way, in the catch of paint or paintPieces.
const std::shared_ptr<Image>& imageAt(const MobTemplate& t, int index) {
    if (!t.imgs || index < 0 || index >= static_cast<int>(t.imgs->size()) || !(*t.imgs)[static_cast<size_t>(index)])
        throw std::out_of_range("monster image");
    return (*t.imgs)[static_cast<size_t>(index)];
}

const Frame& frameAt(const MobTemplate& t, int index) {
    if (index < 0 || index >= static_cast<int>(t.frames.size())) throw std::out_of_range("monster frame");
    return t.frames[static_cast<size_t>(index)];
}

// An entry of a per-piece list the short layout leaves out reads as 0.
int entry(const std::vector<sbyte>& v, size_t i) { return i < v.size() ? v[i] : 0; }

// Ranks outside 1 to 3 draw nothing, nor does a rank whose name or font is absent. Rank 3 uses
// font9, ranks 1 and 2 use font11, and font12 is handed along in both cases.
void drawRankLabel(mGraphics& g, int levelBoss, int x, int y) {
    if (levelBoss < 1 || levelBoss > 3) return;
    const auto& names = mResources::mobLevelNames;
    if (levelBoss >= static_cast<int>(names.size())) return;
    const auto& font = levelBoss == 3 ? mFont::font9 : mFont::font11;
    if (!font || !mFont::font12) return;
    font->drawString(g, names[static_cast<size_t>(levelBoss)], x, y, mFont::CENTER, *mFont::font12);
}

}  // namespace

void Mob::paint(mGraphics& g) {
    if (!isInCamera()) return;
    auto t = getTemplate();
    if (!t) return;
    int py = y;
    // Templates 205 to 208 bob by painting: bobIndex moves on with each paint in view, and fly and
    // petFly leave both it and their height alone.
    if (templateId >= 205 && templateId <= 208) {
        bobIndex = static_cast<sbyte>(bobIndex + 1);
        if (bobIndex >= static_cast<int>(Char::mobFrameOffsets.size())) bobIndex = 0;
    }
    if (bobIndex >= 0 && bobIndex < static_cast<int>(Char::mobFrameOffsets.size()))
        py += Char::mobFrameOffsets[static_cast<size_t>(bobIndex)];
    if (isBoss) {
        // bossBlow places its effects by this size too, so a change here moves them as well as the
        // bar.
        w = h = 40;
    } else if (t->imgs && !t->imgs->empty() && t->imgs->front()) {
        // The size comes from the first picture; without it the size stays unknown.
        const auto& first = t->imgs->front();
        if (w == 0) w = mGraphics::getImageWidth(first);
        if (h == 0) h = mGraphics::getImageHeight(first);
    }
    paintEffectsSecond(g, x, py, getOverheadOffset());
    // dir 0 counts as facing left, and template 219 is not mirrored at all.
    const int transform = (templateId == 219 || dir > 0) ? mGraphics::NO_TRANSFORM : mGraphics::FLIP_HORIZONTAL;
    bool bodyDrawn = true;
    // A missing picture, region or list entry throws, and the catch then leaves out the effects in
    // front of the body; the bar, label and icons are still drawn. paintPieces catches its own
    // exceptions, so bodyDrawn stays true for bosses above 235 whose pieces are missing.
    try {
        // These two sink into the ground: the picture keeps its feet at py while its lower part is
        // cut off in steps of 400 ms. A height of 60 shows 60, then 36, then 20 px, then nothing.
        // dyingFall ends the status after the same 1200 ms.
        if ((templateId == 98 || templateId == 99) && status == STATUS_DYING) {
            const int64_t since = mSystem::currentTimeMs() - dieTime;
            const auto& img = imageAt(*t, frame);
            const int iw = mGraphics::getImageWidth(img), ih = mGraphics::getImageHeight(img);
            if (since < 400)
                g.drawRegion(img, 0, 0, iw, ih, transform, x, py, StaticObj::BOTTOM_HCENTER);
            else if (since < 800)
                g.drawRegion(img, 0, 0, iw, ih * 3 / 5, transform, x, py, StaticObj::BOTTOM_HCENTER);
            else if (since < 1200)
                g.drawRegion(img, 0, 0, iw, ih / 3, transform, x, py, StaticObj::BOTTOM_HCENTER);
            static constexpr int kSparks[4] = {457, 458, 459, 0};
            // Adding 8 keeps the index in 0 to 3 for a negative tick too. A picture lasts two
            // ticks and the 0 entry is a pause: tick 5 gives index 2, picture 459, and tick 6
            // gives nothing.
            if (const int id = kSparks[(tick() % 8 + 8) % 8 / 2])
                SmallImage::drawSmallImage(g, id, x, py, 0, StaticObj::BOTTOM_HCENTER);
        } else if (isBoss) {
            if (!t->frames.empty()) {
                if (templateId > 235) {
                    // The front call comes first because it also advances the animation through
                    // stepPreview; this way both layers show the same frame.
                    paintBodyFront(g);
                    paintBodyBack(g);
                } else {
                    const Frame& f = frameAt(*t, frame);
                    const auto& sheet = imageAt(*t, 0);
                    // Facing left mirrors the offsets about x as well as the pieces. With x 100,
                    // dx 10 and a piece 20 wide, it covers 110 to 130 facing right and 70 to 90
                    // facing left.
                    for (size_t i = 0; i < f.dx.size(); ++i) {
                        const ImageInfo* r = t->getImageInfo(f.imageIndex.at(i));
                        if (!r) throw std::out_of_range("monster region");
                        const int dy = py - 1 + f.dy.at(i);
                        if (dir >= 1)
                            g.drawRegion(sheet, r->x0, r->y0, r->w, r->h, mGraphics::NO_TRANSFORM, x + f.dx[i], dy,
                                         StaticObj::TOP_LEFT);
                        else
                            g.drawRegion(sheet, r->x0, r->y0, r->w, r->h, mGraphics::FLIP_HORIZONTAL, x - f.dx[i],
                                         dy, StaticObj::TOP_RIGHT);
                    }
                }
            }
        } else {
            const auto& img = imageAt(*t, frame);
            g.drawRegion(img, 0, 0, mGraphics::getImageWidth(img), mGraphics::getImageHeight(img), transform, x, py,
                         StaticObj::BOTTOM_HCENTER);
        }
    } catch (const std::exception&) {
        bodyDrawn = false;
    }
    if (bodyDrawn) paintEffectsFirst(g, x, py, 0);

    const bool ranked = levelBoss >= 1 && levelBoss <= 3;
    auto me = Char::myCharInstance;
    if (me && me->mobFocus.get() == this && status != STATUS_DYING) {
        // Taking the larger value keeps the share at 100 or below when hp exceeds maxHp, and the
        // 64-bit product can't overflow for large hit points.
        const int64_t top = std::max(hp, maxHp);
        const int p = top <= 0 ? 0 : static_cast<int>(static_cast<int64_t>(hp) * 100 / top);
        int width;
        if (isBoss) {
            width = w + w / 2 + 2;
        } else {
            // Templates from 168 on get a bar from half their picture width. With w 30 and a rank,
            // template 100 gets 30 + 15 + 2 = 47 px and template 170 gets 15 + 7 + 2 = 24.
            int base = templateId < FIRST_TABLE_TEMPLATE ? w : w / 2;
            if (ranked) base += base / 2;
            width = base + 2;
        }
        const int barH = (isBoss || ranked) ? 6 : 4;
        // At least 2 px stay filled, even at 0 percent. A width of 42 gives 21 px at 50 percent;
        // at 4 percent the product is 168, so the minimum applies.
        const int fill = width * p > 199 ? width * p / 100 : 2;
        const int b = (templateId == 140 || templateId == 160) ? py - 20 : py;
        if (templateId == 142 || templateId == 143) {
            SmallImage::drawSmallImage(g, 988, x, b - h, 0, StaticObj::BOTTOM_HCENTER);
        } else {
            const int left = x - width / 2 - 1, barTop = b - h - 12;
            g.setColor(0xFFFFFF);
            g.fillRect(left, barTop, width, barH);
            g.setColor(getElementColor());
            g.fillRect(left, barTop, fill, barH);
            g.setColor(0x000000);
            g.drawRect(left, barTop, width, barH);
        }
        drawRankLabel(g, levelBoss, x, b - h - 26);
        if (isDisable)
            SmallImage::drawSmallImage(g, 494, x, levelBoss >= 1 ? b - h - 28 : b - h - 15, 0,
                                       StaticObj::BOTTOM_HCENTER);
    } else {
        drawRankLabel(g, levelBoss, x, py - h - 20);
        if (isDisable)
            SmallImage::drawSmallImage(g, 494, x, levelBoss >= 1 ? py - h - 22 : py - h - 5, 0,
                                       StaticObj::BOTTOM_HCENTER);
    }
    // A negative tick would give negative remainders and so wrong picture ids below.
    const int tk = tick() < 0 ? 0 : tick();
    if (isDontMove)
        SmallImage::drawSmallImage(g, tk % 2 == 0 ? 1082 : 1084, x, py - h / 2, 0, StaticObj::VCENTER_HCENTER);
    if (isIce) SmallImage::drawSmallImage(g, 290, x, py, 0, StaticObj::BOTTOM_HCENTER);
    if (isWind) SmallImage::drawSmallImage(g, 998 + tk % 6 / 2, x, py - h - 5, 0, StaticObj::VCENTER_HCENTER);
    if (isFire) {
        // The flame visits four places around the body in 16 ticks and runs through four pictures
        // at each. At tick 21, d is 5: picture 1014 at the upper right.
        const int d = tk % 16;
        const int id = 1013 + d % 4;
        int fx, fy;
        if (d < 4) fx = x - w / 2, fy = py - h + h / 4;
        else if (d < 8) fx = x + w / 2, fy = py - h;
        else if (d < 12) fx = x - w / 2, fy = py;
        else fx = x + w / 2, fy = py - h / 4;
        SmallImage::drawSmallImage(g, id, fx, fy, 0, StaticObj::VCENTER_HCENTER);
    }
}

void Mob::stepPreview() {
    auto t = getTemplate();
    // The step belongs to painting, so two paints in one even tick advance it twice. During an
    // attack it holds still, because the attack sequence chooses the frame then.
    if (!t || t->move.empty() || tick() % 2 != 0 || status == STATUS_ATTACK) return;
    if (++previewFrame >= static_cast<int>(t->move.size())) previewFrame = 0;
    frame = t->move[static_cast<size_t>(previewFrame)];
}

void Mob::paintPieces(mGraphics& g, int px, int py, bool onTop, bool inPanel) {
    auto t = getTemplate();
    if (!t) return;
    try {
        const Frame& f = frameAt(*t, frame);
        const auto& sheet = imageAt(*t, 0);
        const int iw = mGraphics::getImageWidth(sheet), ih = mGraphics::getImageHeight(sheet);
        for (size_t i = 0; i < f.dx.size(); ++i) {
            // One call draws one layer, so a whole frame takes two calls.
            if ((entry(f.onTop, i) != 0) != onTop) continue;
            const ImageInfo* info = t->getImageInfo(f.imageIndex.at(i));
            if (!info) return;
            // The region is copied before clipping because the template is shared by the monsters
            // of its kind. On a sheet 100 wide, a region at 90 with width 20 is cut to 10, and one
            // starting at 120 starts at 0 instead.
            ImageInfo r = *info;
            if (r.x0 > iw) r.x0 = 0;
            if (r.x0 + r.w > iw) r.w = iw - r.x0;
            if (r.y0 > ih) r.y0 = 0;
            if (r.y0 + r.h > ih) r.h = ih - r.y0;
            const int dx = f.dx.at(i), dy = f.dy.at(i);
            if (inPanel) {
                g.drawRegion(sheet, r.x0, r.y0, r.w, r.h, mGraphics::FLIP_HORIZONTAL, px - dx - r.w, py + dy, 0);
                continue;
            }
            // The sheet's plain pictures face left here, so facing right mirrors them; a flipped
            // piece facing right is mirrored twice, which cancels out.
            const bool flip = entry(f.flip, i) == 1;
            if (dir == 1) {
                if (flip)
                    g.drawRegion(sheet, r.x0, r.y0, r.w, r.h, mGraphics::NO_TRANSFORM, px + dx + r.w, py + dy, 0);
                else
                    g.drawRegion(sheet, r.x0, r.y0, r.w, r.h, mGraphics::FLIP_HORIZONTAL, px - dx - r.w, py + dy, 0);
            } else {
                g.drawRegion(sheet, r.x0, r.y0, r.w, r.h, flip ? mGraphics::FLIP_HORIZONTAL : mGraphics::NO_TRANSFORM,
                             px + dx, py + dy, 0);
            }
        }
    } catch (const std::exception&) {
    }
}

void Mob::paintBodyFront(mGraphics& g) {
    stepPreview();
    paintPieces(g, x, y, true, false);
}

void Mob::paintBodyBack(mGraphics& g) { paintPieces(g, x, y, false, false); }

void Mob::paintFrameBack(mGraphics& g, int px, int py) { paintPieces(g, px, py, false, true); }

// In the pet view this painter advances the animation; paintFrameBack repeats the current frame.
void Mob::paintFrameFront(mGraphics& g, int px, int py) {
    stepPreview();
    paintPieces(g, px, py, true, true);
}
