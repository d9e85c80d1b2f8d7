// The player item record's steps of the server's trade execution: the
// pending item taken from and put into the offer grid, placed in a bag or a
// worn slot, and the offer's items added to the other side's bags.
#include <cstring>

#include "core/util/item_id_family.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/item_def_id_lists.h"
#include "rules/tables/p2p_trade_offer.h"

namespace {

// An id of 0 or below gives null without asking the manager, so callers can pass the id of an
// empty grid slot and only test for null.
BCVoObjectDef* ExecDef(int defId) { return defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr; }

bool IsStackableDef(int defId) {
  BCVoObjectDef* def = ExecDef(defId);
  return def && def->IsStackable();
}

// The slot is not checked here, so the caller must have it in range. A default PendingItem resets
// the slot to zeros; id, count and creature live in other arrays and are the caller's to write.
template <int N>
void StoreWorn(WornSlotValues<N>& v, int slot, const PendingItem& p) {
  v.attackPlus[slot] = p.attackPlus;
  v.defencePlus[slot] = p.defencePlus;
  v.levelReduction[slot] = p.levelReduction;
  v.grade[slot] = p.grade;
  v.attackLevel[slot] = p.attackLevel;
  v.defenceLevel[slot] = p.defenceLevel;
  std::memcpy(v.options[slot], p.options, ITEM_OPTION_COUNT);
  v.wear[slot] = p.wear;
}

// Slots count row by row, so slot 10 is column 2, row 1. Edges that only touch do not overlap: a 2
// x 2 item at slot 0 overlaps slot 9 but not slot 2.
bool RectsOverlap(int a, int aw, int ah, int b, int bw, int bh) {
  const int ac = a % P2P_GRID_COLUMNS, ar = a / P2P_GRID_COLUMNS;
  const int bc = b % P2P_GRID_COLUMNS, br = b / P2P_GRID_COLUMNS;
  return ac < bc + bw && bc < ac + aw && ar < br + bh && br < ar + ah;
}

}  // namespace

void BSP2PTradeOffer::ClearPending() { m_pending = PendingItem{}; }

void BSP2PTradeOffer::ClearGridSlot(int slot) {
  if (!IsGridSlot(slot)) return;
  m_aGrid[slot] = OfferGridEntry{};
  // An empty slot's count is -1, the same as a default PendingItem's, not 0.
  m_aiGridCounts[slot] = -1;
  StoreWorn(m_gridValues, slot, PendingItem{});
  m_aGridCreatures[slot] = CreatureRecord{};
}

// Overwrites whatever the slot holds and leaves m_pending filled, so the caller has to clear or
// replace it afterwards or the item exists twice.
void BSP2PTradeOffer::StorePendingInSlot(int slot) {
  if (!IsGridSlot(slot)) return;
  const PendingItem& p = m_pending;
  m_aGrid[slot] = OfferGridEntry{p.defId, p.target, p.anchor, p.byte, p.destination};
  m_aiGridCounts[slot] = p.count;
  StoreWorn(m_gridValues, slot, p);
  m_aGridCreatures[slot] = p.creature;
}

// The inverse of StorePendingInSlot, field by field. It does no range check, and the slot must be
// the one the item is stored at, not another cell it covers.
PendingItem BSP2PTradeOffer::SlotAsPending(int slot) const {
  PendingItem p;
  const OfferGridEntry& e = m_aGrid[slot];
  p.defId = e.defId;
  p.target = e.target;
  p.anchor = e.anchor;
  p.byte = e.byte;
  p.destination = e.destination;
  p.count = m_aiGridCounts[slot];
  p.attackPlus = m_gridValues.attackPlus[slot];
  p.defencePlus = m_gridValues.defencePlus[slot];
  p.levelReduction = m_gridValues.levelReduction[slot];
  p.grade = m_gridValues.grade[slot];
  p.attackLevel = m_gridValues.attackLevel[slot];
  p.defenceLevel = m_gridValues.defenceLevel[slot];
  std::memcpy(p.options, m_gridValues.options[slot], ITEM_OPTION_COUNT);
  p.creature = m_aGridCreatures[slot];
  p.wear = m_gridValues.wear[slot];
  return p;
}

