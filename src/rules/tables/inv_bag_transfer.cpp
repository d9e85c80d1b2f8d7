// BCInvBag's transfers: the hand slot, stack arithmetic, item creation, the
// fit checks and the record adds kept for the server's side.
#include <algorithm>
#include <climits>
#include <cstring>

#include "core/files/error_log.h"
#include "engine/scene/log_hooks.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"

namespace {
// Ids of 0 and below answer null before any lookup, since the cast would turn -1 into a huge
// unsigned id. Callers therefore need only the null test.
BCVoObjectDef* DefOf(int defId) { return defId > 0 ? g_bcVoDefMgr.GetDef(uint32_t(defId)) : nullptr; }
}  // namespace

// --- Hand slot.

int BCInvBag::SetHand(BCVoObject* item, uint8_t source, uint16_t value) {
  // An occupied hand is refused, never overwritten, so callers that swap clear the hand first. On
  // 0 the item still belongs to the caller, who must place or destroy it.
  if (m_pItemCells == nullptr || m_hHandItem.Get() != nullptr) return 0;
  m_hHandItem.Set(item);
  m_wHandValue = value;
  m_byHandSource = source;
  // Byte 0 of the dirty array stands for the hand and cell k has byte k + 1, so cell 5 marks byte
  // 6.
  m_pbyDirty[0] = 1;
  m_bChanged = 1;
  return 1;
}

// Only the handle is dropped; the object lives on. A caller that uses the item up calls LeaveWorld
// itself, and one that has moved it into a cell just clears the hand.
void BCInvBag::ClearHand() {
  m_hHandItem = BCObjHandle{};
  m_wHandValue = 0;
  m_byHandSource = INV_HAND_FROM_BAG;
  if (m_pbyDirty) m_pbyDirty[0] = 1;
  m_bChanged = 1;
}

// A stack of 5 leaves 4 in the cell and puts a new object with count 1 in the hand. A stack of 1,
// or an item that does not stack, moves as the object itself and frees its cell. In both cases the
// hand remembers the cell, which ReturnHandToSource later drops it back on.
int BCInvBag::PickInvFromBag(int cell) {
  if (cell < 0 || cell >= GetCellCount()) return 0;
  if (m_pItemCells == nullptr) {
    // A freed bag keeps its size.
    WriteErrorLog("WEIRD CASE in BCInvBag::PickInvFromBag");
    return 0;
  }
  if (GetHandItem() != nullptr) return 0;
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr) return 0;
  if (IsItemStackable(item) && GetItemCount(item) > 1) {
    // One unit of the stack goes to the hand as an object of its own.
    BCVoObject* unit = g_bcInstMgr.CreateInstance(item->m_iDefId);
    if (unit == nullptr) return 0;
    SetItemCount(unit, 1);
    // The hand is filled before the stack is reduced, so a refusal costs nothing: the new object
    // is destroyed and the stack keeps its count.
    if (!SetHand(unit, INV_HAND_FROM_BAG, uint16_t(cell))) {
      unit->LeaveWorld();
      return 0;
    }
    AddItemCount(item, -1);
  } else {
    // Hand first, cell second: if the hand refuses, the item has not left its cell.
    if (!SetHand(item, INV_HAND_FROM_BAG, uint16_t(cell))) return 0;
    TakeItemAt(cell);
  }
  m_pbyDirty[cell + 1] = 1;
  m_pbyDirty[0] = 1;
  m_bChanged = 1;
  return 1;
}

// The last argument passed on is the bag whose hand is emptied, here this one. The other bag
// serves only as a place to look for a further stack to merge, and may be null.
int BCInvBag::DropHandAt(int cell, int noSwap, BCInvBag* otherBag, int audit) {
  BCVoObject* hand = GetHandItem();
  if (hand == nullptr) return 0;
  if (IsItemStackable(hand)) return DropStackable(hand, cell, noSwap, otherBag, audit, this);
  return DropPlain(hand, cell, noSwap, this);
}

