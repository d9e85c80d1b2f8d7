// Zone 30 of the sample world: its map is a copy of the play zone's under
// the zone's own map name, and the zone's side figure (the shape the zone
// gives other players, which it asks for at every unit's bounds) is a unit
// shaped like the walking unit.
#pragma once

#include <cstdint>
#include <vector>

#include "support/res_writer.h"

inline constexpr const char* SAMPLE_ZONE_30_MAP = "deathcombat";
inline constexpr uint32_t SAMPLE_ZONE_30_FIGURE = 18444;

// Adds the side figure's unit record to the definition files.
void AddSampleZone30Defs(std::vector<ResFileWriter>& files);
