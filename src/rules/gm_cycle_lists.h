// Placeholder of the game-master cycling lists: the definition load ends by
// pruning them, and until the lists exist there is nothing to prune.
#pragma once

void PruneGmCycleLists();
// Clears the cycling indices of the game-master letter keys (each zone
// load).
void ResetGmCycleIndices();
