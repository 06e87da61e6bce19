// The small -28 sub-commands: the background, monster souls, an icon, the location request, a
// few own values, ticker lines, the scratch-card and rename forms and the card-flip deal.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobSoul.h"
#include "dispatch/Controller.h"
#include "framework/GameCanvas.h"
#include "framework/GameMidlet.h"
#include "framework/Res.h"
#include "framework/SmallImage.h"
#include "framework/VardoUtil.h"
#include "framework/mFont.h"
#include "framework/mSystem.h"
#include "gamescreen/GameScr.h"
#include "net/Message.h"
#include "platform/Log.h"
#include "ui/Command.h"
#include "ui/Info.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Item.h"
#include "world/TileMap.h"

namespace {

// Goes to setEffectPaint2 on the own character. charClan passes the same number through a constant
// of its own, so changing one leaves the other as it is.
constexpr int kPkPointEffect = 21;
// Sizes both the prize list and the amount list, and bounds the selected cell, so the three must
// change together. A deal therefore needs nine shorts, 18 bytes.
constexpr int kCardCells = 9;
// A card's amount is one of the first entries of the amount table.
constexpr int kCardAmountChoices = 6;

}  // namespace

// Rebuilds the tile grid from a width byte, a height byte and one unsigned byte per cell, then
// replays the map entry that was held back until the tiles arrived. Both tables are emptied first,
// so a rejected message leaves no tiles of the previous map behind. Failures are logged here and
// do not reach the caller.
void Controller::mapTiles(Message& m) {
    GameCanvas::isLoading = true;
    TileMap::tiles.clear();
    TileMap::tileTypes.clear();
    const auto& self = getInstance();
    // Taking the held message out of the controller before anything can throw means it is consumed
    // once, whether or not the tiles turn out readable.
    const std::shared_ptr<Message> held = std::move(self->pendingMapMessage);
    self->pendingMapMessage = nullptr;
    try {
        myReader& r = m.reader();
        const int width = r.readByte(), height = r.readByte();
        // A size below one cell, or more cells than bytes, is a malformed message.
        if (width < 1 || height < 1 || width * height > r.available())
            throw ReadFailure("map tiles " + std::to_string(width) + " x " + std::to_string(height));
        TileMap::width = width;
        TileMap::height = height;
        std::vector<uint16_t> tiles(static_cast<size_t>(width * height));
        // Cells go into a local vector first, in the order of the payload. The size check has
        // already shown that enough bytes remain: 40 x 30 needs 1200 after the two size bytes.
        for (auto& t : tiles) t = r.readUnsignedByte();
        TileMap::tiles = std::move(tiles);
        // One zero per cell, so the type table has the same length as the tile table and one index
        // fits both.
        TileMap::tileTypes.assign(static_cast<size_t>(width * height), 0);
        // Has to follow the assignments above: the map entry is read with the new size and tiles
        // in place. A throw before this point skips it.
        if (held) self->readMapInfo(*held);
    } catch (const std::exception& e) {
        // The held map entry is released all the same.
        platform::logWarning(std::string("Controller.mapTiles: ") + e.what());
    }
    if (held) held->cleanup();
}

void Controller::background(Message& m) {
    TileMap::bgID = m.reader().readByte();
    GameCanvas::loadBackground(TileMap::bgID);
}

// The mob id is one unsigned byte, 0 to 255, followed by the character id as an int. If either is
// not found, no soul is added. The soul starts at the mob's position and is handed the character
// as well, unlike soulAtChar, which passes a position alone.
void Controller::soulFromMob(Message& m) {
    myReader& r = m.reader();
    const auto mob = Mob::findMobById(r.readUnsignedByte());
    if (!mob) return;
    const auto c = ownOrMapChar(r.readInt());
    if (!c) return;
    GameScr::mobSouls.add(std::make_shared<MobSoul>(mob->x, mob->y, c));
}

void Controller::soulAtChar(Message& m) {
    const auto c = ownOrMapChar(m.reader().readInt());
    if (!c) return;
    GameScr::mobSouls.add(std::make_shared<MobSoul>(c->x, c->y));
}

// Bytes that cannot be read in full raise ReadFailure before storeImage is reached, so nothing is
// stored under the id.
void Controller::iconImage(Message& m) {
    const int id = m.reader().readInt();
    const auto bytes = VardoUtil::readByteArray(m);
    if (!bytes) throw ReadFailure("icon bytes cut short");
    SmallImage::storeImage(id, *bytes);
}

void Controller::locationRequest(Message&) {
    GameMidlet::sendLocation();
}

// The value is stored before the notice is built, so the text shows the new number.
void Controller::pkPoint(Message& m) {
    const auto me = Char::myChar();
    me->pkPoint = m.reader().readByte();
    Info::addInfo(mResources::aggressionNow + " " + std::to_string(me->pkPoint), 15, mFont::font11);
    me->setEffectPaint2(kPkPointEffect);
}

void Controller::questFinished(Message&) { Char::myChar()->finishTask(); }

void Controller::pointTotal(Message& m) { Char::pointTotal = m.reader().readShort(); }

void Controller::unusedShort(Message& m) { m.reader().readShort(); }

