// The unit-side entry points of the shared item, skill and quest rules:
// each checks the unit's state, picks the bag and passes on to the bag or
// warehouse operation. In the client the server decides every change; only
// the item search, the attack bullet's flags and the periodic entry run.
#include <cstring>

#include "Share/owner_player_data_flag.h"
#include "Share/quest_manager.h"
#include "Share/unit/unit_quest_list.h"
#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/pool/delayed_call_list.h"
#include "core/state/app_globals.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/chango_inv.h"
#include "rules/tables/chango_page_keys.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/unit_pd.h"

namespace {

constexpr uint32_t PD_DIRTY_SKILLS = 0x1u;
constexpr uint32_t PD_DIRTY_BAG = 0x2u;
// This mask is 0x2 and 0x4 together, so a warehouse change also reports the bags as changed; the
// transfers below rely on that, since they alter a bag and a page in one go.
constexpr uint32_t PD_DIRTY_WAREHOUSE = 0x6u;
// The limit applies to the total of one id in a bag or on a warehouse page, not just to the amount
// being moved: callers add what is already held before comparing.
constexpr int STACK_MAX = 99999;
// A transfer needs this bit set and the barred bit clear, so a unit with 0x4 passes and one with
// 0x24 is refused.
constexpr uint32_t OBJ_FLAG_STACK_MOVE_ALLOWED = 0x4u;
constexpr uint32_t OBJ_FLAG_STACK_MOVE_BARRED = 0x20u;
// The warehouse pages 4 to 8 open with a key item in the bags.
constexpr int kPageKeyItems[] = {47885, 47887, 49864, 49869, 49874};
// The key table is indexed by page minus this value: page 4 reads the first key and page 8 the
// fifth.
constexpr int PAGE_FIRST_KEYED = 4;
constexpr int NATION_KEL = 3;
constexpr int QUEST_GUILD_ONLY_A = 126;
constexpr int QUEST_GUILD_ONLY_B = 156;

int HandCount(BCVoObject* item) { return item->GetItemValueM(); }

// The unit's own sources name themselves so in the money lines.
void LogMoneyFailure(int line) { WriteErrorLog("MinusMoneyAmount Error[%d,%s]", line, "voUnit"); }

// The periodic entries: kept while the unit is active (alive, for the
// living entry).
int TickPeriodicEntry(BCDelayedCall* entry) {
  // The entry's data pointer is the unit that RegisterPeriodicEntry handed to Add, which is what
  // makes this cast valid; both registrations must keep passing the unit itself.
  BCVoUnit* unit = static_cast<BCVoUnit*>(entry->m_pData);
  return unit && unit->m_byState == VO_STATE_ACTIVE ? 1 : 0;
}

int TickLivingEntry(BCDelayedCall* entry) {
  BCVoUnit* unit = static_cast<BCVoUnit*>(entry->m_pData);
  // Looser than the periodic test: any state except gone and dead keeps the entry, not just the
  // active one.
  return unit && unit->m_byState != VO_STATE_GONE && unit->m_byState != VO_STATE_DEAD ? 1 : 0;
}

}  // namespace

// ---- queries -----------------------------------------------------------------

int BCVoUnit::HasItemAnywhere(int id) {
  if (m_unitPD == nullptr) return 0;
  return HasItemInBags(id) || m_unitPD->m_chango.HasItem(id) ? 1 : 0;
}

int BCVoUnit::HasItemMatchingAnywhere(bool (*predicate)(int itemId)) {
  // A null predicate is refused here because HasItemMatchingInBags passes its argument on to the
  // bags without testing it.
  if (m_unitPD == nullptr || predicate == nullptr) return 0;
  return HasItemMatchingInBags(predicate) || m_unitPD->m_chango.HasItemMatching(predicate) ? 1 : 0;
}

int BCVoUnit::GetAttackBulletFlags() {
  BCVoObjectDef* def = GetAttackBulletDef();
  BCEquipmentDef* item = def ? def->AsEquipmentDef() : nullptr;
  // Zero means either that no equipment definition stands behind the bullet or that its flags are
  // all clear; the caller cannot tell the two apart.
  return item ? item->m_byUseFlags : 0;
}

