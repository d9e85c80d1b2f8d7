// The gift popup's item picture and the listing rows' definition values on
// the recording device: an item gift shows its definition's icon centred in
// the 77-pixel cell, a kind-20 gift of item 1 the coin picture, and a gift
// whose item the files do not hold, a money gift or a popup without the
// player shows none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/quad_recording_device.h"
#include "ui/panel.h"
#include "uimgr/input/ui_locks.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/gift_popup.h"
#include "windows/trade/listing_row.h"

namespace {

using namespace equip_page_world;

// The popup stands away from the screen origin, so an expected corner is this point plus an offset
// in the popup. A 2 x 3 item at offset 31, 86 must be drawn at 167, 150.
constexpr int kPopupX = 136, kPopupY = 64;

// Each test fills the one popup with a raw gift record, draws it on the recording device and looks
// for quads that carry a given icon's texture. Every icon is its own image, so the texture alone
// tells the item, the coin and the background apart.
class GiftPopupIconTest : public ::testing::Test, public EquipPageWorld {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The factory has to be set before the device is created, because Draw and Corners cast
    // g_pD3DDevice to QuadRecordingDevice without a check.
    GfxSetApiFactory(&MakeQuadRecordingApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    ASSERT_EQ(GfxCreateSharedQuadBuffers(), 1);
    CreateUILocks();
    m_saved = g_giftPopupPictures;
    m_background = Icon();
    g_giftPopupPictures = {m_background, m_background};
    m_def.iPanelId = 1;
    m_def.x = kPopupX;
    m_def.y = kPopupY;
    m_def.iWidth = 600;
    m_def.iHeight = 325;
    m_popup.Init(&m_def, 0);
  }
  void TearDown() override {
    StopWorld();
    // The global pictures point at an icon from m_icons, so they are put back before the icons are
    // deleted.
    g_giftPopupPictures = m_saved;
    DeleteUILocks();
    for (BCImage* icon : m_icons) delete icon;
    if (g_pD3DDevice) {
      // The texture stages and stream 0 are unbound while the device still exists, ahead of the
      // release of the shared buffers and the device itself.
      for (uint32_t s = 0; s < GFX_MAX_STAGES; ++s) GfxSetTexture(s, nullptr, 1);
      g_pD3DDevice->SetStreamSource(0, nullptr, 0, 0);
    }
    GfxReleaseSharedQuadBuffers();
    GfxSafeRelease(g_pD3DDevice);
    GfxSafeRelease(g_pDirect3D);
  }
  BCImage* Icon() {
    auto* icon = new BCImage;
    EXPECT_EQ(icon->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_icons.push_back(icon);
    return icon;
  }
  // The size is given in grid cells, not pixels. At 25 pixels a cell, 2 x 3 makes the 50 x 75
  // picture of the centring sums below.
  IconEquipDef* Define(int id, BCImage* icon, int wide, int high) {
    auto* def = new IconEquipDef(id, icon);
    def->m_byCellWidth = uint8_t(wide);
    def->m_byCellHeight = uint8_t(high);
    EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    m_defs.push_back(def);
    return def;
  }
  // The kind is byte 21 and the item id the four bytes from 23. That offset is not aligned for an
  // int32_t, hence the memcpy. The other bytes stay zero.
  void Show(int kind, int32_t itemId) {
    uint8_t record[GIFT_RECORD_SIZE] = {};
    record[21] = uint8_t(kind);
    std::memcpy(record + 23, &itemId, 4);
    m_popup.Fill(record, "");
  }
  // Returns the top-left corner of each quad drawn with the picture's first frame, in draw order.
  // Draw i is matched with vertex entry i. Adding 0.5 before the cast rounds to the nearest pixel,
  // so 166.6 becomes 167 and not 166.
  std::vector<std::pair<int, int>> Corners(const BCImage* picture) {
    auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
    std::vector<std::pair<int, int>> out;
    GfxTexture* t = picture->GetFrameTexture(0);
    const auto& draws = device->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (draws[i].textures[0] == t) {
        const RecordedQuad q = QuadBounds(device->m_vertices[i]);
        out.push_back({int(q.x0 + 0.5f), int(q.y0 + 0.5f)});
      }
    return out;
  }
  // The draws and the vertices are cleared together, since Corners pairs them by index and a
  // leftover entry in either would shift the pairs.
  void Draw() {
    auto* device = static_cast<QuadRecordingDevice*>(g_pD3DDevice);
    device->ClearRecord();
    device->m_vertices.clear();
    m_popup.Draw();
  }

  GiftPopupPictures m_saved;
  BCImage* m_background = nullptr;
  std::vector<BCImage*> m_icons;
  PanelDef m_def;
  BCGiftPanelPanel m_popup;
};

TEST_F(GiftPopupIconTest, TheGiftsPictureStandsCentredInItsCell) {
  StartWorld(10000);
  BCImage* sword = Icon();
  BCImage* coin = Icon();
  Define(41000, sword, 2, 3);
  // The coin picture belongs to definition 49983, although the gift record names item 1.
  Define(49983, coin, 1, 1);
  const struct Case {
    const char* what;
    int kind;
    int32_t itemId;
    const BCImage* icon;
    int x, y;  // the expected corner, relative to the popup
  } cases[] = {
      // 18 + (77 - 50) / 2 = 31, 85 + (77 - 75) / 2 = 86.
      {"a 2 x 3 item", 1, 41000, sword, 31, 86},
      {"a market purchase of the same item", 24, 41000, sword, 31, 86},
      // 18 + 26, 85 + 26.
      {"a kind-20 gift of item 1 shows the coin", 20, 1, coin, 44, 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind, c.itemId);
    Draw();
    const auto at = Corners(c.icon);
    // Exactly one quad is required: a second picture at another place would fail here.
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], std::make_pair(kPopupX + c.x, kPopupY + c.y));
    // Fill leaves a visible popup unchanged, so without this the next case would still show the
    // previous gift.
    m_popup.m_bVisible = 0;
  }
}

