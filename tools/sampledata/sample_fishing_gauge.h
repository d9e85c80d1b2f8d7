// The fishing gauge's five pictures: the frame, the pull bar, the waiting
// bar and the two markers, in colours a screenshot can tell apart.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_FISHING_BODY_COLOUR = 0xFF204050u;
inline constexpr uint32_t SAMPLE_FISHING_BAR_COLOUR = 0xFFC04020u;
inline constexpr uint32_t SAMPLE_FISHING_MARKER_A_COLOUR = 0xFFF0F020u;
inline constexpr uint32_t SAMPLE_FISHING_MARKER_B_COLOUR = 0xFF20F0F0u;

void WriteSampleFishingGaugePictures(const std::filesystem::path& root);
