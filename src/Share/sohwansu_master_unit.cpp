/*
 * Follows the unit's stored master handle and gives null wherever a step yields nothing.
 */
#include "Share/sohwansu_master_unit.h"

#include "Share/unit/vo_unit.h"

BCVoUnit* GetSohwansuMasterUnit(BCVoUnit* unit) {
  BCVoObject* master = unit ? unit->m_hSohwanMaster.Get() : nullptr;
  return master ? master->AsUnit() : nullptr;
}