// This bag receives the item while the hand belongs to the source bag, which is passed on both as
// the bag to merge from and as the hand to empty. An item whose category value is 0 is refused, as
// is this bag itself as the source.
int BCInvBag::DropHandFromOtherAt(int cell, int noSwap, BCInvBag* sourceBag, int audit) {
  if (m_pItemCells == nullptr || sourceBag == nullptr || sourceBag == this) return 0;
  BCVoObject* hand = sourceBag->GetHandItem();
  if (hand == nullptr || GetItemCategoryValue(hand) == 0) return 0;
  if (sourceBag->m_pbyDirty) sourceBag->m_pbyDirty[0] = 1;
  if (IsItemStackable(hand)) return DropStackable(hand, cell, noSwap, sourceBag, audit, sourceBag);
  return DropPlain(hand, cell, noSwap, sourceBag);
}

int BCInvBag::FitsAt(BCVoObject* hand, int cell) const {
  // An item without a size would be refused by the placement after the
  // hand let it go.
  return IsAreaInGrid(cell, GetItemCellWidth(hand), GetItemCellHeight(hand));
}

// Everything that can refuse is tested before anything moves, so an answer of 0 leaves the bag and
// the hand as they were.
int BCInvBag::DropPlain(BCVoObject* hand, int cell, int noSwap, BCInvBag* handBag) {
  if (m_pItemCells == nullptr || m_wItemCount >= GetCellCount()) return 0;
  if (!FitsAt(hand, cell)) return 0;
  BCVoObject* displaced = nullptr;
  if (!CanPlaceAt(cell, hand)) {
    // One item in the way can be swapped, two cannot: a 2 x 1 item dropped across two separate 1 x
    // 1 items is refused. Null with a success answer means the cells are flagged occupied but no
    // object resolves there, which is refused too.
    if (!GetSingleOccupant(cell, hand, &displaced) || displaced == nullptr) return 0;
    if (noSwap) return 0;
  }
  int displacedCell = 0;
  if (displaced) {
    displacedCell = GetItemCellIndex(displaced);
    // The displaced item must leave its cells before the dropped one is put there, and its cell
    // index is read while it still has one.
    TakeItemAt(displacedCell);
  }
  PutItemAt(hand, cell);
  // SetHand refuses a full hand, so the hand has to be cleared before the displaced item can take
  // it.
  handBag->ClearHand();
  // A displaced item goes to the hand that held the dropped one, as from a
  // bag cell (its old cell in this bag).
  if (displaced) handBag->SetHand(displaced, INV_HAND_FROM_BAG, uint16_t(displacedCell));
  return 1;
}

