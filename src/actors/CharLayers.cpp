/*
 * Works out the frames and positions of a character's costume layers and form, and paints them in
 * the world and in the preview tabs. Effect data comes from getEffData, a cache keyed by id that
 * stamps each use so clearOldEffData can drop idle entries. The step and advance methods move the
 * sequence positions and blocks on chosen game ticks; the frame getters turn that state into a
 * frame number, and the paint methods add the offsets for mount, form and facing. World and
 * preview painting keep separate blocks, so a preview does not disturb the character in the world.
 * Before painting a form's layers, stepForm must have set the form's lift and shift.
 */
#include <string>
#include <vector>

#include "actors/Char.h"
#include "framework/GameCanvas.h"
#include "framework/mGraphics.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "world/DataSkillEff.h"
#include "world/EffectCharPaint.h"
#include "world/ItemOptionTemplate.h"

namespace {
constexpr int kMountA1 = 485, kMountB1 = 443, kMountB2 = 523;
constexpr int kBlockSize = 30;     // frames of a block: one per pose
constexpr int kMovingPose = 5;     // the pose of a layer over a mount outside statuses 1 and 6
constexpr int kMaxAgeS = 60;       // a cache entry unused for longer is dropped
constexpr int kTitleStyleFrom = 3000;

int tick() { return GameCanvas::gameTick; }
int64_t nowSeconds() { return mSystem::currentTimeMs() / 1000; }

bool isStill(const Char& c) { return c.status == Char::STATUS_STAND || c.status == Char::STATUS_IDLE; }
bool isRiding(const Char& c) { return c.isRidingA || c.isRidingB || c.isRidingC; }
int facingTransform(const Char& c) { return c.dir == 1 ? mGraphics::NO_TRANSFORM : mGraphics::FLIP_HORIZONTAL; }

// An entry of a server table, 0 outside it.
int entryOr0(const std::vector<sbyte>& table, int i) {
    // An offset table shorter than the frame number thus means no offset instead of a read outside
    // the table.
    return i >= 0 && i < static_cast<int>(table.size()) ? table[static_cast<size_t>(i)] : 0;
}

// Blocks of an animation: its frames / 30, at least 1.
int blockCount(const DataSkillEff& d) {
    // Whole blocks only: 65 frames give 65 / 30 = 2. The minimum of 1 keeps the modulo in the
    // callers from dividing by zero.
    const int n = d.frames.size() / kBlockSize;
    return n == 0 ? 1 : n;
}

// Blocks of a form: its frames / the length of its sequence (0 when empty), at least 1.
int formBlockCount(const DataSkillEff& d) {
    const int length = static_cast<int>(d.sequence.size());
    // With a sequence of 12 entries, 36 frames make 3 blocks.
    const int n = length == 0 ? 0 : d.frames.size() / length;
    return n == 0 ? 1 : n;
}

// The block frame: 30 x block + the ride pose of the step while riding (or in form, for the
// layers that follow the form) outside statuses 1 and 6, else + pose.
int blockFrame(const Char& c, int block, int step, bool followsForm) {
    const bool riding = isRiding(c) || (followsForm && c.costumeEff6 >= 0);
    // at() throws for a step outside the pose table, so the step counters must stay within it.
    const int p = riding && !isStill(c) ? Char::rideStepPoses.at(static_cast<size_t>(step)) : c.pose;
    // Block 2 with pose 4 gives frame 30 * 2 + 4 = 64.
    return kBlockSize * block + p;
}

// Both passes of a layer's frame at one place: the under pass, then the over pass.
void paintBothPasses(mGraphics& g, DataSkillEff* d, int x, int y, int frame, int transform) {
    if (!d) return;
    // Despite its name, paintFrameFront is the under pass, so it has to be called first.
    d->paintFrameFront(g, x, y, frame, transform);
    d->paintFrameBack(g, x, y, frame, transform);
}

// The form's action sequence by status: run, jump, fall, else stand.
const std::vector<sbyte>& formSequence(const Char& c, const DataSkillEff& d) {
    switch (c.status) {
        case Char::STATUS_RUN:
        // Swimming shares the run sequence.
        case Char::STATUS_SWIM: return d.framesStatus2;
        case Char::STATUS_JUMP: return d.framesStatus3;
        case Char::STATUS_FALL: return d.framesStatus4;
        default: return d.framesDefault;
    }
}

// A sequence layer's step: the next position of its sequence (0 after the last) and its frame.
void stepSequence(short id, int& index, int& frame) {
    if (id < 0) return;
    const auto d = Char::getEffData(id, false);
    // Without a sequence both the index and the frame keep their last values.
    if (!d || d->sequence.empty()) return;
    const int next = index + 1;
    // Also brings back an index left over from a longer sequence: position 7 in a sequence of 4
    // restarts at 0.
    index = next < 0 || next >= static_cast<int>(d->sequence.size()) ? 0 : next;
    frame = d->sequence[static_cast<size_t>(index)];
}

// The block of a layer steps by one (modulo its blocks, kept to a byte) on every period-th tick.
void stepBlock(short id, int& block, int period) {
    // Off the period the data is not even looked up, so that call does not renew the cache entry
    // either.
    if (tick() % period != 0) return;
    const auto d = Char::getEffData(id, false);
    if (!d) return;
    // Taking the modulo after the step also pulls in a block left from a costume with more blocks:
    // 5 in a layer of 2 becomes 6 % 2 = 0.
    block = ((block + 1) % blockCount(*d)) & 0xFF;
}
}  // namespace

