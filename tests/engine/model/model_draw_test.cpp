// Fixed-function model drawing on the recording null device: the states of
// the draw flags, the subset texture rules, skinned and static meshes
// through the shared buffers, the texture reset under a "not" frame, the
// batched draw and meshes larger than the shared buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "engine/model/btf_bone_palette.h"
#include "engine/model/btf_draw_flags.h"
#include "engine/model/model_buffer_target.h"
#include "engine/model/model_draw_state.h"
#include "model_draw_fixture.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/math/matrix.h"
#include "skin_reference.h"
#include "support/temp_dir.h"

namespace {

namespace mw = model_writer;

// The arguments of one call to Source, kept so that a test can check which picture the model asked
// for and in what order.
struct SourceCall {
  std::string name;
  int bucket, type, group;
};
// Source is handed over as a plain function and can carry no state, so its record and its answer
// are globals. A test that uses them has to clear the list and set the picture first.
std::vector<SourceCall> g_sourceCalls;
TestPicture* g_pSourcePicture = nullptr;
// Gives the same picture for any name, so a test learns about the name and group only from the
// recorded call. The cast is undone by PictureFrames and PictureTexture in the fixture, which read
// the pointer as a TestPicture again.
BCImage* Source(const char* name, int bucket, int type, int group) {
  g_sourceCalls.push_back({name, bucket, type, group});
  return reinterpret_cast<BCImage*>(g_pSourcePicture);
}

// Turns a number into a texture pointer that is good only for comparing. Nothing may call through
// it, as there is no texture behind it.
GfxTexture* Tex(uintptr_t n) { return reinterpret_cast<GfxTexture*>(n); }

// Sets the module's alpha reference, global alpha and factor to values that are easy to recognise,
// then runs SetRenderStates for each flag combination and reads the device back. The global alpha
// 0x40 shows up as the factor 0x40FFFFFF under BTF_DRAW_FACTOR_ALPHA, while the colour flags use
// 0x11223344 unchanged.
TEST_F(ModelDrawTest, RenderStatesFollowTheDrawFlags) {
  SetAlphaTestRef(90);
  SetGlobalAlpha(0x40);
  SetModelTextureFactor(0x11223344u);
  // The value Scramble writes. Where a case expects E, the draw code must leave that state alone.
  const uint32_t E = 0xEE;
  struct Case {
    uint32_t flags;
    // Holds only the states that matter for the case; those left out aren't checked. The stage
    // fields below are compared in every case.
    std::map<GfxRenderState, uint32_t> rs;
    // stage 0 colour op/arg1/arg2, alpha op/arg1/arg2, stage 1 colour op, alpha op
    uint32_t c0op, c0a1, c0a2, a0op, a0a1, a0a2, c1op, a1op;
  } cases[] = {
      {0,
       {{GFX_RS_CULLMODE, GFX_CULL_CCW},
        {GFX_RS_ZWRITEENABLE, 1},
        {GFX_RS_ALPHATESTENABLE, 0},
        {GFX_RS_ALPHABLENDENABLE, 0},
        {GFX_RS_SRCBLEND, GFX_BLEND_ONE},
        {GFX_RS_DESTBLEND, GFX_BLEND_ZERO},
        {GFX_RS_TEXTUREFACTOR, E}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       GFX_TOP_SELECTARG1},
      {BTF_DRAW_ALPHA_TEST | BTF_DRAW_ALPHA_BLEND | BTF_DRAW_NO_CULL | BTF_DRAW_NO_ZWRITE,
       {{GFX_RS_CULLMODE, GFX_CULL_NONE},
        {GFX_RS_ZWRITEENABLE, 0},
        {GFX_RS_ALPHATESTENABLE, 1},
        {GFX_RS_ALPHAREF, 90},
        {GFX_RS_ALPHAFUNC, GFX_CMP_GREATEREQUAL},
        {GFX_RS_ALPHABLENDENABLE, 1},
        {GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA},
        {GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       GFX_TOP_SELECTARG1},
      {BTF_DRAW_FACTOR_COLOR,
       {{GFX_RS_TEXTUREFACTOR, 0x11223344u}, {GFX_RS_ALPHABLENDENABLE, 0}},
       GFX_TOP_SELECTARG1,
       GFX_TA_TFACTOR,
       E,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       GFX_TOP_SELECTARG1},
      // Flag 0x8 wins over 0x40 for the blend; 0x40 still sets the factor.
      {BTF_DRAW_ALPHA_BLEND | BTF_DRAW_FACTOR_ALPHA,
       {{GFX_RS_TEXTUREFACTOR, 0x40FFFFFFu}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       GFX_TOP_SELECTARG1},
      {BTF_DRAW_FACTOR_ALPHA,
       {{GFX_RS_TEXTUREFACTOR, 0x40FFFFFFu}, {GFX_RS_ALPHABLENDENABLE, 1}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_DIFFUSE,
       GFX_TOP_BLENDFACTORALPHA,
       GFX_TA_TEXTURE,
       GFX_TA_TEMP,
       GFX_TOP_DISABLE,
       E},
      {BTF_DRAW_TEXTURE_ALPHA_X_FACTOR | BTF_DRAW_TEXTURE_X_FACTOR,
       {{GFX_RS_TEXTUREFACTOR, 0x11223344u}, {GFX_RS_ALPHABLENDENABLE, 1}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_TFACTOR,
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_TFACTOR,
       GFX_TOP_DISABLE,
       E},
      {BTF_DRAW_MULTIPLY,
       {{GFX_RS_SRCBLEND, GFX_BLEND_DESTCOLOR}, {GFX_RS_DESTBLEND, GFX_BLEND_SRCCOLOR}},
       GFX_TOP_MODULATE,
       GFX_TA_TEXTURE,
       GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       E},
      {BTF_DRAW_TEXTURE_ONLY | BTF_DRAW_FACTOR_COLOR,
       {},
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_SELECTARG1,
       GFX_TA_TEXTURE,
       E,
       GFX_TOP_DISABLE,
       GFX_TOP_SELECTARG1},
  };
  // One model serves all cases, with only its flags changed, so the states must follow from the
  // flags alone.
  CBTF model;
  for (const Case& c : cases) {
    // Wipes out what the previous case set. Without it a state the code forgot to set could still
    // hold the right value.
    Scramble();
    model.m_dwDrawFlags = c.flags;
    // Null is enough here because no case has the overlay flag, the one for which the next test
    // passes a matrix to save into.
    ASSERT_EQ(model.SetRenderStates(nullptr), 1);
    std::string what = "flags " + std::to_string(c.flags);
    EXPECT_EQ(RS(GFX_RS_ZENABLE), 1u) << what;
    for (const auto& [state, value] : c.rs) EXPECT_EQ(RS(state), value) << what << " state " << state;
    EXPECT_EQ(TSS(0, GFX_TSS_COLOROP), c.c0op) << what;
    EXPECT_EQ(TSS(0, GFX_TSS_COLORARG1), c.c0a1) << what;
    EXPECT_EQ(TSS(0, GFX_TSS_COLORARG2), c.c0a2) << what;
    EXPECT_EQ(TSS(0, GFX_TSS_ALPHAOP), c.a0op) << what;
    EXPECT_EQ(TSS(0, GFX_TSS_ALPHAARG1), c.a0a1) << what;
    EXPECT_EQ(TSS(0, GFX_TSS_ALPHAARG2), c.a0a2) << what;
    EXPECT_EQ(TSS(1, GFX_TSS_COLOROP), c.c1op) << what;
    EXPECT_EQ(TSS(1, GFX_TSS_ALPHAOP), c.a1op) << what;
  }
}

// Uses two marked matrices: 7 in m[3][0] is the caller's stage 1 transform, and 3 in m[0][0] is
// the overlay's. After SetRenderStates the device must hold the 3, and the saved matrix the 7.
TEST_F(ModelDrawTest, OverlayFlagPicksTheStageOneOperationAndSavesTheTransform) {
  Mat4 before;
  before.m[3][0] = 7;
  GfxSetTransform(GFX_TS_TEXTURE1, &before);
  Mat4 overlay;
  overlay.m[0][0] = 3;
  SetModelOverlayTexMatrix(&overlay);
  GfxTexture* overlayTex = nullptr;
  ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &overlayTex), GFX_OK);
  SetModelOverlayTexture(overlayTex);
  // Indexed by the selector. Values 0 to 4 each pick an operation of their own, and 5 lies past
  // them and gives the same one as 0.
  const uint32_t ops[] = {GFX_TOP_MODULATE2X, GFX_TOP_MODULATE4X,  GFX_TOP_ADD,
                          GFX_TOP_ADDSIGNED,  GFX_TOP_ADDSIGNED2X, GFX_TOP_MODULATE2X};
  CBTF model;
  model.m_dwDrawFlags = BTF_DRAW_OVERLAY;
  for (int selector = 0; selector < 6; ++selector) {
    Scramble();
    SetModelStageOneOp(selector);
    Mat4 saved;
    model.SetRenderStates(&saved);
    EXPECT_EQ(TSS(1, GFX_TSS_COLOROP), ops[selector]) << selector;
    EXPECT_EQ(TSS(1, GFX_TSS_TEXTURETRANSFORMFLAGS), uint32_t(GFX_TTFF_COUNT2));
    EXPECT_EQ(Device()->State().textures[1], overlayTex);
    Mat4 now;
    GfxGetTransform(GFX_TS_TEXTURE1, &now);
    EXPECT_EQ(now.m[0][0], 3.0f);
    EXPECT_EQ(saved.m[3][0], 7.0f) << "the caller's transform is kept for Render to restore";
    // SetRenderStates leaves the overlay matrix on the stage. Without putting the marked one back,
    // the next pass would save the overlay and miss the 7.
    GfxSetTransform(GFX_TS_TEXTURE1, &before);
  }
  // These settings outlive the model and the fixture's TearDown doesn't reset them, so the test
  // does. The texture is taken off stage 1 before it is released, so the device isn't left
  // pointing at it.
  SetModelStageOneOp(0);
  SetModelOverlayTexture(nullptr);
  SetModelOverlayTexMatrix(nullptr);
  GfxSetTexture(1, nullptr, 1);
  overlayTex->Release();
}

// Walks through the ways a subset gets its texture: by name from the source, with a variant and an
// override group, from the override texture, and from its own picture. The steps share one model,
// so each sets or clears what the one before left behind.
TEST_F(ModelDrawTest, SubsetTextureFollowsOverrideNameVariantGroupAndFrame) {
  g_sourceCalls.clear();
  TestPicture pic{{Tex(0x10), Tex(0x11), Tex(0x12), Tex(0x13)}};
  g_pSourcePicture = &pic;
  SetModelTextureSource(&Source);
  BTFSubset s;
  std::strcpy(s.m_szTexture, "body.dds");
  s.m_bTexByName = 1;
  s.m_iTexBucket = 33;
  s.m_iTexType = 2;
  s.m_iTexGroup = 5;
  CBTF model;

  // Animated picture of 4 frames at frame 10: frame 2.
  model.m_iTexFrame = 10;
  // The frame number wraps round the picture's length: 10 modulo 4 is 2, the third entry, 0x12.
  EXPECT_EQ(model.GetSubsetTexture(&s), Tex(0x12));
  // Without a variant: one call with the subset's group first, then the one used.
  ASSERT_EQ(g_sourceCalls.size(), 2u);
  // Looks at the second call, since that is the one whose picture is used.
  EXPECT_EQ(g_sourceCalls[1].name, "body.dds");
  EXPECT_EQ(g_sourceCalls[1].bucket, 33);
  EXPECT_EQ(g_sourceCalls[1].group, 5);

  g_sourceCalls.clear();
  // The override group and the colour variant are set together. Variant 2 turns body.dds into
  // body_2r.dds, with the addition placed before the extension, and this time the source is asked
  // only once.
  SetModelTextureGroup(1);
  model.m_byColorVariant = 2;
  model.m_iTexFrame = 0;
  EXPECT_EQ(model.GetSubsetTexture(&s), Tex(0x10));
  ASSERT_EQ(g_sourceCalls.size(), 1u);
  EXPECT_EQ(g_sourceCalls[0].name, "body_2r.dds");
  EXPECT_EQ(g_sourceCalls[0].group, 1) << "the override group replaces the subset's";
  EXPECT_EQ(g_sourceCalls[0].type, 2);
  ClearModelTextureGroup();

  // The override texture wins when the model asks for it.
  model.m_bOverrideTexture = 1;
  SetModelOverrideTexture(Tex(0x99));
  EXPECT_EQ(model.GetSubsetTexture(&s), Tex(0x99));
  SetModelOverrideTexture(nullptr);

  // No source: no picture; a subset of its own picture uses that.
  SetModelTextureSource(nullptr);
  // Drops the override so that the missing source decides the result, which has to be null and not
  // the last texture found.
  model.m_bOverrideTexture = 0;
  EXPECT_EQ(model.GetSubsetTexture(&s), nullptr);
  TestPicture own{{Tex(0x20)}};
  BTFSubset t;
  t.m_pTexture = reinterpret_cast<BCImage*>(&own);
  EXPECT_EQ(model.GetSubsetTexture(&t), Tex(0x20));
  // The picture is a local of this test, so the subset gives up the pointer before it is
  // destroyed.
  t.m_pTexture = nullptr;
}

// Loads a strip whose two bones each have a group of faces moved by that bone alone, plus a run of
// faces moved by several. The groups are drawn with the bone's matrix as world transform; the run
// is drawn from vertices already blended into place.
TEST_F(ModelDrawTest, SkinnedMeshDrawsRigidGroupsUnderTheirBonesAndBlendsTheRest) {
  mw::File f = skin_ref::TwistedStrip(12);
  const mw::Container& strip = f.tree->children[1].containers[0];
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  // The bone matrices come from the posed frames, so this has to precede Render.
  model.UpdatePose();
  Device()->ClearRecord();
  ASSERT_EQ(model.Render(0, 0), 1);

  const auto& draws = Device()->Draws();
  ASSERT_EQ(draws.size(), 3u) << "two rigid groups and the blended run";
  const mw::Subset& s = strip.subsets[0];
  for (size_t g = 0; g < 2; ++g) {
    // Groups count in faces and the device in indices, three to a face: a group starting at face 2
    // starts at index 6.
    EXPECT_EQ(draws[g].startIndex, 3 * s.groupStart[g]);
    EXPECT_EQ(draws[g].primitiveCount, s.groupCount[g]);
    ExpectMatrixNear(draws[g].world, skin_ref::BoneMatrix(strip, model, g), "rigid group world");
    EXPECT_EQ(draws[g].fvf, 0x112u);
  }
  EXPECT_EQ(draws[2].startIndex, 3 * s.blendStart);
  EXPECT_EQ(draws[2].primitiveCount, s.blendCount);
  // The blended vertices are already in their final place, so any world matrix but identity would
  // move them twice.
  ExpectMatrixNear(draws[2].world, Mat4{}, "blended world");

  // After the draw the shared buffer holds the blended places.
  auto want = skin_ref::SkinnedPositions(strip, model);
  // Reads the buffer after all three draws, so it shows what the last one left. The reference must
  // have a position for each vertex, as it is dereferenced unchecked.
  for (size_t v = 0; v < want.size(); ++v) {
    const BTFVertex& got = ModelVB()[v];
    skin_ref::ExpectNear({got.x, got.y, got.z}, *want[v], "vertex " + std::to_string(v));
  }
}

TEST_F(ModelDrawTest, FrameNamedNotDrawsItsChildrenWithAnIdentityTextureTransform) {
  mw::File f = mw::MakeBox();
  // Copied before the rename and before anything is added, so the inner frame has the same mesh
  // but no child of its own. That gives exactly two draws, the outer mesh first.
  mw::Frame child = f.tree->children[0];
  child.name = "Inner";
  f.tree->children[0].name = "not";
  f.tree->children[0].children.push_back(child);
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  Mat4 scroll;
  // A marker that identity doesn't have: 0.5 in a recorded draw means the transform was kept, 0
  // that it was reset.
  scroll.m[2][0] = 0.5f;
  GfxSetTransform(GFX_TS_TEXTURE0, &scroll);
  // With 1 the child is drawn under identity; with 0 the name has no effect and both meshes keep
  // the 0.5. The transform on the device has to be back at 0.5 after either pass.
  for (int reset : {1, 0}) {
    Device()->ClearRecord();
    ASSERT_EQ(model.DrawFrame(model.m_pRootFrame, reset), 1);
    const auto& draws = Device()->Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].textureTransforms[0].m[2][0], 0.5f) << "the frame's own mesh keeps the transform";
    EXPECT_EQ(draws[1].textureTransforms[0].m[2][0], reset ? 0.0f : 0.5f) << "its child, reset " << reset;
    Mat4 after;
    GfxGetTransform(GFX_TS_TEXTURE0, &after);
    EXPECT_EQ(after.m[2][0], 0.5f) << "restored after the children";
  }
}

// Only the name "not", in any case, resets the texture transform; names
// that share its first letter or its letters do not.
TEST_F(ModelDrawTest, OnlyAFrameNamedNotInAnyCaseResetsTheTextureTransform) {
  // The false rows rule out shorter comparisons: "no" is a beginning of the name, "nots" goes on
  // past it, "Nod" differs in the last letter alone, "knot" and "ot" share its ending, and the
  // empty name has no letter to compare.
  const struct {
    const char* name;
    bool reset;
  } kCases[] = {{"not", true},   {"NOT", true},  {"Not", true},   {"nOt", true}, {"no", false},
                {"nots", false}, {"Nod", false}, {"knot", false}, {"ot", false}, {"", false}};
  for (const auto& c : kCases) {
    mw::File f = mw::MakeBox();
    mw::Frame child = f.tree->children[0];
    child.name = "Inner";
    f.tree->children[0].name = c.name;
    f.tree->children[0].children.push_back(child);
    CBTF model;
    ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1) << c.name;
    model.UpdatePose();
    Mat4 scroll;
    scroll.m[2][0] = 0.5f;
    GfxSetTransform(GFX_TS_TEXTURE0, &scroll);
    Device()->ClearRecord();
    ASSERT_EQ(model.DrawFrame(model.m_pRootFrame, 1), 1) << c.name;
    const auto& draws = Device()->Draws();
    ASSERT_EQ(draws.size(), 2u) << c.name;
    // Draw 1 is the inner child, as the named frame's own mesh comes first and isn't affected by
    // the reset.
    EXPECT_EQ(draws[1].textureTransforms[0].m[2][0], c.reset ? 0.0f : 0.5f) << "frame \"" << c.name << "\"";
  }
}

// Two boxes of 12 faces and 8 vertices must come out as one draw of 24 faces and 16 vertices. One
// draw has a single world matrix, so each box has to be moved into world space while it is written
// to the buffer.
TEST_F(ModelDrawTest, BatchedRenderDrawsEveryStaticMeshOnceInWorldSpace) {
  mw::File f = mw::MakeBox();
  mw::Frame second = f.tree->children[0];
  second.name = "Box2";
  // Moves the copy 5 up, so the two boxes can be told apart by their positions in the buffer.
  second.local = second.rest = mw::Translation(0, 5, 0);
  f.tree->children.push_back(second);
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  Device()->ClearRecord();
  ASSERT_EQ(model.Render(0, 1), 1);
  ASSERT_EQ(Device()->Draws().size(), 1u);
  EXPECT_EQ(Device()->Draws()[0].primitiveCount, 24u);
  EXPECT_EQ(Device()->Draws()[0].vertexCount, 16u);
  // Vertex 7 of the box is (1, 1, 1): at x 2 in the first, y 6 in the second.
  EXPECT_FLOAT_EQ(ModelVB()[7].x, 2.0f);
  EXPECT_FLOAT_EQ(ModelVB()[8 + 7].y, 6.0f);
  const uint16_t* idx = reinterpret_cast<const uint16_t*>(static_cast<GfxMemIndexBuffer*>(g_pModelIB)->Data());
  // The first box fills indices 0 to 35, so 36 is the first of the second box. Its vertices start
  // at 8, and a smaller value would draw corners of the first box again.
  EXPECT_GE(idx[36], 8) << "the second mesh's indices are based past the first";
}

// The grid loads without trouble, as the limit belongs to drawing. Both the mesh by mesh path and
// the batched one must return 0 and record no draw.
TEST_F(ModelDrawTest, MeshLargerThanTheSharedBufferIsRefusedWithoutWritingPastIt) {
  mw::File f = mw::MakeGrid(250, 201);  // 50,250 vertices
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, mw::Write(f)), 1);
  model.UpdatePose();
  Device()->ClearRecord();
  EXPECT_EQ(model.Render(0, 0), 0);
  EXPECT_EQ(model.Render(0, 1), 0);
  EXPECT_TRUE(Device()->Draws().empty());
  std::vector<std::string> logs = TakeErrorLogs();
  ASSERT_FALSE(logs.empty());
  // The unbatched Render ran first, so the first line is the one from its static mesh path.
  EXPECT_NE(logs[0].find("CBTF::DrawStaticMesh"), std::string::npos);
}

}  // namespace

namespace {

// Loading and posing leave the export target null, and only Render sets it. WriteToSharedBuffers
// is then called with the buffers that the draw made the target.
TEST_F(ModelDrawTest, DrawingMakesTheSharedBuffersTheExportTarget) {
  CBTF model;
  ASSERT_EQ(LoadB3DImage(model, model_writer::Write(model_writer::MakeBox())), 1);
  model.UpdatePose();
  EXPECT_EQ(GetModelBufferTarget(), nullptr);
  ASSERT_EQ(model.Render(0, 0), 1);
  ASSERT_NE(GetModelBufferTarget(), nullptr);
  int vertices = 0, faces = 0;
  ASSERT_EQ(model.WriteToSharedBuffers(nullptr, 10, 0, &vertices, &faces), 1);
  // The counts cover what this call wrote, 8 vertices and 12 faces, and don't include the 10
  // vertices skipped at the start.
  EXPECT_EQ(vertices, 8);
  EXPECT_EQ(faces, 12);
  EXPECT_FLOAT_EQ(ModelVB()[10 + 7].x, 2.0f) << "vertex 7 of the posed box, written from vertex 10 on";
}

}  // namespace
