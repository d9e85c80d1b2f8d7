// The sample world's maps with the play zone's navigation mesh, written by
// the sample-data generator's own code into a folder.
#pragma once

#include <string>

void WriteSampleZoneFiles(const std::string& root);
// Those maps with the map information and the definition files that hold
// the zone's prop definitions.
void WriteSampleZoneWithProps(const std::string& root);
// The prop models' manager reading the sample zone's prop folder.
void UseSampleDoodadModels();
