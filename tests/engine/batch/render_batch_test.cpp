// Render batches on the recording null device: grouping by key, the draw
// order, the flush limits, members that outgrow the shared buffers, the
// states of the draw flags and the texture binding.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../model/model_draw_fixture.h"
#include "../model/model_test_util.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/tex_mgr.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/btf_subset.h"
#include "support/image_file_writer.h"

namespace {

// A grid model of columns x rows vertices whose subset (texture "tex\Grid")
// keeps only the first `faces` faces (all when negative).
std::unique_ptr<CBTF> MakeGridModel(uint32_t columns, uint32_t rows, int faces = -1) {
  model_writer::File file = model_writer::MakeGrid(columns, rows);
  // The grid's container may sit at the root of the tree or in its first child, so the edits below
  // go to whichever one is there.
  model_writer::Container& c =
      file.tree->children.empty() ? file.tree->containers.at(0) : file.tree->children.at(0).containers.at(0);
  c.subsets.at(0).texture = "tex\\Grid.tga";
  // Only the faces are cut, the vertices stay. That is how a test gets many vertices with few
  // triangles: 200 x 150 with 10 faces still has 30,000 vertices.
  if (faces >= 0) c.subsets.at(0).faces.resize(size_t(faces));
  auto model = std::make_unique<CBTF>();
  EXPECT_EQ(LoadB3DImage(*model, model_writer::Write(file)), 1);
  model->UpdatePose();
  return model;
}

// Writes the name into the caller's subset and returns that same object. snprintf cuts a name that
// is too long and still ends it with a zero.
BTFSubset& NamedSubset(BTFSubset& s, const char* name) {
  std::snprintf(s.m_szTexture, sizeof s.m_szTexture, "%s", name);
  return s;
}

// Each test queues members in mgr with AddItem, calls DrawAll and then reads the recorded draws.
// The tests pass raw pointers to their own models and subsets, so these locals have to stay alive
// until the last DrawAll. GoogleTest builds a new fixture for each test, so mgr starts out empty.
class RenderBatchTest : public ModelDrawTest {
 protected:
  void SetUp() override {
    ModelDrawTest::SetUp();
    UseSharedModelBufferTarget();
    // Drops whatever setup recorded, so that the counts in a test are its own.
    Device()->ClearRecord();
  }
  // A draw by texture name caches what it loaded: gone with this device.
  void TearDown() override {
    g_bcTexMgr.FreeAll();
    ModelDrawTest::TearDown();
  }
  // Picks the draws that use indices, in draw order. The result is a copy: it survives ClearRecord
  // but does not grow with later draws, so it has to be fetched again after another DrawAll.
  std::vector<GfxRecordedDraw> IndexedDraws() {
    std::vector<GfxRecordedDraw> out;
    for (const auto& d : Device()->Draws())
      if (d.indexed) out.push_back(d);
    return out;
  }
  BCRenderBatchMgr mgr;
};

TEST_F(RenderBatchTest, SameKeyMergesAndAStateChangeSplitsInFirstAppearanceOrder) {
  auto box = MakeGridModel(3, 3);  // 9 vertices, 8 faces
  BTFSubset lower, upper, other;
  NamedSubset(lower, "tex\\grid.tga");
  NamedSubset(upper, "TEX\\GRID.TGA");
  NamedSubset(other, "tex\\Grid.tga");
  mgr.AddItem(nullptr, box.get(), nullptr, RB_TWO_SIDED, 0, &lower, nullptr, -1);
  mgr.AddItem(nullptr, box.get(), nullptr, 0, 0, &other, nullptr, -1);             // flags differ
  mgr.AddItem(nullptr, box.get(), nullptr, RB_TWO_SIDED, 0, &upper, nullptr, -1);  // case only
  // The third member joins the first although another batch was started between them, so members
  // need not be neighbours to merge. The batches keep the order in which their keys first
  // appeared: two-sided, then plain.
  ASSERT_EQ(mgr.Batches().size(), 2u);
  EXPECT_EQ(mgr.Batches()[0]->m_items.size(), 2u);
  EXPECT_EQ(mgr.Batches()[1]->m_items.size(), 1u);
  // Value and effect are part of the key too.
  mgr.AddItem(nullptr, box.get(), nullptr, 0, 7, &other, nullptr, -1);
  EXPECT_EQ(mgr.Batches().size(), 3u);

  int vertices = -1, triangles = -1;
  mgr.DrawAll(&vertices, &triangles);
  // Four members of 9 vertices and 8 faces are spread over three batches. The totals cover all
  // batches, so a member lost or drawn twice would show here.
  EXPECT_EQ(vertices, 4 * 9);
  EXPECT_EQ(triangles, 4 * 8);
  auto draws = IndexedDraws();
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].primitiveCount, 16u);  // both members of the first batch in one draw
  EXPECT_EQ(draws[0].vertexCount, 18u);
  EXPECT_EQ(draws[0].renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(draws[1].renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_CCW));
  EXPECT_EQ(draws[1].fvf, 0x112u);
  EXPECT_EQ(draws[1].stride, 32u);
}

