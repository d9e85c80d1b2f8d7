#include "objects/inst_frame_lists.h"

#include "Share/unit/vo_unit.h"
#include "objects/inst_mgr.h"

BCInstFrameLists::BCInstFrameLists() {
  // Every registered unit can reach the name-tag list; reserving the table
  // keeps the per-frame pass free of allocations.
  m_nameTagUnits.reserve(INST_UNIT_TABLE_SIZE);
}

void BCInstFrameLists::Clear() {
  m_iNearUnitCount = 0;
  m_nameTagUnits.clear();
  m_iTranslucentUnitCount = 0;
  m_iOpaqueUnitCount = 0;
  m_iPlacedItemCount = 0;
  m_fixedUnits.clear();
  m_iDrawnUnitCount = 0;
}

int BCInstFrameLists::HoldsCountedStructure(int serverId) const {
  for (const BCVoUnit* unit : m_fixedUnits)
    if (unit->m_iServerId == serverId && unit->m_iDefId >= INST_FIXED_UNIT_DEF_FIRST &&
        unit->m_iDefId <= INST_FIXED_UNIT_DEF_LAST)
      return 1;
  return 0;
}

int IsFixedUnitDefId(int defId) {
  return defId == INST_FIXED_UNIT_DEF || (defId >= INST_FIXED_UNIT_DEF_FIRST && defId <= INST_FIXED_UNIT_DEF_LAST);
}