// Each refusal returns before the first write, so the pending item survives it. No lock is taken
// here; for a process-wide record the caller has to hold g_csP2POffers.
int BSP2PTradeOffer::PlacePending() {
  const PendingItem& p = m_pending;
  if (p.defId == 0) return 0;
  switch (p.destination) {
    case PENDING_TO_MAIN_BAG:
    case PENDING_TO_SECOND_BAG: {
      BCInvBag& bag = p.destination == PENDING_TO_MAIN_BAG ? m_mainBag : m_bag2;
      if (!bag.HasArrays() || !bag.IsValidCellIndex(p.target)) return 0;
      bag.SetCellRecord(p.defId, p.target, p.anchor, p.count, &p.creature, p.attackPlus, uint8_t(p.defencePlus),
                        p.levelReduction, p.options, p.wear, p.grade, p.attackLevel, p.defenceLevel);
      break;
    }
    case PENDING_TO_BODY:
    case PENDING_TO_COMPANION_BODY: {
      const bool own = p.destination == PENDING_TO_BODY;
      uint16_t* ids = own ? m_awBodyIds : m_awCompanionBodyIds;
      // A worn slot must be empty, as nothing is exchanged here. The target is unsigned, so the
      // upper bound is the only one needed.
      if (p.target >= P2P_BODY_SLOTS || ids[p.target] != 0) return 0;
      ids[p.target] = p.defId;
      StoreWorn(own ? m_body : m_companionBody, p.target, p);
      break;
    }
    case PENDING_TO_EQUIP:
    case PENDING_TO_COMPANION_EQUIP: {
      const bool own = p.destination == PENDING_TO_EQUIP;
      uint16_t* ids = own ? m_awEquipIds : m_awCompanionEquipIds;
      if (p.target >= P2P_EQUIP_SLOTS || ids[p.target] != 0) return 0;
      ids[p.target] = p.defId;
      (own ? m_awEquipCounts : m_awCompanionEquipCounts)[p.target] = uint16_t(p.count);
      StoreWorn(own ? m_equip : m_companionEquip, p.target, p);
      // The record has no creature array for the companion's equipment.
      if (own) m_aEquipCreatures[p.target] = p.creature;
      break;
    }
    default: return 0;
  }
  // Has to come last, because p refers to m_pending itself.
  ClearPending();
  return 1;
}

int BSP2PTradeOffer::TakeGridItem(int slot, int count) {
  if (m_pending.defId != 0 || count < 1 || !IsGridSlot(slot)) return 0;
  int s = -1;
  // Any cell the item covers will do: slot 13 is asked for as column 5, row 1, and s receives the
  // slot the item is stored at. The rest works on s, not on slot.
  if (!GetSlotItem(slot % P2P_GRID_COLUMNS, slot / P2P_GRID_COLUMNS, &s)) return 0;
  if (IsStackableDef(m_aGrid[s].defId)) {
    if (m_aiGridCounts[s] < count) return 0;
    // Copied before the count and values change. Taking 3 of 10 leaves 7 in the grid and 3
    // pending.
    m_pending = SlotAsPending(s);
    m_pending.count = count;
    m_aiGridCounts[s] -= count;
    StoreWorn(m_gridValues, s, PendingItem{});
    m_aGridCreatures[s] = CreatureRecord{};
    // A stack taken whole reaches 0 and is cleared, which also sets its count to -1.
    if (m_aiGridCounts[s] < 1) ClearGridSlot(s);
    return 1;
  }
  // An item that does not stack moves whole; count only had to be at least 1.
  m_pending = SlotAsPending(s);
  ClearGridSlot(s);
  return 1;
}

// The result depends on how many grid items the dropped rectangle overlaps: none stores it, one
// merges or exchanges, more refuse. After an exchange the answer is 1 and m_pending holds the
// other item.
int BSP2PTradeOffer::PutPendingInGrid(int slot) {
  if (m_pending.defId == 0 || !IsGridSlot(slot)) return 0;
  int w = 0, h = 0;
  if (!GetFitSize(m_pending.defId, slot % P2P_GRID_COLUMNS, slot / P2P_GRID_COLUMNS, &w, &h)) return 0;
  int overlapping = -1, overlaps = 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    BCVoObjectDef* def = ExecDef(m_aGrid[s].defId);
    if (def == nullptr) continue;
    if (RectsOverlap(slot, w, h, s, def->GetCellWidth(), def->GetCellHeight())) {
      overlapping = s;
      ++overlaps;
    }
  }
  if (overlaps > 1) return 0;
  const bool stackable = IsStackableDef(m_pending.defId);
  if (overlaps == 0) {
    int old = -1;
    // Keeps one stack per definition: dropping 2 at slot 20 with 5 of the same at slot 3 leaves 7
    // at slot 20 and clears slot 3. The old count is read before that slot is cleared.
    const int oldCount = stackable && FindGridSlot(m_pending.defId, &old) ? m_aiGridCounts[old] : 0;
    StorePendingInSlot(slot);
    if (old >= 0) {
      m_aiGridCounts[slot] += oldCount;
      ClearGridSlot(old);
    }
    ClearPending();
    return 1;
  }
  // The stack grows where it already lies; the slot of the drop does not matter.
  if (stackable && m_aGrid[overlapping].defId == m_pending.defId) {
    m_aiGridCounts[overlapping] += m_pending.count;
    ClearPending();
    return 1;
  }
  // The order matters: both items may use the same slot, so the old one is copied out and cleared
  // before the new one is stored.
  const PendingItem taken = SlotAsPending(overlapping);
  ClearGridSlot(overlapping);
  StorePendingInSlot(slot);
  m_pending = taken;
  return 1;
}

