/*
 * Flattens a prop's height model into world-space corners, then answers height queries by testing
 * a vertical ray against the stored triangles in turn. Build has to run before the queries, since
 * an empty list reports no hit.
 */
#include "world/prop_shape.h"

#include "engine/model/btf.h"
#include "objects/vo_doodad.h"
#include "objects/vo_doodad_def.h"
#include "platform/math/intersect.h"

namespace {
constexpr float kRayTop = 50000.0f;

int CollectCorners(const Vec3& a, const Vec3& b, const Vec3& c, void* context) {
  std::vector<Vec3>* out = static_cast<std::vector<Vec3>*>(context);
  out->push_back(a);
  out->push_back(b);
  out->push_back(c);
  return 1;
}
}  // namespace

CBTF* GetPropHeightModel(BCVoDoodad* prop) {
  BCVoDoodadDef* def = prop ? prop->m_pDef : nullptr;
  if (def == nullptr) return nullptr;
  if (def->m_byHeightModelMode == DOODAD_HEIGHT_FROM_LEVEL0) return def->GetModel(0, 0);
  return def->m_pOwnModel;
}

int DownRayTriangleHeight(float x, float z, const Vec3& a, const Vec3& b, const Vec3& c, float* outHeight) {
  float u, v;
  // The hit's u and v weigh edges a-b and a-c: corner heights 10, 20, 30 with u = 0.5, v = 0.25
  // give 10 + 5 + 5 = 20.
  if (!IntersectRayTriangle(a, b, c, Vec3{x, kRayTop, z}, Vec3{0.0f, -1.0f, 0.0f}, &u, &v, nullptr)) return 0;
  *outHeight = a.y + u * (b.y - a.y) + v * (c.y - a.y);
  return 1;
}

int PropShape::Build(BCVoDoodad* prop) {
  // Cleared before the lookup, so a rebuild that finds no model leaves no old triangles behind.
  corners.clear();
  CBTF* model = GetPropHeightModel(prop);
  if (model == nullptr) return 0;
  Mat4 world;
  prop->BuildWorldMatrix(&world);
  model->EnumTriangles(CollectCorners, &corners, world);
  return 1;
}

int PropShape::FirstHitHeight(float x, float z, float* outHeight) const {
  for (size_t i = 0; i + 2 < corners.size(); i += 3)
    if (DownRayTriangleHeight(x, z, corners[i], corners[i + 1], corners[i + 2], outHeight)) return 1;
  return 0;
}

int PropShape::HighestHitHeight(float x, float z, float* outHeight) const {
  int hit = 0;
  float best = 0.0f, h;
  // The !hit test accepts the first hit at any height, so a surface at -5 still replaces the
  // initial best of 0.
  for (size_t i = 0; i + 2 < corners.size(); i += 3)
    if (DownRayTriangleHeight(x, z, corners[i], corners[i + 1], corners[i + 2], &h) && (!hit || h > best)) {
      best = h;
      hit = 1;
    }
  if (hit) *outHeight = best;
  return hit;
}
