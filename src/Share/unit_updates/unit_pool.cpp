#include "Share/unit_updates/unit_pool.h"

#include "Share/unit/vo_unit.h"

BCFreeListMgr<BCVoUnit> g_unitPool;

int InitUnitPool(int firstBlock, int growth) { return g_unitPool.Init(firstBlock, growth, 1); }

void ResetUnitPool() {
  // A unit still in use would keep its owned records, and its next
  // InitFromDef would overwrite the pointers: invalidate it first.
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < g_unitPool.GetUsedBlockCount(); ++i) {
    BCFreeList<BCVoUnit>& block = g_unitPool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    // Only the records made so far can be in use.
    for (int k = 0; k < block.GetMadeCount(); ++k) {
      BCVoUnit* unit = block.GetElement(k);
      if (unit->m_dwInitMarker == UNIT_LIVE_MARKER) unit->Invalidate();
    }
  }
  g_unitPool.ResetAll();
}

void FreeUnitPool() { g_unitPool.Release(); }

BCVoUnit* NewUnitFromPool() { return g_unitPool.NewInstance(); }

int IsPooledUnit(const BCVoUnit* unit) {
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < g_unitPool.GetUsedBlockCount(); ++i) {
    const BCFreeList<BCVoUnit>& block = g_unitPool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    if (block.Contains(unit)) return 1;
  }
  return 0;
}
