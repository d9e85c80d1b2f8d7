// The alggagi window drawn by OpenGL, opened the way its NPC action opens
// it (the UI manager's alggagi opener), and read back at fixed pixels: its
// three pictures, a kemu player's worn item and its kemu carrier's page
// below, the button, a bag item in its cell and, once picked and dropped,
// in the first slot. Runs under a display (scripts/with-display.sh);
// skipped without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "support/bag_format_writer.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/panel_def.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/shop/alggagi_panel.h"
#include "windows/trade/equip_page_world.h"

namespace {
using namespace equip_page_world;

constexpr int kScreenW = 800, kScreenH = 600;
constexpr uint32_t kBag = 0x503020u, kPage = 0x404040u, kSlots = 0x206040u, kKemuFrame = 0x203050u;
constexpr uint32_t kButton = 0x3070B0u, kSword = 0xFF0000u, kSaddle = 0x00FF00u, kStone = 0xFFFF00u;
constexpr int kStoneId = 48050;  // goes into the first slot
constexpr int kNpc = 18303;
// The window at (20, 10): the bag picture at its corner, the character page
// 240 to the right, the slots' picture beside the page.
constexpr int kX = 20, kY = 10, kPageDX = 240, kSlotsDX = 510;

class AlggagiWindowGLTest : public GlEngineDeviceTest, public EquipPageWorld {
 protected:
  void Start() {
    StartDevice(kScreenW, kScreenH);
    if (!Started()) return;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(14000);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    Solid("img/bag.tga", 232, 490, kBag);
    Solid("img/page.tga", 260, 300, kPage);
    Solid("img/slots.tga", 120, 130, kSlots);
    Solid("img/inter/inv/s_kemu_iven1.tga", 230, 120, kKemuFrame);
    for (const char* button : {"img/inter/common/menu_x", "img/inter/al/alggagi_ok", "img/inter/common/cancel"})
      for (int f = 0; f < 3; ++f) Solid(std::string(button) + std::to_string(f) + ".tga", 48, 20, kButton);
    m_def.iPanelId = ALGGAGI_PANEL_INDEX;
    m_def.x = kX;
    m_def.y = kY;
    m_def.iWidth = 500;
    m_def.iHeight = 490;
    m_def.imageOffset[1] = PanelImageOffset{kPageDX, 0};
    m_def.imageOffset[2] = PanelImageOffset{kSlotsDX, 0};
    m_def.pszImage[0] = ".\\img\\bag.tga";
    m_def.pszImage[1] = ".\\img\\page.tga";
    m_def.pszImage[2] = ".\\img\\slots.tga";
    ASSERT_EQ(m_win.Init(&m_def, 0), 1);
    g_bcUI.SetPanel(ALGGAGI_PANEL_INDEX, &m_win);
  }
  void TearDown() override {
    if (Started()) {
      g_bcUI.SetPanel(ALGGAGI_PANEL_INDEX, nullptr);
      m_win.Close();
      m_win.Release();
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
      g_iNationCode = m_savedNation;
    }
    GlEngineDeviceTest::TearDown();
  }
  void Solid(const std::string& path, int w, int h, uint32_t rgb) {
    WriteFile(path, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
  }
  BCImage* Icon(const std::string& name, int w, int h, uint32_t rgb) {
    Solid("img/" + name + ".tga", w, h, rgb);
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  // A one-cell item of the bag with its own icon, in cell 0.
  void PutStoneInTheBag() {
    auto* def = new IconEquipDef(kStoneId, Icon("stone", 25, 25, kStone));
    def->m_byInventory = 1;
    def->m_byCellWidth = 1;
    def->m_byCellHeight = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(kStoneId)), 1);
    m_defs.push_back(def);
    BagRecordFixtureEntry e;
    e.cellPlusOne = 1;
    e.defId = uint16_t(kStoneId);
    e.anchor = 0;
    e.flags = BAG_REC_COUNT;
    e.count = 1;
    const std::string bytes = WriteBagRecordList({e});
    ASSERT_GT(
        m_me.m_unitPD->m_mainBag.LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  std::vector<uint32_t> Frame() {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    m_win.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }

  int m_savedNation = 0;
  PanelDef m_def;
  BCAlggagiPanel m_win;
  std::vector<BCImage*> m_pictures;
};

TEST_F(AlggagiWindowGLTest, OpenedByItsOpenerItShowsThePagesTheButtonAndAStoneMovedIntoTheFirstSlot) {
  Start();
  if (!Started()) GTEST_SKIP() << "no OpenGL device";
  Wear(m_me, 0, 40100, Icon("sword", 25, 25, kSword));
  BCVoUnit* kemu = BringCompanion(14300);
  Wear(*kemu, 18, 40118, Icon("saddle", 25, 25, kSaddle));
  PutStoneInTheBag();

  g_bcUI.OpenAlggagiPanel(kNpc);
  ASSERT_EQ(m_win.m_bVisible, 1);
  const int pageX = kX + kPageDX, pageY = kY, slotsX = kX + kSlotsDX, slotsY = kY;
  const int kemuY = pageY + g_uiLayout.aiPair[1];
  // The first cell of the main bag, from the layout's grid.
  const int cellX = kX + g_uiLayout.grid13.aiColumns[0] + 12, cellY = kY + g_uiLayout.grid13.aiRows[0] + 12;

  std::vector<uint32_t> px = Frame();
  EXPECT_EQ(At(px, kX + 3, kY + 480), kBag);
  EXPECT_EQ(At(px, pageX + 130, pageY + 250), kPage);
  EXPECT_EQ(At(px, slotsX + 110, slotsY + 120), kSlots);
  EXPECT_EQ(At(px, pageX + 220, kemuY + 110), kKemuFrame) << "the kemu page's picture";
  // The sword at the centre of the player's slot 0 (25, 110 .. 74, 181),
  // the saddle at the centre of the carrier's slot 18 (25, 28 .. 50, 101).
  EXPECT_EQ(At(px, pageX + 49, pageY + 145), kSword);
  EXPECT_EQ(At(px, pageX + 37, kemuY + 64), kSaddle);
  // The alggagi button at (18, 63) of the slots' picture.
  EXPECT_EQ(At(px, slotsX + 18 + 24, slotsY + 63 + 10), kButton);
  EXPECT_EQ(At(px, cellX, cellY), kStone);
  // The first slot (20, 18 .. 58, 56) shows its picture while empty.
  const int slotX = slotsX + (20 + 58) / 2, slotY = slotsY + (18 + 56) / 2;
  EXPECT_EQ(At(px, slotX, slotY), kSlots);

  // Picked from the bag and dropped on the first slot: the stone's icon is
  // centred in the slot and its cell is empty.
  m_win.OnLButtonUp(cellX, cellY);
  ASSERT_EQ(m_win.m_picked.iItemId, kStoneId);
  m_win.OnLButtonUp(slotX, slotY);
  ASSERT_EQ(m_win.m_slot[0].iItemId, kStoneId);
  px = Frame();
  const int left = slotsX + 20 + (58 - 20 - 25 + 1) / 2, top = slotsY + 18 + (56 - 18 - 25 + 1) / 2;
  EXPECT_EQ(At(px, left, top), kStone);
  EXPECT_EQ(At(px, left + 24, top + 24), kStone);
  EXPECT_EQ(At(px, left - 1, top + 12), kSlots);
  EXPECT_EQ(At(px, left + 25, top + 12), kSlots);
}

}  // namespace
