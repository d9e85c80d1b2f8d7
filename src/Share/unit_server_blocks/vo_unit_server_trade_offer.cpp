// The unit's own trade offer record on the server's side: a snapshot of
// what the unit carries and wears, single items picked out of it into the
// record's hand slot, the record written into a message, the check that
// the offered items are still in place, and the small wrappers. Nothing in
// the client calls them (the trade windows keep records of their own).
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/files/error_log.h"
#include "core/util/id_predicates.h"
#include "net/coder.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/unit_trade_completion.h"

using namespace unit_server;

namespace {

// Keeps a working copy of what a unit carries and wears, so that a trade can be arranged without
// touching the real bags and slots. SnapshotTradeOffer fills the record behind m_pTradeOffer and
// sets m_byFlag; the pick, grid, money, confirm and reset methods refuse while that flag is 0. A
// pick moves an item from the copy into m_pending, and AddTradeEquipSlot puts it from there into
// the grid. WriteTradeOffer sends the record, and CheckTradeOfferItems compares the grid with the
// live items, which may have changed since the snapshot.
constexpr uint16_t kNoValue = 0xFFFF;  // the signed value -1

bool IsCarrierCompanion(BCVoUnit* companion) {
  const int id = companion->m_iDefId;
  return (id >= 10001 && id <= 10009) || IsMecaCarrierKind(id) || IsHorseCarrierKind(id) || IsTigerCarrierKind(id) ||
         IsKemuCarrierKind(id);
}

BCVoUnit* PresentCompanion(BCVoUnit* unit) {
  // A companion that is the unit itself or is in the gone state counts as absent, so callers need
  // only test for null.
  if (!unit->HasCompanion()) return nullptr;
  BCVoUnit* companion = unit->GetCompanionUnit();
  return companion && companion != unit && companion->m_byState != VO_STATE_GONE ? companion : nullptr;
}

template <int N>
void CopySlotValues(WornSlotValues<N>& v, int slot, BCVoObject* item) {
  // The item may be null: CopyWorn calls this for empty slots too, so that values of an earlier
  // snapshot are overwritten.
  v.attackPlus[slot] = uint16_t(GetItemAttackPlus(item));
  v.defencePlus[slot] = uint16_t(GetItemDefencePlus(item));
  v.levelReduction[slot] = uint8_t(GetItemLevelReduction(item));
  v.grade[slot] = uint8_t(GetItemGradeValue(item));
  v.attackLevel[slot] = uint16_t(GetItemAttackLevel(item));
  v.defenceLevel[slot] = uint16_t(GetItemDefenceLevel(item));
  GetItemOptions(item, v.options[slot]);
  v.wear[slot] = uint16_t(GetItemWear(item));
}

uint16_t OwnCount16(BCVoObject* item) {
  const int count = GetItemOwnCount(item);
  // 0xFFFF marks a missing item or one without a count of its own, which keeps a real count of 0
  // distinct. Read back as int16_t it becomes -1.
  return item == nullptr || count == ITEM_NO_OWN_COUNT ? kNoValue : uint16_t(count);
}

// The worn slots of one unit into one set of the record.
void CopyWorn(BCVoUnit* unit, uint16_t* bodyIds, uint16_t* equipIds, uint16_t* equipCounts,
              WornSlotValues<P2P_BODY_SLOTS>& body, WornSlotValues<P2P_EQUIP_SLOTS>& equip, CreatureRecord* creatures) {
  // A null unit still runs through every slot and writes empty entries. SnapshotTradeOffer relies
  // on this to wipe the companion set when there is no companion to copy.
  for (int i = 0; i < P2P_BODY_SLOTS; ++i) {
    BCVoObject* part = unit ? unit->m_hBodyCompo[i].GetBodyCompo() : nullptr;
    bodyIds[i] = part ? uint16_t(part->m_iDefId) : 0;
    CopySlotValues(body, i, part);
  }
  for (int i = 0; i < P2P_EQUIP_SLOTS; ++i) {
    BCVoObject* item = unit ? unit->m_hEquip[i].GetEquipment() : nullptr;
    equipIds[i] = item ? uint16_t(item->m_iDefId) : 0;
    equipCounts[i] = OwnCount16(item);
    CopySlotValues(equip, i, item);
    if (creatures) {
      // The record is emptied before the call, so nothing of the last snapshot's creature can
      // remain in the slot.
      creatures[i] = CreatureRecord{};
      GetItemCreature(item, &creatures[i]);
    }
  }
}

// The hand slot takes a worn item of the snapshot.
void PickToHand(BSP2PTradeOffer* offer, uint16_t id, int slot, uint8_t source, int count, const auto& values,
                const CreatureRecord* creature) {
  PendingItem& p = offer->m_pending;
  // Starting from an empty record leaves the creature at its default when the caller passes none.
  p = PendingItem{};
  p.defId = id;
  // Target and destination together remember the slot and the kind of place the item was picked
  // from.
  p.target = uint16_t(slot);
  p.destination = source;
  p.count = count;
  p.attackPlus = values.attackPlus[slot];
  p.defencePlus = values.defencePlus[slot];
  p.levelReduction = values.levelReduction[slot];
  p.grade = values.grade[slot];
  p.attackLevel = values.attackLevel[slot];
  p.defenceLevel = values.defenceLevel[slot];
  std::memcpy(p.options, values.options[slot], ITEM_OPTION_COUNT);
  p.wear = values.wear[slot];
  if (creature) p.creature = *creature;
}

// A bit set of the present entries (0x80 >> (i % 8) of byte i / 8), then
// the present values.
template <typename Present, typename Put>
void WriteSet(CCoder& coder, int n, Present present, Put put) {
  // The buffer is sized for the 34 worn slots, five bytes, so n must not go beyond that.
  uint8_t set[(UNIT_WORN_SLOTS + 7) / 8] = {};
  for (int i = 0; i < n; ++i)
    if (present(i)) set[i / 8] |= uint8_t(0x80u >> (i % 8));
  // Only the bytes n needs are sent: 2 for the 11 body parts, 3 for the 23 equipment slots, 5 for
  // all 34.
  coder.PutBytes(set, (n + 7) / 8);
  // The test runs a second time here and must answer as it did for the set, so put must not change
  // what present looks at.
  for (int i = 0; i < n; ++i)
    if (present(i)) put(i);
}

template <int N>
void WriteValues(CCoder& coder, const WornSlotValues<N>& v) {
  // The order of these sets is the message format: nothing names an array, a reader knows it by
  // position alone. An array of zeros still costs its set bytes.
  WriteSet(
      coder, N, [&](int i) { return v.attackPlus[i] != 0; }, [&](int i) { coder.PutU16(v.attackPlus[i]); });
  WriteSet(
      coder, N, [&](int i) { return v.defencePlus[i] != 0; }, [&](int i) { coder.PutU16(v.defencePlus[i]); });
  WriteSet(
      coder, N, [&](int i) { return v.levelReduction[i] != 0; }, [&](int i) { coder.PutU8(v.levelReduction[i]); });
  WriteSet(
      coder, N, [&](int i) { return v.grade[i] != 0; }, [&](int i) { coder.PutU8(v.grade[i]); });
  WriteSet(
      coder, N, [&](int i) { return v.attackLevel[i] != 0; }, [&](int i) { coder.PutU16(v.attackLevel[i]); });
  WriteSet(
      coder, N, [&](int i) { return v.defenceLevel[i] != 0; }, [&](int i) { coder.PutU16(v.defenceLevel[i]); });
  // One nonzero byte makes the options present, and then all ITEM_OPTION_COUNT bytes are sent,
  // zeros included.
  auto hasOptions = [&](int i) {
    for (uint8_t b : v.options[i])
      if (b) return true;
    return false;
  };
  WriteSet(coder, N, hasOptions, [&](int i) { coder.PutBytes(v.options[i], ITEM_OPTION_COUNT); });
  WriteSet(
      coder, N, [&](int i) { return v.wear[i] != 0; }, [&](int i) { coder.PutU16(v.wear[i]); });
}

// One worn set: the 34 ids under one set, then the equipment counts and
// creature records and each value array under sets of their own.
void WriteWorn(CCoder& coder, const uint16_t* bodyIds, const uint16_t* equipIds, const uint16_t* equipCounts,
               const WornSlotValues<P2P_BODY_SLOTS>& body, const WornSlotValues<P2P_EQUIP_SLOTS>& equip,
               const CreatureRecord* creatures) {
  // Joins the two id arrays into one run: index 10 is the last body part, 11 is equipIds[0] and 33
  // is equipIds[22].
  auto id = [&](int i) { return i < P2P_BODY_SLOTS ? bodyIds[i] : equipIds[i - P2P_BODY_SLOTS]; };
  WriteSet(
      coder, UNIT_WORN_SLOTS, [&](int i) { return id(i) != 0; }, [&](int i) { coder.PutU16(id(i)); });
  // Presence is tested against kNoValue and not 0, so an item whose count has run down to 0 still
  // sends it.
  WriteSet(
      coder, P2P_EQUIP_SLOTS, [&](int i) { return equipCounts[i] != kNoValue; },
      [&](int i) { coder.PutU16(equipCounts[i]); });
  // Without creature records not even an empty set is written, so a reader must know that the
  // companion's part lacks this section.
  if (creatures)
    WriteSet(
        coder, P2P_EQUIP_SLOTS, [&](int i) { return creatures[i].creatureDefId != 0; },
        [&](int i) { coder.PutBytes(&creatures[i], int(sizeof(CreatureRecord))); });
  WriteValues(coder, body);
  WriteValues(coder, equip);
}

}  // namespace

