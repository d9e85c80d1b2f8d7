// The unit's worn slots: 11 body parts and 23 equipment items held by
// handle, every operation that puts them on or takes them off, and the
// driver's temporary set that comes back into an emptied slot.
//
// An object that an operation hands back (to the caller or into the hand
// slot) is never released: releasing queues its removal from the registry,
// and the caller would hold a freed object a tick later. Only what no one
// receives is released, and a kept object never.
#include <cstdint>

#include "Share/unit/vo_unit.h"
#include "Share/unit_worn/unit_equip_rules.h"
#include "core/files/error_log.h"
#include "core/util/item_id_family.h"
#include "core/util/item_id_groups.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"

namespace {

// Raised by NoteDurability when an object with a nonzero maximum durability goes into or comes out
// of a slot.
constexpr uint32_t DIRTY1_WORN_DURABILITY = 0x400u;
constexpr uint32_t DIRTY2_WORN_SPECIAL = 0x20u;
// A counter holding this value marks an item without a count. SetEquip and PutInHandWithCount
// leave such a counter alone, and ItemCount answers it for objects that are no equipment.
constexpr int ITEM_NO_COUNT = 0x7FFFFFFF;
// A two-slot item is held by the handle of slot 0 only. Slot 1 is emptied when such an item is
// worn, and a request for slot 1 is turned into slot 0.
constexpr int EQUIP_TWO_SLOT_MAIN = 0;
constexpr int EQUIP_TWO_SLOT_SECOND = 1;

// Only equipment and body parts carry the keep flag. Any other kind of object counts as not kept,
// so Release lets it go.
bool IsKept(BCVoObject* object) {
  if (BCEquipment* item = object->AsEquipment()) return item->m_bKeep != 0;
  if (BCBodyCompo* part = object->AsBodyCompo()) return part->m_bKeep != 0;
  return false;
}

// Base parts that come with the character cannot go into the inventory and
// so cannot be taken off.
bool IsRemovable(BCVoObject* object) { return object->IsInventoryItem() != 0; }

// Accepts null, so the result of a slot's Get() can be passed in without a test.
bool IsTwoSlot(BCVoObject* object) { return object && object->IsTwoHanded() != 0; }

// A whole item is applied to and removed from the model in one call, other equipment slot by slot.
// PutEquip and LiftEquip both ask this, so an item comes off the same way it went on.
bool IsWholeModel(BCVoObject* object) {
  BCEquipment* item = object->AsEquipment();
  return item && item->m_pDef && item->m_pDef->m_bWholeItem;
}

int ItemCount(BCVoObject* object) {
  BCEquipment* item = object->AsEquipment();
  return item ? item->m_iCounter : ITEM_NO_COUNT;
}

// The summoned creature a creature item carries, while it is in the world.
bool LinkedObjectInWorld(BCVoObject* object) {
  // A linked unit is judged by m_bInWorld and not by its state, because DetachFromWorld clears
  // that flag and leaves m_byState as it was. A detached creature therefore no longer holds its
  // item in the slot.
  BCVoObject* linked = object->GetOwner();
  if (linked == nullptr) return false;
  if (BCVoUnit* unit = linked->AsUnit()) return unit->m_bInWorld != 0;
  return linked->m_byState != VO_STATE_GONE;
}

// The objects of the temporary set carry the keep flag, so they pass through here untouched and
// can be worn again later. Null is accepted, which lets callers pass a lifted object straight in.
void Release(BCVoObject* object) {
  if (object && !IsKept(object)) object->LeaveWorld();
}

// The unsigned compare covers both ends of the range: -1 becomes 0xFFFFFFFF and fails like any
// slot that is too large.
bool ValidBodySlot(int slot) { return unsigned(slot) < unsigned(UNIT_BODY_SLOTS); }
bool ValidEquipSlot(int slot) { return unsigned(slot) < unsigned(UNIT_EQUIP_SLOTS); }

}  // namespace

// ---- slot primitives -------------------------------------------------------

