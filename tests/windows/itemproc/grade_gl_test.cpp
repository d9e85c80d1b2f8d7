// The grade-to-item window drawn by OpenGL and read back at fixed pixels:
// right clicks on the bag put the item in its slot and the materials in
// the first free material slots, each icon drawn there over the window's
// body; the OK button's question (text 1502) is drawn as the yes/no box
// over the window. Runs under a display (scripts/with-display.sh); skipped
// without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "objects/equipment_def.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "support/numbered_texts.h"
#include "support/ui_font_set.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_button_callbacks.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/grade_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

// Draws the grade window into an OpenGL back buffer and compares single pixels with flat test
// colours, so a colour names the picture that lies on top at that point. Start() builds the
// device, fonts, layout, world, pictures and bag, in that order; the test then clicks bag cells,
// and after each change Frame() redraws the scene and At() reads it. g_bcUI holds plain pointers
// to the fixture's panel and message box, so TearDown() takes them out before those members die.
// Without a device Start() returns early and the test skips.
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kLeft = 20, kTop = 10;
// back1 is the left part, back2 lies at x 232 and back3 below it at y 300. The input and material
// slots lie over back3, so an empty slot reads back as kBack3.
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u;
constexpr uint32_t kItemColour = 0xFF8000u, kMat9Colour = 0x00FFFFu, kMat8Colour = 0xFFFF00u;
constexpr uint32_t kBoxColour = 0x102040u, kYesColour = 0xFF0000u, kNoColour = 0x00FF00u;
constexpr int kItem = 45000, kMat9 = 48359, kMat8 = 48358;
constexpr int kItemCell = 17, kMat9Cell = 4, kMat8Cell = 5;

class GradeGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    // Everything below needs the device. The test body asks Started() again to skip, and
    // TearDown() asks it to know whether there is anything to undo.
    if (!Started()) return;
    g_iNationCode = 0;
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    ASSERT_TRUE(m_fonts.Create());
    // CellX() and CellY() take their grid from g_uiLayout, so this must run before a click point
    // is worked out.
    InitUILayout();
    StartWorld(12000);
    const int texts[] = {1502};
    InsertNumberedTexts(texts);
    WriteSolid("img/inter/msg_menu/msg_menu.tga", 300, 160, kBoxColour);
    // All three frames of a button share one colour, so the pixel check holds whichever frame the
    // button draws.
    for (int frame = 0; frame < 3; ++frame) {
      WriteSolid("img/inter/common/yes" + std::to_string(frame) + ".tga", 40, 20, kYesColour);
      WriteSolid("img/inter/common/no" + std::to_string(frame) + ".tga", 40, 20, kNoColour);
    }
    m_box.ClearControls();
    g_bcUI.m_pMsgMenu[0] = &m_box;
    BCInvBag& bag = m_me.m_unitPD->m_mainBag;
    ASSERT_EQ(bag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_panel.m_iLeft = kLeft;
    m_panel.m_iTop = kTop;
    m_panel.m_imageOffset[1] = PanelImageOffset{232, 0};
    m_panel.m_imageOffset[2] = PanelImageOffset{232, 300};
    m_panel.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    m_panel.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    m_panel.m_apImages[2] = Picture("back3", 264, 197, kBack3);
    // m_pictures keeps these images and TearDown() deletes them, so the panel is marked as not
    // owning them.
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    // The definitions with their icons (made by wearing, then taken off).
    const struct {
      int id, cell;
      uint32_t colour;
    } items[] = {{kItem, kItemCell, kItemColour}, {kMat9, kMat9Cell, kMat9Colour}, {kMat8, kMat8Cell, kMat8Colour}};
    // Wear() supplies the definition together with its icon. Clearing equipment slot 20 afterwards
    // leaves the definition in g_bcVoDefMgr, where GetDef() finds it for the bag.
    for (const auto& item : items) {
      BCEquipment* worn = Wear(m_me, 20, item.id, Picture("i" + std::to_string(item.id), 25, 25, item.colour));
      static_cast<BCEquipmentDef*>(worn->m_pDef)->m_byProcessFlag = item.id == kItem ? 1 : 0;
      m_me.m_hEquip[20].Set(nullptr);
      uint8_t options[ITEM_OPTION_COUNT] = {};
      CreatureRecord creature = {};
      // The cell's record and the definition placed in the bag are set separately, and both must
      // name the same cell.
      bag.SetCellRecord(item.id, item.cell, uint16_t(item.cell), 1, &creature, 0, 0, 0, options, 0, 0, 0, 0);
      ASSERT_EQ(bag.PutDefAt(g_bcVoDefMgr.GetDef(uint32_t(item.id)), item.cell), 1);
    }
    // The window position and image offsets are set before this, because the slot rectangles it
    // works out are later used as screen pixels.
    m_panel.Layout(1);
    g_bcUI.SetPanel(GRADE2ITEM_PANEL_ID, &m_panel);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(GRADE2ITEM_PANEL_ID, nullptr);
      g_bcUI.m_pMsgMenu[0] = nullptr;
      m_box.ClearControls();
      // The world goes before the pictures its definitions use as icons, and the fonts are
      // released while the base class still has the device.
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
      m_fonts.Release();
    }
    GlEngineDeviceTest::TearDown();
  }
  void WriteSolid(const std::string& path, int w, int h, uint32_t rgb) {
    // Alpha is forced to FF so the pictures are opaque and their colours reach the back buffer
    // unblended.
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), 0xFF000000u | rgb)));
  }
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteSolid("img/" + name + ".tga", w, h, rgb);
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  std::vector<uint32_t> Frame() {
    // Black is none of the test colours, so a spot nothing was drawn on cannot pass for a picture.
    // The menus are drawn after the panel and so cover it.
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_panel.Draw();
    g_bcUI.DrawMessageMenus();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    // Pixels are stored row by row and the alpha byte is dropped: at width 1024, point (10, 2) is
    // index 2058.
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  // Eight cells make a row, so cell 17 is column 1, row 2. The 12 added pixels reach the middle of
  // a 25 pixel icon.
  static int CellX(int cell) { return kLeft + g_uiLayout.grid13.aiColumns[cell % 8] + 12; }
  static int CellY(int cell) { return kTop + g_uiLayout.grid13.aiRows[cell / 8] + 12; }
  static int Cx(const ItemProcRect& r) { return (r.left + r.right) / 2; }
  static int Cy(const ItemProcRect& r) { return (r.top + r.bottom) / 2; }

  UiFontSet m_fonts;
  BCMessageMenu m_box;
  BCGrade2ItemPanel m_panel;
  std::vector<BCImage*> m_pictures;
};