void BCVoUnit::SnapshotTradeOffer(uint32_t value) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || m_unitPD == nullptr) return;
  // The bags are freed and set up again on every snapshot, before CopyTo fills them, so that no
  // content of an earlier trade mixes with the new copy.
  offer->FreeBags();
  offer->InitBags();
  offer->m_byFlag = 1;
  offer->m_byConfirm = 0;
  m_unitPD->m_mainBag.CopyTo(&offer->m_mainBag, 0);
  m_unitPD->m_bag2.CopyTo(&offer->m_bag2, 0);
  CopyWorn(this, offer->m_awBodyIds, offer->m_awEquipIds, offer->m_awEquipCounts, offer->m_body, offer->m_equip,
           offer->m_aEquipCreatures);
  BCVoUnit* companion = PresentCompanion(this);
  // Only companions of the carrier kinds take part in a trade; any other is treated as none.
  if (companion && !IsCarrierCompanion(companion)) companion = nullptr;
  CopyWorn(companion, offer->m_awCompanionBodyIds, offer->m_awCompanionEquipIds, offer->m_awCompanionEquipCounts,
           offer->m_companionBody, offer->m_companionEquip, nullptr);
  // This byte records whether a companion was copied; WriteTradeOffer uses it to decide on the
  // second worn set.
  offer->m_byAfterCreatures = companion ? 1 : 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    offer->m_aGrid[s] = OfferGridEntry{};
    // A count of -1 means the entry has none; TakeTradeEquipSlot then takes 1.
    offer->m_aiGridCounts[s] = -1;
  }
  offer->m_i64Money = 0;
  offer->ClearPending();
  offer->m_dwCallerValue = value;
}

