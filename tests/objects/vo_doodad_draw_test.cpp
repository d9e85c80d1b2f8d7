// The prop drawing operations on the null device: for a table of
// definitions, what each operation draws and with which states, which
// per-frame lists it enters the prop into, and that it puts back every state
// it changed on every path by which it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/client_options.h"
#include "engine/batch/render_batch_mgr.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/effects/dx_effect_mgr.h"
#include "engine/effects/unit_shadow.h"
#include "engine/image/image.h"
#include "engine/model/btf.h"
#include "engine/model/model_draw_state.h"
#include "objects/castle_door_info.h"
#include "objects/sfx.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "support/bsi_writer.h"
#include "support/doodad_fixture.h"
#include "support/effect_files.h"
#include "support/state_cache_sync.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"

namespace {

// Both values differ from each other and from 0 and 255, so an operation that puts back a default,
// or mixes up the two states, fails the restore check.
constexpr int kSavedAlpha = 77;
constexpr int kSavedRef = 66;

// Every prop definition of the table.
enum : int {
  kTransAlpha = 50101,   // transparent, with an alpha model
  kTransPlain = 50102,   // transparent, no alpha model
  kTransLit = 50103,     // transparent, light-mapped, no alpha model
  kOpaqueAlpha = 50104,  // opaque with an alpha model
  kOpaqueLit = 50105,    // opaque, light-mapped
  kWithEffects = 50106,  // opaque with two attached effects
  // Its record has the same fields as kTransAlpha, so the different batch flags expected of it
  // follow from the id 50064 alone.
  kTwoSided = 50064,     // transparent with an alpha model drawn two-sided only
  kFlowUnfaded = 50214,  // flowing, kind 1 steps
  kFlowSlow = 50215,     // flowing, flow kind 3
  // Nothing in the record marks this prop as a gate; the tie to unit 19020 comes from its id.
  kCastle = 50345,       // castle gate, unit 19020
  kGrass = 52001,        // kind 0, transparent, no alpha model
  kGrassAlpha = 52002,   // kind 0, with an alpha model
  kMissing = 50107,      // no model at all
};

// The texture source is a plain function without a context argument, so the picture it answers has
// to be reached through a global.
BCImage* g_pPicture = nullptr;
// Ignores the name, so models get a texture without an image file on disk.
BCImage* AnyPicture(const char*, int, int, int) { return g_pPicture; }
int OneFrame(BCImage*) { return 1; }
GfxTexture* FrameTexture(BCImage* p, int frame) { return p->GetFrameTexture(frame); }

// A vertex buffer that cannot be locked.
class LockFailBuffer : public GfxVertexBuffer {
 public:
  GfxResult GetDesc(GfxBufferDesc*) override { return GFX_E_FAIL; }
  GfxResult Lock(uint32_t, uint32_t, void**, uint32_t) override { return GFX_E_FAIL; }
  GfxResult Unlock() override { return GFX_OK; }
};

class VoDoodadDrawTest : public DoodadFilesTest {
 protected:
  // The order matters. The buffer and texture calls take no device argument, so g_pD3DDevice is
  // set before them. Model files and records are written before WriteAndOpen. The saved alpha and
  // reference are set near the end, so that nothing done earlier can replace them.
  void SetUp() override {
    DoodadFilesTest::SetUp();
    GfxPresentParams params;
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    m_device = new GfxNullDevice(GfxNullAdapter::Typical(), params, nullptr);
    ASSERT_EQ(m_device->Init(), GFX_OK);
    g_pD3DDevice = m_device;
    // Each test makes a new device, so the state cache has to be brought in line with it before
    // anything is drawn.
    SyncStateCacheWithDevice();
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    CreateRenderBatchMgr();
    ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &m_pTexture), GFX_OK);
    // The picture only borrows the address of m_pTexture, which is why TearDown sets m_ppTextures
    // to null before it releases the texture.
    m_picture.m_ppTextures = &m_pTexture;
    m_picture.m_iFrameCount = 1;
    g_pPicture = &m_picture;
    SetModelTextureSource(AnyPicture);
    SetModelPictureFrameFunctions(OneFrame, FrameTexture);
    ASSERT_EQ(GfxCreateTexture(4, 4, 1, 0, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED, &g_pUnitShadowTex), GFX_OK);
    WriteFile(kEffectFilePaths[1], MakeEffectFileImage("drawByShadowMap"));
    ASSERT_EQ(LoadEffectFile(DRAW_BY_SHADOW_MAP_EFFECT_FILE, &m_pEffect), 1);

