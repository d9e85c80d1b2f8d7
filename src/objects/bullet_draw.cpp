// The projectile pass: the list's shared states, the lightning ribbon and
// each flight kind's picture.
#include <cmath>
#include <cstdlib>

#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sfx_bsi.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/scene/zone_colour.h"
#include "objects/bullet.h"
#include "objects/bullet_def.h"
#include "objects/bullet_pool.h"
#include "objects/lightning_vertex_buffer.h"
#include "objects/sfx_def.h"
#include "platform/math/matrix.h"

namespace {
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The unit vector of v, or last when v has no usable length.
Vec3 UnitOr(const Vec3& v, const Vec3& last) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // Rejects zero, NaN and infinite lengths before they are used as a divisor.
  if (!(length > 0.0f) || !std::isfinite(length)) return last;
  return Vec3{v.x / length, v.y / length, v.z / length};
}
}  // namespace

// Turns the bolt's 20 points into a ribbon of 19 quads turned to the camera. Both edges are worked
// out for every point first, so neighbouring quads share their corners and the ribbon has no gaps.
// The vertex buffer is shared by all bolts, so each is filled and drawn in one go.
void BCBullet::DrawBolt() {
  if (m_pLightning == nullptr || g_pLightningVB == nullptr) return;
  constexpr int kQuads = BULLET_LIGHTNING_POINTS - 1;
  static_assert(kQuads * 6 <= LIGHTNING_VERTEX_ROOM, "the bolt fits the shared buffer");
  const int w = m_pDef->m_iBeamWidth / 2;
  // r below runs from 0 to w in steps of 1/25: a beam width of 8 gives w 4, span 101 and r 0 to 4.
  // With w 0 the span of 1 keeps the modulo valid and r at 0.
  const int span = w > 0 ? 25 * w + 1 : 1;
  const Vec3 eye = g_bcCamera.m_vEye;
  Vec3 edgeA[BULLET_LIGHTNING_POINTS], edgeB[BULLET_LIGHTNING_POINTS];
  Vec3 side{1, 0, 0};
  for (int k = 0; k < BULLET_LIGHTNING_POINTS; ++k) {
    const Vec3& p = m_pLightning[k];
    // The last point has no successor and takes the segment that leads to it.
    const Vec3 segment = k < kQuads ? Sub(m_pLightning[k + 1], p) : Sub(p, m_pLightning[k - 1]);
    // The side is square to both the line of sight and the segment. Where those two are parallel
    // the cross product vanishes and the previous point's side is kept.
    side = UnitOr(Cross(UnitOr(Sub(eye, p), Vec3{}), UnitOr(segment, m_vDir)), side);
    const float r = float(std::rand() % span) / 25.0f;
    const float wf = float(w);
    // The edges lie r and r - w along the side, so the ribbon stays w wide and contains the point:
    // w 4 and r 1 give +1 and -3. A new r per point and draw makes the bolt jitter.
    edgeA[k] = Vec3{p.x + r * side.x, p.y + r * side.y, p.z + r * side.z};
    edgeB[k] = Vec3{p.x + (r - wf) * side.x, p.y + (r - wf) * side.y, p.z + (r - wf) * side.z};
  }
  void* data = nullptr;
  if (g_pLightningVB->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return;
  LightningVertex* v = static_cast<LightningVertex*>(data);
  for (int k = 0; k < kQuads; ++k) {
    // u runs from 0 to 1 over the whole bolt, so the picture is stretched once along it.
    const float u0 = float(k) / float(kQuads), u1 = float(k + 1) / float(kQuads);
    const Vec3 &a0 = edgeA[k], &a1 = edgeA[k + 1], &b0 = edgeB[k], &b1 = edgeB[k + 1];
    *v++ = LightningVertex{a0.x, a0.y, a0.z, u0, 0};
    *v++ = LightningVertex{b0.x, b0.y, b0.z, u0, 1};
    *v++ = LightningVertex{a1.x, a1.y, a1.z, u1, 0};
    *v++ = LightningVertex{a1.x, a1.y, a1.z, u1, 0};
    *v++ = LightningVertex{b0.x, b0.y, b0.z, u0, 1};
    *v++ = LightningVertex{b1.x, b1.y, b1.z, u1, 1};
  }
  g_pLightningVB->Unlock();

  uint32_t previousRef = 0;
  if (g_pD3DDevice) g_pD3DDevice->GetRenderState(GFX_RS_ALPHAREF, &previousRef);
  const Mat4 identity = MatrixIdentity();
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetTexture(0, m_pDef->m_pImage ? m_pDef->m_pImage->GetFrameTexture(0) : nullptr, 0);
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(1, 0);
  // With the greater-or-equal test, reference 1 drops only texels of alpha 0.
  GfxSetAlphaRef(1, 0);
  GfxSetAlphaFunc(GFX_CMP_GREATEREQUAL, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  GfxSetStreamSource(0, g_pLightningVB, 0, sizeof(LightningVertex));
  GfxSetVertexShader(nullptr);
  GfxSetFVF(LIGHTNING_FVF);
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, 2 * kQuads);
  GfxSetAlphaRef(previousRef, 0);
}

void BCBullet::DrawBeam() {
  BCImage* picture = m_pDef->m_pImage;
  if (picture == nullptr) return;
  // The picture is centred halfway and as long as the distance from the start, so it stretches as
  // the projectile flies: start x 0 and position x 10 give centre 5 and length 10.
  const Vec3 centre{(m_vStart.x + m_vPos.x) * 0.5f, (m_vStart.y + m_vPos.y) * 0.5f, (m_vStart.z + m_vPos.z) * 0.5f};
  const Vec3 span = Sub(m_vPos, m_vStart);
  const float length = std::sqrt(span.x * span.x + span.y * span.y + span.z * span.z);
  const Vec3 eye = g_bcCamera.m_vEye;
  picture->DrawBillboard(m_vDir.x, m_vDir.y, m_vDir.z, eye.x, eye.y, eye.z, centre.x, centre.y, centre.z,
                         float(m_pDef->m_iBeamWidth), length);
}

void BCBullet::DrawFlight() {
  if (m_pModel != nullptr) {
    m_pModel->m_matWorld = MatrixTranslation(m_vPos.x, m_vPos.y, m_vPos.z);
    const unsigned frames = m_pModel->m_wAniFrameCount;
    // The effect frame wraps round the model's animation: frame 65 of 30 shows frame 5. A model
    // without frames must not reach the modulo.
    m_pModel->m_wAniFrame = frames ? uint16_t(unsigned(m_iEffectFrame) % frames) : 0;
    m_pModel->UpdatePose();
    m_pModel->Render(1, 0);
    return;
  }
  if (!m_bEmitting) return;
  // The cast gives null for a band without a definition as well as for one of another class.
  BCSfxDef* flight = dynamic_cast<BCSfxDef*>(m_pDef->m_apFlightDefs[GetLevelBand()]);
  BCSfxBSI* part = flight ? flight->GetPart(0) : nullptr;
  if (part == nullptr) return;
  // The part is reached through the definition, which other projectiles can use too, so its state
  // is set again before each draw.
  part->SetWorldMatrix(MatrixScaling(g_fUnitDrawScale, g_fUnitDrawScale, g_fUnitDrawScale));
  part->m_byBillboard = flight->m_abyDraw[0];
  part->m_vAxis = m_vDir;
  part->SetFrame(m_iEffectFrame);
  part->m_vPivot = m_vPos;
  part->m_vViewer = g_bcCamera.m_vEye;
  part->Draw(0);
}

// The drawing helpers use m_pDef unchecked, so it is tested here. An unknown flight kind draws
// nothing but still answers 1.
int BCBullet::Draw(int, int, int) {
  if (m_pDef == nullptr) return 0;
  switch (m_pDef->m_iFlightKind) {
    case BULLET_FLIGHT_LIGHTNING: DrawBolt(); break;
    case BULLET_FLIGHT_BEAM:
      if (m_pFlightEmitter) m_pFlightEmitter->Draw();
      break;
    case BULLET_FLIGHT_STRAIGHT:
    case BULLET_FLIGHT_STRAIGHT2: DrawBeam(); break;
    case BULLET_FLIGHT_INSTANT:
    case BULLET_FLIGHT_HOMING:
    case BULLET_FLIGHT_ARC:
      DrawFlight();
      if (m_pTrailEmitter) m_pTrailEmitter->Draw();
      break;
    default: break;
  }
  return 1;
}

void DrawAllBullets() {
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetBlending(GFX_BLEND_ONE, GFX_BLEND_ZERO);
  for (uint32_t stage = 0; stage < 2; ++stage) {
    GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
  }
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(ZoneColourArgb(g_zoneColor), 0);
  // The next link is read after Draw returns, so Draw must not take its projectile off the list.
  for (BCBullet* bullet = g_pBulletListHead; bullet; bullet = bullet->m_pListNext) bullet->Draw(0, 0, 0);
}
