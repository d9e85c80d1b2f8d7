#include "Share/owner_player_data_flag.h"

#include "Share/unit/vo_unit.h"
#include "rules/tables/unit_pd.h"

uint8_t GetOwnerPlayerDataFlag(BCVoUnit* unit) {
  // A rider chain or a master chain could loop through bad links from the
  // server; no real chain is longer than a few steps.
  for (int step = 0; unit && step < 16; ++step) {
    BCVoObject* next = nullptr;
    if (unit->IsRiding()) {
      next = unit->m_hMount.Get();
    } else if (unit->GetClass() == 5) {
      next = unit->m_hSohwanMaster.Get();
    } else {
      return unit->m_unitPD ? unit->m_unitPD->m_byOwnerFlag : 0;
    }
    unit = next ? next->AsUnit() : nullptr;
  }
  return 0;
}
