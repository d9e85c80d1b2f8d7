// BCInvBag::GetCarriedEffectItems: which item of the bag stands for each
// effect that works while merely carried, with its time value. The head-up
// display asks it for two bags every frame, so the scan is one pass with
// one definition lookup per cell that can answer anything and no
// allocation: an id table built once from the id lists says, per item id,
// which answers the id feeds.
#include <cstring>

#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"

namespace {

constexpr int kFirstId = 40000;
constexpr int kIdCount = 10000;
constexpr int kMaxTargets = 4;
// Target codes: 1 .. 21 the pairs, 21 + k the record's entry k (1 .. 66).
constexpr int kRecordBase = CARRIED_EFFECT_PAIRS;
constexpr int kRecordEntries = CARRIED_EFFECT_LAST_ENTRY;
constexpr int kUnfilledEntry = 50;
constexpr int kBestPairs = 6;
constexpr int kSharedBarPair = 6;  // its bar is raised by pair 13's item
constexpr int kPair13 = 13;
constexpr int kEntryLargestTime = 7;
constexpr int kEntryTimeOnlyFor49999 = 37;
constexpr int kEntryIdOnly = CARRIED_EFFECT_ID_ONLY_ENTRY;

struct IdTargets {
  uint8_t listed = 0;  // takes part whatever its definition's category
  uint8_t count = 0;
  uint8_t targets[kMaxTargets] = {};
};

bool Is(int id, std::initializer_list<int> ids) {
  for (int v : ids)
    if (v == id) return true;
  return false;
}

// Ids that take part whatever their category or kind.
bool IsListed(int id) {
  return Is(id, {49059, 49552, 49784, 48331, 49999, 48332, 49162, 49563, 49720, 49732, 49882, 48375, 48376, 49499,
                 49727, 49771, 47950, 48377, 48379}) ||
         IsItemGroup49652(id) || IsItemGroup48365(id) || IsItemGroup49690(id);
}

// The pair (1 .. 21) an id feeds, 0 none.
int PairOf(int id) {
  if (IsEffectItemFamily1(id)) return 1;
  if (IsEffectItemFamily2(id)) return 2;
  if (IsEffectItemFamily3(id)) return 3;
  if (IsEffectItemFamily4(id)) return 4;
  if (IsEffectItemFamily5(id)) return 5;
  if (Is(id, {47773, 47777, 47781, 47822, 47996, 47999, 49802, 49805})) return 6;
  if (IsItemId47785(id)) return 7;
  static const int kLast[] = {47843, 47874, 47869, 47879, 47864, 47881, 47883,
                              47885, 47887, 47892, 49552, 49162, 49059, 49563};
  for (int k = 0; k < int(sizeof kLast / sizeof kLast[0]); ++k)
    if (kLast[k] == id) return 8 + k;
  return 0;
}

// The record entries 8 .. 29, 39 .. 51 and 52 .. 66 that take one id (or
// two); 0 marks the entry that nothing fills.
const int kEntries8[][2] = {{47967, 0}, {47970, 0},  {47973, 0}, {47976, 0}, {47979, 0}, {47980, 0},
                            {47981, 0}, {47982, 0},  {47983, 0}, {47984, 0}, {49814, 0}, {49816, 0},
                            {49818, 0}, {49820, 0},  {49849, 0}, {49850, 0}, {49626, 0}, {48373, 0},
                            {48318, 0}, {48323, -1}, {49673, 0}, {49632, 0}};
const int kEntries39[][2] = {{48332, 0}, {49471, 0}, {49720, 0},     {49732, 0},     {49727, 0}, {48440, 0}, {48480, 0},
                             {49771, 0}, {48375, 0}, {48376, 49495}, {48377, 48379}, {0, 0},     {48382, 0}};
const int kEntries52[] = {49780, 49783, 49784, 49789, 49466, 49469, 49476, 49499,
                          49486, 49488, 49490, 48475, 49492, 48476, 48478};

// Whether an id feeds record entry k.
bool FeedsEntry(int id, int k) {
  switch (k) {
    case 1: return IsItemGroup47943(id);
    case 2: return id == 47946;
    case 3: return id == 49834;
    case 4: return id == 47948;
    case 5: return id == 49830;
    case 6: return id == 49832;
    case 7: return id == 47950;
    case 30: return id == 49633;
    case 31: return Is(id, {48378, 48385, 49734});
    case 32: return id == 49735;
    case 33: return id == 49882;
    case 34: return id == 49793;
    case 35: return id == 49880;
    case 36: return IsItemGroup49652(id);
    case 37: return id == 48331 || id == 49999;
    case 38: return IsItemGroup48365(id);
    default: break;
  }
  if (k >= 8 && k <= 29) {
    const int* e = kEntries8[k - 8];
    return id == e[0] || (e[1] == -1 && IsItemGroup49690(id));
  }
  if (k >= 39 && k <= 51) {
    const int* e = kEntries39[k - 39];
    return e[0] != 0 && (id == e[0] || id == e[1]);
  }
  if (k >= 52 && k <= kRecordEntries) return id == kEntries52[k - 52];
  return false;
}

struct IdTable {
  IdTargets ids[kIdCount];
  IdTable() {
    for (int i = 0; i < kIdCount; ++i) {
      const int id = kFirstId + i;
      IdTargets& t = ids[i];
      t.listed = IsListed(id) ? 1 : 0;
      if (int pair = PairOf(id)) t.targets[t.count++] = uint8_t(pair);
      for (int k = 1; k <= kRecordEntries && t.count < kMaxTargets; ++k)
        if (k != kUnfilledEntry && FeedsEntry(id, k)) t.targets[t.count++] = uint8_t(kRecordBase + k);
    }
  }
};

const IdTable& Table() {
  static const IdTable table;
  return table;
}

}  // namespace