int BCVoUnit::RegisterPeriodicEntry() {
  // The flag keeps this to one entry per unit and is set only once Add has delivered, so a failed
  // registration can be tried again.
  if (m_bPeriodicEntryAdded) return 1;
  BCDelayedCall* entry = g_bcDelayedCallList.Add(TickPeriodicEntry, this, 0, 0, nullptr);
  if (entry == nullptr) return 0;
  entry->m_iWord0 = int(g_iClientTick);
  m_bPeriodicEntryAdded = 1;
  return 1;
}

int BCVoUnit::RegisterLivingEntry() {
  // No flag guards this one: each successful call adds a further entry, so the caller decides how
  // often it runs.
  BCDelayedCall* entry = g_bcDelayedCallList.Add(TickLivingEntry, this, 0, 0, nullptr);
  if (entry == nullptr) return 0;
  entry->m_iWord0 = int(g_iClientTick);
  return 1;
}

// ---- items made in the bags ---------------------------------------------------

BCVoObject* BCVoUnit::CreateItemAtCell(int id, int cell) {
  // Id 0 stands for no item throughout this group, and a unit without player data has no bags to
  // create in; both give null.
  if (id == 0 || m_unitPD == nullptr) return nullptr;
  return m_unitPD->m_mainBag.CreateItemAt(id, cell);
}

BCVoObject* BCVoUnit::CreateItemAtCellInBag2(int id, int cell) {
  if (id == 0 || m_unitPD == nullptr) return nullptr;
  return m_unitPD->m_bag2.CreateItemAt(id, cell);
}

BCVoObject* BCVoUnit::CreateItemAtCellWithCount(int id, int cell, int count) {
  // The counted creations also refuse while the action lock is set, which the two plain ones above
  // do not test.
  if (id == 0 || m_unitPD == nullptr || m_bActionLock) return nullptr;
  return m_unitPD->m_mainBag.CreateItemAtWithCount(id, cell, count);
}

BCVoObject* BCVoUnit::CreateItemAtCellWithCountInBag2(int id, int cell, int count) {
  if (id == 0 || m_unitPD == nullptr || m_bActionLock) return nullptr;
  return m_unitPD->m_bag2.CreateItemAtWithCount(id, cell, count);
}

// The bag makes an item of the definition's first form (AsEquipmentDef)
// and a body part of its second (AsBodyCompoDef).
BCVoObject* BCVoUnit::CreateItemByLink1(int id) {
  if (id == 0 || m_unitPD == nullptr || m_bActionLock) return nullptr;
  return m_unitPD->m_mainBag.CreateEquipmentItem(id);
}

BCVoObject* BCVoUnit::CreateItemByLink2(int id) {
  if (id == 0 || m_unitPD == nullptr) return nullptr;
  return m_unitPD->m_mainBag.CreateBodyCompoItem(id);
}

BCVoObject* BCVoUnit::CreateWarehouseItemAt(int id, int cell, int page) {
  if (id == 0 || m_unitPD == nullptr) return nullptr;
  // Marked before the creation is tried, so the bits can be set even when no item results; read
  // them as "may have changed".
  m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
  return m_unitPD->m_chango.CreateItemAt(id, cell, uint32_t(page));
}

BCVoObject* BCVoUnit::CreateWarehouseItemAtWithCount(int id, int cell, int count, int page) {
  if (id == 0 || m_unitPD == nullptr || m_bActionLock) return nullptr;
  m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
  return m_unitPD->m_chango.CreateItemAtWithCount(id, cell, count, uint32_t(page));
}

// ---- moves through the hand ----------------------------------------------------

