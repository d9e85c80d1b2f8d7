/*
 * Makes money heaps from g_bcMoneyPool; when the pool gives none, null is returned before any
 * setup.
 */
#include "objects/money_def.h"

#include "objects/equipment_pool.h"

BCMoneyDef::BCMoneyDef(BCVoDefMgr* defMgr, int id) : BCEquipmentDef(defMgr, id) {}

BCMoneyDef::~BCMoneyDef() = default;

BCVoObject* BCMoneyDef::NewInstance() {
  BCMoney* money = g_bcMoneyPool.NewInstance();
  if (money == nullptr) return nullptr;
  money->SetupMoney(this);
  return money;
}
