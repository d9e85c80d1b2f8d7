// Completing a player-to-player trade on the server's side: both offers
// checked, every offered item of both sides placed on trial in the
// receiver's bags (the reservation layer of the fit tests) before anything
// moves, then the items and the money exchanged and the exchange written
// to the game log. A trade that cannot place everything is refused with
// both units, their bags and their money as they were.
#include <cinttypes>
#include <memory>
#include <vector>

#include "Share/owner_player_data_flag.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/files/error_log.h"
#include "core/util/tab_logger.h"
#include "objects/inst_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/p2p_trade_offer.h"
#include "rules/tables/unit_money_audit.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/unit_trade_completion.h"

using namespace unit_server;

namespace {

// The companion of a trade side: present and not gone.
BCVoUnit* TradeCompanion(BCVoUnit* unit) {
  if (!unit->HasCompanion()) return nullptr;
  BCVoUnit* companion = unit->GetCompanionUnit();
  return companion && companion != unit && companion->m_byState != VO_STATE_GONE ? companion : nullptr;
}

BCInvBag* SourceBag(BCVoUnit* unit, int kind) {
  if (unit->m_unitPD == nullptr) return nullptr;
  BCInvBag* bag = kind == PENDING_TO_SECOND_BAG ? &unit->m_unitPD->m_bag2 : &unit->m_unitPD->m_mainBag;
  return bag->HasArrays() ? bag : nullptr;
}

// The worn object a slot of source kind 1 to 4 names, null when none.
BCVoObject* WornSource(BCVoUnit* unit, int kind, int position) {
  BCVoUnit* owner =
      (kind == PENDING_TO_COMPANION_BODY || kind == PENDING_TO_COMPANION_EQUIP) ? TradeCompanion(unit) : unit;
  if (owner == nullptr) return nullptr;
  const bool body = kind == PENDING_TO_BODY || kind == PENDING_TO_COMPANION_BODY;
  if (body) return position >= 0 && position < UNIT_BODY_SLOTS ? owner->m_hBodyCompo[position].GetBodyCompo() : nullptr;
  return position >= 0 && position < UNIT_EQUIP_SLOTS ? owner->m_hEquip[position].GetEquipment() : nullptr;
}

// One offered item on its way: where it comes from, the object that
// travels (a made part of a stack for a split), and where it goes.
struct Transfer {
  int slot = 0;
  int kind = 0;
  int position = 0;
  int anchor = 0;
  int count = 0;
  int defId = 0;
  BCVoObject* source = nullptr;  // the object in the giver's bag or slot
  BCVoObject* split = nullptr;   // made now for part of a stack, else null
  BCInvBag* targetBag = nullptr;
  int targetCell = -1;  // -1: merges into a stack of its id in targetBag
};

// Whether the receiver offers items of the id out of the bag: such a stack
// may be gone once the trade has taken it, so nothing is planned into it.
bool OffersFromBag(BSP2PTradeOffer* offer, int id, int kind) {
  for (const OfferGridEntry& e : offer->m_aGrid)
    if (e.defId == id && e.destination == kind) return true;
  return false;
}

// The receiver's bag holds a stack of the id that will still be there.
bool StackStays(BCInvBag* bag, int id, BSP2PTradeOffer* ownOffer, int kind, const std::vector<Transfer>& planned) {
  if (bag == nullptr) return false;
  for (const Transfer& t : planned)
    if (t.targetBag == bag && t.defId == id) return true;
  return bag->FindItemObject(id) != nullptr && !OffersFromBag(ownOffer, id, kind);
}

bool Reserve(BCInvBag* bag, BCVoObject* item, Transfer& t) {
  if (bag == nullptr) return false;
  const int w = GetItemCellWidth(item), h = GetItemCellHeight(item);
  int cell = 0;
  if (!bag->FindFreeCell(w, h, &cell) || !bag->ReserveArea(w, h, cell)) return false;
  t.targetBag = bag;
  t.targetCell = cell;
  return true;
}

// Plans the receiving side's placement of every transfer by the rules of
// the put: unrestricted items into the main bag, stacks onto a stack of
// their id, others into the second bag first. False when one has no place.
bool PlanPlacement(BCVoUnit* receiver, BSP2PTradeOffer* receiverOffer, std::vector<Transfer>& transfers) {
  BCInvBag* main = SourceBag(receiver, PENDING_TO_MAIN_BAG);
  BCInvBag* second = SourceBag(receiver, PENDING_TO_SECOND_BAG);
  if (main) main->ClearReserved();
  if (second) second->ClearReserved();
  std::vector<Transfer> planned;
  bool ok = main != nullptr;
  for (Transfer& t : transfers) {
    if (!ok) break;
    BCVoObject* item = t.split ? t.split : t.source;
    const bool stackable = IsItemStackable(item) != 0;
    auto merge = [&](BCInvBag* bag, int kind) {
      if (!stackable || !StackStays(bag, t.defId, receiverOffer, kind, planned)) return false;
      t.targetBag = bag;
      t.targetCell = -1;
      return true;
    };
    if (TradeKind(item) == 0)
      ok = merge(main, PENDING_TO_MAIN_BAG) || Reserve(main, item, t);
    else
      ok = merge(main, PENDING_TO_MAIN_BAG) || merge(second, PENDING_TO_SECOND_BAG) || Reserve(second, item, t) ||
           Reserve(main, item, t);
    if (ok) planned.push_back(t);
  }
  if (main) main->ClearReserved();
  if (second) second->ClearReserved();
  return ok;
}

void DropSplits(std::vector<Transfer>& transfers) {
  for (Transfer& t : transfers)
    if (t.split) {
      t.split->LeaveWorld();
      t.split = nullptr;
    }
}

// What the giver's offer moves: every slot resolved to its object without
// taking it. False (nothing made or changed) when a slot names an unknown
// source kind, an item that is not there or one that may not leave.
bool CollectTransfers(BCVoUnit* giver, BSP2PTradeOffer* offer, std::vector<Transfer>& out) {
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    const OfferGridEntry& e = offer->m_aGrid[s];
    if (e.defId == 0) continue;
    Transfer t;
    t.slot = s;
    t.kind = e.destination;
    t.position = e.target;
    t.anchor = e.anchor;
    t.count = offer->m_aiGridCounts[s];
    t.defId = e.defId;
    if (t.kind == PENDING_TO_MAIN_BAG || t.kind == PENDING_TO_SECOND_BAG) {
      BCInvBag* bag = SourceBag(giver, t.kind);
      if (bag == nullptr) {
        if (t.kind == PENDING_TO_SECOND_BAG) continue;  // the take skips it
        DropSplits(out);
        return false;
      }
      t.source = bag->GetItemObjectAt(t.position);
      if (t.source == nullptr || t.source->m_iDefId != t.defId) {
        DropSplits(out);
        return false;
      }
      if (IsItemStackable(t.source)) {
        if (t.count <= 0) continue;  // the bag gives nothing for it
        if (t.count < GetItemCount(t.source)) {
          t.split = g_bcInstMgr.CreateInstance(t.defId);
          if (t.split == nullptr) {
            DropSplits(out);
            return false;
          }
          SetItemCount(t.split, t.count);
        }
      }
    } else if (t.kind >= PENDING_TO_BODY && t.kind <= PENDING_TO_COMPANION_EQUIP) {
      t.source = WornSource(giver, t.kind, t.position);
      if (t.source == nullptr) {
        const bool companion = t.kind == PENDING_TO_COMPANION_BODY || t.kind == PENDING_TO_COMPANION_EQUIP;
        if (companion && TradeCompanion(giver) == nullptr) continue;  // the take skips it
        DropSplits(out);
        return false;
      }
      if (t.source->IsInventoryItem() == 0) {
        DropSplits(out);
        return false;
      }
    } else {
      DropSplits(out);
      return false;
    }
    out.push_back(t);
  }
  return true;
}

