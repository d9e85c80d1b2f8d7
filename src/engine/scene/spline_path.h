// A smooth path through a few recorded points, sampled at evenly spaced
// distances: a cubic Hermite spline with tangents from the neighbouring
// points and arc length taken as the chord lengths. The weapon trails keep
// two of them, one per edge of the swing, refilled and sampled every frame.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/math/math_types.h"

inline constexpr int TRAIL_SPLINE_CAPACITY = 10;
inline constexpr int TRAIL_SPLINE_SAMPLES = 51;

struct BCSplineKey {
  Vec3 position;
  Vec3 tangent;           // unit length after sampling, except at the two ends
  float distance = 0.0f;  // path length from the first key to the end of this key's segment
  float length = 0.0f;    // chord length of the segment from this key to the next
};

class BCSplinePath {
 public:
  // Allocates the keys; count := 0. Nothing is allocated afterwards.
  void Init(int capacity);
  void Free();
  void Clear() { m_iCount = 0; }

  // keys[index] := position and one more key in use, when index is within
  // the capacity; otherwise nothing. Callers fill 0, 1, 2, ... after Clear.
  void SetPoint(const Vec3& position, int index);

  // Builds tangents and distances and writes n points evenly spaced along
  // the path into out: the first key, then by chord distance, the last key.
  // Points repeated one after another are dropped first (a segment of length
  // 0 has no direction). 0, writing nothing, when fewer than two distinct
  // points remain or n < 1; else 1.
  int Sample(int n, Vec3* out);

  // The Hermite point between keys a and b with the given (scaled) tangents.
  static void Evaluate(const BCSplineKey& a, const Vec3& ma, const BCSplineKey& b, const Vec3& mb, float t, Vec3* out);
  // The first segment i with start <= i < count - 1 and distance <=
  // keys[i].distance; count - 2 when none qualifies or start >= count - 1.
  int FindSegment(int start, float distance) const;
  // The end conditions: the tangent at the first key (index 0) from the
  // second key's tangent, and at the last key from the one before it.
  void StartTangent(Vec3* out, int index) const;
  void EndTangent(Vec3* out, int index) const;

  int GetCount() const { return m_iCount; }
  int GetCapacity() const { return m_iCapacity; }
  const BCSplineKey& GetKey(int index) const { return m_keys[std::size_t(index)]; }

 private:
  // Removes keys that repeat the key before them.
  void DropRepeatedPoints();

  int m_iCapacity = 0;
  int m_iCount = 0;
  std::vector<BCSplineKey> m_keys;
};

extern BCSplinePath g_trailSplineA;
extern BCSplinePath g_trailSplineB;

// Init and Free of both trail paths with TRAIL_SPLINE_CAPACITY keys.
void InitTrailSplines();
void FreeTrailSplines();
