// The chat window's wrapper and link map under ASan and UBSan: the first
// byte picks the width per byte, the next 12 three link spans (item, first,
// last as signed bytes scaled), the rest is the text. Every segment must be
// at most 159 bytes, no wider than the pane unless it is one character,
// carry a map as long as its text, and the map may mark nothing outside.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/text/code_page.h"
#include "windows/social/chat_line_wrap.h"

namespace {
int g_iByteWidth = 8;
int Width(const char* text, void*) { return int(std::strlen(text)) * g_iByteWidth; }

// The wrap measured once per character, as the rules state it; the
// wrapper's halving search must cut every text the same way.
std::vector<ChatWrapSegment> WrapOneCharAtATime(const char* text, const uint8_t* map) {
  std::vector<ChatWrapSegment> out;
  ChatWrapSegment segment;
  const size_t length = std::strlen(text);
  size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c >= 1 && c <= 31) || c == 127) {
      ++i;
      continue;
    }
    size_t size = 1;
    if (PlatIsLeadByte(c)) {
      if (i + 1 >= length) return out;
      size = 2;
    }
    const size_t before = segment.text.size();
    bool fits = before + size <= size_t(CHAT_WRAP_SEGMENT_BYTES);
    if (fits) {
      segment.text.append(text + i, size);
      fits = before == 0 || Width(segment.text.c_str(), nullptr) <= CHAT_WRAP_WIDTH;
      if (!fits) segment.text.resize(before);
    }
    if (!fits) {
      out.push_back(std::move(segment));
      segment = ChatWrapSegment();
      if (int(out.size()) >= CHAT_WRAP_MAX_SEGMENTS) return out;
      continue;
    }
    segment.map.insert(segment.map.end(), map + i, map + i + size);
    i += size;
  }
  out.push_back(std::move(segment));
  return out;
}

std::vector<std::string> Seeds() {
  std::string links = {1, 0, 4, 0, 2, 10, 20, 0, 3, char(-5), char(100), 0};
  return {std::string(1, '\x08') + links + "see [sword] and [shield] \xB0\xA1\xB0\xA1",
          std::string(1, '\x01') + links + std::string(300, 'w'), std::string(1, '\x50') + links + "\xB0"};
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  PlatSetActiveCodePage(CODE_PAGE_KOREAN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 13) return 0;
  g_iByteWidth = 1 + data[0] % 64;
  ChatLinkSpan spans[CHAT_LINK_MAP_LINKS];
  for (int k = 0; k < CHAT_LINK_MAP_LINKS; ++k) {
    const uint8_t* s = data + 1 + 4 * k;
    spans[k].iItem = s[0];
    spans[k].iFirst = int(int8_t(s[1])) * (1 + s[3] % 8);
    spans[k].iLast = int(int8_t(s[2])) * (1 + s[3] % 8);
  }
  std::string text(reinterpret_cast<const char*>(data + 13), size - 13);
  text = text.c_str();
  // A guard byte each side shows a write outside the map.
  std::vector<uint8_t> map(text.size() + 2, 0xEE);
  BuildChatLinkMap(int(text.size()), spans, map.data() + 1);
  if (map.front() != 0xEE || map.back() != 0xEE) std::abort();
  for (size_t i = 1; i + 1 < map.size(); ++i)
    if (map[i] > 3) std::abort();
  const std::vector<ChatWrapSegment> segments = WrapChatText(text.c_str(), map.data() + 1, Width, nullptr);
  if (segments.size() > size_t(CHAT_WRAP_MAX_SEGMENTS)) std::abort();
  for (const ChatWrapSegment& s : segments) {
    if (s.text.size() > size_t(CHAT_WRAP_SEGMENT_BYTES) || s.map.size() != s.text.size()) std::abort();
    if (s.text.size() > 2 && Width(s.text.c_str(), nullptr) > CHAT_WRAP_WIDTH) std::abort();
  }
  const std::vector<ChatWrapSegment> reference = WrapOneCharAtATime(text.c_str(), map.data() + 1);
  if (reference.size() != segments.size()) std::abort();
  for (size_t k = 0; k < segments.size(); ++k)
    if (reference[k].text != segments[k].text || reference[k].map != segments[k].map) std::abort();
  return 0;
}
