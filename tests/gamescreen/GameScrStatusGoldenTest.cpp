// Golden pictures of the character status panel at zoom 2 in Vietnamese: the Potential tab
// with a row selected, both views of the Info tab, the Inventory tab and the Skill tab.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/NClass.h"
#include "actors/Skill.h"
#include "actors/SkillOption.h"
#include "actors/SkillOptionTemplate.h"
#include "actors/SkillTemplate.h"
#include "framework/GameCanvas.h"
#include "gamescreen/GameScr.h"
#include "support/GameScrGolden.h"
#include "support/ItemFixture.h"

namespace {

// Gives the own character fixed numbers and a pinned tick, then paints one tab of the panel per
// test through check(), which takes a picture name and a paint callback. The painters read their
// state partly from me and partly from statics of GameScr, so a test has to set panelTab,
// focusArea and the selection its tab uses before it calls check().
class StatusGolden : public GameScrGolden<240, 250> {
protected:
    void SetUp() override {
        GameScrGolden::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // line the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        layOutPanels();
        GameScr::charPanelOpen = true;
        GameScr::isInfoSecondView = false;
        // A fixed tick keeps whatever is drawn from the clock the same in each run.
        GameCanvas::gameTick = 7;

        me = Char::myChar();
        me->name = "Minh";
        me->level = 24;
        me->nClass = std::make_shared<NClass>();
        me->nClass->classId = 3;
        me->nClass->name = "Kiếm";
        me->potentialPoints = 15;
        me->potentials = {120, 85, 64, 10};
        me->hp = 1450;
        me->maxHp = 1800;
        me->mp = 320;
        me->maxMp = 400;
        me->speed = 4;
        me->attack = 213;
        me->pkPoint = 2;
        me->clanName = "Rồng Xanh";
        me->actionPoints = 37;
        me->dailyQuestsDone = 6;
        me->beastHuntsLeft = 2;
        me->caveEntriesLeft = 1;
        // Ten different values, so that two swapped lines would change the picture.
        me->fameByType = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
        me->xu = 1250000;
        me->yen = 48000;
        me->luong = 35;
        // Viewing the own character itself selects the panel's own-character form.
        GameScr::viewedChar = me;
    }
    void TearDown() override {
        GameScr::charPanelOpen = false;
        GameScr::isInfoSecondView = false;
        GameScr::panelTab = 0;
        GameScr::focusArea = 0;
        GameScr::listSelected = -1;
        GameScr::viewedChar = nullptr;
        GameScrGolden::TearDown();
    }

    std::shared_ptr<Char> me;
};

TEST_F(StatusGolden, PotentialTabWithARowSelected) {
    GameScr::panelTab = 2;
    // Focus areas 1 to 4 are the potential rows, so 3 selects row index 2, whose value is 64.
    GameScr::focusArea = 3;
    check("status_potential", [&](mGraphics& g) { screen->paintPotentialTab(g); });
}

TEST_F(StatusGolden, InfoTabFirstView) {
    GameScr::panelTab = GameScr::kInfoTab;
    GameScr::focusArea = 1;
    GameScr::listSelected = 5;
    check("status_info", [&](mGraphics& g) { screen->paintInfoTab(g); });
}

TEST_F(StatusGolden, InfoTabSecondView) {
    GameScr::panelTab = GameScr::kInfoTab;
    // Focus 0 is the tab strip, so no line of the list is marked here.
    GameScr::focusArea = 0;
    GameScr::isInfoSecondView = true;
    check("status_info_second", [&](mGraphics& g) { screen->paintInfoTab(g); });
}

TEST_F(StatusGolden, InventoryTab) {
    auto sword = addTemplate(3, 1);
    sword->iconId = 628;
    me->arrItemBag.assign(30, nullptr);
    const int upgrades[] = {0, 5, 9};
    // The items go to cells 0, 3 and 6 with upgrades 0, 5 and 9, which leaves empty cells between
    // them in the picture.
    for (int i = 0; i < 3; ++i) {
        auto it = makeItem(sword, 3, i * 3, i == 0 ? 4 : 1);
        it->upgrade = upgrades[i];
        me->arrItemBag[static_cast<size_t>(i * 3)] = it;
    }
    GameScr::panelTab = 0;
    GameScr::focusArea = 1;
    // Cell 3 holds the second item, the one with upgrade 5.
    GameScr::selectedIndex = 3;
    check("status_inventory", [&](mGraphics& g) { screen->paintInventoryTab(g); });
}

TEST_F(StatusGolden, SkillTabWithALearntSkillAndItsDetails) {
    std::vector<std::shared_ptr<Skill>> levels;  // the templates hold them weakly
    for (int k = 0; k < 3; ++k) {
        auto t = std::make_shared<SkillTemplate>();
        t->id = static_cast<sbyte>(k);
        t->name = k == 1 ? "Kiếm khí" : "Chiêu " + std::to_string(k);
        t->type = SkillTemplate::TYPE_ATTACK;
        t->maxPoint = 5;
        t->iconId = 628;
        t->description = {"Phóng kiếm khí về phía trước,", "gây sát thương lên kẻ địch."};
        for (int p = 1; p <= 5; ++p) {
            auto s = std::make_shared<Skill>();
            s->template_ = t;
            s->point = p;
            s->level = 10 + 5 * p;
            s->maxFight = 2 + p / 2;
            s->manaUse = 8 + 2 * p;
            s->dx = 120;
            s->coolDown = 1500;
            SkillOption o;
            o.optionTemplate = std::make_shared<SkillOptionTemplate>();
            o.optionTemplate->name = "Tăng # sát thương cho các đòn đánh tiếp theo lên quái vật";
            o.param = 10 * p;
            s->options.push_back(o);
            t->skills.push_back(s);
            levels.push_back(s);
        }
        me->nClass->skillTemplates.push_back(t);
    }
    // Each template adds five entries, so level p of template k is at 5 * k + p - 1. Index 6 is k
    // = 1, p = 2: level 20, mana 12 and an option value of 20.
    me->vSkill.add(levels[5 + 1]);  // "Kiếm khí" at level 2
    me->skillPoints = 3;
    GameScr::panelTab = 1;
    GameScr::focusArea = 1;
    GameScr::selectedIndex = 1;
    GameScr::listSelected = -1;
    GameScr::detailScroll.clear();
    check("status_skill", [&](mGraphics& g) { screen->paintSkillTab(g); });
    // SetUp does not empty vSkill, so the learnt skill is taken out of the own character here and
    // not left for a later test.
    me->nClass->skillTemplates.clear();
    me->vSkill.clear();
}

}  // namespace
