// The generator's map information tables and prop definitions; see
// sample_zone_files.cpp.
#include "../../tools/sampledata/sample_map_info.cpp"
