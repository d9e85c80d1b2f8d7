/*
 * Holds the two global pools and answers whether an object came from one by searching the pool's
 * used blocks for its address.
 */
#include "objects/equipment_pool.h"

#include "objects/object_resources.h"

BCFreeListMgr<BCEquipment> g_bcEquipmentPool;
BCFreeListMgr<BCMoney> g_bcMoneyPool;

namespace {
template <typename T>
int IsPooled(const BCFreeListMgr<T>& pool, const T* object) {
  // Used blocks need not be adjacent, so seen counts only those: with blocks 0 and 2 used, index 1
  // is skipped and the scan ends after index 2.
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < pool.GetUsedBlockCount(); ++i) {
    const BCFreeList<T>& block = pool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    if (block.Contains(object)) return 1;
  }
  return 0;
}
}  // namespace

int IsPooledEquipment(const BCEquipment* item) { return IsPooled(g_bcEquipmentPool, item); }
int IsPooledMoney(const BCMoney* money) { return IsPooled(g_bcMoneyPool, money); }

void InitEquipmentPool(int firstBlock, int growth) { g_bcEquipmentPool.Init(firstBlock, growth, 1); }
void InitMoneyPool(int firstBlock, int growth) { g_bcMoneyPool.Init(firstBlock, growth, 1); }

// The result is 1 even when the pool was empty.
int FreeEquipmentPool() {
  g_bcEquipmentPool.Release();
  return 1;
}

int FreeMoneyPool() {
  g_bcMoneyPool.Release();
  return 1;
}
