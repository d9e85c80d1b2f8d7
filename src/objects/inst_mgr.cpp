#include "objects/inst_mgr.h"

#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"

BCInstMgr g_bcInstMgr;

void BCInstMgr::RefreshAll() { NotePlaceholderCall("BCInstMgr::RefreshAll"); }

int BCInstMgr::DropOutOfRange() {
  NotePlaceholderCall("BCInstMgr::DropOutOfRange");
  return g_bcMyUnit.GetUnit() != nullptr;
}
