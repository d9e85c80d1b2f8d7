// The sample world's front-end characters drawn on the OpenGL back end and
// read back at fixed pixels: two characters at their page places seen from
// the view's base camera, the close-up at the glide's end, and the creation
// screen's model at its class place. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "../../tools/sampledata/sample_characters.h"
#include "core/defs/def_files.h"
#include "core/state/app_globals.h"
#include "engine/cache/btf_manager.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "frontend/char_looks.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_scene.h"
#include "frontend/sel_char_menu.h"
#include "objects/load_definitions.h"
#include "objects/unit_model.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_device.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"
#include "support/def_writer.h"
#include "support/gl_scene_fixture.h"
#include "support/sound_def_writer.h"

namespace {
// The picture's size in pixels. StartScene, the projection's aspect (256 / 192 = 4 : 3), Project
// and Pixel all take it from here, so a projected point and a read-back pixel mean the same place.
constexpr uint32_t kW = 256, kH = 192;

// Writes the sample definitions and models to the test directory, loads them through the normal
// start-up calls and draws the menu's characters. The menu, the slot table and the caches are
// globals, so whatever a test puts there has to be undone in TearDown.
class SampleCharactersGlTest : public GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    StartScene(kW, kH);
    // Without a scene nothing below is loaded; TearDown asks the same question before it frees
    // definitions or restores readers.
    if (!Started()) return;
    g_bZoneActive = 0;
    std::vector<ResFileWriter> files(DEF_FILE_COUNT);
    std::vector<SoundDefRecord> sounds;
    const std::vector<uint32_t> bodies = {10000u, 10010u, 12000u, 12001u, 13000u, 13001u, 14000u};
    for (uint32_t id : bodies) {
      UnitRecordSpec body;
      body.aniKeyId = SAMPLE_CHAR_ANI_KEY;
      files[DEF_FILE_UNIT].Add(id, UnitRecordBytes(body));
    }
    AddSampleCharacterDefs(files, sounds, bodies);
    // One file is written for each definition index, with or without records. The sound file is
    // built from its own list, not from files[i].
    for (int i = 0; i < DEF_FILE_COUNT; ++i)
      WriteFile(DefFilePath(i, 0), i == DEF_FILE_SOUND ? SoundDefFile(sounds) : files[size_t(i)].Build());
    WriteSampleCharacterModels(std::filesystem::path(m_dir));
    // Each reader is saved before it is cleared, in the order of Caches(), because TearDown gives
    // them back by index.
    for (BCBTFManager* cache : Caches()) {
      m_readers.push_back(cache->GetPackReader());
      cache->SetPackReader(nullptr);
    }
    // The files must be on disk by now, and opening comes before loading. A failed ASSERT here
    // skips the test body, but TearDown still runs.
    ASSERT_EQ(g_bcVoDefMgr.ResFileOpen(), 1);
    ASSERT_EQ(LoadDefinitions(), 1);
  }
  void TearDown() override {
    // The loop takes the pointers by reference so that the null lands in the menu's array.
    // Deleting an entry no test filled does nothing.
    for (BCUnitModel*& model : g_bcSelCharMenu.m_apUnitModels) {
      delete model;
      model = nullptr;
    }
    {
      // The inner block lets go of the lock before the definitions are freed.
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      for (CharSlotInfo& slot : g_charSlots) slot = CharSlotInfo{};
    }
    g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
    if (Started()) {
      FreeDefinitions();
      // Counts the saved readers, not the caches, so only a cache whose reader was saved gets one
      // back.
      for (size_t i = 0; i < m_readers.size(); ++i) Caches()[i]->SetPackReader(m_readers[i]);
    }
    GlSceneTest::TearDown();
  }
  static std::vector<BCBTFManager*> Caches() {
    return {&g_bcBodyCompoBTFMgr, &g_bcEquipmentBTFMgr, &g_bcAniB3AMgr, &g_bcAniB3RMgr, &g_bcAniB3BMgr};
  }
  // A class 0 character in the slot with the view's looks and its model.
  void AddCharacter(int slot) {
    // The record is filled under the lock and copied, so the model is built from the copy with the
    // lock released.
    CharSlotInfo copy{};
    {
      std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
      CharSlotInfo& record = g_charSlots[slot];
      record = CharSlotInfo{};
      std::snprintf(record.szName, sizeof record.szName, "hero%d", slot);
      record.bySlot = uint8_t(slot);
      record.bUsed = 1;
      record.iLevel = 1;
      // A failure returns from this helper only: the lock is released, the slot gets no model and
      // the calling test goes on.
      ASSERT_EQ(WriteViewLooks(&record), 1);
      copy = record;
    }
    // The menu's array holds the only pointer to the model until TearDown deletes it.
    g_bcSelCharMenu.m_apUnitModels[slot] = new BCUnitModel;
    ApplyCharSlotLooks(g_bcSelCharMenu.m_apUnitModels[slot], copy, 0);
    g_bcSelCharMenu.m_apUnitModels[slot]->BindAttachFrames();
  }
  // The camera and the projection the front end draws with.
  void Camera(const Vec3& eye, const Vec3& target) {
    m_view = MatrixLookAtLH(eye, target, Vec3{0.0f, 1.0f, 0.0f});
    // The field of view is 0.7854 radians, 45 degrees from top to bottom. Both matrices are kept
    // so that Project and DrawScene use the very camera set here.
    m_projection = MatrixPerspectiveFovLH(0.7854f, float(kW) / float(kH), 8.0f, 10000.0f);
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    GfxSetTransform(GFX_TS_PROJECTION, &m_projection);
  }
  // The pixel a world point projects to.
  void Project(const Vec3& p, int* x, int* y) const {
    // View comes first, then projection; the result runs from -1 to 1 on both axes. Rows count
    // downwards, so y is flipped: (0, 0) lands on pixel (128, 96) and (-1, 1) on (0, 0).
    const Vec3 s = Vec3TransformCoord(p, MatrixMultiply(m_view, m_projection));
    *x = int((s.x + 1.0f) * 0.5f * float(kW));
    *y = int((1.0f - s.y) * 0.5f * float(kH));
  }
  static uint32_t Pixel(const std::vector<uint32_t>& pixels, int x, int y) {
    // A point off the picture gives a value no masked pixel can have. It is not 0, so a check for
    // an empty place fails there instead of passing unseen.
    if (x < 0 || y < 0 || x >= int(kW) || y >= int(kH)) return 0xFFFFFFFFu;
    // The top byte is dropped, so a black pixel counts as 0 whatever its alpha.
    return pixels[size_t(y) * kW + size_t(x)] & 0xFFFFFFu;
  }
  // How many pixels of a 5 x 5 patch around (x, y) were drawn on.
  static int Drawn(const std::vector<uint32_t>& pixels, int x, int y) {
    // The result runs from 0, nothing drawn, to 25, the whole patch.
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) n += Pixel(pixels, x + dx, y + dy) != 0u;
    return n;
  }
  std::vector<uint32_t> DrawScene() {
    Begin();
    // Set again after Begin, so the characters are drawn with the matrices Project uses. Camera
    // must have been called before, as both are zero until then.
    GfxSetTransform(GFX_TS_VIEW, &m_view);
    GfxSetTransform(GFX_TS_PROJECTION, &m_projection);
    GfxSetLighting(1, 0);
    g_bcSelCharMenu.DrawCharacters();
    GfxSetLighting(0, 0);
    return End();
  }

  Mat4 m_view{}, m_projection{};
  std::vector<PackReaderFn> m_readers;
};

