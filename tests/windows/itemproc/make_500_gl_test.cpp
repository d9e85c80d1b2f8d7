// The make-500 window's grade chooser drawn by OpenGL and read back at fixed
// pixels: the chooser's picture over the window with the preselected row's
// text (1500) in it, then a first Escape leaving the window alone and a
// second one leaving nothing. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "item_proc_gl_fixture.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "ui/input_box_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/make_500_item_panels.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
// Its channels 0x20, 0x60 and 0x20 all lie below the 0xC0 limit in BrightIn, so the chooser's
// picture can never be counted as text.
constexpr uint32_t kChooser = 0x206020u;
const char kGulim[] = "\xB1\xBC\xB8\xB2";
constexpr int kGrade400 = 41004, kGrade500 = 41005;

class Make500GLTest : public ItemProcGLTest {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    g_pTextureFonts[6] = new BCTextureFont(kGulim, 9, 0);
    ASSERT_EQ(g_pTextureFonts[6]->CreateDeviceObjects(m_dev, 1024, 64), GFX_OK);
    g_bcTextList.Init(2000);
    // The strings are all built before the first Insert: a later push_back may reallocate the
    // vector and leave earlier c_str() pointers dangling. Being a member, m_texts also keeps the
    // characters alive until the fixture goes.
    for (int id = 1767; id <= 1777; ++id) {
      m_texts.push_back("grade " + std::to_string(id));
    }
    for (int id = 1767; id <= 1777; ++id) g_bcTextList.Insert(id, m_texts[size_t(id - 1767)].c_str());
    g_pSelectListPanelImage = Picture("chooser", 230, 117, kChooser);
    PlaceWindow(m_panel, kLeft, kTop);
    UseFootprintPictures();
    m_panel.Layout(1);
    m_panel.SetupGradeBox();
    // Only 400 and 500 get definitions, and 500 ends the chain with 0. The test still expects 1500
    // to be preselected, so the chooser's rows must not depend on each target having a definition.
    for (auto [id, grade, next] : {std::tuple{kGrade400, 400, kGrade500}, std::tuple{kGrade500, 500, 0}}) {
      auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
      def->m_iDefId = id;
      def->m_iRequiredLevel = grade;
      def->m_iNextGradeDefId = next;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    }
    m_panel.OpenAt(0, 0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  // The font was made by Start, so it is deleted only when the device started, and before the base
  // class tears down. The pictures are just detached here by clearing their globals.
  void TearDown() override {
    if (Started()) {
      g_pRedTex = g_pBlueTex = nullptr;
      g_pSelectListPanelImage = nullptr;
      delete g_pTextureFonts[6];
      g_pTextureFonts[6] = nullptr;
    }
    ItemProcGLTest::TearDown();
  }
  std::vector<uint32_t> Frame() { return ItemProcGLTest::Frame(m_panel); }
  // The bright (text) pixels in a band of the frame.
  int BrightIn(const std::vector<uint32_t>& px, int left, int top, int right, int bottom) const {
    // The right and bottom edges are exclusive. A pixel counts only if all three channels exceed
    // 0xC0: 0xFFFFFF counts, 0x206020 does not. The channels get the same limit, so their order in
    // the word does not matter.
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const uint32_t c = At(px, x, y);
        if ((c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0) ++n;
      }
    return n;
  }

  BCMake500ItemPanel m_panel;
  std::vector<std::string> m_texts;
};

TEST_F(Make500GLTest, ChooserOverTheWindowWith1500PreselectedAndEscapeTwice) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // The pointer is parked in the screen corner, outside the window, which starts at (20, 10).
  g_wMouseX = 0;
  g_wMouseY = 0;
  // The slots are filled directly, with no item in the bag; the 9 is the grade item's bag cell.
  m_panel.m_mainSlot = {49135, 0, 0, 0};
  m_panel.m_inputSlots[0] = {kGrade400, 0, 9, 0};
  ASSERT_EQ(m_panel.OnFastButton(), 1);
  ASSERT_EQ(m_panel.GetChosenGrade(), 1500);
  // This points into the grade box and is no copy: left, top, right, bottom. It is read again
  // after the chooser has closed.
  const int* box = m_panel.m_gradeBox.m_aiBoxRect;
  ASSERT_GT(box[2], box[0]);
  // The chooser's row text, where the list shows its selected row.
  const int textLeft = box[0] + 67, textTop = box[1] + 58;
  const int outsideX = kLeft + 5, outsideY = kTop + 5;  // window image 1, away from the chooser
  // The sample point (25, 15) has to miss the chooser, otherwise the later checks that the window
  // stays would be reading the chooser's pixels.
  ASSERT_FALSE(outsideX >= box[0] && outsideX <= box[2] && outsideY >= box[1] && outsideY <= box[3]);

  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(At(px, box[0] + 5, box[1] + 5), kChooser) << "the chooser's picture";
  EXPECT_EQ(At(px, outsideX, outsideY), kBack1) << "the window beside it";
  // The band is 120 by 14 pixels. A lower bound of 10 bright ones proves that text is there
  // without tying the test to exact glyph shapes.
  const int selectedText = BrightIn(px, textLeft, textTop, textLeft + 120, textTop + 14);
  EXPECT_GT(selectedText, 10) << "the preselected row's text";
  EXPECT_EQ(BrightIn(px, box[0] + 2, box[1] + 2, box[0] + 60, box[1] + 40), 0) << "no text elsewhere";

  // Nothing selected: the chooser shows no row text there.
  m_panel.m_gradeBox.m_list.ClearItems();
  px = Frame();
  EXPECT_EQ(BrightIn(px, textLeft, textTop, textLeft + 120, textTop + 14), 0);
  // The list was just emptied, so the fast button is pressed once more before the Escape checks.
  ASSERT_EQ(m_panel.OnFastButton(), 1);

  m_panel.CloseTopmost();
  px = Frame();
  // Only a difference is asked for, because whatever the window itself draws at this spot now
  // shows through.
  EXPECT_NE(At(px, box[0] + 5, box[1] + 5), kChooser) << "the first Escape closes the chooser";
  EXPECT_EQ(At(px, outsideX, outsideY), kBack1) << "the window stays";
  m_panel.CloseTopmost();
  px = Frame();
  EXPECT_EQ(At(px, outsideX, outsideY), 0u) << "the second Escape closes the window";
}
}  // namespace
