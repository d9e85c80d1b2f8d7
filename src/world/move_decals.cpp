/*
 * Runs one pool of slots in two ways. A click marker plays a model's animation once:
 * AddClickMarker claims a slot, and DrawMoveDecals draws and steps it. A ground decal is a
 * textured square cut out of the terrain's tiles: ShowMoveDecal claims a slot, and
 * UpdateMoveDecals grows, fades and draws it. Both take slots whose m_bActive is 0, and the flag
 * does not tell which way a slot is used. Decals need InitBuffer first, since nothing is drawn
 * without a vertex buffer.
 */
#include "world/move_decals.h"

#include <cmath>
#include <cstring>

#include "core/files/error_log.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/btf.h"
#include "engine/model/model_settings.h"
#include "engine/scene/unit_draw_scale.h"
#include "platform/math/matrix.h"
#include "platform/system/clock.h"
#include "world/terrain.h"

BCMoveDecal g_moveDecals[MOVE_DECAL_COUNT];
CBTF* g_pClickMarkerModel = nullptr;

namespace {
uint32_t s_dwLastMarkerStep = 0;
uint32_t s_dwLastDecalStep = 0;
// The working lists of the clip, shared by every slot.
BCMoveDecalTriList s_clipA;

float PlaneValue(const Plane& p, const DecalVertex& v) { return p.a * v.x + p.b * v.y + p.c * v.z + p.d; }

// Texture coordinates are interpolated along with the position. For the plane x = 10 and ends at x
// = 4 and 14, -6 / -10 gives t = 0.6, so x = 4 + 10 * 0.6 = 10. A denom of 0 yields a itself.
DecalVertex Crossing(const Plane& p, const DecalVertex& a, const DecalVertex& b) {
  // t = value(P) / (n . (P - Q))
  const float denom = p.a * (a.x - b.x) + p.b * (a.y - b.y) + p.c * (a.z - b.z);
  const float t = denom != 0.0f ? PlaneValue(p, a) / denom : 0.0f;
  return DecalVertex{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.u + (b.u - a.u) * t,
                     a.v + (b.v - a.v) * t};
}

// The last term makes the plane value 0 at the point and positive on the side the normal points
// to, which is the side the clip cuts away.
Plane PlaneThrough(const Vec3& normal, const Vec3& point) {
  return Plane{normal.x, normal.y, normal.z, -(normal.x * point.x + normal.y * point.y + normal.z * point.z)};
}

int MarkerFrameCount() { return g_pClickMarkerModel ? int(g_pClickMarkerModel->m_wAniFrameCount) : 0; }

void PlaceModel(CBTF* model, const BCMoveDecal& slot, int frameCount) {
  model->m_wAniFrame = uint16_t(slot.ShownFrame(frameCount));
  model->m_matWorld = MatrixTranslation(slot.m_fX, slot.m_fY, slot.m_fZ);
  model->UpdatePose();
}
}  // namespace

int BCMoveDecalTriList::InsertTri(const DecalVertex& a, const DecalVertex& b, const DecalVertex& c) {
  if (m_iCount >= DECAL_MAX_TRIANGLES) {
    WriteErrorLog("BCMoveDecalTriList::InsertTri Error[%d]", m_iCount);
    return 0;
  }
  m_aTris[m_iCount][0] = a;
  m_aTris[m_iCount][1] = b;
  m_aTris[m_iCount][2] = c;
  ++m_iCount;
  return 1;
}

// With the axes BuildTriangles passes, u grows with x and v falls as z grows: at size 48, x - 24
// gets u = 0, x + 24 gets u = 1 and z + 24 gets v = 0. The size must not be 0.
void BCMoveDecalTriList::ComputeTexCoords(const Vec3& origin, const Vec3& uAxis, const Vec3& vAxis, float size) {
  for (int i = 0; i < m_iCount; ++i)
    for (DecalVertex& v : m_aTris[i]) {
      const float dx = v.x - origin.x, dy = v.y - origin.y, dz = v.z - origin.z;
      v.u = -(dx * uAxis.x + dy * uAxis.y + dz * uAxis.z) / size + 0.5f;
      v.v = (dx * vAxis.x + dy * vAxis.y + dz * vAxis.z) / size + 0.5f;
    }
}

