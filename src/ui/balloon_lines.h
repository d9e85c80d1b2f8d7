// The text lines of the item balloons (the shop's and the cash shop's item
// boxes): appending to a line, and the Dal jewels' effect line. A line
// holds BALLOON_LINE_SIZE bytes and stays at most 255 bytes long, never cut
// inside a double-byte character.
#pragma once

// Appends formatted text to the line.
void AppendBalloonLine(char* line, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The effect line of a Dal jewel by its kind: text 30, the stat it raises
// or lowers and its range, then text 343 with the bonus when the bonus is
// not 0. An id of no Dal kind leaves the line as it was.
void WriteDalEffectLine(char* line, int id, int bonus);
