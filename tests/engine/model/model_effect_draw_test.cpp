// Model drawing through effects and into the shadow map, on the recording
// null device: what each draw sees of the effect's parameters, the
// techniques begun per mesh, and the shadow pass's one-bone blend.
#include <gtest/gtest.h>

#include "engine/effects/effect_descs.h"
#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"
#include "engine/model/btf_draw_buffers.h"
#include "engine/model/btf_draw_flags.h"
#include "model_draw_fixture.h"
#include "platform/math/matrix.h"
#include "skin_reference.h"

namespace {

namespace mw = model_writer;

// Rebuilds a row-major matrix from the flat floats an effect parameter is recorded as, so value 14
// lands in m[3][2], the z translation. The list must hold at least 16 values, since its size is
// not checked.
Mat4 FromValues(const std::vector<float>& f) {
  Mat4 m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = f[size_t(i)];
  return m;
}

// Picks the draws out of the effect's recorded calls, in order. The result points into that
// recording, so read it before the effect is drawn with or cleared again.
std::vector<const GfxEffectCall*> Draws(GfxEffect* e) {
  std::vector<const GfxEffectCall*> out;
  for (const auto& c : e->Calls())
    if (c.op == "Draw") out.push_back(&c);
  return out;
}

// The shadow callback is a plain function with no context argument, so what it receives has to go
// through file scope. A test clears this list before using it.
std::vector<Mat4> g_staticShadowMatrices;
void RecordStaticShadow(const Mat4* m) { g_staticShadowMatrices.push_back(*m); }

// Holds one effect for normal drawing and one for the shadow map, with one technique of each. The
// tests run a model through them and read back what each recorded draw saw.
class ModelEffectDrawTest : public ModelDrawTest {
 protected:
  void SetUp() override {
    ModelDrawTest::SetUp();
    RegisterEngineEffects();
    const char bytes[] = "fx";
    ASSERT_EQ(g_pD3DDevice->CreateEffect(".\\fx\\drawByShadowMap.fxo", bytes, 2, &m_draw), GFX_OK);
    ASSERT_EQ(g_pD3DDevice->CreateEffect(".\\fx\\shadowmap.fxo", bytes, 2, &m_shadow), GFX_OK);
    m_unit = m_draw->GetTechniqueByName("techDrawUnitBySM");
    m_caster = m_shadow->GetTechniqueByName("techUnitMakeShadowMap");
    // Shifts z by 10, then scales unevenly: (2, 2, 0) becomes (1, 1, 0.1). With both a shift and a
    // scale in it, multiplying with a world matrix in the wrong order gives a different result.
    m_viewProj = MatrixMultiply(MatrixTranslation(0, 0, 10), MatrixScaling(0.5f, 0.5f, 0.01f));
    m_draw->SetMatrix("g_matViewProj", &m_viewProj);
  }
  void TearDown() override {
    // The effects are released before the base tear-down, the reverse of the order in SetUp. The
    // callback is global, so it is reset here to keep it from reaching into the next test.
    GfxSafeRelease(m_draw);
    GfxSafeRelease(m_shadow);
    SetStaticShadowCallback(nullptr);
    ModelDrawTest::TearDown();
  }
  GfxEffect* m_draw = nullptr;
  GfxEffect* m_shadow = nullptr;
  GfxTechnique m_unit = nullptr;
  GfxTechnique m_caster = nullptr;
  Mat4 m_viewProj;
};

TEST_F(ModelEffectDrawTest, GlobalAlphaAndOverlayReachTheEffectByFlag) {
  SetGlobalAlpha(255);
  // alphaSet false means the draw must leave g_fGlobalAlpha as it found it. Otherwise it is -1, or
  // the global alpha as a fraction with the factor flag: 255 / 255 = 1. The overlay value is
  // written in every case, as 0 or 1.
  struct Case {
    uint32_t flags;
    bool alphaSet;
    float alpha;
    float overlay;
  } cases[] = {
      {0, true, -1.0f, 0.0f},
      {BTF_DRAW_FACTOR_ALPHA, true, 1.0f, 0.0f},
      {BTF_DRAW_ALPHA_BLEND | BTF_DRAW_OVERLAY, true, -1.0f, 1.0f},
      {BTF_DRAW_FACTOR_COLOR, false, 0, 0.0f},
      {BTF_DRAW_TEXTURE_ALPHA_X_FACTOR, false, 0, 0.0f},
  };
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(mw::MakeBox())), 1);
  model.UpdatePose();
  for (const Case& c : cases) {
    // 42 is a value no case expects from a draw, so a parameter that was not written still shows
    // 42. Clearing the calls afterwards leaves exactly this round's draw to count.
    m_draw->SetFloat("g_fGlobalAlpha", 42.0f);
    m_draw->SetFloat("g_fUseDaljakEffect", 42.0f);
    m_draw->ClearCalls();
    model.m_dwDrawFlags = c.flags;
    ASSERT_EQ(model.DrawWithEffect(m_draw, m_unit, m_unit), 1);
    auto draws = Draws(m_draw);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->values.at("g_fGlobalAlpha")[0], c.alphaSet ? c.alpha : 42.0f) << c.flags;
    EXPECT_EQ(draws[0]->values.at("g_fUseDaljakEffect")[0], c.overlay) << "never left over, flags " << c.flags;
  }
}

