// The pictures of the party window (its rows, bars, class icons, leave and
// expel buttons and the sharing switch) and of the event application
// window's marks and start button, in colours the running-client tests
// look for at fixed pixels.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_PARTY_BODY_COLOUR = 0xFF302040u;
inline constexpr uint32_t SAMPLE_PARTY_HP_COLOUR = 0xFFE02020u;
inline constexpr uint32_t SAMPLE_PARTY_MP_COLOUR = 0xFF2040E0u;
inline constexpr uint32_t SAMPLE_WAITING_COLOUR = 0xFFA0A0A0u;
inline constexpr uint32_t SAMPLE_READY_COLOUR = 0xFF20C040u;

void WriteSamplePartyWindowPictures(const std::filesystem::path& root);