int BCVoUnit::PickEquipFromP2PInvPanel(int slot) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0) return 0;
  // The unsigned comparison also catches negative slots: -1 becomes 4294967295.
  if (unsigned(slot) > 22u) {
    WriteErrorLog("PickEquipFromP2PInvPanel[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return 0;
  }
  const uint16_t id = offer->m_awEquipIds[slot];
  if (id == 0) return 0;
  // The signed cast turns kNoValue back into -1, the form the pending count uses for an item
  // without a count.
  const int16_t count = int16_t(offer->m_awEquipCounts[slot]);
  PickToHand(offer, id, slot, PENDING_TO_EQUIP, count, offer->m_equip, &offer->m_aEquipCreatures[slot]);
  // Clearing the id is what marks the slot as empty and stops a second pick of the same item. The
  // slot's values in m_equip stay, already copied to the hand.
  offer->m_awEquipIds[slot] = 0;
  offer->m_awEquipCounts[slot] = kNoValue;
  offer->m_aEquipCreatures[slot] = CreatureRecord{};
  return 1;
}

int BCVoUnit::PickCompoFromP2PInvPanel(int slot) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0) return 0;
  if (unsigned(slot) > 10u) {
    WriteErrorLog("PickCompoFromP2PInvPanel[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return 0;
  }
  const uint16_t id = offer->m_awBodyIds[slot];
  if (id == 0) return 0;
  // Body parts have no count and no creature record in the snapshot, hence -1 and null.
  PickToHand(offer, id, slot, PENDING_TO_BODY, -1, offer->m_body, nullptr);
  offer->m_awBodyIds[slot] = 0;
  return 1;
}

