// The generator's text table reader and its source scan, compiled in for the
// tests of the table.
#include "../../tools/sampledata/sample_texts.cpp"
#include "../../tools/sampledata/text_id_scan.cpp"
