// The order of visible props for drawing: nearer the camera eye first (in
// the x-z plane). A qsort comparator over an array of prop pointers; it
// never answers 0, so props at equal distances come in the sort's order.
#pragma once

int ComparePropDrawOrder(const void* a, const void* b);
