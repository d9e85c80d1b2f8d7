// The refuse button of the three-button request boxes (an invitation's
// yes / no / refuse), which the message box loads when such a box opens.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_REFUSE_BUTTON_COLOUR = 0xFF8030A0u;

void WriteSampleRequestBoxButtons(const std::filesystem::path& root);
