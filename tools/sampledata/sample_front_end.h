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

// The character panel of the view (drawn at (10, 10)) and the creation
// screen's class panel (at (24, 12)).
inline constexpr int SAMPLE_CHAR_PANEL_WIDTH = 266;
inline constexpr int SAMPLE_CHAR_PANEL_HEIGHT = 160;
inline constexpr uint32_t SAMPLE_CHAR_PANEL_COLOUR = 0xFF603018u;
inline constexpr int SAMPLE_CLASS_PANEL_WIDTH = 280;
inline constexpr int SAMPLE_CLASS_PANEL_HEIGHT = 440;
inline constexpr uint32_t SAMPLE_CLASS_PANEL_COLOUR = 0xFF184860u;

// A label drawn into a picture, centred in its rectangle, in
// SAMPLE_LABEL_COLOUR: the login picture's field names, the second-password
// dialog's prompt. The tests find its bright pixels there.
struct SampleLabelPlace {
  const char* text;
  int left, top, right, bottom;
};
inline constexpr uint32_t SAMPLE_LABEL_COLOUR = 0xFFFFFFFFu;
inline constexpr SampleLabelPlace kSampleLoginLabels[] = {
    {"Account", 110, 264, 225, 299},
    {"Password", 110, 340, 225, 371},
};
inline constexpr SampleLabelPlace kSampleSecondPwPrompt = {"Enter your second password", 0, 24, 299, 56};

void WriteSampleFrontEnd(const std::filesystem::path& root);
