// The worn-item change records (rare options, special kinds, used
// durability of the 34 worn slots) and three server-side bag operations of
// the unit's persistent data. Nothing in the client calls them.
#include "Share/owner_player_data_flag.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/state/app_globals.h"
#include "core/util/item_id_groups.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/my_pd.h"
#include "rules/tables/unit_pd.h"

using namespace unit_server;

namespace {

// Records the state of a unit's 34 worn slots in a message and creates, uses up or stows items in
// its bags. Each of the three record kinds has one writer shared by an A and a B method: the
// writer appends the slots in order and clears the unit's own mark for that kind, then the method
// sets the flag bit that tells A from B. The marks are cleared but not consulted here, so deciding
// when a record is due is left to the caller. The bag operations work on m_unitPD and answer 0
// without it.
constexpr int kItem49007 = 49007;
constexpr int kWorkRecordSize = 40;

// A worn slot's object: body parts 0..10, then equipment 11..33.
BCVoObject* WornSlot(BCVoUnit* unit, int slot) {
  // Slot 10 is the last body part, slot 11 maps to m_hEquip[0] and slot 33 to m_hEquip[22]. The
  // slot is not checked, so callers must stay within 0..33.
  if (slot < UNIT_BODY_SLOTS) return unit->m_hBodyCompo[slot].GetBodyCompo();
  return unit->m_hEquip[slot - UNIT_BODY_SLOTS].GetEquipment();
}

void WriteOptions(BCVoUnit* unit, BSMyPD* pd) {
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = WornSlot(unit, slot);
    if (item == nullptr || !item->HasOptions()) {
      // An empty slot still costs one 0 byte, because a reader knows the slot only by its position
      // in the record.
      pd->PutU8(0);
      continue;
    }
    pd->PutU8(1);
    for (int i = 0; i < ITEM_OPTION_COUNT; ++i) pd->PutU8(uint8_t(item->GetOption(i)));
  }
  unit->m_dwWornOptionMask = 0;
}

void WriteSpecial(BCVoUnit* unit, BSMyPD* pd) {
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = WornSlot(unit, slot);
    const int kind = item ? SpecialKind(item) : 0;
    if (kind == 0) {
      pd->PutU8(0);
      continue;
    }
    // The kind byte doubles as the presence mark: 0 stands alone, any other kind is followed by a
    // 32-bit value.
    pd->PutU8(uint8_t(kind));
    pd->PutU32(uint32_t(SpecialValue(item)));
  }
  unit->m_dwDirty2 &= ~0x20u;
}

// The mask goes out ahead of all values, since the values carry no slot number. Both loops must
// apply the same test, or the values would no longer line up with the mask bits.
void WriteDurability(BCVoUnit* unit, BSMyPD* pd) {
  uint8_t mask[5] = {};
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = WornSlot(unit, slot);
    // The highest bit comes first: slot 10 sets 0x80 >> 2 = 0x20 in byte 1. The 34 slots need five
    // bytes.
    if (item && MaxDurability(item) != 0) mask[slot / 8] |= uint8_t(0x80u >> (slot % 8));
  }
  pd->PutBytes(mask, sizeof mask);
  for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot) {
    BCVoObject* item = WornSlot(unit, slot);
    if (item && MaxDurability(item) != 0) pd->PutU16(uint16_t(UsedDurability(item)));
  }
  unit->m_dwDirty1 &= ~0x400u;
}

// The unit may change its bags: not locked, flag 0x4 set and 0x20 clear,
// with persistent data.
bool BagsUsable(BCVoUnit* unit) {
  return unit->m_bActionLock == 0 && (unit->m_uFlags & 0x4u) != 0 && (unit->m_uFlags & 0x20u) == 0 &&
         unit->m_unitPD != nullptr;
}

}  // namespace

// ---- change records ------------------------------------------------------------

int BCVoUnit::WriteWornOptionsA(BSMyPD* pd) {
  // A null record also answers 1, but the unit's option mask then stays set because WriteOptions
  // is not reached.
  if (pd == nullptr) return 1;
  WriteOptions(this, pd);
  pd->m_dwFlagsA |= 0x40000000u;
  return 1;
}

int BCVoUnit::WriteWornOptionsB(BSMyPD* pd) {
  if (pd == nullptr) return 1;
  WriteOptions(this, pd);
  pd->m_dwFlagsA |= 0x80000000u;
  return 1;
}

int BCVoUnit::WriteWornSpecialA(BSMyPD* pd) {
  if (pd == nullptr) return 1;
  WriteSpecial(this, pd);
  pd->m_dwFlagsB |= 0x2000000u;
  return 1;
}

int BCVoUnit::WriteWornSpecialB(BSMyPD* pd) {
  if (pd == nullptr) return 1;
  WriteSpecial(this, pd);
  pd->m_dwFlagsB |= 0x4000000u;
  return 1;
}

