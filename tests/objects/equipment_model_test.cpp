// Worn items: filling a wearer's appearance model from an item's parts, and
// the swing trails drawn through the shared trail buffer on the null device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/cache/btf_manager.h"
#include "engine/device/render_state_cache.h"
#include "engine/image/image.h"
#include "engine/scene/spline_path.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/equipment_pool.h"
#include "objects/money.h"
#include "objects/object_resources.h"
#include "objects/sfx_fixture.h"
#include "objects/trail_textures.h"
#include "objects/trail_vertex_buffer.h"
#include "objects/unit_model.h"
#include "support/def_writer.h"
#include "support/model_writer.h"
#include "support/state_cache_sync.h"
#include "support/unit_model_fixture.h"

namespace {

namespace mw = model_writer;

// The null device, keeping the trail vertices of every buffer draw.
class TrailRecordingDevice : public GfxNullDevice {
 public:
  using GfxNullDevice::GfxNullDevice;
  std::vector<std::vector<TrailVertex>> m_vertices;  // by draw

 protected:
  GfxResult DoDraw(const GfxDrawCall& c) override {
    std::vector<TrailVertex> v;
    if (!c.userPointer && !c.indexed && c.stride == sizeof(TrailVertex)) {
      v.resize(c.vertexCount);
      std::memcpy(v.data(), c.vertices, size_t(c.vertexCount) * sizeof(TrailVertex));
    }
    m_vertices.push_back(std::move(v));
    return GfxNullDevice::DoDraw(c);
  }
};

class WornItemTest : public SfxWorldTest {
 protected:
  void SetUp() override {
    SfxWorldTest::SetUp();
    // The trail tests read the vertices of each draw.
    g_pD3DDevice = nullptr;
    m_device->Release();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_recorder = new TrailRecordingDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_recorder->Init(), GFX_OK);
    m_device = m_recorder;
    g_pD3DDevice = m_device;
    SyncStateCacheWithDevice();

    InitEquipmentPool(1000, 100);
    InitMoneyPool(500, 50);
    g_bcEquipmentBTFMgr.SetFolder(".\\equipment\\");
    m_pfnPackReader = g_bcEquipmentBTFMgr.GetPackReader();
    g_bcEquipmentBTFMgr.SetPackReader(nullptr);
    for (int i = 0; i < 12; ++i)
      WriteFile("equipment/p" + std::to_string(i) + ".B3D",
                mw::Write(unit_fixture::MakeBoxModel("Box", 0, 0, 0, 2, "none.tga")));
    WriteFile("equipment/alt0.B3D", mw::Write(unit_fixture::MakeBoxModel("Box", 0, 0, 0, 3, "none.tga")));

    // 40001: parts 0 and 2 in slot 5, part 1 in slot 7, part 3 in slot 30
    // (outside the 23 entries), part 4 in slot 9 without a model; part 0
    // has an alternate model. (The record keeps variant 0 only: a variant-2
    // name is read and dropped.)
    EquipmentRecordSpec worn;
    const int slots[] = {5, 7, 5, 30, 9};
    for (int part = 0; part < 5; ++part) worn.partSlots[part] = slots[part];
    for (int part = 0; part < 4; ++part) worn.models[part][0] = "p" + std::to_string(part);
    worn.models[2][2] = "p3";
    worn.hasAltModels = 1;
    worn.altModels[0][0] = "alt0";
    AddItem(40001, worn);
    // 40002: a weapon with a model on every one of its 12 parts.
    EquipmentRecordSpec weapon;
    for (int part = 0; part < 12; ++part) {
      weapon.partSlots[part] = part;
      weapon.models[part][0] = "p" + std::to_string(part);
    }
    AddItem(40002, weapon);
    // 40003: the same weapon without models.
    AddItem(40003, EquipmentRecordSpec{});
    ASSERT_EQ(WriteAndOpen(), 1);