    // The boxes stand at different heights, so vertices tell which model was drawn. "rocka" is
    // centred at y 8 with half size 2 and spans 6 to 10, while "rock" spans -4 to 4.
    WriteModel("rock", BoxWithFrames(0, 0, 0, 4, {{"sfx1", 2, 3, 0}}));
    WriteModel("rocka", BoxWithFrames(0, 8, 0, 2));
    WriteModel("moss", BoxWithFrames(0, -8, 0, 2));
    AddEffect(80001);
    AddEffect(80002);
    // Their effect files: four frames of a small box.
    WriteFile("img/sfx/box.B3D", model_writer::Write(BoxWithFrames(0, 0, 0, 1)));
    // More than one frame is needed, because a later test checks that the frame number changes
    // when the effects are drawn.
    for (const char* name : {"fx80001", "fx80002"}) {
      bsi_writer::File f;
      f.frameCount = 4;
      f.modelName = "box";
      WriteFile(std::string("img/sfx/") + name + ".BSI", bsi_writer::Write(f));
    }
    Add(kTransAlpha, 1, 1, 0, "rocka");
    Add(kTransPlain, 1, 1, 0, "NULL");
    Add(kTransLit, 1, 1, 1, "NULL");
    Add(kOpaqueAlpha, 1, 0, 0, "rocka");
    Add(kOpaqueLit, 1, 0, 1, "NULL");
    // The effects use slots 0 and 3 with a gap between them, and the tests ask for them by these
    // slot numbers.
    DoodadRecordSpec fx = Spec(1, 0, 0, "NULL");
    fx.effectIds[0] = 80001;
    fx.effectIds[3] = 80002;
    AddDoodad(kWithEffects, fx);
    Add(kTwoSided, 1, 1, 0, "rocka");
    DoodadRecordSpec flow = Spec(3, 0, 0, "NULL");
    // One spec is added twice with flowKind changed in between, so the two flowing props differ
    // only in that field and in their ids.
    flow.flowKind = 1;
    AddDoodad(kFlowUnfaded, flow);
    flow.flowKind = 3;
    AddDoodad(kFlowSlow, flow);
    Add(kCastle, 1, 0, 0, "NULL");
    Add(kGrass, 0, 1, 0, "NULL");
    Add(kGrassAlpha, 0, 0, 0, "rocka");
    // No model is named here, which gives the tests a prop on which each operation has to end
    // early.
    DoodadRecordSpec missing;
    missing.kind = 1;
    missing.transparent = 1;
    AddDoodad(kMissing, missing);
    ASSERT_EQ(WriteAndOpen(), 1);

