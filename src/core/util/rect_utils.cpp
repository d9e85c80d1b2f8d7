/*
 * Compares and combines edges as given, without reordering them, so callers pass left <= right and
 * top <= bottom. IntersectRects relies on IntRectsOverlap before it computes corners.
 */
#include "core/util/rect_utils.h"

#include <algorithm>
#include <cstdint>

int IntRectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2) {
  // Strict comparisons keep shared edges: spans 0-10 and 10-20 overlap, 0-10 and 11-20 do not.
  if (right2 < left1 || left2 > right1 || bottom2 < top1 || top2 > bottom1) return 0;
  return 1;
}

int IntersectRects(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2,
                   RectPoint* corner1, RectPoint* corner2) {
  if (!IntRectsOverlap(left1, top1, right1, bottom1, left2, top2, right2, bottom2)) return 0;
  // (0,0)-(10,10) with (5,5)-(20,20) gives (5,5) and (10,10).
  if (corner1) *corner1 = {std::max(left1, left2), std::max(top1, top2)};
  if (corner2) *corner2 = {std::min(right1, right2), std::min(bottom1, bottom2)};
  return 1;
}

int IsPointInBounds(int left, int top, int right, int bottom, int x, int y) {
  return (x >= left && x <= right && y >= top && y <= bottom) ? 1 : 0;
}

void UnionRects(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2,
                RectPoint* corner1, RectPoint* corner2) {
  // The result is a bounding box, so it also covers any gap between the two rectangles.
  if (corner1) *corner1 = {std::min(left1, left2), std::min(top1, top2)};
  if (corner2) *corner2 = {std::max(right1, right2), std::max(bottom1, bottom2)};
}

// The edge order here is left, right, top, bottom, unlike the other functions.
int CircleOverlapsRect(int left, int right, int top, int bottom, int centreX, int centreY, int radius) {
  // Distance to the nearest point of the rectangle, in 64 bits so that
  // screen-sized values cannot overflow when squared.
  int64_t dx = int64_t(std::clamp(centreX, left, std::max(left, right))) - centreX;
  // std::clamp needs low <= high, which the inner max guarantees.
  int64_t dy = int64_t(std::clamp(centreY, top, std::max(top, bottom))) - centreY;
  // Offsets 3 and 4 with radius 5 give 25 <= 25, a touch that counts.
  return dx * dx + dy * dy <= int64_t(radius) * radius ? 1 : 0;
}