// The drop is settled in stages: join a stack of the same kind under it, else lift out the one
// item in the way, then draw in a stack of the same kind from this bag and one from the merge bag,
// and only then place the result. The dropped object survives all but the first stage, where the
// occupant takes its count and it is destroyed.
int BCInvBag::DropStackable(BCVoObject* hand, int cell, int noSwap, BCInvBag* mergeBag, int audit, BCInvBag* handBag) {
  // A bag with as many items as cells passes here, unlike in DropPlain, because joining a stack
  // takes no new cell.
  if (m_pItemCells == nullptr || m_wItemCount > GetCellCount()) return 0;
  if (!FitsAt(hand, cell)) return 0;
  BCVoObject* occupant = nullptr;
  if (!CanPlaceAt(cell, hand)) {
    if (!GetSingleOccupant(cell, hand, &occupant) || occupant == nullptr) return 0;
  }
  // Onto a stack of its own kind: the counts (or times) join.
  if (occupant && occupant->m_iDefId == hand->m_iDefId) {
    m_pbyDirty[cell + 1] = 1;
    MergeInto(occupant, hand);
    hand->LeaveWorld();
    handBag->ClearHand();
    m_bChanged = 1;
    return 1;
  }
  // From here on the occupant, if there is one, is of another kind. A stack found by this search
  // therefore lies outside the target area and is not the object about to be lifted out.
  const int same = FindObjectCell(hand->m_iDefId);
  int occupantCell = 0;
  if (occupant) {
    // A stackable occupant may be moved to the cell that the merged stack frees below, and that
    // space has the size of the dropped item. Hence the sizes must match.
    if (IsItemStackable(occupant) && (GetItemCellWidth(occupant) != GetItemCellWidth(hand) ||
                                      GetItemCellHeight(occupant) != GetItemCellHeight(hand)))
      return 0;
    if (noSwap) return 0;
    occupantCell = GetItemCellIndex(occupant);
    TakeItemAt(occupantCell);
  }
  bool occupantPlaced = false;
  if (same >= 0) {
    // The stack already in the bag joins the dropped one at the new cell.
    m_pbyDirty[same + 1] = 1;
    // The pointer is fetched before TakeItemAt empties the cell, as it is still needed to destroy
    // the object afterwards.
    BCVoObject* stack = m_pItemCells[same].item.Get();
    MergeInto(hand, stack);
    TakeItemAt(same);
    stack->LeaveWorld();
    // With 3 of one kind in hand, 7 of it in cell 4 and another stack at target cell 10, the hand
    // object takes in the 7, the other stack moves to cell 4 and the hand ends up empty.
    if (occupant && IsItemStackable(occupant)) {
      PutItemAt(occupant, same);
      occupantPlaced = true;
    }
  }
  // Only items with a category value other than 0 draw in a stack from the other bag. The test
  // against the hand object keeps it from being merged into itself and then destroyed.
  if (GetItemCategoryValue(hand) != 0 && mergeBag != nullptr && mergeBag->HasArrays()) {
    const int other = mergeBag->FindItemIndex(hand->m_iDefId);
    BCVoObject* stack = other >= 0 ? mergeBag->GetItemObjectAt(other) : nullptr;
    if (stack != nullptr && stack != hand) {
      // The event is logged before the merge because it reads the stack's id, and the stack is
      // destroyed right after.
      if (audit && m_pOwner) {
        int source = INV_AUDIT_FROM_BAG;
        int page = 0;
        if (mergeBag->GetBagKind() == INV_BAG_KIND_WAREHOUSE) {
          source = INV_AUDIT_FROM_WAREHOUSE;
          page = mergeBag->GetPageIndex();
        } else if (mergeBag->GetBagKind() == INV_BAG_KIND_OTHER) {
          source = INV_AUDIT_FROM_OTHER;
        }
        LogItemBagEventStub(m_pOwner, other, stack->m_iDefId, source, page);
      }
      MergeInto(hand, stack);
      mergeBag->TakeItemAt(other);
      stack->LeaveWorld();
    }
  }
  PutItemAt(hand, cell);
  handBag->ClearHand();
  // An occupant that found no place in a freed cell goes to the hand that held the dropped item.
  // The source tells whether the remembered cell lies in the hand's own bag or in another one.
  if (occupant && !occupantPlaced) {
    const uint8_t source = handBag == this ? INV_HAND_FROM_BAG : INV_HAND_FROM_OTHER_BAG;
    handBag->SetHand(occupant, source, uint16_t(occupantCell));
  }
  return 1;
}

// --- Stacks and removal.

void BCInvBag::ConsumeOne(int defId) {
  if (m_pItemCells == nullptr) return;
  // The hand is used before the cells: if it holds this kind, one unit is taken there and the
  // cells stay untouched.
  BCVoObject* hand = GetHandItem();
  if (hand && hand->m_iDefId == defId) {
    if (IsItemStackable(hand)) AddItemCount(hand, -1);
    // An item that does not stack is used up whole, a stack only once its count has run out.
    if (!IsItemStackable(hand) || GetItemCount(hand) <= 0) {
      hand->LeaveWorld();
      ClearHand();
    }
    m_pbyDirty[0] = 1;
    m_bChanged = 1;
    return;
  }
  const int cell = FindObjectCell(defId);
  if (cell < 0) return;
  BCVoObject* item = m_pItemCells[cell].item.Get();
  if (IsItemStackable(item)) AddItemCount(item, -1);
  if (!IsItemStackable(item) || GetItemCount(item) <= 0) {
    TakeItemAt(cell);
    item->LeaveWorld();
  }
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
}

