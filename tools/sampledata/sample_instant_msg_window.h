// The pictures of the instant-message window: its body (the list of the
// panel table's size), the received and sent tabs, and the writer's body,
// in colours the running-client tests look for at fixed pixels.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_INSTANT_MSG_BODY_COLOUR = 0xFF283038u;
inline constexpr uint32_t SAMPLE_INSTANT_MSG_WRITER_COLOUR = 0xFF383028u;

void WriteSampleInstantMsgPictures(const std::filesystem::path& root);