    m_terrain = std::make_unique<BCTerrain>();
    // The door list, the zone flag and the shadow mode decide whether and how props draw. They are
    // globals, so each test starts from the same values.
    g_castleDoorsCurrent.Clear();
    g_bZoneActive = 0;
    g_clientOptions.m_iShadowMode = 1;
    SetGlobalAlpha(kSavedAlpha);
    SetAlphaTestRef(kSavedRef);
    ClearModelTextureGroup();
    SetModelProjectedTexture(nullptr);
  }
  // Props are deleted first, then the batches, models and definitions are emptied. Textures and
  // buffers are released before the device they were made on.
  void TearDown() override {
    for (BCVoDoodad* p : m_props) delete p;
    if (g_pRenderBatchMgr) g_pRenderBatchMgr->Clear();
    g_bcDoodadBTFMgr.FreeAll();
    g_bcVoDefMgr.Clear();
    SetModelTextureSource(nullptr);
    SetModelPictureFrameFunctions(nullptr, nullptr);
    m_picture.m_ppTextures = nullptr;
    GfxSafeRelease(m_pTexture);
    GfxSafeRelease(g_pUnitShadowTex);
    // TearDown also runs after a failed ASSERT in SetUp, so the effect may never have been loaded.
    if (m_pEffect) m_pEffect->Release();
    ReleasePropBatchBuffers();
    GfxReleaseSharedQuadBuffers();
    g_pD3DDevice = nullptr;
    m_device->Release();
    // Without this, a clock set by the flow test would go on giving fixed times in later tests.
    PlatClearFakeClock();
    DoodadFilesTest::TearDown();
  }

  // Only level 0 gets a main model; the higher levels fall back to it. Passing "NULL" for alpha
  // means the prop has no alpha model.
  static DoodadRecordSpec Spec(int kind, int transparent, int lightMapped, const char* alpha) {
    DoodadRecordSpec s;
    s.kind = uint8_t(kind);
    s.transparent = uint8_t(transparent);
    s.lightMapped = uint8_t(lightMapped);
    s.models[0] = "rock";
    s.alphaModels[0] = alpha;
    return s;
  }
  void Add(int id, int kind, int transparent, int lightMapped, const char* alpha) {
    AddDoodad(id, Spec(kind, transparent, lightMapped, alpha));
  }
  // The fixture owns the prop and deletes it in TearDown, so callers must not. With this placement
  // world positions equal model positions, which the vertex check on the alpha part relies on. A
  // failure is recorded and answered with null.
  BCVoDoodad* Prop(int id) {
    BCVoDoodad* p = NewDoodad(id);
    EXPECT_NE(p, nullptr) << id;
    if (p == nullptr) return nullptr;
    p->SetPlacement(0, 0, 0, 0.0f, 1.0f);
    m_props.push_back(p);
    return p;
  }
  // Answers the model held by the definition, not the copy a prop keeps in m_pMainCopy. It is null
  // when the definition names no model.
  CBTF* Main(int id) { return DoodadDef(id)->GetModel(0, 0); }
  CBTF* Alpha(int id) { return DoodadDef(id)->GetAlphaModel(0); }
  BCPropDrawLists& Lists() { return m_terrain->GetPropDrawLists(); }
  const std::vector<GfxRecordedDraw>& Draws() { return m_device->Draws(); }
  // Reads the state recorded with the draw, which stays readable after the operation has put the
  // device back.
  static uint32_t Stage(const GfxRecordedDraw& d, int stage, GfxTextureStageState s) {
    return d.stageStates[size_t(stage)][s];
  }
  // Reads what the device holds now, so it shows what an operation left behind, not what it drew
  // with.
  uint32_t Sampler(int stage, GfxSamplerState s) {
    uint32_t v = 0;
    m_device->GetSamplerState(uint32_t(stage), s, &v);
    return v;
  }
  // Every state the operations may change is back where it was.
  void ExpectRestored(int id, const char* what) {
    EXPECT_EQ(GetGlobalAlpha(), kSavedAlpha) << what;
    EXPECT_EQ(GetAlphaTestRef(), kSavedRef) << what;
    EXPECT_EQ(GetModelTextureGroup(), -1) << what;
    EXPECT_EQ(GetModelProjectedTexture(), nullptr) << what;
    EXPECT_EQ(Sampler(0, GFX_SAMP_ADDRESSU), uint32_t(GFX_TADDRESS_WRAP)) << what;
    EXPECT_EQ(Sampler(1, GFX_SAMP_ADDRESSV), uint32_t(GFX_TADDRESS_WRAP)) << what;
    // The flag words belong to models that other props can share, so a bit left set would change
    // later draws that have nothing to do with this prop. A prop without the model skips the
    // check.
    if (CBTF* m = Main(id)) {
      EXPECT_EQ(m->m_dwDrawFlags, 0u) << what << ": main flag word";
    }
    if (CBTF* a = Alpha(id)) {
      EXPECT_EQ(a->m_dwDrawFlags, 0u) << what << ": alpha flag word";
    }
  }

  // The fixture holds one reference from SetUp on and gives it up in TearDown, after everything
  // made on the device.
  GfxNullDevice* m_device = nullptr;
  GfxTexture* m_pTexture = nullptr;
  BCImage m_picture;
  GfxEffect* m_pEffect = nullptr;
  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<BCVoDoodad*> m_props;
};

}  // namespace

