// The cash shop's character and companion pages on the recording device:
// icons only on the character page, the two-handed repeat, the meca
// companion's worn-out marker at 95 % and not at 94 % nor for class 24,
// and no companion page for kind 13000.
#include "windows/trade/cash_shop_pages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "ui/item_marks.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"

namespace {

using namespace equip_page_world;

// The counter rises towards the full value, and a part is marked from 95 % of it. 190 of 200 is
// exactly 95 % and is marked, while 189 is 94.5 % and is not, so the share must not be rounded up.
// A full value of 0 or below never marks, which also keeps it out of any division, and class 24 is
// exempt even at 100 of 100.
TEST(CashPageWornOut, NinetyFivePercentMarksNinetyFourDoesNot) {
  struct Row {
    int counter, full, itemClass;
    bool marked;
  } rows[] = {{95, 100, 0, true},  {94, 100, 0, false},  {100, 100, 24, false},  {95, 0, 0, false},
              {190, 200, 3, true}, {189, 200, 3, false}, {1000, 1000, 23, true}, {5, -1, 0, false}};
  for (const Row& r : rows)
    EXPECT_EQ(IsCashPageWornOut(r.counter, r.full, r.itemClass), r.marked) << r.counter << "/" << r.full;
}

class CashShopPagesTest : public TempDirTest, public EquipPageWorld {
 protected:
  // The order matters here: the video driver is chosen and the recording factory installed before
  // the device is created. Device() casts the global device without a check, so a device from
  // another factory would break every test of this class.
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
    // The marker picture is a global shared with other tests. It is replaced by a picture of this
    // fixture's own, so that Corners can recognise its texture, and the old pointer is kept for
    // TearDown.
    m_savedMark = g_pItemMarkImage[ITEM_MARK_WORN_OUT];
    m_mark = Icon();
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_mark;
  }
  void TearDown() override {
    // The global gets its old picture back before the icons are deleted, because m_mark is one of
    // them and the global would otherwise point at freed memory.
    g_pItemMarkImage[ITEM_MARK_WORN_OUT] = m_savedMark;
    StopWorld();
    m_frame.Release();
    for (BCImage* icon : m_icons) delete icon;
    // A failed assertion in SetUp can end it before there is a device, so the unbinding is skipped
    // then. Otherwise the stages and stream 0 are emptied before the shared buffers and the device
    // are released.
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
  // Each call makes a separate image with a texture of its own, which is how Corners tells one
  // worn item from another. The fixture owns the image through m_icons, so callers must not delete
  // it.
  BCImage* Icon() {
    auto* icon = new BCImage;
    EXPECT_EQ(icon->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_icons.push_back(icon);
    return icon;
  }
  // A loaded frame for the companion page, without a file.
  void FrameLoaded() {
    // This picture goes to the frame object and not into m_icons, so the icon loop in TearDown
    // does not delete it a second time.
    auto* picture = new BCImage;
    ASSERT_EQ(picture->CreateBlank(8, 8, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_frame.m_pCompanionFrame = picture;
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Gives the top left corner of each quad drawn with the picture's first frame on stage 0, in
  // drawing order. Draw i is paired with vertex set i. The added 0.5 undoes the half-pixel shift
  // of the quads: a corner recorded at 99.5 comes back as 100.
  std::vector<std::pair<int, int>> Corners(const BCImage* picture) {
    std::vector<std::pair<int, int>> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size(); ++i)
      if (t && draws[i].textures[0] == t) {
        const RecordedQuad q = QuadBounds(Device()->m_vertices[i]);
        out.push_back({int(q.x0 + 0.5f), int(q.y0 + 0.5f)});
      }
    return out;
  }
  void Draw() {
    // Both records are emptied together, since Corners pairs them by index and a leftover in one
    // would shift every match.
    Device()->ClearRecord();
    Device()->m_vertices.clear();
    DrawCashShopPages(&m_window, &m_frame, &m_me);
  }
  // The first equipment row of a table at an origin.
  static EquipSlotRect FirstEquipRow(EquipTableKind kind, int x, int y) {
    // The tests take slot and box from the same table builder the page draws with, so they hold no
    // coordinates of their own. A table without an equipment row is reported by ADD_FAILURE, as a
    // fatal ASSERT cannot be used in a function that returns a value.
    EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
    const int n = BuildEquipPageTable(kind, x, y, EQUIP_PAGE_FOR_DRAW, rows);
    for (int i = 0; i < n; ++i)
      if (rows[i].bySource == EQUIP_PAGE_ROW_EQUIP) return rows[i];
    ADD_FAILURE() << "no equipment row";
    return rows[0];
  }

  BCCompanionFrame m_frame;
  std::vector<BCImage*> m_icons;
  BCImage* m_mark = nullptr;
  BCImage* m_savedMark = nullptr;
  int m_savedNation = 0;
};

TEST_F(CashShopPagesTest, TheMecaCompanionMarksAlmostWornOutParts) {
  StartWorld(10000);
  BCVoUnit* meca = BringCompanion(10003);
  FrameLoaded();
  const EquipSlotRect row = FirstEquipRow(EQUIP_TABLE_MECA, kPageX, CompanionPageOriginY(&m_window));
  struct Case {
    int counter, itemClass;
    bool marked;
  } cases[] = {{95, 0, true}, {94, 0, false}, {100, 24, false}};
  int id = 40500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    // Every round puts a new part with a new id and icon into the same slot, so the marker seen
    // belongs to this round's counter and class.
    BCEquipment* part = Wear(*meca, row.iSlot, id++, Icon());
    auto* def = static_cast<BCEquipmentDef*>(part->m_pDef);
    def->m_iMaxDurability = 100;
    def->m_iItemClass = c.itemClass;
    part->SetDurability(c.counter);
    Draw();
    const auto marks = Corners(m_mark);
    if (c.marked) {
      ASSERT_EQ(marks.size(), 1u);
      // The marker sits on the top left corner of the slot's box itself; it is not centred the way
      // an icon is.
      EXPECT_EQ(marks[0], std::make_pair(row.iLeft, row.iTop));
    } else {
      EXPECT_TRUE(marks.empty());
    }
  }
}

TEST_F(CashShopPagesTest, TheCharacterPageShowsIconsOnly) {
  StartWorld(10000);
  const EquipSlotRect row = FirstEquipRow(EQUIP_TABLE_10000, kPageX, kPageY);
  BCImage* icon = Icon();
  BCEquipment* worn = Wear(m_me, row.iSlot, 40600, icon);
  // A counter at its full value is past the 95 % limit, so a missing marker comes from the page
  // being the character's and not from the counter.
  static_cast<BCEquipmentDef*>(worn->m_pDef)->m_iMaxDurability = 100;
  worn->SetDurability(100);
  Draw();
  EXPECT_EQ(Corners(icon).size(), 1u);
  EXPECT_TRUE(Corners(m_mark).empty()) << "no worn-out marker on the character page";
}

TEST_F(CashShopPagesTest, ATwoHandedWeaponFillsBothHandBoxes) {
  StartWorld(12000);
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  const int n = BuildEquipPageTable(EQUIP_TABLE_12000, kPageX, kPageY, EQUIP_PAGE_FOR_DRAW, rows);
  ASSERT_GT(n, 1);
  ASSERT_EQ(rows[0].bySource, EQUIP_PAGE_ROW_EQUIP);
  WornSpec twoHanded;
  twoHanded.twoHanded = 1;
  BCImage* icon = Icon();
  // Only the first hand's slot is filled. The second quad must therefore come from the page
  // repeating the icon in the next row's box.
  Wear(m_me, rows[0].iSlot, 40700, icon, twoHanded);
  Draw();
  const auto corners = Corners(icon);
  ASSERT_EQ(corners.size(), 2u);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Right and bottom belong to the box, so its size is the difference plus 1.
  ItemCellsOrigin(rows[0].iLeft, rows[0].iTop, rows[0].iRight - rows[0].iLeft + 1, rows[0].iBottom - rows[0].iTop + 1,
                  1, 1, &x0, &y0);
  ItemCellsOrigin(rows[1].iLeft, rows[1].iTop, rows[1].iRight - rows[1].iLeft + 1, rows[1].iBottom - rows[1].iTop + 1,
                  1, 1, &x1, &y1);
  EXPECT_EQ(corners[0], std::make_pair(x0, y0));
  EXPECT_EQ(corners[1], std::make_pair(x1, y1));
}

TEST_F(CashShopPagesTest, KindThirteenThousandHasNoCompanionPage) {
  StartWorld(13000);
  BCVoUnit* companion = BringCompanion(12100);
  // Frame, companion and worn part are all in place, as in the next test where a player of kind
  // 12000 does see the icon. The player's kind alone keeps the page away.
  FrameLoaded();
  const EquipSlotRect row = FirstEquipRow(EQUIP_TABLE_HORSE_TIGER, kPageX, CompanionPageOriginY(&m_window));
  BCImage* icon = Icon();
  Wear(*companion, row.iSlot, 40800, icon);
  Draw();
  EXPECT_TRUE(Corners(icon).empty());
}

TEST_F(CashShopPagesTest, TheCompanionPageWaitsForItsFrame) {
  StartWorld(12000);
  BCVoUnit* horse = BringCompanion(12100);
  const EquipSlotRect row = FirstEquipRow(EQUIP_TABLE_HORSE_TIGER, kPageX, CompanionPageOriginY(&m_window));
  BCImage* icon = Icon();
  Wear(*horse, row.iSlot, 40900, icon);
  Draw();
  EXPECT_TRUE(Corners(icon).empty()) << "no frame file: the page is not drawn";
  // The first draw has tried to load the frame and found none. The picture is then set by hand,
  // and the page appears although the try is already marked as done.
  EXPECT_EQ(m_frame.m_bTried, 1);
  FrameLoaded();
  Draw();
  EXPECT_EQ(Corners(icon).size(), 1u);
}

}  // namespace
