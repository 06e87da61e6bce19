#include "actors/Char.h"
#include "gamescreen/GameScr.h"
#include "world/EffectCharPaint.h"
#include "world/ItemOptionTemplate.h"

void Char::setCostumeEffects(const std::vector<short>& values) {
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
    if (values[5] > 3000) {
        titleStyle = static_cast<sbyte>((values[5] + 72) & 0xFF);
        costumeEff5 = -1;
    }
}

void Char::stepCostumeEff5() {}
void Char::stepCostumeEff7() {}
void Char::stepExtraLayer() {}
void Char::stepFormPreview() {}
void Char::stepForm() {}

void Char::setEffectPaint(int n) {
    effectPaint1Frame = 0;
    effectPaint1 = GameScr::effectTable.get(n);
}

void Char::setEffectPaint2(int n) {
    effectPaint2Frame = 0;
    effectPaint2 = GameScr::effectTable.get(n);
}

void Char::activateItemOptions(const ItemPtr& item, int setCount) {
    if (!item || !item->options) return;
    // The upgrade level from which an option of type 3 to 7 counts.
    static constexpr int upgradeFor[] = {4, 8, 12, 14, 16};
    int typeTwoSeen = 0;
    for (auto& o : item->options->raw()) {
        o.isActive = 0;
        if (!o.template_) continue;
        const int type = o.template_->type;
        if (type == 2)
            o.isActive = typeTwoSeen++ < setCount ? 1 : 0;
        else if (type >= 3 && type <= 7)
            o.isActive = item->upgrade >= upgradeFor[type - 3] ? 1 : 0;
    }
}
