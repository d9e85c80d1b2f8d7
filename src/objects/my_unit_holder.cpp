#include "objects/my_unit_holder.h"

#include "Share/vo_unit.h"
#include "objects/control_unit_sel.h"

BCMyUnitHolder g_bcMyUnit;

BCVoUnit* BCMyUnitHolder::GetAsUnit() const { return m_pUnit ? m_pUnit->AsUnit() : nullptr; }

int BCMyUnitHolder::SetUnit(BCVoUnit* unit) {
  m_pUnit = unit;
  g_bcControlUnitSel.Select(unit);
  return 1;
}

int BCMyUnitHolder::ClearUnit() {
  m_pUnit = nullptr;
  return 0;
}