TEST_F(RenderBatchTest, EmptyManagerDrawsNothingAndRedrawWithoutClearRepeats) {
  // Starting from -1 shows that DrawAll writes both totals even when there is nothing to draw.
  int vertices = -1, triangles = -1;
  mgr.DrawAll(&vertices, &triangles);
  EXPECT_EQ(vertices, 0);
  EXPECT_EQ(triangles, 0);
  EXPECT_TRUE(Device()->Draws().empty());

  auto grid = MakeGridModel(3, 3);
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  mgr.AddItem(nullptr, grid.get(), nullptr, 0, 0, &s, nullptr, -1);
  mgr.DrawAll(&vertices, &triangles);
  mgr.DrawAll(&vertices, &triangles);
  EXPECT_EQ(IndexedDraws().size(), 2u);
  // Drawing does not use up the members, hence two draws above. The totals are those of the last
  // call alone, so this is 8 and not 16.
  EXPECT_EQ(triangles, 8);

  // Clear hands everything back; the next pass reuses the pooled batch.
  mgr.Clear();
  EXPECT_TRUE(mgr.Batches().empty());
  mgr.AddItem(nullptr, grid.get(), nullptr, 5, 0, &s, nullptr, -1);
  EXPECT_EQ(mgr.GetBatchCount(), 1);
  // The batch had flags 0 before Clear, so a 5 shows that the new key replaced the old one.
  EXPECT_EQ(mgr.Batches()[0]->m_uFlags, 5u);
}

TEST_F(RenderBatchTest, RunReachingTwoThousandTrianglesIsDrawnAndTheNextStartsAtZero) {
  auto grid = MakeGridModel(26, 21);  // 546 vertices, 1000 faces
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  // Two members bring the run to 1000 + 1000 = 2000 triangles, which reaches the limit and draws
  // it. The third is left for a run of its own.
  for (int i = 0; i < 3; ++i) mgr.AddItem(nullptr, grid.get(), nullptr, 0, 0, &s, nullptr, -1);
  int vertices = 0, triangles = 0;
  mgr.DrawAll(&vertices, &triangles);
  auto draws = IndexedDraws();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].primitiveCount, 2000u);
  EXPECT_EQ(draws[0].vertexCount, 2u * 546);
  EXPECT_EQ(draws[1].primitiveCount, 1000u);
  EXPECT_EQ(draws[1].vertexCount, 546u);
  EXPECT_EQ(triangles, 3000);

  // The third member was written from vertex 0: its indices are the mesh's own.
  void* data = nullptr;
  ASSERT_EQ(g_pModelIB->Lock(0, 0, &data, 0), GFX_OK);
  const uint16_t* idx = static_cast<uint16_t*>(data);
  uint16_t maxIndex = 0;
  // 1000 faces make 3000 indices, and counted from vertex 0 the highest is 546 - 1 = 545. Had the
  // third member been placed after the first two, it would be 1092 + 545 = 1637.
  for (int i = 0; i < 3000; ++i) maxIndex = std::max(maxIndex, idx[i]);
  g_pModelIB->Unlock();
  EXPECT_EQ(maxIndex, 545);
}