// For a stack the cell only names the kind. ConsumeOne then searches by id, so the unit comes from
// the hand if it holds the same kind. An item that does not stack is taken from exactly this cell.
void BCInvBag::ConsumeOneAt(int cell) {
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr) return;
  if (IsItemStackable(item)) {
    ConsumeOne(item->m_iDefId);
    return;
  }
  TakeItemAt(cell);
  item->LeaveWorld();
}

int BCInvBag::RemoveItems(int defId, int count) {
  if (m_pItemCells == nullptr || count <= 0) return 0;
  int taken = 0;
  // Single items are collected one by one: asked for 3 with 2 in the bag, the answer is 2. Callers
  // must compare the answer with what they asked for, as a shortfall is not undone.
  for (int i = 0, n = GetCellCount(); i < n && taken < count; ++i) {
    BCVoObject* item = m_pItemCells[i].item.Get();
    if (item == nullptr || item->m_iDefId != defId) continue;
    if (IsItemStackable(item)) {
      // The first matching stack ends the call, even if it holds less than asked for. The answer
      // is the measured difference, so it follows what AddItemCount really took off.
      const int before = GetItemCount(item);
      AddItemCount(item, -count);
      const int after = GetItemCount(item);
      if (after <= 0) {
        TakeItemAt(i);
        item->LeaveWorld();
      }
      m_pbyDirty[i + 1] = 1;
      m_bChanged = 1;
      return before - after;
    }
    TakeItemAt(i);
    item->LeaveWorld();
    m_pbyDirty[i + 1] = 1;
    ++taken;
  }
  return taken;
}

// From a stack of 10, asking for 4 answers a new object with 4 and leaves 6, asking for 10 answers
// the stack object itself, and asking for 11 answers null. The result sits in no cell and is the
// caller's to place or destroy.
BCVoObject* BCInvBag::SplitStack(int defId, int count) {
  if (count <= 0) return nullptr;
  const int cell = FindObjectCell(defId);
  if (cell < 0) return nullptr;
  BCVoObject* stack = m_pItemCells[cell].item.Get();
  if (!IsItemStackable(stack) || GetItemCount(stack) < count) return nullptr;
  if (GetItemCount(stack) == count) return TakeItemAt(cell);
  BCVoObject* part = g_bcInstMgr.CreateInstance(defId);
  if (part == nullptr) return nullptr;
  SetItemCount(part, count);
  AddItemCount(stack, -count);
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
  return part;
}

// The object is taken out of its cell but not destroyed, so whoever calls this must already hold
// it.
void BCInvBag::TakeItemById(int defId) {
  const int cell = FindObjectCell(defId);
  if (cell >= 0) TakeItemAt(cell);
}

// The answer is the resulting count, so 0 can mean a refusal as well as a stack that was just
// emptied. A negative count reduces an existing stack, but without one there is nothing to reduce
// and no stack is created.
int BCInvBag::AddToStack(const InvStackArgs& args) {
  if (m_pItemCells == nullptr) return 0;
  const int cell = FindObjectCell(args.defId);
  if (cell >= 0) {
    BCVoObject* stack = m_pItemCells[cell].item.Get();
    if (!IsItemStackable(stack)) return 0;
    m_pbyDirty[cell + 1] = 1;
    AddItemCount(stack, args.count);
    const int count = GetItemCount(stack);
    // Without removeWhenEmpty a stack that has run out stays in its cell.
    if (count < 1 && args.removeWhenEmpty) {
      TakeItemAt(cell);
      stack->LeaveWorld();
    }
    m_bChanged = 1;
    return count;
  }
  if (args.count <= 0) return 0;
  BCVoObjectDef* def = DefOf(args.defId);
  if (def == nullptr || !def->IsStackable()) return 0;
  int free = 0;
  if (!FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &free)) return 0;
  BCVoObject* stack = g_bcInstMgr.CreateFromDef(def);
  if (stack == nullptr) return 0;
  SetItemCount(stack, args.count);
  // A refused stack was never taken over by the bag, so it is destroyed here.
  if (!AddItemStacking(stack, free)) {
    stack->LeaveWorld();
    return 0;
  }
  m_pbyDirty[free + 1] = 1;
  return args.count;
}

