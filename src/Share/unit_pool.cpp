/*
 * Keeps one file-local pool of units behind plain functions, so callers never touch the free list
 * itself.
 */
#include "Share/unit_pool.h"

#include "Share/vo_unit.h"
#include "core/pool/free_list_mgr.h"

namespace {
BCFreeListMgr<BCVoUnit> g_bcUnitPool;
}  // namespace

void InitUnitPool(int firstBlock, int growth) { g_bcUnitPool.Init(firstBlock, growth, 1); }

int FreeUnitPool() {
  g_bcUnitPool.Release();
  return 1;
}

BCVoUnit* NewUnitFromPool() { return g_bcUnitPool.NewInstance(); }

int GiveUnitToPool(BCVoUnit* unit) { return g_bcUnitPool.FreeInstance(unit); }

int IsPooledUnit(const BCVoUnit* unit) {
  // Unused blocks may lie between used ones, so they are skipped, and the search ends once every
  // used block was seen.
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < g_bcUnitPool.GetUsedBlockCount(); ++i) {
    const BCFreeList<BCVoUnit>& block = g_bcUnitPool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    if (block.Contains(unit)) return 1;
  }
  return 0;
}