// Keeps the side where the plane value is 0 or less. Source and target must be different lists, as
// target is emptied before source is read.
void ClipDecalTriList(const BCMoveDecalTriList& source, BCMoveDecalTriList* target, const Plane& plane) {
  target->Clear();
  for (int i = 0; i < source.m_iCount; ++i) {
    const DecalVertex* tri = source.m_aTris[i];
    bool out[3];
    int outside = 0;
    for (int k = 0; k < 3; ++k) {
      out[k] = PlaneValue(plane, tri[k]) > 0.0f;
      outside += out[k];
    }
    if (outside == 3) continue;
    DecalVertex poly[4];
    int n = 0;
    for (int k = 0; k < 3 && n < 4; ++k) {
      const DecalVertex& p = tri[k];
      const DecalVertex& q = tri[(k + 1) % 3];
      if (!out[k]) poly[n++] = p;
      // Adds a corner where an edge changes sides. One corner outside leaves a quad, split into
      // two triangles below; two outside leave a single triangle.
      if (out[k] != out[(k + 1) % 3] && n < 4) poly[n++] = Crossing(plane, p, q);
    }
    if (n >= 3) target->InsertTri(poly[0], poly[1], poly[2]);
    if (n == 4) target->InsertTri(poly[0], poly[2], poly[3]);
  }
}

BCMoveDecal::~BCMoveDecal() { Release(); }

// Size and alpha are left alone: Hide puts them back when a slot is given up.
void BCMoveDecal::Show(float x, float y, float z) {
  m_fX = x;
  m_fY = y;
  m_fZ = z;
  m_iFrame = 0;
  m_bActive = 1;
}

void BCMoveDecal::Hide() {
  m_bActive = 0;
  m_iSize = m_iInitialSize;
  m_byAlpha = 255;
  m_iTexIndex = 0;
}

int BCMoveDecal::ShownFrame(int frameCount) const { return frameCount > 0 ? m_iFrame % frameCount : 0; }

// Plays the animation once. With 10 frames, steps 1 to 9 show frames 1 to 9 and the tenth hides
// the slot.
void BCMoveDecal::NextFrame(int frameCount) {
  // A model without frames shows frame 0 for one step (the counter would
  // otherwise be taken modulo zero).
  if (++m_iFrame >= frameCount) {
    m_iFrame = 0;
    Hide();
  }
}

int BCMoveDecal::AddToBatch(CBTF* marker) {
  if (marker == nullptr || g_pRenderBatchMgr == nullptr) return 0;
  if (m_pModel == nullptr) {
    // Each slot poses its own clone, because the batch is drawn after all slots are queued; on one
    // shared model the last slot's frame and position would win.
    m_pModel = new CBTF();
    marker->CloneTo(m_pModel, 2);
  }
  PlaceModel(m_pModel, *this, int(marker->m_wAniFrameCount));
  int parts = 0;
  marker->GetGeometryCounts(nullptr, nullptr, &parts);
  for (int i = 0; i < parts && i < MAX_BTF_BATCHES; ++i)
    g_pRenderBatchMgr->AddItem(this, m_pModel, nullptr, MARKER_BATCH_FLAGS, 255, marker->m_apBatchSubsets[i], nullptr,
                               -1);
  return 1;
}

