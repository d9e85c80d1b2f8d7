// The pool every unit comes from: a locked BCFreeListMgr of units made at
// start-up and freed at every zone exit (a later zone grows it again).
//
// PLACEHOLDER until the units land: the least a unit definition needs to
// make units and a unit needs to go back.
#pragma once

class BCVoUnit;

void InitUnitPool(int firstBlock, int growth);
// Frees every block of the pool (zone teardown). 1.
int FreeUnitPool();
// A unit from the pool, or null when it is exhausted (the pool logs it).
BCVoUnit* NewUnitFromPool();
// Gives a unit back. 1, or 0 for a unit the pool does not hold.
int GiveUnitToPool(BCVoUnit* unit);
// 1 when the unit lies in one of the pool's blocks.
int IsPooledUnit(const BCVoUnit* unit);
