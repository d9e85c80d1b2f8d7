#include "objects/inst_mgr.h"

#include "objects/my_unit_holder.h"

BCInstMgr g_bcInstMgr;

void BCInstMgr::RefreshAll() { ++m_iRefreshCalls; }

int BCInstMgr::DropOutOfRange() {
  ++m_iDropCalls;
  return g_bcMyUnit.GetUnit() != nullptr;
}