int BCVoUnit::PickBag2ItemToHand(int cell) {
  // An open trade offer blocks this pick as well, through the nonzero state that
  // GetTradeOfferState returns.
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr || GetTradeOfferState()) return 0;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCInvBag& bag2 = m_unitPD->m_bag2;
  // The main bag's hand is tested first, so with something already in it the second bag is never
  // asked to pick and keeps its item in the cell.
  if (main.GetHandItem() != nullptr || !bag2.PickInvFromBag(cell)) return 0;
  BCVoObject* item = bag2.GetHandItem();
  if (item == nullptr) return 0;
  // The item passes from the second bag's hand to the main bag's, because the later drop and wear
  // calls work from the main hand. The source is read before ClearHand, while the second hand
  // still describes this item, and the hand is cleared afterwards so that one item does not sit in
  // both.
  main.SetHand(item, INV_HAND_FROM_OTHER_BAG, bag2.m_byHandSource);
  bag2.ClearHand();
  return 1;
}

int BCVoUnit::DropHandInMainBag(int cell) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr) return 0;
  m_dwPDDirty |= PD_DIRTY_BAG;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCVoObject* hand = main.GetHandItem();
  if (hand == nullptr) return 0;
  // The sum is taken in 64 bits so that it cannot wrap. With 99990 held, a hand of 9 reaches 99999
  // and passes, while a hand of 10 is refused and stays in the hand.
  if (int64_t(main.CountItem(hand->m_iDefId)) + HandCount(hand) > STACK_MAX) return 0;
  return main.DropHandAt(cell, 0, &m_unitPD->m_bag2, GetOwnerPlayerDataFlag(this));
}

int BCVoUnit::WearHandItem(int slot) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr) return 0;
  return m_unitPD->m_mainBag.EquipHandItem(slot, 0);
}

int BCVoUnit::WearHandItemOnCompanion(int slot) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr || !HasCompanion()) return 0;
  BCVoUnit* companion = GetCompanionUnit();
  // The companion only has to be neither gone nor dead, while the unit giving the item must be
  // fully active.
  if (companion == nullptr || companion->m_byState == VO_STATE_GONE || companion->m_byState == VO_STATE_DEAD) return 0;
  return m_unitPD->m_mainBag.EquipHandItemOnCompanion(slot, companion, 0);
}

int BCVoUnit::DropHandInBag2(int cell) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr) return 0;
  m_dwPDDirty |= PD_DIRTY_BAG;
  // The hand belongs to the main bag even here, so that bag is passed along as the place the item
  // comes from.
  return m_unitPD->m_bag2.DropHandFromOtherAt(cell, 0, &m_unitPD->m_mainBag, GetOwnerPlayerDataFlag(this));
}

int BCVoUnit::PutHandInWarehouse(int cell, int page) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr) return 0;
  m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
  // Page 6 gives index 2, so item 49864 must lie in one of the two bags. Pages below 4 give a
  // negative index and pages above 8 run past the table; neither is asked for a key here.
  const int keyIndex = page - PAGE_FIRST_KEYED;
  if (keyIndex >= 0 && keyIndex < int(sizeof kPageKeyItems / sizeof kPageKeyItems[0])) {
    const int key = kPageKeyItems[keyIndex];
    if (!m_unitPD->m_mainBag.HasItem(key) && !m_unitPD->m_bag2.HasItem(key)) return 0;
  }
  return m_unitPD->m_chango.PutFromHand(cell, uint32_t(page), &m_unitPD->m_mainBag, GetOwnerPlayerDataFlag(this));
}

int BCVoUnit::PickWarehouseItemToHand(int cell, int page) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock || m_unitPD == nullptr) return 0;
  m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
  // Taking out asks for the page key under this one nation code only, whereas PutHandInWarehouse
  // asks for it under every code.
  if (g_iNationCode == NATION_KEL && !ChangoPageUnlocked(page, &m_unitPD->m_mainBag, &m_unitPD->m_bag2)) return 0;
  return m_unitPD->m_chango.PickToHand(cell, uint32_t(page), &m_unitPD->m_mainBag, GetOwnerPlayerDataFlag(this));
}

// ---- stacks between a bag and a warehouse page -----------------------------------