TEST_F(RenderBatchTest, MembersThatWouldOverrunTheBuffersStartANewRunAndAreDrawnWhole) {
  // 30,000 vertices and 10 faces each: two do not fit the 50,000-vertex
  // buffer together, and no triangle limit flushes between them.
  auto wide = MakeGridModel(200, 150, 10);
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  for (int i = 0; i < 3; ++i) mgr.AddItem(nullptr, wide.get(), nullptr, 0, 0, &s, nullptr, -1);
  int vertices = 0, triangles = 0;
  mgr.DrawAll(&vertices, &triangles);
  auto draws = IndexedDraws();
  // 30,000 + 30,000 passes 50,000, so each member gets its own run, although 30 triangles in all
  // are far below the triangle limit.
  ASSERT_EQ(draws.size(), 3u);
  for (const auto& d : draws) {
    EXPECT_EQ(d.vertexCount, 30000u);
    EXPECT_EQ(d.primitiveCount, 10u);
  }
  EXPECT_EQ(vertices, 90000);
  EXPECT_EQ(triangles, 30);
  // Starting a new run for lack of room is normal work, so it must not be logged as an error.
  EXPECT_TRUE(TakeErrorLogs().empty());
}

TEST_F(RenderBatchTest, MemberLargerThanTheBuffersIsRefusedAndLogged) {
  auto huge = MakeGridModel(250, 210, 4);  // 52,500 vertices
  auto small = MakeGridModel(3, 3);
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  mgr.AddItem(nullptr, small.get(), nullptr, 0, 0, &s, nullptr, -1);
  mgr.AddItem(nullptr, huge.get(), nullptr, 0, 0, &s, nullptr, -1);
  mgr.AddItem(nullptr, small.get(), nullptr, 0, 0, &s, nullptr, -1);
  int vertices = 0, triangles = 0;
  mgr.DrawAll(&vertices, &triangles);
  auto draws = IndexedDraws();
  // The refused member does not end the run around it: the small ones before and after still share
  // one draw of 8 + 8 = 16 triangles.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].primitiveCount, 16u);
  // Only what was drawn is counted, 9 + 9, without the 52,500 vertices of the refused member.
  EXPECT_EQ(vertices, 18);
  auto logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("BCRenderBatch::Draw"), std::string::npos);
}

TEST_F(RenderBatchTest, MissingSharedBuffersDrawNothing) {
  auto grid = MakeGridModel(3, 3);
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  mgr.AddItem(nullptr, grid.get(), nullptr, 0, 0, &s, nullptr, -1);
  // Released after the member is queued, so that it is DrawAll that meets the missing buffers.
  GfxReleaseSharedQuadBuffers();
  int vertices = -1, triangles = -1;
  mgr.DrawAll(&vertices, &triangles);
  EXPECT_TRUE(IndexedDraws().empty());
  EXPECT_EQ(vertices, 0);
}

// One row of the table: flags and value go into AddItem, the rest is what the recorded draw must
// show. colorOp0, colorArg2_0 and alphaOp0 are read from texture stage 0, colorOp1 from stage 1,
// and tfactor is the texture factor.
struct StateCase {
  uint32_t flags, value;
  uint32_t cull, zwrite, alphaTest, blend, src, dest;
  uint32_t colorOp0, colorArg2_0, alphaOp0, colorOp1, tfactor;
};

