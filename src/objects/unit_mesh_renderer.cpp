/*
 * Draws one mesh of a unit, through the installed hook or by the default path. The default path
 * saves the model's draw fields and the current overlay and override textures, sets them from the
 * draw, renders by one of three routes and puts them back, so that the next draw of the same model
 * does not inherit them.
 */
#include "objects/unit_mesh_renderer.h"

#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"

UnitMeshRenderHooks g_unitMeshRenderHooks;

void DrawUnitMesh(const UnitMeshDraw& draw) {
  if (draw.pModel == nullptr) return;
  // The hook replaces the default draw. It may call DrawUnitMeshDefault itself, which does not
  // come back through the hook.
  if (g_unitMeshRenderHooks.pfnDraw) {
    g_unitMeshRenderHooks.pfnDraw(draw);
    return;
  }
  DrawUnitMeshDefault(draw);
}

void DrawUnitMeshDefault(const UnitMeshDraw& draw) {
  CBTF* model = draw.pModel;
  if (model == nullptr) return;
  const uint32_t savedFlags = model->m_dwDrawFlags;
  const int savedFrame = model->m_iTexFrame;
  const float savedU = model->m_fTexScrollU, savedV = model->m_fTexScrollV;
  const uint8_t savedOverride = model->m_bOverrideTexture;
  // The shadow draw paints the texture-factor colour its caller set.
  model->m_dwDrawFlags = draw.bShadow ? draw.dwFlags | 0x10u : draw.dwFlags;
  model->m_iTexFrame = draw.iFrameCounter;
  model->m_fTexScrollU = draw.afFade[0];
  model->m_fTexScrollV = draw.fTexScroll + draw.afFade[1];
  GfxSetSpecularEnable(draw.bSpecular ? 1u : 0u, 0);
  GfxTexture* overlay = draw.pColourImage ? draw.pColourImage->GetFrameTexture(0) : nullptr;
  GfxTexture* savedOverlay = GetModelOverlayTexture();
  // With flag 0x200 and no picture the overlay becomes null, so one left by an earlier draw cannot
  // show.
  if (draw.dwFlags & 0x200u) SetModelOverlayTexture(overlay);
  GfxTexture* savedOverrideTex = GetModelOverrideTexture();
  if (draw.pTexture) {
    SetModelOverrideTexture(draw.pTexture->GetFrameTexture(0));
    model->m_bOverrideTexture = 1;
  }
  // Through an effect the technique handles are null: every mesh goes into
  // the pass the unit pass began, with its own world matrices and texture.
  if (draw.pEffect == nullptr)
    model->Render(1, 0);
  else if (draw.bShadow)
    model->DrawToShadowMap(draw.pEffect, draw.iShadowMode, nullptr, nullptr);
  else
    model->DrawWithEffect(draw.pEffect, nullptr, nullptr);
  // Each restore repeats the condition of its set.
  if (draw.pTexture) SetModelOverrideTexture(savedOverrideTex);
  if (draw.dwFlags & 0x200u) SetModelOverlayTexture(savedOverlay);
  // Specular is switched off here, not returned to an earlier value.
  if (draw.bSpecular) GfxSetSpecularEnable(0u, 0);
  model->m_dwDrawFlags = savedFlags;
  model->m_iTexFrame = savedFrame;
  model->m_fTexScrollU = savedU;
  model->m_fTexScrollV = savedV;
  model->m_bOverrideTexture = savedOverride;
}
