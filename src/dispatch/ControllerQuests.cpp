// The own character's quests: the main quest sent whole, its steps, progress and end, and the
// side quests added, counted and removed one by one.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/Char.h"
#include "actors/Npc.h"
#include "dispatch/Controller.h"
#include "dispatch/ReadCheck.h"
#include "framework/GameCanvas.h"
#include "net/Message.h"
#include "world/Task.h"
#include "world/TaskOrder.h"

namespace {

// Canvas ticks of the quest countdown.
constexpr int kQuestAssignedTicks = 150, kStepDoneTicks = 100, kProgressTicks = 50;
// Character effects: a quest changed; a step or a side quest completed.
constexpr int kQuestChangedEffect = 21, kCompletedEffect = 61;
// From this step on the NPC's speech bubble of the quest goes.
constexpr int kBubbleDroppedFromStep = 2;
constexpr int kMinUtfBytes = 2;

// The own main quest; none drops the message.
Task& ownTask() { return *ReadCheck::found(Char::myChar()->taskMaint, "main quest"); }

// The NPC markers of the quests are worked out again while the own character talks to an NPC.
void refreshNpcMarks() {
    if (Char::myChar()->npcFocus) Npc::clearTaskMarks();
}

}  // namespace

void Controller::mainQuest(Message& m) {
    auto& r = m.reader();
    GameCanvas::countdownTicks = kQuestAssignedTicks;
    const short taskId = r.readShort();
    const sbyte step = r.readByte();
    const std::string name = r.readUTF();
    const std::string detail = r.readUTF();
    const int n = std::max(0, static_cast<int>(r.readByte()));
    // Each step name and target count takes two bytes at least, besides the progress count.
    ReadCheck::count(r, n, 2 * kMinUtfBytes, "quest steps");
    std::vector<std::string> stepNames;
    stepNames.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) stepNames.push_back(r.readUTF());  // an empty name: a step without one
    const short count = r.readShort();
    std::vector<short> counts;
    counts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) counts.push_back(r.readShort());
    const auto me = Char::myChar();
    me->taskMaint = std::make_shared<Task>(taskId, step, name, detail, std::move(stepNames), std::move(counts), count);
    me->setEffectPaint2(kQuestChangedEffect);
    refreshNpcMarks();
}

void Controller::questNextStep(Message&) {
    Task& task = ownTask();
    GameCanvas::countdownTicks = kStepDoneTicks;
    ++task.step;
    task.count = 0;
    const auto me = Char::myChar();
    if (me->npcFocus && me->npcFocus->chatPopup && task.step >= kBubbleDroppedFromStep)
        me->npcFocus->chatPopup = nullptr;
    const bool lastStep = task.step >= static_cast<int>(task.stepNames.size()) - 1;
    me->setEffectPaint2(lastStep ? kCompletedEffect : kQuestChangedEffect);
    Npc::clearTaskMarks();
}

void Controller::mainQuestFinished(Message&) {
    const auto me = Char::myChar();
    ++me->taskId;
    me->finishTask();
}

void Controller::questProgress(Message& m) {
    const short count = m.reader().readShort();
    Task& task = ownTask();
    GameCanvas::countdownTicks = kProgressTicks;
    task.count = count;
    refreshNpcMarks();
}

void Controller::taskOrderAdded(Message& m) {
    auto& r = m.reader();
    const sbyte kind = r.readByte();
    const int count = r.readInt();
    const int maxCount = r.readInt();
    std::string name = r.readUTF();
    std::string description = r.readUTF();
    const int mobTemplateId = r.readUnsignedByte();
    const int mapId = r.readUnsignedByte();
    const auto me = Char::myChar();
    me->vTaskOrder.add(
        std::make_shared<TaskOrder>(kind, count, maxCount, std::move(name), std::move(description), mobTemplateId, mapId));
    me->setEffectPaint2(kQuestChangedEffect);
}

void Controller::taskOrderProgress(Message& m) {
    auto& r = m.reader();
    const auto order = Char::findTaskOrder(r.readByte());
    if (!order) return;  // the count is not read
    order->count = r.readInt();
    if (order->count == order->maxCount) Char::myChar()->setEffectPaint2(kCompletedEffect);
}

void Controller::taskOrderRemoved(Message& m) {
    const sbyte kind = m.reader().readByte();
    const auto me = Char::myChar();
    if (const auto order = Char::findTaskOrder(kind)) me->vTaskOrder.remove(order);
    me->setEffectPaint2(kQuestChangedEffect);
}
