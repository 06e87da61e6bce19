#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/MyVector.h"
#include "world/ItemOption.h"

class EffectCharPaint;
class Image;
class ItemTemplate;

// One stack of one item template in one list (bag, box, body, shop, stall, warehouse...).
// Whatever reads the template throws std::logic_error for an item without one (an id the
// template registry does not know); the callers catch it and skip the item.
class Item {
public:
    int iconFrame = 0;  // 0..2, the frame of an animated icon
    // `template` in the design (a C++ keyword).
    std::shared_ptr<ItemTemplate> template_;
    std::optional<MyVector<ItemOption>> options;  // none for an item without options
    int itemId = 0;  // server id of a stand item
    int listIndex = 0;
    int quantity = 0;
    // Own items: the expiry in ms since 1970 (UTC); shop items: the lifetime left in ms;
    // 0 or below: none.
    long expiryTime = 0;
    bool locked = false;
    int extraLevel = 0;
    int upgrade = 0;
    int priceXu = 0;  // in clan coins in the clan shop
    int priceYen = 0;
    int priceLuong = 0;
    int salePriceYen = 0;
    // 3 bag, 4 box, 5 worn, 41 mount, 2, 6 to 9 and 14 to 35 shop lists, 37 stand, 39 clan warehouse.
    int listKind = 0;
    bool expires = false;  // limited lifetime: never merged by sorting
    std::shared_ptr<EffectCharPaint> effectPaint;  // played with the item in the equipment tab
    int effectFrame = 0;                           // its frame
    std::shared_ptr<Image> image;  // the picture of templates 233 to 235

    // ---- by the template's type
    bool isWeapon() const;
    bool isArmour() const;
    bool isJewellery() const;
    bool isEquipment() const;  // type, unsigned, below 16: worn in the body slot of its type
    bool isType29To33() const;  // mounts
    bool isType34() const;
    // ---- by the list kind
    bool isOwnItem() const;
    bool isShopListItem() const;
    bool isListKind7or9() const { return listKind == 7 || listKind == 9; }
    bool isListKind14() const { return listKind == 14; }
    bool isListKind15() const { return listKind == 15; }
    bool isListKind32() const { return listKind == 32; }
    bool isClanShopItem() const { return listKind == 34; }
    bool isListKind39() const { return listKind == 39; }
    bool showsOptionRange() const;
    // ---- options and upgrade
    bool hasOption155() const;
    bool isMaxUpgrade() const { return upgrade == getMaxUpgrade(); }
    int getMaxUpgrade() const;

    // ---- texts
    std::string getLockText() const;
    // None when an upgraded item needs no line.
    std::optional<std::string> getUpgradeText() const;
    // "d/m/yyyy h'h'm'" in local time, or the text for no expiry.
    std::string getExpiryDateText() const;
    // Whole months (30 days), weeks, days, hours or minutes left; "" under a minute.
    std::string getRemainingTimeText() const;

    // Expiry 0, except for mounts (types 29 to 33).
    void clearExpiry();
    // A copy with copied options (inactive); no icon frame, effect or picture.
    std::shared_ptr<Item> clone() const;
    // A locked copy at newUpgrade, its upgradable options moved by the difference.
    std::shared_ptr<Item> cloneUpgraded(int newUpgrade) const;
    // The stone value of the template for recovery kind k, capped; throws for k outside the
    // tables.
    int getRecoveryValue(int k) const;

private:
    const ItemTemplate& checkedTemplate() const;
    int type() const;
};

using ItemPtr = std::shared_ptr<Item>;
// An array of item slots; an empty slot is null.
using ItemArray = std::vector<ItemPtr>;