TEST_F(VoDoodadDrawTest, DrawSetsTheFlagsOfEachKindOfPropAndQueuesItsLaterParts) {
  // The flags from alphaTest to lightMap describe the last recorded draw; the last two numbers are
  // list counts after one call to Draw.
  struct Case {
    const char* what;
    int id;
    int zone, shadowMode;
    int draws;
    bool alphaTest, blend, cullNone, textureOnly, lightMap;
    int alphaListed, effectOwners;
  };
  // A transparent prop with an alpha model draws its main model opaque and leaves the alpha model
  // to the list. Without one, it is tested, blended and two-sided in the same draw. The light map
  // is dropped only with the shadow option off inside a zone: kTransLit with zone 1 and mode 0 has
  // none, while zone 0 and mode 0 still has it.
  const Case cases[] = {
      {"transparent with alpha model", kTransAlpha, 0, 1, 1, false, false, false, false, false, 1, 0},
      {"transparent without alpha model", kTransPlain, 0, 1, 1, true, true, true, false, false, 0, 0},
      {"light-mapped, shadow option on", kTransLit, 1, 1, 1, true, true, true, false, true, 0, 0},
      {"light-mapped, shadow option off in a zone", kTransLit, 1, 0, 1, true, true, true, false, false, 0, 0},
      {"light-mapped, shadow option off outside a zone", kTransLit, 0, 0, 1, true, true, true, false, true, 0, 0},
      {"opaque with alpha model", kOpaqueAlpha, 0, 1, 1, false, false, false, false, false, 1, 0},
      {"opaque light-mapped", kOpaqueLit, 1, 1, 1, false, false, false, false, true, 0, 0},
      {"opaque light-mapped, option off", kOpaqueLit, 1, 0, 1, false, false, false, false, false, 0, 0},
      {"with attached effects", kWithEffects, 0, 1, 1, false, false, false, false, false, 0, 1},
      {"kind 0", kGrass, 0, 1, 1, true, true, true, true, false, 0, 0},
      {"50064", kTwoSided, 0, 1, 1, false, false, false, false, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BCVoDoodad* prop = Prop(c.id);
    ASSERT_NE(prop, nullptr);
    g_bZoneActive = c.zone;
    g_clientOptions.m_iShadowMode = c.shadowMode;
    // List counts and recorded draws add up over calls, so both are emptied before each measured
    // draw.
    Lists().ClearCounts();
    m_device->ClearRecord();
    EXPECT_EQ(prop->Draw(m_terrain.get()), 1);
    ASSERT_EQ(int(Draws().size()), c.draws) << "one draw per model";
    const GfxRecordedDraw& d = Draws().back();
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHATESTENABLE] != 0, c.alphaTest);
    EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE] != 0, c.blend);
    EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE] == GFX_CULL_NONE, c.cullNone);
    EXPECT_EQ(Stage(d, 0, GFX_TSS_COLOROP) == GFX_TOP_SELECTARG1, c.textureOnly);
    EXPECT_EQ(d.textures[1] == g_pUnitShadowTex, c.lightMap);
    // The shadow texture is clamped on stage 1 so that it does not repeat beyond its edge, while
    // stage 0 must keep wrapping for the model's own texture.
    if (c.lightMap) {
      EXPECT_EQ(d.samplerStates[1][GFX_SAMP_ADDRESSU], uint32_t(GFX_TADDRESS_CLAMP));
      EXPECT_EQ(d.samplerStates[0][GFX_SAMP_ADDRESSU], uint32_t(GFX_TADDRESS_WRAP));
    }
    EXPECT_EQ(Lists().m_iAlphaCount, c.alphaListed);
    if (c.alphaListed) {
      EXPECT_EQ(Lists().m_aAlphaList[0].pProp, prop);
      // A plain draw queues the alpha model at full alpha; only AddToDrawList passes a fade value
      // of its own.
      EXPECT_EQ(Lists().m_aAlphaList[0].byAlpha, 255);
    }
    EXPECT_EQ(Lists().m_iEffectOwnerCount, c.effectOwners);
    ExpectRestored(c.id, c.what);
    // Without a terrain the prop draws the same and enters no list.
    Lists().ClearCounts();
    m_device->ClearRecord();
    EXPECT_EQ(prop->Draw(nullptr), 1);
    EXPECT_EQ(int(Draws().size()), c.draws);
    EXPECT_EQ(Lists().m_iAlphaCount + Lists().m_iEffectOwnerCount, 0);
  }
}

TEST_F(VoDoodadDrawTest, ACastlePropWhoseUnitIsNotListedDrawsNothingAndEntersNoList) {
  BCVoDoodad* gate = Prop(kCastle);
  ASSERT_NE(gate, nullptr);
  BCRenderBatchMgr* batch = g_pRenderBatchMgr;
  // Adds up four answers that are 0 or 1, so a sum of 0 shows that all four operations refused and
  // 4 that all four ran.
  auto runAll = [&]() {
    int answered = 0;
    answered += gate->Draw(m_terrain.get());
    answered += gate->DrawWithEffect(m_terrain.get(), m_pEffect, DOODAD_PARTS_BOTH);
    answered += gate->AddToBatches(batch, m_terrain.get(), nullptr, DOODAD_PARTS_BOTH);
    answered += gate->DrawCaster(m_terrain.get(), m_pEffect);
    return answered;
  };
  // Another structure in the list does not open this gate.
  g_castleDoorsCurrent.m_aiServerIds[0] = 500;
  // The id is one above the gate's unit, so anything looser than an exact match would open the
  // gate.
  g_castleDoorsCurrent.m_aiDefIds[0] = 19021;
  g_castleDoorsCurrent.m_iCount = 1;
  batch->Clear();
  m_device->ClearRecord();
  EXPECT_EQ(runAll(), 0);
  EXPECT_TRUE(Draws().empty());
  EXPECT_EQ(int(batch->Batches().size()), 0);
  EXPECT_EQ(Lists().m_iAlphaCount + Lists().m_iEffectOwnerCount, 0);
  // A free entry holding the id does not count either.
  g_castleDoorsCurrent.m_aiServerIds[1] = -1;
  g_castleDoorsCurrent.m_aiDefIds[1] = 19020;
  EXPECT_EQ(runAll(), 0);
  EXPECT_TRUE(Draws().empty());

  // Only the server id of slot 1 changes, and m_iCount is still 1. The gate opens all the same, so
  // a slot counts as taken by its server id and not by lying below the count.
  g_castleDoorsCurrent.m_aiServerIds[1] = 501;
  EXPECT_EQ(runAll(), 4);
  EXPECT_FALSE(Draws().empty());
  EXPECT_GT(int(batch->Batches().size()), 0);
  batch->Clear();
}

