// The generator's label drawing, compiled in for the option pages it labels.
#include "../../tools/sampledata/sample_labels.cpp"
