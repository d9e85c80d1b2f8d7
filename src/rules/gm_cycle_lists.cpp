#include "rules/gm_cycle_lists.h"

void PruneGmCycleLists() {}
void ResetGmCycleIndices() {}
