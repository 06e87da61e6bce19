// The status panel's Equipment, Mounts and beast tabs: what the viewed character wears, round a
// standing preview of it, and the mount or beast with its gear and values.
#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/CharPartInfo.h"
#include "actors/Mob.h"
#include "actors/Part.h"
#include "framework/GameCanvas.h"
#include "framework/Out.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "ui/mScreen.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemOptionTemplate.h"
#include "world/ItemTemplate.h"

namespace {

constexpr int kEquipmentTab = 4, kMountTab = 5, kBeastTab = 6;
constexpr int kFrameColour = 0xCF9F38, kSlotOutline = 0xBB6611, kFocusOutline = 0xFFFFFF;
constexpr int kSlotGround = 0x001919;
constexpr int kCentre = mGraphics::HCENTER | mGraphics::VCENTER;
constexpr int kItemEffect = 56;  // the effect table's entry played with a worn item
constexpr int kStarImage = 628;
constexpr int kBodySlots = 32;   // two pages of kEquipmentCells
constexpr int kBarWidth = 85, kBarHeight = 14, kBarFull = 1000;
constexpr int kMountExpOption = 65, kMountVitalityOption = 66;
constexpr int kBeastConstitutionOption = 150, kBeastExpOption = 151;
constexpr int kVehicle1 = 485, kVehicle2 = 524, kKindB1 = 443, kKindB2 = 523;

// Slot captions of the mount tab (vehicles, other mounts) and of the beast tab.
constexpr std::array<int, 4> kVehicleCaptions = {22, 20, 21, 23};
constexpr std::array<int, 4> kMountCaptions = {19, 16, 17, 18};
constexpr std::array<int, 4> kBeastCaptions = {24, 25, 26, 27};

void drawText(mGraphics& g, const std::shared_ptr<mFont>& font, const std::string& text, int x, int y, int align) {
    if (font) font->drawString(g, text, x, y, align);
}

// A slot caption's lines centred at cx from their tops ys, all in one face: font12, or the
// smaller face in which its widest line fits width.
void drawCaption(mGraphics& g, const std::vector<std::string>& lines, int cx, std::initializer_list<int> ys,
                 int width) {
    if (!mFont::font12 || lines.empty()) return;
    const std::string* widest = &lines.front();
    for (const auto& line : lines)
        if (mFont::font12->getWidth(line) > mFont::font12->getWidth(*widest)) widest = &line;
    mFont& face = mFont::font12->fitting(*widest, width);
    size_t l = 0;
    for (const int y : ys) {
        if (l >= lines.size()) break;
        face.drawString(g, lines[l++], cx, y, mFont::CENTER);
    }
}

// The lines of a slot caption; none for an index outside the list. An empty second line is none.
std::vector<std::string> captionLines(int index) {
    const auto& table = mResources::slotNameTable;
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    std::vector<std::string> lines;
    for (const auto& line : table[static_cast<size_t>(index)])
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void paintTabFrame(GameScr& s, mGraphics& g, int tab) {
    const auto& names = mResources::statusTabNames;
    s.paintPanelFrame(g, tab < static_cast<int>(names.size()) ? names[static_cast<size_t>(tab)] : std::string{},
                      true);
}

std::shared_ptr<Item> slotItem(const ItemArray& items, int i) {
    return i >= 0 && i < static_cast<int>(items.size()) ? items[static_cast<size_t>(i)] : nullptr;
}

// The value of the item's first option of that template; 0 without one.
int optionValue(const std::shared_ptr<Item>& item, int templateId) {
    if (!item || !item->options) return 0;
    for (const auto& o : item->options->raw())
        if (o.template_ && o.template_->id == templateId) return o.param;
    return 0;
}

int templateId(const std::shared_ptr<Item>& item) { return item && item->template_ ? item->template_->id : -1; }

// ---- the equipment tab's geometry, by slot 0 to 15 of the page

struct Square {
    int x, y;
};

Square slotSquare(int k) {
    const int r = GameScr::listRowHeight, u = r - 2;
    if (k >= 10) return {GameScr::popupX + 5 + r * (k - 10), GameScr::popupY + 36 + 5 * u};
    const int x = k % 2 == 0 ? GameScr::popupX + 5 : GameScr::popupX + GameScr::popupWidth - r - 2;
    return {x, GameScr::popupY + 36 + u * (k / 2)};
}

Square itemCell(int k) {
    const int r = GameScr::listRowHeight, u = r - 2;
    if (k % 2 == 1 && k <= 9) return {GameScr::popupX + GameScr::popupWidth - r - 4, GameScr::popupY + 34 + u * (k / 2)};
    if (k >= 11) return {GameScr::popupX + r * (k - 10) + 3, GameScr::popupY + 34 + 5 * u};
    return {GameScr::popupX + 3, GameScr::popupY + 34 + u * (k / 2)};
}

// The caption's centre x: the left column, the right column, the bottom row.
int captionX(int k, const Square& sq) {
    const int u = GameScr::listRowHeight - 2;
    if (k >= 10) return sq.x + u / 2;
    return k % 2 == 0 ? GameScr::popupX + 18 : GameScr::popupX + GameScr::popupWidth - u / 2 - 4;
}

// Starts the worn-item effect on an item without one and steps its frame every fourth tick.
void stepItemEffect(Item& item) {
    if (!item.effectPaint) {
        item.effectPaint = GameScr::effectTable.get(kItemEffect);
        item.effectFrame = 0;
    }
    if (!item.effectPaint || GameCanvas::gameTick % 4 != 0) return;
    const int n = static_cast<int>(item.effectPaint->frames.size());
    item.effectFrame = n > 0 ? (item.effectFrame + 1) % n : 0;
}

// ---- the standing preview

// A part's image by the part frame table at (phase, row), drawn at its frame offsets.
void drawPart(mGraphics& g, const Part* part, int phase, int row, int x, int y) {
    if (!part) return;
    const auto& r = Char::partFrames.at(static_cast<size_t>(phase)).at(static_cast<size_t>(row));
    const PartImage& img = part->images.at(static_cast<size_t>(r[0]));
    SmallImage::drawSmallImage(g, img.id, x + img.dx + r[1], y + img.dy - r[2], mGraphics::NO_TRANSFORM, 0);
}

// The head the preview shows: body slot 11's template part when that slot holds an item, else
// the character's own; the default head of its gender when the part is missing or its image
// for the phase is not loaded.
std::shared_ptr<Part> previewHead(const Char& c, int phase) {
    int id = c.head;
    if (const auto mask = slotItem(c.arrItemBody, 11); mask && mask->template_) id = mask->template_->partId;
    auto head = GameScr::getPart(id);
    const int index = Char::partFrames.at(static_cast<size_t>(phase))[0][0];
    if (!head || index >= static_cast<int>(head->images.size()) ||
        !SmallImage::isLoaded(head->images[static_cast<size_t>(index)].id))
        head = Char::getDefaultPart(c.gender);
    return head;
}

// The preview's feet: below the view's centre where the figure fits the preview box, which it
// does only while the panel sits at the view's centre; else the figure stands centred in the box.
Square previewPoint(const Square& box, int boxW, int boxH) {
    constexpr int kFigureHeight = 44, kFigureHalfWidth = 14;
    const int x = GameScr::halfViewWidth, y = GameScr::halfViewHeight - 24 + (GameCanvas::isLargeScreen ? -25 : 16);
    if (x - kFigureHalfWidth >= box.x && x + kFigureHalfWidth <= box.x + boxW && y - kFigureHeight >= box.y &&
        y <= box.y + boxH)
        return {x, y};
    return {box.x + boxW / 2, box.y + (boxH + kFigureHeight) / 2};
}

void paintPreview(mGraphics& g, Char& c, const Square& feet) {
    const int phase = c.frameCount % 15 > 4 ? 1 : 0;
    const int x = feet.x, y = feet.y;
    if (c.costumeEff3 >= 0) c.paintCostumeEff3First(g, x, y, phase);
    if (c.costumeEff4 >= 0) c.paintCostumeEff4First(g, x, y, phase);
    const auto back = c.getAccessoryFrames();
    if (back && c.costumeEff4 < 0) {
        const int frame = c.accessoryFrame >= 0 && c.accessoryFrame < static_cast<int>(back->size()) ? c.accessoryFrame : 0;
        SmallImage::drawSmallImage(g, (*back)[static_cast<size_t>(frame)], x - 7, y - 18, mGraphics::NO_TRANSFORM,
                                   mGraphics::TOP | mGraphics::HCENTER);
    }
    c.paintAccessory(g, x + 7, y - 2);
    if (c.costumeEff3 < 0) drawPart(g, GameScr::getPart(c.weapon).get(), phase, 3, x, y);
    if (c.costumeEff2 >= 0) c.paintCostumeEff2(g, x, y, phase);
    else drawPart(g, GameScr::getPart(c.leg).get(), phase, 1, x, y);
    if (c.costumeEff1 >= 0) c.paintCostumeEff1(g, x, y, phase);
    else drawPart(g, GameScr::getPart(c.body).get(), phase, 2, x, y);
    if (c.costumeEff0 >= 0) c.paintCostumeEff0(g, x, y, phase);
    else drawPart(g, previewHead(c, phase).get(), phase, 0, x, y);
    c.paintAccessory(g, x - 7, y - 2);
    c.paintAccessoryStill(g, x + 11, y - 2);
    if (c.costumeEff4 >= 0) c.paintCostumeEff4Second(g, x, y, phase);
    if (c.costumeEff3 >= 0) c.paintCostumeEff3Second(g, x, y, phase);
}

// ---- the mount and beast tabs

// A bar of kBarWidth filled by value out of kBarFull, with its "value/1000" text.
void paintValueBar(mGraphics& g, int x, int y, int value, int fill, int textY) {
    g.setColor(kSlotGround);
    g.fillRect(x, y, kBarWidth, kBarHeight);
    const int64_t w = std::clamp<int64_t>(static_cast<int64_t>(value) * kBarWidth / kBarFull, 0, kBarWidth);
    g.setColor(fill);
    g.fillRect(x, y, static_cast<int>(w), kBarHeight);
    g.setColor(0x4E4C4A);
    g.drawRect(x, y, kBarWidth, kBarHeight);
    drawText(g, mFont::font10, std::to_string(value) + "/" + std::to_string(kBarFull), GameScr::gridX + 118, textY,
             mFont::CENTER);
}

// The frame, the name and stars of entry 4, the four gear slots and the picture box.
void paintGearTab(GameScr& s, mGraphics& g, int tab, const ItemArray& items, const std::array<int, 4>& captions) {
    paintTabFrame(s, g, tab);
    const int px = GameScr::popupX, py = GameScr::popupY, ph = GameScr::popupHeight, r = GameScr::listRowHeight;
    g.setColor(0x000000);
    g.fillRect(px + 2, py + 31, 171, ph - 34);
    g.setColor(kFrameColour);
    g.drawRect(px + 3, py + 32, 168, ph - 37);
    g.setColor(Paint::COLOR_1);
    g.fillRect(px + 4, py + 34, 166, ph - 39);

    if (const auto main = slotItem(items, 4)) {
        if (main->template_) drawText(g, mFont::font7, main->template_->name, px + 90, GameScr::gridY + 2, mFont::CENTER);
        const int stars = main->extraLevel;
        for (int i = 0; i <= stars; ++i)
            SmallImage::drawSmallImage(g, kStarImage, px + 84 - 6 * stars + 12 * i, GameScr::gridY + 20,
                                       mGraphics::NO_TRANSFORM, 0);
    } else if (tab == kMountTab) {
        drawText(g, mFont::font7, mResources::mountName, px + 90, GameScr::gridY + 2, mFont::CENTER);
    }

    for (int i = 0; i < 4; ++i) {
        const int x = GameScr::mountSlotX[static_cast<size_t>(i)], y = GameScr::mountSlotY[static_cast<size_t>(i)];
        if (const auto item = slotItem(items, i)) {
            try {
                s.paintItemCell(g, item, x, y, 0, 0);
            } catch (const std::exception& e) {
                Out::logDebug(std::string("loi tai paintGearTab ") + e.what());
            }
        } else {
            g.setColor(kSlotGround);
            g.fillRect(x - 1, y - 1, r + 3, r + 3);
            const auto lines = captionLines(captions[static_cast<size_t>(i)]);
            const int cx = x + r / 2, cy = y + r / 2;
            drawCaption(g, lines, cx, {cy - 10, cy + 2}, r - 2);
        }
        const bool focused = GameScr::focusArea == 1 && GameScr::selectedIndex == i;
        g.setColor(focused ? kFocusOutline : kSlotOutline);
        g.drawRect(x, y, r, r);
    }

    const int bx = GameScr::mountSlotX[0] + r + 7, by = GameScr::mountSlotY[0] - 5;
    g.setColor(kSlotGround);
    g.fillRect(bx, by, 84, 75);
    g.setColor(GameScr::selectedIndex == 4 ? kFocusOutline : kSlotOutline);
    g.drawRect(bx, by, 84, 75);
}

// A plain mount's frame from the part tables' mount frames: the first of the stand row's pair
// when the tick % 20 is above 15, else the second; -1 when the template has none.
int plainMountImage(int mount) {
    const auto frames = CharPartInfo::mountFrames.get(CharPartInfo::key(mount));
    if (frames.empty()) return -1;
    const auto& row = frames.front();
    const size_t i = GameCanvas::gameTick % 20 > 15 ? 0 : 1;
    return i < row.size() ? row[i] : -1;
}

// The picture of a vehicle or kind-B mount by template, stars and tick; -1 none.
int specialMountImage(int mount, int stars) {
    const bool first = GameCanvas::gameTick % 20 > 15;
    switch (mount) {
        case kVehicle1: return stars > 1 ? 2063 : 1800;
        case kVehicle2: return stars > 1 ? 2071 : 2067;
        case kKindB1: return stars < 2 ? (first ? 1801 : 1802) : (first ? 2080 : 2081);
        case kKindB2: return first ? 2062 : 2061;
        default: return -1;
    }
}

void paintMountPicture(mGraphics& g, Char& c, const std::shared_ptr<Item>& mount) {
    const int x0 = GameScr::mountSlotX[0] + GameScr::listRowHeight, y = GameScr::mountSlotY[0] + 30;
    if (c.costumeEff6 >= 0) c.paintCostumeEff6(g, x0 + 42, GameScr::mountSlotY[0] + 50);
    if (!mount) return;
    if (c.hasPlainMount()) {
        const int image = plainMountImage(templateId(mount));
        if (image >= 0) SmallImage::drawSmallImage(g, image, x0 + 42, y, mGraphics::NO_TRANSFORM, kCentre);
    } else if (c.hasMountKindA() || c.hasMountKindB()) {
        const int image = specialMountImage(templateId(mount), mount->extraLevel);
        if (image >= 0) SmallImage::drawSmallImage(g, image, x0 + 52, y, mGraphics::NO_TRANSFORM, kCentre);
    }
}

void paintValueLine(mGraphics& g, const std::string& label, int y) {
    drawText(g, mFont::font7, label, GameScr::gridX + 5, y, mFont::LEFT);
}

}  // namespace

void GameScr::paintEquipmentTab(mGraphics& g) {
    if (!charPanelOpen || panelTab != kEquipmentTab) return;
    paintTabFrame(*this, g, kEquipmentTab);
    const auto c = viewedChar;
    if (!c || c->arrItemBody.empty()) {
        GameCanvas::paintSpinner(popupX + 90, popupY + 75, g, false);
        drawText(g, mFont::font7, mResources::pleaseWait, popupX + popupWidth / 2, popupY + 90, mFont::CENTER);
        return;
    }
    const bool large = GameCanvas::isLargeScreen;
    const Square box{popupX + 33, large ? popupY + 87 : popupY + 34};
    const int boxW = popupWidth - 67, boxH = large ? 76 : 128;
    g.setColor(kFrameColour);
    g.drawRect(box.x, box.y, boxW, boxH);

    const int r = listRowHeight, u = r - 2, w = r - 3;
    const bool captions = equipPageOffset == 0;
    for (int k = 0; k < kEquipmentCells; ++k) {
        const Square sq = slotSquare(k);
        g.setColor(0x000000);
        g.fillRect(sq.x, sq.y, w, w);
        if (!captions) continue;
        const auto lines = captionLines(k);
        const int cx = captionX(k, sq);
        if (lines.size() == 1)
            drawCaption(g, lines, cx, {sq.y + 7}, w - 4);
        else
            drawCaption(g, lines, cx, {sq.y + 2, sq.y + 11}, w - 4);
    }

    for (const auto& item : c->arrItemBody) {
        if (!item || item->listIndex < 0 || item->listIndex >= kBodySlots) continue;
        const int k = item->listIndex - equipPageOffset;
        if (k < 0 || k >= kEquipmentCells) continue;
        const Square cell = itemCell(k);
        try {
            paintItemCell(g, item, cell.x, cell.y, 0, 1);
        } catch (const std::exception& e) {
            Out::logDebug(std::string("loi tai paintEquipmentTab ") + e.what());
            continue;
        }
        stepItemEffect(*item);
    }

    if (focusArea == 1 && selectedIndex >= 0 && selectedIndex < kEquipmentCells) {
        const Square sq = slotSquare(selectedIndex);
        g.setColor(kFocusOutline);
        g.drawRect(sq.x - 1, sq.y - 1, u, u);
        paintSlotCursor(g, sq.x - 2, sq.y - 2);
    }

    try {
        paintPreview(g, *c, previewPoint(box, boxW, boxH));
    } catch (const std::exception& e) {
        Out::logDebug(std::string("loi tai paintEquipmentTab preview ") + e.what());
    }
    if (GameCanvas::isTouch && cmdEquipment2) {
        // The page key: in the gap above the preview box where it has one, else under the panel.
        cmdEquipment2->x = popupX + (popupWidth - mScreen::cmdW) / 2;
        cmdEquipment2->y = large && box.y - (popupY + 34) >= mScreen::cmdH ? popupY + 34 + (box.y - popupY - 34 - mScreen::cmdH) / 2
                                                                        : popupY + popupHeight + 2;
        cmdEquipment2->paint(g);
    }
}

void GameScr::paintMountTab(mGraphics& g) {
    if (!charPanelOpen || panelTab != kMountTab) return;
    const auto c = viewedChar;
    if (!c) {
        paintTabFrame(*this, g, kMountTab);
        return;
    }
    const bool vehicle = c->hasMountKindA();
    paintGearTab(*this, g, kMountTab, c->arrItemMounts, vehicle ? kVehicleCaptions : kMountCaptions);
    const auto mount = slotItem(c->arrItemMounts, 4);
    paintMountPicture(g, *c, mount);

    const int exp = mount ? optionValue(mount, kMountExpOption) : 0;
    const int vitality = mount ? optionValue(mount, kMountVitalityOption) : 0;
    const int level = mount ? mount->upgrade + 1 : 0;
    paintValueLine(g, mResources::levelCap + ": ", gridY + 112);
    drawText(g, mFont::font7, std::to_string(level), gridX + 75, gridY + 112, mFont::LEFT);
    paintValueLine(g, vehicle ? mResources::engineWord : mResources::createShort, gridY + 127);
    paintValueBar(g, gridX + 75, gridY + 127, exp, 0x05AD0D, gridY + 129);
    paintValueLine(g, vehicle ? mResources::fuelWord : mResources::vitality, gridY + 144);
    paintValueBar(g, gridX + 75, gridY + 144, vitality, 0xFF0000, gridY + 146);
}

void GameScr::paintBeastTab(mGraphics& g) {
    if (!charPanelOpen || shownStatusTab() != kBeastTab) return;
    const auto c = viewedChar;
    if (!c) {
        paintTabFrame(*this, g, kBeastTab);
        return;
    }
    paintGearTab(*this, g, kBeastTab, c->arrItemOther, kBeastCaptions);
    if (const auto beast = c->mobMe2) {
        const int x = mountSlotX[0] + listRowHeight + 49, y = mountSlotY[0] + 50;
        beast->paintFrameBack(g, x, y);
        beast->paintFrameFront(g, x, y);
    }
    const auto item = slotItem(c->arrItemOther, 4);
    const auto& potentials = mResources::potentialNames;
    const std::string constitution = potentials.size() > 2 ? potentials[2] : std::string{};
    const std::array<std::pair<std::string, int>, 3> lines = {{
        {mResources::levelCap, item ? item->upgrade : 0},
        {constitution, optionValue(item, kBeastConstitutionOption)},
        {mResources::createShort, optionValue(item, kBeastExpOption)},
    }};
    const int ys[] = {gridY + 112, gridY + 127, gridY + 144};
    // The numbers stand in one column, moved right past the longest label where it reaches them.
    int valueX = gridX + 75;
    if (mFont::font7)
        for (const auto& line : lines) valueX = std::max(valueX, gridX + 5 + mFont::font7->getWidth(line.first + ": "));
    for (size_t i = 0; i < lines.size(); ++i) {
        paintValueLine(g, lines[i].first + ": ", ys[i]);
        drawText(g, mFont::font7, std::to_string(lines[i].second), valueX, ys[i], mFont::LEFT);
    }
}
