/*
 * Sets up and recycles money heaps; a heap that IsPooledMoney rejects is left untouched and
 * answers 0.
 */
#include "objects/money.h"

#include "objects/equipment_pool.h"

int BCMoney::SetupMoney(BCEquipmentDef* def) {
  Setup(def);
  m_iMoney = 0;
  return 1;
}

int BCMoney::Invalidate() {
  BCEquipment::Invalidate();
  return 1;
}

int BCMoney::ReleaseToPool() {
  if (!IsPooledMoney(this)) return 0;
  Invalidate();
  return g_bcMoneyPool.FreeInstance(this);
}
