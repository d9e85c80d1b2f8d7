// The pictures of the HUD's small windows: the minibar's body and buttons
// (the ride button, the quest-list switch, the PK toggle and the tutorial
// button), the ammunition counter's gun button and its ten digits, and the
// automatic pick-up window's background and mark, and the event score
// board's picture, in colours the running-client tests look for at fixed
// pixels.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_MINIBAR_BODY_COLOUR = 0xFF304858u;
inline constexpr uint32_t SAMPLE_PK_OFF_COLOUR = 0xFF406040u;
inline constexpr uint32_t SAMPLE_PK_ON_COLOUR = 0xFFE03030u;
inline constexpr uint32_t SAMPLE_PICK_MARK_COLOUR = 0xFF20A0F0u;
inline constexpr uint32_t SAMPLE_GUN_COLOUR = 0xFF806020u;
// The event score board at (424, 0): room for its title, label, scores and
// time.
inline constexpr uint32_t SAMPLE_EVENT_BOARD_COLOUR = 0xFF203040u;
inline constexpr int SAMPLE_EVENT_BOARD_W = 256, SAMPLE_EVENT_BOARD_H = 128;
// The ammunition digits' backgrounds tell the digits apart: red 0x10 + 0x14
// times the digit, green 0x08, blue 0x30.
constexpr uint32_t SampleBulletDigitColour(int digit) { return 0xFF000830u | uint32_t(0x10 + 0x14 * digit) << 16; }

// Writes them before the HUD picture table's grey stand-ins, which keep
// files that exist.
void WriteSampleHudWindowPictures(const std::filesystem::path& root);
