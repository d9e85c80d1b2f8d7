// The layouts of the unit's quest-list and skill-list entries, and the item
// sets that the quest step kinds ask for.
#pragma once

#include <cstdint>

// A quest-list entry: 40 packed bytes.
inline constexpr int QUEST_ENTRY_SIZE = 40;
inline constexpr int QUEST_ENTRY_FIRST = 0;  // copied unchanged
inline constexpr int QUEST_ENTRY_ID = 1;     // 16-bit quest id
inline constexpr int QUEST_ENTRY_STATE = 3;  // 0 removable, 1 done
inline constexpr int QUEST_ENTRY_STEPS = 4;  // one byte per step, 1 done
inline constexpr int QUEST_ENTRY_VALUES_A = 8;
inline constexpr int QUEST_ENTRY_VALUES_B = 24;

// A skill-list entry: 32-bit skill id, level byte, rank byte.
inline constexpr int SKILL_ENTRY_SIZE = 6;
inline constexpr int SKILL_ENTRY_LEVEL = 4;
inline constexpr int SKILL_ENTRY_RANK = 5;
inline constexpr int SKILL_LIST_MAX = 255;

// 1 for the step kinds whose six entries are counted (1, 6 to 9, 15 to 17,
// 41).
int QuestKindUsesEntries(int kind);
// The items of a class-dependent kind (6 to 9, 15 to 17; each id plus the
// unit's class 0 to 3) and of the fixed kinds 31 and 32; null and 0 for
// other kinds.
const int* QuestKindClassItems(int kind, int* outCount);
const int* QuestKindFixedItems(int kind, int* outCount);