namespace {

// The checks every stack transfer makes first; the definition or null.
BCVoObjectDef* StackTransferDef(BCVoUnit& unit, int id, int count) {
  if (unit.m_byState != VO_STATE_ACTIVE || unit.m_bActionLock || unit.m_unitPD == nullptr) return nullptr;
  if (!(unit.m_uFlags & OBJ_FLAG_STACK_MOVE_ALLOWED) || (unit.m_uFlags & OBJ_FLAG_STACK_MOVE_BARRED)) return nullptr;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDefBase(uint32_t(id));
  // The lower bound matters later: callers subtract by passing the negated count, so a zero or
  // negative count must not get beyond this point.
  if (def == nullptr || count < 1 || count > STACK_MAX || !def->IsStackable()) return nullptr;
  return def;
}

// Works by creating a second stack on the page and then reducing the bag's. Every refusal comes
// before the bag is touched, so a failed move leaves the carried stack as it was.
void MoveBagStackToPage(BCVoUnit& unit, BCInvBag& bag, int id, int count, int page, bool specialTest) {
  BCVoObjectDef* def = StackTransferDef(unit, id, count);
  if (def == nullptr) return;
  // Only the main bag's caller asks for this test; stacks from the second bag skip it.
  if (specialTest && IsChangoStorableSpecialItemId(id)) return;
  if (bag.CountItem(id) < count) return;
  BCChangoInv& chango = unit.m_unitPD->m_chango;
  const int held = chango.CountItem(id, uint32_t(page));
  // The limit is checked against this page alone: 99000 held there plus 1000 makes 100000 and is
  // refused, though another page could still take the stack.
  if (int64_t(held) + count > STACK_MAX) return;
  int cell = 0;
  // A free cell is needed only when the page holds none of this id. Otherwise the new stack joins
  // what is there and cell stays 0.
  if (held == 0 && !chango.FindFreeCellBySize(def->GetCellWidth(), def->GetCellHeight(), &cell, uint32_t(page))) return;
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return;
  item->SetItemValueM(count);
  if (!chango.AddItemStacking(item, cell, uint32_t(page), GetOwnerPlayerDataFlag(&unit))) {
    // The page did not accept the new object, so it is still this function's to dispose of;
    // returning without this would leave it behind with no holder.
    item->LeaveWorld();
    return;
  }
  // Taken from the bag only after the page has accepted the copy. The earlier CountItem test is
  // what guarantees that the bag can cover the full amount.
  bag.AddToStackArgs(id, -count, 1, 0);
  unit.m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
}

}  // namespace

void BCVoUnit::MoveStackToWarehouse(int id, int count, int page) {
  if (m_unitPD) MoveBagStackToPage(*this, m_unitPD->m_mainBag, id, count, page, true);
}

void BCVoUnit::MoveBag2StackToWarehouse(int id, int count, int page) {
  if (m_unitPD) MoveBagStackToPage(*this, m_unitPD->m_bag2, id, count, page, false);
}

void BCVoUnit::TakeStackFromWarehouse(int id, int count, int page) {
  BCVoObjectDef* def = StackTransferDef(*this, id, count);
  if (def == nullptr) return;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCInvBag& bag2 = m_unitPD->m_bag2;
  int cell = 0;
  // The main bag is chosen for trade kind 0, when it already holds the id, or when the second bag
  // has neither the id nor room. Otherwise the second bag is the target: with a nonzero trade
  // kind, none in the main bag and 5 in the second, the stack goes to the second.
  const bool mainFirst =
      def->GetTradeKind() == 0 || main.CountItem(id) > 0 ||
      (bag2.CountItem(id) == 0 && !bag2.FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell));
  BCInvBag& target = mainFirst ? main : bag2;
  BCChangoInv& chango = m_unitPD->m_chango;
  if (chango.CountItem(id, uint32_t(page)) < count) return;
  const int held = target.CountItem(id);
  if (int64_t(held) + count > STACK_MAX) return;
  // The search is repeated in the chosen bag because cell may still hold the result of the second
  // bag's search above, or no result at all.
  if (held == 0 && !target.FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell)) return;
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return;
  item->SetItemValueM(count);
  if (!target.AddItemStacking(item, cell)) {
    item->LeaveWorld();
    return;
  }
  // The page is reduced last, once the bag has the new stack, so a refused add costs the player
  // nothing.
  chango.AddToStack(id, -count, uint32_t(page), 1, 0);
  m_dwPDDirty |= PD_DIRTY_WAREHOUSE;
}