    InitTrailSplines();
    ASSERT_EQ(CreateTrailVertexBuffer(), 1);
    for (int i = 0; i < TRAIL_GRADE_TEXTURES + 1; ++i) {
      GfxTexture* texture = nullptr;
      ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &texture), GFX_OK);
      m_textures[i] = texture;
      m_images[i].m_ppTextures = &m_textures[i];
      m_images[i].m_iFrameCount = 1;
    }
    for (int i = 0; i < TRAIL_GRADE_TEXTURES; ++i) g_pBalloonColorTable[i] = &m_images[i];
    g_pBalloonStandImage = &m_images[TRAIL_GRADE_TEXTURES];
  }
  void TearDown() override {
    for (BCImage*& p : g_pBalloonColorTable) p = nullptr;
    g_pBalloonStandImage = nullptr;
    for (int i = 0; i < TRAIL_GRADE_TEXTURES + 1; ++i) {
      m_images[i].m_ppTextures = nullptr;
      m_textures[i]->Release();
    }
    FreeTrailSplines();
    g_bcEquipmentBTFMgr.SetPackReader(m_pfnPackReader);
    SfxWorldTest::TearDown();
    FreeEquipmentPool();
    FreeMoneyPool();
  }
  void AddItem(int id, const EquipmentRecordSpec& spec) {
    File(DEF_FILE_EQUIPMENT).Add(uint32_t(id), EquipmentRecordBytes(spec));
  }
  BCEquipmentDef* Def(int id) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    return def ? def->AsEquipmentDef() : nullptr;
  }
  BCEquipment* Make(int id) {
    BCVoObject* object = g_bcInstMgr.CreateFromDef(Def(id));
    return object ? object->AsEquipment() : nullptr;
  }
  // A swing of n recorded pairs along x: edge A at height 100, B at 80.
  static void Swing(BCEquipment* item, int part, int n, float z = 0) {
    for (int i = 0; i < n; ++i)
      item->AddTrailPoint(part, Vec3{10.0f * float(i), 100, z}, Vec3{10.0f * float(i), 80, z});
  }
  static void ExpectSlot(const BCUnitModelSlot& slot, const BCVoObjectDef* def, int part, int alternate, int variant,
                         int index) {
    EXPECT_EQ(slot.pDef, def) << "slot " << index;
    EXPECT_EQ(slot.iPart, part) << "slot " << index;
    EXPECT_EQ(slot.bAlternate, alternate) << "slot " << index;
    EXPECT_EQ(slot.iVariant, variant) << "slot " << index;
  }
  static int FilledSlots(const BCUnitModel& model) {
    int n = 0;
    for (const BCUnitModelSlot& s : model.m_aEquipSlots) n += s.pDef != nullptr;
    return n;
  }

  TrailRecordingDevice* m_recorder = nullptr;
  PackReaderFn m_pfnPackReader = nullptr;
  GfxTexture* m_textures[TRAIL_GRADE_TEXTURES + 1] = {};
  BCImage m_images[TRAIL_GRADE_TEXTURES + 1];
};

TEST_F(WornItemTest, ApplyFillsTheSlotOfEveryPartWithAModel) {
  BCEquipment* item = Make(40001);
  ASSERT_NE(item, nullptr);
  BCEquipmentDef* def = Def(40001);
  BCUnitModel model;
  item->ApplyToModel(&model, 0, 0);
  // Parts 0 and 2 share slot 5: the later part holds it.
  ExpectSlot(model.m_aEquipSlots[5], def, 2, 0, 0, 5);
  ExpectSlot(model.m_aEquipSlots[7], def, 1, 0, 0, 7);
  EXPECT_EQ(model.m_aEquipSlots[9].pDef, nullptr) << "part 4 has no model";
  EXPECT_EQ(FilledSlots(model), 2) << "slot 30 lies outside the 23 entries";
  for (const BCUnitModelSlot& s : model.m_aBodySlots) EXPECT_EQ(s.pDef, nullptr);

  // Variant 2 falls back to variant 0's model; the slot keeps the variant
  // asked for. Variant 3 has no model at all.
  BCUnitModel second;
  def->ApplyToModel(&second, 0, 2);
  ExpectSlot(second.m_aEquipSlots[5], def, 2, 0, 2, 5);
  ExpectSlot(second.m_aEquipSlots[7], def, 1, 0, 2, 7);
  EXPECT_EQ(second.GetEquipMesh(5), def->GetPartModel(2, 0, 0));
  BCUnitModel none;
  def->ApplyToModel(&none, 0, 3);
  EXPECT_EQ(FilledSlots(none), 0);

  // The alternate table: only part 0 has a model there.
  BCUnitModel alternate;
  item->ApplyToModel(&alternate, 1, 0);
  ExpectSlot(alternate.m_aEquipSlots[5], def, 0, 1, 0, 5);
  EXPECT_EQ(FilledSlots(alternate), 1);
  item->ApplyToModel(nullptr, 0, 0);  // no model: nothing
}

