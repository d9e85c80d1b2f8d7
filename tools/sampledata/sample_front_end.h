// The front end's screens in the sample world: the login picture with its
// two fields, the server list, the buttons (three frames each: normal,
// pressed, under the cursor), the message box and the scene model whose
// frames "stand01" to "stand03" place the camera. The colours are fixed so
// that the end-to-end tests can check pixels.
#pragma once

#include <cstdint>
#include <filesystem>

// Picture sizes and colours the tests read.
inline constexpr int SAMPLE_LOGIN_WIDTH = 640;
inline constexpr int SAMPLE_LOGIN_HEIGHT = 512;
inline constexpr uint32_t SAMPLE_LOGIN_COLOUR = 0xFF3060A0u;
inline constexpr uint32_t SAMPLE_FIELD_COLOUR = 0xFF101010u;
inline constexpr uint32_t SAMPLE_LOGIN_BUTTON_COLOUR = 0xFF20A040u;

// The second-password input dialog: its size, colour and the dark field of
// its box at (99, 67)-(258, 87).
inline constexpr int SAMPLE_SECOND_PW_INPUT_WIDTH = 300;
inline constexpr int SAMPLE_SECOND_PW_INPUT_HEIGHT = 150;
inline constexpr uint32_t SAMPLE_SECOND_PW_COLOUR = 0xFF604080u;

void WriteSampleFrontEnd(const std::filesystem::path& root);
