// The pool every fired projectile comes from (locked: blocks of 500 growing
// by 100) and the list of live projectiles, drawn once per frame.
#pragma once

#include "core/pool/free_list_mgr.h"
#include "objects/bullet.h"

extern BCFreeListMgr<BCBullet> g_bcBulletPool;
// The head of the list of live projectiles (null when empty).
extern BCBullet* g_pBulletListHead;

// Start-up: the first block of firstBlock projectiles, then blocks of growth.
void InitBulletPool(int firstBlock, int growth);
// Frees every block (zone teardown). 1.
int FreeBulletPool();
// A projectile from the pool, marked as pooled; null when none can be made.
BCBullet* NewPooledBullet();
// 1 when the projectile lies in one of the pool's blocks.
int IsPooledBullet(const BCBullet* bullet);

// Puts the projectile at the head of the list (a listed one is not added twice).
void PushBulletList(BCBullet* bullet);
// Unlinks the projectile (nothing when it is not listed).
void RemoveBulletList(BCBullet* bullet);
// Empties the list (zone load).
void ClearBulletList();
// How many projectiles the list holds.
int CountBulletList();
