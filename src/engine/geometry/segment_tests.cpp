/*
 * Finds where two segments cross on the XZ plane by solving P + t D = Q + s E with 2D cross
 * products. CrossingParams gives both parameters, and each crossing test then applies its own
 * range to them. Parallel pairs leave that path early and go to CollinearContact, so t and s are
 * never read unset. ClipMoveAgainstEdgeXZ builds on IntersectSegmentsXZ: it lengthens both inputs,
 * takes the crossing and backs off along the move.
 */
#include "engine/geometry/segment_tests.h"

#include <cmath>

#include "engine/geometry/geometry_tolerances.h"

namespace {
float CrossXZ(float ax, float az, float bx, float bz) { return ax * bz - az * bx; }

int InRange(float v, float lo, float hi) { return (v >= lo && v <= hi) ? 1 : 0; }

// The collinear case shared by the crossing tests: where the second
// segment's ends fall along the first, measured on x or else on z.
int CollinearContact(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e) {
  float qpx = q.x - p.x, qpz = q.z - p.z;
  if (std::fabs(CrossXZ(qpx, qpz, e.x, e.z)) > GEOM_PARALLEL_EPS) return SEG_NO_CONTACT;
  if (std::fabs(CrossXZ(p.x - q.x, p.z - q.z, d.x, d.z)) > GEOM_PARALLEL_EPS) return SEG_NO_CONTACT;
  float t0, t1;
  // Measures on x unless D hardly moves in x, so the divisor is never near zero. With P = (0, 0),
  // D = (10, 0), Q = (4, 0), E = (20, 0) the ends fall at 0.4 and 2.4, and the first makes it a
  // contact.
  if (std::fabs(d.x) > GEOM_PARALLEL_EPS) {
    t0 = qpx / d.x;
    t1 = (qpx + e.x) / d.x;
  } else if (std::fabs(d.z) > GEOM_PARALLEL_EPS) {
    t0 = qpz / d.z;
    t1 = (qpz + e.z) / d.z;
  } else {
    return SEG_NO_CONTACT;
  }
  return (InRange(t0, 0.0f, 1.0f) || InRange(t1, 0.0f, 1.0f)) ? SEG_COLLINEAR : SEG_NO_CONTACT;
}

// Parameters of the crossing along each segment; false when parallel.
bool CrossingParams(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, float* t, float* s) {
  // Crossing both sides with E removes s, and with D removes t. For P = (0, 0), D = (10, 0), Q =
  // (4, -5), E = (0, 10): k = 100, t = 40 / 100 = 0.4, s = 50 / 100 = 0.5.
  float k = CrossXZ(d.x, d.z, e.x, e.z);
  if (std::fabs(k) <= GEOM_PARALLEL_EPS) return false;
  float qpx = q.x - p.x, qpz = q.z - p.z;
  *t = CrossXZ(qpx, qpz, e.x, e.z) / k;
  *s = CrossXZ(qpx, qpz, d.x, d.z) / k;
  return true;
}
}  // namespace

// A range narrower than twice the tolerance accepts nothing here.
int IsInRangeInner(float v, float lo, float hi) { return InRange(v, lo + GEOM_PARALLEL_EPS, hi - GEOM_PARALLEL_EPS); }

int IsInRangeTolerant(float v, float lo, float hi) {
  return InRange(v, lo - GEOM_PARALLEL_EPS, hi + GEOM_PARALLEL_EPS);
}

int SegmentsCrossXZ(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, int inclusive) {
  float t, s;
  if (!CrossingParams(p, d, q, e, &t, &s)) return CollinearContact(p, d, q, e);
  if (inclusive) return (IsInRangeTolerant(t, 0, 1) && IsInRangeTolerant(s, 0, 1)) ? SEG_CROSSING : SEG_NO_CONTACT;
  return (IsInRangeInner(t, 0, 1) && IsInRangeInner(s, 0, 1)) ? SEG_CROSSING : SEG_NO_CONTACT;
}

int IntersectSegmentsXZ(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, Vec3* outA, Vec3* outB,
                        int /*inclusive*/, float* outT1, float* outT2) {
  float t, s;
  if (!CrossingParams(p, d, q, e, &t, &s)) return CollinearContact(p, d, q, e);
  if (!InRange(t, 0.0f, 1.0f) || !InRange(s, 0.0f, 1.0f)) return SEG_NO_CONTACT;
  // Worked out before any output is written, so both output pointers may name the same point, as
  // ClipMoveAgainstEdgeXZ passes them.
  float x = p.x + t * d.x, z = p.z + t * d.z;
  if (outA) {
    outA->x = x;
    outA->z = z;
  }
  if (outB) {
    outB->x = x;
    outB->z = z;
  }
  if (outT1) *outT1 = t;
  if (outT2) *outT2 = t;
  return SEG_CROSSING;
}

