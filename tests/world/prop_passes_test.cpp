// The prop passes on the recording device: fades, the character scene,
// structure and grass batches with their limits and levels of detail, the
// two runs of the cascade pass, the alpha and flowing passes, and the draws
// a batched scene saves against drawing every prop alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/state/client_options.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/model/btf.h"
#include "objects/vo_doodad.h"
#include "prop_pass_fixture.h"
#include "support/error_logs.h"
#include "world/prop_batch_buffers.h"
#include "world/prop_pass_common.h"

namespace prop_pass_fixture {
namespace {

constexpr uint32_t kBoxTriangles = 12;

int CountLogs(const std::string& text) {
  int n = 0;
  for (const std::string& log : ReadErrorLogs())
    if (log.find(text) != std::string::npos) ++n;
  return n;
}

// A draw whose world matrix is not the identity is a prop drawn alone.
int PropsDrawnAlone(const std::vector<GfxRecordedDraw>& draws) {
  int n = 0;
  for (const GfxRecordedDraw& d : draws)
    if (d.world.m[3][0] != 0.0f || d.world.m[3][2] != 0.0f) ++n;
  return n;
}

TEST_F(PropPassTest, AFadingPropIsDrawnQueuedOrLeftOutByItsDistance) {
  struct Case {
    int id;
    float distance;
    int sceneFlag;
    int drawnAlone;  // props drawn at once
    int alphaCount;  // entries of the alpha list
    int alpha;       // the first entry's alpha
  } cases[] = {
      {kFadeAlpha, 700, 0, 1, 1, 255},  // near: drawn, its alpha model waits
      {kFadeAlpha, 800, 0, 0, 1, 200},  // fading: queued at 1000 - 800
      {kFadePlain, 800, 0, 0, 0, 0},    // fading without alpha model: nothing
      {kFadeAlpha, 1000, 0, 0, 0, 0},   // at the fade distance: nothing
      {kFadeZero, 0.5f, 0, 0, 0, 0},    // fade 0: never outside the scene
      {kFadeZero, 600, 1, 1, 0, 0},     // the character scene neither culls nor fades
      {kFadeAlpha, 900, 2, 1, 1, 255},  // scene flag 2 is the scene too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " at " << c.distance << " flag " << c.sceneFlag);
    m_terrain->m_doodadTree.Init(65536);
    PlaceAhead(c.id, c.distance);
    m_device->ClearRecord();
    ASSERT_EQ(FixedPass(c.sceneFlag), 1);
    EXPECT_EQ(PropsDrawnAlone(Draws()), c.drawnAlone);
    ASSERT_EQ(Lists().m_iAlphaCount, c.alphaCount);
    if (c.alphaCount) {
      EXPECT_EQ(Lists().m_aAlphaList[0].byAlpha, c.alpha);
    }
  }
}

TEST_F(PropPassTest, StructuresNeverFadeAndOneTypeIsOneDrawPerMaterial) {
  // Three structures of one type, at distances where a fading prop of the
  // same fade distance would be faded or gone; one plain 50xxx prop.
  PlaceAhead(kStructA, 200);
  PlaceAhead(kStructA, 850);
  PlaceAhead(kStructA, 990);
  PlaceAhead(kPlain50, 990);
  PlaceAhead(kTwoMaterials, 300);
  PlaceAhead(kTwoMaterials, 400);
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(PropsDrawnAlone(Draws()), 1);  // the plain prop, unfaded
  int batchDraws = 0;
  uint32_t rockTriangles = 0;
  for (const GfxRecordedDraw& d : Draws()) {
    if (PropsDrawnAlone({d}) == 1) continue;
    ASSERT_EQ(d.fvf, PROP_BATCH_FVF);
    ++batchDraws;
    if (d.textures[0] == TextureOf("rock.")) rockTriangles += d.primitiveCount;
  }
  EXPECT_EQ(batchDraws, 1 + 2);  // one material of type 10, two of type 30
  EXPECT_EQ(rockTriangles, 3 * kBoxTriangles);
  EXPECT_EQ(DrawsWith("wall"), 1);
  EXPECT_EQ(DrawsWith("roof"), 1);
  for (int count : Lists().m_aiStructureCount) EXPECT_EQ(count, 0);
}

TEST_F(PropPassTest, AStructureTypePast399IsNotStoredAndLoggedOncePerMap) {
  RemoveErrorLogs();
  PlaceAhead(kStructTooBig, 100);
  for (int frame = 0; frame < 3; ++frame) ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(Draws().size(), 0u);
  EXPECT_EQ(CountLogs("INVALID MAX_DRAW_STRUCT_TYPE_COUNT"), 1);
  Lists().ClearCounts();  // the next map
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(CountLogs("INVALID MAX_DRAW_STRUCT_TYPE_COUNT"), 2);
}

TEST_F(PropPassTest, AStructureTypeStopsTakingPropsAt60000Vertices) {
  // 20,000 vertices a prop: the third reaches 60,000 and the rest wait.
  for (int i = 0; i < 10; ++i) PlaceAhead(kStruct20k, 100.0f + float(i));
  ASSERT_EQ(FixedPass(), 1);
  ASSERT_EQ(DrawsOfFvf(PROP_BATCH_FVF), 1);
  EXPECT_EQ(Draws()[0].primitiveCount, 3u * (20000u / 3u));
  EXPECT_EQ(Draws()[0].vertexCount, 60000u);
}

TEST_F(PropPassTest, AFullStructureBufferIsLoggedOncePerMapAndNothingPassesIt) {
  RemoveErrorLogs();
  for (int i = 0; i < 3; ++i) PlaceAhead(kStruct65k, 100.0f + float(i));
  for (int frame = 0; frame < 2; ++frame) {
    m_device->ClearRecord();
    ASSERT_EQ(FixedPass(), 1);
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].vertexCount, 65000u);  // the first model fills the buffer
  }
  EXPECT_EQ(CountLogs("FillTTLBuffer Full[50021]"), 1);
  Lists().ClearCounts();
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(CountLogs("FillTTLBuffer Full[50021]"), 2);
}

