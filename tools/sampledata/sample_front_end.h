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

void WriteSampleFrontEnd(const std::filesystem::path& root);