TEST_F(ModelEffectDrawTest, StaticMeshGetsItsWorldAndWorldViewProjection) {
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(mw::MakeBox())), 1);
  model.UpdatePose();
  ASSERT_EQ(model.DrawWithEffect(m_draw, m_unit, m_unit), 1);
  auto draws = Draws(m_draw);
  ASSERT_EQ(draws.size(), 1u);
  Mat4 world = model.FindFrame("box")->m_matCombined;
  ExpectMatrixNear(FromValues(draws[0]->values.at("g_matWorld")), world, "world");
  ExpectMatrixNear(FromValues(draws[0]->values.at("g_matWorldViewProj")), MatrixMultiply(world, m_viewProj), "wvp");
  // One technique begun and ended around the mesh.
  std::vector<std::string> ops;
  // Other recorded operations are filtered out, so only the nesting of technique and pass is
  // compared.
  for (const auto& c : m_draw->Calls())
    if (c.op == "Begin" || c.op == "BeginPass" || c.op == "EndPass" || c.op == "End") ops.push_back(c.op);
  EXPECT_EQ(ops, (std::vector<std::string>{"Begin", "BeginPass", "EndPass", "End"}));
}

// The strip gives three draws: one group of faces for each of two bones, then the faces blended
// between bones. The static technique is null because only the skinned one is needed here.
TEST_F(ModelEffectDrawTest, SkinnedMeshDrawsGroupsByBoneAndBlendedFacesUnderIdentity) {
  mw::File f = skin_ref::TwistedStrip(12);
  const mw::Container& strip = f.tree->children[1].containers[0];
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  ASSERT_EQ(model.DrawWithEffect(m_draw, nullptr, m_unit), 1);
  auto draws = Draws(m_draw);
  ASSERT_EQ(draws.size(), 3u);
  for (size_t g = 0; g < 2; ++g) {
    Mat4 bone = skin_ref::BoneMatrix(strip, model, g);
    ExpectMatrixNear(FromValues(draws[g]->values.at("g_matWorld")), bone, "group world");
    ExpectMatrixNear(FromValues(draws[g]->values.at("g_matWorldViewProj")), MatrixMultiply(bone, m_viewProj), "wvp");
    // Group starts count faces, while a draw starts at an index, hence the factor of 3.
    EXPECT_EQ(draws[g]->startIndex, 3 * strip.subsets[0].groupStart[g]);
  }
  // Blended faces belong to no single bone, so their world is the identity and the
  // world-view-projection is the view-projection alone.
  ExpectMatrixNear(FromValues(draws[2]->values.at("g_matWorld")), Mat4{}, "blended world");
  ExpectMatrixNear(FromValues(draws[2]->values.at("g_matWorldViewProj")), m_viewProj, "blended wvp");
}

TEST_F(ModelEffectDrawTest, UnboundFirstBoneDrawsTheMeshAsStaticWithItsFrame) {
  mw::File f = mw::MakeSkinnedStrip();
  // The bone name matches no frame in the tree, so the bone stays unbound. The strip's own frame
  // is moved to z = 3 to show whose matrix the draw uses.
  f.tree->children[1].containers[0].bones[0].name = "No Such Bone";
  f.tree->children[1].local = f.tree->children[1].rest = mw::Translation(0, 0, 3);
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  // The skinned technique differs from the static one, so the recorded name tells which path the
  // mesh took.
  GfxTechnique skinned = m_draw->GetTechniqueByName("techDrawUnitByCascadeSM");
  ASSERT_EQ(model.DrawWithEffect(m_draw, m_unit, skinned), 1);
  auto draws = Draws(m_draw);
  ASSERT_EQ(draws.size(), 1u) << "one subset, all faces";
  EXPECT_EQ(draws[0]->name, "techDrawUnitBySM");
  EXPECT_EQ(draws[0]->value, 4u);
  // Value 14 is the z translation, 3 from the strip's frame.
  EXPECT_EQ(draws[0]->values.at("g_matWorld")[14], 3.0f);
}

