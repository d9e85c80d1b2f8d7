#include "world/map_info.h"

int ClearMapInfoLists() { return 1; }
void LoadMapInfo(const char*) {}
void ClearMapAreaLists() {}
