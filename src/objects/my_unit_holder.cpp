/*
 * Keeps the local player's unit pointer and publishes its nickname, or null, on each change.
 * SetUnit also moves the control selection, while Set, Reset and ClearUnit leave it alone.
 */
#include "objects/my_unit_holder.h"

#include "Share/unit/vo_unit.h"
#include "core/state/player_names.h"
#include "objects/control_unit_sel.h"

BCMyUnitHolder g_bcMyUnit;

BCVoUnit* BCMyUnitHolder::GetAsUnit() const { return m_pUnit ? m_pUnit->AsUnit() : nullptr; }

void BCMyUnitHolder::Set(BCVoUnit* unit) {
  m_pUnit = unit;
  PublishPlayerUnitName(unit ? unit->GetNickName() : nullptr);
}

void BCMyUnitHolder::Reset() {
  m_pUnit = nullptr;
  PublishPlayerUnitName(nullptr);
}

int BCMyUnitHolder::SetUnit(BCVoUnit* unit) {
  Set(unit);
  g_bcControlUnitSel.Select(unit);
  return 1;
}

int BCMyUnitHolder::ClearUnit() {
  Reset();
  return 0;
}
