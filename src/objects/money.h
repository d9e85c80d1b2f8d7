// A heap of money lying on the ground: an item whose stack count is the
// money amount, from a pool of its own.
#pragma once

#include <cstdint>

#include "objects/equipment.h"

class BCMoney : public BCEquipment {
 public:
  BCMoney() = default;
  explicit BCMoney(BCEquipmentDef* def) : BCEquipment(def) {}

  // The item's Setup with the amount cleared. 1.
  int SetupMoney(BCEquipmentDef* def);

  int Invalidate() override;
  int IsMoney() override { return 1; }
  // The low 32 bits are kept.
  void SetMoneyAmount(int64_t amount) override { m_iMoney = int32_t(uint32_t(uint64_t(amount))); }
  int64_t GetMoney() override { return m_iMoney; }
  // Stores n as the amount, without limits.
  void SetItemValueM(int n) override { m_iMoney = n; }
  int ReleaseToPool() override;

  int32_t m_iMoney = 0;
};
