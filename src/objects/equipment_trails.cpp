// The swing trails of a worn weapon: the recorded edge points of each part
// smoothed into curves and drawn as one textured ribbon per part through
// the shared trail buffer, optionally leaving a fading afterimage.
#include <new>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/spline_path.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/trail_textures.h"
#include "objects/trail_vertex_buffer.h"
#include "platform/math/matrix.h"

namespace {
constexpr int kVerticesPerTrail = 3 * EQUIP_TRAIL_TRIANGLES;  // 300
// The shared buffer holds two trails; more are drawn in runs of two.
constexpr int kTrailsPerRun = TRAIL_VERTEX_COUNT / kVerticesPerTrail;
static_assert(kTrailsPerRun == 2, "the shared trail buffer holds two trails");
static_assert(EQUIP_TRAIL_CURVE_POINTS == TRAIL_SPLINE_SAMPLES, "the trail curve is the spline's sampling");

// One edge's points through the shared spline path; 0 when they give no
// curve (fewer than two distinct points).
int SampleEdge(BCSplinePath& path, const Vec3* points, int count, Vec3* curve) {
  path.Clear();
  for (int i = 0; i < count; ++i) path.SetPoint(points[i], i);
  return path.Sample(EQUIP_TRAIL_CURVE_POINTS, curve);
}

// 50 quads between the curves: u = i x 0.02 along them, v = 0 on B, 1 on A.
void WriteRibbon(TrailVertex* v, const Vec3* a, const Vec3* b) {
  for (int i = 0; i + 1 < EQUIP_TRAIL_CURVE_POINTS; ++i) {
    const float u0 = float(i) * 0.02f, u1 = float(i + 1) * 0.02f;
    const Vec3 &a0 = a[i], &a1 = a[i + 1], &b0 = b[i], &b1 = b[i + 1];
    *v++ = TrailVertex{b0.x, b0.y, b0.z, u0, 0};
    *v++ = TrailVertex{a0.x, a0.y, a0.z, u0, 1};
    *v++ = TrailVertex{b1.x, b1.y, b1.z, u1, 0};
    *v++ = TrailVertex{b1.x, b1.y, b1.z, u1, 0};
    *v++ = TrailVertex{a0.x, a0.y, a0.z, u0, 1};
    *v++ = TrailVertex{a1.x, a1.y, a1.z, u1, 1};
  }
}

// A fading copy of the trail, registered as an effect object of its own.
// It is registered before its trail starts, so that the trail's per-tick
// step holds it by handle and never outlives it.
void LeaveAfterimage(const Vec3* a, const Vec3* b, BCImage* texture) {
  BCSfx* afterimage = new (std::nothrow) BCSfx(nullptr);
  if (afterimage == nullptr) return;
  if (!g_bcInstMgr.Add(afterimage)) {
    delete afterimage;
    return;
  }
  if (!afterimage->SetTrail(b, a, EQUIP_TRAIL_CURVE_POINTS, texture)) g_bcInstMgr.Remove(afterimage->m_iRegIndex);
}

void SetTrailStates(BCImage* texture) {
  const Mat4 identity = MatrixIdentity();
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetTexture(0, texture ? texture->GetFrameTexture(0) : nullptr, 0);
  GfxSetAlphaRef(EQUIP_TRAIL_ALPHA_REF, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaOp(1, GFX_TOP_DISABLE, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(TRAIL_FVF);
  GfxSetStreamSource(0, g_pTrailVB, 0, sizeof(TrailVertex));
}
}  // namespace

void BCEquipment::DrawTrails(int alternate, int leaveAfterimages) {
  if (m_pDef == nullptr || !m_pTrail || g_pTrailVB == nullptr) return;
  if (m_abyTrailCounts[0] < 2 && m_abyTrailCounts[1] < 2) return;
  void* data = nullptr;
  if (g_pTrailVB->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return;
  TrailVertex* run = static_cast<TrailVertex*>(data);
  BCImage* texture = TrailTextureOf(m_aiItemValues[0]);
  uint32_t previousRef = 0;
  if (g_pD3DDevice) g_pD3DDevice->GetRenderState(GFX_RS_ALPHAREF, &previousRef);
  int inRun = 0;
  int drew = 0;
  // Unlocks, draws the trails written so far and, when more may follow,
  // locks the buffer again; 0 when it cannot be locked again.
  auto flush = [&](bool relock) {
    g_pTrailVB->Unlock();
    run = nullptr;
    if (inRun > 0) {
      if (!drew) SetTrailStates(texture);
      drew = 1;
      GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, uint32_t(inRun * EQUIP_TRAIL_TRIANGLES));
    }
    inRun = 0;
    if (!relock) return 0;
    data = nullptr;
    if (g_pTrailVB->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return 0;
    run = static_cast<TrailVertex*>(data);
    return 1;
  };

  Vec3 curveA[EQUIP_TRAIL_CURVE_POINTS], curveB[EQUIP_TRAIL_CURVE_POINTS];
  for (int part = 0; part < EQUIP_TRAIL_PARTS; ++part) {
    const int count = m_abyTrailCounts[part];
    if (count < 2 || m_pDef->GetPartModel(part, alternate, 0) == nullptr) continue;
    const Vec3* a = &m_pTrail[size_t(part) * 2 * EQUIP_TRAIL_POINTS];
    const Vec3* b = a + EQUIP_TRAIL_POINTS;
    if (!SampleEdge(g_trailSplineA, a, count, curveA) || !SampleEdge(g_trailSplineB, b, count, curveB)) continue;
    if (leaveAfterimages) LeaveAfterimage(curveA, curveB, texture);
    if (run == nullptr) break;  // the buffer could not be locked again
    WriteRibbon(run + inRun * kVerticesPerTrail, curveA, curveB);
    if (++inRun == kTrailsPerRun) flush(true);
  }
  if (run != nullptr) flush(false);
  if (drew) GfxSetAlphaRef(previousRef, 0);
}
