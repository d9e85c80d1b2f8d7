// The unit appearance model drawn on the OpenGL back end and read back at
// fixed pixels: the unit definition's bare preview, the same model dressed
// with a body part and a weapon hung on a skeleton frame, and the merged
// model of that dress through the render batch, and the dress drawn through
// the unit pass's effect technique and into the shadow map through the
// shadow pass's technique, and a unit model whose texture the texture
// manager reads from the unit image folder. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/btf_manager.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/shadow_map.h"
#include "engine/image/image.h"
#include "engine/model/model_draw_state.h"
#include "engine/model/model_settings.h"
#include "objects/ani_key_def.h"
#include "objects/body_compo.h"
#include "objects/body_compo_def.h"
#include "objects/body_compo_pool.h"
#include "objects/equipment_def.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "support/def_writer.h"
#include "support/effect_files.h"
#include "support/gl_scene_fixture.h"
#include "support/image_file_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"
#include "unit_model_gl_fixture.h"

namespace {
namespace mw = model_writer;
using unit_fixture::BodyPart;
using unit_fixture::Item;
using unit_fixture::MakeBoxModel;
using unit_fixture::MakeFrames;

constexpr uint32_t kW = 64, kH = 64;
constexpr uint32_t kRed = GL_SCENE_RED, kGreen = GL_SCENE_GREEN, kBlue = GL_SCENE_BLUE;

class UnitModelGlTest : public UnitModelGlFixture {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(kW, kH);
    if (!Started()) return;
    CreateRenderBatchMgr();
    UseLooseUnitFiles();

    // The unit: its base model (red) left, the skeleton's hand frame right
    // and low; a body part (green) in model slot 3 in the middle; a weapon
    // (blue) whose root hangs on the hand.
    WriteFile("anikey/gbase.B3R", mw::Write(MakeBoxModel("Torso", -15, 10, 0, 4, "red.tga")));
    WriteFile("anikey/gskel.B3B", mw::Write(MakeFrames({{"r_hand", 15, -10, 0}})));
    WriteFile("bodycompo/gbody.B3D", mw::Write(MakeBoxModel("Chest", 0, 10, 0, 4, "green.tga", 3)));
    mw::File sword = MakeBoxModel("Blade", 0, 0, 0, 4, "blue.tga");
    sword.tree->link = "r_hand";
    sword.tree->linkPresent = 1;
    WriteFile("equipment/gsword.B3D", mw::Write(sword));
    // A second unit whose base model names its texture as the model files
    // do: the texture manager reads it from the unit image folder.
    WriteFile("anikey/tbase.B3R", mw::Write(MakeBoxModel("Torso", 10, 0, 0, 4, "un_teal.tga")));

    ResFileWriter files[DEF_FILE_COUNT];
    // A unit record and its key set: the skeleton and a base model.
    auto addUnit = [&](uint32_t unitId, int32_t keyId, const char* baseModel) {
      AniKeyRecordSpec keys;
      keys.skeleton = "gskel";
      keys.baseModel = baseModel;
      files[DEF_FILE_KEYANI].Add(uint32_t(keyId), AniKeyMainRecordBytes(keys));
      UnitRecordSpec unit;
      unit.aniKeyId = keyId;
      files[DEF_FILE_UNIT].Add(unitId, UnitRecordBytes(unit));
    };
    addUnit(10001, 20001, "gbase");
    addUnit(10002, 20002, "tbase");
    files[DEF_FILE_BODYCOMPO].Add(30001, BodyCompoRecordBytes(BodyPart(2, "gbody")));
    files[DEF_FILE_EQUIPMENT].Add(40001, EquipmentRecordBytes(Item(0, "gsword")));
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
    m_pUnitDef = g_bcVoDefMgr.GetDef(10001) ? g_bcVoDefMgr.GetDef(10001)->AsUnitDef() : nullptr;
    ASSERT_NE(m_pUnitDef, nullptr);
    ASSERT_NE(m_pUnitDef->m_pAniKeyDef, nullptr);
  }
  void TearDown() override {
    ReleaseUnitFiles();
    g_bcTexMgr.StopLoaderThread();
    g_bcTexMgr.FreeAll();
    g_bZoneActive = 0;
    if (g_pRenderBatchMgr) g_pRenderBatchMgr->Clear();
    g_bcDxEffectMgr.Release();
    SetStaticShadowCallback(nullptr);
    UnitModelGlFixture::TearDown();
  }

