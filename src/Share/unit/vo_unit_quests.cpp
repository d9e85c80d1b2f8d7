// The quest step test the NPC dialogs ask before they offer a step, and the
// unit's two lists: its quest progress (40-byte entries) and its learned
// skills (6-byte entries). Both lists are replaced on every change: a new
// array is made, the entries copied and the old array freed, so a pointer
// into the old list never sees a half-moved one.
#include <cstring>
#include <new>

#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/util/item_id_family.h"
#include "objects/equipment.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"

namespace {

// Decides whether a unit meets a quest step and edits its quest and skill lists. The step test
// picks a rule by the step's kind and counts the unit's items and money against the definition's
// entries, an item set, or both. List edits build the new array first and swap it in only once it
// is complete, so a failed allocation leaves the old list and count as they were. Successful edits
// raise a changed flag per list, which stays up until that list is read out through its getter.
constexpr int QUEST_MAX_STEP = 3;

// The class-dependent item sets of the quest kinds (each id + the class).
constexpr int kSet6[] = {49224, 49228, 49232};
// The ids stand four apart because each is followed by its variants for classes 1 to 3. For kind 7
// a unit of class 2 needs 49238, 49242 and 49246.
constexpr int kSet7[] = {49236, 49240, 49244};
constexpr int kSet8[] = {49212, 49224, 49228, 49232, 49236, 49240, 49244, 49248, 49252};
constexpr int kSet9[] = {49200, 49212, 49224, 49228, 49232, 49236, 49240, 49244, 49248, 49252, 49256, 49260};
constexpr int kSet15[] = {49212, 49248, 49252};
constexpr int kSet16[] = {49200, 49256, 49260};
// The fixed sets of kinds 31 and 32.
constexpr int kSet31[] = {48442, 48444, 48445, 48447, 48449, 48451, 48453, 48455,
                          48459, 48460, 48463, 48464, 48465, 48468, 48470, 48471};
constexpr int kSet32[] = {48442, 48445, 48449, 48455, 48463, 48464, 48465, 48471};

struct ItemSet {
  const int* ids;
  int count;
};
template <int N>
constexpr ItemSet SetOf(const int (&ids)[N]) {
  return ItemSet{ids, N};
}

// Kind 17 shares the set of kind 8. A kind without a class set gives a null pointer and count 0.
ItemSet ClassSetOfKind(int kind) {
  switch (kind) {
    case 6: return SetOf(kSet6);
    case 7: return SetOf(kSet7);
    case 8:
    case 17: return SetOf(kSet8);
    case 9: return SetOf(kSet9);
    case 15: return SetOf(kSet15);
    case 16: return SetOf(kSet16);
    default: return ItemSet{nullptr, 0};
  }
}

ItemSet FixedSetOfKind(int kind) {
  if (kind == 31) return SetOf(kSet31);
  if (kind == 32) return SetOf(kSet32);
  return ItemSet{nullptr, 0};
}

// The id is stored low byte first, so it reads the same on any host: bytes 0x34, 0x12 give 0x1234.
int QuestEntryId(const uint8_t* entry) { return entry[QUEST_ENTRY_ID] | (entry[QUEST_ENTRY_ID + 1] << 8); }

// Every item of the set (shifted by `shift`) is in the bag.
bool BagHoldsAll(BCInvBag* bag, ItemSet set, int shift) {
  // One of each item is enough, whatever amount the caller asked for. An empty set passes, so
  // callers come here only for kinds that have one.
  for (int i = 0; i < set.count; ++i)
    if (bag->CountItem(set.ids[i] + shift) <= 0) return false;
  return true;
}

// Replaces a list of entries of `size` bytes with `count` entries from src;
// 0 (the old list kept) when the new array cannot be made.
template <typename Count>
int ReplaceList(uint8_t*& list, Count& listCount, int count, const uint8_t* src, int size) {
  uint8_t* fresh = nullptr;
  if (count > 0) {
    fresh = new (std::nothrow) uint8_t[size_t(count) * size_t(size)];
    if (fresh == nullptr) return 0;
    std::memcpy(fresh, src, size_t(count) * size_t(size));
  }
  // The old array is freed only after the copy, so src may point into the list being replaced. A
  // count of 0 leaves a null list.
  delete[] list;
  list = fresh;
  listCount = Count(count);
  return 1;
}

}  // namespace

// These are the kinds for which CheckQuestCondition reads the step's entries. Kinds 31 and 32 look
// at their fixed set alone, so they are not listed and a change to that switch must be repeated
// here.
int QuestKindUsesEntries(int kind) {
  switch (kind) {
    case 1:
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
    case 16:
    case 17:
    case 41: return 1;
    default: return 0;
  }
}

