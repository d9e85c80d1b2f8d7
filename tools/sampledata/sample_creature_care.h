// The creature revival and transfer windows' sample data: an empty vessel
// (44201, a creature item that carries nothing) with an icon of its own
// colour, and the revival and move buttons of the two windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_EMPTY_VESSEL = 44201;
inline constexpr uint32_t SAMPLE_EMPTY_VESSEL_COLOUR = 0xFFD0C040u;
inline constexpr uint32_t SAMPLE_CREATURE_CARE_BUTTON_COLOUR = 0xFF3090A0u;

// Adds the vessel to the definition files and writes its icon and the two
// buttons under root.
void AddSampleCreatureCare(std::vector<ResFileWriter>& files, const std::filesystem::path& root);