int BCVoUnit::PickCarrierEquipFromP2PInvPanel(int slot) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0) return 0;
  if (unsigned(slot) > 22u) {
    WriteErrorLog("PickCarrierEquipFromP2PInvPanel[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return 0;
  }
  // No separate test for a companion is needed: without one the snapshot left all these ids at 0,
  // and the pick ends on the next line.
  const uint16_t id = offer->m_awCompanionEquipIds[slot];
  if (id == 0) return 0;
  const int16_t count = int16_t(offer->m_awCompanionEquipCounts[slot]);
  // The snapshot keeps no creature records for the companion, so none can be handed on.
  PickToHand(offer, id, slot, PENDING_TO_COMPANION_EQUIP, count, offer->m_companionEquip, nullptr);
  offer->m_awCompanionEquipIds[slot] = 0;
  offer->m_awCompanionEquipCounts[slot] = kNoValue;
  return 1;
}

int BCVoUnit::PickCarrierCompoFromP2PInvPanel(int slot) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0) return 0;
  if (unsigned(slot) > 10u) {
    WriteErrorLog("PickCarrierCompoFromP2PInvPanel[%d,%d] INVALID INDEX\n", slot, m_iDefId);
    return 0;
  }
  const uint16_t id = offer->m_awCompanionBodyIds[slot];
  if (id == 0) return 0;
  PickToHand(offer, id, slot, PENDING_TO_COMPANION_BODY, 0, offer->m_companionBody, nullptr);
  offer->m_awCompanionBodyIds[slot] = 0;
  return 1;
}

int BCVoUnit::PickTradeBagItem(int cell, int count, int secondBag) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  // The hand must be empty, since the bag's take fills the same pending record.
  if (offer == nullptr || offer->m_byFlag == 0 || count <= 0 || offer->m_pending.defId != 0) return 0;
  BCInvBag& bag = secondBag ? offer->m_bag2 : offer->m_mainBag;
  // The answer below is 1 once this call was made; it does not report what the take achieved.
  bag.TakeItemToPending(cell, count, offer, secondBag);
  return 1;
}

int BCVoUnit::WriteTradeOffer(int flag, CCoder& coder) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr) return 0;
  // A nonzero flag leaves both bags out. This method writes no mark for that, so the reading side
  // must know which form it receives.
  if (flag == 0) {
    offer->m_mainBag.WriteMessage(coder);
    offer->m_bag2.WriteMessageBits(coder);
  }
  WriteWorn(coder, offer->m_awBodyIds, offer->m_awEquipIds, offer->m_awEquipCounts, offer->m_body, offer->m_equip,
            offer->m_aEquipCreatures);
  if (offer->m_byAfterCreatures) {
    // The byte 1 or 0 tells the reader whether a companion set follows before the grid.
    coder.PutU8(1);
    WriteWorn(coder, offer->m_awCompanionBodyIds, offer->m_awCompanionEquipIds, offer->m_awCompanionEquipCounts,
              offer->m_companionBody, offer->m_companionEquip, nullptr);
  } else {
    coder.PutU8(0);
  }
  // Every grid slot is sent, empty ones too, at a fixed 12 bytes: three 16-bit values, two bytes
  // and a 32-bit count.
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    const OfferGridEntry& e = offer->m_aGrid[s];
    coder.PutU16(e.defId);
    coder.PutU16(e.target);
    coder.PutU16(e.anchor);
    coder.PutU8(e.byte);
    coder.PutU8(e.destination);
    coder.PutI32(offer->m_aiGridCounts[s]);
  }
  // Overflow is tested only once, at the end, so after an answer of 0 the coder may hold a partial
  // message that must not be used.
  return coder.m_bOverflow ? 0 : 1;
}