// Takes one planned object out of the giver: the object that travels.
BCVoObject* TakeOut(BCVoUnit* giver, Transfer& t) {
  if (t.kind == PENDING_TO_MAIN_BAG || t.kind == PENDING_TO_SECOND_BAG) {
    BCVoObject* taken = nullptr;
    if (!SourceBag(giver, t.kind)->ClearInventoryP2PTrade(t.defId, t.position, t.anchor, t.count, &taken)) {
      // Nothing left the bag: the made part of the stack must not appear.
      WriteErrorLog("BCVoUnit::CompleteP2PTrade[%d,%d] ITEM NOT TAKEN", t.defId, t.position);
      if (t.split) t.split->LeaveWorld();
      t.split = nullptr;
      return nullptr;
    }
    return t.split ? t.split : taken;
  }
  BCVoUnit* owner =
      (t.kind == PENDING_TO_COMPANION_BODY || t.kind == PENDING_TO_COMPANION_EQUIP) ? TradeCompanion(giver) : giver;
  const bool body = t.kind == PENDING_TO_BODY || t.kind == PENDING_TO_COMPANION_BODY;
  return body ? owner->ClearCompo(t.position) : owner->ClearEquip(t.position);
}

void PlaceIn(Transfer& t, BCVoObject* item) {
  if (item == nullptr) return;
  if (item->IsPlaced()) item->DetachFromWorld();
  if (t.targetCell < 0) {
    t.targetBag->AddItemStacking(item, 0);
    return;
  }
  t.targetBag->PutItemAt(item, t.targetCell);
  t.targetBag->MarkCellDirty(t.targetCell, 1);
}