// Reads two pairs of bag index and upgrade byte and changes those items in place. The notice
// appears only after both pairs succeed; a bad second index throws when the first item has already
// been changed.
void Controller::equipmentConverted(Message& m) {
    GameScr::getInstance()->closePanels();
    myReader& r = m.reader();
    auto& bag = Char::myChar()->arrItemBag;
    for (int k = 0; k < 2; ++k) {
        const sbyte index = r.readByte();
        // The sign test comes first because a negative index cast to size_t would become a huge
        // number. An empty slot is refused too, since the item is dereferenced below.
        if (index < 0 || static_cast<size_t>(index) >= bag.size() || !bag[static_cast<size_t>(index)])
            throw std::out_of_range("bag slot " + std::to_string(index));
        const auto& item = bag[static_cast<size_t>(index)];
        item->clearExpiry();
        item->locked = true;
        item->upgrade = r.readByte();
    }
    Info::addInfo(mResources::convertDone, 20, mFont::font4);
}

void Controller::tickerLine(Message& m) {
    GameCanvas::closeDialog();
    GameScr::getInstance()->closePanels();
    ticker(m.reader().readUTF());
}

// Without the two-field dialog the message has no effect beyond reading its title. The first field
// accepts any text, the second digits.
void Controller::topUpCardForm(Message& m) {
    const std::string title = m.reader().readUTF();
    if (!GameCanvas::input2Dlg) return;
    const auto canvas = GameCanvas::getInstance();
    GameCanvas::input2Dlg->setLabels(mResources::serialNumber, mResources::cardCode);
    GameCanvas::input2Dlg->show(
        title, std::make_shared<Command>(mResources::close, canvas, GameCanvas::kCloseAction, ActionObject{}),
        std::make_shared<Command>(mResources::topUp, canvas, GameCanvas::kTopUpCardAction, ActionObject{}),
        TField::INPUT_TYPE_ANY, TField::INPUT_TYPE_NUMERIC);
}

void Controller::renameRequest(Message& m) {
    GameCanvas::isLoading = false;
    GameCanvas::closeDialog();
    const int charId = m.reader().readInt();
    if (!GameCanvas::inputDlg) return;
    GameCanvas::inputDlg->show(
        mResources::renameCharacter,
        std::make_shared<Command>(mResources::ok, GameCanvas::getInstance(), GameCanvas::kRenameAction,
                                  ActionObject(charId)),
        TField::INPUT_TYPE_ANY);
}

void Controller::nothingToRead(Message&) {}

void Controller::accountProtection(Message& m) { GameScr::accountProtectionState = m.reader().readByte(); }

// The panel opens before the trailing flag is read. Only a true flag replaces the left key with
// the reward command.
void Controller::resultText(Message& m) {
    myReader& r = m.reader();
    const std::string text = r.readUTF();
    const auto screen = GameScr::getInstance();
    screen->openTextInfo(mResources::result, text, false);
    if (r.readBoolean()) screen->left = std::make_shared<Command>(mResources::getReward, GameScr::kGetRewardAction);
}

// All four numbers are read up front, before the text branches. An accumulated value of 0 shows
// the empty notice and offers no reward, whatever the chest count. With 120, 0 seconds and 2
// chests, the text says not finished, yet the reward key is still set.
void Controller::evaluation(Message& m) {
    myReader& r = m.reader();
    const short accumulated = r.readShort();
    const short seconds = r.readShort();
    const sbyte teamwork = r.readByte();
    const short chests = r.readShort();
    const auto screen = GameScr::getInstance();
    if (accumulated == 0) {
        screen->openTextInfo(mResources::review, std::string(10, ' ') + mResources::emptyInfo, false);
        return;
    }
    std::string text = mResources::accumulated + ": " + std::to_string(accumulated) + "\n\n";
    text += (seconds != 0 ? mResources::timeFinish + ": " + VardoUtil::secondsToText(seconds) : mResources::notFinished) +
            "\n\n";
    text += mResources::teamwork + ": " + std::to_string(teamwork) + "\n\n";
    text += mResources::getReward + ": " + std::to_string(chests) + " " + mResources::caveChest + "\n\n";
    screen->openTextInfo(mResources::review, text, false);
    if (chests >= 1) screen->left = std::make_shared<Command>(mResources::getReward, GameScr::kCaveRewardAction);
}

void Controller::cardFlipDeal(Message& m) {
    // All nine prizes are read before any is shown: a short message keeps the last deal.
    std::vector<short> prizes(kCardCells);
    myReader& r = m.reader();
    for (short& id : prizes) id = r.readShort();
    GameScr::cardItems = std::move(prizes);
    // A selection outside 0 to 8 would miss the nine cells, so both indexes return to the first; a
    // valid selection is kept.
    if (GameScr::selectedIndex < 0 || GameScr::selectedIndex >= kCardCells)
        GameScr::selectedIndex = GameScr::flippedIndex = 0;
    GameScr::cardAmounts.assign(kCardCells, std::string());
    // The message carries prize ids only; each cell's amount is drawn here at random.
    for (std::string& a : GameScr::cardAmounts)
        a = GameScr::cardAmountTable[static_cast<size_t>(Res::random(kCardAmountChoices))];
    const auto screen = GameScr::getInstance();
    screen->left = std::make_shared<Command>(mResources::continueWord, GameScr::kCardContinueAction);
    screen->flipTime = mSystem::currentTimeMs();
    // Each deal costs one flip. The counter is shared with the bag code, where countBag sets it
    // from the card tickets held and received raises it.
    --screen->flipsLeft;
    GameCanvas::closeDialog();
}