TEST_F(VoDoodadDrawTest, DrawThroughTheEffectChoosesItsPartsAndQueuesTheAlphaModel) {
  WriteModel("moss", BoxWithFrames(0, -8, 0, 2));
  struct Case {
    int id, parts;
    int draws;  // one per model
    bool alphaTest;
    int alphaListed;
  };
  // The parts choose between main and extra models, but the alpha model is queued whichever parts
  // are asked for. So kOpaqueAlpha with DOODAD_PARTS_EXTRA draws nothing and still enters the list
  // once. The answer is 1 even when nothing was drawn.
  const Case cases[] = {
      {kTransAlpha, DOODAD_PARTS_MAIN, 1, false, 1},   {kTransPlain, DOODAD_PARTS_MAIN, 1, true, 0},
      {kTransPlain, DOODAD_PARTS_EXTRA, 0, false, 0},  // no extra model: nothing, as asked
      {kOpaqueAlpha, DOODAD_PARTS_EXTRA, 0, false, 1}, {kOpaqueAlpha, DOODAD_PARTS_BOTH, 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << "/" << c.parts);
    BCVoDoodad* prop = Prop(c.id);
    Lists().ClearCounts();
    m_device->ClearRecord();
    EXPECT_EQ(prop->DrawWithEffect(m_terrain.get(), m_pEffect, c.parts), 1);
    EXPECT_EQ(int(Draws().size()), c.draws);
    // The record is empty for the extra-only cases, and back() on an empty vector is undefined.
    if (c.draws) {
      EXPECT_EQ(Draws().back().renderStates[GFX_RS_ALPHATESTENABLE] != 0, c.alphaTest);
    }
    EXPECT_EQ(Lists().m_iAlphaCount, c.alphaListed);
    ExpectRestored(c.id, "effect");

    Lists().ClearCounts();
    m_device->ClearRecord();
    // DrawCaster takes no parts argument, so it draws the main model even in the extra-only cases.
    EXPECT_EQ(prop->DrawCaster(m_terrain.get(), m_pEffect), 1);
    EXPECT_EQ(int(Draws().size()), 1) << "the caster draws its main model";
    EXPECT_EQ(Lists().m_iAlphaCount, c.alphaListed);
    ExpectRestored(c.id, "caster");
  }
  // Here the main model does not exist, which is answered with 0. Not asking for an existing one
  // was answered with 1 above.
  BCVoDoodad* missing = Prop(kMissing);
  EXPECT_EQ(missing->DrawCaster(m_terrain.get(), m_pEffect), 0);
  EXPECT_EQ(missing->Draw(m_terrain.get()), 0);
}