void Char::setCostumeEffects(const std::vector<short>& values) {
    // A short list is ignored as a whole, so the earlier layers and title style stay.
    if (values.size() < 10) return;
    costumeEff0 = values[0];
    costumeEff1 = values[1];
    costumeEff2 = values[2];
    costumeEff3 = values[3];
    costumeEff4 = values[4];
    costumeEff5 = values[5];
    costumeEff6 = values[6];
    costumeEff7 = values[7];
    costumeEff8 = values[8];
    costumeEff9 = values[9];
    titleStyle = 0;
    // Value 5 above 3000 is a title style (3000 + k gives style k), not a layer.
    if (values[5] > kTitleStyleFrom) {
        // 3000 + 72 is 3072, a multiple of 256, so the low byte is what exceeds 3000: 3001 gives
        // 3073 & 0xFF = 1.
        titleStyle = static_cast<sbyte>((values[5] + 72) & 0xFF);
        // A negative id switches the layer off: getEffData returns null for it and stepSequence
        // returns at once.
        costumeEff5 = -1;
    }
}

// ---- the effect data cache

std::shared_ptr<DataSkillEff> Char::getEffData(short id, bool isForm) {
    // The only case that gives null. A null test on the result elsewhere therefore asks whether
    // the layer is worn, while the loaded flag tells whether its data can be used.
    if (id < 0) return nullptr;
    const std::string key = std::to_string(id);
    auto d = effDataCache.get(key);
    if (!d) {
        // isForm matters only when the entry is created; later calls with the same id get the
        // cached entry whatever they pass.
        d = std::make_shared<DataSkillEff>(id, isForm);
        effDataCache.put(key, d);
    }
    // Renewed on every call, so a layer that is still painted does not grow old enough to be
    // dropped.
    d->lastUse = nowSeconds();
    return d;
}

void Char::clearOldEffData() {
    const int64_t now = nowSeconds();
    std::vector<std::string> old;
    // Keys are gathered first and removed afterwards, so the cache is not changed while it is
    // being walked. An entry exactly 60 seconds old is kept.
    for (const auto& [key, d] : effDataCache)
        if (!d || now - d->lastUse > kMaxAgeS) old.push_back(key);
    for (const auto& key : old) effDataCache.remove(key);
}

// ---- per-update steps

void Char::stepCostumeEff5() { stepSequence(costumeEff5, costumeSeqIndex5, costumeFrame5); }
void Char::stepCostumeEff7() { stepSequence(costumeEff7, costumeSeqIndex7, costumeFrame7); }
void Char::stepExtraLayer() { stepSequence(infoShort, extraLayerSeqIndex, extraLayerFrame); }