  // The model dressed with the body part and the sword.
  void Dress(BCUnitModel& model) {
    SetKeySource(model, m_pUnitDef->m_pAniKeyDef);
    g_bcVoDefMgr.GetDef(30001)->AsBodyCompoDef()->ApplyToModel(&model, 0, 0);
    BCUnitModelSlot sword{g_bcVoDefMgr.GetDef(40001), 0, 0, 0};
    model.SetEquipSlot(&sword, 0);
    model.BindAttachFrames();
    model.UpdateFrames();
  }
  void ExpectDressed(const std::vector<uint32_t>& pixels, const char* what) {
    EXPECT_EQ(At(pixels, -15, 10), kRed & 0xFFFFFFu) << what << ": base model";
    EXPECT_EQ(At(pixels, 0, 10), kGreen & 0xFFFFFFu) << what << ": body part";
    EXPECT_EQ(At(pixels, 15, -10), kBlue & 0xFFFFFFu) << what << ": weapon on the hand";
    EXPECT_EQ(At(pixels, 0, -10), 0u) << what << ": nothing there";
    EXPECT_EQ(At(pixels, -15, -10), 0u) << what << ": nothing there";
  }

  BCVoUnitDef* m_pUnitDef = nullptr;
};

TEST_F(UnitModelGlTest, PreviewDrawsTheBareModelTurnedAndMoved) {
  if (!Started()) return;
  Begin();
  m_pUnitDef->DrawPreview(0, 0, 0, -1.5707964f, 1.0f);  // no turn
  std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, -15, 10), kRed & 0xFFFFFFu);
  EXPECT_EQ(At(pixels, 0, 10), 0u) << "no parts";
  EXPECT_EQ(At(pixels, 15, -10), 0u);

  // Turned a half turn about the vertical axis and moved up by 5: the box
  // goes to the right; scaled by 2 it lies twice as far out.
  Begin();
  m_pUnitDef->DrawPreview(0, 5, 0, 1.5707964f, 1.0f);
  pixels = End();
  EXPECT_EQ(At(pixels, 15, 15), kRed & 0xFFFFFFu);
  EXPECT_EQ(At(pixels, -15, 15), 0u);
  Begin();
  m_pUnitDef->DrawPreview(0, 0, 0, -1.5707964f, 0.5f);
  pixels = End();
  EXPECT_EQ(At(pixels, -7.5f, 5), kRed & 0xFFFFFFu);
  EXPECT_EQ(At(pixels, -15, 10), 0u);
}

TEST_F(UnitModelGlTest, DressedModelAndItsMergedBatchLightTheSamePixels) {
  if (!Started()) return;
  BCUnitModel model;
  Dress(model);
  Begin();
  model.Draw(0, 0, 0);
  ExpectDressed(End(), "draw");

  BCUnitModel merged;
  Dress(merged);
  g_pRenderBatchMgr->Clear();
  ASSERT_EQ(merged.DrawMerged(g_pRenderBatchMgr, 0), 1);
  Begin();
  int vertices = 0, triangles = 0;
  g_pRenderBatchMgr->DrawAll(&vertices, &triangles);
  ExpectDressed(End(), "merged batch");
  EXPECT_EQ(triangles, 3 * 12);
  g_pRenderBatchMgr->Clear();
}

