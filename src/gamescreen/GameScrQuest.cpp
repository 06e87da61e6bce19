// The quest panel: the main quest with its steps and where to go next, the side quests and the
// hidden quest; and the map of the current quest step.
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Mob.h"
#include "actors/MobTemplate.h"
#include "actors/Npc.h"
#include "actors/NpcTemplate.h"
#include "framework/GameCanvas.h"
#include "framework/SmallImage.h"
#include "framework/mFont.h"
#include "framework/mGraphics.h"
#include "gamescreen/GameScr.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/Task.h"
#include "world/TaskOrder.h"
#include "world/TileMap.h"

namespace {

constexpr int kLine = 12;            // px between two lines
constexpr int kCursorImage = 942;
constexpr int kGuideWidth = 150;     // px the guidance text wraps to
constexpr int kKindProtectChild = 6; // a side quest without a count

// Copies the entry, so the result does not depend on the list's lifetime; a short or empty list
// gives an empty string and the painters go on with a blank.
std::string textAt(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : std::string{};
}

// The word of a side quest's kind.
std::string kindWord(int kind) {
    // The default serves kinds 0 and 3, and negative ones too, with the plain kill word; a kind
    // above 6 gets no word at all, and its line then shows just the count.
    switch (kind) {
        case 1: return mResources::catchBeast;
        case 2: return mResources::inviteFriends;
        case 4: return mResources::killElite;
        case 5: return mResources::killChief;
        case 6: return mResources::escortLostChild;
        default: return kind < 6 ? mResources::killed : std::string{};
    }
}

bool namesMonster(int kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5; }

// The goal of the hidden quest 1..8; empty for any other value.
std::string hiddenGoal(int goal) {
    // Holds pointers so that the eight strings are not copied for one lookup. Goal 1 reads entry 0
    // and goal 8 the last, entry 7; the range test must stay ahead of the index.
    const std::string* goals[] = {&mResources::taskAggressivePoint,   &mResources::taskCompleteCave,
                                  &mResources::taskHuntWildBeast,     &mResources::taskUpgradeOnce,
                                  &mResources::taskDailyQuests,       &mResources::taskBattlefieldPoints,
                                  &mResources::taskSevenBeastsGate,   &mResources::taskLuckyCard};
    return goal >= 1 && goal <= 8 ? *goals[goal - 1] : std::string{};
}

std::string npcName(int id) {
    const auto& list = Npc::arrNpcTemplate;
    // An id beyond the table and a null template both give an empty name, so the guide sentence
    // loses the name and nothing else.
    if (id < 0 || id >= static_cast<int>(list.size()) || !list[static_cast<size_t>(id)]) return {};
    return list[static_cast<size_t>(id)]->name;
}

std::string mobName(int id) {
    const auto& list = Mob::arrMobTemplate;
    if (id < 0 || id >= static_cast<int>(list.size()) || !list[static_cast<size_t>(id)]) return {};
    return list[static_cast<size_t>(id)]->name;
}

void draw(const std::shared_ptr<mFont>& font, mGraphics& g, const std::string& text, int x, int y) {
    if (font) font->drawString(g, text, x, y, mFont::LEFT);
}

}  // namespace

sbyte GameScr::getTaskMapId() { return questTableEntry(taskMapTable, {-2, 1, 1, 72, 27}); }

void GameScr::paintQuestList(mGraphics& g) {
    if (!isQuestListOpen) return;
    // Starts from zero on each paint, since the painters below add up their lines and both the
    // cursor and the scroll range depend on the sum.
    lineCount = 0;
    resetClip(g);
    if (GameCanvas::painter) GameCanvas::painter->paintFrame(popupX, popupY, popupWidth, popupHeight, g);
    paintPopupTitle(g, textAt(mResources::questLineNames, panelTab), true);
    gridX = popupX + 10;
    gridY = popupY + 32;
    const auto me = Char::myChar();
    if (panelTab == 0) {
        // False means the guide had nothing to draw: the clip set by paintMainQuest is undone, and
        // the cursor and the final scroll setup are skipped.
        if (!paintMainQuest(g, *me)) {
            resetClip(g);
            return;
        }
    } else {
        paintSideQuests(g, *me);
    }
    // Drawn before resetClip, while the clip set through listScroll still holds, so the cursor is
    // cut off where the list is. Row 3 puts it at gridY + 38.
    if (focusArea == 1 && listSelected >= 0 && lineCount > 0)
        SmallImage::drawSmallImage(g, kCursorImage, gridX - 8, gridY + listSelected * kLine + 2, 0,
                                   mGraphics::TOP | mGraphics::LEFT);
    // Runs after the painting because the line count is known just now; the painters configure the
    // scroll with provisional counts before they set their clip.
    listScroll.configure(lineCount, kLine, popupX, popupY + 32, popupWidth, popupHeight - 44, true, 1);
    resetClip(g);
}