int BCInvBag::AddToStackArgs(int defId, int count, int removeWhenEmpty, int ignored) {
  return AddToStack(InvStackArgs{defId, count, removeWhenEmpty, ignored});
}

// This changes the count array of the cell records, not an item object. With 5 held, a delta of -8
// gives 0, and the record keeps its id. The sum is formed in 64 bits so that it can be capped at
// INT_MAX instead of overflowing.
int BCInvBag::AddToStackCount(int defId, int delta) {
  const int cell = FindItemIndex(defId);
  if (cell < 0) return 0;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr || !def->IsStackable()) return 0;
  const int64_t count = std::max<int64_t>(0, int64_t(m_piCount[cell]) + delta);
  m_piCount[cell] = int32_t(std::min<int64_t>(count, INT_MAX));
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
  return m_piCount[cell];
}

// Fills the record arrays of one cell directly; no item object is created, and the anchor is
// stored as given. A stackable kind adds to a record of the same id, so 5 plus 20 gives 25, while
// any other item needs an empty record.
void BCInvBag::SetCellRecord(int defId, int cell, uint16_t anchor, int count, const CreatureRecord* creature,
                             uint16_t attackPlus, uint8_t defencePlus, uint8_t levelReduction,
                             const uint8_t options[ITEM_OPTION_COUNT], uint16_t wear, uint8_t grade,
                             uint16_t attackLevel, uint16_t defenceLevel) {
  if (m_pItemCells == nullptr || !IsValidCellIndex(cell)) return;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr) return;
  ItemCell& c = m_pItemCells[cell];
  if (def->IsStackable()) {
    if (c.defId != 0 && c.defId != defId) return;
    // An empty record may still carry an old count, which would otherwise be added to the new one.
    if (c.defId == 0) m_piCount[cell] = 0;
    const int64_t sum = int64_t(m_piCount[cell]) + count;
    m_piCount[cell] = int32_t(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
  } else {
    if (c.defId != 0) return;
    m_piCount[cell] = count;
    if (options)
      std::memcpy(OptionsAt(cell), options, ITEM_OPTION_COUNT);
    else
      std::memset(OptionsAt(cell), 0, ITEM_OPTION_COUNT);
    m_pwWear[cell] = wear;
  }
  c.defId = uint16_t(defId);
  c.anchor = anchor;
  m_pwAttackPlus[cell] = attackPlus;
  m_pbyDefencePlus[cell] = defencePlus;
  m_pbyLevelReduction[cell] = levelReduction;
  m_pbyGrade[cell] = grade;
  m_pwAttackLevel[cell] = attackLevel;
  m_pwDefenceLevel[cell] = defenceLevel;
  // Without a creature the record is reset, so that none is left over from an earlier item.
  m_pCreatures[cell] = creature ? *creature : CreatureRecord{};
  m_pbyDirty[cell + 1] = 1;
  m_bChanged = 1;
}

