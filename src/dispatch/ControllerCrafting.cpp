// The answers of the work panels: refining stones, upgrading and gem inlay, splitting, and the
// upgrade and gem operations of the one-item panels.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "framework/mFont.h"
#include "gamescreen/GameScr.h"
#include "net/Cmd.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace {

constexpr int kBagList = 3;
constexpr int kSplitEffect = 66;  // the split panel's animation in the effect table
constexpr int kResultTime = 20;
// Results of the upgrade and inlay answer.
constexpr int kUpgraded = 1, kInlaid = 5, kInlayFailed = 6;
// Results of the one-item panels' answer.
constexpr int kGemFailed = 0, kGemUpgraded = 1, kGemCut = 2, kGemRemoved = 3;

// The open work panel plays entry id of the effect table from its first frame (none when the
// table has no such entry).
void playPanelEffect(int id) {
    GameScr::resultEffect = GameScr::effectTable.get(id);
    GameScr::resultEffectFrame = 0;
}

// Every slot empty, the length kept.
void emptySlots(std::vector<ItemPtr>& slots) {
    for (auto& s : slots) s = nullptr;
}

// Entry i of a text list; none before the texts are loaded.
std::string listText(const std::vector<std::string>& texts, size_t i) { return i < texts.size() ? texts[i] : ""; }

void readMoney(myReader& r) {
    const auto me = Char::myChar();
    me->luong = r.readInt();
    me->xu = r.readInt();
    me->yen = r.readInt();
}

}  // namespace

void Controller::refineResult(Message& m) { Char::myChar()->combineItems(m, m.command == Cmd::REFINE_STONES); }

void Controller::upgradeResult(Message& m) {
    myReader& r = m.reader();
    const int result = r.readByte();
    readMoney(r);
    const ItemPtr item = GameScr::upgradeSlotItem;
    if (item) {
        item->upgrade = r.readByte();
        item->locked = true;
        item->clearExpiry();
        if (result == kUpgraded) playPanelEffect(GameScr::RESULT_EFFECT_ID);
    }
    emptySlots(GameScr::materialSlots);
    if (result == kInlaid || result == kInlayFailed) {
        GameScr::mainSlotItem = nullptr;
        emptySlots(GameScr::workSlots);
    }
    GameScr::clearLeftAndCenter()->handleInfoWindowKeys();
    GameCanvas::closeDialog();
    // Every text ends in the level of the upgrade slot's item, without which the news is dropped.
    const int level = ReadCheck::found(item, "upgrade slot item")->upgrade;
    switch (result) {
        case kUpgraded:
            InfoMe::addInfo(listText(mResources::upgradeResults, 0) + std::to_string(level), kResultTime, mFont::font10);
            break;
        case kInlaid:
            InfoMe::addInfo(listText(mResources::gemInlayResults, 0) + std::to_string(level), kResultTime, mFont::font10);
            break;
        case kInlayFailed:
            InfoMe::addInfo(listText(mResources::gemInlayResults, 1) + std::to_string(level), kResultTime, mFont::font13);
            break;
        default:
            InfoMe::addInfo(listText(mResources::upgradeResults, 1) + std::to_string(level), kResultTime, mFont::font13);
            break;
    }
}

void Controller::splitResult(Message& m) {
    myReader& r = m.reader();
    const int n = r.readByte();
    emptySlots(GameScr::workSlots);
    auto& bag = Char::myChar()->arrItemBag;
    std::string names;
    for (int i = 0; i < n; ++i) {
        const int slot = r.readByte();
        const short templateId = r.readShort();
        auto item = std::make_shared<Item>();
        item->listKind = kBagList;
        item->listIndex = slot;
        item->template_ = ReadCheck::found(ItemTemplates::get(templateId), "item template");
        item->expiryTime = -1;
        item->quantity = 1;
        item->locked = ReadCheck::found(GameScr::mainSlotItem, "main slot item")->locked;
        ReadCheck::at(bag, slot, "bag slot") = item;
        if (!names.empty()) names += ", ";
        names += item->template_->name;
    }
    const auto& split = ReadCheck::found(GameScr::mainSlotItem, "main slot item");
    split->upgrade = 0;
    split->clearExpiry();
    GameScr::clearLeftAndCenter()->setPanelSoftKeys();
    GameCanvas::closeDialog();
    InfoMe::addInfo(mResources::equipmentSplitGot + names);
    playPanelEffect(kSplitEffect);
}

void Controller::upgradeItem(Message& m) {
    try {
        myReader& r = m.reader();
        const int result = r.readUnsignedByte();
        readMoney(r);
        switch (result) {
            case kGemFailed:
                GameScr::mainSlotItem = nullptr;
                emptySlots(GameScr::workSlots);
                break;
            case kGemUpgraded:
                if (const ItemPtr item = GameScr::mainSlotItem) {
                    item->locked = true;
                    item->upgrade = r.readByte();
                    playPanelEffect(GameScr::RESULT_EFFECT_ID);
                }
                emptySlots(GameScr::workSlots);
                break;
            case kGemCut:
            case kGemRemoved:
                emptySlots(GameScr::workSlots);
                break;
            default:
                break;
        }
        GameScr::clearLeftAndCenter()->handleInfoWindowKeys();
        GameCanvas::closeDialog();
    } catch (const std::exception& e) {
        platform::logWarning("Controller.upgradeItem: command " + std::to_string(m.command) + ": " + e.what());
    }
}
