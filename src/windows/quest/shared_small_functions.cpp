#include "windows/quest/shared_small_functions.h"

#include "Share/vo_unit.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"

namespace {
constexpr uint32_t kLimitBitA = 0x80;
constexpr uint32_t kLimitBitB = 0x100;
constexpr int32_t kLimitAmountA = 840;
constexpr int32_t kLimitAmountB = 400;
constexpr uint32_t kLimitTimeLeft = 10;
}  // namespace

bool IsCharonLandZone(int zone) { return zone == 29 || zone == 33 || zone == 43; }

bool IsItemUseLimitReached() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return false;
  if ((unit->m_dwStatus4 & (kLimitBitA | kLimitBitB)) != (kLimitBitA | kLimitBitB)) return false;
  const int32_t amountA = unit->m_unitPD ? unit->m_unitPD->m_iStatus4Value : 0;
  return amountA >= kLimitAmountA && unit->m_iEffectValue7 >= kLimitAmountB &&
         unit->GetStatusTime4(kLimitBitA) > kLimitTimeLeft;
}