// Taking 4 from a stack of 10 leaves 6 and answers 1 with a null outItem, as no object changes
// hands. Taking 10 or more, or an item that does not stack, hands over the object itself, still
// alive and in no cell. The two tags serve only the error log.
int BCInvBag::ClearInventoryP2PTrade(int tag, int cell, int tag2, int count, BCVoObject** outItem) {
  if (outItem) *outItem = nullptr;
  if (m_pItemCells == nullptr) return 0;
  if (!IsValidCellIndex(cell)) {
    WriteErrorLog("BCInvBag::ClearInventoryP2PTrade Invalid Index[%d,%d,%d]", tag, cell, tag2);
    return 0;
  }
  BCVoObject* item = ObjectAt(cell);
  if (item == nullptr || DefOf(item->m_iDefId) == nullptr) return 0;
  if (IsItemStackable(item)) {
    if (count <= 0) return 0;
    if (count < GetItemCount(item)) {
      AddItemCount(item, -count);
      m_pbyDirty[cell + 1] = 1;
      m_bChanged = 1;
      return 1;
    }
  }
  TakeItemAt(cell);
  m_pbyDirty[cell + 1] = 1;
  if (outItem) *outItem = item;
  return 1;
}

// --- Creating items.

BCVoObject* BCInvBag::CreatePlaced(BCVoObjectDef* def, int cell) {
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return nullptr;
  // A refused placement destroys the new object, so the caller gets either a placed item or null.
  if (!PutItemAt(item, cell)) {
    item->LeaveWorld();
    return nullptr;
  }
  return item;
}

BCVoObject* BCInvBag::CreateItemAt(int defId, int cell) {
  if (m_pItemCells == nullptr) return nullptr;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr || def->AsEquipmentDef() == nullptr) return nullptr;
  const int width = def->GetCellWidth();
  const int height = def->GetCellHeight();
  // The grid test comes first because CanPlaceSizeAt does not notice an area that runs over the
  // right edge.
  if (!CheckArea("CreateItemAt", cell, width, height) || !CanPlaceSizeAt(cell, width, height)) return nullptr;
  return CreatePlaced(def, cell);
}

BCVoObject* BCInvBag::CreateItemAtWithCount(int defId, int cell, int count) {
  if (m_pItemCells == nullptr) return nullptr;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr || def->AsEquipmentDef() == nullptr) return nullptr;
  const int width = def->GetCellWidth();
  const int height = def->GetCellHeight();
  if (!CheckArea("CreateItemAtWithCount", cell, width, height) || !CanPlaceSizeAt(cell, width, height)) return nullptr;
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return nullptr;
  if (IsItemStackable(item)) {
    SetItemCount(item, count);
    AddItemStacking(item, cell);
    return item;
  }
  PutItemAt(item, cell);
  // A count of -1 leaves the item's own count as created, and an item that reports
  // ITEM_NO_OWN_COUNT is not given one.
  if (count != -1 && GetItemOwnCount(item) != ITEM_NO_OWN_COUNT) SetItemOwnCount(item, count);
  return item;
}

BCVoObject* BCInvBag::CreateItemAtStacking(int defId, int cell) {
  if (m_pItemCells == nullptr) return nullptr;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr) return nullptr;
  // Only a merge may skip the grid test: a placement must stay inside.
  const bool merges = def->IsStackable() && FindObjectCell(defId) >= 0;
  if (!merges && !CheckArea("CreateItemAtStacking", cell, def->GetCellWidth(), def->GetCellHeight())) return nullptr;
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return nullptr;
  if (IsItemStackable(item))
    AddItemStacking(item, cell);
  else
    PutItemAt(item, cell);
  return item;
}

BCVoObject* BCInvBag::CreateEquipmentItem(int defId) {
  if (m_pItemCells == nullptr) return nullptr;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr || def->AsEquipmentDef() == nullptr) return nullptr;
  int cell = 0;
  if (!FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell)) return nullptr;
  return CreatePlaced(def, cell);
}

BCVoObject* BCInvBag::CreateBodyCompoItem(int defId) {
  if (m_pItemCells == nullptr) return nullptr;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr || def->AsBodyCompoDef() == nullptr) return nullptr;
  int cell = 0;
  if (!FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell)) return nullptr;
  return CreatePlaced(def, cell);
}