bool GameScr::paintMainQuest(mGraphics& g, const Char& me) {
    listScroll.configure(0, kLine, popupX, popupY + 32, popupWidth, popupHeight - 40, true, 1);
    listScroll.setClip(g);
    const auto task = me.taskMaint;
    if (!task) return paintQuestGuide(g, me);

    paintY = gridY;
    for (size_t i = 0; i < task->nameLines.size(); ++i) {
        if (i > 0) paintY += kLine;
        draw(mFont::font7, g, task->nameLines[i], gridX, paintY);
        ++lineCount;
    }
    // A step without a name goes on the line of the named step before it; that line shows the
    // current step when it falls in its group, else the named step itself, drawn once so that
    // no step's text lies over another's.
    const int steps = static_cast<int>(task->stepNames.size());
    const auto countOf = [&](int s) {
        // -1 stands for a step without a count, also when counts is shorter than stepNames, and
        // the branches below then add no numbers.
        return s < static_cast<int>(task->counts.size()) ? task->counts[static_cast<size_t>(s)] : short{-1};
    };
    for (int named = 0; named < steps; ++named) {
        if (task->stepNames[static_cast<size_t>(named)].empty()) continue;
        int groupEnd = named + 1;
        while (groupEnd < steps && task->stepNames[static_cast<size_t>(groupEnd)].empty()) ++groupEnd;
        // With names A, empty, B the groups are steps 0 to 1 and step 2. At step 1, A's line shows
        // step 1 with its running count and B's shows 0/n; at step 2, A's line falls back to step
        // 0 and shows it as done.
        const int shown = task->step >= named && task->step < groupEnd ? task->step : named;
        const short needed = countOf(shown);
        std::shared_ptr<mFont> font;
        std::string count;
        if (shown < task->step) {
            font = mFont::font10;
            if (needed != -1) count = " " + std::to_string(needed) + "/" + std::to_string(needed);
        } else if (shown == task->step) {
            // A current step that has reached its count takes the font of the finished ones; one
            // without a count keeps font11 until the step moves on.
            font = needed != -1 && task->count == needed ? mFont::font10 : mFont::font11;
            if (needed != -1) count = " " + std::to_string(task->count) + "/" + std::to_string(needed);
        } else {
            font = mFont::font12;
            if (needed != -1) count = " 0/" + std::to_string(needed);
        }
        paintY += kLine;
        draw(font, g, "- " + task->stepNames[static_cast<size_t>(named)] + count, gridX + 5, paintY);
        ++lineCount;
    }
    paintY += 5;
    for (const auto& line : task->detailLines) {
        paintY += kLine;
        draw(mFont::font10, g, line, gridX, paintY);
        ++lineCount;
    }
    return true;
}

bool GameScr::paintQuestGuide(mGraphics& g, const Char& me) {
    // The order of the tests matters: -3 from either id comes first, then the class hint, and
    // after that negative ids are refused. A character of class 0 at task 9 thus gets the hint
    // even when an id is -1.
    const int map = getTaskMapId(), npc = getTaskNpcId();
    const bool joinClass = me.classId() == 0 && me.taskId == 9;
    std::string text;
    if (map == -3 || npc == -3) {
        text = textAt(mResources::questGuideLines, 3);
    } else if (joinClass) {
        text = mResources::joinClassHint;
    } else {
        if (map < 0 || npc < 0) return false;
        const std::string mapName =
            map < static_cast<int>(TileMap::mapNames.size()) ? TileMap::mapNames[static_cast<size_t>(map)] : "";
        text = textAt(mResources::questGuideLines, 0) + npcName(npc) + textAt(mResources::questGuideLines, 1) +
               mapName + textAt(mResources::questGuideLines, 2);
    }
    // Without the font nothing can be wrapped or counted, yet true lets paintQuestList finish its
    // scroll setup with zero lines.
    if (!mFont::font10) return true;
    const auto lines = mFont::font10->wrapToArray(text, kGuideWidth);
    for (size_t i = 0; i < lines.size(); ++i) {
        draw(mFont::font10, g, lines[i], gridX + 5, gridY + static_cast<int>(i) * kLine);
        ++lineCount;
    }
    return true;
}

void GameScr::paintSideQuests(mGraphics& g, const Char& me) {
    // Starts one line above the list area: line() steps down before it draws, so the first name
    // lands on popupY + 32, which is gridY.
    paintY = popupY + 20;
    listScroll.configure(me.vTaskOrder.size(), kLine, popupX, popupY + 32, popupWidth, popupHeight - 44, true, 1);
    listScroll.setClip(g);
    lineCount = 0;
    const auto line = [&](const std::shared_ptr<mFont>& font, const std::string& text) {
        paintY += kLine;
        draw(font, g, text, gridX + 5, paintY);
    };
    for (int i = 0; i < me.vTaskOrder.size(); ++i) {
        const auto order = me.vTaskOrder.get(i);
        if (!order) continue;
        const int kind = order->taskId;
        line(mFont::font7, order->name);
        // Kind 0 with 3 of 10 gives the kill word, the monster's name and 3/10; kind 6 gives its
        // word alone.
        std::string progress = kindWord(kind);
        if (namesMonster(kind)) progress += " " + mobName(order->mobTemplateId);
        if (kind != kKindProtectChild)
            progress += " " + std::to_string(order->count) + "/" + std::to_string(order->maxCount);
        line(order->count != order->maxCount ? mFont::font11 : mFont::font10, progress);
        lineCount += 3;
        infoWidth = popupWidth - 25;
        paintY += kLine;
        // The wrapped lines that are drawn move the lines below them down.
        const int drawnFrom = textLineY;
        drawWrappedText(g, mFont::font10, order->description, gridX + 5, paintY, mFont::LEFT);
        paintY += textLineY - drawnFrom;
        paintY += kLine;
    }
    if (hiddenQuest != 0) {
        line(mFont::font10, mResources::hiddenQuest);
        const std::string goal = hiddenGoal(hiddenQuest);
        if (!goal.empty()) line(mFont::font10, goal);
    }
    // Keeps lineCount at 1 or more, so the cursor test in paintQuestList can pass even without a
    // side quest.
    lineCount += 1;
}
