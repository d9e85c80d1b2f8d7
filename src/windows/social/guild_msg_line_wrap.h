// The word-free wrap the guild board's and the instant message's bodies
// share (board writer and reader, message writer and reader): the same
// walk, only the table the lines go into and the bytes a line may hold
// differ.
#pragma once

#include "windows/social/guild_board_panels.h"

// What a wrapped-line table allows: a line stays narrower than width px
// and holds at most lineBytes bytes (at most GUILD_MSG_LINE_BYTES); at most
// maxLines lines.
struct MsgWrapShape {
  int width;
  int lineBytes;
  int maxLines;
};
// Takes each finished line: its index, its bytes [start, end) of the text
// and its drawn text.
using MsgWrapLineFn = void (*)(void* to, int index, int start, int end, const char* text);

// Wraps a body into lines handed to put: a double-byte character stays
// whole, a carriage return ends the line, other control bytes are skipped,
// a line takes characters while its width (by measure; null measures
// nothing) stays below the shape's width and its bytes within its line
// bytes; an empty line takes its first character whatever its size. The
// walk stops at the shape's most lines; the final line always counts, so
// the text gives at least one (possibly empty) line while maxLines > 0.
// Answers the line count.
int WrapMsgLines(const char* text, GuildMsgMeasureFn measure, const MsgWrapShape& shape, MsgWrapLineFn put, void* to);

// WrapMsgLines into out: lines narrower than GUILD_MSG_LINE_WIDTH of at
// most lineBytes bytes, at most GUILD_MSG_LINE_MAX lines.
void WrapGuildMsgLines(const char* text, GuildMsgMeasureFn measure, int lineBytes, GuildMsgLayout* out);

// The drawn text of body bytes [start, upto) into out (at least
// lineBytes + 1 bytes): control bytes left out, characters taken while
// they fit in lineBytes, a double-byte character whole.
void GuildMsgDrawnPart(const char* text, int start, int upto, int lineBytes, char* out);
