// The pictures of the zone's windows that the UI manager and the windows
// load when they are made (their bodies and buttons), so that entering the
// sample zone finds every picture it asks for.
#pragma once

#include <cstdint>
#include <filesystem>

// The gift popups' two backgrounds (every kind but 24, and kind 24).
inline constexpr int SAMPLE_GIFT_POPUP_WIDTH = 620;
inline constexpr int SAMPLE_GIFT_POPUP_HEIGHT = 330;
inline constexpr uint32_t SAMPLE_GIFT_POPUP_COLOUR = 0xFF503060u;
inline constexpr uint32_t SAMPLE_MARKET_BUY_POPUP_COLOUR = 0xFF306050u;

void WriteSampleGameWindowPictures(const std::filesystem::path& root);
