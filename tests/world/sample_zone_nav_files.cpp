// The generator's mesh writer; see sample_zone_files.cpp.
#include "../../tools/sampledata/sample_nav.cpp"