void Char::stepFormPreview() {
    if (tick() % 3 != 0) return;
    const auto d = getEffData(costumeEff6, true);
    // The empty test also guards the modulo below against dividing by zero.
    if (!d || !d->loaded || d->framesDefault.empty()) return;
    formPreviewIndex = (formPreviewIndex + 1) % static_cast<int>(d->framesDefault.size());
}

void Char::stepForm() {
    if (costumeEff6 < 0) {
        // Without this reset, layer 4 would go on using the shift and lift of a form that has been
        // taken off.
        formLiftY = formShiftX = 0;
        return;
    }
    const auto d = getEffData(costumeEff6, true);
    // Until the data is loaded, the earlier lift, shift and pose are left as they are.
    if (!d || !d->loaded) return;
    const int frame = getFormFrame();
    formLiftY = d->baseY + entryOr0(d->offsetsY, frame);
    formShiftX = d->baseX + entryOr0(d->offsetsX, frame);
    // The table's shift is for the other facing, so it is mirrored for dir 1.
    if (dir == 1) formShiftX = -formShiftX;
    if (tick() % 3 == 0) {
        // An empty sequence never steps.
        const int length = static_cast<int>(formSequence(*this, *d).size());
        if (length > 0) formActionIndex = (formActionIndex + 1) % length;
        // The frame is asked for again because the index may just have moved; the body pose must
        // belong to the new frame.
        formPose = entryOr0(d->bodyFrames, getFormFrame());
    }
    // Written on every call, not just on every third tick, so that the form's pose replaces
    // whatever pose was set since.
    pose = formPose;
}

// ---- blocks, run by the body paint

void Char::advanceLayerBlocks() {
    // Layers 5 and 7 are missing here because they run on sequences, and layer 6 because
    // advanceFormBlock steps it. Layer 3 steps twice as often as the others.
    stepBlock(costumeEff0, costumeBlock0, 6);
    stepBlock(costumeEff1, costumeBlock1, 6);
    stepBlock(costumeEff2, costumeBlock2, 6);
    stepBlock(costumeEff3, costumeBlock3, 3);
    stepBlock(costumeEff4, costumeBlock4, 6);
    stepBlock(costumeEff8, costumeBlock8, 6);
    stepBlock(costumeEff9, costumeBlock9, 6);
}

void Char::advanceFormBlock() {
    if (tick() % 10 != 0) return;
    const auto d = getEffData(costumeEff6, true);
    if (!d || !d->loaded) return;
    // formBlockCount is at least 1, so the modulo is defined even for a form with an empty
    // sequence.
    formBlock = static_cast<sbyte>((formBlock + 1) % formBlockCount(*d));
}

// ---- frames and offsets

int Char::getCostumeFrame0() const { return blockFrame(*this, costumeBlock0, costumeStep0, false); }
int Char::getCostumeFrame1() const { return blockFrame(*this, costumeBlock1, costumeStep1, false); }
int Char::getCostumeFrame2() const { return blockFrame(*this, costumeBlock2, costumeStep2, true); }
int Char::getCostumeFrame3() const { return blockFrame(*this, costumeBlock3, costumeStep3, false); }
int Char::getCostumeFrame4() const { return blockFrame(*this, costumeBlock4, costumeStep4, true); }
int Char::getCostumeFrame8() const { return blockFrame(*this, costumeBlock8, costumeStep8, false); }
int Char::getCostumeFrame9() const { return blockFrame(*this, costumeBlock9, costumeStep9, true); }

sbyte Char::getFormFrame() {
    const auto d = getEffData(costumeEff6, true);
    if (!d || !d->loaded) return 0;
    // Chosen anew on each call, so a change of status takes effect at once, before the next step.
    formActionTable = formSequence(*this, *d);
    if (formActionTable.empty()) return 0;
    const int last = static_cast<int>(formActionTable.size()) - 1;
    // The index may come from the longer sequence of an earlier status: index 7 in a sequence of 4
    // is held at 3 until stepForm wraps it.
    const int i = formActionIndex < 0 ? 0 : formActionIndex > last ? last : formActionIndex;
    // The blocks follow one another: entry 3 in block 2 with 10 frames per direction gives 3 + 2 *
    // 10 = 23.
    return static_cast<sbyte>(formActionTable[static_cast<size_t>(i)] + formBlock * d->framesPerDirection);
}