// ---- skills ------------------------------------------------------------------

int BCVoUnit::LearnSkillFromShop(int skillId, int value) {
  if (m_byState != VO_STATE_ACTIVE || m_bActionLock) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(skillId));
  if (def == nullptr) return 0;
  const int64_t price = def->GetPriceA();
  // Money and level are both tested before anything is taken, so a refusal here changes nothing
  // and logs nothing.
  if (GetMoney() < price || GetLevel() < def->GetRequiredLevel()) return 0;
  // A price the money take refuses (negative, from data) refuses the
  // skill before anything changes: it is never learned unpaid.
  if (!MinusMoneyAmount(price, GetOwnerPlayerDataFlag(this))) {
    LogMoneyFailure(__LINE__);
    return 0;
  }
  AddSkill(skillId, 1, value);
  m_dwPDDirty |= PD_DIRTY_SKILLS;
  return 1;
}

int BCVoUnit::LearnSkillFromBook(int itemId, int cell) {
  if (m_byState != VO_STATE_ACTIVE || m_unitPD == nullptr) return 0;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCVoObject* book = nullptr;
  // The cell must really hold the item id the caller named; a stale cell number ends here instead
  // of using up some other item.
  if (!main.GetItemIfId(itemId, cell, &book) || book == nullptr) return 0;
  if (book->GetItemClass() != 4) return 0;
  const int unitClass = GetClass();
  // The range test comes first because shifting an int by 32 or more is undefined, and the
  // unsigned cast makes a negative class fail it too. Class 2 then needs bit 0x4 in the book's
  // mask.
  if (unsigned(unitClass) >= 32u || !(book->GetClassMask() & (1 << unitClass))) return 0;
  BCVoObjectDef* bookDef = g_bcVoDefMgr.GetDef(uint32_t(itemId));
  // The skill taught is the first entry of list C in the book's definition, not something stored
  // on the book object.
  BCVoObjectDef* skill = bookDef ? bookDef->GetItemListC(0) : nullptr;
  if (skill == nullptr) return 0;
  if (GetLevel() < skill->GetRequiredLevel() || FindSkill(skill->m_iDefId)) return 0;
  // All refusals lie above this line, so a book that cannot be used, or whose skill is already
  // known, stays in its cell.
  BCVoObject* taken = main.TakeItemAt(cell);
  if (taken) taken->LeaveWorld();
  AddSkill(skill->m_iDefId, 1, 0);
  m_dwPDDirty |= PD_DIRTY_SKILLS;
  return 1;
}

int BCVoUnit::AddSkillIfMissing(const uint8_t* entry) {
  if (entry == nullptr) return 0;
  int32_t id;
  // The entry is a packed byte record with the id in its first bytes; copying it avoids reading an
  // int from an address that may not be aligned.
  std::memcpy(&id, entry, sizeof id);
  // A skill the unit already has keeps its own rank and level, so copying never overwrites or
  // lowers one.
  if (FindSkill(id)) return 0;
  return AddSkill(id, entry[SKILL_ENTRY_RANK], entry[SKILL_ENTRY_LEVEL]);
}

void BCVoUnit::CopySkillsTo(BCVoUnit* unit) {
  if (unit == nullptr) return;
  // Entries lie back to back, SKILL_ENTRY_SIZE bytes apart, and the count bounds the walk; a unit
  // with no skills copies nothing.
  for (int i = 0; i < m_bySkillCount; ++i) unit->AddSkillIfMissing(m_pSkills + size_t(i) * SKILL_ENTRY_SIZE);
}

// ---- quests ------------------------------------------------------------------

