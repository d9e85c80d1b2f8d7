// The generator's map writer is compiled in here (and its mesh writer in
// sample_zone_nav_files.cpp), so that the tests check the very zone the
// demo runs on rather than a copy of its description.
#include "../../tools/sampledata/sample_maps.cpp"

#include "sample_zone_files.h"

void WriteSampleZoneFiles(const std::string& root) { WriteSampleMaps(fs::path(root)); }