int IntersectSegments3(const Vec3& p, const Vec3& d, const Vec3& q, const Vec3& e, Vec3* outA, Vec3* outB,
                       int inclusive, float* outT1, float* outT2) {
  float t, s;
  if (!CrossingParams(p, d, q, e, &t, &s)) return CollinearContact(p, d, q, e);
  int inside = inclusive ? (IsInRangeTolerant(t, 0, 1) && IsInRangeTolerant(s, 0, 1))
                         : (IsInRangeInner(t, 0, 1) && IsInRangeInner(s, 0, 1));
  if (!inside) return SEG_NO_CONTACT;
  // The height comes from the first segment alone; the second one's y plays no part in the test.
  Vec3 hit{p.x + t * d.x, p.y + t * d.y, p.z + t * d.z};
  if (outA) *outA = hit;
  if (outB) *outB = hit;
  if (outT1) *outT1 = t;
  if (outT2) *outT2 = t;
  return SEG_CROSSING;
}

int ClipMoveAgainstEdgeXZ(const Vec3& p, const Vec3& d, float length, const Vec3& q, const Vec3& e, Vec3* outStop,
                          float* outFraction) {
  // Both the move and the edge are lengthened a little so that a move
  // ending on the edge, or grazing its end, still counts as a hit.
  float moveLen = length + GEOM_TRIANGLE_MARGIN;
  Vec3 move{d.x * moveLen, d.y * moveLen, d.z * moveLen};
  float edgeLen = std::sqrt(e.x * e.x + e.z * e.z);
  float ux = e.x / edgeLen, uz = e.z / edgeLen;
  Vec3 edgeStart{q.x - ux * GEOM_TRIANGLE_MARGIN, q.y, q.z - uz * GEOM_TRIANGLE_MARGIN};
  float longEdge = edgeLen + 2 * GEOM_TRIANGLE_MARGIN;
  Vec3 edgeVec{ux * longEdge, 0.0f, uz * longEdge};

  Vec3 hit = p;
  float t = 0.0f;
  int r = IntersectSegmentsXZ(p, move, edgeStart, edgeVec, &hit, &hit, 1, &t, nullptr);
  if (outFraction) *outFraction = r == SEG_CROSSING ? t : 0.0f;
  if (r != SEG_CROSSING) return r;

  float nx = e.z / edgeLen, nz = -e.x / edgeLen;
  float w = d.x * nx + d.z * nz;
  if (w >= -GEOM_PARALLEL_EPS && w <= GEOM_PARALLEL_EPS) return SEG_COLLINEAR;
  // Dividing by the cosine to the normal turns a distance across the edge into one along the move.
  // For an edge along x and D = (0.6, 0.8) in x and z, w = -0.8 and back = 0.001 / 0.8 = 0.00125.
  float back = GEOM_TRIANGLE_MARGIN / std::fabs(w);
  if (outStop) {
    outStop->x = hit.x - d.x * back;
    outStop->z = hit.z - d.z * back;
  }
  return SEG_CROSSING;
}

int IsPointOnSegmentXZ(const Vec3& p, const Vec3& d, const Vec3& q, int inclusive) {
  bool flatX = std::fabs(d.x) <= GEOM_PARALLEL_EPS;
  bool flatZ = std::fabs(d.z) <= GEOM_PARALLEL_EPS;
  float t;
  // A segment of no length holds no point, not even its own start.
  if (flatX && flatZ) return 0;
  if (flatX) {
    if (std::fabs(q.x - p.x) > GEOM_PARALLEL_EPS) return 0;
    t = (q.z - p.z) / d.z;
  } else if (flatZ) {
    if (std::fabs(q.z - p.z) > GEOM_PARALLEL_EPS) return 0;
    t = (q.x - p.x) / d.x;
  } else {
    // Both axes must give the same parameter: with D = (10, 5) from the origin, (4, 2) gives 0.4
    // twice and is on the line, while (4, 3) gives 0.4 and 0.6 and is off.
    float tx = (q.x - p.x) / d.x;
    float tz = (q.z - p.z) / d.z;
    if (std::fabs(tx - tz) > GEOM_PARALLEL_EPS) return 0;
    t = tx;
  }
  return inclusive ? IsInRangeTolerant(t, 0, 1) : IsInRangeInner(t, 0, 1);
}