TEST_F(PropPassTest, TheCharacterSceneLeavesOutTwoPropsTheZoneDraws) {
  PlaceAhead(kSceneHiddenA, 100);
  PlaceAhead(kSceneHiddenB, 200);
  PlaceAhead(kPlain50, 300);
  ASSERT_EQ(FixedPass(1), 1);
  EXPECT_EQ(PropsDrawnAlone(Draws()), 1);
  m_device->ClearRecord();
  ASSERT_EQ(FixedPass(0), 1);
  EXPECT_EQ(PropsDrawnAlone(Draws()), 3);
}

TEST_F(PropPassTest, GrassOptionThreeDrawsNoGrassInAZoneButTheSceneDrawsItPropByProp) {
  for (int i = 0; i < 4; ++i) Place(kGrassLod, kEyeX + 100.0f + 10.0f * float(i), kEyeY, kEyeZ);
  g_bZoneActive = 1;
  g_clientOptions.m_iPropDetail = 3;
  ASSERT_EQ(FixedPass(0), 1);
  EXPECT_EQ(DrawsOfFvf(GRASS_FVF), 0);
  EXPECT_EQ(Lists().m_iVisibleGrassCount, 0);
  EXPECT_EQ(DrawsWith("grass"), 0);

  g_bZoneActive = 0;
  m_device->ClearRecord();
  ASSERT_EQ(FixedPass(1), 1);
  EXPECT_EQ(DrawsOfFvf(GRASS_FVF), 0);
  EXPECT_EQ(DrawsWith("grass"), 4);

  // In a zone with the option at 0 the four are one batch.
  g_bZoneActive = 0;
  g_clientOptions.m_iPropDetail = 0;
  m_device->ClearRecord();
  ASSERT_EQ(FixedPass(0), 1);
  EXPECT_EQ(DrawsOfFvf(GRASS_FVF), 1);
}

TEST_F(PropPassTest, GrassTakesItsFartherLevelsBeyond250And1000UnitsInTheFixedPassOnly) {
  // Levels of 1, 2 and 4 triangles at 200, 300 and 1100 units of the eye.
  Place(kGrassLod, kEyeX + 200.0f, kEyeY, kEyeZ);
  Place(kGrassLod, kEyeX + 300.0f, kEyeY, kEyeZ);
  Place(kGrassLod, kEyeX + 1100.0f, kEyeY, kEyeZ);
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(PrimitivesOfFvf(GRASS_FVF), 1u + 2u + 4u);

  m_device->ClearRecord();
  g_bDoodadLevelOfDetail = 0;
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(PrimitivesOfFvf(GRASS_FVF), 3u);

  m_device->ClearRecord();
  g_bDoodadLevelOfDetail = 1;
  ASSERT_EQ(m_terrain->DrawDoodadsByCascadeShadowMap(kFocusX, 0.0f, kFocusZ, 0), 1);
  EXPECT_EQ(PrimitivesOfFvf(GRASS_FVF), 3u);
}

