// The shared set-up of the tests that draw unit models on the OpenGL back
// end: the unit caches reading loose files from the test folder, one of the
// shadow effects loaded with a technique and the scene camera's
// view-projection, a draw inside that technique read back, and the client's
// own model pictures in place of the scene's colour-word ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/model/model_draw_state.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "platform/math/matrix.h"
#include "support/effect_files.h"
#include "support/gl_scene_fixture.h"

class UnitModelGlFixture : public GlSceneTest {
 protected:
  // Out of the zone, the unit caches read their folders under the test
  // folder and no pack.
  void UseLooseUnitFiles() {
    g_bZoneActive = 0;
    g_bcBodyCompoBTFMgr.SetFolder(".\\bodycompo\\");
    g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
    g_bcAniB3RMgr.SetFolder(".\\anikey\\");
    g_bcAniB3BMgr.SetFolder(".\\anikey\\");
    g_bcAniB3AMgr.SetFolder(".\\anikey\\");
    for (int i = 0; i < 5; ++i) {
      m_apfnPackReaders[i] = Caches()[i]->GetPackReader();
      Caches()[i]->SetPackReader(nullptr);
    }
  }
  // Empties the unit caches, gives them back their pack readers and clears
  // the definitions.
  void ReleaseUnitFiles() {
    for (int i = 0; i < 5; ++i) {
      Caches()[i]->FreeAll();
      if (Started()) Caches()[i]->SetPackReader(m_apfnPackReaders[i]);
    }
    g_bcVoDefMgr.Clear();
  }

  // Writes the effect files, loads the shadow effects and takes one of them
  // with its technique, the camera's view-projection set as viewProjParam.
  void LoadUnitEffect(GfxEffect* BCDxEffectMgr::*effect, const char* techniqueName, const char* viewProjParam) {
    for (const char* p : kEffectFilePaths) WriteFile(p, MakeEffectFileImage(p));
    ASSERT_EQ(g_bcDxEffectMgr.LoadShadowEffects(), 1);
    m_pEffect = g_bcDxEffectMgr.*effect;
    ASSERT_NE(m_pEffect, nullptr);
    m_technique = m_pEffect->GetTechniqueByName(techniqueName);
    ASSERT_NE(m_technique, nullptr);
    Mat4 view, projection;
    GfxGetTransform(GFX_TS_VIEW, &view);
    GfxGetTransform(GFX_TS_PROJECTION, &projection);
    m_viewProj = MatrixMultiply(view, projection);
    m_pEffect->SetMatrix(viewProjParam, &m_viewProj);
  }

  // One frame drawn by draw() inside the loaded technique's first pass.
  template <typename Draw>
  std::vector<uint32_t> DrawInTechnique(Draw&& draw) {
    Begin();
    uint32_t passes = 0;
    m_pEffect->SetTechnique(m_technique);
    m_pEffect->Begin(&passes, 0);
    m_pEffect->BeginPass(0);
    m_pEffect->CommitChanges();
    draw();
    m_pEffect->EndPass();
    m_pEffect->End();
    return End();
  }

  // From here on the pictures are the texture manager's, as in the client,
  // and nothing of the scene's picture functions is left.
  static void UseClientPictures() {
    SetModelTextureSource(nullptr);
    SetModelPictureFrameFunctions(nullptr, nullptr);
    InstallSharedModelTextures();
  }

  // The model takes its base model and skeleton from a unit's key set.
  static void SetKeySource(BCUnitModel& model, BCAniKeyDef* keys) {
    BCUnitModelSource source;
    source.pDef = keys;
    source.iWord = 1;
    model.SetB3RSource(source);
    model.SetB3BSource(source);
  }
  // The same, posed at rest.
  static void PoseAtRest(BCUnitModel& model, BCAniKeyDef* keys) {
    SetKeySource(model, keys);
    model.UpdateFrames();
  }

  static BCBTFManager* const* Caches() {
    static BCBTFManager* const kCaches[5] = {&g_bcBodyCompoBTFMgr, &g_bcEquipmentBTFMgr, &g_bcAniB3AMgr, &g_bcAniB3RMgr,
                                             &g_bcAniB3BMgr};
    return kCaches;
  }

  GfxEffect* m_pEffect = nullptr;
  GfxTechnique m_technique = nullptr;
  Mat4 m_viewProj;
  PackReaderFn m_apfnPackReaders[5] = {};
};