TEST_F(WornItemTest, ApplyPartAndApplySlotTakeOnlyTheirParts) {
  BCEquipment* item = Make(40001);
  ASSERT_NE(item, nullptr);
  BCEquipmentDef* def = Def(40001);
  struct Case {
    int part;
    int filledSlot;  // -1: nothing
  } parts[] = {{0, 5}, {1, 7}, {2, 5}, {3, -1}, {4, -1}, {12, -1}, {-1, -1}};
  for (const Case& c : parts) {
    BCUnitModel model;
    item->ApplyPartToModel(&model, 0, c.part, 1);
    EXPECT_EQ(FilledSlots(model), c.filledSlot < 0 ? 0 : 1) << "part " << c.part;
    if (c.filledSlot >= 0) ExpectSlot(model.m_aEquipSlots[c.filledSlot], def, c.part, 0, 1, c.filledSlot);
  }
  struct SlotCase {
    int slot, lastPart, filled;
  } slots[] = {{5, 2, 1}, {7, 1, 1}, {9, -1, 0}, {30, -1, 0}, {0, -1, 0}};
  for (const SlotCase& c : slots) {
    BCUnitModel model;
    item->ApplySlotToModel(&model, 0, c.slot, 0);
    EXPECT_EQ(FilledSlots(model), c.filled) << "slot " << c.slot;
    if (c.filled) ExpectSlot(model.m_aEquipSlots[c.slot], def, c.lastPart, 0, 0, c.slot);
  }
}

TEST_F(WornItemTest, RemoveEmptiesOnlyTheItemsSlots) {
  BCEquipment* item = Make(40001);
  BCEquipment* other = Make(40002);
  ASSERT_TRUE(item && other);
  BCUnitModel model;
  other->ApplyToModel(&model, 0, 0);  // slots 0 .. 11
  item->ApplyToModel(&model, 0, 0);   // slots 5 and 7 taken over
  ASSERT_EQ(FilledSlots(model), 12);
  item->RemoveSlotFromModel(&model, 7);
  ExpectSlot(model.m_aEquipSlots[7], nullptr, 1, 0, 0, 7);
  EXPECT_EQ(model.m_aEquipSlots[5].pDef, Def(40001));
  EXPECT_EQ(FilledSlots(model), 11);
  item->RemoveFromModel(&model);
  EXPECT_EQ(model.m_aEquipSlots[5].pDef, nullptr);
  EXPECT_EQ(model.m_aEquipSlots[5].iPart, 2);
  EXPECT_EQ(FilledSlots(model), 10) << "the other item keeps its slots";
  EXPECT_EQ(model.m_aEquipSlots[9].pDef, Def(40002)) << "part 4 has no model: slot 9 is not the item's";
}

TEST_F(WornItemTest, RequestModelsAsksForEveryPart) {
  BCEquipment* item = Make(40002);
  ASSERT_NE(item, nullptr);
  g_bcEquipmentBTFMgr.FreeAll();
  const int before = g_bcEquipmentBTFMgr.GetEntryCount();
  item->RequestModels();
  EXPECT_EQ(g_bcEquipmentBTFMgr.GetEntryCount(), before + 12);
  item->RequestModels();  // cached now
  EXPECT_EQ(g_bcEquipmentBTFMgr.GetEntryCount(), before + 12);
}

TEST(TrailTextures, NumberOfAnItemValue) {
  struct Case {
    int value, number;
  } cases[] = {{1, 0},    {20, 0},   {21, 1},      {199, 9}, {200, 10}, {201, 10},
               {220, 10}, {221, 10}, {100000, 10}, {-5, 0},  {-100, 0}};
  for (const Case& c : cases) EXPECT_EQ(TrailTextureNumber(c.value), c.number) << c.value;
}

