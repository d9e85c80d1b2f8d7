// Small rules of the item windows and the shared rule code: option kinds,
// the make-500 grade chain, the rainbow bands, fixed id groups, the
// collection counters, a name comparator and a bounded byte appender.
// Pure functions unless a comment says otherwise.
#pragma once

#include <cstdint>

class BCVoObject;
class BCVoObjectDef;

// 1 for 0 <= kind < 23.
int IsOptionKind(int kind);
// 1 when kind is an option kind listed in the rare-option kind table of
// class 2 or 3 (kind 0, the tables' end mark, is found in both); 0 for any
// other class.
int IsOptionKindOfClass(int itemClass, int kind);
// 100 for kinds 3, 4, 5, 10 and 12 to 21; 50 for every other kind.
int GetOptionKindCap(uint32_t kind);

// 1 when the definition links to a next grade and its grade is one of 400,
// 500, ..., 1400.
int IsGradeItemDef(BCVoObjectDef* def);
// Target 0: the definition the link names. Otherwise the definition of the
// target grade found by following at most (target - grade) / 100 links
// (*outSteps that count); null at a broken link, for a target at or below
// the grade, or for an id that is neither an item nor a body part.
BCVoObjectDef* GetGradeUpgradeDef(BCVoObjectDef* def, int target, int* outSteps);

// The level bands of the rainbow items 49100 (0-9) to 49106 (60-69).
int IsRainbowLevelBand(int rainbowItemId, int level);
// 49100 400 (415 at level 9), each next item 15 more (and 15 more at its
// band's top level), 49106 490; other ids 400.
int GetRainbowGradeValue(int rainbowItemId, int level);

// 1 when an item may be the input of the jewel-to-item and crystal-to-item
// windows: its definition's processing flag is 1, or its id is of group
// 49652, or the edition is nation 0 and its id is of group 49331; 0 for
// null. The item form tests the item's own definition id (the id arms need
// no definition).
int IsJewel2ItemInputDef(BCVoObjectDef* def);
// The definition's processing flag (1 marks the copy windows' inputs); 0
// for null and for definitions that are not items. The object form reads
// its definition's.
int ProcessFlagOf(BCVoObjectDef* def);
int ProcessFlagOfObject(BCVoObject* object);
int IsJewel2ItemInputItem(BCVoObject* item);

bool IsCardItemId(int id);              // 48016-48024
bool IsRareOptionCopyItemId(int id);    // 47708, 47814, 47815, 47823, 49598
bool IsRareOptionCopyItemIdEx(int id);  // the same and 49797
bool IsItemGroup47708(int id);          // 47708, 47814, 47815, 47823
bool IsItemGroup47708B(int id);         // the same four
bool IsItemId49797(int id);

// The collection counters of the ids 19029, 19030 and 19031, after one
// further field.
struct ItemSummonCounters {
  int32_t m_iReserved = 0;
  int32_t m_aiCounts[3] = {};
};
// The id's counter; 0 for any other id.
int GetItemSummonUnitCount(const ItemSummonCounters* counters, int id);
// Adds delta and answers the new value; 0 for any other id.
int AddItemSummonUnitCount(ItemSummonCounters* counters, int id, int delta);
// Stores and answers the value; 0 for any other id.
int SetItemSummonUnitCount(ItemSummonCounters* counters, int id, int value);
void ClearItemSummonCounters(ItemSummonCounters* counters);

// The case-insensitive order of the names two name records start with,
// for sorting (negative, 0 or positive).
int CompareNamesNoCase(const void* a, const void* b);

// A 30-byte record filled from its write position on.
struct BSBytes30 {
  uint8_t m_abyData[30] = {};
  int32_t m_iPos = 0;
  // Appends n bytes and advances, unless the total would pass 30 bytes
  // (then nothing is written); a negative n writes nothing.
  void AppendBytes30(const void* bytes, int n);
};