TEST_F(GradeGLTest, ItemAndMaterialsInTheirSlotsAndTheQuestionBox) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  // The window starts at (20, 10), so a pointer at the origin is off it and no hover drawing can
  // disturb the pixels.
  g_wMouseX = 0;
  g_wMouseY = 0;
  const ItemProcRect item = m_panel.m_rcInputSlots[0];
  const std::vector<uint32_t> empty = Frame();
  EXPECT_EQ(At(empty, Cx(item), Cy(item)), kBack3);
  for (const ItemProcRect& r : m_panel.m_rcMaterials) EXPECT_EQ(At(empty, Cx(r), Cy(r)), kBack3);

  // The order matters: 48359 is clicked before 48358 and therefore takes material slot 0, leaving
  // slot 1 for the other.
  for (int cell : {kItemCell, kMat9Cell, kMat8Cell})
    ASSERT_EQ(m_panel.OnRButtonUp(CellX(cell), CellY(cell)), 1) << cell;
  ASSERT_EQ(m_panel.m_inputSlots[0].iItemId, kItem);
  ASSERT_EQ(m_panel.m_materials[0].iItemId, kMat9);
  ASSERT_EQ(m_panel.m_materials[1].iItemId, kMat8);
  const std::vector<uint32_t> filled = Frame();
  EXPECT_EQ(At(filled, Cx(item), Cy(item)), kItemColour);
  const ItemProcRect* m = m_panel.m_rcMaterials;
  EXPECT_EQ(At(filled, m[0].left + 12, m[0].top + 12), kMat9Colour);
  EXPECT_EQ(At(filled, m[1].left + 12, m[1].top + 12), kMat8Colour);
  EXPECT_EQ(At(filled, Cx(m[2]), Cy(m[2])), kBack3) << "the third material slot stays empty";

  // OK asks first: the question box with its yes and no buttons.
  ASSERT_EQ(OnGrade2ItemButton(0, 0, nullptr), 1);
  ASSERT_EQ(m_box.m_iType, MESSAGE_TYPE_YES_NO);
  EXPECT_STREQ(m_box.m_aszLines[0], "text 1502");
  ASSERT_NE(m_box.m_apButtons[0], nullptr);
  ASSERT_NE(m_box.m_apButtons[1], nullptr);
  const std::vector<uint32_t> asked = Frame();
  // Five pixels inside the corner is clear of both the text and the buttons, so the box's own
  // picture shows there.
  EXPECT_EQ(At(asked, m_box.m_iBoxX + 5, m_box.m_iBoxY + 5), kBoxColour);
  const BCButton* yes = m_box.m_apButtons[0];
  const BCButton* no = m_box.m_apButtons[1];
  EXPECT_EQ(At(asked, (yes->m_iLeft + yes->m_iRight) / 2, (yes->m_iTop + yes->m_iBottom) / 2), kYesColour);
  EXPECT_EQ(At(asked, (no->m_iLeft + no->m_iRight) / 2, (no->m_iTop + no->m_iBottom) / 2), kNoColour);
  // The text's ink: bright pixels over the box's own colour.
  int ink = 0;
  for (int y = m_box.m_iBoxY; y < m_box.m_iBoxY + m_box.m_iBoxHeight; ++y)
    for (int x = m_box.m_iBoxX; x < m_box.m_iBoxX + m_box.m_iBoxWidth; ++x) {
      // No flat colour in this test has all three channels above 160 (the box's highest is 0x40,
      // or 64), so what is counted is the text. The limit of 10 pixels leaves room for differences
      // in glyph shapes.
      const uint32_t c = At(asked, x, y);
      ink += (c >> 16 & 0xFF) > 160 && (c >> 8 & 0xFF) > 160 && (c & 0xFF) > 160;
    }
  EXPECT_GT(ink, 10) << "the question's text";
  EXPECT_EQ(At(asked, Cx(item), Cy(item)), kItemColour) << "the window stays drawn beside the box";
}
}  // namespace