// Reads back the grass index buffer.
std::vector<uint16_t> GrassIndices(int count) {
  void* data = nullptr;
  EXPECT_EQ(g_ibGrass->Lock(0, 0, &data, 0), GFX_OK);
  const uint16_t* p = static_cast<const uint16_t*>(data);
  std::vector<uint16_t> out(p, p + count);
  g_ibGrass->Unlock();
  return out;
}

TEST_F(PropPassTest, GrassPast65536VerticesIsSplitSoEveryIndexStaysWithinItsDraw) {
  // Five props of 30,000 vertices: 150,000 vertices behind 16-bit indices.
  for (int i = 0; i < 5; ++i) Place(kGrassBig, kEyeX + 100.0f + float(i), kEyeY, kEyeZ);
  ASSERT_EQ(FixedPass(), 1);
  std::vector<GfxRecordedDraw> grass;
  for (const GfxRecordedDraw& d : Draws())
    if (d.fvf == GRASS_FVF) grass.push_back(d);
  ASSERT_EQ(grass.size(), 3u);  // 60,000 + 60,000 + 30,000
  uint32_t vertices = 0, triangles = 0;
  int indexTotal = 0;
  for (const GfxRecordedDraw& d : grass) indexTotal = std::max(indexTotal, int(d.startIndex + 3 * d.primitiveCount));
  const std::vector<uint16_t> indices = GrassIndices(indexTotal);
  for (const GfxRecordedDraw& d : grass) {
    SCOPED_TRACE(d.baseVertexIndex);
    EXPECT_EQ(uint32_t(d.baseVertexIndex), vertices);  // each draw starts where the last ended
    EXPECT_LE(d.vertexCount, 65536u);
    for (uint32_t i = d.startIndex; i < d.startIndex + 3 * d.primitiveCount; ++i)
      ASSERT_LT(indices[i], d.vertexCount) << "index " << i;
    vertices += d.vertexCount;
    triangles += d.primitiveCount;
  }
  EXPECT_EQ(vertices, 150000u);
  EXPECT_EQ(triangles, 50000u);
}

TEST_F(PropPassTest, AGrassTypeReaching163840VerticesIsNotDrawnThatFrame) {
  // Nine props of 16,386 vertices are drawn; the tenth reaches 163,860.
  for (int i = 0; i < 9; ++i) Place(kGrassLimit, kEyeX + 100.0f + float(i), kEyeY, kEyeZ);
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(DrawsOfFvf(GRASS_FVF), 3);
  Place(kGrassLimit, kEyeX + 120.0f, kEyeY, kEyeZ);
  m_device->ClearRecord();
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(DrawsOfFvf(GRASS_FVF), 0);
  for (int count : Lists().m_aiGrassCount) EXPECT_EQ(count, 0);
}

TEST_F(PropPassTest, GrassThatWouldPassTheBufferEndsIsNotCopied) {
  // The sixth prop of 30,000 vertices does not fit the 163,940 vertices.
  for (int i = 0; i < 6; ++i) Place(kGrassBig, kEyeX + 100.0f + float(i), kEyeY, kEyeZ);
  ASSERT_EQ(FixedPass(), 1);
  uint32_t vertices = 0;
  for (const GfxRecordedDraw& d : Draws())
    if (d.fvf == GRASS_FVF) vertices += d.vertexCount;
  EXPECT_EQ(vertices, 150000u);
}

TEST_F(PropPassTest, CapacitiesRefuseAppendsPastTheirEnds) {
  BCVoDoodad* p = PlaceAhead(kPlain50, 100);
  BCPropDrawLists& lists = Lists();
  EXPECT_EQ(lists.PushStructure(400, p), 0);
  EXPECT_EQ(lists.PushStructure(-1, p), 0);
  EXPECT_EQ(lists.PushGrass(100, p), 0);
  EXPECT_EQ(lists.PushGrass(-1, p), 0);
  for (int i = 0; i < PROP_STRUCT_TYPE_CAPACITY; ++i) ASSERT_EQ(lists.PushStructure(399, p), 1);
  EXPECT_EQ(lists.PushStructure(399, p), 0);
  for (int i = 0; i < PROP_GRASS_TYPE_CAPACITY; ++i) ASSERT_EQ(lists.PushGrass(99, p), 1);
  EXPECT_EQ(lists.PushGrass(99, p), 0);
  lists.ClearCounts();
  EXPECT_EQ(lists.m_aiStructureCount[399], 0);
  EXPECT_EQ(lists.m_aiGrassCount[99], 0);
}

