// The meca driver's gun: an item worn in equipment slot 0 whose definition
// names a projectile (so it is the unit's selected ammunition), with a
// pack of 100 shots for 1000 money, and its icon for the equipment page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int SAMPLE_MECA_GUN = 46050;
inline constexpr int SAMPLE_MECA_GUN_PACK_SIZE = 100;
inline constexpr int64_t SAMPLE_MECA_GUN_PACK_PRICE = 1000;
inline constexpr uint32_t SAMPLE_MECA_GUN_ICON_COLOUR = 0xFF707880u;

// Adds the gun's record to the definition files (by file index).
void AddSampleMecaGun(std::vector<ResFileWriter>& files);
// Writes the gun's icon.
void WriteSampleMecaGunPictures(const std::filesystem::path& root);
