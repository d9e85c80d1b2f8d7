// A walking unit of the sample world: the sample figure (a head, a body,
// arms and legs skinned to their bones), with run (action 0), stand
// (action 2) and attack (action 3) keys of eight frames that move its
// limbs, a hair part and a weapon. Its unit definition is a monster the test
// server may place; the zone's other monsters take its keys too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

inline constexpr int32_t SAMPLE_UNIT_ANI_KEY = 20200;
inline constexpr uint32_t SAMPLE_UNIT_DEF = 11004;
inline constexpr uint32_t SAMPLE_UNIT_HAIR = 30300;
inline constexpr uint32_t SAMPLE_UNIT_WEAPON = 40900;
// The figure: half its width (to the arms' outer side), its height, and its
// colour.
inline constexpr float SAMPLE_UNIT_HALF_WIDTH = 10.0f;
inline constexpr float SAMPLE_UNIT_HEIGHT = 50.0f;
inline constexpr uint32_t SAMPLE_UNIT_COLOUR = 0xFF30C030u;

// Adds the animation keys, the unit, the hair and the weapon records to the
// definition files (indexed by definition file).
void AddSampleUnitModelDefs(std::vector<ResFileWriter>& files);
// The model files under anikey/, bodycompo/ and equipment/, and the body
// texture.
void WriteSampleUnitModels(const std::filesystem::path& root);
