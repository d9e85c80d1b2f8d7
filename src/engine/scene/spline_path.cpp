/*
 * Turns a short list of recorded points into evenly spaced samples of a cubic Hermite curve.
 * Points are stored first; Sample then removes repeats, measures the chords, derives the tangents
 * and walks the segments, rewriting the keys as it goes. The two global paths must be given their
 * capacity before points are set, because points beyond it are ignored.
 */
#include "engine/scene/spline_path.h"

#include "platform/math/vector.h"

BCSplinePath g_trailSplineA;
BCSplinePath g_trailSplineB;

void BCSplinePath::Init(int capacity) {
  // A negative capacity would turn into a huge size in the cast below.
  if (capacity < 0) capacity = 0;
  m_keys.assign(std::size_t(capacity), BCSplineKey{});
  m_iCapacity = capacity;
  m_iCount = 0;
}

void BCSplinePath::Free() {
  m_keys.clear();
  m_keys.shrink_to_fit();
  m_iCapacity = 0;
  m_iCount = 0;
}

void BCSplinePath::SetPoint(const Vec3& position, int index) {
  if (index < 0 || index >= m_iCapacity) return;
  m_keys[std::size_t(index)].position = position;
  // The count never passes the keys that exist, whatever order the points
  // come in.
  if (m_iCount < m_iCapacity) ++m_iCount;
}

void BCSplinePath::Evaluate(const BCSplineKey& a, const Vec3& ma, const BCSplineKey& b, const Vec3& mb, float t,
                            Vec3* out) {
  const Vec3& pa = a.position;
  const Vec3& pb = b.position;
  float t2 = t * t, t3 = t2 * t;
  // pa + t ma + t^2 (3 pb - 3 pa - 2 ma - mb) + t^3 (2 pa - 2 pb + ma + mb)
  Vec3 c2 = Vec3Subtract(Vec3Subtract(Vec3Scale(Vec3Subtract(pb, pa), 3.0f), Vec3Scale(ma, 2.0f)), mb);
  // At t = 1 the terms sum to pb, and at t = 0 only pa is left, so neighbouring segments meet
  // exactly at their shared key.
  Vec3 c3 = Vec3Add(Vec3Add(Vec3Scale(Vec3Subtract(pa, pb), 2.0f), ma), mb);
  *out = Vec3Add(Vec3Add(pa, Vec3Scale(ma, t)), Vec3Add(Vec3Scale(c2, t2), Vec3Scale(c3, t3)));
}

int BCSplinePath::FindSegment(int start, float distance) const {
  if (start >= m_iCount - 1) return m_iCount - 2;
  for (int i = start < 0 ? 0 : start; i < m_iCount - 1; ++i)
    if (distance <= m_keys[std::size_t(i)].distance) return i;
  return m_iCount - 2;
}

// Chosen so that the curve's second derivative is zero at the first key. It reads the next key's
// tangent and this key's length, so both must be computed before the call.
void BCSplinePath::StartTangent(Vec3* out, int index) const {
  const BCSplineKey& k0 = m_keys[std::size_t(index)];
  const BCSplineKey& k1 = m_keys[std::size_t(index + 1)];
  Vec3 chord = Vec3Scale(Vec3Subtract(k1.position, k0.position), 3.0f / k0.length);
  *out = Vec3Scale(Vec3Subtract(chord, k1.tangent), 0.5f);
}

// The mirror case: zero second derivative at the last key, using the length stored in the key
// before it.
void BCSplinePath::EndTangent(Vec3* out, int index) const {
  const BCSplineKey& prev = m_keys[std::size_t(index - 1)];
  const BCSplineKey& last = m_keys[std::size_t(index)];
  Vec3 chord = Vec3Scale(Vec3Subtract(last.position, prev.position), 3.0f / prev.length);
  *out = Vec3Scale(Vec3Subtract(chord, prev.tangent), 0.5f);
}

void BCSplinePath::DropRepeatedPoints() {
  int kept = 0;
  for (int i = 0; i < m_iCount; ++i) {
    const Vec3& p = m_keys[std::size_t(i)].position;
    if (kept > 0) {
      const Vec3& q = m_keys[std::size_t(kept - 1)].position;
      if (p.x == q.x && p.y == q.y && p.z == q.z) continue;
    }
    // kept never passes i, so compacting in place overwrites no unread key. Only positions move,
    // since Sample recomputes the other fields.
    m_keys[std::size_t(kept)].position = p;
    ++kept;
  }
  m_iCount = kept;
}

int BCSplinePath::Sample(int n, Vec3* out) {
  if (m_iCount <= 1 || n < 1) return 0;
  DropRepeatedPoints();
  // Checked again because dropping repeats can leave a single key.
  if (m_iCount <= 1) return 0;
  const int c = m_iCount;
  BCSplineKey* k = m_keys.data();

  float s = 0.0f;
  k[0].distance = 0.0f;
  for (int i = 0; i < c - 1; ++i) {
    k[i].length = Vec3Length(Vec3Subtract(k[i + 1].position, k[i].position));
    s += k[i].length;
    k[i].distance = s;
  }

  for (int i = 1; i < c - 1; ++i) {
    Vec3 out1 = Vec3Scale(Vec3Subtract(k[i + 1].position, k[i].position), 1.0f / k[i].length);
    Vec3 in1 = Vec3Scale(Vec3Subtract(k[i - 1].position, k[i].position), 1.0f / k[i - 1].length);
    // The sum of the unit directions into and out of the key, so a long neighbouring segment does
    // not outweigh a short one.
    k[i].tangent = Vec3Normalize(Vec3Subtract(out1, in1));
  }

  if (c == 2) {
    // No interior key to take the end conditions from: both ends follow the
    // chord, which keeps the curve on the straight segment.
    Vec3 dir = Vec3Scale(Vec3Subtract(k[1].position, k[0].position), 1.0f / k[0].length);
    k[0].tangent = dir;
    k[1].tangent = dir;
  } else {
    StartTangent(&k[0].tangent, 0);
    EndTangent(&k[c - 1].tangent, c - 1);
  }

  // A single sample would make the step below divide by zero.
  if (n == 1) {
    out[0] = k[0].position;
    return 1;
  }
  float step = 1.0f / float(n - 1);
  int seg = 0;
  for (int j = 0; j < n; ++j) {
    float d = s * (float(j) * step);
    // d never decreases, so the search can resume from the last segment found.
    seg = FindSegment(seg, d);
    float len = k[seg].length;
    // Tangents are per unit of distance; multiplying by the chord length makes them per unit of t,
    // as Evaluate expects.
    Vec3 ma = Vec3Scale(k[seg].tangent, len);
    Vec3 mb = Vec3Scale(k[seg + 1].tangent, len);
    // With chords 3 and 5 and n = 5, d = 4 falls in segment 1, which ends at 8: t = (5 - (8 - 4))
    // / 5 = 0.2.
    float t = (len - (k[seg].distance - d)) / len;
    Evaluate(k[seg], ma, k[seg + 1], mb, t, &out[j]);
  }
  return 1;
}

void InitTrailSplines() {
  g_trailSplineA.Init(TRAIL_SPLINE_CAPACITY);
  g_trailSplineB.Init(TRAIL_SPLINE_CAPACITY);
}

void FreeTrailSplines() {
  g_trailSplineA.Free();
  g_trailSplineB.Free();
}
