// The generator's walking unit is compiled in here, so that the tests check
// the very files the demo runs on.
#include "../../tools/sampledata/sample_unit_model.cpp"
