// The pictures of the instant-message window beside its body (the game
// windows' im_info.tga): the received and sent tabs and the writer's body.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_INSTANT_MSG_WRITER_COLOUR = 0xFF383028u;

void WriteSampleInstantMsgPictures(const std::filesystem::path& root);