TEST_F(VoDoodadDrawTest, AddToBatchesAndTheAlphaPartGoToTheBatchesWithTheirFlags) {
  BCRenderBatchMgr* batch = g_pRenderBatchMgr;
  struct Case {
    const char* what;
    int id;
    int alpha;
    // Listed in the order in which the batches are created, since the check goes by index.
    std::vector<std::pair<uint32_t, uint32_t>> batches;  // flags, alpha
    int answer;
    size_t items;  // one per model subset
  };
  // Below 255 the main model is queued first, under 0x40, and the alpha model follows. For
  // kTransAlpha the alpha flags go from 0x10D to 0x145 when fading, which adds 0x40 and drops 0x8.
  // For 50064 they stay 0x1 at either alpha.
  const Case cases[] = {
      {"alpha part", kTransAlpha, 255, {{0x10D, 255}}, 1, 1},
      {"alpha part, fading", kTransAlpha, 128, {{0x40, 128}, {0x145, 128}}, 1, 2},
      {"alpha part of 50064", kTwoSided, 255, {{0x1, 255}}, 1, 1},
      {"alpha part of 50064, fading", kTwoSided, 90, {{0x40, 90}, {0x1, 90}}, 1, 2},
      // Both models of a kind-0 prop share one key: one batch of two.
      {"alpha part of kind 0", kGrassAlpha, 200, {{0x2, 200}}, 1, 2},
      {"no alpha model", kTransPlain, 255, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BCVoDoodad* prop = Prop(c.id);
    batch->Clear();
    EXPECT_EQ(prop->AddAlphaPartToBatch(c.alpha, m_terrain.get(), batch), c.answer);
    ASSERT_EQ(int(batch->Batches().size()), int(c.batches.size()));
    // Models with equal flags and alpha join one batch, so the batch count cannot show that a
    // model is absent. The total of items can: kind 0 at alpha 200 gives one batch with two items.
    size_t items = 0;
    for (size_t i = 0; i < c.batches.size(); ++i) {
      EXPECT_EQ(batch->Batches()[i]->m_uFlags, c.batches[i].first) << i;
      EXPECT_EQ(batch->Batches()[i]->m_uValue, c.batches[i].second) << i;
      items += batch->Batches()[i]->m_items.size();
    }
    EXPECT_EQ(items, c.items);
    if (c.answer) {
      ASSERT_NE(prop->m_pAlphaCopy, nullptr);
      // A batch still refers to the model after this call, while the definition's model is shared
      // by other props, so the prop queues a copy of its own.
      EXPECT_NE(prop->m_pAlphaCopy, Alpha(c.id)) << "a private copy";
    }
  }

  // The main and extra models by parts, transparent ones without an alpha
  // model alpha-tested.
  struct Parts {
    int id, parts;
    uint32_t flags;
    int batches, alphaListed;
  };
  // With both parts, kTransAlpha still gives one batch because it has no extra model. With the
  // extra part alone, kOpaqueAlpha gives none, yet its alpha model is listed.
  const Parts parts[] = {{kTransPlain, DOODAD_PARTS_MAIN, 0xD, 1, 0},
                         {kTransAlpha, DOODAD_PARTS_BOTH, 0, 1, 1},
                         {kOpaqueAlpha, DOODAD_PARTS_EXTRA, 0, 0, 1}};
  for (const Parts& p : parts) {
    SCOPED_TRACE(testing::Message() << p.id << "/" << p.parts);
    BCVoDoodad* prop = Prop(p.id);
    batch->Clear();
    Lists().ClearCounts();
    EXPECT_EQ(prop->AddToBatches(batch, m_terrain.get(), nullptr, p.parts), 1);
    ASSERT_EQ(int(batch->Batches().size()), p.batches);
    if (p.batches) {
      EXPECT_EQ(batch->Batches()[0]->m_uFlags, p.flags);
    }
    EXPECT_EQ(Lists().m_iAlphaCount, p.alphaListed);
    // The private main copy is made only when the main part is asked for and stays null otherwise.
    EXPECT_EQ(prop->m_pMainCopy != nullptr, p.parts != DOODAD_PARTS_EXTRA);
  }
  batch->Clear();

  // The distance fade queues props with an alpha model only.
  Lists().ClearCounts();
  // Both calls answer 1, although only the first prop is queued, so the answer does not tell
  // whether an entry was made.
  EXPECT_EQ(Prop(kTransAlpha)->AddToDrawList(200, m_terrain.get()), 1);
  EXPECT_EQ(Prop(kTransPlain)->AddToDrawList(200, m_terrain.get()), 1);
  ASSERT_EQ(Lists().m_iAlphaCount, 1);
  EXPECT_EQ(Lists().m_aAlphaList[0].byAlpha, 200);
}

TEST_F(VoDoodadDrawTest, TheAlphaPartIsGatheredIntoTheSharedBuffersAndDrawnBlended) {
  BCVoDoodad* prop = Prop(kTransAlpha);
  // The device gets 55 while the model reference stays at 66 from SetUp, so the recorded value
  // shows which of the two was used.
  GfxSetAlphaRef(55, 1);
  m_device->ClearRecord();
  EXPECT_EQ(prop->DrawAlphaPart(255, m_terrain.get()), 1);
  ASSERT_EQ(Draws().size(), 1u) << "one draw for the one material";
  const GfxRecordedDraw& d = Draws()[0];
  EXPECT_EQ(d.fvf, PROP_BATCH_FVF);
  // A box has six faces of two triangles each, which makes 12.
  EXPECT_EQ(d.primitiveCount, 12u);
  // The part is blended, so it leaves depth alone and does not hide things drawn behind it later.
  EXPECT_EQ(d.renderStates[GFX_RS_ZWRITEENABLE], 0u);
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHATESTENABLE], 1u);
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHAREF], 55u) << "the reference the device holds, not the model reference";
  EXPECT_EQ(d.renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(d.renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(Stage(d, 0, GFX_TSS_ALPHAOP), uint32_t(GFX_TOP_SELECTARG1));
  EXPECT_EQ(d.textures[0], m_pTexture);
  // The vertices are the posed alpha model in world space: its box is 6 to 10 high.
  void* data = nullptr;
  ASSERT_EQ(g_vbPropBatch->Lock(0, 0, &data, 0), GFX_OK);
  const BTFVertex* v = static_cast<const BTFVertex*>(data);
  // The box is centred at 8 with half size 2, so each y is 8 - 2 = 6 or 8 + 2 = 10. Both numbers
  // are exact in a float, so a plain comparison is enough.
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(v[i].y == 6.0f || v[i].y == 10.0f) << i;
  g_vbPropBatch->Unlock();
  ExpectRestored(kTransAlpha, "alpha part");

  // Fading: the main model at the fade, then the alpha model scaled by the factor.
  m_device->ClearRecord();
  EXPECT_EQ(prop->DrawAlphaPart(128, m_terrain.get()), 1);
  ASSERT_EQ(Draws().size(), 2u) << "the main model, then one gathered draw";
  // The fade goes into the top byte of the factor: 128 is 0x80, hence 0x80FFFFFF.
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_TEXTUREFACTOR], 0x80FFFFFFu) << "the main model at the fade";
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_ALPHABLENDENABLE], 1u);
  EXPECT_EQ(Stage(Draws()[1], 0, GFX_TSS_ALPHAOP), uint32_t(GFX_TOP_BLENDFACTORALPHA));
  EXPECT_EQ(Draws()[1].renderStates[GFX_RS_TEXTUREFACTOR], 0x80FFFFFFu);
  ExpectRestored(kTransAlpha, "fading alpha part");

  // Missing models end the operation with everything put back.
  BCVoDoodad* plain = Prop(kTransPlain);
  m_device->ClearRecord();
  EXPECT_EQ(plain->DrawAlphaPart(255, m_terrain.get()), 0);
  EXPECT_TRUE(Draws().empty());
  // The answer speaks for the alpha model only. It is 0 here although the main model has already
  // been drawn.
  EXPECT_EQ(plain->DrawAlphaPart(100, m_terrain.get()), 0) << "no alpha model: the fade vanishes";
  EXPECT_EQ(Draws().size(), 1u) << "the main model was drawn faded first";
  ExpectRestored(kTransPlain, "no alpha model");
  BCVoDoodad* missing = Prop(kMissing);
  EXPECT_EQ(missing->DrawAlphaPart(100, m_terrain.get()), 0);
  ExpectRestored(kMissing, "no model");
}

