// Shared by the fuzz targets that register objects: the registry emptied
// after each input as at a zone change.
#pragma once

#include "objects/inst_mgr.h"

namespace fuzz {

// Emptied, then made again: emptying alone keeps the indices it handed out
// and the counts, so the next inputs would get other indices, every scan
// would walk the whole table (the counts never reached), and after some
// thousand inputs the table would be full and refuse every unit.
inline void ResetRegistry() {
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  g_bcInstMgr.Init();
}

}  // namespace fuzz
