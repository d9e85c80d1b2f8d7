// The game-master cycling lists: the definition load ends by pruning them.
//
// PLACEHOLDER until the game-master lists land: there is nothing to prune
// and no index to clear.
#pragma once

void PruneGmCycleLists();
// Clears the cycling indices of the game-master letter keys (each zone
// load).
void ResetGmCycleIndices();