// Both creators below share this body and differ only in the order in which free cells are
// searched. It takes any kind of definition, and stackable items go through AddItemStacking.
int BCInvBag::CreateLaidOut(int defId, int rowMajor) {
  if (m_pItemCells == nullptr) return 0;
  BCVoObjectDef* def = DefOf(defId);
  if (def == nullptr) return 0;
  int cell = 0;
  const int found = rowMajor ? FindFreeCellRowMajor(def->GetCellWidth(), def->GetCellHeight(), &cell)
                             : FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell);
  if (!found) return 0;
  BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
  if (item == nullptr) return 0;
  const int placed = IsItemStackable(item) ? AddItemStacking(item, cell) : PutItemAt(item, cell);
  if (!placed) item->LeaveWorld();
  return placed;
}

int BCInvBag::CreateShopItem(int defId) { return CreateLaidOut(defId, 0); }
int BCInvBag::CreateItemRowMajor(int defId) { return CreateLaidOut(defId, 1); }

// On success with a stackable item the passed object may already be destroyed, its count having
// joined another stack, so the caller must not use it again. On 0 it is unchanged and still the
// caller's.
int BCInvBag::AddItemObject(BCVoObject* item) {
  if (m_pItemCells == nullptr || item == nullptr) return 0;
  if (IsItemStackable(item)) {
    for (int i = 0, n = GetCellCount(); i < n; ++i) {
      BCVoObject* stack = m_pItemCells[i].item.Get();
      // Skipping the item itself matters if it already lies in a cell: it would otherwise be added
      // to its own count and then destroyed.
      if (stack == nullptr || stack == item || stack->m_iDefId != item->m_iDefId) continue;
      AddItemCount(stack, GetItemCount(item));
      m_pbyDirty[i + 1] = 1;
      item->LeaveWorld();
      m_bChanged = 1;
      return 1;
    }
  }
  int cell = 0;
  if (!FindFreeCell(GetItemCellWidth(item), GetItemCellHeight(item), &cell)) return 0;
  if (!PutItemAt(item, cell)) return 0;
  // The item leaves the world only after the bag has taken it, so a full bag leaves it where it
  // was.
  if (item->IsPlaced()) item->DetachFromWorld();
  m_pbyDirty[cell + 1] = 1;
  return 1;
}

// --- Fit checks.

int BCInvBag::CanPlaceAt(int cell, BCVoObject* item) {
  if (item == nullptr) return 0;
  return CanPlaceSizeAt(cell, GetItemCellWidth(item), GetItemCellHeight(item));
}

// Only the end of the bag is checked, not the right edge: with 8 columns, width 2 at cell 7 tests
// cells 7 and 8, and 8 begins the next row. Callers with a cell from outside test the grid first.
int BCInvBag::CanPlaceSizeAt(int cell, int width, int height) {
  if (m_pItemCells == nullptr || cell < 0) return 0;
  const int n = GetCellCount();
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int c = cell + i + j * m_iColumns;
      if (c >= n || m_pOccupancy[c].occupied) return 0;
    }
  return 1;
}

// Success with a null object means nothing resolvable lies in the area; 0 means two different
// items or an area past the last cell. An item that covers several of the cells counts once, since
// the objects are compared.
int BCInvBag::GetSingleOccupant(int cell, BCVoObject* item, BCVoObject** outObject) {
  if (outObject) *outObject = nullptr;
  if (m_pItemCells == nullptr || item == nullptr || cell < 0) return 0;
  const int n = GetCellCount();
  BCVoObject* occupant = nullptr;
  for (int j = 0; j < GetItemCellHeight(item); ++j)
    for (int i = 0; i < GetItemCellWidth(item); ++i) {
      const int c = cell + i + j * m_iColumns;
      if (c >= n) return 0;
      if (!m_pOccupancy[c].occupied) continue;
      // A handle that no longer resolves reads as an empty cell.
      BCVoObject* o = m_pOccupancy[c].item.Get();
      if (o == nullptr) continue;
      if (occupant && o != occupant) return 0;
      occupant = o;
    }
  if (outObject) *outObject = occupant;
  return 1;
}