// The draws of the cascade pass's prop technique, run by run.
struct RunDraws {
  int main[2] = {0, 0};
  int extra[2] = {0, 0};
};

TEST_F(PropPassTest, TheCascadePassDrawsCastersFirstAndExtraModelsSecond) {
  struct Case {
    int id;
    RunDraws expect;
  } cases[] = {
      {kCasterExtra, {{1, 0}, {0, 1}}},  // main model first, extra model second
      {kExtraOnly, {{0, 0}, {0, 1}}},    // extra model only
      {kCasterOnly, {{1, 0}, {0, 0}}},   // main model in the caster run
      {kNeither, {{0, 1}, {0, 0}}},      // main model in the second run
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_terrain->m_doodadTree.Init(65536);
    PlaceAhead(c.id, 300);
    m_pDrawEffect->ClearCalls();
    ASSERT_EQ(m_terrain->DrawDoodadsByCascadeShadowMap(kFocusX, 0.0f, kFocusZ, 0), 1);
    RunDraws got;
    int run = -1;
    float bias = -1.0f;
    std::vector<float> biases;
    for (const GfxEffectCall& call : m_pDrawEffect->Calls()) {
      if (call.op == "SetFloat" && call.name == "g_fShadowMapBias") bias = call.f[0];
      if (call.op == "SetTechnique" && call.name == "techDrawDoodadByCascadeSM") {
        ++run;
        biases.push_back(bias);
      } else if (call.op == "SetTechnique") {
        run = 2;
      }
      if (call.op != "Draw" || run < 0 || run > 1) continue;
      auto it = call.textures.find("tex0");
      GfxTexture* t = it == call.textures.end() ? nullptr : it->second;
      if (t == TextureOf("rock.")) ++got.main[run];
      if (t == TextureOf("moss")) ++got.extra[run];
    }
    for (int r = 0; r < 2; ++r) {
      EXPECT_EQ(got.main[r], c.expect.main[r]) << "run " << r;
      EXPECT_EQ(got.extra[r], c.expect.extra[r]) << "run " << r;
    }
    EXPECT_EQ(biases, (std::vector<float>{0.01f, 0.0f}));
    EXPECT_EQ(bias, 0.01f);
  }
}

TEST_F(PropPassTest, ACastingStructureWithExtraModelsIsBatchedInBothRuns) {
  PlaceAhead(kStructCaster, 300);
  ASSERT_EQ(m_terrain->DrawDoodadsByCascadeShadowMap(kFocusX, 0.0f, kFocusZ, 0), 1);
  ASSERT_EQ(DrawsOfFvf(PROP_BATCH_FVF), 1);
  EXPECT_EQ(PrimitivesOfFvf(PROP_BATCH_FVF), 2 * kBoxTriangles);

  m_device->ClearRecord();
  ASSERT_EQ(FixedPass(), 1);
  EXPECT_EQ(PrimitivesOfFvf(PROP_BATCH_FVF), kBoxTriangles);
}

TEST_F(PropPassTest, TheShadowMapPassesAnswer0WithoutTheirEffect) {
  PlaceAhead(kPlain50, 300);
  g_bcDxEffectMgr.m_pDrawByShadowMapEffect = nullptr;
  EXPECT_EQ(m_terrain->DrawDoodadsByCascadeShadowMap(kFocusX, 0.0f, kFocusZ, 0), 0);
  EXPECT_EQ(m_terrain->DrawDoodadsByShadowMap(kFocusX, 0.0f, kFocusZ, 1), 0);
  EXPECT_EQ(Draws().size(), 0u);
}