// Category 0 goes to the main bag only. Other items that do not stack try the second bag first,
// then the main one. The cell found is just a test for room and is not passed on.
int BSP2PTradeOffer::AddItemRecordToBags(const InvItemCount& item) {
  BCVoObjectDef* def = ExecDef(item.defId);
  if (def == nullptr) return 0;
  if (GetDefCategory(def) == 0) return m_mainBag.AddItemRecord(item);
  int cell = 0;
  const int w = def->GetCellWidth(), h = def->GetCellHeight();
  if (!def->IsStackable()) {
    if (m_bag2.HasArrays() && m_bag2.FindFreeCell(w, h, &cell)) return m_bag2.AddItemRecord(item);
    if (m_mainBag.HasArrays() && m_mainBag.FindFreeCell(w, h, &cell)) return m_mainBag.AddItemRecord(item);
    return 0;
  }
  // A stack joins the bag that already holds its definition, the main bag first; a free cell is
  // looked for when neither does.
  if (m_mainBag.ContainsDefId(item.defId)) return m_mainBag.AddItemRecord(item);
  if (m_bag2.ContainsDefId(item.defId)) return m_bag2.AddItemRecord(item);
  if (m_bag2.HasArrays() && m_bag2.FindFreeCell(w, h, &cell)) return m_bag2.AddItemRecord(item);
  if (m_mainBag.HasArrays() && m_mainBag.FindFreeCell(w, h, &cell)) return m_mainBag.AddItemRecord(item);
  return 0;
}

// Stops at the first item the target refuses. An empty grid answers 1, and this offer's own grid
// is not changed.
int BSP2PTradeOffer::AllSlotsAccepted(BSP2PTradeOffer* target) {
  if (target == nullptr) return 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    if (m_aGrid[s].defId == 0) continue;
    if (!target->AddItemRecordToBags(InvItemCount{m_aGrid[s].defId, m_aiGridCounts[s]})) return 0;
  }
  return 1;
}

int BCInvBag::TakeItemToPending(int cell, int count, BSP2PTradeOffer* target, int fromSecondBag) {
  if (!HasArrays() || target == nullptr || !IsValidCellIndex(cell)) return 0;
  const int defId = m_pItemCells[cell].defId;
  if (defId == 0) return 0;
  BCVoObjectDef* def = ExecDef(defId);
  const int category = GetDefCategory(def);
  if (category != 0 && !IsNoTradeExemptItemId(defId) && !IsNation1NoTradeItemId(defId)) return 0;
  PendingItem& p = target->m_pending;
  if (def && def->IsStackable()) {
    const int held = CountItemRecords(defId);
    if (count < 1 || held < count) return 0;
    // Reset first, since a stack fills in only some of the fields; the other branch assigns every
    // one.
    p = PendingItem{};
    p.defId = uint16_t(defId);
    p.target = uint16_t(cell);
    p.anchor = m_pItemCells[cell].anchor;
    p.destination = fromSecondBag ? PENDING_TO_SECOND_BAG : PENDING_TO_MAIN_BAG;
    p.count = count;
    if (IsDatedItem(category, GetDefKind(def))) std::memcpy(p.options, OptionsAt(cell), ITEM_OPTION_COUNT);
    AddToStackCount(defId, -count);
    // Part of the stack stays, so the cell keeps its id. Taking all of it falls through to the
    // clearing below.
    if (held != count) return 1;
  } else {
    p.defId = uint16_t(defId);
    p.target = uint16_t(cell);
    p.anchor = m_pItemCells[cell].anchor;
    p.byte = 0;
    p.destination = fromSecondBag ? PENDING_TO_SECOND_BAG : PENDING_TO_MAIN_BAG;
    p.count = m_piCount[cell];
    p.attackPlus = m_pwAttackPlus[cell];
    p.defencePlus = m_pbyDefencePlus[cell];
    p.levelReduction = m_pbyLevelReduction[cell];
    p.grade = m_pbyGrade[cell];
    p.attackLevel = m_pwAttackLevel[cell];
    p.defenceLevel = m_pwDefenceLevel[cell];
    std::memcpy(p.options, OptionsAt(cell), ITEM_OPTION_COUNT);
    p.creature = m_pCreatures[cell];
    p.wear = m_pwWear[cell];
  }
  // An id of 0 marks the cell empty; the other arrays keep their old values.
  m_pItemCells[cell].defId = 0;
  m_pItemCells[cell].anchor = 0;
  return 1;
}
