#include "world/map_def_preload.h"

int PreloadLoginMapDefs() { return 1; }
void PreloadMapDefs(const char*) {}
void FlushZoneDoodadDefUI() {}
void FlushZoneDoodadDefs() {}
