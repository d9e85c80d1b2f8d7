// Upkeep over every asset cache: the use marks cleared after a zone load,
// the age sweep, the packs opened at start-up in packed mode, and the
// memory probes of the start-up traces.
#pragma once

// ClearUsedMarks on the six model managers, the two picture caches, the
// effect manager and the shared textures.
void MarkAllAssetsUnused();
// FreeUnused on every cache but the map-prop models.
void FreeUnusedAssets();
// Opens every pack of the group table; 0 at the first pack that does not
// open ("Cannot Open[%s]").
int OpenAllPacks();
// Memory probes printed by start-up traces; both answer 0.
int GetMemoryUsage(int flag);
int GetMemoryDelta();