namespace {

// Called for the item that leaves as well as for the one that arrives, so a change in either
// direction raises the flag. Null is ignored.
void NoteCreatureItem(BCVoUnit& unit, BCVoObject* object) {
  if (object && object->GetEquipValueA() != 0) unit.m_bCreatureItemsChanged = 1;
}

void NoteDurability(BCVoUnit& unit, BCVoObject* object) {
  if (object && object->GetMaxDurability() != 0) unit.m_dwDirty1 |= DIRTY1_WORN_DURABILITY;
}

// Takes the body part out of the slot; answers it (null when empty).
BCVoObject* LiftBody(BCVoUnit& unit, int slot) {
  BCVoObject* part = unit.m_hBodyCompo[slot].Get();
  if (part == nullptr) {
    unit.m_hBodyCompo[slot].Set(nullptr);
    return nullptr;
  }
  // The part is taken off the model while the handle still holds it. Ownership passes to the
  // caller, who must release the answer, hand it out or know that it is kept.
  if (BCBodyCompo* body = part->AsBodyCompo()) body->RemoveFromModel(unit.m_pModel);
  NoteDurability(unit, part);
  // RecalcBodyFlags reads the part through the slot's handle and returns at once on an empty slot.
  // It has to run before the handle is cleared, or the leaving part would raise no flags.
  unit.RecalcBodyFlags(slot);
  unit.m_hBodyCompo[slot].Set(nullptr);
  return part;
}

// The equipment twin of LiftBody, with the same order: model first, then the flags while the slot
// is still filled, then the handle. It neither releases the item nor brings back a temporary one;
// both are left to the caller.
BCVoObject* LiftEquip(BCVoUnit& unit, int slot) {
  BCVoObject* object = unit.m_hEquip[slot].Get();
  if (object == nullptr) {
    unit.m_hEquip[slot].Set(nullptr);
    return nullptr;
  }
  if (BCEquipment* item = object->AsEquipment()) {
    if (IsWholeModel(object))
      item->RemoveFromModel(unit.m_pModel);
    else
      item->RemoveSlotFromModel(unit.m_pModel, slot);
  }
  NoteDurability(unit, object);
  unit.RecalcEquipFlags(slot);
  unit.m_hEquip[slot].Set(nullptr);
  return object;
}

// Overwrites the handle without looking at what it held, so callers lift the old part first or
// have found the slot empty. The handle is set before RecalcBodyFlags, which reads the new part
// from it.
void PutBody(BCVoUnit& unit, int slot, BCVoObject* part) {
  if (part == nullptr) return;
  unit.m_hBodyCompo[slot].Set(part);
  if (BCBodyCompo* body = part->AsBodyCompo()) body->ApplyToModel(unit.m_pModel, unit.GetBodyType(), 0);
  NoteDurability(unit, part);
  unit.RecalcBodyFlags(slot);
}

// Like PutBody, it does not deal with a previous occupant. Null is ignored, so a restore from an
// empty temporary slot does nothing.
void PutEquip(BCVoUnit& unit, int slot, BCVoObject* object) {
  if (object == nullptr) return;
  unit.m_hEquip[slot].Set(object);
  if (BCEquipment* item = object->AsEquipment()) {
    if (IsWholeModel(object))
      item->ApplyToModel(unit.m_pModel, unit.GetBodyType(), 0);
    else
      item->ApplySlotToModel(unit.m_pModel, unit.GetBodyType(), slot, 0);
  }
  // Only an item with a real count raises this flag; uncounted equipment and other objects answer
  // ITEM_NO_COUNT.
  if (ItemCount(object) != ITEM_NO_COUNT) unit.m_bEquipDirty = 1;
  NoteDurability(unit, object);
  unit.RecalcEquipFlags(slot);
}

// The temporary set keeps its handle, so after this the same object is held by the set and by the
// worn slot. The slot must be lifted before the call, because a filled slot is left as it is.
void RestoreTempBody(BCVoUnit& unit, int slot) {
  if (unit.m_hBodyCompo[slot].Get() == nullptr) PutBody(unit, slot, unit.m_hDriverTemp[slot].Get());
}

// The temporary set holds the 11 body parts first and the equipment behind them, so equipment slot
// 3 is found at index 11 + 3 = 14.
void RestoreTempEquip(BCVoUnit& unit, int slot) {
  if (unit.m_hEquip[slot].Get() == nullptr) PutEquip(unit, slot, unit.m_hDriverTemp[UNIT_BODY_SLOTS + slot].Get());
}

// After a two-slot item left slot 0, the temporary item of slot 1 comes back
// into the emptied slot.
void RestoreSecondSlotAfter(BCVoUnit& unit, BCVoObject* removed) {
  // The removed item may already have been released by the caller. Releasing only queues the
  // removal, so it can still be asked here whether it was a two-slot item.
  if (IsTwoSlot(removed) && unit.m_hEquip[EQUIP_TWO_SLOT_SECOND].Get() == nullptr)
    RestoreTempEquip(unit, EQUIP_TWO_SLOT_SECOND);
}

// 1 when the definition has a model of the part for the unit's body type.
bool HasPartModel(BCEquipmentDef* def, int part, int bodyType) {
  if (def == nullptr) return false;
  const BCEquipmentDef::ModelEntry* entry = def->GetPartModelEntry(part, bodyType, 0);
  // An entry without a file name counts as no model.
  return entry && entry->pszName;
}

// The hand is free to take an object (or is not wanted).
bool HandFree(BCVoUnit& unit, int noHand) {
  // A unit without a bag is refused even when the hand is not wanted. Callers that passed this
  // test can therefore use GetInvBag() without testing it again.
  BCInvBag* bag = unit.GetInvBag();
  return bag && (noHand || bag->GetHandItem() == nullptr);
}

}  // namespace