int Refuse(int* outResult, int code) {
  if (outResult) *outResult = code;
  return 0;
}

}  // namespace

void ResetP2PTradeOfferRecord(BSP2PTradeOffer* offer) {
  if (offer && offer->m_pending.defId != 0) offer->PlacePending();
}

int BCVoUnit::CompleteP2PTrade(BCVoUnit* other, int* outResult) {
  BCVoUnit* a = this;
  BCVoUnit* b = other;
  if (b == nullptr || b == a || a->m_pTradeOffer == nullptr || b->m_pTradeOffer == nullptr) return Refuse(outResult, 0);
  if (a->m_byState != VO_STATE_ACTIVE || b->m_byState != VO_STATE_ACTIVE || a->m_bActionLock || b->m_bActionLock ||
      (a->m_uFlags & 0x4u) == 0 || (a->m_uFlags & 0x20u) != 0 || a->GetTradeOfferState() == 0 ||
      b->GetTradeOfferState() == 0)
    return Refuse(outResult, 0);

  auto copyA = std::make_unique<BSP2PTradeOffer>();
  auto copyB = std::make_unique<BSP2PTradeOffer>();
  copyA->InitBags();
  copyB->InitBags();
  ResetP2PTradeOfferRecord(a->m_pTradeOffer);
  ResetP2PTradeOfferRecord(b->m_pTradeOffer);
  // The offers' bags are record views (the snapshot of the unit's bags).
  a->m_pTradeOffer->CopyTo(copyA.get(), 1);
  b->m_pTradeOffer->CopyTo(copyB.get(), 1);

  const int64_t moneyA = copyA->m_i64Money;
  const int64_t moneyB = copyB->m_i64Money;
  if (moneyA < 0 || moneyB < 0 || moneyA > a->GetMoney() || moneyB > b->GetMoney()) return Refuse(outResult, 0);
  if (!copyA->AllSlotsAccepted(copyB.get())) return Refuse(outResult, 1);
  if (!copyB->AllSlotsAccepted(copyA.get())) return Refuse(outResult, 2);
  if (!a->CheckTradeOfferItems(copyA.get()) || !b->CheckTradeOfferItems(copyB.get())) return Refuse(outResult, 0);

  // Every item of both sides placed on trial before anything moves.
  std::vector<Transfer> fromA, fromB;
  if (!CollectTransfers(a, copyA.get(), fromA)) return Refuse(outResult, 0);
  if (!CollectTransfers(b, copyB.get(), fromB)) {
    DropSplits(fromA);
    return Refuse(outResult, 0);
  }
  if (!PlanPlacement(a, copyA.get(), fromB) || !PlanPlacement(b, copyB.get(), fromA)) {
    DropSplits(fromA);
    DropSplits(fromB);
    return Refuse(outResult, 0);
  }

  // The money first: after the checks a take cannot fail, and were it to,
  // nothing has moved yet.
  const int flagA = GetOwnerPlayerDataFlag(a), flagB = GetOwnerPlayerDataFlag(b);
  if (!a->MinusMoneyAmount(moneyA, flagA)) {
    WriteErrorLog("Call MinusMoneyAmount Error3");
    DropSplits(fromA);
    DropSplits(fromB);
    return Refuse(outResult, 0);
  }
  if (!b->MinusMoneyAmount(moneyB, flagB)) {
    WriteErrorLog("Call MinusMoneyAmount Error4");
    a->PlusMoneyAmount(moneyA, flagA);
    DropSplits(fromA);
    DropSplits(fromB);
    return Refuse(outResult, 0);
  }

  std::vector<BCVoObject*> takenA, takenB;
  for (Transfer& t : fromA) takenA.push_back(TakeOut(a, t));
  for (Transfer& t : fromB) takenB.push_back(TakeOut(b, t));
  for (size_t i = 0; i < fromB.size(); ++i) PlaceIn(fromB[i], takenB[i]);
  for (size_t i = 0; i < fromA.size(); ++i) PlaceIn(fromA[i], takenA[i]);

  ReportMoneyChange(a, moneyA, MONEY_TAKEN, MONEY_REASON_TRADE_PAID);
  ReportMoneyChange(b, moneyB, MONEY_TAKEN, MONEY_REASON_TRADE_PAID);
  g_bcGameLog.WriteRecord(b->GetNickName(), a->GetNickName(), "TK_MO", "%" PRId64 ",%" PRId64, moneyA, b->GetMoney());
  a->PlusMoneyAmount(moneyB, flagA);
  ReportMoneyChange(a, moneyB, MONEY_GIVEN, MONEY_REASON_TRADE_RECEIVED);
  b->PlusMoneyAmount(moneyA, flagB);
  ReportMoneyChange(b, moneyA, MONEY_GIVEN, MONEY_REASON_TRADE_RECEIVED);
  g_bcGameLog.WriteRecord(a->GetNickName(), b->GetNickName(), "TK_MO", "%" PRId64 ",%" PRId64, moneyB, a->GetMoney());
  a->m_dwPDDirty |= 0x2u;
  b->m_dwPDDirty |= 0x2u;
  return 1;
}

