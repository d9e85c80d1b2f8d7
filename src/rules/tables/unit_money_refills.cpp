// The unit's money operations of the server-side rules: buying ammunition
// into a worn ammunition item and paying money into and out of the
// warehouse. Every check comes before the first change; a money take that
// fails is refused with nothing changed. Each change is reported to the
// audit hook and the warehouse moves write a line into the game log.
#include <cinttypes>
#include <cstdint>

#include "Share/owner_player_data_flag.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/vo_unit_server_values.h"
#include "core/files/error_log.h"
#include "core/util/tab_logger.h"
#include "objects/equipment.h"
#include "rules/tables/unit_money_audit.h"
#include "rules/tables/unit_pd.h"
#include "rules/tables/unit_rule_functions.h"

using namespace unit_server;

namespace {

constexpr int kAmmoCountLimit = 0x7FFF;
constexpr int kAmmoNoRefill = 0x7FFFFFFF;
// The shared rule source the money error lines name.
constexpr const char* kRuleSource = "vounit2";

enum AmmoPick { AMMO_SELECTED, AMMO_WORN };

BCEquipment* PickAmmo(BCVoUnit* unit, AmmoPick pick) {
  if (pick == AMMO_SELECTED) return unit->GetSelectedEquip();
  BCVoObjectDef* defs[1] = {};
  if (unit->GetBulletDefs(defs, 1) < 1) return nullptr;
  return unit->FindWornItemOfDef(defs[0]);
}

int Refill(BCVoUnit* unit, int itemId, int amount, BCVoUnit* payer, AmmoPick pick) {
  if (unit->m_byState != VO_STATE_ACTIVE) return 0;
  if (payer == nullptr) payer = unit;
  BCEquipment* item = PickAmmo(unit, pick);
  if (item == nullptr || item->m_iDefId != itemId) return 0;
  BCVoObjectDef* def = ItemDef(item);
  if (def == nullptr) return 0;
  const int count = AmmoCount(item);
  const int64_t price = AmmoPrice(def);
  const int packSize = AmmoPackSize(def);
  if (count == kAmmoNoRefill || price == 0) return 0;
  // A definition without a pack size cannot price a refill.
  if (packSize == 0) return 0;
  const int64_t added = amount == -1 ? int64_t(packSize) : int64_t(amount);
  if (int64_t(count) + added > kAmmoCountLimit) return 0;
  const int64_t cost = price * added / packSize;
  if (cost <= 0 || cost > payer->GetMoney()) return 0;
  if (!payer->MinusMoneyAmount(cost, GetOwnerPlayerDataFlag(payer))) {
    WriteErrorLog("MinusMoneyAmount Error[%d,%s]", __LINE__, kRuleSource);
    return 0;
  }
  SetAmmoCount(item, int(count + added));
  unit->m_bEquipDirty = 1;
  ReportMoneyChange(payer, cost, MONEY_TAKEN, MONEY_REASON_AMMO_REFILL);
  return 1;
}

// The warehouse operations' common refusals.
bool WarehouseUsable(BCVoUnit* unit, int64_t amount) {
  return unit->m_byState != VO_STATE_GONE && unit->m_bActionLock == 0 && (unit->m_uFlags & 0x4u) != 0 &&
         (unit->m_uFlags & 0x20u) == 0 && amount >= 0 && unit->m_unitPD != nullptr;
}

}  // namespace

int ReportMoneyChange(BCVoUnit* unit, int64_t amount, int direction, int reason) {
  // The server's audit record: the unit's audit values, name, amount, money
  // after the change, direction and reason. The client keeps none.
  OnMoneyAudit(AuditFieldA(), AuditFieldB(), AuditFieldC(), unit ? unit->GetNickName() : "", amount,
               unit ? unit->GetMoney() : 0, direction, reason);
  return ServerAuditStub(reason);
}

int BCVoUnit::RefillSelectedAmmo(int itemId, int amount, BCVoUnit* payer) {
  return Refill(this, itemId, amount, payer, AMMO_SELECTED);
}

int BCVoUnit::RefillWornAmmo(int itemId, int amount, BCVoUnit* payer) {
  return Refill(this, itemId, amount, payer, AMMO_WORN);
}

int BCVoUnit::RefillCompanionSelectedAmmo(int itemId, int amount) {
  if (m_byState != VO_STATE_ACTIVE || !HasCompanion()) return 0;
  BCVoUnit* companion = GetCompanionUnit();
  if (companion == nullptr || companion == this) return 0;
  companion->RefillSelectedAmmo(itemId, amount, this);
  return 1;
}

int BCVoUnit::RefillCompanionWornAmmo(int itemId, int amount) {
  if (m_byState != VO_STATE_ACTIVE || !HasCompanion()) return 0;
  BCVoUnit* companion = GetCompanionUnit();
  if (companion == nullptr || companion == this) return 0;
  companion->RefillWornAmmo(itemId, amount, this);
  return 1;
}

void BCVoUnit::DepositChangoMoney(int64_t amount) {
  if (!WarehouseUsable(this, amount) || amount > GetMoney()) return;
  BCChangoInv& chango = m_unitPD->m_chango;
  // The warehouse sum must stay a 64-bit amount.
  if (amount > INT64_MAX - chango.m_i64Money) return;
  if (!MinusMoneyAmount(amount, GetOwnerPlayerDataFlag(this))) {
    WriteErrorLog("MinusMoneyAmount Error[%d,%s]", __LINE__, kRuleSource);
    return;
  }
  chango.SetMoney(chango.m_i64Money + amount);
  ReportMoneyChange(this, amount, MONEY_TAKEN, MONEY_REASON_DEPOSIT);
  g_bcGameLog.WriteRecord(GetNickName(), "", "AD_MO_2_C", "%" PRId64 ",%" PRId64 ",%" PRId64, amount, chango.m_i64Money,
                          GetMoney());
  m_dwPDDirty |= 0x4u;
}

void BCVoUnit::WithdrawChangoMoney(int64_t amount) {
  if (!WarehouseUsable(this, amount)) return;
  BCChangoInv& chango = m_unitPD->m_chango;
  if (amount > chango.m_i64Money) return;
  PlusMoneyAmount(amount, GetOwnerPlayerDataFlag(this));
  ReportMoneyChange(this, amount, MONEY_GIVEN, MONEY_REASON_WITHDRAWAL);
  chango.SetMoney(chango.m_i64Money - amount);
  g_bcGameLog.WriteRecord(GetNickName(), "", "GT_MO_F_C", "%" PRId64 ",%" PRId64 ",%" PRId64, amount, chango.m_i64Money,
                          GetMoney());
  m_dwPDDirty |= 0x4u;
}
