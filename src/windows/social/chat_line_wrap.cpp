#include "windows/social/chat_line_wrap.h"

#include <algorithm>
#include <cstring>

#include "platform/text/code_page.h"

namespace {
bool IsControlByte(unsigned char c) { return (c >= 1 && c <= 31) || c == 127; }
}  // namespace

std::vector<ChatWrapSegment> WrapChatText(const char* text, const uint8_t* linkMap, ChatTextWidthFn width,
                                          void* context) {
  std::vector<ChatWrapSegment> out;
  ChatWrapSegment segment;
  if (!text) text = "";
  const size_t length = std::strlen(text);
  size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsControlByte(c)) {
      ++i;
      continue;
    }
    size_t size = 1;
    if (PlatIsLeadByte(c)) {
      // A text that ends inside a character loses its last segment.
      if (i + 1 >= length) return out;
      size = 2;
    }
    const size_t before = segment.text.size();
    bool fits = before + size <= size_t(CHAT_WRAP_SEGMENT_BYTES);
    if (fits) {
      segment.text.append(text + i, size);
      // The first character of a segment always stays, however wide.
      fits = before == 0 || width(segment.text.c_str(), context) <= CHAT_WRAP_WIDTH;
      if (!fits) segment.text.resize(before);
    }
    if (!fits) {
      out.push_back(std::move(segment));
      segment = ChatWrapSegment();
      if (int(out.size()) >= CHAT_WRAP_MAX_SEGMENTS) return out;
      continue;  // the character starts the next segment
    }
    if (linkMap) segment.map.insert(segment.map.end(), linkMap + i, linkMap + i + size);
    i += size;
  }
  out.push_back(std::move(segment));
  return out;
}

void BuildChatLinkMap(int textLength, const ChatLinkSpan spans[CHAT_LINK_MAP_LINKS], uint8_t* map) {
  if (textLength <= 0) return;
  std::memset(map, 0, size_t(textLength));
  for (int k = 0; k < CHAT_LINK_MAP_LINKS; ++k) {
    const ChatLinkSpan& s = spans[k];
    if (s.iItem == 0 || s.iLast < s.iFirst) continue;
    const int first = std::max(s.iFirst, 0);
    const int last = std::min(s.iLast, textLength - 1);
    for (int b = first; b <= last; ++b) map[b] = uint8_t(k + 1);
  }
}
