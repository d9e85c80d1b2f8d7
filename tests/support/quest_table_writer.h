// Writer of quest-table record bodies (".\res\quest"), laid out from the
// format's table: the fixed head of 17 bytes, the title's five variants,
// then four step blocks of five i32 pages and values, the requirement kind,
// twelve 8-byte requirement slots, the reward kind, twelve 8-byte reward
// slots and the step text's five variants. Includes nothing of src.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct QuestStepSpec {
  int32_t stepValue = 0;
  int32_t startPage = 0;
  int32_t unfulfilledPage = 0;
  int32_t fulfilledPage = 0;
  int32_t completedPage = 0;
  uint8_t reqKind = 0;
  uint64_t reqSlots[12] = {};
  uint8_t rewardKind = 0;
  uint64_t rewardSlots[12] = {};
  // Five variants; fewer are padded with "NULL".
  std::vector<std::string> texts;
};

struct QuestRecordSpec {
  uint8_t repeatable = 0;
  uint8_t spare = 0;
  uint8_t requiredClass = 0;
  uint16_t minLevel = 0;
  uint16_t maxLevel = 0;
  uint8_t listed = 0;
  uint8_t exchange = 0;
  uint8_t amountTurnIn = 0;
  uint16_t npcId = 0;
  uint8_t npcZone = 0;
  int32_t prevQuestId = 0;
  std::vector<std::string> titles;  // as the step texts
  QuestStepSpec steps[4];
};

// A requirement (or kind 2 reward) entry's two slots: {i32 item id, i32 0}
// and the i64 amount.
void SetQuestEntry(uint64_t slots[12], int entry, int32_t itemId, int64_t amount);

// The record body, without the container's leading word.
std::string QuestRecordBody(const QuestRecordSpec& spec);