int BCVoUnit::AdvanceQuestStep(int questId, int step, int amount) {
  BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  uint8_t* entry = FindQuestEntry(questId);
  // The quest must already be in the unit's list, since this advances an entry and never adds one.
  // The unsigned cast turns a negative step into a large number, leaving 0 to 3.
  if (def == nullptr || entry == nullptr || unsigned(step) > 3u) return 0;
  const int requiredClass = def->m_byRequiredClass;
  // The definition counts classes from 1 and the unit from 0, so a required class of 3 matches
  // GetClass() 2. Values outside 1 to 4 mean that every class may do the quest.
  if (requiredClass >= 1 && requiredClass <= 4 && GetClass() != requiredClass - 1) return 0;
  const int level = GetLevel();
  if (level < def->m_wMinLevel) return 0;
  if (def->m_wMaxLevel != QUEST_NO_MAX_LEVEL && level > def->m_wMaxLevel) return 0;
  if ((questId == QUEST_GUILD_ONLY_A || questId == QUEST_GUILD_ONLY_B) &&
      !(m_byGuildRank == 1 || m_byGuildRank == 3 || m_byGuildRank == 4))
    return 0;
  // State 1 marks a finished quest, which can be advanced again only if its definition is
  // repeatable.
  if (entry[QUEST_ENTRY_STATE] == 1 && def->m_bRepeatable == 0) return 0;
  if (def->m_iPrevQuestId != 0) {
    const uint8_t* prev = FindQuestEntry(def->m_iPrevQuestId);
    if (prev == nullptr || prev[QUEST_ENTRY_STATE] != 1) return 0;
  }
  // Steps go in order: step 2 needs step 1 marked done, and step 0 needs nothing before it.
  if (step >= 1 && entry[QUEST_ENTRY_STEPS + step - 1] != 1) return 0;
  (void)amount;  // the shared step test has no rule of its own here
  entry[QUEST_ENTRY_STEPS + step] = 1;
  bool allDone = true;
  // Steps whose requirement kind is 0 are unused and do not hold the quest back: with kinds 5, 7,
  // 0, 0 it finishes as soon as steps 0 and 1 are done.
  for (int s = 0; s < QUEST_STEP_COUNT; ++s)
    if (def->m_abyReqKind[s] != 0 && entry[QUEST_ENTRY_STEPS + s] != 1) allDone = false;
  if (allDone) entry[QUEST_ENTRY_STATE] = 1;
  m_bQuestsChanged = 1;
  return 1;
}

int BCVoUnit::TakeQuestStepItems(int questId, int step, int amount) {
  if (amount < 1 || unsigned(step) > 3u || m_unitPD == nullptr) return 0;
  BSQuestDef* def = g_bcQuestManager.GetQuestDef(questId);
  if (def == nullptr) return 0;
  const int kind = def->m_abyReqKind[step];
  const BSQuestReqEntry* entries = def->m_aReqSlots[step];
  if (QuestKindUsesEntries(kind)) {
    // Every take is checked before the first: a count the take would refuse
    // (negative or beyond 64 bits, from data) refuses the whole step.
    for (int i = 0; i < QUEST_REQ_ENTRIES; ++i) {
      if (entries[i].iItemId == 0) continue;
      int64_t needed = 0;
      if (entries[i].iCount < 0 || __builtin_mul_overflow(entries[i].iCount, int64_t(amount), &needed)) {
        if (entries[i].iItemId == ITEM_ID_MONEY) LogMoneyFailure(__LINE__);
        return 0;
      }
    }
    for (int i = 0; i < QUEST_REQ_ENTRIES; ++i) {
      if (entries[i].iItemId == 0) continue;
      // This product needs no second overflow test, because the pass above has already shown that
      // it fits for every entry in use.
      const int64_t needed = entries[i].iCount * amount;
      if (entries[i].iItemId == ITEM_ID_MONEY) {
        if (!MinusMoneyAmount(needed, GetOwnerPlayerDataFlag(this))) LogMoneyFailure(__LINE__);
      } else {
        // The removal counts in int, so a larger need is capped: 3000000000 becomes 2147483647.
        RemoveItemsEverywhere(entries[i].iItemId, needed > INT32_MAX ? INT32_MAX : int(needed), 0);
      }
    }
  }
  BCInvBag& main = m_unitPD->m_mainBag;
  int setCount = 0;
  const int* set = nullptr;
  int shift = 0;
  // For these kinds the table holds base ids and the class number is added to each, so a base of
  // 1000 and class 2 consume item 1002. Kinds 31 and 32 use their ids unshifted, and for other
  // kinds setCount stays 0 and the loop below does nothing.
  if (kind >= 6 && kind <= 17) {
    set = QuestKindClassItems(kind, &setCount);
    shift = GetClass();
  } else if (kind == 31 || kind == 32) {
    set = QuestKindFixedItems(kind, &setCount);
  }
  // One of each listed item goes, whatever the amount, and only from the main bag.
  for (int i = 0; i < setCount; ++i) main.ConsumeOne(set[i] + shift);
  return 1;
}