TEST_F(ModelEffectDrawTest, ShadowPassMovesBlendedVerticesByTheirHeaviestBone) {
  // Ties: two and three bones take the later, four the earlier.
  struct Case {
    // want is a bone number taken from b, not a position in w. For {0.1, 0.3, 0.3, 0.3} the
    // heaviest weight first appears at position 1, which holds bone 5.
    std::vector<float> w;
    std::vector<uint8_t> b;
    int want;
  } cases[] = {
      {{0.5f, 0.5f}, {3, 7}, 7},
      {{0.75f, 0.25f}, {3, 7}, 3},
      {{0.25f, 0.5f, 0.25f}, {1, 2, 3}, 2},
      {{0.4f, 0.2f, 0.4f}, {1, 2, 3}, 3},
      {{0.25f, 0.25f, 0.25f, 0.25f}, {4, 5, 6, 7}, 4},
      {{0.1f, 0.3f, 0.3f, 0.3f}, {4, 5, 6, 7}, 5},
  };
  for (const Case& c : cases) EXPECT_EQ(ShadowBoneOf(c.w.data(), c.b.data(), int(c.w.size())), c.want);

  mw::File f = skin_ref::TwistedStrip(12);
  const mw::Container& strip = f.tree->children[1].containers[0];
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  model.m_dwDrawFlags = BTF_DRAW_SHADOW_CULL_CW;
  ASSERT_EQ(model.DrawToShadowMap(m_shadow, 0, m_caster, m_caster), 1);
  EXPECT_EQ(RS(GFX_RS_CULLMODE), uint32_t(GFX_CULL_CW));
  auto draws = Draws(m_shadow);
  ASSERT_EQ(draws.size(), 3u);
  ExpectMatrixNear(FromValues(draws[1]->values.at("g_matLightWorld")), skin_ref::BoneMatrix(strip, model, 1),
                   "group 1");
  // The blended vertices were already moved by their bone in the vertex buffer, as the checks
  // below show, so any other world matrix here would move them twice.
  ExpectMatrixNear(FromValues(draws[2]->values.at("g_matLightWorld")), Mat4{}, "blended");
  EXPECT_EQ(draws[2]->textures.count("tex0"), 0u) << "no textures without the flag";
  // Vertex 4: weights 0.25 on bones 1, 1, 0, 0: the first of the four.
  Vec3 want = skin_ref::Apply(skin_ref::Position(strip.mesh.vertices[4]), skin_ref::BoneMatrix(strip, model, 1));
  skin_ref::ExpectNear({ModelVB()[4].x, ModelVB()[4].y, ModelVB()[4].z}, want, "vertex 4");
  // Vertex 2: 0.25 on bone 0, 0.75 on bone 1.
  want = skin_ref::Apply(skin_ref::Position(strip.mesh.vertices[2]), skin_ref::BoneMatrix(strip, model, 1));
  skin_ref::ExpectNear({ModelVB()[2].x, ModelVB()[2].y, ModelVB()[2].z}, want, "vertex 2");
}

TEST_F(ModelEffectDrawTest, StaticShadowCasterHandsItsFrameMatrixToTheCallback) {
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(mw::MakeBox())), 1);
  model.UpdatePose();
  // The list outlives each test, so it is emptied before the size is compared with 1.
  g_staticShadowMatrices.clear();
  SetStaticShadowCallback(&RecordStaticShadow);
  ASSERT_EQ(model.DrawToShadowMap(m_shadow, 1, m_caster, m_caster), 1);
  ASSERT_EQ(g_staticShadowMatrices.size(), 1u);
  EXPECT_EQ(g_staticShadowMatrices[0].m[3][0], 1.0f);
  // No cull flag was set on this model, so the counter-clockwise mode applies, where the flagged
  // strip above got clockwise.
  EXPECT_EQ(RS(GFX_RS_CULLMODE), uint32_t(GFX_CULL_CCW));
}

TEST_F(ModelEffectDrawTest, EveryEntryAnswersZeroWithoutARootFrame) {
  // A model that was never loaded has no root frame. Each entry must return 0 before it reaches
  // the device, which records no draw.
  CBTF empty;
  EXPECT_EQ(empty.DrawWithEffect(m_draw, m_unit, m_unit), 0);
  EXPECT_EQ(empty.DrawToShadowMap(m_shadow, 0, m_caster, m_caster), 0);
  EXPECT_EQ(empty.DrawFixedFunction(), 0);
  EXPECT_EQ(empty.Render(0, 0), 0);
  EXPECT_TRUE(Device()->Draws().empty());
}

}  // namespace