// Checks the offer passed in, not m_pTradeOffer, against this unit's live items. The first entry
// that fails ends the check with 0; an empty grid passes.
int BCVoUnit::CheckTradeOfferItems(BSP2PTradeOffer* offer) {
  if (offer == nullptr) return 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    const OfferGridEntry& e = offer->m_aGrid[s];
    if (e.defId == 0) continue;
    const int count = offer->m_aiGridCounts[s];
    BCVoObject* worn = nullptr;
    switch (e.destination) {
      case PENDING_TO_MAIN_BAG:
      case PENDING_TO_SECOND_BAG: {
        BCInvBag* bag = e.destination == PENDING_TO_MAIN_BAG ? GetInvBag() : GetInvBag3();
        // A bag item must match in id, position and count. The continue then moves on to the next
        // grid slot, past the worn-item test after the switch.
        if (bag == nullptr || !bag->IsItemAt(e.defId, e.target, e.anchor, count)) return 0;
        continue;
      }
      // The target is range-checked before it is used as an index; one out of range gives null and
      // fails the test after the switch.
      case PENDING_TO_BODY: worn = e.target <= 10 ? m_hBodyCompo[e.target].GetBodyCompo() : nullptr; break;
      case PENDING_TO_EQUIP: worn = e.target < 23 ? m_hEquip[e.target].GetEquipment() : nullptr; break;
      case PENDING_TO_COMPANION_BODY:
      case PENDING_TO_COMPANION_EQUIP: {
        BCVoUnit* companion = PresentCompanion(this);
        // An entry taken from a companion that has since gone fails the whole offer.
        if (companion == nullptr) return 0;
        if (e.destination == PENDING_TO_COMPANION_BODY)
          worn = e.target <= 10 ? companion->m_hBodyCompo[e.target].GetBodyCompo() : nullptr;
        else
          worn = e.target < 23 ? companion->m_hEquip[e.target].GetEquipment() : nullptr;
        break;
      }
      default: return 0;
    }
    // Worn items are compared by slot and definition id.
    if (worn == nullptr || worn->m_iDefId != e.defId) return 0;
  }
  return 1;
}

int BCVoUnit::ResetTradeOffer() {
  if (m_pTradeOffer == nullptr || m_pTradeOffer->m_byFlag == 0) return 0;
  ResetP2PTradeOfferRecord(m_pTradeOffer);
  return 1;
}

// The grid's take moves a count out of a stack: the wrapper takes the
// whole item, a stack's whole count and 1 for any other item.
int BCVoUnit::TakeTradeEquipSlot(int slot) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0 || !BSP2PTradeOffer::IsGridSlot(slot)) return 0;
  int covering = -1;
  // An item can cover several cells, so any cell of it may be given. The slot becomes column and
  // row, and covering receives the slot under which the item's count is stored.
  if (!offer->GetSlotItem(slot % P2P_GRID_COLUMNS, slot / P2P_GRID_COLUMNS, &covering)) return 0;
  const int count = offer->m_aiGridCounts[covering];
  return offer->TakeGridItem(slot, count > 0 ? count : 1);
}

// The grid's put places the whole hand; the count must be what the hand
// holds (1 for an item that does not stack), so a caller's count can
// neither make nor lose units.
int BCVoUnit::AddTradeEquipSlot(int slot, int count) {
  BSP2PTradeOffer* offer = m_pTradeOffer;
  if (offer == nullptr || offer->m_byFlag == 0 || offer->m_pending.defId == 0 || count < 1) return 0;
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(offer->m_pending.defId));
  // An unknown definition is handled like an item that does not stack. With a stack of 30 in the
  // hand, a count of 20 is refused and 30 accepted.
  const int held = def && def->IsStackable() ? offer->m_pending.count : 1;
  if (count != held) return 0;
  return offer->PutPendingInGrid(slot);
}

int BCVoUnit::SetTradeMoney(uint32_t low, uint32_t high) {
  if (m_pTradeOffer == nullptr || m_pTradeOffer->m_byFlag == 0) return 0;
  // Joins the halves of a 64-bit amount: high 1 and low 0 give 4294967296. A high half of
  // 0x80000000 or more turns negative and is refused below.
  const int64_t amount = int64_t((uint64_t(high) << 32) | low);
  // The limit is the money held at the moment of this call; setting the amount does not deduct or
  // reserve it.
  if (amount < 0 || amount > GetMoney()) return 0;
  m_pTradeOffer->m_i64Money = amount;
  return 1;
}

int BCVoUnit::SetTradeConfirm(int value) {
  if (m_pTradeOffer == nullptr || m_pTradeOffer->m_byFlag == 0) return 0;
  // Only the low byte is kept, so 256 would be stored as 0. A new snapshot puts the value back to
  // 0.
  m_pTradeOffer->m_byConfirm = uint8_t(value);
  return 1;
}