int BCInvBag::FitOne(int defId, int width, int height) {
  if (defId > 0) {
    BCVoObjectDef* def = DefOf(defId);
    if (def == nullptr) return 0;
    // A kind that stacks and is already held needs no space, so nothing is reserved for it.
    if (def->IsStackable() && CountItem(defId) > 0) return 1;
  }
  int cell = 0;
  // The area found is reserved so that the entries of one list do not all count on the same free
  // cells.
  return FindFreeCell(width, height, &cell) && ReserveArea(width, height, cell);
}

int BCInvBag::CanFitItemList(const InvFitEntry* list, int n) {
  if (m_pItemCells == nullptr || (list == nullptr && n > 0)) return 0;
  ClearReserved();
  int fits = 1;
  for (int k = 0; k < n && fits; ++k) {
    // A negative id ends the list early, and the result so far stands; an empty list fits. An id
    // of 0 is tested by the size given in the entry alone.
    if (list[k].defId < 0) break;
    fits = FitOne(list[k].defId, list[k].width, list[k].height);
  }
  // Reservations are only scratch marks for this check and must not outlive it, whether the list
  // fitted or not.
  ClearReserved();
  return fits;
}

int BCInvBag::CanFitDefList(const int32_t* defIds, int n) {
  if (m_pItemCells == nullptr || (defIds == nullptr && n > 0)) return 0;
  ClearReserved();
  int fits = 1;
  for (int k = 0; k < n && fits; ++k) {
    if (defIds[k] < 0) break;
    BCVoObjectDef* def = DefOf(defIds[k]);
    // The size comes from the definition here, so an id of 0 or an unknown one makes the whole
    // list fail.
    fits = def != nullptr && FitOne(defIds[k], def->GetCellWidth(), def->GetCellHeight());
  }
  ClearReserved();
  return fits;
}

// --- Kept for the server's side.

int BCInvBag::AddStackRecord(const InvItemCount& entry) {
  if (m_pItemCells == nullptr) return 0;
  const int held = FindItemIndex(entry.defId);
  if (held >= 0) {
    // The addition is all or nothing: if the sum would pass ITEM_STACK_MAX, nothing is added. The
    // 64-bit sum keeps the comparison right for large counts.
    if (int64_t(m_piCount[held]) + entry.count > ITEM_STACK_MAX) return 0;
    AddToStackCount(entry.defId, entry.count);
    return 1;
  }
  if (entry.count > ITEM_STACK_MAX) return 0;
  BCVoObjectDef* def = DefOf(entry.defId);
  if (def == nullptr) return 0;
  int cell = 0;
  if (!FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell) || !PutDefAt(def, cell)) return 0;
  // AddToStackCount adds to what the array holds, so the new cell has to start from 0.
  m_piCount[cell] = 0;
  AddToStackCount(entry.defId, entry.count);
  return 1;
}

int BCInvBag::AddItemRecord(const InvItemCount& entry) {
  if (m_pItemCells == nullptr) return 0;
  BCVoObjectDef* def = DefOf(entry.defId);
  if (def == nullptr) return 0;
  if (def->IsStackable()) return AddStackRecord(entry);
  int cell = 0;
  if (!FindFreeCell(def->GetCellWidth(), def->GetCellHeight(), &cell)) return 0;
  // An item that does not stack is added once, whatever count the entry carries.
  return PutDefAt(def, cell);
}

void BCInvBag::ListItemsInRange(int* outCount, InvItemCount* outList, int max) {
  int count = 0;
  if (m_pItemCells && outList) {
    for (int i = 0, n = GetCellCount(); i < n && count < max; ++i) {
      const int id = m_pItemCells[i].defId;
      // The ids come from the cell records and both ends of the range are included. The count of
      // each listed entry is always 0, so callers learn only which ids are present.
      if (id >= INV_BAG_LIST_FIRST_ID && id <= INV_BAG_LIST_LAST_ID) outList[count++] = InvItemCount{id, 0};
    }
  }
  // The number is written even when there is no list or the bag has no cells, and is then 0.
  if (outCount) *outCount = count;
}
