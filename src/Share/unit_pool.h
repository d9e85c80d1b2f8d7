// PLACEHOLDER until the units land: the unit pool's start-up step.
#pragma once

void InitUnitPool(int firstBlock, int growth);
// Frees every block of the pool (zone teardown). 1.
int FreeUnitPool();