// The unit pass begins the effect's technique and draws each unit inside
// it: the model's meshes must go through the effect with their own world
// matrices and textures, whatever an earlier draw left in the effect (here
// a world matrix far off the view and a white texture).
TEST_F(UnitModelGlTest, DressedModelInsideTheUnitPassTechniqueLightsTheSamePixels) {
  if (!Started()) return;
  ASSERT_NO_FATAL_FAILURE(
      LoadUnitEffect(&BCDxEffectMgr::m_pDrawByShadowMapEffect, "techDrawUnitByCascadeSM", "g_matViewProj"));
  GfxEffect* fx = m_pEffect;
  const Mat4 away = MatrixTranslation(500, 0, 0);
  const Mat4 awayViewProj = MatrixMultiply(away, m_viewProj);
  fx->SetMatrix("g_matWorld", &away);
  fx->SetMatrix("g_matWorldViewProj", &awayViewProj);
  fx->SetTexture("tex0", Picture("white")->GetFrameTexture(0));

  BCUnitModel model;
  Dress(model);
  ExpectDressed(DrawInTechnique([&] { model.Draw(1, 0, 0); }), "inside the effect technique");

  // A unit fading out goes through the same pass, blended by its fade step
  // (one step: alpha 252 over the black clear).
  fx->SetMatrix("g_matWorld", &away);
  fx->SetMatrix("g_matWorldViewProj", &awayViewProj);
  const std::vector<uint32_t> faded = DrawInTechnique([&] { model.DrawFaded(1, 0, 1); });
  EXPECT_GT((At(faded, -15, 10) >> 16) & 0xFFu, 0xE0u) << "the faded base model";
  EXPECT_GT((At(faded, 15, -10) & 0xFFu), 0xE0u) << "the faded weapon";
  EXPECT_EQ(At(faded, 0, -10), 0u);
}

// The shadow-map pass draws the units' casters inside its begun technique:
// the depth program writes the light-space depth into red where a mesh lies
// (the light looking as the camera does here), and nothing elsewhere,
// whatever light-world matrix an earlier caster left.
TEST_F(UnitModelGlTest, DressedModelInsideTheShadowPassTechniqueWritesItsDepth) {
  if (!Started()) return;
  ASSERT_NO_FATAL_FAILURE(
      LoadUnitEffect(&BCDxEffectMgr::m_pShadowMapEffect, "techUnitMakeShadowMap", "g_matLightViewProj"));
  GfxEffect* fx = m_pEffect;
  const Mat4 away = MatrixTranslation(500, 0, 0);
  fx->SetMatrix("g_matLightWorld", &away);
  SetStaticShadowCallback(&SetLightWorldMatrixCallback);

  BCUnitModel model;
  Dress(model);
  const std::vector<uint32_t> pixels = DrawInTechnique([&] { model.DrawShadow(fx, 0, 0); });
  // The box faces halfway between the near and far planes.
  for (auto [x, y] : {std::pair{-15.0f, 10.0f}, {0.0f, 10.0f}, {15.0f, -10.0f}}) {
    const uint32_t red = (At(pixels, x, y) >> 16) & 0xFFu;
    EXPECT_GT(red, 0x40u) << x << "," << y;
    EXPECT_LT(red, 0xC0u) << x << "," << y;
  }
  EXPECT_EQ(At(pixels, 0, -10), 0u);
  EXPECT_EQ(At(pixels, -15, -10), 0u);
}

