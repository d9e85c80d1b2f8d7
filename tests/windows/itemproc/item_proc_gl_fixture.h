// What the item-processing windows' OpenGL tests share: a real device, the
// UI layout, the player with an empty main bag, solid pictures written as
// files and loaded, a window placed with its three backgrounds, a frame of
// one window read back, and the colour at a pixel.
// Runs under a display (scripts/with-display.sh); a test skips without one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "platform/gfx/gfx_device.h"
#include "rules/tables/inv_bag.h"
#include "support/gl_engine_device.h"
#include "support/image_file_writer.h"
#include "ui/input_box_pictures.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/equip_page_world.h"

class ItemProcGLTest : public GlEngineDeviceTest, public equip_page_world::EquipPageWorld {
 protected:
  // The three backgrounds' colours of PlaceWindow.
  static constexpr uint32_t kBack1 = 0x404040u, kBack2 = 0x303060u, kBack3 = 0x603030u;

  // The device, the layout of the first edition and the player of the
  // kind with an empty main bag; false (the test then skips) without a
  // device.
  bool StartScene(int playerKind = 12000, int screenW = 800, int screenH = 600) {
    StartDevice(uint32_t(screenW), uint32_t(screenH));
    if (!Started()) return false;
    g_iNationCode = 0;
    InitUILayout();
    StartWorld(playerKind);
    EXPECT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    return true;
  }
  void TearDown() override {
    if (Started()) {
      g_pRedTex = g_pBlueTex = nullptr;
      g_pMoneyInputImage = nullptr;
      StopWorld();
      for (BCImage* picture : m_pictures) delete picture;
      m_pictures.clear();
    }
    GlEngineDeviceTest::TearDown();
  }

  // A w x h picture of one colour, written under img/ and loaded; the
  // fixture frees it.
  BCImage* Picture(const std::string& name, int w, int h, uint32_t rgb) {
    WriteFile("img/" + name + ".tga", WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF000000u | rgb)));
    auto* picture = new BCImage;
    EXPECT_EQ(picture->Load((".\\img\\" + name + ".tga").c_str(), GFX_POOL_MANAGED), 1);
    m_pictures.push_back(picture);
    return picture;
  }
  // The window at (left, top) with the base's three backgrounds: the bag
  // copy (232 x 497), the class page at +232 (264 x 300) and the window's
  // own part below it (264 x 197, or as wide as given), in kBack1 to kBack3.
  void PlaceWindow(BCPanel& window, int left, int top, int ownPartW = 264) {
    window.m_iLeft = left;
    window.m_iTop = top;
    window.m_imageOffset[1] = PanelImageOffset{232, 0};
    window.m_imageOffset[2] = PanelImageOffset{232, 300};
    window.m_apImages[0] = Picture("back1", 232, 497, kBack1);
    window.m_apImages[1] = Picture("back2", 264, 300, kBack2);
    window.m_apImages[2] = Picture("back3", ownPartW, 197, kBack3);
    for (int i = 0; i < 3; ++i) window.m_abImageNotOwned[i] = 1;
  }
  // The footprint pictures of a held item: blue over free cells, red
  // where it leaves the grid or covers another item.
  void UseFootprintPictures() {
    g_pRedTex = Picture("red", 4, 4, 0xFF0000u);
    g_pBlueTex = Picture("blue", 4, 4, 0x0000FFu);
  }
  // A definition of the id with an icon of its own (made by wearing it in
  // slot 20, then taking it off).
  equip_page_world::IconEquipDef* DefineItem(int id, int iconW, int iconH, uint32_t rgb,
                                             const equip_page_world::WornSpec& spec = {}) {
    BCEquipment* worn = Wear(m_me, 20, id, Picture("i" + std::to_string(id), iconW, iconH, rgb), spec);
    m_me.m_hEquip[20].Set(nullptr);
    return static_cast<equip_page_world::IconEquipDef*>(worn->m_pDef);
  }
  // One frame holding only the window's Draw, read back.
  std::vector<uint32_t> Frame(BCPanel& window) {
    m_dev->Clear(0, nullptr, GFX_CLEAR_TARGET | GFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    EXPECT_EQ(m_dev->BeginScene(), GFX_OK);
    window.Draw();
    EXPECT_EQ(m_dev->EndScene(), GFX_OK);
    return ReadBackBuffer();
  }
  uint32_t At(const std::vector<uint32_t>& px, int x, int y) const {
    return px[size_t(y) * m_width + size_t(x)] & 0xFFFFFFu;
  }
  static int R(uint32_t c) { return int(c >> 16 & 0xFF); }
  static int G(uint32_t c) { return int(c >> 8 & 0xFF); }
  static int B(uint32_t c) { return int(c & 0xFF); }
  // The centre of a main-bag cell of a window at (left, top).
  static int CellX(int left, int cell) { return left + g_uiLayout.grid13.aiColumns[cell % INV_BAG_COLUMNS] + 12; }
  static int CellY(int top, int cell) { return top + g_uiLayout.grid13.aiRows[cell / INV_BAG_COLUMNS] + 12; }

  std::vector<BCImage*> m_pictures;
};
