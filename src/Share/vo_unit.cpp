#include "Share/vo_unit.h"

int IsFishing(const BCVoUnit* unit) {
  return unit && unit->m_iCmdCode == UNIT_CMD_FISHING && unit->m_byCmdState == UNIT_STATE_FISHING;
}