TEST_F(GiftPopupIconTest, NoPictureWithoutAnItemItsDefinitionOrThePlayer) {
  StartWorld(10000);
  BCImage* sword = Icon();
  BCImage* coin = Icon();
  // Both pictures are available, so an empty result comes from the choice made for the gift and
  // not from a missing definition. The kind-20 case even names the sword's own id.
  Define(41000, sword, 1, 1);
  Define(49983, coin, 1, 1);
  const struct Case {
    const char* what;
    int kind;
    int32_t itemId;
  } cases[] = {
      {"a money gift", 1, 0},
      {"an item the files do not hold", 1, 41999},
      {"a kind-20 gift of another item", 20, 41000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.kind, c.itemId);
    Draw();
    EXPECT_TRUE(Corners(sword).empty());
    EXPECT_TRUE(Corners(coin).empty());
    EXPECT_EQ(Corners(m_background).size(), 1u) << "the background still draws";
    m_popup.m_bVisible = 0;
  }
  // The gift that follows names a defined item, so the absent player is the only reason left for
  // showing no picture.
  g_bcMyUnit.Reset();
  Show(1, 41000);
  Draw();
  EXPECT_TRUE(Corners(sword).empty()) << "without the player only the background and sender";
  EXPECT_EQ(Corners(m_background).size(), 1u);
}

TEST_F(GiftPopupIconTest, ARowsFactsComeFromItsDefinition) {
  // The values set below all differ, so two facts read from each other's fields would fail the
  // test.
  IconEquipDef* def = Define(41000, nullptr, 1, 1);
  def->m_pszName = "Sword<br>of the road";
  def->m_iClassMask = 5;
  def->m_iRequiredLevel = 40;
  def->m_iBaseStatA = 17;
  def->m_iMaxDurability = 900;
  def->m_iItemClass = 3;
  def->m_iTradeValue = 4;
  RowItemFacts facts;
  ASSERT_TRUE(ReadRowItemFacts(def, &facts));
  EXPECT_STREQ(facts.name, "Sword<br>of the road");
  EXPECT_EQ(facts.classMask, 5);
  EXPECT_EQ(facts.level, 40);
  EXPECT_EQ(facts.defence, 17);
  EXPECT_EQ(facts.durability, 900);
  EXPECT_EQ(facts.itemClass, 3);
  EXPECT_EQ(facts.tradeValue, 4);
  EXPECT_FALSE(facts.hasAttack) << "no projectile record: no attack range";
  EXPECT_FALSE(ReadRowItemFacts(nullptr, &facts));
}

TEST(ListingIconBodyType, TheSameIconOnEveryBodyForTheFixedGroup) {
  EXPECT_EQ(ListingIconBodyType(42624, 3), 0);
  EXPECT_EQ(ListingIconBodyType(47944, 2), 0);
  // An id outside the group gets its body type back unchanged.
  EXPECT_EQ(ListingIconBodyType(41000, 3), 3);
}

}  // namespace
