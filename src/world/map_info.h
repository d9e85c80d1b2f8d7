// The map-info lists of the zone: spawn areas, start positions and portals.
//
// PLACEHOLDER until the world lands: the lists are not read yet.
#pragma once

int ClearMapInfoLists();
void LoadMapInfo(const char* mapName);
// The spawn-area and start-position lists (zone teardown).
void ClearMapAreaLists();
