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
  if (!text) text = "";
  const size_t length = std::strlen(text);
  // The characters kept (control bytes dropped): where each starts in the
  // text and how many bytes it has.
  struct Char {
    size_t at, size;
  };
  std::vector<Char> chars;
  chars.reserve(length);
  bool cutCharacter = false;
  for (size_t i = 0; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (IsControlByte(c)) {
      ++i;
      continue;
    }
    const size_t size = PlatIsLeadByte(c) ? 2 : 1;
    if (i + size > length) {
      cutCharacter = true;
      break;
    }
    chars.push_back({i, size});
    i += size;
  }
  auto segmentOf = [&](size_t first, size_t end) {
    ChatWrapSegment segment;
    for (size_t k = first; k < end; ++k) {
      segment.text.append(text + chars[k].at, chars[k].size);
      if (linkMap) segment.map.insert(segment.map.end(), linkMap + chars[k].at, linkMap + chars[k].at + chars[k].size);
    }
    return segment;
  };
  // A segment takes the most characters that fit its bytes and the pane's
  // width (at least one, however wide). A prefix is never wider than the
  // text it starts, so the longest fitting end is found by halving instead
  // of measuring once per character.
  size_t first = 0;
  while (first < chars.size()) {
    size_t bytes = 0, maxEnd = first;
    while (maxEnd < chars.size() && bytes + chars[maxEnd].size <= size_t(CHAT_WRAP_SEGMENT_BYTES))
      bytes += chars[maxEnd++].size;
    size_t fits = first + 1, tooWide = maxEnd + 1;  // fits: known to fit; tooWide: known not to
    if (maxEnd > first + 1 && width(segmentOf(first, maxEnd).text.c_str(), context) <= CHAT_WRAP_WIDTH) {
      fits = maxEnd;
    } else {
      tooWide = maxEnd;
      while (tooWide - fits > 1) {
        const size_t mid = fits + (tooWide - fits) / 2;
        if (width(segmentOf(first, mid).text.c_str(), context) <= CHAT_WRAP_WIDTH)
          fits = mid;
        else
          tooWide = mid;
      }
    }
    const bool last = fits == chars.size();
    // A text that ends inside a character loses its last segment.
    if (last && cutCharacter) return out;
    out.push_back(segmentOf(first, fits));
    first = fits;
    if (!last && int(out.size()) >= CHAT_WRAP_MAX_SEGMENTS) return out;
  }
  if (out.empty() && !cutCharacter) out.push_back(ChatWrapSegment());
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
