#include "world/ItemOption.h"

#include "gamescreen/GameScr.h"
#include "world/ItemOptionTemplate.h"

ItemOption::ItemOption(int id, int param) : param(param) {
    template_ = GameScr::itemOptionTemplates.get(id);
}
