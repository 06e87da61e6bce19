// The item-information popup: opening it, its painter, the market list's sort and the
// automatic-use settings rows.
#include <memory>
#include <utility>
#include <vector>

#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "world/Item.h"

namespace {

bool inside(const std::vector<std::shared_ptr<Item>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

// ---- the conversion cells

void GameScr::putInConvertSlot(int n) {
    auto& bag = Char::myChar()->arrItemBag;
    if (!inside(convertSlots, n) || !inside(bag, selectedIndex)) return;
    auto& cell = bag[static_cast<size_t>(selectedIndex)];
    if (!cell) return;
    auto& slot = convertSlots[static_cast<size_t>(n)];
    auto previous = std::move(slot);
    slot = std::move(cell);
    cell = nullptr;
    if (previous) {
        // Back to its own cell; that cell was emptied when it went into the slot.
        const int own = previous->listIndex;
        if (inside(bag, own) && !bag[static_cast<size_t>(own)]) {
            bag[static_cast<size_t>(own)] = std::move(previous);
        } else {  // its cell is gone or taken: it takes the cell just emptied
            previous->listIndex = selectedIndex;
            bag[static_cast<size_t>(selectedIndex)] = std::move(previous);
        }
    }
    left.reset();
    center.reset();
    setPanelSoftKeys();
}