int BCMoveDecal::DrawMarker(CBTF* marker) {
  if (marker == nullptr) return 0;
  GfxSetLighting(0, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetSrcBlend(GFX_BLEND_ONE, 0);
  GfxSetDestBlend(GFX_BLEND_ZERO, 0);
  GfxSetColorStage(0, GFX_TOP_MODULATE, GFX_TA_TEXTURE, GFX_TA_DIFFUSE);
  GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
  GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
  GfxSetAlphaOp(1, GFX_TOP_DISABLE, 0);
  for (uint32_t stage = 0; stage < 2; ++stage) {
    GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
  }
  GfxSetFVF(GFX_FVF_XYZ | GFX_FVF_NORMAL | GFX_FVF_TEX1);
  marker->m_dwDrawFlags |= MARKER_DRAW_FLAGS;
  // One shared model is enough here, since each slot is posed and rendered before the next.
  PlaceModel(marker, *this, int(marker->m_wAniFrameCount));
  return marker->Render(0, 0);
}

int BCMoveDecal::InitBuffer(int size, GfxTexture* const* textures, int textureCount) {
  GfxSafeRelease(m_pVB);
  GfxCreateVertexBuffer(DECAL_VERTEX_BUFFER_BYTES, GFX_USAGE_WRITEONLY, GFX_FVF_XYZ | GFX_FVF_TEX1, GFX_POOL_SYSTEMMEM,
                        &m_pVB);
  m_iInitialSize = m_iSize = size;
  // Only the pointer is kept, so the caller's texture array must outlive its use by this slot.
  m_ppTextures = textures;
  m_iTextureCount = textures ? textureCount : 0;
  return m_pVB != nullptr;
}

void BCMoveDecal::Grow() {
  // At a draw scale of 1, a decal shown at size 2 grows through 10, 18, 26, 34 and 42 to 50, then
  // fades. The limit is tested before the step, so the final size can pass it.
  if (float(m_iSize) < 48.0f * g_fUnitDrawScale) {
    m_iSize += 8;
    BuildTriangles();
    return;
  }
  // A hidden slot keeps the full alpha for its next decal.
  if (m_byAlpha <= 10) {
    Hide();
    return;
  }
  // Stops at 0, since 15 - 20 would wrap to 251 in a byte. From 255, the thirteenth step reaches 0
  // and the fourteenth hides the slot.
  m_byAlpha = m_byAlpha >= 20 ? uint8_t(m_byAlpha - 20) : 0;
}

void BCMoveDecal::BuildTriangles() {
  m_tris.Clear();
  const float half = float(m_iSize) / 2.0f;
  // Uses floor because a plain cast would turn -0.5 into tile 0 instead of -1. At x = 120 and size
  // 50, the span 95 to 145 gives columns 0 and 1.
  const int c0 = int(std::floor((m_fX - half) / 128.0f)), c1 = int(std::floor((m_fX + half) / 128.0f));
  const int r0 = int(std::floor((m_fZ - half) / 128.0f)), r1 = int(std::floor((m_fZ + half) / 128.0f));
  auto corner = [](int x, int z) {
    return DecalVertex{float(x), float(g_bcTerrain.GetGridHeight(x, z)), float(z), 0.0f, 0.0f};
  };
  for (int col = c0; col <= c1; ++col)
    for (int row = r0; row <= r1; ++row) {
      const int x0 = col * 128, x1 = x0 + 128, z0 = row * 128, z1 = z0 + 128;
      const DecalVertex a = corner(x0, z1), b = corner(x1, z1), c = corner(x0, z0), d = corner(x1, z0);
      if (((col ^ row) & 1) == 0) {
        m_tris.InsertTri(a, b, c);
        m_tris.InsertTri(b, d, c);
      } else {
        m_tris.InsertTri(a, b, d);
        m_tris.InsertTri(a, d, c);
      }
    }
  const float h = float(g_bcTerrain.GetGridHeight(int(m_fX), int(m_fZ)));
  // The normals point outward and have no y part, so the height h does not affect the cut.
  const Plane sides[4] = {
      PlaneThrough(Vec3{-1, 0, 0}, Vec3{m_fX - half, h, m_fZ}),
      PlaneThrough(Vec3{1, 0, 0}, Vec3{m_fX + half, h, m_fZ}),
      PlaneThrough(Vec3{0, 0, -1}, Vec3{m_fX, h, m_fZ - half}),
      PlaneThrough(Vec3{0, 0, 1}, Vec3{m_fX, h, m_fZ + half}),
  };
  for (const Plane& side : sides) {
    // The clip cannot write to the list it reads, so the result is copied back before the next
    // plane. The slots share s_clipA, so only one may be built at a time.
    ClipDecalTriList(m_tris, &s_clipA, side);
    std::memcpy(m_tris.m_aTris, s_clipA.m_aTris, sizeof(DecalVertex) * 3 * size_t(s_clipA.m_iCount));
    m_tris.m_iCount = s_clipA.m_iCount;
  }
  m_tris.ComputeTexCoords(Vec3{m_fX, m_fY, m_fZ}, Vec3{-1, 0, 0}, Vec3{0, 0, -1}, float(m_iSize));
}

void BCMoveDecal::DrawRaised(float lift) {
  // A decal just shown has no triangles yet and stays undrawn until its first Grow builds them.
  if (m_pVB == nullptr || m_tris.m_iCount == 0) return;
  const Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetLighting(0, 0);
  GfxSetTextureFactor(uint32_t(m_byAlpha) << 24, 0);
  GfxSetCullMode(GFX_CULL_NONE, 0);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(0, 0);
  GfxSetAlphaBlendEnable(1, 0);
  GfxSetSrcBlend(GFX_BLEND_SRCALPHA, 0);
  GfxSetDestBlend(GFX_BLEND_INVSRCALPHA, 0);
  GfxSetFVF(GFX_FVF_XYZ | GFX_FVF_TEX1);
  void* data = nullptr;
  if (m_pVB->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return;
  DecalVertex* out = static_cast<DecalVertex*>(data);
  for (int i = 0; i < m_tris.m_iCount; ++i)
    for (int k = 0; k < 3; ++k) {
      DecalVertex v = m_tris.m_aTris[i][k];
      // The lift goes on a copy; added to m_tris it would build up with each draw.
      v.y += lift;
      *out++ = v;
    }
  m_pVB->Unlock();
  GfxTexture* texture = m_pOverrideTexture;
  if (texture == nullptr && m_ppTextures && m_iTexIndex >= 0 && m_iTexIndex < m_iTextureCount)
    texture = m_ppTextures[m_iTexIndex];
  GfxSetTexture(0, texture, 0);
  GfxSetStreamSource(0, m_pVB, 0, sizeof(DecalVertex));
  GfxDrawPrimitive(GFX_PT_TRIANGLELIST, 0, uint32_t(m_tris.m_iCount));
}

void BCMoveDecal::Draw() { DrawRaised(3.0f); }
void BCMoveDecal::DrawRaised2() { DrawRaised(2.0f); }

void BCMoveDecal::Release() {
  GfxSafeRelease(m_pVB);
  delete m_pModel;
  m_pModel = nullptr;
}

int LoadClickMarker() {
  SetEngineTextureFolder(CLICK_MARKER_FOLDER);
  ClearModelTextureLoader();
  SetForceDdsTextures(1);
  delete g_pClickMarkerModel;
  g_pClickMarkerModel = new CBTF();
  int ok = g_pClickMarkerModel->LoadB3D(CLICK_MARKER_PATH);
  // A failed load leaves the global null: the marker draws then return 0, and the next step hides
  // active slots because the frame count is 0.
  if (!ok) {
    WriteErrorLog("Load Error[%s]", CLICK_MARKER_PATH);
    delete g_pClickMarkerModel;
    g_pClickMarkerModel = nullptr;
  }
  SetForceDdsTextures(0);
  return ok;
}

// When all slots are busy the marker is dropped without a message.
void AddClickMarker(float x, float y, float z) {
  for (BCMoveDecal& slot : g_moveDecals)
    if (!slot.m_bActive) {
      slot.Show(x, y, z);
      return;
    }
}

void DrawMoveDecals(int useBatches) {
  CBTF* marker = g_pClickMarkerModel;
  if (useBatches) {
    if (g_pRenderBatchMgr) {
      g_pRenderBatchMgr->Clear();
      for (BCMoveDecal& slot : g_moveDecals)
        if (slot.m_bActive) slot.AddToBatch(marker);
      if (g_pRenderBatchMgr->GetBatchCount() > 0) {
        GfxSetVertexShader(nullptr);
        int vertices = 0, triangles = 0;
        g_pRenderBatchMgr->DrawAll(&vertices, &triangles);
      }
    }
  } else {
    for (BCMoveDecal& slot : g_moveDecals)
      if (slot.m_bActive) slot.DrawMarker(marker);
  }
  const uint32_t now = timeGetTime();
  // Unsigned subtraction holds when the timer wraps: from 0xFFFFFFF0 to 0x10 is 32 ms. A long gap
  // still counts as one step, so slow drawing slows the animation.
  if (now - s_dwLastMarkerStep >= MARKER_STEP_MS) {
    const int frames = MarkerFrameCount();
    for (BCMoveDecal& slot : g_moveDecals)
      if (slot.m_bActive) slot.NextFrame(frames);
    s_dwLastMarkerStep = now;
  }
}

void ReleaseMoveDecals() {
  for (BCMoveDecal& slot : g_moveDecals) slot.Release();
  delete g_pClickMarkerModel;
  g_pClickMarkerModel = nullptr;
}

void ShowMoveDecal(float x, float y, float z, int texIndex) {
  for (BCMoveDecal& slot : g_moveDecals)
    if (!slot.m_bActive) {
      slot.Show(x, y, z);
      slot.m_iSize = 2;
      slot.m_iTexIndex = texIndex;
      // Otherwise the slot's former triangles would be drawn until the first Grow.
      slot.m_tris.Clear();
      return;
    }
}

void UpdateMoveDecals() {
  GfxSetMipFilter(0, GFX_TEXF_NONE, 0);
  const uint32_t now = timeGetTime();
  if (now - s_dwLastDecalStep > DECAL_GROW_MS) {
    for (BCMoveDecal& slot : g_moveDecals)
      if (slot.m_bActive) slot.Grow();
    s_dwLastDecalStep = now;
  }
  for (BCMoveDecal& slot : g_moveDecals)
    if (slot.m_bActive) slot.DrawRaised2();
  GfxSetMipFilter(0, GFX_TEXF_LINEAR, 0);
}

// With the times at 0, the whole timer value counts as elapsed, so the next call normally steps at
// once.
void ResetMoveDecalClock() {
  s_dwLastMarkerStep = 0;
  s_dwLastDecalStep = 0;
}