void BCInvBag::GetCarriedEffectItems(int32_t* const outs[CARRIED_EFFECT_OUTS], CarriedEffectRecord* record) {
  for (int i = 0; i < CARRIED_EFFECT_OUTS; ++i) *outs[i] = 0;
  std::memset(record, 0, sizeof *record);
  if (m_pItemCells == nullptr) return;
  const IdTable& table = Table();
  int bars[kBestPairs + 1] = {};
  for (int cell = 0, n = GetCellCount(); cell < n; ++cell) {
    const int id = m_pItemCells[cell].defId;
    const int index = id - kFirstId;
    if (index < 0 || index >= kIdCount) continue;
    const IdTargets& t = table.ids[index];
    if (t.count == 0) continue;  // feeds no answer
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    if (def == nullptr) continue;
    if (!t.listed) {
      const int category = GetDefCategory(def);
      if (category != ITEM_CATEGORY_DATED && category != ITEM_CATEGORY_TIMED && GetDefKind(def) != ITEM_KIND_DATED)
        continue;
    }
    const int time = m_piTimeValue[cell];
    for (int k = 0; k < t.count; ++k) {
      const int target = t.targets[k];
      if (target <= kRecordBase) {
        int32_t* outId = outs[2 * (target - 1)];
        int32_t* outTime = outs[2 * (target - 1) + 1];
        if (target <= kBestPairs) {
          // The strongest wins; a tie keeps the earlier cell.
          const int strength = GetDefEffectStrength(def);
          if (strength <= bars[target]) continue;
          bars[target] = strength;
        } else if (target == kPair13) {
          const int strength = GetDefEffectStrength(def);
          if (strength > bars[kSharedBarPair]) bars[kSharedBarPair] = strength;
        }
        *outId = id;
        *outTime = time;
        continue;
      }
      const int entry = target - kRecordBase;
      if (entry == kEntryIdOnly) {
        record->itemId38 = id;
        continue;
      }
      CarriedEffectEntry* e = GetCarriedEffectEntry(record, entry);
      e->itemId = id;
      if (entry == kEntryLargestTime) {
        if (time > e->timeValue) e->timeValue = time;
      } else if (entry != kEntryTimeOnlyFor49999 || id == 49999) {
        e->timeValue = time;
      }
    }
  }
}