TEST_F(WornItemTest, TwoTrailsDrawInOneCallWithTheirStates) {
  BCEquipment* item = Make(40002);
  ASSERT_NE(item, nullptr);
  item->SetItemValue1(45);  // texture 2
  Swing(item, 0, 5);
  Swing(item, 1, 3, 50);
  // The opposite of what the draw needs, forced, so the draw must set them.
  GfxSetAlphaRef(77, 1);
  GfxSetZEnable(0, 1);
  GfxSetZWriteEnable(1, 1);
  GfxSetCullMode(GFX_CULL_CCW, 1);
  GfxSetAlphaBlendEnable(0, 1);
  GfxSetColorOp(0, GFX_TOP_MODULATE, 1);
  GfxSetAlphaOp(0, GFX_TOP_MODULATE, 1);
  GfxSetColorOp(1, GFX_TOP_MODULATE, 1);
  m_recorder->ClearRecord();
  m_recorder->m_vertices.clear();
  item->DrawTrails(0, 0);
  const auto& draws = m_recorder->Draws();
  ASSERT_EQ(draws.size(), 1u);
  const GfxRecordedDraw& d = draws[0];
  EXPECT_EQ(d.type, GFX_PT_TRIANGLELIST);
  EXPECT_EQ(d.primitiveCount, 200u);
  EXPECT_EQ(d.startVertex, 0u);
  EXPECT_EQ(d.fvf, TRAIL_FVF);
  EXPECT_EQ(d.textures[0], m_textures[2]);
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHAREF], 10u);
  EXPECT_EQ(d.renderStates[GFX_RS_ZENABLE], 1u);
  EXPECT_EQ(d.renderStates[GFX_RS_ZWRITEENABLE], 0u);
  EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(d.renderStates[GFX_RS_SRCBLEND], uint32_t(GFX_BLEND_SRCALPHA));
  EXPECT_EQ(d.renderStates[GFX_RS_DESTBLEND], uint32_t(GFX_BLEND_INVSRCALPHA));
  EXPECT_EQ(d.stageStates[0][GFX_TSS_COLOROP], uint32_t(GFX_TOP_SELECTARG1));
  EXPECT_EQ(d.stageStates[0][GFX_TSS_COLORARG1], uint32_t(GFX_TA_TEXTURE));
  EXPECT_EQ(d.stageStates[0][GFX_TSS_ALPHAOP], uint32_t(GFX_TOP_SELECTARG1));
  EXPECT_EQ(d.stageStates[0][GFX_TSS_ALPHAARG1], uint32_t(GFX_TA_TEXTURE));
  EXPECT_EQ(d.stageStates[1][GFX_TSS_COLOROP], uint32_t(GFX_TOP_DISABLE));
  EXPECT_EQ(d.world.m[3][0], 0.0f);
  EXPECT_EQ(d.world.m[0][0], 1.0f);
  uint32_t ref = 0;
  ASSERT_EQ(m_recorder->GetRenderState(GFX_RS_ALPHAREF, &ref), GFX_OK);
  EXPECT_EQ(ref, 77u) << "the previous reference comes back";

  // The ribbons: 50 quads per trail from the B curve (v 0) to the A curve
  // (v 1), u stepping by 0.02; the second trail follows the first.
  ASSERT_EQ(m_recorder->m_vertices[0].size(), 600u);
  const std::vector<TrailVertex>& v = m_recorder->m_vertices[0];
  for (int trail = 0; trail < 2; ++trail) {
    const TrailVertex* q = &v[size_t(trail) * 300];
    const float length = trail == 0 ? 40.0f : 20.0f, z = trail == 0 ? 0.0f : 50.0f;
    EXPECT_NEAR(q[0].x, 0.0f, 1e-3);
    EXPECT_EQ(q[0].y, 80.0f);
    EXPECT_EQ(q[0].z, z);
    EXPECT_EQ(q[0].v, 0.0f);
    EXPECT_EQ(q[1].y, 100.0f);
    EXPECT_EQ(q[1].v, 1.0f);
    EXPECT_NEAR(q[299].x, length, 1e-3);
    EXPECT_EQ(q[299].y, 100.0f);
    EXPECT_NEAR(q[299].u, 1.0f, 1e-5);
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(q[6 * i].u, 0.02f * float(i), 1e-5) << i;
    // Evenly spaced along the straight swing.
    EXPECT_NEAR(q[6 * 25].x, length / 2, 1e-2);
  }
}

TEST_F(WornItemTest, TwelveTrailsDrawInRunsOfTwoInsideTheBuffer) {
  BCEquipment* item = Make(40002);
  ASSERT_NE(item, nullptr);
  for (int part = 0; part < 12; ++part) Swing(item, part, 4, float(part));
  m_recorder->ClearRecord();
  m_recorder->m_vertices.clear();
  item->DrawTrails(0, 0);
  const auto& draws = m_recorder->Draws();
  ASSERT_EQ(draws.size(), 6u);
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_EQ(draws[i].primitiveCount, 200u) << i;
    EXPECT_LE(draws[i].startVertex + draws[i].vertexCount, uint32_t(TRAIL_VERTEX_COUNT)) << i;
    // Run i holds parts 2i and 2i + 1 (each swing at z = its part).
    ASSERT_EQ(m_recorder->m_vertices[i].size(), 600u);
    EXPECT_EQ(m_recorder->m_vertices[i][0].z, float(2 * i)) << i;
    EXPECT_EQ(m_recorder->m_vertices[i][300].z, float(2 * i + 1)) << i;
  }
  // An odd count ends with a run of one.
  item->ClearTrail(11);
  m_recorder->ClearRecord();
  item->DrawTrails(0, 0);
  ASSERT_EQ(m_recorder->Draws().size(), 6u);
  EXPECT_EQ(m_recorder->Draws().back().primitiveCount, 100u);
}

