// A name tag over a unit of the sample zone, drawn by RenderFrame on the
// OpenGL back end: the name's glyphs in the karma colour above the unit's
// feet, and the box under the name darkening the scene behind it by the
// box alpha of 0.35. Runs under a display (scripts/with-display.sh);
// skipped without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sample_zone_gl_fixture.h"

#include "Share/unit/vo_unit.h"
#include "app/render_frame.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/scene/world_clock.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "support/ui_font_set.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "ui/world_overlay/name_tags.h"

namespace {

constexpr uint32_t kW = 320, kH = 240;

BCVoUnit* g_pUnit = nullptr;
NameTagDrawList g_drawn;

BCInstFrameLists& Lists() { return const_cast<BCInstFrameLists&>(g_bcInstMgr.GetFrameLists()); }

class NameTagGlTest : public SampleZoneGlTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    LoadSampleZone(kW, kH);
    if (!Started() || HasFatalFailure()) return;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(CreateSolidQuadImages(), 1);
    SetFrameState();
    m_unit.m_byUnitCategory = UNIT_CATEGORY_PLAYER;
    m_unit.SetNickName("HHHH");
    m_unit.m_sPkProtectCount = -5;  // the blue name
    PlaceUnit(&m_unit);
    m_ground = m_unit.m_vPos.y;
    // The head point stands 60 units above the ground.
    m_unit.m_fGroundY = m_ground + 60.0f;
    g_bcControlUnitSel.Select(&m_unit);
    AimCamera(m_unit);
    g_pUnit = &m_unit;
    // The unit pass is left out; in its place the tag list gets the unit.
    g_worldFramePasses.unitsFixed = [] {
      Lists().Clear();
      Lists().m_nameTagUnits.push_back(g_pUnit);
    };
    g_worldFramePasses.nameTags = [] {
      CollectNameTags(&g_drawn);
      DrawNameTagList(g_drawn);
    };
    CaptureFrames();
  }
  void TearDown() override {
    Lists().Clear();
    g_bcControlUnitSel.Clear();
    g_bShowCharTags = 1;
    if (Started()) m_fonts.Release();
    FreeSampleZone();
    GlEngineDeviceTest::TearDown();
  }
  uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) const {
    if (x < 0 || x >= int(kW) || y < 0 || y >= int(kH) || pixels.size() != size_t(kW) * kH) return 0;
    return pixels[size_t(y) * kW + size_t(x)] & 0x00FFFFFFu;
  }
  // The colour c darkened by a black box at alpha 0.35.
  static uint32_t UnderBox(uint32_t c) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) out |= uint32_t(float((c >> s) & 0xFF) * 0.65f + 0.5f) << s;
    return out;
  }

  UiFontSet m_fonts;
  BCVoUnit m_unit;
  float m_ground = 0.0f;
};

}  // namespace

TEST_F(NameTagGlTest, TagOverAUnitOfTheSampleZone) {
  if (!Started()) return;
  g_iWorldClock = 100;
  // The scene without the tag, then with it.
  g_bShowCharTags = 0;
  RenderFrame();
  RenderFrame();
  const std::vector<uint32_t> bare = m_pixels;
  ASSERT_EQ(bare.size(), size_t(kW) * kH);
  g_bShowCharTags = 1;
  RenderFrame();
  ASSERT_EQ(m_pixels.size(), size_t(kW) * kH);

  const NameTagDraw* box = nullptr;
  const NameTagDraw* name = nullptr;
  for (const NameTagDraw& d : g_drawn) {
    if (d.kind == NameTagDrawKind::kSolidBox && !box) box = &d;
    if (d.kind == NameTagDrawKind::kText && d.text == "HHHH") name = &d;
  }
  ASSERT_NE(box, nullptr);
  ASSERT_NE(name, nullptr);
  ASSERT_GT(name->w, 8);
  // Above the unit: the name's line ends above the feet's pixel row.
  int footX = 0, footY = 0;
  const float head = m_unit.m_fGroundY;
  m_unit.m_fGroundY = m_ground;
  m_unit.GetScreenAnchor(&footX, &footY);
  m_unit.m_fGroundY = head;
  EXPECT_LT(name->y + name->h, footY);
  EXPECT_GE(name->y, 0);

  // The name's glyphs: pixels of the karma colour inside its line.
  int blue = 0;
  for (int y = name->y; y < name->y + name->h; ++y)
    for (int x = name->x; x < name->x + name->w; ++x) blue += RgbDistance(At(m_pixels, x, y), 0x6A88FAu) <= 6;
  EXPECT_GE(blue, 8) << "glyph pixels in 0x6A88FA";
  // Outside the line the scene is untouched.
  EXPECT_EQ(At(m_pixels, name->x - 3, name->y + name->h / 2), At(bare, name->x - 3, name->y + name->h / 2));

  // The box: its top and bottom rows, where capital letters leave the box
  // alone, darkened to 65 % of the bare scene.
  ASSERT_GE(box->h, 4);
  int boxed = 0, looked = 0;
  for (int y : {box->y, box->y + box->h - 1})
    for (int x = box->x; x < box->x + box->w; ++x) {
      ++looked;
      boxed += RgbDistance(At(m_pixels, x, y), UnderBox(At(bare, x, y))) <= 3;
    }
  EXPECT_EQ(boxed, looked) << "box pixels at 0.35";
  // Just outside the box the scene is untouched.
  EXPECT_EQ(At(m_pixels, box->x + 2, box->y - 1), At(bare, box->x + 2, box->y - 1));
  EXPECT_EQ(At(m_pixels, box->x + 2, box->y + box->h), At(bare, box->x + 2, box->y + box->h));
}

// In zone 37 the unit's team line (the team-kind name of its zones-37/38
// value) stands above the name in 0xFFFF80.
TEST_F(NameTagGlTest, Zone37TeamLineAboveTheName) {
  if (!Started()) return;
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(1515, "TEAM");
  g_iWorldClock = 100;
  g_iCurrentZone = 37;
  m_unit.m_iZone3738Value = 1;
  RenderFrame();
  RenderFrame();
  g_iCurrentZone = 4;
  g_bcTextList.Release();
  ASSERT_EQ(m_pixels.size(), size_t(kW) * kH);
  const NameTagDraw *name = nullptr, *line = nullptr;
  for (const NameTagDraw& d : g_drawn) {
    if (d.kind == NameTagDrawKind::kText && d.text == "HHHH") name = &d;
    if (d.kind == NameTagDrawKind::kText && d.text == "TEAM") line = &d;
  }
  ASSERT_NE(name, nullptr);
  ASSERT_NE(line, nullptr);
  EXPECT_LE(line->y + line->h, name->y + 1) << "the line sits above the name";
  int yellow = 0;
  for (int y = line->y; y < line->y + line->h; ++y)
    for (int x = line->x; x < line->x + line->w; ++x) yellow += RgbDistance(At(m_pixels, x, y), 0xFFFF80u) <= 6;
  EXPECT_GE(yellow, 8) << "glyph pixels in 0xFFFF80";
}
