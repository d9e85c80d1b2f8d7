// PLACEHOLDER until the units land: the unit pool's start-up step.
#pragma once

void InitUnitPool(int firstBlock, int growth);
