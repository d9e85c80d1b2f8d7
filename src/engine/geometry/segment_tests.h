// Segment crossings on the ground plane and the stop of a move at a wall
// edge, used by unit movement on the navigation mesh. A segment is a start
// point and a vector: P + t D for t in [0, 1]. Only x and z are used unless
// a name ends in 3.
#pragma once

#include "platform/math/math_types.h"

// Results of the crossing tests.
enum : int {
  SEG_NO_CONTACT = 0,
  SEG_CROSSING = 1,
  SEG_COLLINEAR = 2,  // parallel and on one line with some contact (or, for a move, running along the edge)
};

// low + 0.0001 <= value <= high - 0.0001.
int IsInRangeInner(float value, float low, float high);
// low - 0.0001 <= value <= high + 0.0001.
int IsInRangeTolerant(float value, float low, float high);

// Whether the segments P + t D and Q + s E meet: a crossing when both
// parameters lie in [-0.0001, 1.0001] (inclusive) or [0.0001, 0.9999] (not
// inclusive); collinear contact when an end of the second lies on the first.
int SegmentsCrossXZ(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, int inclusive);
// As SegmentsCrossXZ, but a crossing needs both parameters in [0, 1]
// whatever the flag; on a crossing both points get the crossing's x and z
// (their y is left) and both t outputs (optional) get t along D. For a
// collinear contact the outputs are undefined.
int IntersectSegmentsXZ(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, Vec3* outA, Vec3* outB,
                        int inclusive, float* outT1, float* outT2);
// As IntersectSegmentsXZ with the flag's ranges of SegmentsCrossXZ, writing
// all three components of P + t D.
int IntersectSegments3(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, Vec3* outA, Vec3* outB,
                       int inclusive, float* outT1, float* outT2);
// A move from P along the unit direction D for length L against the edge Q
// + s E. 1 with the stop point 0.001 in front of the edge line (x and z
// written) when the move crosses it; 2 when it is parallel, collinear or runs
// along the edge; 0 when it misses. The fraction gets t along the move
// lengthened by 0.001 (0 without a crossing).
int ClipMoveAgainstEdgeXZ(const Vec3& p, const Vec3& d, float length, const Vec3& q, const Vec3& e, Vec3* outStop,
                          float* outFraction);
// 1 when Q lies on the segment P + t D (within 0.0001) with t in [0, 1]:
// tolerant with the flag set, inner without it.
int IsPointOnSegmentXZ(const Vec3& p, const Vec3& d, const Vec3& q, int inclusive);
