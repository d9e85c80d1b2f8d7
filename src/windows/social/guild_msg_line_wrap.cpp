#include "windows/social/guild_msg_line_wrap.h"

#include <cstring>

#include "platform/text/code_page.h"

namespace {
bool IsControl(uint8_t c) { return (c >= 1 && c <= 31) || c == 127; }

// Bytes of the character at i (a lead byte keeps its trail byte).
int CharSize(const char* text, int i, int end) { return PlatIsLeadByte(uint8_t(text[i])) && i + 1 < end ? 2 : 1; }

int Measure(GuildMsgMeasureFn measure, const char* text) { return measure ? measure(text) : 0; }
}  // namespace

void WrapGuildMsgLines(const char* text, GuildMsgMeasureFn measure, int lineBytes, GuildMsgLayout* out) {
  if (!text) text = "";
  const int length = int(std::strlen(text));
  out->iCount = 0;
  GuildMsgLine* line = &out->aLines[0];
  line->iStart = 0;
  int n = 0;
  auto finish = [&](int end, int nextStart) {
    line->iEnd = end;
    line->szText[n] = 0;
    if (++out->iCount >= GUILD_MSG_LINE_MAX) return false;
    line = &out->aLines[out->iCount];
    line->iStart = nextStart;
    n = 0;
    return true;
  };
  for (int i = 0; i < length;) {
    const uint8_t c = uint8_t(text[i]);
    if (c == '\r') {
      if (!finish(i, i + 1)) return;
      ++i;
      continue;
    }
    const int size = CharSize(text, i, length);
    if (size == 1 && IsControl(c)) {
      ++i;
      continue;
    }
    char candidate[GUILD_MSG_LINE_BYTES + 3];
    std::memcpy(candidate, line->szText, size_t(n));
    std::memcpy(candidate + n, text + i, size_t(size));
    candidate[n + size] = 0;
    // An empty line takes its first character whatever its width, so a
    // character wider than the line cannot stop the walk.
    const bool fits = n + size <= lineBytes && Measure(measure, candidate) < GUILD_MSG_LINE_WIDTH;
    if (!fits && n > 0) {
      if (!finish(i, i)) return;
      continue;
    }
    std::memcpy(line->szText + n, text + i, size_t(size));
    n += size;
    i += size;
  }
  finish(length, length);
}

void GuildMsgDrawnPart(const char* text, int start, int upto, int lineBytes, char* out) {
  int n = 0;
  for (int i = start; i < upto;) {
    const int size = CharSize(text, i, upto);
    if (size == 1 && IsControl(uint8_t(text[i]))) {
      ++i;
      continue;
    }
    if (n + size > lineBytes) break;
    std::memcpy(out + n, text + i, size_t(size));
    n += size;
    i += size;
  }
  out[n] = 0;
}
