// The quest journal and the quest tracker drawn by OpenGL and read back at
// fixed pixels: with five quests in progress the journal's three list lines
// and its list thumb, the selected title in yellow and the others in white,
// the description and the details box at their places; after scrolling to
// the fifth quest and checking it, its title turns yellow on the third line
// and the thumb sits at the bottom of its track. The tracker shows its
// header and five gold title lines at the right edge. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/gfx/gfx_device.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/ui_font_set.h"
#include "ui/panel_def.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_info_panel.h"
#include "windows/quest/quest_panel.h"

namespace {
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kWinX = 312, kWinY = 84;
constexpr uint32_t kBody = 0x203040u, kLine = 0x604020u, kThumb = 0x60D060u;

int R(uint32_t c) { return int(c >> 16 & 0xFF); }
int G(uint32_t c) { return int(c >> 8 & 0xFF); }
int B(uint32_t c) { return int(c & 0xFF); }
bool IsWhite(uint32_t c) { return R(c) > 0xC0 && G(c) > 0xC0 && B(c) > 0xC0; }
bool IsYellow(uint32_t c) { return R(c) > 0xC0 && G(c) > 0xB0 && B(c) < 0x90; }
bool IsGreen(uint32_t c) { return G(c) > 0xC0 && R(c) < 0x40 && B(c) < 0x40; }
bool IsGold(uint32_t c) { return R(c) > 0xA0 && G(c) > 0x80 && G(c) < 0xC8 && B(c) < 0x40; }

class QuestWindowsGLTest : public GlEngineDeviceTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    ASSERT_TRUE(m_fonts.Create());
    // The tracker's two fonts, as start-up makes them.
    for (int i : {4, 8}) {
      g_pDxFonts[i] = new BCDxFont;
      ASSERT_EQ(g_pDxFonts[i]->Create(8, i == 4 ? 800 : 400, "Malgun Gothic", 1), 1);
    }
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1401, "NPC");
    g_bcTextList.Insert(1402, "Asks for");
    g_bcTextList.Insert(1403, "Gives");
    g_bcTextList.Insert(1404, "Tile");
    g_bcTextList.Insert(1413, "Quests");
    Picture("img/body.tga", 400, 600, kBody);
    Picture("img/inter/common/sc_bar.dds", 16, 17, kThumb);
    for (int i = 0; i < 3; ++i) Picture("img/inter/quest/q_line" + std::to_string(i) + ".tga", 350, 38, kLine);
    m_me.InitFromDef(nullptr);
    g_bcMyUnit.Set(&m_me);
    g_bcQuestManager.Clear();
    std::vector<uint8_t> records(5 * QUEST_RECORD_BYTES, 0);
    for (int q = 0; q < 5; ++q) {
      auto* def = new BSQuestDef;
      def->m_iQuestId = 10 + q;
      m_texts[q] = "Quest number " + std::to_string(q + 1);
      m_texts[10 + q] = "Walk along the valley and speak to the guide.";
      def->m_pszTitle = m_texts[q].c_str();
      def->m_apszStepText[0] = m_texts[10 + q].c_str();
      def->m_abyReqKind[0] = 1;
      g_bcQuestManager.SetQuestDef(10 + q, def);
      records[size_t(q) * QUEST_RECORD_BYTES + 1] = uint8_t(10 + q);
    }
    ASSERT_EQ(m_me.SetQuestList(5, records.data()), 1);
    m_def.iPanelId = QUEST_PANEL_ID;
    m_def.x = kWinX;
    m_def.y = kWinY;
    m_def.iWidth = 400;
    m_def.iHeight = 600;
    m_def.pszImage[0] = ".\\img\\body.tga";
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(QUEST_PANEL_ID, nullptr);
      m_journal.reset();
      m_tracker.reset();
      g_bcMyUnit.ClearUnit();
      g_bcQuestManager.Clear();
      for (int i : {4, 8}) {
        delete g_pDxFonts[i];
        g_pDxFonts[i] = nullptr;
      }
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void Picture(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  template <class F>
  std::vector<uint32_t> Frame(F draw) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  int Count(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t)) const {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += is(At(px, x, y)) ? 1 : 0;
    return n;
  }
  // Separate runs of rows holding the colour inside the rectangle.
  int Bands(const std::vector<uint32_t>& px, int left, int top, int right, int bottom, bool (*is)(uint32_t)) const {
    int bands = 0;
    bool in = false;
    for (int y = top; y <= bottom; ++y) {
      const bool hit = Count(px, left, y, right, y, is) > 0;
      if (hit && !in) ++bands;
      in = hit;
    }
    return bands;
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  PanelDef m_def;
  std::map<int, std::string> m_texts;
  std::unique_ptr<BCQuestPanel> m_journal;
  std::unique_ptr<BCQuestInfoPanel> m_tracker;
};

