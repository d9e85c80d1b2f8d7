// The generator's option pages and menu pictures are compiled in here, so
// that the tests check the very files the demo runs on.
#include "../../tools/sampledata/sample_option_pages.cpp"