TEST_F(RenderBatchTest, DrawFlagsSetTheirStates) {
  const uint32_t keep = 0xEE;  // what Scramble leaves
  // Where a row expects keep, the draw must leave that state alone. The value reaches the texture
  // factor in two ways: flags 0x145 and 0x80 put it in the alpha byte over white, so 0x80 becomes
  // 0x80FFFFFF, while 0x10 and 0x400 pass it on whole as a colour.
  const StateCase cases[] = {
      {0, 0, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_MODULATE, GFX_TA_DIFFUSE, GFX_TOP_SELECTARG1,
       GFX_TOP_DISABLE, keep},
      {0x109, 0, GFX_CULL_NONE, 0, 0, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_MODULATE, GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1, GFX_TOP_DISABLE, keep},
      {0x145, 0x80, GFX_CULL_NONE, 0, 1, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_MODULATE, GFX_TA_DIFFUSE,
       GFX_TOP_BLENDFACTORALPHA, GFX_TOP_DISABLE, 0x80FFFFFF},
      {0x80, 0x40, GFX_CULL_CCW, 1, 0, 1, GFX_BLEND_SRCALPHA, GFX_BLEND_INVSRCALPHA, GFX_TOP_MODULATE, GFX_TA_DIFFUSE,
       GFX_TOP_MODULATE, GFX_TOP_DISABLE, 0x40FFFFFF},
      {0x1000, 0, GFX_CULL_CCW, 1, 0, 1, GFX_BLEND_DESTCOLOR, GFX_BLEND_SRCCOLOR, GFX_TOP_MODULATE, GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1, GFX_TOP_DISABLE, keep},
      {0x10, 0xFF112233, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_SELECTARG1, keep,
       GFX_TOP_SELECTARG1, GFX_TOP_DISABLE, 0xFF112233},
      {0x400, 0xFF445566, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_MODULATE, GFX_TA_TFACTOR,
       GFX_TOP_SELECTARG1, GFX_TOP_DISABLE, 0xFF445566},
      {0x2, 0, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_SELECTARG1, keep, GFX_TOP_SELECTARG1,
       GFX_TOP_DISABLE, keep},
      {0x20, 0, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, GFX_TOP_MODULATE, GFX_TA_DIFFUSE,
       GFX_TOP_SELECTARG1, GFX_TOP_MODULATE, keep},
      {0x200, 0, GFX_CULL_CCW, 1, 0, 0, GFX_BLEND_ONE, GFX_BLEND_ZERO, keep, keep, GFX_TOP_SELECTARG1, keep, keep},
  };
  auto grid = MakeGridModel(3, 3);
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.flags);
    // Fills the states with a value no row wants from a draw that sets them. Without it a state
    // could pass only because the previous row had left it right.
    Scramble();
    GfxSetLighting(keep, 1);
    Device()->ClearRecord();
    // Without this the previous row's member would be drawn again beside the new one, and the
    // check for a single draw would fail.
    mgr.Clear();
    mgr.AddItem(nullptr, grid.get(), nullptr, c.flags, c.value, &s, nullptr, -1);
    // Both totals may be null when the caller has no use for them.
    mgr.DrawAll(nullptr, nullptr);
    auto draws = IndexedDraws();
    ASSERT_EQ(draws.size(), 1u);
    const GfxRecordedDraw& d = draws[0];
    EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE], c.cull);
    EXPECT_EQ(d.renderStates[GFX_RS_ZENABLE], 1u);
    EXPECT_EQ(d.renderStates[GFX_RS_ZWRITEENABLE], c.zwrite);
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHATESTENABLE], c.alphaTest);
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], c.blend);
    EXPECT_EQ(d.renderStates[GFX_RS_SRCBLEND], c.src);
    EXPECT_EQ(d.renderStates[GFX_RS_DESTBLEND], c.dest);
    EXPECT_EQ(d.stageStates[0][GFX_TSS_COLOROP], c.colorOp0);
    EXPECT_EQ(d.stageStates[0][GFX_TSS_COLORARG2], c.colorArg2_0);
    EXPECT_EQ(d.stageStates[0][GFX_TSS_ALPHAOP], c.alphaOp0);
    EXPECT_EQ(d.stageStates[1][GFX_TSS_COLOROP], c.colorOp1);
    EXPECT_EQ(d.renderStates[GFX_RS_TEXTUREFACTOR], c.tfactor);
    // The reference value and the comparison have no effect while the alpha test is off, so they
    // are checked only with it on.
    if (c.alphaTest) {
      EXPECT_EQ(d.renderStates[GFX_RS_ALPHAREF], uint32_t(GetAlphaTestRef()));
      EXPECT_EQ(d.renderStates[GFX_RS_ALPHAFUNC], uint32_t(GFX_CMP_GREATEREQUAL));
    }
    EXPECT_EQ(d.renderStates[GFX_RS_LIGHTING], 0u);
  }
}

