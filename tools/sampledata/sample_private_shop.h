// The private shop's own pictures (its body, the title and buy boxes and the start, end and title buttons) and the
// items a player at his stall shows in his class's pose.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/res_writer.h"

// The body reaches the scroll bars at x 489 to 505 and the chat line at
// y 552; the roads look for its colour.
inline constexpr int SAMPLE_PSHOP_BODY_WIDTH = 520;
inline constexpr int SAMPLE_PSHOP_BODY_HEIGHT = 580;
inline constexpr uint32_t SAMPLE_PSHOP_BODY_COLOUR = 0xFF304828u;

void WriteSamplePrivateShopPictures(const std::filesystem::path& root);

// The class-pose items 48095 to 48099 and 49000: a player standing at his
// stall shows one of them.
void AddSamplePrivateShopItems(std::vector<ResFileWriter>& files);
