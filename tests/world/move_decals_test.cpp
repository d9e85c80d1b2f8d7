// The click marker slots: loading the marker, twenty slots, one pass over
// the model's frames at one frame per 33 ms or more, a model without
// frames, the batched and direct draws; and the ground decal's triangles
// cut out of the height grid and clipped to its square.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/batch/render_batch_mgr.h"
#include "engine/cache/tex_mgr.h"
#include "engine/device/graphics_device.h"
#include "engine/device/shared_buffers.h"
#include "engine/model/btf.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "support/error_logs.h"
#include "support/image_file_writer.h"
#include "support/model_writer.h"
#include "support/temp_dir.h"
#include "world/move_decals.h"

namespace {

class MoveDecalTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    PlatSetFakeClock(100000);
    ResetMoveDecalClock();
  }
  void TearDown() override {
    for (BCMoveDecal& slot : g_moveDecals) slot.Hide();
    ReleaseMoveDecals();
    g_bcTexMgr.FreeAll();  // the marker's texture, made on this test's device
    PlatClearFakeClock();
    GfxReleaseSharedQuadBuffers();
    g_pD3DDevice = nullptr;
    m_device->Release();
    TempDirTest::TearDown();
  }
  void WriteMarker(uint16_t frames) {
    model_writer::File file = model_writer::MakeBox();
    file.frameCount = frames;
    WriteFile("img/cursor/mause_click.b3d", model_writer::Write(file));
    WriteFile("img/cursor/Box.dds", WriteTga(2, 2, std::vector<uint32_t>(4, 0xFF20C040u)));
  }
  static int Active() {
    int n = 0;
    for (const BCMoveDecal& slot : g_moveDecals) n += slot.m_bActive;
    return n;
  }
  // One frame of the world render's marker step, after ms milliseconds.
  static void FrameAfter(uint32_t ms, int batched = 0) {
    PlatAdvanceFakeClock(ms);
    DrawMoveDecals(batched);
  }

  GfxNullDevice* m_device = nullptr;
};

float TriangleArea(const DecalVertex* t) {
  const float ax = t[1].x - t[0].x, az = t[1].z - t[0].z, bx = t[2].x - t[0].x, bz = t[2].z - t[0].z;
  return std::fabs(ax * bz - az * bx) / 2.0f;
}

}  // namespace

TEST_F(MoveDecalTest, MissingMarkerIsLoggedOnce) {
  EXPECT_EQ(LoadClickMarker(), 0);
  EXPECT_EQ(g_pClickMarkerModel, nullptr);
  const std::vector<std::string> logs = ReadErrorLogs(m_dir);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Load Error[.\\img\\cursor\\mause_click]"), std::string::npos);
  // Markers then draw nothing, and the frame goes on.
  AddClickMarker(10, 0, 10);
  FrameAfter(40, 1);
  FrameAfter(40, 0);
  EXPECT_EQ(m_device->Counts().drawIndexedPrimitive + m_device->Counts().drawPrimitive, 0u);
}

TEST_F(MoveDecalTest, TwentyOneClicksLeaveTheLastWithoutAMarker) {
  WriteMarker(10);
  ASSERT_EQ(LoadClickMarker(), 1);
  for (int i = 0; i < 21; ++i) AddClickMarker(float(i * 100), 0.0f, 50.0f);
  EXPECT_EQ(Active(), MOVE_DECAL_COUNT);
  for (const BCMoveDecal& slot : g_moveDecals) EXPECT_LT(slot.m_fX, 2000.0f);
  // Once a marker ends, its slot takes the next click.
  for (int i = 0; i < 10; ++i) FrameAfter(33);
  EXPECT_EQ(Active(), 0);
  AddClickMarker(2000.0f, 0.0f, 50.0f);
  EXPECT_EQ(Active(), 1);
  EXPECT_FLOAT_EQ(g_moveDecals[0].m_fX, 2000.0f);
}

TEST_F(MoveDecalTest, MarkerLastsOnePassOverItsFrames) {
  WriteMarker(4);
  ASSERT_EQ(LoadClickMarker(), 1);
  ASSERT_EQ(g_pClickMarkerModel->m_wAniFrameCount, 4);
  FrameAfter(33);  // the step clock starts
  AddClickMarker(100.0f, 5.0f, 100.0f);
  const BCMoveDecal& slot = g_moveDecals[0];
  // Frames drawn faster than 33 ms apart do not step.
  FrameAfter(20);
  FrameAfter(12);
  EXPECT_EQ(slot.m_iFrame, 0);
  FrameAfter(1);
  EXPECT_EQ(slot.m_iFrame, 1);
  FrameAfter(40);
  EXPECT_EQ(slot.m_iFrame, 2);
  FrameAfter(33);
  EXPECT_EQ(slot.m_iFrame, 3);
  EXPECT_TRUE(slot.m_bActive);
  FrameAfter(33);
  EXPECT_FALSE(slot.m_bActive);
  EXPECT_EQ(slot.m_iFrame, 0);
}

TEST_F(MoveDecalTest, MarkerWithoutFramesShowsFrameZeroForOneStep) {
  WriteMarker(0);
  ASSERT_EQ(LoadClickMarker(), 1);
  FrameAfter(33);  // the step clock starts
  AddClickMarker(100.0f, 5.0f, 100.0f);
  EXPECT_EQ(g_moveDecals[0].ShownFrame(0), 0);
  FrameAfter(10, 0);  // drawn with frame 0
  EXPECT_TRUE(g_moveDecals[0].m_bActive);
  FrameAfter(33, 0);
  EXPECT_FALSE(g_moveDecals[0].m_bActive);
}

