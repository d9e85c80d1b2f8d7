/*
 * Loads the effect files, holds the resulting effects and passes device loss and reset on to them.
 * Each load method tests the device capabilities first, so g_D3DCaps must be filled before it is
 * called. It then goes through LoadEffectFile, which reads the file into memory, creates the
 * effect and frees the bytes. An effect that did not load stays null, and the device handlers pass
 * over it.
 */
#include "engine/effects/dx_effect_mgr.h"

#include <cstdio>
#include <cstdlib>

#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "engine/device/graphics_device.h"
#include "engine/effects/effect_descs.h"

BCDxEffectMgr g_bcDxEffectMgr;

namespace {
void Print(const char* line) {
  std::fputs(line, stdout);
  std::fflush(stdout);
}

bool HasShaderModel2() {
  return g_D3DCaps.VertexShaderVersion >= GfxVertexShaderVersion(2, 0) &&
         g_D3DCaps.PixelShaderVersion >= GfxPixelShaderVersion(2, 0);
}
}  // namespace

int LoadEffectFile(const char* path, GfxEffect** effect) {
  *effect = nullptr;
  RegisterEngineEffects();
  GfxDevice* device = GfxGetDevice();
  if (!device) return 0;
  uint32_t size = 0;
  uint8_t* bytes = LoadWholeFile(path, &size);
  if (!bytes) return 0;
  if (size == 0) {
    // An empty file holds no technique: the effect stays off, with a line.
    WriteErrorLog("LoadEffectFile Empty File[%s]", path);
    delete[] bytes;
    return 0;
  }
  GfxResult r = device->CreateEffect(path, bytes, size, effect);
  delete[] bytes;
  // A failing result clears the pointer, and a successful one that still left it null counts as a
  // failure too; both end in the log line and 0.
  if (r != GFX_OK) *effect = nullptr;
  if (*effect == nullptr) WriteErrorLog("LoadEffectFile Damaged File[%s]", path);
  return *effect ? 1 : 0;
}

int BCDxEffectMgr::LoadShadowEffects() {
  if (!HasShaderModel2() || g_D3DCaps.PS20DynamicFlowControlDepth <= 0 || g_D3DCaps.PS20StaticFlowControlDepth <= 0)
    return 0;
  // An effect already held is not loaded again, so a repeated call after a failure tries just the
  // missing one.
  if (!m_pShadowMapEffect && !LoadEffectFile(SHADOW_MAP_EFFECT_FILE, &m_pShadowMapEffect)) return 0;
  if (!m_pDrawByShadowMapEffect && !LoadEffectFile(DRAW_BY_SHADOW_MAP_EFFECT_FILE, &m_pDrawByShadowMapEffect)) return 0;
  return 1;
}

int BCDxEffectMgr::LoadBlurEffect() {
  if (!HasShaderModel2()) return 0;
  if (m_pBlurEffect) return 1;
  return LoadEffectFile(BLUR_EFFECT_FILE, &m_pBlurEffect);
}

int BCDxEffectMgr::Release() {
  GfxSafeRelease(m_pShadowMapEffect);
  GfxSafeRelease(m_pDrawByShadowMapEffect);
  GfxSafeRelease(m_pBlurEffect);
  return 1;
}

int BCDxEffectMgr::OnLostDevice() {
  if (m_pShadowMapEffect) m_pShadowMapEffect->OnLostDevice();
  if (m_pDrawByShadowMapEffect) m_pDrawByShadowMapEffect->OnLostDevice();
  if (m_pBlurEffect) m_pBlurEffect->OnLostDevice();
  return 0;
}

int BCDxEffectMgr::OnResetDevice() {
  // The numbered lines are flushed one by one, so the last one printed shows which effect's reset
  // was under way.
  Print("BCDxEffectMgr::OnResetDevice ...................1\n");
  if (m_pShadowMapEffect) m_pShadowMapEffect->OnResetDevice();
  Print("BCDxEffectMgr::OnResetDevice ...................2\n");
  if (m_pDrawByShadowMapEffect) m_pDrawByShadowMapEffect->OnResetDevice();
  Print("BCDxEffectMgr::OnResetDevice ...................3\n");
  if (m_pBlurEffect) m_pBlurEffect->OnResetDevice();
  Print("BCDxEffectMgr::OnResetDevice ...................4\n");
  return 0;
}