TEST_F(VoDoodadDrawTest, ABufferThatCannotBeLockedDrawsNothingAndPutsEverythingBack) {
  BCVoDoodad* prop = Prop(kTransAlpha);
  // The global must get the real buffer back before TearDown releases it. The checks in this test
  // are all EXPECT, because an ASSERT would leave the body early with the global pointing at a
  // dead local.
  GfxVertexBuffer* real = g_vbPropBatch;
  LockFailBuffer failing;
  g_vbPropBatch = &failing;
  m_device->ClearRecord();
  EXPECT_EQ(prop->DrawAlphaPart(255, m_terrain.get()), 0);
  EXPECT_TRUE(Draws().empty());
  ExpectRestored(kTransAlpha, "full alpha");
  // At 128 the main model is drawn before the alpha vertices are gathered, so its draw remains
  // when the gathering fails.
  EXPECT_EQ(prop->DrawAlphaPart(128, m_terrain.get()), 0);
  EXPECT_EQ(Draws().size(), 1u) << "only the faded main model";
  ExpectRestored(kTransAlpha, "fading");
  EXPECT_EQ(prop->DrawAlphaPartToShadow(m_terrain.get(), m_pEffect), 0);
  ExpectRestored(kTransAlpha, "to shadow");
  g_vbPropBatch = nullptr;
  EXPECT_EQ(prop->DrawAlphaPart(255, m_terrain.get()), 0) << "a buffer never made";
  ExpectRestored(kTransAlpha, "no buffer");
  g_vbPropBatch = real;

  // The index buffer failing skips the slot only.
  GfxIndexBuffer* realIndices = g_ibPropBatch;
  g_ibPropBatch = nullptr;
  m_device->ClearRecord();
  // The vertices were gathered, so the answer is 1 although no draw was recorded. A caller cannot
  // take 1 as proof that something was drawn.
  EXPECT_EQ(prop->DrawAlphaPart(255, m_terrain.get()), 1);
  EXPECT_TRUE(Draws().empty());
  g_ibPropBatch = realIndices;
  ExpectRestored(kTransAlpha, "no index buffer");
}

TEST_F(VoDoodadDrawTest, TheShadowAlphaPartUsesThePropTextureGroupAndTheModelReference) {
  BCVoDoodad* prop = Prop(kTransAlpha);
  // Acts as a caller with a texture group of its own. The operation has to put back 4, not the
  // cleared value -1.
  SetModelTextureGroup(4);
  m_device->ClearRecord();
  EXPECT_EQ(prop->DrawAlphaPartToShadow(m_terrain.get(), m_pEffect), 1);
  ASSERT_EQ(Draws().size(), 1u);
  // Unlike the blended alpha part, this pass writes depth and tests against the model reference,
  // 66.
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_ZWRITEENABLE], 1u);
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_ALPHAREF], uint32_t(kSavedRef));
  EXPECT_EQ(Draws()[0].renderStates[GFX_RS_CULLMODE], uint32_t(GFX_CULL_NONE));
  EXPECT_EQ(GetModelTextureGroup(), 4) << "the caller's group is put back";
  // ExpectRestored wants -1, so the group set by the test itself has to be cleared first.
  ClearModelTextureGroup();
  ExpectRestored(kTransAlpha, "shadow alpha part");
  EXPECT_EQ(Prop(kTransPlain)->DrawAlphaPartToShadow(m_terrain.get(), m_pEffect), 0);
}