// Globals, because the source is installed as a plain function pointer and can carry no state of
// its own. They outlive a test, so the test sets both before it uses them.
int g_iSourceCalls = 0;
BCImage* g_pSourcePicture = nullptr;
// Answers any request with the current picture, which may be null, and counts the call. The
// picture stays owned by the test.
BCImage* TextureSource(const char*, int, int, int) {
  ++g_iSourceCalls;
  return g_pSourcePicture;
}

// Loads a 2 x 2 TGA from memory. The frame's texture is checked here because a null one would make
// the later texture comparisons meaningless.
std::unique_ptr<BCImage> MakePicture() {
  const std::string tga = WriteTga(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
  auto picture = std::make_unique<BCImage>();
  EXPECT_EQ(picture->LoadFromMemory(tga.data(), uint32_t(tga.size())), 1);
  EXPECT_NE(picture->GetFrameTexture(0), nullptr);
  return picture;
}

TEST_F(RenderBatchTest, TextureComesFromTheImageOrIsFetchedAtEveryDraw) {
  auto grid = MakeGridModel(3, 3);
  auto fetched = MakePicture();
  auto held = MakePicture();
  GfxTexture* before = nullptr;
  // A texture that belongs to neither picture, so a binding left in place can be told from a new
  // one.
  ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &before), GFX_OK);
  // The source starts empty: an earlier run's picture is gone with it.
  g_pSourcePicture = nullptr;
  g_iSourceCalls = 0;
  SetModelTextureSource(&TextureSource);

  // By name: fetched at every draw; while the source gives nothing the
  // previous binding stays.
  BTFSubset s;
  NamedSubset(s, "tex\\Grid.tga");
  mgr.AddItem(nullptr, grid.get(), nullptr, 0, 0, &s, nullptr, -1);
  GfxSetTexture(0, before, 1);
  mgr.DrawAll(nullptr, nullptr);
  g_pSourcePicture = fetched.get();
  mgr.DrawAll(nullptr, nullptr);
  auto draws = IndexedDraws();
  ASSERT_EQ(draws.size(), 2u);
  // One question for each DrawAll. The member was added once, before the source had a picture, so
  // the second draw finds it only because the look-up is made while drawing and an empty answer is
  // not remembered.
  EXPECT_EQ(g_iSourceCalls, 2);
  EXPECT_EQ(draws[0].textures[0], before);
  EXPECT_EQ(draws[1].textures[0], fetched->GetFrameTexture(0));

  // With a picture (load type -1): its first frame; the source is not asked.
  BTFSubset carried;
  NamedSubset(carried, "tex\\Grid.tga");
  carried.m_iTexType = -1;
  carried.m_pTexture = held.get();
  mgr.Clear();
  Device()->ClearRecord();
  g_iSourceCalls = 0;
  mgr.AddItem(nullptr, grid.get(), nullptr, 0, 0, &carried, nullptr, -1);
  mgr.DrawAll(nullptr, nullptr);
  draws = IndexedDraws();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(g_iSourceCalls, 0);
  EXPECT_EQ(draws[0].textures[0], held->GetFrameTexture(0));
  carried.m_pTexture = nullptr;  // the subset would free it
  GfxSafeRelease(before);
}

}  // namespace
