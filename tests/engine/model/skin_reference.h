// Reference skinning for the model tests, worked out from the written file's
// description: bone b moves a vertex by its offset matrix times the combined
// matrix of the frame it names; a blended vertex is the weighted sum of those
// places.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/btf.h"
#include "model_test_util.h"
#include "support/model_writer.h"

namespace skin_ref {

namespace mw = model_writer;

// General 4x4 product a x b.
inline Mat4 Mul(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += double(a.m[i][k]) * b.m[k][j];
      r.m[i][j] = float(s);
    }
  return r;
}

inline Vec3 Apply(const Vec3& p, const Mat4& m) {
  Vec3 r;
  r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
  r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
  r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
  return r;
}

// Turned about z (so that the bone offsets along y do not commute with it).
inline mw::Matrix RotationZ(float a, float tx, float ty, float tz) {
  mw::Matrix m = mw::Translation(tx, ty, tz);
  m[0] = std::cos(a), m[1] = std::sin(a);
  m[4] = -std::sin(a), m[5] = std::cos(a);
  return m;
}

// The skinned strip driven by 30 frames of 10 keys: "Bip01" key k moves by
// k on x, "Bip01 Spine" key k turns by 0.3 k about z, 1 above its parent.
inline mw::File TwistedStrip(uint16_t frame) {
  mw::File f = mw::MakeSkinnedStrip();
  mw::File a = mw::MakeAnimation(30, 10);
  for (uint16_t k = 0; k < 10; ++k) a.animated->nextAni->keys[k] = RotationZ(0.3f * k, 0, 1, 0);
  f.frameCount = a.frameCount;
  f.frame = frame;
  f.animated = a.animated;
  return f;
}

// The place of bone b's vertices: offset x the combined matrix of its frame.
inline Mat4 BoneMatrix(const mw::Container& c, const CBTF& model, size_t b) {
  const BTFFrame* f = model.FindFrame(c.bones[b].name.c_str());
  EXPECT_NE(f, nullptr) << c.bones[b].name;
  return f ? Mul(ToMat4(c.bones[b].offset), f->m_matCombined) : Mat4{};
}

inline Vec3 Position(const mw::Vertex& v) { return {v.x, v.y, v.z}; }

// Per vertex of the container: its place by its influence record, or none
// for a vertex that no record names.
inline std::vector<std::optional<Vec3>> SkinnedPositions(const mw::Container& c, const CBTF& model) {
  std::vector<std::optional<Vec3>> out(c.mesh.vertices.size());
  for (const mw::Subset& s : c.subsets)
    for (const mw::Influence& inf : s.influences) {
      Vec3 p = Position(c.mesh.vertices[inf.vertex]), sum;
      for (size_t k = 0; k < inf.bones.size(); ++k) {
        float w = inf.weights.empty() ? 1.0f : inf.weights[k];
        Vec3 q = Apply(p, BoneMatrix(c, model, inf.bones[k]));
        sum.x += w * q.x, sum.y += w * q.y, sum.z += w * q.z;
      }
      out[inf.vertex] = sum;
    }
  return out;
}

inline void ExpectNear(const Vec3& got, const Vec3& want, const std::string& what, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

}  // namespace skin_ref