// Works through the main bag, the second bag, worn equipment and then body parts, so worn things
// go last; the warehouse is not touched. For a count of 5 with 3 in the main bag and 1 in the
// second, one worn piece is removed. Returns 1 once the full count is gone; on 0, what was found
// has still been removed.
int BCVoUnit::RemoveItemsEverywhere(int id, int count, int /*flag*/) {
  if (m_unitPD == nullptr) return 0;
  int left = count;
  if (left <= 0) return 1;
  const int inMain = m_unitPD->m_mainBag.CountItem(id);
  if (inMain > 0) {
    const int take = inMain < left ? inMain : left;
    m_unitPD->m_mainBag.RemoveItems(id, take);
    left -= take;
  }
  if (left <= 0) return 1;
  const int inBag2 = m_unitPD->m_bag2.CountItem(id);
  if (inBag2 > 0) {
    const int take = inBag2 < left ? inBag2 : left;
    m_unitPD->m_bag2.RemoveItems(id, take);
    left -= take;
  }
  if (left <= 0) return 1;
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS && left > 0; ++slot) {
    BCVoObject* item = m_hEquip[slot].Get();
    if (item == nullptr || item->m_iDefId != id) continue;
    // A worn piece counts as one, and only when the slot really gave it up, so a slot that cannot
    // be cleared does not reduce what is left.
    if (BCVoObject* removed = ClearEquip(slot)) {
      removed->LeaveWorld();
      --left;
    }
  }
  for (int slot = 0; slot < UNIT_BODY_SLOTS && left > 0; ++slot) {
    BCVoObject* part = m_hBodyCompo[slot].Get();
    if (part == nullptr || part->m_iDefId != id) continue;
    if (BCVoObject* removed = ClearCompo(slot)) {
      removed->LeaveWorld();
      --left;
    }
  }
  return left <= 0 ? 1 : 0;
}

// ---- values from a command ----------------------------------------------------------

void BCVoUnit::SetStatAttrFromCmd(const BSUnitCmd& cmd) {
  // Two values share one parameter: 0x0005000A carries 10 in the low half and 5 in the high half.
  // If either is above 99, neither is stored.
  const uint32_t low = cmd.m_iParam1 & 0xFFFFu;
  const uint32_t high = cmd.m_iParam1 >> 16;
  if (low > 99 || high > 99) return;
  m_byStatAttr1 = uint8_t(low);
  m_byStatAttr2 = uint8_t(high);
  m_dwDirty1 |= 0x180u;
}

void BCVoUnit::SetPDValuesFromCmd(const BSUnitCmd& cmd) {
  if (m_unitPD == nullptr) return;
  // Reading each half as signed 16 bits makes 0xFFFF come out as -1, which the range test below
  // refuses. Both halves must lie in 0 to 300 before any of the three values is written.
  const int16_t low = int16_t(cmd.m_iParam2 & 0xFFFFu);
  const int16_t high = int16_t(cmd.m_iParam2 >> 16);
  if (low < 0 || low > 300 || high < 0 || high > 300) return;
  m_unitPD->m_awGroupValues[0] = uint16_t(cmd.m_iParam1 & 0xFFFFu);
  m_dwDirty1 |= 0x20u;
  m_unitPD->m_awGroupValues[1] = uint16_t(low);
  m_unitPD->m_awGroupValues[2] = uint16_t(high);
  // The upper half of the first parameter is not stored; being nonzero, it only asks for this
  // extra dirty bit.
  if (cmd.m_iParam1 >> 16) m_dwDirty2 |= 0x8u;
}