TEST_F(QuestWindowsGLTest, TheJournalShowsThreeLinesTheThumbTheDescriptionAndTheDetails) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_journal = std::make_unique<BCQuestPanel>();
  ASSERT_EQ(m_journal->Init(&m_def, 0), 1);
  g_bcUI.SetPanel(QUEST_PANEL_ID, m_journal.get());
  m_journal->Open();
  std::vector<uint32_t> px = Frame([&] { m_journal->Draw(); });
  const int X = kWinX, Y = kWinY;
  EXPECT_EQ(At(px, X + 5, Y + 5), kBody);
  for (int top : {70, 110, 150}) EXPECT_EQ(At(px, X + 14 + 340, Y + top + 30), kLine) << top;
  EXPECT_EQ(At(px, X + 14 + 340, Y + 190 + 10), kBody) << "no fourth line";
  // The list thumb at the top of its track; no description thumb.
  EXPECT_EQ(At(px, X + 371 + 8, Y + 87 + 8), kThumb);
  EXPECT_EQ(At(px, X + 371 + 8, Y + 236 + 8), kBody);
  // The first title selected (yellow), the second and third white.
  EXPECT_GT(Count(px, X + 22, Y + 73, X + 300, Y + 73 + 12, IsYellow), 5);
  EXPECT_EQ(Count(px, X + 22, Y + 73, X + 300, Y + 73 + 12, IsWhite), 0);
  EXPECT_GT(Count(px, X + 22, Y + 112, X + 300, Y + 112 + 12, IsWhite), 5);
  EXPECT_GT(Count(px, X + 22, Y + 151, X + 300, Y + 151 + 12, IsWhite), 5);
  // The description's one line from (19, 218), and nothing on the next.
  EXPECT_GT(Count(px, X + 19, Y + 218, X + 360, Y + 218 + 12, IsWhite), 5);
  EXPECT_EQ(Count(px, X + 19, Y + 234, X + 360, Y + 234 + 12, IsWhite), 0);
  EXPECT_EQ(Count(px, X, Y + 218, X + 18, Y + 230, IsWhite), 0) << "the description starts at x 19";
  // The details box from (22, 318): the white headings and the green tile line.
  EXPECT_GT(Count(px, X + 22, Y + 318, X + 360, Y + 330, IsWhite), 5);
  EXPECT_GT(Count(px, X + 22, Y + 318, X + 360, Y + 400, IsGreen), 5);

  // Scrolled to the bottom, the fifth quest checked on the third line.
  m_journal->QuestListDown();
  m_journal->QuestListDown();
  OnQuestRowButton(2, 0, nullptr);
  ASSERT_EQ(m_journal->GetSelectedQuest(), 14);
  px = Frame([&] { m_journal->Draw(); });
  EXPECT_GT(Count(px, X + 22, Y + 151, X + 300, Y + 151 + 12, IsYellow), 5);
  EXPECT_EQ(Count(px, X + 22, Y + 73, X + 300, Y + 73 + 12, IsYellow), 0);
  EXPECT_EQ(At(px, X + 371 + 8, Y + 87 + 67 + 8), kThumb);
  EXPECT_EQ(At(px, X + 371 + 8, Y + 87 + 8), kBody);
}

TEST_F(QuestWindowsGLTest, TheTrackerShowsItsHeaderAndFiveTitlesAtTheRightEdge) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  m_tracker = std::make_unique<BCQuestInfoPanel>();
  ASSERT_EQ(m_tracker->Init(nullptr, 0), 1);
  g_bQuestInfoShown = 1;
  g_bHudNoticeShown = 0;
  const std::vector<uint32_t> px = Frame([&] { m_tracker->Draw(); });
  // Without party members and the notice: 27 right, 66 up.
  const int right = kScreenW - 192 + 27, headerY = 96 - 66, listY = 111 - 66;
  EXPECT_GT(Count(px, right - 120, headerY, right, headerY + 11, [](uint32_t c) { return G(c) > 0xD0 && B(c) > 0x90; }),
            5);
  EXPECT_EQ(Count(px, right + 2, headerY, kScreenW - 1, listY + 200, IsGold), 0) << "the lines end at the right";
  EXPECT_EQ(Bands(px, right - 200, listY, right, listY + 215, IsGold), 5);
}
}  // namespace
