// The shown part of a scrolled list: rows first..last of count, at most
// `visible` at a time, and where its thumb stands. The list windows keep
// first and last as their own fields and move them through these.
#pragma once

#include <cstdint>

// One row up or down; a list that fits shows whole (first 0, last count - 1).
void ScrollRowsUp(int count, int visible, int32_t* first, int32_t* last);
void ScrollRowsDown(int count, int visible, int32_t* first, int32_t* last);
// Shows the rows from n when a whole window of them follows n; answers
// whether it moved (an n out of range leaves both alone).
bool ScrollRowsTo(int n, int count, int visible, int32_t* first, int32_t* last);
// The thumb's offset below its track top on a track of `travel` pixels, -1
// while the list fits.
int RowsThumbOffset(int last, int count, int visible, int travel);
// The first row a thumb drag to screen y asks for: y held on the track
// [top, bottom], scaled over `travel` pixels to the rows beyond one window
// and rounded (a list longer than its window).
int RowsDraggedFirst(int y, int top, int bottom, int travel, int count, int visible);
