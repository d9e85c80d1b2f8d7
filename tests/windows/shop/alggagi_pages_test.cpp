// The alggagi window's character page for a kemu player on the recording
// device: the player's worn items and, while a kemu carrier is out, the
// carrier's slots on the page below; and the descriptions the pointer over
// either page asks for, recorded at the two box painters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "rules/tables/inv_bag.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "uimgr/ui_layout.h"
#include "windows/shop/alggagi_panel.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/grid_tooltips.h"

namespace {
using namespace equip_page_world;

struct ItemCall {
  int x, y;
  BCVoObject* item;
};
std::vector<ItemCall> g_items;
int g_creatureCalls = 0;

void RecordItem(int x, int y, BCVoObjectDef*, int, int, BCVoObject* item, int, int, int, const uint8_t*, int, int, int,
                int, int, int, int, int) {
  g_items.push_back({x, y, item});
}
void RecordCreature(int, int, BCVoUnitDef*, int, int, int, int64_t, int, int, int) { ++g_creatureCalls; }

class AlggagiPagesTest : public TempDirTest, public EquipPageWorld {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    m_savedNation = g_iNationCode;
    g_iNationCode = 0;
    InitUILayout();
    m_savedSinks = g_gridTooltipSinks;
    g_gridTooltipSinks = {&RecordItem, &RecordCreature};
    StartWorld(14000);
    ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
    m_win.m_iLeft = kWindowX;
    m_win.m_iTop = kWindowY;
    m_win.m_imageOffset[1] = PanelImageOffset{kPictureX, kPictureY};
    m_win.m_bVisible = 1;
  }
  void TearDown() override {
    m_win.m_bVisible = 0;
    StopWorld();
    for (BCImage* icon : m_icons) delete icon;
    g_gridTooltipSinks = m_savedSinks;
    if (g_pD3DDevice) {
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
    g_iNationCode = m_savedNation;
    TempDirTest::TearDown();
  }
  BCImage* Icon() {
    auto* icon = new BCImage;
    EXPECT_EQ(icon->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_icons.push_back(icon);
    return icon;
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // How many quads the last Draw drew with the picture.
  int DrawsOf(const BCImage* picture) {
    GfxTexture* t = picture->GetFrameTexture(0);
    int n = 0;
    for (const auto& draw : Device()->Draws())
      if (draw.textures[0] == t) ++n;
    return n;
  }
  void Draw() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    m_win.Draw();
  }
  void HoverAt(int x, int y) {
    g_items.clear();
    g_creatureCalls = 0;
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
    m_win.DrawTooltip();
  }

  BCAlggagiPanel m_win;
  int m_savedNation = 0;
  GridTooltipSinks m_savedSinks{};
  std::vector<BCImage*> m_icons;
};

// A kemu carrier out beside the kemu player: the carrier's worn item and
// body part are drawn on its page whether or not the page's picture loaded
// (the sample folder has none), and the pointer on either page describes
// the item there, centred on its slot. A companion of another family, or
// one that is not out, has no page here.
TEST_F(AlggagiPagesTest, TheKemuCarriersSlotsAreDrawnAndDescribedBelowThePlayersPage) {
  BCImage* sword = Icon();
  BCImage* saddle = Icon();
  BCImage* part = Icon();
  BCEquipment* worn = Wear(m_me, 0, 40100, sword);
  BCVoUnit* kemu = BringCompanion(14300);
  BCEquipment* onKemu = Wear(*kemu, 18, 40118, saddle);
  WearPart(*kemu, 2, 30102, part);

  Draw();
  EXPECT_EQ(DrawsOf(sword), 1);
  EXPECT_EQ(DrawsOf(saddle), 1);
  EXPECT_EQ(DrawsOf(part), 1);

  // The player's slot 0 (25, 110 .. 74, 181 of the page) and the carrier's
  // slot 18 (25, 28 .. 50, 101 of its page, 300 below).
  const int cy = kPageY + 300;
  HoverAt(kPageX + 30, kPageY + 120);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, worn);
  EXPECT_EQ(g_items[0].x, kPageX + (25 + 74) / 2);
  EXPECT_EQ(g_items[0].y, kPageY + (110 + 181) / 2);
  HoverAt(kPageX + 30, cy + 40);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, onKemu);
  EXPECT_EQ(g_items[0].x, kPageX + (25 + 50) / 2);
  EXPECT_EQ(g_items[0].y, cy + (28 + 101) / 2);
  EXPECT_EQ(g_creatureCalls, 0) << "the saddle carries no creature";

  struct Case {
    int kind, out;
  } cases[] = {{12100, 1}, {14300, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "companion " << c.kind << " out " << c.out);
    kemu->m_iDefId = c.kind;
    m_me.SetHasCompanion(c.out);
    Draw();
    EXPECT_EQ(DrawsOf(sword), 1);
    EXPECT_EQ(DrawsOf(saddle), 0);
    HoverAt(kPageX + 30, cy + 40);
    EXPECT_TRUE(g_items.empty());
  }
}

}  // namespace
