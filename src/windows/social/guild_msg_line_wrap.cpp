/*
 * Cuts a message body into lines in one pass over its bytes, with no regard to word ends. The pass
 * hands every finished line to a callback, and the layout version's callback stores it as a row of
 * the table. The drawn-part routine skips the same control bytes as the wrap, so the text it
 * rebuilds up to a caret matches what the line shows.
 */
#include "windows/social/guild_msg_line_wrap.h"

#include <cstdio>
#include <cstring>

#include "platform/text/code_page.h"

namespace {
bool IsControl(uint8_t c) { return (c >= 1 && c <= 31) || c == 127; }

// Bytes of the character at i (a lead byte keeps its trail byte).
int CharSize(const char* text, int i, int end) { return PlatIsLeadByte(uint8_t(text[i])) && i + 1 < end ? 2 : 1; }

}  // namespace

int WrapMsgLines(const char* text, GuildMsgMeasureFn measure, const MsgWrapShape& shape, MsgWrapLineFn put, void* to) {
  if (shape.maxLines <= 0) return 0;
  if (!text) text = "";
  const int length = int(std::strlen(text));
  // Keeps n within current, which has room for a full line, one double-byte character and the
  // zero.
  const int lineBytes = shape.lineBytes < GUILD_MSG_LINE_BYTES ? shape.lineBytes : GUILD_MSG_LINE_BYTES;
  // The current line with room for a character on trial and the zero.
  char current[GUILD_MSG_LINE_BYTES + 3];
  int count = 0, start = 0, n = 0;
  auto finish = [&](int end, int nextStart) {
    current[n] = 0;
    put(to, count, start, end, current);
    if (++count >= shape.maxLines) return false;
    start = nextStart;
    n = 0;
    return true;
  };
  for (int i = 0; i < length;) {
    const uint8_t c = uint8_t(text[i]);
    if (c == '\r') {
      // The carriage return belongs to no line; a newline after it is skipped below as a control
      // byte, so the pair ends one line.
      if (!finish(i, i + 1)) return count;
      ++i;
      continue;
    }
    const int size = CharSize(text, i, length);
    if (size == 1 && IsControl(c)) {
      ++i;
      continue;
    }
    std::memcpy(current + n, text + i, size_t(size));
    current[n + size] = 0;
    // An empty line takes its first character whatever its width, so a
    // character wider than the line cannot stop the walk.
    const bool fits = n + size <= lineBytes && (!measure || measure(current) < shape.width);
    if (!fits && n > 0) {
      // i stays put, so the refused character is tried again on the new line: with 4 line bytes
      // "abcde" gives [0,4) and [4,5).
      if (!finish(i, i)) return count;
      continue;
    }
    n += size;
    i += size;
  }
  // A body "ab\r" ends here with an empty second line [3,3), where a caret can stand.
  finish(length, length);
  return count;
}

void WrapGuildMsgLines(const char* text, GuildMsgMeasureFn measure, int lineBytes, GuildMsgLayout* out) {
  auto put = [](void* to, int index, int start, int end, const char* line) {
    GuildMsgLine& row = static_cast<GuildMsgLayout*>(to)->aLines[index];
    row.iStart = start;
    row.iEnd = end;
    std::snprintf(row.szText, sizeof row.szText, "%s", line);
  };
  out->iCount =
      WrapMsgLines(text, measure, MsgWrapShape{GUILD_MSG_LINE_WIDTH, lineBytes, GUILD_MSG_LINE_MAX}, put, out);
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
