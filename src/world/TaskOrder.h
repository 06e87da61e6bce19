#pragma once
#include <string>
#include <utility>

// One side quest of the own character.
class TaskOrder {
public:
    int taskId = 0;  // the kind, also the entry's key
    int count = 0;
    int maxCount = 0;
    std::string name;
    std::string description;
    int mobTemplateId = 0;
    int mapId = 0;  // where the quest takes place

    TaskOrder() = default;
    TaskOrder(int taskId, int count, int maxCount, std::string name, std::string description, int mobTemplateId,
              int mapId)
        : taskId(taskId),
          count(count),
          maxCount(maxCount),
          name(std::move(name)),
          description(std::move(description)),
          mobTemplateId(mobTemplateId),
          mapId(mapId) {}
};
