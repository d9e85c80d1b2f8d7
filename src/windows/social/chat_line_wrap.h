// The chat window's line wrapper: a chat or system line is cut into
// segments no wider than the pane (316 pixels in the chat font) and never
// inside a double-byte character; each segment becomes one pane line. A line
// with item links carries a byte map (0 plain, 1 to 3 the link) that is cut
// with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int CHAT_WRAP_WIDTH = 316;
inline constexpr int CHAT_WRAP_MAX_SEGMENTS = 30;
// A segment holds at most this many bytes (a pane line's text).
inline constexpr int CHAT_WRAP_SEGMENT_BYTES = 159;
inline constexpr int CHAT_LINK_MAP_LINKS = 3;

struct ChatWrapSegment {
  std::string text;
  std::vector<uint8_t> map;  // one byte per text byte; empty without a map
};

// The width in pixels of a text in the font the line is drawn with.
using ChatTextWidthFn = int (*)(const char* text, void* context);

// Cuts text into at most 30 segments of at most 316 pixels (and 159
// bytes). Control bytes 1 to 31 and 127 are dropped; a text ending inside a
// double-byte character loses its last segment; an empty text gives one
// empty segment. linkMap, when given, holds one byte per text byte.
std::vector<ChatWrapSegment> WrapChatText(const char* text, const uint8_t* linkMap, ChatTextWidthFn width,
                                          void* context);

// One link's span in the text as the server sent it.
struct ChatLinkSpan {
  int iItem = 0;   // 0: no link
  int iFirst = 0;  // first byte
  int iLast = 0;   // last byte, inclusive
};

// map[0 .. textLength) := 0, then the bytes of each link with an item are
// marked with its number (1 to 3). Spans come from the server: they are
// clipped to the text, and one whose last byte lies before its first marks
// nothing.
void BuildChatLinkMap(int textLength, const ChatLinkSpan spans[CHAT_LINK_MAP_LINKS], uint8_t* map);
