// The generator's minimap pictures; see sample_zone_files.cpp.
#include "../../tools/sampledata/sample_minimap.cpp"
