/*
 * Answers small questions about item ids and definitions, mostly from fixed id ranges and from the
 * definition manager. The grade functions walk a chain in which each definition names the next by
 * id, and the input tests combine a definition's processing flag with id groups. The counter
 * functions and the byte appender change only the record they are given.
 */
#include "rules/item_rule_functions.h"

#include <strings.h>

#include <cstring>

#include "Share/item_rare_option.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"

int IsOptionKind(int kind) { return kind >= 0 && kind < 23 ? 1 : 0; }

int IsOptionKindOfClass(int itemClass, int kind) {
  if (!IsOptionKind(kind) || (itemClass != 2 && itemClass != 3)) return 0;
  const RareOptionKindTable& table = GetRareOptionKindTable(itemClass);
  for (int i = 0; i < RARE_OPTION_TABLE_LEN; ++i) {
    // Compared before the end mark is tested; the other way round, kind 0 would never be found.
    if (table.aiKinds[i] == kind) return 1;
    if (table.aiKinds[i] == 0) break;
  }
  return 0;
}

int GetOptionKindCap(uint32_t kind) {
  if (kind == 3 || kind == 4 || kind == 5 || kind == 10 || (kind >= 12 && kind <= 21)) return 100;
  return 50;
}

namespace {
int Grade(BCVoObjectDef* def) { return def->GetRequiredLevel(); }
int Link(BCVoObjectDef* def) { return def->GetNextGradeDefId(); }

// Looks up a definition only for item and body part ids. GetGradeUpgradeDef applies this to the
// definition it returns, not to those it passes on the way.
BCVoObjectDef* ChainDef(int id) {
  if (!IsItemDefId(id) && !IsBodyCompoDefId(id)) return nullptr;
  return g_bcVoDefMgr.GetDef(uint32_t(id));
}
}  // namespace

int IsGradeItemDef(BCVoObjectDef* def) {
  if (def == nullptr || Link(def) == 0) return 0;
  const int grade = Grade(def);
  return grade >= 400 && grade <= 1400 && grade % 100 == 0 ? 1 : 0;
}

// outSteps is untouched when def is no grade item, but it is already written when a later test
// fails, so a null result can come with a step count.
BCVoObjectDef* GetGradeUpgradeDef(BCVoObjectDef* def, int target, int* outSteps) {
  if (!IsGradeItemDef(def)) return nullptr;
  if (outSteps) *outSteps = 1;
  if (target == 0) return ChainDef(Link(def));
  if (Grade(def) >= target) return nullptr;
  // From grade 400 to target 700 this gives 3 links. Target 750 also gives 3, but no grade on a
  // chain of hundreds matches it and the result is null.
  const int steps = (target - Grade(def)) / 100;
  if (outSteps) *outSteps = steps;
  BCVoObjectDef* current = def;
  for (int i = 0; i < steps; ++i) {
    const int nextId = Link(current);
    if (nextId == 0) return nullptr;
    BCVoObjectDef* next = g_bcVoDefMgr.GetDef(uint32_t(nextId));
    if (next == nullptr) return nullptr;
    if (Grade(next) == target) return ChainDef(nextId);
    current = next;
  }
  return nullptr;
}

int IsRainbowLevelBand(int rainbowItemId, int level) {
  if (rainbowItemId < 49100 || rainbowItemId > 49106) return 0;
  const int low = (rainbowItemId - 49100) * 10;
  return level >= low && level <= low + 9 ? 1 : 0;
}

int GetRainbowGradeValue(int rainbowItemId, int level) {
  if (rainbowItemId < 49100 || rainbowItemId > 49106) return 400;
  const int band = rainbowItemId - 49100;
  const int value = 400 + 15 * band;
  // Item 49103 has band 3 and value 445, and at level 39 it gives 460. The level is not checked
  // against the band otherwise, so level 5 also gives 445.
  if (rainbowItemId != 49106 && level == band * 10 + 9) return value + 15;
  return value;
}

bool IsCardItemId(int id) { return id >= 48016 && id <= 48024; }
bool IsItemGroup47708(int id) { return id == 47708 || id == 47814 || id == 47815 || id == 47823; }
bool IsItemGroup47708B(int id) { return IsItemGroup47708(id); }
bool IsRareOptionCopyItemId(int id) { return IsItemGroup47708(id) || id == 49598; }
bool IsRareOptionCopyItemIdEx(int id) { return IsRareOptionCopyItemId(id) || id == 49797; }
bool IsItemId49797(int id) { return id == 49797; }

namespace {
// Maps 19029 to 19031 onto slots 0 to 2; -1 tells the callers that the id has no counter.
int CounterIndex(int id) { return id >= 19029 && id <= 19031 ? id - 19029 : -1; }
}  // namespace

int GetItemSummonUnitCount(const ItemSummonCounters* counters, int id) {
  const int i = CounterIndex(id);
  return counters && i >= 0 ? counters->m_aiCounts[i] : 0;
}

int AddItemSummonUnitCount(ItemSummonCounters* counters, int id, int delta) {
  const int i = CounterIndex(id);
  if (counters == nullptr || i < 0) return 0;
  // The sum is not clamped, so a negative delta can take the counter below 0. An answer of 0 may
  // mean a counter at 0 as well as an unknown id.
  counters->m_aiCounts[i] += delta;
  return counters->m_aiCounts[i];
}

int SetItemSummonUnitCount(ItemSummonCounters* counters, int id, int value) {
  const int i = CounterIndex(id);
  if (counters == nullptr || i < 0) return 0;
  counters->m_aiCounts[i] = value;
  return value;
}

void ClearItemSummonCounters(ItemSummonCounters* counters) {
  if (counters) *counters = ItemSummonCounters{};
}

int CompareNamesNoCase(const void* a, const void* b) {
  // Both pointers must lead to a zero-terminated name at the very start of the record.
  return strcasecmp(static_cast<const char*>(a), static_cast<const char*>(b));
}

void BSBytes30::AppendBytes30(const void* bytes, int n) {
  // An exact fit is accepted: at position 28, two bytes are written and three are dropped whole.
  // The position then stays, so a shorter append can still succeed.
  if (n < 0 || bytes == nullptr || m_iPos + n > int(sizeof m_abyData)) return;
  std::memcpy(m_abyData + m_iPos, bytes, size_t(n));
  m_iPos += n;
}

namespace {

int IsJewel2ItemInputId(int id) { return IsItemGroup49652(id) || (g_iNationCode == 0 && IsItemGroup49331(id)) ? 1 : 0; }
}  // namespace

// The processing flag of an item definition (its record's byte at 312);
// other definitions have none.
int ProcessFlagOf(BCVoObjectDef* def) {
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  return item ? item->m_byProcessFlag : 0;
}

int ProcessFlagOfObject(BCVoObject* object) {
  if (object == nullptr) return 0;
  // An object whose definition is not found gives 0, since ProcessFlagOf accepts null.
  return ProcessFlagOf(g_bcVoDefMgr.FindDef(uint32_t(object->m_iDefId)));
}

int IsJewel2ItemInputDef(BCVoObjectDef* def) {
  if (def == nullptr) return 0;
  return ProcessFlagOf(def) == 1 || IsJewel2ItemInputId(def->m_iDefId) ? 1 : 0;
}

int IsJewel2ItemInputItem(BCVoObject* item) {
  if (item == nullptr) return 0;
  // Tested before the lookup, so an item of these groups passes even when its definition is not
  // found.
  if (IsJewel2ItemInputId(item->m_iDefId)) return 1;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(item->m_iDefId));
  return def != nullptr && ProcessFlagOf(def) == 1 ? 1 : 0;
}
