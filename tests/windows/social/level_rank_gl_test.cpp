// The level ranking (86) of the Quarv edition drawn by OpenGL after the
// rows of an answer 456 and read back at fixed pixels: each row's yellow
// ink in its 18-pixel band (rank, name, class and level columns), nothing
// below the last row, and nothing of the rows of an answer for the other
// kind. Runs under a display (scripts/with-display.sh); skipped without
// one.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/panel_def.h"
#include "uimgr/hud/unit_level_rank_list.h"
#include "windows/social/rank_list_panels.h"

namespace {
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kX = 277, kY = 149, kSize = 470;
constexpr uint32_t kBody = 0x203040u;

bool IsYellow(uint32_t rgb) { return (rgb >> 16 & 0xFF) > 0xA0 && (rgb >> 8 & 0xFF) > 0xA0 && (rgb & 0xFF) < 0x60; }

UnitLevelRankRecord Row(const char* name, int cls, int level) {
  UnitLevelRankRecord r{};
  std::strncpy(r.szName, name, 16);
  r.byValue = uint8_t(cls);
  r.wValue = uint16_t(level);
  return r;
}

class LevelRankGLTest : public GlEngineDeviceTest {
 protected:
  void SetUp() override {
    GlEngineDeviceTest::SetUp();
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    m_savedNation = g_iNationCode;
    g_iNationCode = 1;
    ASSERT_TRUE(m_fonts.Create());
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(19, "Mage");
    g_bcTextList.Insert(17, "Knight");
    WriteFile("img/rank.tga",
              WriteTga(kSize, kSize, std::vector<uint32_t>(size_t(kSize) * kSize, 0xFF000000u | kBody)));
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    m_def.iPanelId = LEVEL_RANK_PANEL_ID;
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = m_def.iHeight = kSize;
    m_def.pszImage[0] = ".\\img\\rank.tga";
    ASSERT_EQ(m_win.Init(&m_def, 0), 1);
    g_unitLevelRankPanel.SetShownMode(0);
    g_unitLevelRankPanel.SetRankList(0, 0, nullptr);
  }
  void TearDown() override {
    if (Started()) {
      m_win.Release();
      g_bcMyUnit.ClearUnit();
      m_fonts.Release();
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_win.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  // The yellow pixels of row i's band between two x offsets.
  int Ink(const std::vector<uint32_t>& px, int row, int left, int right) const {
    int n = 0;
    const int top = kY + 92 + 18 * row;
    for (int y = top; y < top + 18; ++y)
      for (int x = kX + left; x < kX + right; ++x) n += IsYellow(px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu);
    return n;
  }

  int m_savedNation = 0;
  UiFontSet m_fonts;
  PanelDef m_def;
  BCVoUnit m_me;
  BCGetUnitLevelRankPanel m_win;
};

TEST_F(LevelRankGLTest, TheRowsOfTheAnswerAreDrawnInTheirBands) {
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_win.m_bVisible = 1;
  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(px[size_t(kY + 300) * m_width + size_t(kX + 5)] & 0xFFFFFFu, kBody);
  EXPECT_EQ(Ink(px, 0, 0, kSize), 0) << "no rows before the answer";

  // The answer of kind 0 as the worker hands it over, taken by the poll.
  const UnitLevelRankRecord rows[3] = {Row("Ann", 2, 250), Row("Bo", 0, 120), Row("Cyd", 2, 99)};
  g_unitLevelRankPanel.SetRankList(0, 3, rows);
  m_win.Poll();
  ASSERT_EQ(m_win.m_iCount, 3);
  px = Frame();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(Ink(px, i, 17, 67), 0) << "the rank";
    EXPECT_GT(Ink(px, i, 70, 246), 0) << "the name";
    EXPECT_GT(Ink(px, i, 249, 327), 0) << "the class";
    EXPECT_GT(Ink(px, i, 331, 452), 0) << "the level";
  }
  EXPECT_EQ(Ink(px, 3, 0, kSize), 0) << "nothing below the third row";

  // An answer for the money kind leaves the drawn rows as they were.
  g_unitLevelRankPanel.SetRankList(1, 5, rows);
  m_win.Poll();
  const std::vector<uint32_t> again = Frame();
  EXPECT_EQ(Ink(again, 3, 0, kSize), 0);
  EXPECT_EQ(Ink(again, 1, 0, kSize), Ink(px, 1, 0, kSize));
}
}  // namespace
