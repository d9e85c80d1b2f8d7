// The definitions a map needs, made before the map loads, and their release
// when the map is left.
//
// PLACEHOLDER until the world lands: nothing is read; the calls only
// answer as the loops expect.
#pragma once

// The definitions the login and character-select scenes list. 1.
int PreloadLoginMapDefs();
// The common definitions and those the zone's map lists.
void PreloadMapDefs(const char* mapName);
// Deletes the map-prop definitions and frees the cached zone textures: the
// first when the login scenes are left, the second when a zone is left.
void FlushZoneDoodadDefUI();
void FlushZoneDoodadDefs();
