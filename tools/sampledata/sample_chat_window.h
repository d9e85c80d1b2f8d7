// The pictures of the chat window and the chat options window: the three
// backgrounds of the window's heights, its compact strip, thumbs and
// system-pane frame, the seven tabs and the controls, the options window's
// body and its check mark, in colours the running-client tests look for at
// fixed pixels.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr uint32_t SAMPLE_CHAT_BODY_COLOURS[3] = {0xFF182838u, 0xFF183828u, 0xFF382818u};
inline constexpr uint32_t SAMPLE_CHAT_OPTION_COLOUR = 0xFF402848u;
inline constexpr uint32_t SAMPLE_CHAT_MARK_COLOUR = 0xFF2040FFu;

// Written after the game windows' pictures: the options body replaces theirs.
void WriteSampleChatWindowPictures(const std::filesystem::path& root);
