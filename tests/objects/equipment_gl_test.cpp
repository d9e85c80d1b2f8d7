// Items drawn on the OpenGL back end and read back at fixed pixels: an
// ordinary item and a money heap lying on the ground, and a worn weapon's
// swing trail between two recorded edges. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <vector>

#include "core/defs/def_files.h"
#include "engine/cache/btf_manager.h"
#include "engine/scene/spline_path.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/object_resources.h"
#include "objects/trail_textures.h"
#include "objects/trail_vertex_buffer.h"
#include "objects/vo_def_mgr.h"
#include "support/def_writer.h"
#include "support/gl_scene_fixture.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"
#include "world/nav_tri_height.h"

namespace {
namespace mw = model_writer;
using unit_fixture::Item;
using unit_fixture::MakeBoxModel;

constexpr float kGround = -10.0f;

// Builds a 64 by 64 scene with three one-box models and their records, then undoes it. Without a
// started scene SetUp returns early, so each test checks Started() before it touches a pool or a
// definition.
class EquipmentGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(64, 64);
    if (!Started()) return;
    g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
    // The manager is global, so its reader is kept for TearDown before being cleared. With no pack
    // reader set, the models come from the loose files written below.
    m_pfnPackReader = g_bcEquipmentBTFMgr.GetPackReader();
    g_bcEquipmentBTFMgr.SetPackReader(nullptr);
    // The shared dropped-item model is red, money's own heap green, the
    // ordinary item's own model and the weapon blue.
    WriteFile("equipment/drop.B3D", mw::Write(MakeBoxModel("Drop", 0, 0, 0, 4, "red.tga")));
    WriteFile("equipment/coin.B3D", mw::Write(MakeBoxModel("Coin", 0, 0, 0, 4, "green.tga")));
    WriteFile("equipment/plain.B3D", mw::Write(MakeBoxModel("Plain", 0, 0, 0, 4, "blue.tga")));
    ResFileWriter files[DEF_FILE_COUNT];
    files[DEF_FILE_EQUIPMENT].Add(48003, EquipmentRecordBytes(Item(0, "drop")));
    files[DEF_FILE_EQUIPMENT].Add(48000, EquipmentRecordBytes(Item(0, "coin")));
    files[DEF_FILE_EQUIPMENT].Add(40001, EquipmentRecordBytes(Item(0, "plain")));
    // A file is written for each definition type, though just the equipment one has records here,
    // so that the open below finds the whole set.
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
    // Can be looked up only once the definition files are open. The ordinary item draws this
    // definition's model in place of its own.
    g_pItemDef48003 = g_bcVoDefMgr.GetDef(48003);
    InitEquipmentPool(10, 10);
    InitMoneyPool(10, 10);
    SetNavTriHeightFunction([](float, float, int) { return kGround; });
  }
  void TearDown() override {
    // After an early return from SetUp the saved reader is still null, and restoring it would
    // overwrite the manager's real one.
    if (Started()) {
      SetNavTriHeightFunction(nullptr);
      g_pItemDef48003 = nullptr;
      FreeEquipmentPool();
      FreeMoneyPool();
      g_bcEquipmentBTFMgr.FreeAll();
      g_bcEquipmentBTFMgr.SetPackReader(m_pfnPackReader);
      g_bcVoDefMgr.Clear();
    }
    GlSceneTest::TearDown();
  }
  // The id must be one of the records added in SetUp, because the definition is used without a
  // null check. The caller hands the item back with ReleaseToPool().
  BCEquipment* Make(int id) {
    BCVoObject* object = g_bcVoDefMgr.GetDef(uint32_t(id))->NewInstance();
    return object ? object->AsEquipment() : nullptr;
  }

  PackReaderFn m_pfnPackReader = nullptr;
};

TEST_F(EquipmentGlTest, AnItemAndAMoneyHeapLieOnTheGround) {
  if (!Started()) return;
  BCEquipment* item = Make(40001);
  BCEquipment* money = Make(48000);
  ASSERT_TRUE(item && money);
  ASSERT_TRUE(money->IsMoney());
  ASSERT_EQ(item->EnterWorld(-15, 30, 0, -1, 0, 0), 1);  // the given height is not used
  ASSERT_EQ(money->EnterWorld(15, 30, 0, -1, 0, 0), 1);
  Begin();
  EXPECT_EQ(item->Draw(0, 0, 0), 1);
  EXPECT_EQ(money->Draw(0, 0, 0), 1);
  const std::vector<uint32_t> pixels = End();
  EXPECT_EQ(At(pixels, -15, kGround), Rgb(GL_SCENE_RED)) << "an ordinary item shows the shared model";
  EXPECT_EQ(At(pixels, 15, kGround), Rgb(GL_SCENE_GREEN)) << "money shows its own heap";
  EXPECT_EQ(At(pixels, -15, kGround + 8), 0u) << "on the ground, not at the given height";
  // The height passed to EnterWorld was 30, so a heap placed there would colour this pixel. The
  // next check samples midway between the two items.
  EXPECT_EQ(At(pixels, 15, 30), 0u);
  EXPECT_EQ(At(pixels, 0, kGround), 0u);
  item->ReleaseToPool();
  money->ReleaseToPool();
}

TEST_F(EquipmentGlTest, ASwingTrailFillsTheBandBetweenItsEdges) {
  if (!Started()) return;
  InitTrailSplines();
  ASSERT_EQ(CreateTrailVertexBuffer(), 1);
  // Value 45 selects entry 2, and the white picture is the default for an item without a value. A
  // wrong choice of texture therefore shows as white or nothing, not blue.
  g_pBalloonColorTable[2] = Picture("blue");
  g_pBalloonStandImage = Picture("white");
  BCEquipment* weapon = Make(40001);
  ASSERT_NE(weapon, nullptr);
  weapon->SetItemValue1(45);  // trail texture 2
  // Edge A along y = 20, edge B along y = 12, from x = -20 to 20.
  for (int i = 0; i < 5; ++i) {
    // Five pairs, 10 apart: i = 0 gives x = -20 and i = 4 gives x = 20.
    const float x = -20.0f + 10.0f * float(i);
    weapon->AddTrailPoint(0, Vec3{x, 20, 0}, Vec3{x, 12, 0});
  }
  Begin();
  weapon->DrawTrails(0, 0);
  const std::vector<uint32_t> pixels = End();
  // The samples stay at least one unit inside the band from 12 to 20 and four inside its ends, so
  // edge rounding cannot decide the result.
  for (float x : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f})
    for (float y : {13.0f, 16.0f, 19.0f}) EXPECT_EQ(At(pixels, x, y), Rgb(GL_SCENE_BLUE)) << x << " " << y;
  EXPECT_EQ(At(pixels, 0, 23), 0u) << "above edge A";
  EXPECT_EQ(At(pixels, 0, 9), 0u) << "below edge B";
  EXPECT_EQ(At(pixels, 25, 16), 0u) << "past the last points";
  EXPECT_EQ(At(pixels, -25, 16), 0u);
  weapon->ReleaseToPool();
  // These globals outlive the test, so they are emptied along with the buffer and splines it
  // created.
  g_pBalloonColorTable[2] = nullptr;
  g_pBalloonStandImage = nullptr;
  ReleaseTrailVertexBuffer();
  FreeTrailSplines();
}

}  // namespace