// The method only raises flags and never lowers one. It is run for a part about to leave and for a
// part just put in, so the flags tell that a part with such a value was involved in a change, not
// that one is worn now.
void BCVoUnit::RecalcBodyFlags(int slot) {
  if (!ValidBodySlot(slot)) return;
  BCVoObject* part = m_hBodyCompo[slot].Get();
  if (part == nullptr) return;
  if (part->GetItemValue1()) m_bWornLevel1 = 1;
  if (part->GetItemValue2()) m_bWornLevel2 = 1;
  if (part->GetItemValue3()) m_bWornLevel3 = 1;
  if (part->GetGrade()) m_bWornGrade = 1;
  if (part->GetItemAttrA()) m_dwDirty2 |= DIRTY2_WORN_SPECIAL;
  // Bit i of the mask belongs to option i, so option 3 raises 0x8. Bits add up over several slot
  // changes.
  for (int i = 0; i < EQUIP_OPTION_COUNT; ++i)
    if (part->GetOption(i)) m_dwWornOptionMask |= 1u << i;
}

// The same rules as RecalcBodyFlags, applied to an equipment slot and raising the same unit flags.
// An empty or invalid slot changes nothing.
void BCVoUnit::RecalcEquipFlags(int slot) {
  if (!ValidEquipSlot(slot)) return;
  BCVoObject* item = m_hEquip[slot].Get();
  if (item == nullptr) return;
  if (item->GetItemValue1()) m_bWornLevel1 = 1;
  if (item->GetItemValue2()) m_bWornLevel2 = 1;
  if (item->GetItemValue3()) m_bWornLevel3 = 1;
  if (item->GetGrade()) m_bWornGrade = 1;
  if (item->GetItemAttrA()) m_dwDirty2 |= DIRTY2_WORN_SPECIAL;
  for (int i = 0; i < EQUIP_OPTION_COUNT; ++i)
    if (item->GetOption(i)) m_dwWornOptionMask |= 1u << i;
}

// Answers the slot that TakeOffEquip refuses to empty while m_bStance is set. Definition 10005
// gives 10 and 10010 gives 3; for other units -1 matches no valid slot, so nothing is blocked.
int BCVoUnit::GetStanceSlot() const {
  const int id = m_iDefId;
  if (id == 13000 || id == 13001) return 16;
  if (id == 10000 || id == 10010) return 3;
  if (id >= 10001 && id <= 10009) return 10;
  return -1;
}

// ---- body parts ------------------------------------------------------------