int Char::getLayerLift() {
    if (costumeEff6 >= 0) {
        const auto d = getEffData(costumeEff6, true);
        // A loaded form takes precedence over the fixed lift of 12 for riding; a form that is not
        // loaded yet falls through to it.
        if (d && d->loaded) return d->baseY + entryOr0(d->offsetsY, getFormFrame());
    }
    return isRiding(*this) ? 12 : 0;
}

int Char::getLayerShiftX() const {
    int shift = 0;
    if (isRidingC) shift = 1;
    else if (isRidingA) shift = getMountTemplateId() == kMountA1 ? 4 : 7;
    else if (isRidingB) shift = 3;
    // The shift is mirrored with the facing: on mount 485 it is -4 for dir 1 and 4 otherwise. On
    // foot it is 0.
    return dir == 1 ? -shift : shift;
}

int Char::getLayerLiftRide() const {
    if (isRidingC) return status == STATUS_JUMP ? 4 : 2;
    if (isRidingA) return getMountTemplateId() == kMountA1 ? 4 : 6;
    return 0;
}

// Only poses 0 and 1 in statuses 1 and 6 count, so the result is 0 or 2 pixels.
int Char::getPoseBob() const { return isStill(*this) && (pose == 0 || pose == 1) ? 2 * pose : 0; }

// ---- world passes over a mount

namespace {
// Layers 0 and 1: their block frame in statuses 1 and 6, else the moving pose of their block.
void paintWorldLayer(mGraphics& g, Char& c, int x, int y, short id, int block, int frame) {
    const auto d = Char::getEffData(id, false);
    if (!d) return;
    // Replaces the frame passed in, so the ride step plays no part here: block 2 in motion gives
    // 30 * 2 + 5 = 65.
    if (!isStill(c)) frame = kBlockSize * block + kMovingPose;
    paintBothPasses(g, d.get(), x + c.getLayerShiftX(), y + c.getPoseBob() - c.getLayerLiftRide(), frame,
                    facingTransform(c));
}
}  // namespace

void Char::paintCostumeEff0World(mGraphics& g, int x0, int y0) {
    paintWorldLayer(g, *this, x0, y0, costumeEff0, costumeBlock0, getCostumeFrame0());
}

void Char::paintCostumeEff1World(mGraphics& g, int x0, int y0) {
    paintWorldLayer(g, *this, x0, y0, costumeEff1, costumeBlock1, getCostumeFrame1());
}

void Char::paintCostumeEff8World(mGraphics& g, int x0, int y0) {
    const auto d = getEffData(costumeEff8, false);
    if (!d) return;
    const int mount = getMountTemplateId();
    int px = x0 + getLayerShiftX(), py = y0 + getPoseBob() - getLayerLiftRide();
    // On these two mounts the place is counted straight from x0 and y0, and the usual shift and
    // ride lift are dropped.
    if (isRidingB && (mount == kMountB1 || mount == kMountB2)) {
        px = isStill(*this) ? x0 : x0 - 2;
        py = isStill(*this) ? y0 + getPoseBob() : gender == 1 ? y0 - 3 : y0;
    }
    paintBothPasses(g, d.get(), px, py, getCostumeFrame8(), facingTransform(*this));
}

// ---- layer 3

namespace {
struct Place {
    int x, y, frame;
};

Place layer3Place(Char& c, int x, int y) {
    const bool still = isStill(c);
    // Over a mount in motion this layer holds the moving pose instead of following the ride steps.
    const int frame = isRiding(c) && !still ? kBlockSize * c.costumeBlock3 + kMovingPose : c.getCostumeFrame3();
    if (c.isRidingC) {
        const int b = c.getPoseBob() / 2;  // pose itself on a plain mount
        // The parts nearly cancel out: for dir 1 it is 4 - 1 - 2 = 1, otherwise 0 + 1 - 2 = -1, so
        // the layer sits one pixel to either side of x.
        return {x + (c.dir == 1 ? 4 : 0) + c.getLayerShiftX() - 2,
                y + b + c.rideCLift - c.getLayerLift() - c.getLayerLiftRide(), frame};
    }
    if (c.isRidingA || c.isRidingB)
        return {x + c.getLayerShiftX(), y + c.getPoseBob() - c.getLayerLift() - c.getLayerLiftRide(), frame};
    // On foot, lift and shift apply only with a form, and the pose bob is left out.
    const bool form = c.costumeEff6 >= 0;
    return {x + c.getLayerShiftX() + (form ? c.formShiftX : 0),
            y - c.getLayerLiftRide() - (form ? c.getLayerLift() : 0), frame};
}
}  // namespace