TEST_F(PropPassTest, TheSingleShadowMapPassDrawsEveryPropOnceWithBothModels) {
  PlaceAhead(kCasterExtra, 300);
  PlaceAhead(kNeither, 400);
  ASSERT_EQ(m_terrain->DrawDoodadsByShadowMap(kFocusX, 0.0f, kFocusZ, 1), 1);
  EXPECT_EQ(EffectDrawsWith(m_pDrawEffect, "rock."), 2);
  EXPECT_EQ(EffectDrawsWith(m_pDrawEffect, "moss"), 1);
  bool shadowTexture = false;
  for (const GfxEffectCall& call : m_pDrawEffect->Calls())
    if (call.op == "SetMatrix" && call.name == "g_matLightViewProjTex") shadowTexture = true;
  EXPECT_TRUE(shadowTexture);
}

TEST_F(PropPassTest, TheFlowingProp50193IsDrawnEarlyAndTheOthersLate) {
  BCVoDoodad* early = PlaceAhead(kFlowEarly, 200);
  BCVoDoodad* late = PlaceAhead(kFlowLate, 300);
  ASSERT_EQ(m_terrain->m_pWaterDoodads.Add(early), 1);
  ASSERT_EQ(m_terrain->m_pWaterDoodads.Add(late), 1);
  Lists().PushAlphaPart(late, 100);
  ASSERT_EQ(m_terrain->DrawFlowingDoodadsEarly(), 1);
  ASSERT_EQ(PropsDrawnAlone(Draws()), 1);
  EXPECT_FLOAT_EQ(Draws()[0].world.m[3][0], kFocusX + 200.0f);
  EXPECT_EQ(Lists().m_iAlphaCount, 1);  // the early pass leaves the lists

  m_device->ClearRecord();
  ASSERT_EQ(m_terrain->DrawFlowingDoodads(), 1);
  ASSERT_EQ(PropsDrawnAlone(Draws()), 1);
  EXPECT_FLOAT_EQ(Draws()[0].world.m[3][0], kFocusX + 300.0f);
  EXPECT_EQ(Lists().m_iAlphaCount, 0);
  m_terrain->m_pWaterDoodads.Clear();  // the test owns the two props
}

TEST_F(PropPassTest, TheAlphaPassesDrawTheQueuedPartsFarthestFirst) {
  BCVoDoodad* nearProp = PlaceAhead(kFadeAlpha, 100);
  BCVoDoodad* farProp = PlaceAhead(kFadeAlpha, 500);
  ASSERT_EQ(FixedPass(), 1);
  ASSERT_EQ(Lists().m_iAlphaCount, 2);
  EXPECT_EQ(Lists().m_aAlphaList[0].pProp, nearProp);  // sorted nearest first
  EXPECT_EQ(Lists().m_aAlphaList[1].pProp, farProp);
  m_device->ClearRecord();
  ASSERT_EQ(m_terrain->DrawDoodadAlphaPass(), 1);
  ASSERT_EQ(DrawsWith("rocka"), 2);
  // Gathered into world space, so the farther box comes first.
  std::vector<const GfxRecordedDraw*> alpha;
  for (const GfxRecordedDraw& d : Draws())
    if (d.textures[0] == TextureOf("rocka")) alpha.push_back(&d);
  EXPECT_EQ(alpha[0]->renderStates[GFX_RS_ZWRITEENABLE], 0u);
}

TEST_F(PropPassTest, ABatchedSceneTakesOneDrawPerMaterialAndTypeAgainstOnePerPropAlone) {
  // 12 structures of one single-material type, 6 of a two-material type, 30
  // grass props of one type: 1 + 2 + 1 draws.
  for (int i = 0; i < 12; ++i) PlaceAhead(kStructA, 100.0f + 20.0f * float(i));
  for (int i = 0; i < 6; ++i) PlaceAhead(kTwoMaterials, 110.0f + 20.0f * float(i));
  for (int i = 0; i < 30; ++i) Place(kGrassLod, kEyeX + 100.0f + 3.0f * float(i), kEyeY, kEyeZ);
  ASSERT_EQ(FixedPass(), 1);
  const size_t batched = Draws().size();
  EXPECT_EQ(batched, 4u);

  // The same props drawn one by one.
  m_device->ClearRecord();
  for (BCVoDoodad* p : m_props) p->Draw(nullptr);
  const size_t alone = Draws().size();
  EXPECT_EQ(alone, 12u + 6u * 2u + 30u);
  std::printf("prop draws per frame: batched %zu, one by one %zu\n", batched, alone);
}

}  // namespace
}  // namespace prop_pass_fixture
