// Props drawn on the OpenGL back end and read back at fixed pixels: an
// opaque prop, a transparent prop whose alpha model the alpha pass draws
// after it, and the same prop fading at alpha 128. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/engine_settings.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/model/model_settings.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "support/gl_scene_fixture.h"
#include "support/model_writer.h"
#include "support/object_def_writer.h"
#include "support/res_writer.h"
#include "support/unit_model_fixture.h"
#include "world/prop_batch_buffers.h"
#include "world/terrain.h"

namespace {

// Place records its props in m_props and the fixture owns them from then on, so a test must not
// delete one itself. The terrain's alpha list refers to props by pointer (entry.pProp), which is
// why they live until TearDown and not just until the end of a frame.
class VoDoodadGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(64, 64);
    // Without a display the scene does not start and nothing below is set up, which is why the
    // tests ask Started() again and TearDown has to cope with a half-built fixture.
    if (!Started()) return;
    ASSERT_EQ(CreatePropBatchBuffers(), 1);
    g_bZoneActive = 0;
    g_bcDoodadBTFMgr.SetFolder(".\\doodad\\");
    g_bcDoodadBTFMgr.SetTexGroup(DOODAD_TEXTURE_GROUP);
    // The manager is global and outlives this fixture, so its reader is fetched before the next
    // line clears it; in the other order the old value would be lost.
    m_pfnPackReader = g_bcDoodadBTFMgr.GetPackReader();
    g_bcDoodadBTFMgr.SetPackReader(nullptr);

    // A red rock; a green pillar whose blue alpha part hangs 20 below it.
    WriteFile("doodad/rock.B3D", model_writer::Write(unit_fixture::MakeBoxModel("Rock", 0, 0, 0, 4, "red.tga")));
    WriteFile("doodad/pillar.B3D", model_writer::Write(unit_fixture::MakeBoxModel("Pillar", 0, 0, 0, 4, "green.tga")));
    // The offset belongs to the model, so it adds to the placement: a pillar placed at y 10 has
    // the centre of its blue box at 10 - 20 = -10, the height the pixel checks use.
    WriteFile("doodad/pillara.B3D", model_writer::Write(unit_fixture::MakeBoxModel("Veil", 0, -20, 0, 4, "blue.tga")));
    ResFileWriter files[DEF_FILE_COUNT];
    DoodadRecordSpec rock;
    rock.kind = 1;
    rock.models[0] = "rock";
    files[DEF_FILE_DOODAD].Add(50001, DoodadRecordBytes(rock));
    DoodadRecordSpec pillar;
    pillar.kind = 1;
    pillar.transparent = 1;
    pillar.models[0] = "pillar";
    pillar.alphaModels[0] = "pillara";
    files[DEF_FILE_DOODAD].Add(50002, DoodadRecordBytes(pillar));
    // Definition files without a record are written as well, so there is a file for each index
    // when ResFileOpen runs.
    for (int i = 0; i < DEF_FILE_COUNT; ++i) WriteFile(DefFilePath(i, 0), files[i].Build());
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);

    m_terrain = std::make_unique<BCTerrain>();
  }
  // Takes things down from the dependent end: props first, since they were made from the
  // definitions and may be listed in the terrain, then the terrain, models and definitions. The
  // batch buffers go before the base class ends the scene they were made in.
  void TearDown() override {
    for (BCVoDoodad* p : m_props) delete p;
    m_terrain.reset();
    g_bcDoodadBTFMgr.FreeAll();
    // If the scene never started, the member is still null because SetUp returned before reading
    // the reader; writing it back would wipe the manager's own one.
    if (Started()) g_bcDoodadBTFMgr.SetPackReader(m_pfnPackReader);
    g_bcVoDefMgr.Clear();
    ReleasePropBatchBuffers();
    GlSceneTest::TearDown();
  }

  // Makes a prop from its definition at depth 0, angle 0 and scale 1. An unknown id, a failed
  // instance or an object that is not a prop gives null, and nothing is then added to m_props.
  BCVoDoodad* Place(int id, float x, float y) {
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(id));
    BCVoObject* object = def ? def->NewInstance() : nullptr;
    BCVoDoodad* prop = object ? object->AsDoodad() : nullptr;
    if (prop == nullptr) return nullptr;
    prop->SetPlacement(x, y, 0, 0.0f, 1.0f);
    m_props.push_back(prop);
    return prop;
  }
  // A black frame without fog; the device's alpha reference 0.
  void BeginProps() {
    Begin();
    GfxSetFogEnable(0, 0);
    GfxSetAlphaRef(0, 1);
  }
  // Compares red, green and blue one by one and ignores the top byte. Blending rounds, so a
  // channel may be off by up to 4: 0x7D passes for 0x80, 0x7B does not.
  static void ExpectNear(uint32_t got, uint32_t want, const char* what) {
    for (int shift : {16, 8, 0}) {
      const int g = int(got >> shift & 0xFF), w = int(want >> shift & 0xFF);
      EXPECT_LE(std::abs(g - w), 4) << what << std::hex << ": got " << got << " want " << want;
    }
  }

  PackReaderFn m_pfnPackReader = nullptr;
  std::unique_ptr<BCTerrain> m_terrain;
  std::vector<BCVoDoodad*> m_props;
};

}  // namespace

