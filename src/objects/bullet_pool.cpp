/*
 * Hands out projectiles from a free-list pool and keeps the doubly linked list that DrawAllBullets
 * walks. The two are separate: taking a projectile from the pool does not list it, and clearing
 * the list frees nothing. A projectile counts as listed when it is the head or has a previous
 * link.
 */
#include "objects/bullet_pool.h"

BCFreeListMgr<BCBullet> g_bcBulletPool;
BCBullet* g_pBulletListHead = nullptr;

void InitBulletPool(int firstBlock, int growth) { g_bcBulletPool.Init(firstBlock, growth, 1); }

int FreeBulletPool() {
  g_bcBulletPool.Release();
  return 1;
}

BCBullet* NewPooledBullet() {
  BCBullet* bullet = g_bcBulletPool.NewInstance();
  if (bullet) bullet->m_byOrigin = BULLET_ORIGIN_POOL;
  return bullet;
}

int IsPooledBullet(const BCBullet* bullet) {
  // Used blocks may lie apart, so the search counts them and stops after the last: with blocks 0
  // and 3 in use it ends at 3.
  for (int i = 0, seen = 0; i < MAX_FREE_LIST_BLOCKS && seen < g_bcBulletPool.GetUsedBlockCount(); ++i) {
    const BCFreeList<BCBullet>& block = g_bcBulletPool.GetBlock(i);
    if (!block.IsUsed()) continue;
    ++seen;
    if (block.Contains(bullet)) return 1;
  }
  return 0;
}

void PushBulletList(BCBullet* bullet) {
  if (bullet == nullptr || bullet == g_pBulletListHead || bullet->m_pListPrev != nullptr) return;
  bullet->m_pListPrev = nullptr;
  bullet->m_pListNext = g_pBulletListHead;
  if (g_pBulletListHead) g_pBulletListHead->m_pListPrev = bullet;
  g_pBulletListHead = bullet;
}

void RemoveBulletList(BCBullet* bullet) {
  if (bullet == nullptr) return;
  if (bullet != g_pBulletListHead && bullet->m_pListPrev == nullptr) return;
  if (bullet->m_pListPrev)
    bullet->m_pListPrev->m_pListNext = bullet->m_pListNext;
  else
    g_pBulletListHead = bullet->m_pListNext;
  if (bullet->m_pListNext) bullet->m_pListNext->m_pListPrev = bullet->m_pListPrev;
  // A leftover previous link would make PushBulletList refuse this projectile later.
  bullet->m_pListPrev = nullptr;
  bullet->m_pListNext = nullptr;
}

void ClearBulletList() {
  BCBullet* bullet = g_pBulletListHead;
  while (bullet) {
    // Read before the links are cleared, or the walk would end here.
    BCBullet* next = bullet->m_pListNext;
    bullet->m_pListPrev = nullptr;
    bullet->m_pListNext = nullptr;
    bullet = next;
  }
  g_pBulletListHead = nullptr;
}

int CountBulletList() {
  int n = 0;
  for (BCBullet* bullet = g_pBulletListHead; bullet; bullet = bullet->m_pListNext) ++n;
  return n;
}
