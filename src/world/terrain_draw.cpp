/*
 * Draws the ground by one of three paths: fixed-function stages, or an effect with either of two
 * shadow techniques. Each path first sets the common state, clears the frame's lists and takes the
 * view frustum from the device, so view and projection must be set beforehand. It then rebuilds
 * the detail tree while writing g_vbTerrain1, and only after that reads the index lists and tile
 * chains for its passes. A path that gets through its passes puts the model vertex buffer back on
 * stream 0.
 */
#include "world/terrain_draw.h"

#include <cstring>

#include "core/state/client_options.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/shadow_map.h"
#include "engine/effects/unit_shadow.h"
#include "engine/scene/camera.h"
#include "engine/scene/fog_distances.h"
#include "engine/scene/terrain_light.h"
#include "engine/scene/world_light.h"
#include "engine/scene/zone_colour.h"
#include "platform/math/matrix.h"
#include "world/terrain.h"
#include "world/terrain_buffers.h"
#include "world/view_frustums.h"

namespace {

// Clamping keeps a channel from spilling into its neighbour when it is shifted into a packed
// colour: 300 gives 255 and -5 gives 0.
uint32_t Byte(int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

// World identity, no vertex program, the terrain's vertex format, the
// frame's lists cleared and the view frustum taken again.
void BeginTerrainFrame(BCTerrain* terrain) {
  const Mat4 identity;
  GfxSetTransform(GFX_TS_WORLD, &identity);
  GfxSetVertexShader(nullptr);
  GfxSetFVF(TERRAIN_FVF);
  ResetTerrainFrameLists(terrain);
  UpdateTerrainViewFrustum();
}

// Locks the vertex buffer, builds the frame's tree and writes the leaves.
int EmitTerrainVertices(BCTerrain* terrain, int markSecond, uint32_t lockFlags) {
  void* data = nullptr;
  // A failed lock returns before the tree is updated, and the callers then give up the whole
  // frame's terrain.
  if (!g_vbTerrain1 || g_vbTerrain1->Lock(0, 0, &data, lockFlags) != GFX_OK || data == nullptr) return 0;
  terrain->m_lod.Update(markSecond);
  terrain->m_lod.EmitTexturedFans(static_cast<TerrainVertex*>(data), TERRAIN_MAX_VERTICES);
  g_vbTerrain1->Unlock();
  // Bound only on success, so after a failed return the callers have no stream to put back.
  GfxSetStreamSource(0, g_vbTerrain1, 0, sizeof(TerrainVertex));
  return 1;
}

// The context goes unused; the parameter is there to fit TerrainRunFn.
void DrawFixedRun(void*, int triangles) { DrawTerrainTriangles(triangles); }

// The context is the effect. Tile textures are set on it while its pass is already open, so they
// have to be committed before the draw.
void DrawEffectRun(void* context, int triangles) {
  static_cast<GfxEffect*>(context)->CommitChanges();
  DrawTerrainTriangles(triangles);
}

// Both stages read the vertex's one coordinate set. Forced: the state
// cache starts from its own values (stage 1 on set 0) while a device starts
// each stage on the set of its own number, and the alpha layer read through
// set 1 of a one-set vertex would take one texel for the whole map.
void UseMapCoordinates() {
  GfxSetTexCoordIndex(0, 0, 1);
  GfxSetTexCoordIndex(1, 0, 1);
}

// Uses the same distances and zone colour that SetTerrainEffectParameters hands to the effect, so
// change both together to keep the paths alike.
void SetTerrainFog() {
  GfxSetFogEnable(1, 0);
  GfxSetFogTableMode(GFX_FOG_LINEAR, 0);
  GfxSetFogStart(g_fFogStart, 0);
  GfxSetFogEnd(g_fFogEnd, 0);
  GfxSetFogColor(TerrainFogColourArgb(), 0);
}

}  // namespace

// Draws from index 0 of whichever index buffer is bound, so each run must be written at the
// buffer's start. A count of zero or less draws nothing.
void DrawTerrainTriangles(int triangles) {
  if (triangles > 0)
    GfxDrawIndexedPrimitive(GFX_PT_TRIANGLELIST, 0, 0, uint32_t(g_iTerrainVertexCount), 0, uint32_t(triangles));
}

// View and projection are read back from the device, so they must be current when this is called.
// The parameters are found by name, and the strings must match those in the effect.
void SetTerrainEffectParameters(GfxEffect* fx) {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  const Mat4 viewProj = MatrixMultiply(view, projection);
  fx->SetMatrix("g_matViewProj", &viewProj);
  fx->SetMatrix("g_matLightViewProj", &g_matLightViewProj);
  // Channels are clamped to 0..255 and scaled to 0..1, so 51 becomes 0.2.
  const Vec4 colour{Byte(g_iTerrainColor[0]) / 255.0f, Byte(g_iTerrainColor[1]) / 255.0f,
                    Byte(g_iTerrainColor[2]) / 255.0f, 1.0f};
  fx->SetVector("g_terrainColor", &colour);
  fx->SetFloat("g_fShadowMapWidth", g_fShadowMapWidth);
  fx->SetFloat("g_fShadowMapHeight", g_fShadowMapHeight);
  const Vec4 fog{Byte(g_zoneColor.r) / 255.0f, Byte(g_zoneColor.g) / 255.0f, Byte(g_zoneColor.b) / 255.0f, 1.0f};
  fx->SetVector("g_terrainFogColor", &fog);
  const Vec4 specular{g_worldLight.Specular.r, g_worldLight.Specular.g, g_worldLight.Specular.b, 0.0f};
  fx->SetVector("g_specularLight", &specular);
  const Vec4 eye{g_bcCamera.m_vEye.x, g_bcCamera.m_vEye.y, g_bcCamera.m_vEye.z, 1.0f};
  fx->SetVector("g_cameraPos", &eye);
  fx->SetFloat("g_fFogStart", g_fFogStart);
  fx->SetFloat("g_fFogEnd", g_fFogEnd);
  fx->SetFloat("g_fGlobalAlpha", -1.0f);
  fx->SetFloat("g_fSpecularPower", 0.0f);
}

namespace {

// The base layer and the tile layers through the effect, by the caller's
// techniques.
void DrawTerrainByEffect(BCTerrain* terrain, GfxEffect* fx, const char* baseTechnique, const char* tileTechnique) {
  // Our techniques carry no states: the base layer is opaque, the tile
  // layers blend by the alpha layer.
  GfxSetZEnable(1, 0);
  GfxSetZWriteEnable(1, 0);
  GfxSetAlphaTestEnable(0, 0);
  GfxSetCullMode(GFX_CULL_CCW, 0);
  GfxSetIndices(g_ibTerrain1);
  uint32_t passes = 0;
  // With no base texture the opaque pass is skipped, and the tile layers blend over whatever is
  // already in the target.
  if (terrain->GetBaseTexture()) {
    GfxSetAlphaBlendEnable(0, 0);
    fx->SetTechnique(fx->GetTechniqueByName(baseTechnique));
    fx->Begin(&passes, 0);
    fx->BeginPass(0);
    fx->SetTexture("baseTex", terrain->GetBaseTexture());
    if (FillTerrainIndices(g_ibTerrain1, g_awTerrainIndices, g_iTerrainIndexCount, 0)) {
      fx->CommitChanges();
      DrawTerrainTriangles(g_iTerrainIndexCount / 3);
    }
    // Stands outside the fill test, so the pass and the effect are closed even when no indices
    // could be written.
    fx->EndPass();
    fx->End();
  }
  if (terrain->m_tileLists.iHeadsUsed > 0) {
    // The tile's alpha weighs it against the ground below: at 0.25 the result is a quarter tile
    // and three quarters of what was there.
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    fx->SetTechnique(fx->GetTechniqueByName(tileTechnique));
    fx->Begin(&passes, 0);
    fx->BeginPass(0);
    for (int id = 0; id < TILE_TEXTURE_COUNT; ++id) {
      if (terrain->m_tileLists.aHeads[id].wCount == 0) continue;
      const TileTextureRecord& record = terrain->m_tileTex[id];
      if (record.pTexture) fx->SetTexture("tileTex", record.pTexture);
      if (GfxTexture* alpha = terrain->GetAlphaLayer(record.byAlphaLayer)) fx->SetTexture("tileAlphaTex", alpha);
      DrawTileChainRuns(*terrain, id, g_ibTerrain1, TERRAIN_INDEX_BUFFER_INDICES, 0, DrawEffectRun, fx);
    }
    fx->EndPass();
    fx->End();
    // Blending goes off again so that it does not carry over into later opaque draws.
    GfxSetAlphaBlendEnable(0, 0);
  }
  GfxSetStreamSource(0, g_pModelVB, 0, MODEL_VB_VERTEX_SIZE);
}

}  // namespace

// Packs opaque alpha, then red, green and blue: a zone colour of 16, 32, 48 gives 0xFF102030.
uint32_t TerrainFogColourArgb() {
  return 0xFF000000u | (Byte(g_zoneColor.r) << 16) | (Byte(g_zoneColor.g) << 8) | Byte(g_zoneColor.b);
}

void UpdateTerrainViewFrustum() {
  Mat4 view, projection;
  GfxGetTransform(GFX_TS_VIEW, &view);
  GfxGetTransform(GFX_TS_PROJECTION, &projection);
  ExtractFrustumPlanesFromMatrices(g_frustumView, view, projection);
}

// Copies 16-bit indices to the start of the buffer. The size check refuses a list that is too long
// instead of cutting it: a 6000-byte buffer takes 3000 indices, and 3001 returns 0. Callers draw
// only on 1, so old buffer contents are not drawn.
int FillTerrainIndices(GfxIndexBuffer* buffer, const uint16_t* indices, int count, uint32_t lockFlags) {
  if (!buffer || count <= 0) return 0;
  GfxBufferDesc desc;
  if (buffer->GetDesc(&desc) != GFX_OK || size_t(count) * 2 > desc.Size) return 0;
  void* data = nullptr;
  if (buffer->Lock(0, 0, &data, lockFlags) != GFX_OK || data == nullptr) return 0;
  std::memcpy(data, indices, size_t(count) * 2);
  buffer->Unlock();
  return 1;
}

// Walks one texture's chain from the newest record back through wPrevious, with record number 0 as
// the end mark, and returns the number of draws made. A chain longer than the buffer is split into
// runs: with capacity 12 and three records of 6 indices, the first run draws 4 triangles and the
// second 2.
int DrawTileChainRuns(const BCTerrain& terrain, int id, GfxIndexBuffer* buffer, int capacity, uint32_t lockFlags,
                      TerrainRunFn draw, void* context) {
  const TerrainTileLists& lists = terrain.m_tileLists;
  if (!buffer || !lists.pRecords || id < 0 || id >= TILE_TEXTURE_COUNT || capacity < 6) return 0;
  int runs = 0;
  int record = lists.aHeads[id].wNewest;
  while (record != 0) {
    void* data = nullptr;
    if (buffer->Lock(0, 0, &data, lockFlags) != GFX_OK || data == nullptr) return runs;
    uint16_t* out = static_cast<uint16_t*>(data);
    int count = 0;
    // A record number can only come from this frame's table; one outside
    // it ends the chain.
    while (record > 0 && record <= lists.iRecordsUsed) {
      const TerrainTileRecord& r = lists.pRecords[record];
      // A record that does not fit is left whole; record still names it, so the next run starts
      // with it.
      if (count + r.wIndexCount > capacity) break;
      std::memcpy(out + count, r.awIndex, sizeof(uint16_t) * r.wIndexCount);
      count += r.wIndexCount;
      record = r.wPrevious;
    }
    if (record > lists.iRecordsUsed) record = 0;
    // The buffer must be unlocked before the callback draws from it.
    buffer->Unlock();
    // No progress means the next record alone exceeds the capacity, or the chain held no indices.
    // Without this exit an oversized record would loop for ever.
    if (count == 0) return runs;
    draw(context, count / 3);
    ++runs;
  }
  return runs;
}

// Lays up to three passes over the same vertices: the opaque base texture, the blended tile
// layers, then the unit shadow multiplied on top. The order matters, since the later two combine
// with the colour already in the target.
void BCTerrain::DrawFixedFunction(int force) {
  BeginTerrainFrame(this);
  GfxSetMaterial(&g_terrainMaterial);
  // Scales the map coordinate by the tile counts: with 64 tiles in x, u = 0.5 becomes 32. It acts
  // only while stage 0's transform flag is on, so the base pass below, which turns the flag off,
  // still stretches its texture once over the map.
  Mat4 tileRepeat;
  tileRepeat.m[0][0] = float(m_sceneHeader.iTilesX);
  tileRepeat.m[1][1] = float(m_sceneHeader.iTilesZ);
  GfxSetTransform(GFX_TS_TEXTURE0, &tileRepeat);
  GfxSetTexture(1, nullptr, 0);
  if (!EmitTerrainVertices(this, force || g_clientOptions.m_iShadowMode, GFX_LOCK_NOOVERWRITE)) return;
  GfxSetIndices(g_ibTerrain1);

  // The base texture over every visible leaf, opaque.
  if (m_pBaseTexture) {
    GfxSetLighting(0, 0);
    GfxSetCullMode(GFX_CULL_CCW, 0);
    GfxSetZEnable(1, 0);
    GfxSetZWriteEnable(1, 0);
    GfxSetAlphaTestEnable(0, 0);
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
    GfxSetAlphaBlendEnable(0, 0);
    GfxSetSrcBlend(GFX_BLEND_ONE, 0);
    GfxSetDestBlend(GFX_BLEND_ZERO, 0);
    for (uint32_t stage = 0; stage < 2; ++stage) {
      GfxSetAddressU(stage, GFX_TADDRESS_WRAP, 0);
      GfxSetAddressV(stage, GFX_TADDRESS_WRAP, 0);
      GfxSetTextureTransformFlags(stage, GFX_TTFF_DISABLE, 0);
    }
    UseMapCoordinates();
    SetTerrainFog();
    GfxSetTexture(0, m_pBaseTexture, 0);
    if (FillTerrainIndices(g_ibTerrain1, g_awTerrainIndices, g_iTerrainIndexCount, GFX_LOCK_NOOVERWRITE))
      DrawTerrainTriangles(g_iTerrainIndexCount / 3);
  }

  // One pass per tile texture in use: the tile texture, repeated once per
  // tile and tinted by the terrain colour, blended by its alpha layer.
  if (m_tileLists.iHeadsUsed > 0) {
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetTextureFactor(TerrainColourArgb(), 0);
    // Colour and alpha come from different places: stage 0's tile texel times the factor gives the
    // colour, while the alpha stages end on stage 1's texture, the alpha layer.
    GfxSetColorStage(1, GFX_TOP_MODULATE, GFX_TA_CURRENT, GFX_TA_TFACTOR);
    GfxSetAlphaStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetAlphaStage(1, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetBlending(GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA);
    UseMapCoordinates();
    // Only stage 0 gets the repeat. The alpha layer on stage 1 must follow the plain map
    // coordinate, or it would repeat with every tile.
    GfxSetTextureTransformFlags(0, GFX_TTFF_COUNT2, 0);
    SetTerrainFog();
    for (int id = 0; id < TILE_TEXTURE_COUNT; ++id) {
      if (m_tileLists.aHeads[id].wCount == 0) continue;
      const TileTextureRecord& record = m_tileTex[id];
      if (record.pTexture) GfxSetTexture(0, record.pTexture, 0);
      if (GfxTexture* alpha = GetAlphaLayer(record.byAlphaLayer)) GfxSetTexture(1, alpha, 0);
      DrawTileChainRuns(*this, id, g_ibTerrain1, TERRAIN_INDEX_BUFFER_INDICES, GFX_LOCK_NOOVERWRITE, DrawFixedRun,
                        nullptr);
    }
    GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
  }

  // The projected shadow texture multiplied over the near ground.
  if (g_iTerrainMidIndexCount > 0 &&
      FillTerrainIndices(g_ibTerrain2, g_awTerrainMidIndices, g_iTerrainMidIndexCount, GFX_LOCK_NOOVERWRITE)) {
    GfxSetIndices(g_ibTerrain2);
    Mat4 view, inverseView;
    GfxGetTransform(GFX_TS_VIEW, &view);
    // A view that cannot be inverted falls back to identity, so the product below never uses an
    // unset matrix.
    if (!MatrixInverse(&inverseView, view)) inverseView = Mat4{};
    // Stage 0 will generate camera-space positions, so the inverse view takes them back to world
    // space before the shadow projection is applied.
    const Mat4 shadowTex = MatrixMultiply(inverseView, g_matUnitShadowTexProj);
    GfxSetTransform(GFX_TS_TEXTURE0, &shadowTex);
    GfxSetLighting(0, 0);
    GfxSetCullMode(GFX_CULL_CCW, 0);
    GfxSetZEnable(1, 0);
    GfxSetZWriteEnable(1, 0);
    GfxSetAlphaTestEnable(0, 0);
    GfxSetColorStage(0, GFX_TOP_SELECTARG1, GFX_TA_TEXTURE);
    GfxSetColorOp(1, GFX_TOP_DISABLE, 0);
    // Result is target times shadow texel: a white texel leaves the ground unchanged, and one of
    // 0.5 halves it.
    GfxSetBlending(GFX_BLEND_ZERO, GFX_BLEND_SRCCOLOR);
    // Clamped so that ground beyond the shadow texture reads its edge texels and does not show
    // repeated shadows.
    GfxSetAddressU(0, GFX_TADDRESS_CLAMP, 0);
    GfxSetAddressV(0, GFX_TADDRESS_CLAMP, 0);
    GfxSetAddressU(1, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(1, GFX_TADDRESS_WRAP, 0);
    GfxSetTexCoordIndex(0, GFX_TCI_CAMERASPACEPOSITION, 0);
    // All four transformed components are kept and divided by the last, which the projective
    // lookup needs.
    GfxSetTextureTransformFlags(0, GFX_TTFF_COUNT4 | GFX_TTFF_PROJECTED, 0);
    GfxSetTexture(0, g_pUnitShadowTex, 0);
    GfxSetTexture(1, nullptr, 0);
    SetTerrainFog();
    DrawTerrainTriangles(g_iTerrainMidIndexCount / 3);
    // Stage 0 back to its own coordinates for the passes after.
    GfxSetTexCoordIndex(0, 0, 0);
    GfxSetTextureTransformFlags(0, GFX_TTFF_DISABLE, 0);
    GfxSetAddressU(0, GFX_TADDRESS_WRAP, 0);
    GfxSetAddressV(0, GFX_TADDRESS_WRAP, 0);
    GfxSetAlphaBlendEnable(0, 0);
  }
  GfxSetStreamSource(0, g_pModelVB, 0, MODEL_VB_VERTEX_SIZE);
}

// Without the effect nothing is drawn and no state has been touched. Otherwise this differs from
// DrawByShadowMap in its shadow parameters and tile technique; the passes themselves are shared in
// DrawTerrainByEffect.
void BCTerrain::DrawByCascadeShadowMap() {
  GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  if (!fx) return;
  BeginTerrainFrame(this);
  SetTerrainEffectParameters(fx);
  fx->SetMatrix("g_matLightViewProjTex0", &g_matShadowTexProj);
  fx->SetMatrix("g_matLightViewProjTex1", &g_matUnitShadowTexProj);
  fx->SetFloat("g_fMapWitdh", float(m_sceneHeader.iTilesX));
  fx->SetFloat("g_fMapHeight", float(m_sceneHeader.iTilesZ));
  // The test avoids a division by zero when the shadow map has no height; a height of 1024 gives
  // about 0.00098.
  fx->SetFloat("g_fInverseShadowSize", g_fShadowMapHeight > 0.0f ? 1.0f / g_fShadowMapHeight : 0.0f);
  for (uint32_t stage = 0; stage < 4; ++stage) GfxSetTexCoordIndex(stage, stage, 0);
  fx->SetTexture("cascadeShadowMapTex0", g_pShadowMapTex[0]);
  if (!EmitTerrainVertices(this, 0, 0)) return;
  DrawTerrainByEffect(this, fx, "techDrawBaseTex", "techDrawTileByCascadeSM");
}

// Hands over a single light matrix, where the cascade path sets two. The vertices must be written
// before DrawTerrainByEffect, which reads this frame's index counts and tile chains.
void BCTerrain::DrawByShadowMap() {
  GfxEffect* fx = g_bcDxEffectMgr.m_pDrawByShadowMapEffect;
  if (!fx) return;
  BeginTerrainFrame(this);
  SetTerrainEffectParameters(fx);
  fx->SetMatrix("g_matLightViewProjTex", &g_matShadowTexProj);
  fx->SetFloat("g_fMapWitdh", float(m_sceneHeader.iTilesX));
  fx->SetFloat("g_fMapHeight", float(m_sceneHeader.iTilesZ));
  for (uint32_t stage = 0; stage < 3; ++stage) GfxSetTexCoordIndex(stage, stage, 0);
  fx->SetTexture("shadowMapTex", g_pShadowMapTex[0]);
  if (!EmitTerrainVertices(this, 0, 0)) return;
  DrawTerrainByEffect(this, fx, "techDrawBaseTex", "techDrawTileTex");
}