const int* QuestKindClassItems(int kind, int* outCount) {
  const ItemSet set = ClassSetOfKind(kind);
  *outCount = set.count;
  return set.ids;
}

const int* QuestKindFixedItems(int kind, int* outCount) {
  const ItemSet set = FixedSetOfKind(kind);
  *outCount = set.count;
  return set.ids;
}

// For most kinds that use it, amount is how many times over the entries must be held; for kind 41
// it is an item id instead. The step is unsigned, so a negative one passed in turns into a huge
// value and fails the range test before it can index the arrays.
int BCVoUnit::CheckQuestCondition(int questId, unsigned step, int amount) {
  BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  if (def == nullptr || step > unsigned(QUEST_MAX_STEP) || amount < 1 || m_unitPD == nullptr) return 0;
  const int kind = def->m_abyReqKind[step];
  const BSQuestReqEntry* entries = def->m_aReqSlots[step];
  auto entriesHeld = [&](int64_t factor) {
    for (int i = 0; i < QUEST_REQ_ENTRIES; ++i) {
      const BSQuestReqEntry& entry = entries[i];
      if (entry.iItemId == 0) continue;
      // The 64-bit factor makes the product 64-bit, so a large count times a large amount does not
      // overflow. A count of 5 with amount 3 needs 15.
      const int64_t needed = entry.iCount * factor;
      const int64_t held = entry.iItemId == ITEM_ID_MONEY ? GetMoney() : int64_t(CountItemById(entry.iItemId));
      if (held < needed) return false;
    }
    return true;
  };
  switch (kind) {
    case 1: return entriesHeld(amount) ? 1 : 0;
    case 6:
    case 7:
    case 8:
    case 9:
    case 15:
    case 16:
    case 17: {
      if (!entriesHeld(amount)) return 0;
      const int c = GetClass();
      // The class is added to the set ids, so one past 3 would land on the next item's variants:
      // 49224 + 4 is 49228, class 0 of the following item.
      if (c < 0 || c > 3) return 0;
      return BagHoldsAll(GetInvBag(), ClassSetOfKind(kind), c) ? 1 : 0;
    }
    case 31:
    case 32: return BagHoldsAll(GetInvBag(), FixedSetOfKind(kind), 0) ? 1 : 0;
    case 41:
      // The entries are needed once here, since amount names the item to be advanced: it must have
      // a next item and be held.
      if (!entriesHeld(1)) return 0;
      return HoeQuestNextItemId(amount) != 0 && CountItemById(amount) >= 1 ? 1 : 0;
    default: return 0;
  }
}

// The result points into the live array and dies with the next call that replaces the list.
uint8_t* BCVoUnit::FindQuestEntry(int questId) {
  for (int i = 0; i < m_wQuestCount; ++i) {
    uint8_t* entry = m_pQuests + size_t(i) * QUEST_ENTRY_SIZE;
    if (QuestEntryId(entry) == questId) return entry;
  }
  return nullptr;
}

int BCVoUnit::SetQuestList(int count, const uint8_t* entries) {
  // The count is kept in 16 bits, so 65,535 entries is the most the list can hold.
  if (count < 0 || count > 0xFFFF || (count > 0 && entries == nullptr)) return 0;
  if (!ReplaceList(m_pQuests, m_wQuestCount, count, entries, QUEST_ENTRY_SIZE)) return 0;
  m_bQuestsChanged = 1;
  return 1;
}

int BCVoUnit::AppendQuestEntry(const uint8_t* entry) {
  if (entry == nullptr || m_wQuestCount == 0xFFFF) return 0;
  const int count = m_wQuestCount + 1;
  uint8_t* fresh = new (std::nothrow) uint8_t[size_t(count) * QUEST_ENTRY_SIZE];
  if (fresh == nullptr) return 0;
  // An empty list may have a null array, which memcpy must not be given even for zero bytes.
  if (m_wQuestCount) std::memcpy(fresh, m_pQuests, size_t(m_wQuestCount) * QUEST_ENTRY_SIZE);
  std::memcpy(fresh + size_t(m_wQuestCount) * QUEST_ENTRY_SIZE, entry, QUEST_ENTRY_SIZE);
  delete[] m_pQuests;
  m_pQuests = fresh;
  m_wQuestCount = uint16_t(count);
  m_bQuestsChanged = 1;
  return 1;
}

// An unknown quest is appended whatever its state. A held one is overwritten in place, and only by
// an entry whose state is 1; other states return 0 and change nothing.
int BCVoUnit::UpdateQuestEntry(const uint8_t* entry) {
  if (entry == nullptr) return 0;
  uint8_t* held = FindQuestEntry(QuestEntryId(entry));
  if (held == nullptr) return AppendQuestEntry(entry);
  if (entry[QUEST_ENTRY_STATE] != 1) return 0;
  std::memcpy(held, entry, QUEST_ENTRY_SIZE);
  m_bQuestsChanged = 1;
  return 1;
}