TEST_F(SampleCharactersGlTest, TwoCharactersStandAtTheirPagePlaces) {
  if (!Started()) return;
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
  g_bcSelCharMenu.m_iPage = 0;
  AddCharacter(0);
  AddCharacter(1);
  Camera(g_vGlideBaseEye, g_vGlideBaseTarget);
  const std::vector<uint32_t> pixels = DrawScene();
  for (int place = 0; place < 2; ++place) {
    const FrontEndPlace& at = g_aPagePlaces[place];
    int x = 0, y = 0;
    // Aims at the middle of the body: the place's lift plus half the scaled height.
    Project(Vec3{at.x, g_afPagePickLift[place] + SAMPLE_CHAR_HEIGHT * 0.5f * FRONT_END_WORLD_SCALE, at.z}, &x, &y);
    // At least 21 of the 25 pixels, which leaves room for a few at the figure's edge.
    EXPECT_GT(Drawn(pixels, x, y), 20) << "character at place " << place << " (" << x << ", " << y << ")";
  }
  // Places 2 and 3 hold nobody.
  for (int place = 2; place < 4; ++place) {
    const FrontEndPlace& at = g_aPagePlaces[place];
    int x = 0, y = 0;
    Project(Vec3{at.x, g_afPagePickLift[place] + SAMPLE_CHAR_HEIGHT * 0.5f * FRONT_END_WORLD_SCALE, at.z}, &x, &y);
    EXPECT_EQ(Drawn(pixels, x, y), 0) << "empty place " << place;
  }
}

