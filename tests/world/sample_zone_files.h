// The sample world's maps with the play zone's navigation mesh, written by
// the sample-data generator's own code into a folder.
#pragma once

#include <string>

void WriteSampleZoneFiles(const std::string& root);