int BCVoUnit::RemoveQuestEntry(int questId) {
  uint8_t* held = FindQuestEntry(questId);
  // Only an entry in state 0 can be removed.
  if (held == nullptr || held[QUEST_ENTRY_STATE] != 0) return 0;
  const int index = int((held - m_pQuests) / QUEST_ENTRY_SIZE);
  const int count = m_wQuestCount - 1;
  uint8_t* fresh = nullptr;
  if (count > 0) {
    fresh = new (std::nothrow) uint8_t[size_t(count) * QUEST_ENTRY_SIZE];
    if (fresh == nullptr) return 0;
    std::memcpy(fresh, m_pQuests, size_t(index) * QUEST_ENTRY_SIZE);
    // Closes the gap by copying what follows the removed entry. Removing index 1 of 4 copies one
    // entry before it, then 3 - 1 = 2 entries from index 2.
    std::memcpy(fresh + size_t(index) * QUEST_ENTRY_SIZE, m_pQuests + size_t(index + 1) * QUEST_ENTRY_SIZE,
                size_t(count - index) * QUEST_ENTRY_SIZE);
  }
  delete[] m_pQuests;
  m_pQuests = fresh;
  m_wQuestCount = uint16_t(count);
  m_bQuestsChanged = 1;
  return 1;
}

// A null buffer asks for the count alone, yet still clears the changed flag. Otherwise the buffer
// must have room for the whole list.
int BCVoUnit::GetQuestList(uint8_t* outEntries) {
  if (outEntries && m_wQuestCount) std::memcpy(outEntries, m_pQuests, size_t(m_wQuestCount) * QUEST_ENTRY_SIZE);
  m_bQuestsChanged = 0;
  return m_wQuestCount;
}

uint8_t* BCVoUnit::FindSkill(int skillId) {
  for (int i = 0; i < m_bySkillCount; ++i) {
    uint8_t* entry = m_pSkills + size_t(i) * SKILL_ENTRY_SIZE;
    int32_t id;
    // Entries are 6 bytes long, so an id can start at an unaligned address; memcpy reads it
    // without a misaligned access.
    std::memcpy(&id, entry, sizeof id);
    if (id == skillId) return entry;
  }
  return nullptr;
}

int BCVoUnit::AddSkill(int skillId, int rank, int level) {
  // A skill already in the list is refused, not updated; SetSkillRank changes its rank.
  if (m_bySkillCount >= SKILL_LIST_MAX || FindSkill(skillId)) return 0;
  const int count = m_bySkillCount + 1;
  uint8_t* fresh = new (std::nothrow) uint8_t[size_t(count) * SKILL_ENTRY_SIZE];
  if (fresh == nullptr) return 0;
  if (m_bySkillCount) std::memcpy(fresh, m_pSkills, size_t(m_bySkillCount) * SKILL_ENTRY_SIZE);
  uint8_t* entry = fresh + size_t(m_bySkillCount) * SKILL_ENTRY_SIZE;
  const int32_t id = skillId;
  std::memcpy(entry, &id, sizeof id);
  entry[SKILL_ENTRY_LEVEL] = uint8_t(level);
  entry[SKILL_ENTRY_RANK] = uint8_t(rank);
  delete[] m_pSkills;
  m_pSkills = fresh;
  m_bySkillCount = uint8_t(count);
  m_bSkillsChanged = 1;
  return 1;
}

int BCVoUnit::SetSkills(int count, const uint8_t* entries) {
  if (count < 0 || count > SKILL_LIST_MAX || (count > 0 && entries == nullptr)) return 0;
  if (!ReplaceList(m_pSkills, m_bySkillCount, count, entries, SKILL_ENTRY_SIZE)) return 0;
  m_bSkillsChanged = 1;
  return 1;
}

// The walk does not stop at the first match, because SetSkills stores its entries without looking
// for duplicates.
void BCVoUnit::SetSkillRank(int skillId, int rank) {
  for (int i = 0; i < m_bySkillCount; ++i) {
    uint8_t* entry = m_pSkills + size_t(i) * SKILL_ENTRY_SIZE;
    int32_t id;
    std::memcpy(&id, entry, sizeof id);
    if (id == skillId) {
      entry[SKILL_ENTRY_RANK] = uint8_t(rank);
      m_bSkillsChanged = 1;
    }
  }
}

int BCVoUnit::GetSkills(uint8_t* outEntries) {
  if (outEntries && m_bySkillCount) std::memcpy(outEntries, m_pSkills, size_t(m_bySkillCount) * SKILL_ENTRY_SIZE);
  m_bSkillsChanged = 0;
  return m_bySkillCount;
}