int BCVoUnit::SetBodyCompo(int slot, int id, int level1, int level2, int level3, const uint8_t* options, int last) {
  if (m_byState != VO_STATE_ACTIVE) return 0;
  // With -1 the part goes to the slot it names itself, which is known only once the object has
  // been created.
  if (slot == -1) return WearBodyCompoById(id);
  if (!ValidBodySlot(slot)) {
    WriteErrorLog("SetBodyCompo[%d,%d] INVALID INDEX\n", slot, id);
    return 0;
  }
  m_bModelDirty = 1;
  // The slot is emptied before the id is looked at. Id 0 is thus the request to clear it and
  // answers 1, while an id that is no body part answers 0 with the slot already empty.
  Release(LiftBody(*this, slot));
  if (id == 0) return 1;
  if (!IsBodyCompoDefId(id)) return 0;
  BCVoObject* object = g_bcInstMgr.CreateInstance(id);
  if (object == nullptr) return 0;
  // Nobody receives an object of the wrong kind, so it is released on the spot.
  if (object->AsBodyCompo() == nullptr) {
    object->LeaveWorld();
    return 0;
  }
  // The values and options go in before PutBody, because RecalcBodyFlags reads them there to raise
  // the unit's flags.
  object->SetItemValue1(level1);
  object->SetItemValue2(level2);
  object->SetItemValue3(level3);
  if (options) object->SetOptions(options);
  object->SetItemValue4(last);
  PutBody(*this, slot, object);
  return 1;
}

// The new part is created and checked before the old one is lifted, so on a failure the worn part
// stays where it is.
int BCVoUnit::WearBodyCompoById(int id) {
  if (m_byState != VO_STATE_ACTIVE || !IsBodyCompoDefId(id)) return 0;
  BCVoObject* object = g_bcInstMgr.CreateInstance(id);
  if (object == nullptr) return 0;
  const int slot = object->GetBodySlot();
  if (object->AsBodyCompo() == nullptr || !ValidBodySlot(slot)) {
    object->LeaveWorld();
    return 0;
  }
  Release(LiftBody(*this, slot));
  PutBody(*this, slot, object);
  m_bModelDirty = 1;
  return 1;
}

int BCVoUnit::WearBodyCompo(BCVoObject* part, BCVoObject** removedOut, int slot) {
  if (removedOut) *removedOut = nullptr;
  // The part must name exactly this slot. On a refusal nothing has changed, removedOut is null and
  // the part still belongs to the caller.
  if (part == nullptr || !ValidBodySlot(slot) || part->GetBodySlot() != slot) return 0;
  m_bModelDirty = 1;
  RecalcBodyFlags(slot);
  BCVoObject* old = LiftBody(*this, slot);
  // Wearing the part that is already in the slot lifts it and puts it back, which applies its
  // model again. It must not be handed out or released then, since the slot goes on holding it.
  if (old && old != part) {
    // A removable old part goes to a caller who asked for it. Without an output, or for a part
    // that cannot go into the inventory, nobody receives it and it is released unless kept.
    if (removedOut && IsRemovable(old))
      *removedOut = old;
    else
      Release(old);
  }
  PutBody(*this, slot, part);
  return 1;
}

