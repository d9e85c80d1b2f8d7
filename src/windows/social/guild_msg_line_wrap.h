// The word-free wrap the guild board's and the instant message's bodies
// share: the same walk, only the bytes a line may hold differ.
#pragma once

#include "windows/social/guild_board_panels.h"

// Wraps a body into out: a double-byte character stays whole, a carriage
// return ends the line, other control bytes are skipped, a line takes
// characters while its width stays below GUILD_MSG_LINE_WIDTH and its bytes
// within lineBytes (at most GUILD_MSG_LINE_BYTES); at most GUILD_MSG_LINE_MAX
// lines. The text always gives at least one (possibly empty) line.
void WrapGuildMsgLines(const char* text, GuildMsgMeasureFn measure, int lineBytes, GuildMsgLayout* out);

// The drawn text of body bytes [start, upto) into out (at least
// lineBytes + 1 bytes): control bytes left out, characters taken while
// they fit in lineBytes, a double-byte character whole.
void GuildMsgDrawnPart(const char* text, int start, int upto, int lineBytes, char* out);
