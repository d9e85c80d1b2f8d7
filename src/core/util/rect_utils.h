// Integer rectangle tests of the screen and the UI. Rectangles are given by
// their left, top, right and bottom edges, all inclusive.
#pragma once

// A corner written by the rectangle functions.
struct RectPoint {
  int x = 0, y = 0;
};

// 0 when the rectangles do not overlap; else 1 with corner1 := (larger left,
// larger top) and corner2 := (smaller right, smaller bottom).
int IntersectRects(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2,
                   RectPoint* corner1, RectPoint* corner2);
// 1 when the rectangles overlap (touching edges count).
int IntRectsOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2);
// 1 when (x, y) lies inside or on the rectangle.
int IsPointInBounds(int left, int top, int right, int bottom, int x, int y);
// corner1 := (smaller left, smaller top), corner2 := (larger right, larger bottom).
void UnionRects(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2,
                RectPoint* corner1, RectPoint* corner2);
// 1 when the squared distance from the centre to the rectangle is at most
// the squared radius.
int CircleOverlapsRect(int left, int right, int top, int bottom, int centreX, int centreY, int radius);