// Empties the slot for a caller who takes over the returned part; the hand is not involved. Null
// means that the slot was invalid, empty or held a part that cannot come off, and nothing has
// changed.
BCVoObject* BCVoUnit::ClearCompo(int slot) {
  if (!ValidBodySlot(slot)) {
    WriteErrorLog("BCVoUnit::ClearCompo[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return nullptr;
  }
  BCVoObject* part = m_hBodyCompo[slot].Get();
  if (part == nullptr || !IsRemovable(part)) return nullptr;
  // The lift has to come first, because RestoreTempBody acts only on an empty slot.
  LiftBody(*this, slot);
  RestoreTempBody(*this, slot);
  RefreshActionKey(0);
  m_bModelDirty = 1;
  return part;
}

BCVoObject* BCVoUnit::TakeOffBodyCompo(int slot, int /*unused*/, int noHand) {
  if (m_byState != VO_STATE_ACTIVE || !ValidBodySlot(slot) || GetTradeOfferState()) return nullptr;
  BCVoObject* part = m_hBodyCompo[slot].Get();
  // Every refusal is tested before the first change, so a null answer leaves slot, hand and model
  // as they were.
  if (part == nullptr || !IsRemovable(part) || !HandFree(*this, noHand) || !CanChangeEquipNow(this)) return nullptr;
  LiftBody(*this, slot);
  // The kind and the slot number tell the bag where the part in the hand came from. HandFree has
  // already made sure that there is a bag.
  if (!noHand) GetInvBag()->SetHand(part, INV_HAND_FROM_BODY, uint16_t(slot));
  RestoreTempBody(*this, slot);
  RefreshActionKey(0);
  m_bModelDirty = 1;
  return part;
}

// Runs on the companion, called by TakeOffCompanionBodyCompo. It answers the part that was worn,
// while the part from the temporary set goes into the slot. Trade, hand and permission are not
// tested here.
BCVoObject* BCVoUnit::GetDriversTempInvCompoByBodyInv(int slot) {
  if (!ValidBodySlot(slot)) {
    WriteErrorLog("GetDriversTempInvCompoByBodyInv[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return nullptr;
  }
  BCVoObject* part = m_hBodyCompo[slot].Get();
  if (part == nullptr || !IsRemovable(part)) return nullptr;
  RecalcBodyFlags(slot);
  LiftBody(*this, slot);
  RestoreTempBody(*this, slot);
  RefreshActionKey(0);
  m_bModelDirty = 1;
  return part;
}

BCVoObject* BCVoUnit::TakeOffCompanionBodyCompo(int slot, int /*unused*/, int noHand) {
  if (m_byState != VO_STATE_ACTIVE || !HasCompanion()) return nullptr;
  BCVoUnit* companion = GetCompanionUnit();
  // A companion that is gone or dead keeps what it wears.
  if (companion == nullptr || companion->m_byState == VO_STATE_GONE || companion->m_byState == VO_STATE_DEAD)
    return nullptr;
  BCInvBag* bag = GetInvBag();
  if (bag == nullptr || bag->GetHandItem() != nullptr || !CanChangeEquipNow(this)) return nullptr;
  // The slot is checked inside this call, which logs an invalid one and answers null. The part
  // leaves the companion's slot but goes into the hand of this unit.
  BCVoObject* part = companion->GetDriversTempInvCompoByBodyInv(slot);
  if (part && !noHand) bag->SetHand(part, INV_HAND_FROM_COMPANION_BODY, uint16_t(slot));
  return part;
}

// ---- equipment -------------------------------------------------------------

int BCVoUnit::SetEquip(int slot, int id, int count, int level1, int level2, int level3, const uint8_t* options,
                       int last) {
  if (m_byState != VO_STATE_ACTIVE) return 0;
  if (slot == -1) return WearEquipmentById(id);
  if (!ValidEquipSlot(slot)) {
    WriteErrorLog("SetEquip[%d,%d] INVALID INDEX\n", slot, id);
    return 0;
  }
  m_bEquipListChanged = 1;
  // As with body parts, the slot is emptied before the new id is examined. Id 0 therefore only
  // clears the slot and answers 1.
  BCVoObject* old = LiftEquip(*this, slot);
  // The creature flag has to be settled before the release, while the old item is still held here.
  NoteCreatureItem(*this, old);
  Release(old);
  if (id != 0) {
    if (!IsItemDefId(id)) {
      RefreshActionKey(0);
      return 0;
    }
    BCVoObject* object = g_bcInstMgr.CreateInstance(id);
    if (object == nullptr) return 0;
    if (object->AsEquipment() == nullptr) {
      object->LeaveWorld();
      return 0;
    }
    BCEquipment* item = object->AsEquipment();
    // A count of -1 keeps the counter the item was created with. A count of 50 is written to a
    // counted item, while an uncounted one keeps its marker value.
    if (item->m_iCounter != ITEM_NO_COUNT && count != -1) item->m_iCounter = count;
    object->SetItemValue1(level1);
    object->SetItemValue2(level2);
    object->SetItemValue3(level3);
    if (options) object->SetOptions(options);
    object->SetItemValue4(last);
    // Everything PutEquip looks at has been set by now: it reads the counter, the item values and
    // the options to raise the unit's flags.
    NoteCreatureItem(*this, object);
    PutEquip(*this, slot, object);
    // A two-slot item claims slot 1 as well, so whatever is worn there has to go. Nobody receives
    // it, and it is released unless kept.
    if (slot == EQUIP_TWO_SLOT_MAIN && IsTwoSlot(object)) {
      BCVoObject* second = m_hEquip[EQUIP_TWO_SLOT_SECOND].Get();
      // The item's own part-1 model already fills the model's slot 1.
      if (second && !HasPartModel(item->m_pDef, 1, GetBodyType())) LiftEquip(*this, EQUIP_TWO_SLOT_SECOND);
      // When the lift was skipped, only the handle is dropped. A lift would take slot 1 off the
      // model, where the new item's own part now sits. After a lift the handle is already empty
      // and this changes nothing.
      m_hEquip[EQUIP_TWO_SLOT_SECOND].Set(nullptr);
      NoteCreatureItem(*this, second);
      Release(second);
    }
  }
  RefreshActionKey(0);
  return 1;
}

int BCVoUnit::WearEquipmentById(int id) {
  if (m_byState != VO_STATE_ACTIVE || !IsItemDefId(id)) return 0;
  BCVoObject* object = g_bcInstMgr.CreateInstance(id);
  if (object == nullptr) return 0;
  BCVoObject* removed = nullptr;
  BCVoObject* removed2 = nullptr;
  // A refused item is released because no one else holds it. When it was accepted, the slot owns
  // it and the displaced items are released below, except kept ones.
  if (!WearEquipment(object, &removed, &removed2, object->GetWearSlot())) {
    object->LeaveWorld();
    return 0;
  }
  Release(removed);
  Release(removed2);
  return 1;
}

namespace {

// The slot the item goes into when asked for `slot`, or -1 when refused.
int TargetEquipSlot(BCVoObject* item, int slot) {
  if (!ValidEquipSlot(slot)) return -1;
  const int id = item->m_iDefId;
  // Such an item may go into any of the creature slots, whichever was asked for; its own wear slot
  // is not consulted.
  if (IsSohwansuItemId(id)) return IsCreatureItemSlot(slot) ? slot : -1;
  if (IsItemGroup47400(id)) return slot == 0 ? 0 : -1;
  if (slot == item->GetWearSlot()) return slot;
  // Asking for slot 1 with a two-slot item is accepted but answered with slot 0, the only slot
  // whose handle holds such an item.
  if (IsTwoSlot(item) && slot == EQUIP_TWO_SLOT_SECOND) return EQUIP_TWO_SLOT_MAIN;
  return -1;
}

// Hands a taken-off item to the first free output when removable, else
// releases it.
void HandOut(BCVoObject* object, BCVoObject** first, BCVoObject** second) {
  if (object == nullptr) return;
  // An output counts as free only while it holds null, which is why WearEquipment clears both at
  // its start. An object that cannot go into the inventory is never handed out.
  if (IsRemovable(object)) {
    if (first && *first == nullptr) {
      *first = object;
      return;
    }
    if (second && *second == nullptr) {
      *second = object;
      return;
    }
  }
  Release(object);
}

}  // namespace

// The same decisions as TargetEquipSlot, made from a definition so that no instance is needed. The
// two must be changed together, or an item announced as fitting would be refused when worn. For a
// two-handed definition slot 1 answers yes although the item ends up in slot 0.
int CanEquipmentGoInSlot(BCVoObjectDef* def, int slot) {
  if (def == nullptr || !ValidEquipSlot(slot)) return 0;
  const int id = def->m_iDefId;
  if (IsSohwansuItemId(id)) return IsCreatureItemSlot(slot) ? 1 : 0;
  if (IsItemGroup47400(id)) return slot == 0;
  if (slot == def->GetWearSlot()) return 1;
  return def->IsTwoHanded() && slot == EQUIP_TWO_SLOT_SECOND;
}

int CanBodyCompoGoInSlot(BCVoObjectDef* def, int slot) { return def && def->GetBodySlot() == slot ? 1 : 0; }

int BCVoUnit::WearEquipment(BCVoObject* item, BCVoObject** removedOut, BCVoObject** removed2Out, int slot) {
  // The outputs are cleared before any refusal, so a caller may pass them on whatever the answer
  // is.
  if (removedOut) *removedOut = nullptr;
  if (removed2Out) *removed2Out = nullptr;
  if (item == nullptr) return 0;
  if (IsTwoSlot(item) && slot == EQUIP_TWO_SLOT_SECOND) slot = EQUIP_TWO_SLOT_MAIN;
  const int target = TargetEquipSlot(item, slot);
  if (target < 0) return 0;
  slot = target;
  m_bEquipListChanged = 1;
  BCVoObject* old = m_hEquip[slot].Get();
  // An item whose linked creature is in the world blocks its slot. The test comes before the first
  // lift, so both the old and the new item stay where they are.
  if (old && LinkedObjectInWorld(old)) return 0;
  NoteCreatureItem(*this, old);
  NoteCreatureItem(*this, item);
  // An item already in this slot is not lifted; PutEquip below merely applies it again.
  if (old != item) HandOut(LiftEquip(*this, slot), removedOut, nullptr);
  if (slot == EQUIP_TWO_SLOT_SECOND) {
    BCVoObject* main = m_hEquip[EQUIP_TWO_SLOT_MAIN].Get();
    // A two-slot item in slot 0 also claims slot 1, so wearing something in slot 1 pushes it out,
    // into removedOut if that is still free.
    if (IsTwoSlot(main) && main != item) HandOut(LiftEquip(*this, EQUIP_TWO_SLOT_MAIN), removedOut, nullptr);
  }
  if (IsTwoSlot(item)) {
    BCVoObject* second = m_hEquip[EQUIP_TWO_SLOT_SECOND].Get();
    // With items in both slots, the one from slot 0 is already in removedOut and this one goes to
    // removed2Out. If slot 0 was empty, this one takes removedOut.
    if (second && second != item) HandOut(LiftEquip(*this, EQUIP_TWO_SLOT_SECOND), removedOut, removed2Out);
  }
  PutEquip(*this, slot, item);
  RefreshActionKey(0);
  return 1;
}

// Empties the slot without the hand and without the trade, stance and creature tests of
// TakeOffEquip. The caller owns the answer.
BCVoObject* BCVoUnit::ClearEquip(int slot) {
  if (!ValidEquipSlot(slot)) {
    WriteErrorLog("BCVoUnit::ClearEquip[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return nullptr;
  }
  BCVoObject* item = m_hEquip[slot].Get();
  if (item == nullptr || !IsRemovable(item)) return nullptr;
  m_bEquipListChanged = 1;
  NoteCreatureItem(*this, item);
  LiftEquip(*this, slot);
  RestoreTempEquip(*this, slot);
  RefreshActionKey(0);
  return item;
}

BCVoObject* BCVoUnit::TakeOffEquip(int slot, int /*unused*/, int noHand) {
  if (m_byState != VO_STATE_ACTIVE || !ValidEquipSlot(slot) || GetTradeOfferState()) return nullptr;
  // While the unit is in its stance, the slot that GetStanceSlot names for its definition cannot
  // be emptied.
  if (m_bStance && slot == GetStanceSlot()) return nullptr;
  BCVoObject* item = m_hEquip[slot].Get();
  if (item == nullptr || !IsRemovable(item) || LinkedObjectInWorld(item)) return nullptr;
  if (!HandFree(*this, noHand) || !CanChangeEquipNow(this)) return nullptr;
  NoteCreatureItem(*this, item);
  LiftEquip(*this, slot);
  if (!noHand) GetInvBag()->SetHand(item, INV_HAND_FROM_EQUIPMENT, uint16_t(slot));
  // This comes after the lift, since a filled slot is not restored. The returned item is in the
  // hand by now, or with the caller when noHand is set.
  RestoreTempEquip(*this, slot);
  RefreshActionKey(0);
  return item;
}

BCVoObject* BCVoUnit::GetDriversTempInvEquipByBodyInv(int slot) {
  if (!ValidEquipSlot(slot)) {
    WriteErrorLog("GetDriversTempInvEquipByBodyInv[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return nullptr;
  }
  BCVoObject* item = m_hEquip[slot].Get();
  if (item == nullptr || !IsRemovable(item)) return nullptr;
  LiftEquip(*this, slot);
  RestoreTempEquip(*this, slot);
  // If the item was a two-slot one, slot 1 had been emptied for it. The temporary item of that
  // slot can come back now.
  RestoreSecondSlotAfter(*this, item);
  m_bEquipListChanged = 1;
  RefreshActionKey(0);
  return item;
}

BCVoObject* BCVoUnit::TakeOffCompanionEquip(int slot, int /*unused*/, int noHand) {
  if (m_byState != VO_STATE_ACTIVE || !HasCompanion()) return nullptr;
  BCVoUnit* companion = GetCompanionUnit();
  if (companion == nullptr || companion->m_byState == VO_STATE_GONE || companion->m_byState == VO_STATE_DEAD)
    return nullptr;
  BCInvBag* bag = GetInvBag();
  // The hand has to be empty only when the item is to go into it; with noHand the caller takes the
  // item.
  if (bag == nullptr || (!noHand && bag->GetHandItem() != nullptr) || !CanChangeEquipNow(this)) return nullptr;
  // These definitions have slot 10 as their stance slot in GetStanceSlot. The test is made here
  // because the companion's own method called below does not look at the stance.
  if (slot == 10 && companion->m_bStance && companion->m_iDefId >= 10001 && companion->m_iDefId <= 10009)
    return nullptr;
  BCVoObject* item = companion->GetDriversTempInvEquipByBodyInv(slot);
  if (item && !noHand) bag->SetHand(item, INV_HAND_FROM_COMPANION_EQUIP, uint16_t(slot));
  return item;
}

int BCVoUnit::RestoreDriverEquipAt(int slot, int id) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDefBase(uint32_t(id));
  // The id serves only to check that it names an equipment definition. What is lifted is whatever
  // the slot holds, whether or not it has that id.
  if (def == nullptr || def->AsEquipmentDef() == nullptr || !ValidEquipSlot(slot)) return 0;
  BCVoObject* removed = LiftEquip(*this, slot);
  Release(removed);
  RestoreTempEquip(*this, slot);
  RestoreSecondSlotAfter(*this, removed);
  return 1;
}

// An id that is unknown or no equipment, or a wear slot out of range, answers 0 with nothing
// changed.
int BCVoUnit::RestoreDriverSet(int id) {
  if (m_byState != VO_STATE_ACTIVE) return 0;
  BCVoObjectDef* base = g_bcVoDefMgr.FindDefBase(uint32_t(id));
  BCEquipmentDef* def = base ? base->AsEquipmentDef() : nullptr;
  if (def == nullptr) return 0;
  const int slot = def->GetWearSlot();
  if (!ValidEquipSlot(slot)) return 0;
  BCVoObject* removed = nullptr;
  for (int part = 0; part < EQUIP_PART_COUNT; ++part) {
    if (!HasPartModel(def, part, GetBodyType())) continue;
    BCVoObject* lifted = LiftEquip(*this, slot);
    if (lifted) removed = lifted;
    Release(lifted);
    RestoreTempEquip(*this, slot);
  }
  RestoreSecondSlotAfter(*this, removed);
  m_bEquipListChanged = 1;
  return 1;
}

int BCVoUnit::ApplyDriverTempSet() {
  // Body slots 7 to 10 are left as they are.
  for (int slot = 0; slot < 7; ++slot) {
    BCVoObject* part = m_hDriverTemp[slot].Get();
    // A temporary part that is already worn is skipped, which saves the model from being applied
    // anew.
    if (part == nullptr || m_hBodyCompo[slot].Get() == part) continue;
    BCVoObject* removed = nullptr;
    // No one receives the displaced part, so it is released. The part just worn stays in the
    // temporary set too.
    if (WearBodyCompo(part, &removed, slot)) Release(removed);
  }
  for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
    BCVoObject* item = m_hDriverTemp[UNIT_BODY_SLOTS + slot].Get();
    if (item == nullptr || m_hEquip[slot].Get() == item) continue;
    BCVoObject* removed = nullptr;
    BCVoObject* removed2 = nullptr;
    // WearEquipment may push out two items, so both outputs are collected. They are released only
    // on success; a refusal hands nothing over.
    if (WearEquipment(item, &removed, &removed2, slot)) {
      Release(removed);
      Release(removed2);
    }
  }
  return 1;
}

// ---- the hand ----------------------------------------------------------------

int BCVoUnit::PutInHandById(int id, int kind, int value) { return PutInHandWithCount(id, kind, value, -1); }

int BCVoUnit::PutInHandWithCount(int id, int kind, int value, int count) {
  if (id == 0 || GetTradeOfferState()) return 0;
  BCInvBag* bag = GetInvBag();
  if (bag == nullptr) return 0;
  BCVoObject* object = g_bcInstMgr.CreateInstance(id);
  if (object == nullptr) return 0;
  // A count of -1 leaves the counter as created; PutInHandById relies on this.
  if (count != -1)
    if (BCEquipment* item = object->AsEquipment())
      if (item->m_iCounter != ITEM_NO_COUNT) item->m_iCounter = count;
  // If the bag does not take the object, no one holds it and it is released here.
  if (!bag->SetHand(object, uint8_t(kind), uint16_t(value))) {
    object->LeaveWorld();
    return 0;
  }
  RefreshActionKey(0);
  return 1;
}
