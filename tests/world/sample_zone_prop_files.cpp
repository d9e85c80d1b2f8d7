// The generator's props; see sample_zone_files.cpp.
#include "../../tools/sampledata/sample_props.cpp"
