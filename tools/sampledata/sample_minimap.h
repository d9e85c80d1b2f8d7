// The map overlay's pictures of the sample world: a zone's minimap and big
// map painted from the colours of its ground cells, the mask, the frame, the
// eight marker pictures and the two frames of the "+" button.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// The colour of ground cell (c, r), rows counted from z = 0.
using SampleCellColour = std::function<uint32_t(int c, int r)>;

// Marker colours, so that tests can find each marker in a picture.
inline constexpr uint32_t SAMPLE_MARK_CHA = 0xFFFFFF00u;
inline constexpr uint32_t SAMPLE_MARK_NONCHA = 0xFFFFFFFFu;
inline constexpr uint32_t SAMPLE_MARK_NPC = 0xFF00FF00u;
inline constexpr uint32_t SAMPLE_MARK_PARTY = 0xFF0080FFu;
inline constexpr uint32_t SAMPLE_MARK_PVP = 0xFFFF00FFu;
inline constexpr uint32_t SAMPLE_MARK_MON = 0xFFFF0000u;
inline constexpr uint32_t SAMPLE_MARK_MINE = 0xFF808080u;
inline constexpr uint32_t SAMPLE_MARK_QUEST = 0xFF8000FFu;
inline constexpr uint32_t SAMPLE_MINIMAP_FRAME = 0xFF503C28u;
inline constexpr int SAMPLE_MINIMAP_SIDE = 512;
inline constexpr int SAMPLE_MARK_SIDE = 8;

// The zone's two map pictures (512 x 512) under root.
void WriteSampleZoneMinimap(const std::filesystem::path& root, const std::string& mapName, int tiles,
                            const SampleCellColour& colour);
// The pictures every zone shares.
void WriteSampleMinimapPictures(const std::filesystem::path& root);
