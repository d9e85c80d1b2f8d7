// The pool every unit comes from: a locked BCFreeListMgr of units built by
// the default constructor, 2000 in block 0 at start-up and 100 in each
// later block. Between zones the pool is reset: every unit still in use is
// invalidated first (so it frees what it owns), then every block's free
// stack is rebuilt; nothing is destroyed.
#pragma once

#include "core/pool/free_list_mgr.h"

class BCVoUnit;

inline constexpr int UNIT_POOL_FIRST_BLOCK = 2000;
inline constexpr int UNIT_POOL_GROWTH = 100;

extern BCFreeListMgr<BCVoUnit> g_unitPool;

// Turns the lock on and makes block 0 (start-up). 1, or 0 when block 0
// could not be made (logged; start-up goes on).
int InitUnitPool(int firstBlock = UNIT_POOL_FIRST_BLOCK, int growth = UNIT_POOL_GROWTH);
// Between zones: invalidates the live units, then frees every unit.
void ResetUnitPool();
// Frees every block (process end and tests).
void FreeUnitPool();
// A unit from the pool, or null when it is exhausted (the pool logs it).
BCVoUnit* NewUnitFromPool();
// 1 when the unit lies in one of the pool's blocks.
int IsPooledUnit(const BCVoUnit* unit);