TEST_F(MoveDecalTest, DirectAndBatchedDrawsPlaceTheMarker) {
  WriteMarker(3);
  ASSERT_EQ(LoadClickMarker(), 1);
  AddClickMarker(300.0f, 7.0f, 400.0f);
  m_device->ClearRecord();
  FrameAfter(1, 0);
  ASSERT_FALSE(m_device->Draws().empty());
  EXPECT_FLOAT_EQ(g_pClickMarkerModel->m_matWorld.m[3][0], 300.0f);
  EXPECT_FLOAT_EQ(g_pClickMarkerModel->m_matWorld.m[3][2], 400.0f);
  EXPECT_EQ(g_pClickMarkerModel->m_dwDrawFlags & MARKER_DRAW_FLAGS, MARKER_DRAW_FLAGS);

  BCRenderBatchMgr batches;
  BCRenderBatchMgr* saved = g_pRenderBatchMgr;
  g_pRenderBatchMgr = &batches;
  m_device->ClearRecord();
  FrameAfter(1, 1);
  ASSERT_NE(g_moveDecals[0].m_pModel, nullptr);  // the slot's own copy
  EXPECT_FLOAT_EQ(g_moveDecals[0].m_pModel->m_matWorld.m[3][1], 7.0f);
  EXPECT_FALSE(m_device->Draws().empty());
  g_pRenderBatchMgr = saved;
}

TEST_F(MoveDecalTest, ClipKeepsWhatIsInsideThePlane) {
  BCMoveDecalTriList source, target;
  const Plane x10{1, 0, 0, -10};  // outside where x > 10
  auto V = [](float x, float z) { return DecalVertex{x, 0, z, 0, 0}; };
  source.InsertTri(V(0, 0), V(5, 0), V(0, 5));     // inside
  source.InsertTri(V(20, 0), V(30, 0), V(20, 5));  // outside
  source.InsertTri(V(0, 0), V(20, 0), V(0, 20));   // two inside: a quad
  source.InsertTri(V(0, 0), V(20, 0), V(20, 20));  // one inside: a triangle
  ClipDecalTriList(source, &target, x10);
  ASSERT_EQ(target.m_iCount, 1 + 2 + 1);
  float area = 0;
  for (int i = 0; i < target.m_iCount; ++i) {
    area += TriangleArea(target.m_aTris[i]);
    for (const DecalVertex& v : target.m_aTris[i]) EXPECT_LE(v.x, 10.0f + 1e-4f);
  }
  // 12.5 + (200 - 50) + 50
  EXPECT_NEAR(area, 12.5f + 150.0f + 50.0f, 1e-3f);
}

TEST_F(MoveDecalTest, FullTriangleListDropsAndLogs) {
  BCMoveDecalTriList list;
  const DecalVertex v{0, 0, 0, 0, 0};
  for (int i = 0; i < DECAL_MAX_TRIANGLES; ++i) ASSERT_EQ(list.InsertTri(v, v, v), 1);
  EXPECT_EQ(list.InsertTri(v, v, v), 0);
  EXPECT_EQ(list.m_iCount, DECAL_MAX_TRIANGLES);
  const std::vector<std::string> logs = ReadErrorLogs(m_dir);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("BCMoveDecalTriList::InsertTri Error[1000]"), std::string::npos);
}

TEST_F(MoveDecalTest, GroundDecalCoversItsWholeSquare) {
  // Inside the map, across tile edges, and partly outside it.
  const float points[][2] = {{300.0f, 300.0f}, {128.0f, 256.0f}, {-10.0f, 20.0f}};
  for (const auto& p : points) {
    BCMoveDecal& slot = g_moveDecals[0];
    slot.Show(p[0], 0.0f, p[1]);
    slot.m_iSize = 48;
    slot.BuildTriangles();
    ASSERT_GT(slot.m_tris.m_iCount, 0);
    float area = 0;
    for (int i = 0; i < slot.m_tris.m_iCount; ++i) {
      area += TriangleArea(slot.m_tris.m_aTris[i]);
      for (const DecalVertex& v : slot.m_tris.m_aTris[i]) {
        EXPECT_GE(v.x, p[0] - 24.0f - 1e-3f);
        EXPECT_LE(v.x, p[0] + 24.0f + 1e-3f);
        // u runs from 0 at the -x side... of the square to 1, v likewise on z.
        EXPECT_NEAR(v.u, (v.x - p[0]) / 48.0f + 0.5f, 1e-4f);
        EXPECT_NEAR(v.v, -(v.z - p[1]) / 48.0f + 0.5f, 1e-4f);
      }
    }
    EXPECT_NEAR(area, 48.0f * 48.0f, 0.05f) << p[0] << "," << p[1];
    slot.Hide();
  }
}

TEST_F(MoveDecalTest, GroundDecalGrowsThenFades) {
  ShowMoveDecal(300.0f, 0.0f, 300.0f, 0);
  BCMoveDecal& slot = g_moveDecals[0];
  ASSERT_TRUE(slot.m_bActive);
  EXPECT_EQ(slot.m_iSize, 2);
  // 0.5 draw scale: grows while below 24, by 8 a step.
  for (int expected : {10, 18, 26}) {
    PlatAdvanceFakeClock(33);
    UpdateMoveDecals();
    EXPECT_EQ(slot.m_iSize, expected);
  }
  int steps = 0;
  while (slot.m_bActive && steps < 100) {
    PlatAdvanceFakeClock(33);
    UpdateMoveDecals();
    ++steps;
  }
  // 255 drops by 20 to 15, then 0 (not below) and hides at the next step.
  EXPECT_FALSE(slot.m_bActive);
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(slot.m_byAlpha, 255);
}
