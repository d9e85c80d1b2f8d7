// The generator's front-end characters are compiled in here, so that the
// tests check the very files the demo runs on.
#include "../../tools/sampledata/sample_characters.cpp"