// The running client's unit models name their textures ("un_teal.tga") and
// the texture manager reads them from the unit image folder in their .dds
// form (".\IMG\UNIT\un_teal.dds"): the model shows the texture's colour,
// drawn fixed-function (the character view), inside the unit pass's effect
// technique over a leftover white texture (the zone), and in the zone once
// the loader thread has read it.
TEST_F(UnitModelGlTest, AUnitTextureFromTheUnitImageFolderShowsItsColour) {
  if (!Started()) return;
  constexpr uint32_t kTeal = 0xFF20A0C0u;
  WriteFile("IMG/UNIT/un_teal.dds", WriteDdsArgb(4, 4, std::vector<uint32_t>(16, kTeal)));
  ASSERT_NO_FATAL_FAILURE(
      LoadUnitEffect(&BCDxEffectMgr::m_pDrawByShadowMapEffect, "techDrawUnitByCascadeSM", "g_matViewProj"));
  GfxTexture* white = Picture("white")->GetFrameTexture(0);

  UseClientPictures();
  BCVoUnitDef* def = g_bcVoDefMgr.GetDef(10002)->AsUnitDef();
  ASSERT_NE(def->m_pAniKeyDef, nullptr);
  auto drawInPass = [&](BCUnitModel& model) {
    m_pEffect->SetTexture("tex0", white);
    return DrawInTechnique([&] { model.Draw(1, 0, 0); });
  };

  BCUnitModel model;
  PoseAtRest(model, def->m_pAniKeyDef);
  Begin();
  model.Draw(0, 0, 0);
  std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, 10, 0), Rgb(kTeal)) << "fixed function";
  EXPECT_EQ(At(pixels, -10, 0), 0u);
  pixels = drawInPass(model);
  EXPECT_EQ(At(pixels, 10, 0), Rgb(kTeal)) << "inside the unit pass's technique";
  EXPECT_EQ(At(pixels, 10, 3), Rgb(kTeal)) << "inside the unit pass's technique";
  EXPECT_EQ(At(pixels, -10, 0), 0u);

  // In the zone a texture not yet read is queued for the loader thread; the
  // model draws it once the loader has read it.
  g_bcTexMgr.FreeAll();
  g_bZoneActive = 1;
  ASSERT_EQ(g_bcTexMgr.StartLoaderThread(), 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  uint32_t seen = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    seen = At(drawInPass(model), 10, 0);
    if (seen == Rgb(kTeal)) break;
  }
  EXPECT_EQ(seen, Rgb(kTeal)) << "in the zone, after the loader";
}

TEST_F(UnitModelGlTest, ABodyPartMakesItsTextureOnFirstAsking) {
  if (!Started()) return;
  InitBodyCompoPool(2, 1);
  BCVoObject* object = g_bcVoDefMgr.GetDef(30001)->NewInstance();
  ASSERT_NE(object, nullptr);
  BCBodyCompo* part = object->AsBodyCompo();
  EXPECT_EQ(part->m_pTexture, nullptr) << "made only when asked for";
  BCImage* texture = part->GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->m_iWidth, 512);
  EXPECT_NE(texture->GetFrameTexture(0), nullptr);
  EXPECT_EQ(part->GetTexture(), texture);
  part->ReleaseToPool();
  EXPECT_EQ(part->m_pTexture, nullptr) << "released with the part";
  FreeBodyCompoPool();
}

TEST_F(UnitModelGlTest, AGroundPartShowsAsTheSharedDroppedItemModel) {
  if (!Started()) return;
  InitBodyCompoPool(2, 1);
  BCBodyCompo* part = g_bcVoDefMgr.GetDef(30001)->NewInstance()->AsBodyCompo();
  ASSERT_NE(part, nullptr);
  g_pItemDef48003 = g_bcVoDefMgr.GetDef(40001);  // its part 0 is the blue box
  ASSERT_EQ(part->EnterWorld(-20, 0, 0, -1, 0, 0), 1);
  Begin();
  EXPECT_EQ(part->Draw(0, 0, 0), 1);
  std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, -20, 0), kBlue & 0xFFFFFFu);
  EXPECT_EQ(At(pixels, 0, 0), 0u);

  // Its anchor is 10 units above it on the screen.
  int x = 0, y = 0;
  part->GetScreenAnchor(&x, &y);
  EXPECT_EQ(x, 32 - 20);
  EXPECT_EQ(y, 32 - 10);

  part->DetachFromWorld();
  Begin();
  EXPECT_EQ(part->Draw(0, 0, 0), 0);
  EXPECT_EQ(At(End(), -20, 0), 0u);
  g_pItemDef48003 = nullptr;
  part->ReleaseToPool();
  FreeBodyCompoPool();
}

}  // namespace
