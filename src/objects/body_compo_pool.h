// The pool every body part comes from: locked (the loader and the main
// thread may both take parts), a first block built at start-up, further
// blocks added on demand and all freed at each zone exit.
#pragma once

#include "core/pool/free_list_mgr.h"
#include "objects/body_compo.h"

extern BCFreeListMgr<BCBodyCompo> g_bcBodyCompoPool;

// Start-up: the first block of firstBlock parts (each without a
// definition), then blocks of growth.
void InitBodyCompoPool(int firstBlock, int growth);
// Frees every block (zone teardown). 1.
int FreeBodyCompoPool();
// 1 when the part lies in one of the pool's blocks.
int IsPooledBodyCompo(const BCBodyCompo* part);
