/*
 * Holds the one global pool of body parts and its start-up, teardown and membership test.
 */
#include "objects/body_compo_pool.h"

BCFreeListMgr<BCBodyCompo> g_bcBodyCompoPool;

void InitBodyCompoPool(int firstBlock, int growth) { g_bcBodyCompoPool.Init(firstBlock, growth, 1); }

int FreeBodyCompoPool() {
  g_bcBodyCompoPool.Release();
  return 1;
}

int IsPooledBodyCompo(const BCBodyCompo* part) {
  // Used blocks may lie between unused ones; seen ends the scan once all were visited.
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < g_bcBodyCompoPool.GetUsedBlockCount(); ++i) {
    const BCFreeList<BCBodyCompo>& block = g_bcBodyCompoPool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    if (block.Contains(part)) return 1;
  }
  return 0;
}