int BCVoUnit::TakeP2PTradeItems(BSP2PTradeOffer* offer, int* outCount, BCVoObject** outList) {
  if (outCount) *outCount = 0;
  if (offer == nullptr || outList == nullptr) return 0;
  // Every source kind is checked before the first item leaves its place.
  for (const OfferGridEntry& e : offer->m_aGrid)
    if (e.defId != 0 && e.destination > PENDING_TO_SECOND_BAG) return 0;
  if (SourceBag(this, PENDING_TO_MAIN_BAG) == nullptr) return 0;
  int n = 0;
  for (int s = 0; s < P2P_GRID_SLOTS; ++s) {
    const OfferGridEntry& e = offer->m_aGrid[s];
    if (e.defId == 0) continue;
    BCVoObject* item = nullptr;
    if (e.destination == PENDING_TO_MAIN_BAG || e.destination == PENDING_TO_SECOND_BAG) {
      BCInvBag* bag = SourceBag(this, e.destination);
      if (bag == nullptr) continue;
      BCVoObject* taken = nullptr;
      if (!bag->ClearInventoryP2PTrade(e.defId, e.target, e.anchor, offer->m_aiGridCounts[s], &taken)) continue;
      item = taken;
      if (item == nullptr) {
        item = g_bcInstMgr.CreateInstance(e.defId);
        if (item) SetItemCount(item, offer->m_aiGridCounts[s]);
      }
    } else {
      BCVoUnit* owner = e.destination >= PENDING_TO_COMPANION_BODY ? TradeCompanion(this) : this;
      if (owner == nullptr) continue;
      const bool body = e.destination == PENDING_TO_BODY || e.destination == PENDING_TO_COMPANION_BODY;
      item = body ? owner->ClearCompo(e.target) : owner->ClearEquip(e.target);
    }
    if (item) outList[n++] = item;
  }
  if (outCount) *outCount = n;
  return 1;
}

int BCVoUnit::PutP2PTradeItems(BCVoUnit* /*giver*/, int count, BCVoObject** list) {
  if (m_unitPD == nullptr) return 0;
  BCInvBag& main = m_unitPD->m_mainBag;
  BCInvBag& second = m_unitPD->m_bag2;
  int placedAll = 1;
  for (int i = 0; i < count && list; ++i) {
    BCVoObject* item = list[i];
    if (item == nullptr) continue;
    int placed = 0;
    int cell = 0;
    const int w = GetItemCellWidth(item), h = GetItemCellHeight(item);
    if (TradeKind(item) == 0) {
      placed = main.AddItemObject(item);
    } else if (IsItemStackable(item) && main.FindItemObject(item->m_iDefId)) {
      placed = main.AddItemObject(item);
    } else if (IsItemStackable(item) && second.HasArrays() && second.FindItemObject(item->m_iDefId)) {
      placed = second.AddItemObject(item);
    } else if (second.HasArrays() && second.FindFreeCell(w, h, &cell)) {
      placed = second.AddItemObject(item);
    } else if (main.HasArrays() && main.FindFreeCell(w, h, &cell)) {
      placed = main.AddItemObject(item);
    }
    if (!placed) {
      // The object stays with the caller, which learns of it by the answer.
      WriteErrorLog("BCVoUnit::PutP2PTradeItems[%d,%d] NO PLACE", item->m_iDefId, m_iDefId);
      placedAll = 0;
    }
  }
  return placedAll;
}
