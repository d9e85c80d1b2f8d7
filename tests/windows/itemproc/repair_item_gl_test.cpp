// The repair window drawn by OpenGL and read back at fixed pixels: a worn
// sword with used 96 of 100 on the character page carries the
// almost-worn-out marker at its row's top-left corner over its centred
// icon; at 94 of 100 the corner shows the page. Runs under a display
// (scripts/with-display.sh); skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/item_marks.h"
#include "uimgr/ui_layout.h"
#include "windows/itemproc/repair_item_panel.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kLeft = 20, kTop = 10;
constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u;
constexpr uint32_t kSwordColour = 0x00FF00u, kMarkerColour = 0xFF0000u;
constexpr int kSwordId = 40010, kSwordSlot = 7;

class RepairItemGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(12000);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_panel.m_iLeft = kLeft;
    m_panel.m_iTop = kTop;
    m_panel.m_imageOffset[1] = PanelImageOffset{232, 0};
    m_panel.m_imageOffset[2] = PanelImageOffset{232, 300};
    m_panel.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    m_panel.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    m_panel.m_apImages[2] = Picture("back3", 264, 197, kBack3);
    for (int i = 0; i < 3; ++i) m_panel.m_abImageNotOwned[i] = 1;
    m_savedMarker = g_pItemMarkImage[ITEM_MARK_WORN_OUT];
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = Picture("worn", 8, 8, kMarkerColour);
    m_sword = Wear(m_me, kSwordSlot, kSwordId, Picture("sword", 25, 25, kSwordColour));
    m_sword->m_pDef->m_iMaxDurability = 100;
    m_panel.Layout(1);
    m_panel.OpenWith(0);
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    if (Started()) {
      g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_savedMarker;
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
    }
    GlEngineDeviceTest::TearDown();
  }
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteFile("img/" + name + ".tga", WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_panel.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  EquipSlotRect SwordRow() const {
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    const int n = BuildEquipPageTable(EQUIP_TABLE_12000, EquipPageOriginX(&m_panel), EquipPageOriginY(&m_panel),
                                      EQUIP_PAGE_FOR_DRAW, rows);
    for (int i = 0; i < n; ++i)
      if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP && rows[i].iSlot == kSwordSlot) return rows[i];
    ADD_FAILURE() << "no sword row";
    return rows[0];
  }

  BCRepairItemPanel m_panel;
  BCEquipment* m_sword = nullptr;
  BCImage* m_savedMarker = nullptr;
  std::vector<BCImage*> m_pictures;
};

TEST_F(RepairItemGLTest, WornOutMarkerOnTheWornSword) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  g_wMouseX = 0;
  g_wMouseY = 0;
  const EquipSlotRect row = SwordRow();
  const int w = row.iRight - row.iLeft + 1, h = row.iBottom - row.iTop + 1;
  ASSERT_GT(w, 30) << "the corner lies outside the centred icon";
  const int iconX = row.iLeft + (w - 25) / 2, iconY = row.iTop + (h - 25) / 2;

  m_sword->m_iWear = 96;
  const std::vector<uint32_t> worn = Frame();
  EXPECT_EQ(At(worn, row.iLeft, row.iTop), kMarkerColour);
  EXPECT_EQ(At(worn, row.iLeft + 7, row.iTop + 7), kMarkerColour);
  EXPECT_EQ(At(worn, iconX + 12, iconY + 12), kSwordColour);
  EXPECT_EQ(At(worn, row.iLeft + 9, row.iTop + 1), kBack2) << "the marker is 8 pixels wide";

  m_sword->m_iWear = 94;
  const std::vector<uint32_t> fine = Frame();
  EXPECT_EQ(At(fine, row.iLeft, row.iTop), kBack2);
  EXPECT_EQ(At(fine, iconX + 12, iconY + 12), kSwordColour);
}
}  // namespace