void Char::paintCostumeEff3Back(mGraphics& g, int x0, int y0, const std::shared_ptr<DataSkillEff>& data) {
    if (!data) return;
    // Both passes work out the place for themselves, so block, pose and riding state must not
    // change between the two calls or the halves would not line up.
    const Place p = layer3Place(*this, x0, y0);
    data->paintFrameFront(g, p.x, p.y, p.frame, facingTransform(*this));
}

void Char::paintCostumeEff3Front(mGraphics& g, int x0, int y0, const std::shared_ptr<DataSkillEff>& data) {
    if (!data) return;
    const Place p = layer3Place(*this, x0, y0);
    data->paintFrameBack(g, p.x, p.y, p.frame, facingTransform(*this));
}

// ---- layer 4

namespace {
// Layer 4's place by riding mode; false on a kind-B mount other than 443 and 523.
bool layer4Place(const Char& c, int& px, int& py) {
    const int mount = c.getMountTemplateId();
    const int toward = c.dir == 1 ? -2 : 2;  // 2 px against the facing
    const int b = c.getPoseBob();
    if (c.isRidingB) {
        // px and py are left unset here, so the callers must not paint after false.
        if (mount != kMountB1 && mount != kMountB2) return false;
        px = c.x + c.getLayerShiftX() + toward;
        py = c.y - 15 + b - c.getLayerLiftRide();
    } else if (c.isRidingC) {
        // With the layer shift included this is 3 pixels to the left for dir 1 (-1 - 4 + 8) and 3
        // to the other side otherwise.
        px = c.x + c.getLayerShiftX() + (c.dir == 1 ? 4 : -4);
        py = c.y - 18 + b / 2 + c.rideCLift - c.getLayerLiftRide();  // pose itself on a plain mount
    } else if (c.isRidingA) {
        if (mount == kMountA1) {
            px = c.x + c.getLayerShiftX();
            py = c.y + b - c.getLayerLiftRide() - 9;
        } else {
            px = c.x + c.getLayerShiftX() + toward;
            py = c.y + b - c.getLayerLiftRide() - 12;
        }
    } else {
        // On foot the layer shift and the ride lift are both 0, so only the values that stepForm
        // stored move the layer; they are 0 without a form.
        px = c.x + c.formShiftX + c.getLayerShiftX();
        py = c.y - c.formLiftY - c.getLayerLiftRide();
    }
    return true;
}
}  // namespace

void Char::paintLayer4Front(mGraphics& g) {
    const auto d = getEffData(costumeEff4, false);
    int px = 0, py = 0;
    // The place is asked for only when there is data, and painting needs both.
    if (d && layer4Place(*this, px, py)) d->paintFrameFront(g, px, py, getCostumeFrame4(), facingTransform(*this));
}

void Char::paintLayer4Back(mGraphics& g) {
    const auto d = getEffData(costumeEff4, false);
    int px = 0, py = 0;
    if (d && layer4Place(*this, px, py)) d->paintFrameBack(g, px, py, getCostumeFrame4(), facingTransform(*this));
}

// ---- previews of the equipment and mount tabs

namespace {
// The preview's layer data, its block stepped on every period-th tick when step is set.
template <typename Block>
std::shared_ptr<DataSkillEff> previewData(short id, Block& block, int period, bool step) {
    const auto d = Char::getEffData(id, false);
    // Only one of a layer's two paint calls may pass step, or the block would advance twice on the
    // same tick.
    if (d && step && tick() % period == 0) block = static_cast<Block>((block + 1) % blockCount(*d));
    return d;
}
}  // namespace