TEST_F(SampleCharactersGlTest, TheGlidesEndSeesTheCharacterAtTheScreenCentreFromNearer) {
  if (!Started()) return;
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_SEL_CHAR;
  g_bcSelCharMenu.m_iPage = 0;
  AddCharacter(0);
  AddCharacter(1);
  const FrontEndPlace& at = g_aPagePlaces[1];
  const Vec3 middle{at.x, g_afPagePickLift[1] + SAMPLE_CHAR_HEIGHT * 0.5f * FRONT_END_WORLD_SCALE, at.z};
  // Counts outwards from x on one row: a run from column 100 to 109 gives 10, and a blank start
  // gives 0. The column limits keep the off-picture value from lengthening the run.
  auto width = [&](const std::vector<uint32_t>& pixels, int x, int y) {
    // The unbroken run of drawn pixels through (x, y).
    if (Pixel(pixels, x, y) == 0u) return 0;
    int left = x, right = x;
    while (left > 0 && Pixel(pixels, left - 1, y) != 0u) --left;
    while (right + 1 < int(kW) && Pixel(pixels, right + 1, y) != 0u) ++right;
    return right - left + 1;
  };
  int x = 0, y = 0;
  Camera(g_vGlideBaseEye, g_vGlideBaseTarget);
  Project(middle, &x, &y);
  const int far = width(DrawScene(), x, y);
  // The close-up of place 1, where the glide ends.
  const FrontEndPlace& target = g_aCloseUpTargets[1];
  Camera(g_avCloseUpEyes[1], Vec3{target.x, g_afCloseUpHeights[1], target.z});
  const std::vector<uint32_t> pixels = DrawScene();
  // The camera has moved, so the same world point has to be projected anew.
  Project(middle, &x, &y);
  // Allows 32 pixels either side of column 128, so 96 to 160.
  EXPECT_NEAR(x, int(kW) / 2, int(kW) / 8) << "the close-up looks at its character";
  EXPECT_EQ(Drawn(pixels, x, y), 25);
  // Twice as near as the base camera: the figure shows about twice as wide.
  EXPECT_GT(far, 0);
  // Asks for one and a half times the width, rounded down: 9 pixels before need 13 now. The check
  // that far is above 0 matters, since a bound of 0 would hold for any picture.
  EXPECT_GE(width(pixels, x, y), 3 * far / 2) << "base camera width " << far;
}

TEST_F(SampleCharactersGlTest, TheCreationScreenShowsItsModelAtTheClassPlace) {
  if (!Started()) return;
  g_bcSelCharMenu.m_iMode = SC_MENU_ID_MAKE_CHAR;
  // This record is apart from the slot table and TearDown does not touch it, so the test clears it
  // both here and at its end.
  g_newCharSlot = CharSlotInfo{};
  g_newCharSlot.bySlot = 0;
  g_newCharSlot.byClass = 0;
  ASSERT_EQ(WriteCreationLooks(&g_newCharSlot, 0, 0), 1);
  g_bcSelCharMenu.m_apUnitModels[0] = new BCUnitModel;
  ApplyCharSlotLooks(g_bcSelCharMenu.m_apUnitModels[0], g_newCharSlot, 0);
  const Vec3& place = g_avCreationPlaces[0];
  Camera(g_avCreationEyes[0], Vec3{place.x, place.y + g_afCreationTargetLift[0], place.z});
  const std::vector<uint32_t> pixels = DrawScene();
  int x = 0, y = 0;
  Project(Vec3{place.x, place.y + SAMPLE_CHAR_HEIGHT * 0.5f * FRONT_END_WORLD_SCALE, place.z}, &x, &y);
  EXPECT_EQ(Drawn(pixels, x, y), 25) << "(" << x << ", " << y << ")";
  // Shows that the full patch above comes from the model and not from a picture filled all over.
  EXPECT_EQ(Pixel(pixels, 2, 2), 0u) << "the corner stays clear";
  g_newCharSlot = CharSlotInfo{};
}
}  // namespace
