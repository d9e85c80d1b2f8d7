/*
 * Moves a list's first and last row indices in step and converts between rows and thumb pixels,
 * keeping no state of its own.
 */
#include "windows/social/list_row_scroll.h"

#include <algorithm>

void ScrollRowsUp(int count, int visible, int32_t* first, int32_t* last) {
  if (count <= visible) {
    *first = 0;
    *last = count - 1;
  } else if (*first > 0) {
    --*first;
    --*last;
  }
}

void ScrollRowsDown(int count, int visible, int32_t* first, int32_t* last) {
  if (count <= visible) {
    *first = 0;
    *last = count - 1;
  } else if (*last < count - 1) {
    ++*first;
    ++*last;
  }
}

bool ScrollRowsTo(int n, int count, int visible, int32_t* first, int32_t* last) {
  if (n < 0 || n + visible > count) return false;
  *first = n;
  *last = count <= visible ? count - 1 : n + visible - 1;
  return true;
}

int RowsThumbOffset(int last, int count, int visible, int travel) {
  if (count <= visible) return -1;
  // With 30 rows, 21 visible and 90 pixels of travel, last 20 gives 0 and last 29 gives 90.
  return (last - (visible - 1)) * travel / (count - visible);
}

int RowsDraggedFirst(int y, int top, int bottom, int travel, int count, int visible) {
  const int cy = std::clamp(y, top, bottom);
  // An exact half rounds down: 1.5 becomes 1.99 and truncates to 1.
  return int(double(count - visible) * (cy - top) / travel + 0.49);
}