TEST_F(VoDoodadGlTest, AnOpaquePropAndATransparentPropWithItsAlphaPartLightTheirPixels) {
  if (!Started()) return;
  BCVoDoodad* rock = Place(50001, -16, 10);
  BCVoDoodad* pillar = Place(50002, 12, 10);
  ASSERT_NE(rock, nullptr);
  ASSERT_NE(pillar, nullptr);
  BeginProps();
  EXPECT_EQ(rock->Draw(m_terrain.get()), 1);
  EXPECT_EQ(pillar->Draw(m_terrain.get()), 1);
  // Two props were drawn but one entry is expected: the opaque rock must not add itself to the
  // alpha list.
  ASSERT_EQ(m_terrain->GetPropDrawLists().m_iAlphaCount, 1) << "the pillar's alpha part waits";
  std::vector<uint32_t> main = End();
  EXPECT_EQ(At(main, -16, 10), Rgb(GL_SCENE_RED)) << "the rock";
  EXPECT_EQ(At(main, -13, 13), Rgb(GL_SCENE_RED)) << "inside the rock";
  EXPECT_EQ(At(main, 12, 10), Rgb(GL_SCENE_GREEN)) << "the pillar";
  EXPECT_EQ(At(main, 12, -10), 0u) << "its alpha part is not drawn in the main pass";
  EXPECT_EQ(At(main, 0, 0), 0u);

  // The second frame leaves the rock out, so its old pixel must read black again, which also shows
  // that the frame started cleared.
  BeginProps();
  EXPECT_EQ(pillar->Draw(m_terrain.get()), 1);
  // Plays the alpha pass by hand: the entry queued by Draw supplies both the prop and the alpha to
  // draw it with.
  const PropAlphaEntry entry = m_terrain->GetPropDrawLists().m_aAlphaList[0];
  EXPECT_EQ(entry.pProp->DrawAlphaPart(entry.byAlpha, m_terrain.get()), 1);
  std::vector<uint32_t> both = End();
  EXPECT_EQ(At(both, 12, 10), Rgb(GL_SCENE_GREEN));
  EXPECT_EQ(At(both, 12, -10), Rgb(GL_SCENE_BLUE)) << "the alpha part";
  EXPECT_EQ(At(both, 12, -5), 0u) << "between the two boxes";
  EXPECT_EQ(At(both, -16, 10), 0u);
}

TEST_F(VoDoodadGlTest, AFadingPropDrawsItsMainModelAndItsAlphaPartAtHalfStrength) {
  if (!Started()) return;
  BCVoDoodad* pillar = Place(50002, 12, 10);
  ASSERT_NE(pillar, nullptr);
  // A known starting value for the check at the end: the draw works at alpha 128 and must leave
  // the global alpha at 255 for whatever is drawn next.
  SetGlobalAlpha(255);
  BeginProps();
  // Draw is not called here. A single DrawAlphaPart call below full alpha has to produce the main
  // model as well as the alpha part.
  EXPECT_EQ(pillar->DrawAlphaPart(128, m_terrain.get()), 1);
  std::vector<uint32_t> faded = End();
  ExpectNear(At(faded, 12, 10), 0x008000u, "the main model at alpha 128 over black");
  // The alpha part is drawn two-sided without depth writes: the box's back
  // and front faces each blend at half, 1/2 + 1/4 of blue.
  ExpectNear(At(faded, 12, -10), 0x0000C0u, "the alpha part at alpha 128 over black");
  EXPECT_EQ(At(faded, 0, 0), 0u);
  EXPECT_EQ(GetGlobalAlpha(), 255);
}