int BCVoUnit::WriteWornDurabilityA(BSMyPD* pd) {
  if (pd == nullptr) return 1;
  WriteDurability(this, pd);
  pd->m_dwFlagsB |= 0x4u;
  return 1;
}

int BCVoUnit::WriteWornDurabilityB(BSMyPD* pd) {
  if (pd == nullptr) return 1;
  WriteDurability(this, pd);
  pd->m_dwFlagsB |= 0x8u;
  return 1;
}

// ---- bag operations --------------------------------------------------------------

int BCVoUnit::ItemEffectHook(uint8_t* /*record*/, int /*flag*/) { return 1; }

int BCVoUnit::ConsumeItem49007(int /*a*/, int /*b*/, int /*c*/) {
  if (!BagsUsable(this)) return 0;
  BCInvBag* bag = nullptr;
  // The main bag is preferred; the second one is searched only when the main bag lacks the item.
  if (m_unitPD->m_mainBag.FindItemObjectOrHand(kItem49007))
    bag = &m_unitPD->m_mainBag;
  else if (BCInvBag* second = GetInvBag3(); second && second->FindItemObjectOrHand(kItem49007))
    bag = second;
  if (bag == nullptr) return 0;
  uint8_t work[kWorkRecordSize] = {};
  if (ItemEffectHook(work, g_iNationCode != 3 ? 1 : 0)) bag->ConsumeOne(kItem49007);
  // The answer is 1 once the item was found, whatever the hook said.
  return 1;
}

int BCVoUnit::CreateItemsInMainBag(int defId, int count, int levelValue) {
  if (!IsItemDefId(defId) && !IsBodyCompoDefId(defId)) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.FindDefBase(uint32_t(defId));
  if (def == nullptr || m_unitPD == nullptr) return 0;
  BCInvBag& bag = m_unitPD->m_mainBag;
  if (!bag.HasArrays()) return 0;
  const int width = def->GetCellWidth();
  const int height = def->GetCellHeight();
  if (def->IsStackable()) {
    int cell = 0;
    // A free cell is required only when the bag holds no item of this id yet. With one present,
    // cell stays 0 and AddItemStacking is left to merge the new count.
    if (bag.FindItemObject(defId) == nullptr && !bag.FindFreeCell(width, height, &cell)) return 0;
    BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
    if (item == nullptr) return 0;
    SetItemCount(item, count);
    bag.AddItemStacking(item, cell);
    return 1;
  }
  // This test comes after the stackable branch, so only for items that do not stack does a count
  // of 0 or less succeed with nothing created.
  if (count <= 0) return 1;
  // The fit test first: every item's area reserved, or none created.
  bag.ClearReserved();
  // Each found area is reserved before the next search, otherwise every round would find the same
  // free cell and a bag with room for one item would pass for three.
  for (int i = 0; i < count; ++i) {
    int cell = 0;
    if (!bag.FindFreeCell(width, height, &cell) || !bag.ReserveArea(width, height, cell)) {
      bag.ClearReserved();
      return 0;
    }
  }
  // The reservations must go before the real placement, which searches for the same areas again.
  bag.ClearReserved();
  for (int i = 0; i < count; ++i) {
    int cell = 0;
    if (!bag.FindFreeCell(width, height, &cell)) return 0;
    BCVoObject* item = g_bcInstMgr.CreateFromDef(def);
    if (item == nullptr) return 0;
    if (levelValue != 0) item->SetItemValue1(levelValue);
    if (!bag.PutItemAt(item, cell)) {
      item->LeaveWorld();
      return 0;
    }
  }
  return 1;
}

int BCVoUnit::StowHandItem() {
  if (m_unitPD == nullptr) return 0;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCInvBag& second = m_unitPD->m_bag2;
  if (!main.HasArrays()) return 0;
  BCVoObject* hand = main.GetHandItem();
  // An empty hand or an item that does not stack counts as done, so 1 does not mean that something
  // moved.
  if (hand == nullptr || !IsItemStackable(hand)) return 1;
  const int audit = GetOwnerPlayerDataFlag(this);
  const int id = hand->m_iDefId;
  int cell = 0;
  // Existing stacks are tried before free cells, and the main bag before the second at both
  // stages. If no place fits, the item stays in the hand.
  if (main.FindItemObjectIndex(id, &cell)) {
    main.DropHandAt(cell, 0, nullptr, audit);
  } else if (second.HasArrays() && second.FindItemObjectIndex(id, &cell)) {
    // The hand belongs to the main bag, so the second bag is told which bag to take it from.
    second.DropHandFromOtherAt(cell, 0, &main, audit);
  } else if (main.FindFreeCell(GetItemCellWidth(hand), GetItemCellHeight(hand), &cell)) {
    main.DropHandAt(cell, 0, nullptr, audit);
  } else if (TradeKind(hand) != 0 && second.HasArrays() &&
             second.FindFreeCell(GetItemCellWidth(hand), GetItemCellHeight(hand), &cell)) {
    second.DropHandFromOtherAt(cell, 0, &main, audit);
  }
  return 1;
}