void Char::paintCostumeEff0(mGraphics& g, int x0, int y0, int previewPose) {
    const auto d = previewData(costumeEff0, previewBlock0, 6, true);
    paintBothPasses(g, d.get(), x0, y0, previewPose + kBlockSize * previewBlock0, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff1(mGraphics& g, int x0, int y0, int previewPose) {
    const auto d = previewData(costumeEff1, previewBlock1, 6, true);
    paintBothPasses(g, d.get(), x0, y0, previewPose + kBlockSize * previewBlock1, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff2(mGraphics& g, int x0, int y0, int previewPose) {
    const auto d = previewData(costumeEff2, previewBlock2, 6, true);
    paintBothPasses(g, d.get(), x0, y0, previewPose + kBlockSize * previewBlock2, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff3First(mGraphics& g, int x0, int y0, int previewPose) {
    // This pass steps the block for both, so it must run before paintCostumeEff3Second for the two
    // to show the same block.
    if (const auto d = previewData(costumeEff3, previewBlock3, 6, true))
        d->paintFrameFront(g, x0, y0, previewPose + kBlockSize * previewBlock3, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff3Second(mGraphics& g, int x0, int y0, int previewPose) {
    if (const auto d = previewData(costumeEff3, previewBlock3, 6, false))
        d->paintFrameBack(g, x0, y0, previewPose + kBlockSize * previewBlock3, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff4First(mGraphics& g, int x0, int y0, int previewPose) {
    // For layer 4 the stepping is left to the second pass; this one only reads the block.
    if (const auto d = previewData(costumeEff4, previewBlock4, 10, false))
        d->paintFrameFront(g, x0, y0, previewPose + kBlockSize * previewBlock4, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff4Second(mGraphics& g, int x0, int y0, int previewPose) {
    if (const auto d = previewData(costumeEff4, previewBlock4, 10, true))
        d->paintFrameBack(g, x0, y0, previewPose + kBlockSize * previewBlock4, mGraphics::NO_TRANSFORM);
}

void Char::paintCostumeEff6(mGraphics& g, int x0, int y0) {
    const auto d = getEffData(costumeEff6, true);
    if (!d || !d->loaded) return;
    if (tick() % 10 == 0) formPreviewBlock = static_cast<sbyte>((formPreviewBlock + 1) % formBlockCount(*d));
    // After a change to a form with a shorter sequence the index can lie beyond its end; nothing
    // is painted until stepFormPreview wraps it.
    if (formPreviewIndex < 0 || formPreviewIndex >= static_cast<int>(d->framesDefault.size())) return;
    const int frame = d->framesDefault[static_cast<size_t>(formPreviewIndex)] + kBlockSize * formPreviewBlock;
    paintBothPasses(g, d.get(), x0, y0, frame, mGraphics::FLIP_HORIZONTAL);
}

// ---- effect-paint slots and worn-item options

void Char::setEffectPaint(int n) {
    // Restarts the count, so the new effect does not begin at the frame the old one had reached.
    effectPaint1Frame = 0;
    effectPaint1 = GameScr::effectTable.get(n);
}

void Char::setEffectPaint2(int n) {
    effectPaint2Frame = 0;
    effectPaint2 = GameScr::effectTable.get(n);
}

void Char::activateItemOptions(const ItemPtr& item, int setCount) {
    // Empty slots come in here from updateEquipSetOptions and are passed over.
    if (!item || !item->options) return;
    // The upgrade level from which an option of type 3 to 7 counts.
    static constexpr int upgradeFor[] = {4, 8, 12, 14, 16};
    int typeTwoSeen = 0;
    for (auto& o : item->options->raw()) {
        // Cleared first, so an option without a template, or of a type not handled below, ends up
        // inactive whatever it was before.
        o.isActive = 0;
        if (!o.template_) continue;
        const int type = o.template_->type;
        if (type == 2)
            o.isActive = typeTwoSeen++ < setCount ? 1 : 0;
        else if (type >= 3 && type <= 7)
            o.isActive = item->upgrade >= upgradeFor[type - 3] ? 1 : 0;
    }
}
