// The pools items and money heaps come from: both locked (the loader and
// the main thread may both make items), a first block made at start-up,
// further blocks on demand, all freed at zone teardown.
#pragma once

#include "core/pool/free_list_mgr.h"
#include "objects/equipment.h"
#include "objects/money.h"

extern BCFreeListMgr<BCEquipment> g_bcEquipmentPool;
extern BCFreeListMgr<BCMoney> g_bcMoneyPool;

// 1 when the object lies in one of the pool's blocks.
int IsPooledEquipment(const BCEquipment* item);
int IsPooledMoney(const BCMoney* money);