TEST_F(VoDoodadDrawTest, TheFlowStepsAtMostOncePer33MsAndJumpsBackFromBelowMinusOne) {
  BCVoDoodad* flow = Prop(kFlowUnfaded);  // 0.0025 a step
  BCVoDoodad* slow = Prop(kFlowSlow);     // 0.0005 a step
  PlatSetFakeClock(1000);
  struct Step {
    uint32_t advanceMs;
    float want;
  };
  // The first draw steps (1000 ms after time 0); then only when more than
  // 32 ms have passed since the last step, whatever the frame rate.
  const Step steps[] = {{0, -0.0025f}, {16, -0.0025f}, {16, -0.0025f}, {1, -0.005f},
                        {32, -0.005f}, {1, -0.0075f},  {100, -0.01f}};
  for (const Step& s : steps) {
    PlatAdvanceFakeClock(s.advanceMs);
    m_device->ClearRecord();
    EXPECT_EQ(flow->DrawFlowing(m_terrain.get()), 1);
    EXPECT_NEAR(flow->GetScroll(), s.want, 1e-6f) << s.advanceMs;
    ASSERT_FALSE(Draws().empty());
    // The scroll slides the texture's v through stage 0's transform.
    EXPECT_NEAR(Draws().back().textureTransforms[0].m[2][1], s.want, 1e-6f);
  }
  EXPECT_EQ(Draws().back().renderStates[GFX_RS_ALPHABLENDENABLE], 0u) << "50214 flows without the fade";
  EXPECT_EQ(GetGlobalAlpha(), kSavedAlpha);
  Mat4 texture0;
  GfxGetTransform(GFX_TS_TEXTURE0, &texture0);
  // The transform is device state, so a scroll left in it would slide the texture of whatever is
  // drawn next.
  EXPECT_EQ(texture0.m[2][1], 0.0f) << "the stage-0 transform is put back";
  EXPECT_EQ(Main(kFlowUnfaded)->m_dwDrawFlags, 0u);

  // The step that takes the scroll below -1 sets it to 0.
  flow->SetScroll(-0.999f);
  PlatAdvanceFakeClock(33);
  flow->DrawFlowing(m_terrain.get());
  EXPECT_EQ(flow->GetScroll(), 0.0f);
  flow->SetScroll(-0.9990f);
  slow->SetScroll(-0.9990f);
  PlatAdvanceFakeClock(33);
  // With the smaller step, -0.999 - 0.0005 = -0.9995 is still above -1 and is kept.
  slow->DrawFlowing(m_terrain.get());
  EXPECT_NEAR(slow->GetScroll(), -0.9995f, 1e-6f) << "not below -1 yet";

  // Another flowing prop fades at 200 while it draws.
  m_device->ClearRecord();
  PlatAdvanceFakeClock(33);
  slow->DrawFlowing(m_terrain.get());
  ASSERT_FALSE(Draws().empty());
  // The fade of 200 is 0xC8 in the top byte of the factor. The caller's alpha of 77 must be back
  // once the draw is done.
  EXPECT_EQ(Draws().back().renderStates[GFX_RS_TEXTUREFACTOR], 0xC8FFFFFFu);
  EXPECT_EQ(GetGlobalAlpha(), kSavedAlpha);
  BCVoDoodad* missing = Prop(kMissing);
  // Without a model the operation ends early, and the global alpha must be the caller's on this
  // path too.
  EXPECT_EQ(missing->DrawFlowing(m_terrain.get()), 0);
  EXPECT_EQ(GetGlobalAlpha(), kSavedAlpha);
}

TEST_F(VoDoodadDrawTest, AttachedEffectsAdvanceAndDrawWithoutDepthWrites) {
  BCVoDoodad* prop = Prop(kWithEffects);
  BCSfx* a = prop->GetAttachedEffect(0);
  BCSfx* b = prop->GetAttachedEffect(3);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Noted before the call, because DrawAttachedEffects moves the animation on as well as drawing
  // it.
  const int frameA = a->m_aiFrames[0];
  EXPECT_EQ(prop->DrawAttachedEffects(), 1);
  EXPECT_EQ(a->m_bPlainDraw, 0);
  EXPECT_EQ(b->m_bPlainDraw, 0);
  EXPECT_NE(a->m_aiFrames[0], frameA) << "advanced";
  EXPECT_EQ(prop->BatchAttachedEffects(g_pRenderBatchMgr), 1);
  // A prop without effects answers 1 and does nothing.
  EXPECT_EQ(Prop(kTransPlain)->DrawAttachedEffects(), 1);
}
