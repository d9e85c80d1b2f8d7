// The skill window drawn by OpenGL and read back at fixed pixels: its body
// at (184, 124), the learned skills' icons in display order (by id when the
// sort values tie) in the first row, and each row's plus and minus only
// while there are free points. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/panel_def.h"
#include "windows/character/character_window_gl_fixture.h"
#include "windows/character/skill_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kX = 184, kY = 124;
constexpr uint32_t kBody = 0x284038u, kPlus = 0x20C040u, kMinus = 0xC04020u;
constexpr uint32_t kIcons[3] = {0xE04060u, 0x40E060u, 0x6040E0u};
constexpr int kSkills[3] = {42100, 42101, 42102};
// The first row's icon and plus places.
constexpr int kIconX[3] = {20, 172, 324}, kPlusX[3] = {120, 273, 425};

class SkillPanelGLTest : public CharacterWindowGLTest<BCSkillPanel> {
 protected:
  SkillPanelGLTest() : CharacterWindowGLTest(kX, kY) {}
  void Start() {
    if (!StartScreen()) return;
    Solid("img/inter/skill_stat/skill_stat_body0.tga", 655, 520, kBody);
    for (int f = 0; f < 3; ++f) {
      Solid("img/inter/common/plus_" + std::to_string(f) + ".tga", 16, 16, kPlus);
      Solid("img/inter/common/minus_" + std::to_string(f) + ".tga", 16, 16, kMinus);
    }
    for (int i = 0; i < 3; ++i) {
      Solid("img/skill" + std::to_string(i) + ".tga", 32, 32, kIcons[i]);
      auto* icon = new BCImage;
      ASSERT_EQ(icon->Load((".\\img\\skill" + std::to_string(i) + ".tga").c_str(), GFX_POOL_MANAGED), 1);
      m_pictures.push_back(icon);
      auto* def = new IconEquipDef(kSkills[i], icon);
      def->m_aiStats[0] = 1;  // takes points
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kSkills[i])), 1);
      m_defs.push_back(def);
    }
    m_def.iPanelId = SKILL_PANEL_INDEX;
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = 655;
    m_def.iHeight = 520;
    m_def.pszImage[0] = ".\\img\\inter\\skill_stat\\skill_stat_body0.tga";
    ASSERT_EQ(m_win.Init(&m_def, 0), 1);
  }
  void TearDown() override {
    if (Started()) {
      m_win.Close();
      m_win.Release();
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  // Learns the three skills, given out of order, and opens the window.
  void Open(int freePoints) {
    std::vector<uint8_t> entries;
    for (int id : {kSkills[2], kSkills[0], kSkills[1]}) {
      for (int b = 0; b < 4; ++b) entries.push_back(uint8_t(uint32_t(id) >> (8 * b)));
      entries.push_back(1);  // level
      entries.push_back(1);  // grade
    }
    ASSERT_EQ(m_me.SetSkills(3, entries.data()), 1);
    m_me.m_wAux4988 = uint16_t(freePoints);
    m_win.Close();
    m_win.Open();
    ASSERT_EQ(m_win.m_bVisible, 1);
  }
  std::vector<BCImage*> m_pictures;
};

TEST_F(SkillPanelGLTest, TheIconsInDisplayOrderAndThePointButtonsOnlyWithFreePoints) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  Open(5);
  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(At(px, 8, 260), kBody);
  EXPECT_EQ(At(px, 640, 500), kBody);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(px, kIconX[k] + 16, 63 + 16), kIcons[k]) << "sorted by id";
    EXPECT_EQ(At(px, kPlusX[k] + 8, 80 + 8), kPlus);
    EXPECT_EQ(At(px, kPlusX[k] + 19 + 8, 80 + 8), kMinus);
  }
  // The fourth place of the row holds no skill.
  EXPECT_EQ(At(px, 476 + 16, 63 + 16), kBody);
  EXPECT_EQ(At(px, 577 + 8, 80 + 8), kBody);

  // Without free points the icons stay and the point buttons go.
  Open(0);
  px = Frame();
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(At(px, kIconX[k] + 16, 63 + 16), kIcons[k]);
    EXPECT_EQ(At(px, kPlusX[k] + 8, 80 + 8), kBody);
  }
}
}  // namespace
