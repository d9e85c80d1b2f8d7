// The in-game menu's choice dialog drawn on the OpenGL back end: the sample
// dialog picture centred, the zone page's text lines in white and its
// choices in yellow below them, read back at their places. Runs under a
// display (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "engine/text/ui_fonts.h"
#include "frontend/in_game_menu.h"
#include "menu_gl_fixture.h"
#include "objects/my_unit_holder.h"
#include "support/def_writer.h"
#include "support/res_writer.h"
#include "support/ui_font_set.h"
#include "ui/txt_button.h"
#include "windows/quest/npc_dialog.h"

namespace {
constexpr int kW = 1024, kH = 768;
// The sample dialog picture.
constexpr int kDialogW = 320, kDialogH = 200;
constexpr uint32_t kDialogColour = 0x402818u;

ScriptEntrySpec Entry(const std::string& label, int action) {
  ScriptEntrySpec e;
  e.texts = {label, label, label, label, label};
  e.values[0] = action;
  return e;
}

class InGameMenuGlTest : public MenuGlTest {
 protected:
  void SetUp() override {
    MenuGlTest::SetUp();
    StartMenuDevice();
    if (!Started()) return;
    g_iCurrentZone = 12;
    g_wMouseX = g_wMouseY = 0;
    ASSERT_TRUE(m_fonts.Create());
    const std::string text = "MMMMMMMM";
    ResFileWriter script;
    script.Add(533, ScriptRecordBytes(0, 0, {text, text, text, text, text}, {"NULL", "NULL", "NULL", "NULL", "NULL"},
                                      {Entry("MMMMMMMM", 24), Entry("MMMMMMMM", 86)}));
    WriteFile("res/script.RES", script.Build());
    ASSERT_EQ(LoadScript(SCRIPT_FILE_NAME), 1);
    g_bcMyUnit.Set(&m_me);
  }
  void TearDown() override {
    if (Started()) {
      g_bcInGameMenu.Reset();
      g_bcMyUnit.Set(nullptr);
      g_bcScriptTable.Clear();
      m_fonts.Release();
    }
    MenuGlTest::TearDown();
  }
  std::vector<uint32_t> Frame() {
    return MenuGlTest::Frame([] { g_bcInGameMenu.Draw(); });
  }
  // Pixels of the rectangle (inclusive) that pass the colour test.
  template <class Test>
  static int Count(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const uint32_t c = At(px, x, y);
        n += test(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF) ? 1 : 0;
      }
    return n;
  }
  static bool White(int r, int g, int b) { return r > 0xC0 && g > 0xC0 && b > 0xC0; }
  static bool Yellow(int r, int g, int b) { return r > 0xC0 && g > 0xC0 && b < 0x60; }

  UiFontSet m_fonts;
  BCVoUnit m_me;
};
}  // namespace

TEST_F(InGameMenuGlTest, ChoiceDialogShowsItsPageLinesAndChoices) {
  if (!Started()) return;
  g_bcInGameMenu.ChangeMode(IN_GAME_MENU_CHOICE);
  g_bcInGameMenu.RunModal();
  const BCNpcDialog& dialog = *g_bcInGameMenu.GetDialog();
  ASSERT_EQ(dialog.m_bVisible, 1);
  ASSERT_EQ(dialog.GetRowCount(), 2);
  const std::vector<uint32_t> px = Frame();
  const int left = (kW - kDialogW) / 2, top = (kH - kDialogH) / 2;
  EXPECT_EQ(dialog.m_iLeft, left);
  EXPECT_EQ(dialog.m_iTop, top);
  // The picture, centred.
  EXPECT_EQ(At(px, left + 3, top + 3), kDialogColour);
  EXPECT_EQ(At(px, left + kDialogW - 2, top + kDialogH - 2), kDialogColour);
  EXPECT_EQ(At(px, left - 2, top + 3), 0u);

  // The text line at (left + 14, top + 47), white, and no yellow in it.
  const int h = TextHeightIn(g_pDxFonts[6], "A");
  const int w = TextWidthIn(g_pDxFonts[6], "MMMMMMMM");
  ASSERT_GT(h, 0);
  ASSERT_GT(w, 0);
  const int lx = left + 14, ly = top + 47;
  EXPECT_GT(Count(px, lx, ly, lx + w - 1, ly + h - 1, White), w / 4);
  EXPECT_EQ(Count(px, lx, ly, lx + w - 1, ly + h - 1, Yellow), 0);
  // Each choice in yellow on its row: two lines below the text's one.
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const BCTxtButton* row = dialog.GetRow(k);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_iTop, top + 36 + (2 + k) * h);
    EXPECT_GT(Count(px, row->m_iLeft, row->m_iTop, row->m_iRight, row->m_iBottom, Yellow), w / 4);
    EXPECT_EQ(Count(px, row->m_iLeft, row->m_iTop, row->m_iRight, row->m_iBottom, White), 0);
  }
  // Under the last choice the picture shows bare.
  const BCTxtButton* last = dialog.GetRow(1);
  EXPECT_EQ(Count(px, lx, last->m_iBottom + 2, lx + w, last->m_iBottom + h, Yellow), 0);

  // Once the choice closes the menu, nothing is drawn.
  ASSERT_EQ(CloseInGameMenuAfterChoice(), 1);
  g_bcInGameMenu.RunModal();
  const std::vector<uint32_t> closed = Frame();
  EXPECT_EQ(At(closed, left + 3, top + 3), 0u);
}