TEST_F(WornItemTest, TrailsNeedPartsZeroOrOneAndAModel) {
  BCEquipment* item = Make(40002);
  BCEquipment* bare = Make(40003);
  ASSERT_TRUE(item && bare);
  Swing(item, 0, 1);
  Swing(item, 1, 1);
  Swing(item, 2, 6);  // drawn only when part 0 or 1 trails
  m_recorder->ClearRecord();
  item->DrawTrails(0, 0);
  EXPECT_TRUE(m_recorder->Draws().empty());
  item->AddTrailPoint(1, Vec3{10, 100, 0}, Vec3{10, 80, 0});  // part 1: two points now
  item->DrawTrails(0, 0);
  ASSERT_EQ(m_recorder->Draws().size(), 1u);
  EXPECT_EQ(m_recorder->Draws()[0].primitiveCount, 200u);
  EXPECT_EQ(m_recorder->Draws()[0].textures[0], m_textures[TRAIL_GRADE_TEXTURES]) << "no value: the default";
  // The same pairs at one point give no curve: nothing to draw.
  BCEquipment* still = Make(40002);
  for (int i = 0; i < 4; ++i) still->AddTrailPoint(0, Vec3{1, 2, 3}, Vec3{1, 0, 3});
  m_recorder->ClearRecord();
  still->DrawTrails(0, 0);
  EXPECT_TRUE(m_recorder->Draws().empty());
  // Without models no part trails.
  Swing(bare, 0, 5);
  bare->DrawTrails(0, 0);
  EXPECT_TRUE(m_recorder->Draws().empty());
}

TEST_F(WornItemTest, AfterimagesTakeTheCurvesAndTheTexture) {
  BCEquipment* item = Make(40002);
  ASSERT_NE(item, nullptr);
  item->SetItemValue1(300);  // past 220: the last texture
  Swing(item, 0, 5);
  Swing(item, 3, 5, 30);
  const int before = g_bcInstMgr.GetObjectCount();
  item->DrawTrails(0, 1);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before + 2);
  ASSERT_FALSE(m_recorder->Draws().empty());
  EXPECT_EQ(m_recorder->Draws().back().textures[0], m_textures[10]);
  std::vector<BCSfx*> afterimages;
  for (int index = 1; index < 40000; ++index) {
    BCVoObject* object = g_bcInstMgr.Get(index);
    if (object && object->AsSfx() && object->AsSfx()->m_pTrailFirst) afterimages.push_back(object->AsSfx());
  }
  ASSERT_EQ(afterimages.size(), 2u);
  for (BCSfx* sfx : afterimages) {
    EXPECT_EQ(sfx->m_iTrailCount, EQUIP_TRAIL_CURVE_POINTS);
    EXPECT_EQ(sfx->m_pTrailTexture, &m_images[10]);
    EXPECT_EQ(sfx->m_pTrailFirst[0].y, 80.0f) << "first the B curve";
    EXPECT_EQ(sfx->m_pTrailSecond[50].y, 100.0f) << "then the A curve";
    EXPECT_NEAR(sfx->m_pTrailSecond[50].x, 40.0f, 1e-3);
  }
  // They fade out and leave the registry by themselves.
  RunTicks(12);
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
}

}  // namespace

namespace {

// Afterimages removed from the registry before they fade leave nothing behind
// that a later tick would touch (a step holding a freed effect).
TEST_F(WornItemTest, AfterimagesRemovedEarlyLeaveNoStepBehind) {
  BCEquipment* item = Make(40002);
  ASSERT_NE(item, nullptr);
  Swing(item, 0, 5);
  Swing(item, 1, 5, 10);
  const int before = g_bcInstMgr.GetObjectCount();
  item->DrawTrails(0, 1);
  ASSERT_EQ(g_bcInstMgr.GetObjectCount(), before + 2);
  for (int index = 1; index < 40000; ++index) {
    BCVoObject* object = g_bcInstMgr.Get(index);
    if (object && object->AsSfx()) g_bcInstMgr.Remove(index);  // gone before their trails end
  }
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
  RunTicks(12);  // under ASan a step left holding a freed effect fails here
  EXPECT_EQ(g_bcInstMgr.GetObjectCount(), before);
}

}  // namespace
