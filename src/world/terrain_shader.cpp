// The shader terrain path: the tile atlas, the texture set and the batched
// draw of the whole visible terrain under the cascade shadow map.
#include <cmath>

#include "engine/device/render_path.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/image/tex_atlas.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/terrain_draw.h"
#include "world/terrain_tex_set.h"

namespace {
constexpr int kTileTextureSide = 256;
// Each cell keeps a border of its texture's own texels, wrapped round as the
// per-tile draw's repeat addressing reads them, so a filtered read at a
// tile's edge stays inside its texture instead of taking in the next cell
// (which drew a one-pixel seam between tiles). 16 texels keep every cell on
// the 32-texel blocks of the fifth mip level.
constexpr int kTileTextureGutter = 16;
constexpr int kTileCellSide = kTileTextureSide + 2 * kTileTextureGutter;
}  // namespace

void BCTerrain::BuildTileAtlas() {
  delete m_pTileAtlas;
  m_pTileAtlas = nullptr;
  int n = 0;
  for (const TileTextureRecord& r : m_tileTex)
    if (r.byLoaded && r.pSystemCopy) ++n;
  // No system copy, no atlas: a page of side 0 cannot be made.
  if (n == 0) return;
  const int side = int(std::ceil(std::sqrt(double(n)))) * kTileCellSide;
  m_pTileAtlas = new BCTexAtlas();
  m_pTileAtlas->Init(side, side, 1, GFX_FMT_A8R8G8B8);
  for (const TileTextureRecord& r : m_tileTex)
    if (r.byLoaded && r.pSystemCopy)
      m_pTileAtlas->AddImageWithGutter(r.pSystemCopy, kTileTextureSide, kTileTextureSide, r.iId, kTileTextureGutter,
                                       ATLAS_GUTTER_WRAP);
  if (GfxTexture* page = m_pTileAtlas->GetFirstTexture()) page->GenerateMipSubLevels();
}

void BCTerrain::CreateTexSet() {
  delete m_pTexSet;
  m_pTexSet = new BCTerrainTexSet();
  m_pTexSet->Create(TEXSET_VERTEX_CAPACITY, TEXSET_INDEX_CAPACITY);
  m_lod.m_pTexSet = m_pTexSet;
}

int BCTerrain::PrepareShaderTerrain() {
  if (!(g_renderPathFlags & RENDER_PATH_BATCHED_TERRAIN)) return 0;
  BuildTileAtlas();
  CreateTexSet();
  if (m_pTileAtlas) {
    for (const TileTextureRecord& r : m_tileTex) {
      if (!r.pSystemCopy || r.iId < 0 || r.iId >= TILE_TEXTURE_COUNT) continue;
      float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
      int width = 0, height = 0, page = 0;
      if (!m_pTileAtlas->GetUVById(&u0, &v0, &u1, &v1, &width, &height, &page, r.iId)) continue;
      m_pTexSet->m_afUMin[r.iId] = u0;
      m_pTexSet->m_afVMin[r.iId] = v0;
      m_pTexSet->m_afUMax[r.iId] = u1;
      m_pTexSet->m_afVMax[r.iId] = v1;
    }
  }
  return 1;
}

void BCTerrain::FreeShaderTerrain() {
  m_lod.m_pTexSet = nullptr;
  delete m_pTexSet;
  m_pTexSet = nullptr;
  delete m_pTileAtlas;
  m_pTileAtlas = nullptr;
}

void BCTerrain::DrawBatchByCascadeShadowMap(int) {
  GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  if (!fx) return;
  const Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  ResetTerrainFrameLists(this);
  UpdateTerrainViewFrustum();

  SetTerrainEffectParameters(fx);
  fx->SetMatrix("g_matLightViewProjTex0", &g_matShadowTexProj);
  fx->SetMatrix("g_matLightViewProjTex1", &g_matUnitShadowTexProj);
  // This program reads the map's size in world units.
  fx->SetFloat("g_fMapWitdh", float(m_sceneHeader.iTilesX) * 128.0f);
  fx->SetFloat("g_fMapHeight", float(m_sceneHeader.iTilesZ) * 128.0f);
  fx->SetFloat("g_fInverseShadowSize", g_fShadowMapHeight > 0.0f ? 1.0f / g_fShadowMapHeight : 0.0f);
  fx->SetTexture("cascadeShadowMapTex0", g_pShadowMapTex[0]);
  for (uint32_t stage = 0; stage < 4; ++stage) GfxSetTexCoordIndex(stage, stage, 0);

  void* data = nullptr;
  if (!g_vbTerrain1 || g_vbTerrain1->Lock(0, 0, &data, 0) != GFX_OK || data == nullptr) return;
  int vertices = 0, second = 0;
  m_lod.EmitBatchedBlocks(static_cast<TerrainVertex*>(data), TERRAIN_MAX_VERTICES, &vertices, &second);
  g_vbTerrain1->Unlock();
  g_iTerrainVertexCount = vertices;
  if (vertices == 0 || !m_pTexSet) return;
  GfxSetVertexShader(nullptr);
  GfxSetFVF(TERRAIN_FVF);
  GfxSetStreamSource(0, g_vbTerrain1, 0, sizeof(TerrainVertex));
  GfxSetIndices(g_ibTerrain1);
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);

  uint32_t passes = 0;
  if (m_pBaseTexture && m_pTexSet->m_iSharedIndexCount > 0) {
    GfxSetAlphaBlendEnable(0, 0);
    fx->SetTechnique(fx->GetTechniqueByName("techDrawBaseTexBatch"));
    fx->Begin(&passes, 0);
    fx->BeginPass(0);
    fx->SetTexture("baseTex", m_pBaseTexture);
    if (FillTerrainIndices(g_ibTerrain1, m_pTexSet->m_pSharedIndices.get(), m_pTexSet->m_iSharedIndexCount, 0)) {
      fx->CommitChanges();
      DrawTerrainTriangles(m_pTexSet->m_iSharedIndexCount / 3);
    }
    fx->EndPass();
    fx->End();
  }

  GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
  fx->SetTechnique(fx->GetTechniqueByName("techDrawTileByCascadeSMBatch"));
  fx->Begin(&passes, 0);
  fx->BeginPass(0);
  if (m_pTileAtlas) fx->SetTexture("tileTex", m_pTileAtlas->GetFirstTexture());
  for (int layer = 0; layer < ALPHA_LAYER_COUNT; ++layer) {
    const int count = m_pTexSet->m_aiLayerIndexCount[layer];
    if (count <= 0) continue;
    if (!FillTerrainIndices(g_ibTerrain1, m_pTexSet->m_apLayerIndices[layer].get(), count, 0)) continue;
    if (GfxTexture* alpha = GetAlphaLayer(layer)) fx->SetTexture("tileAlphaTex", alpha);
    fx->CommitChanges();
    DrawTerrainTriangles(count / 3);
  }
  fx->EndPass();
  fx->End();
  GfxSetAlphaBlendEnable(0, 0);
  GfxSetStreamSource(0, g_pModelVB, 0, MODEL_VB_VERTEX_SIZE);
}
