// The trading windows' equipment and companion pages on the recording
// device: the slot tables in both layouts, which icons the painters draw
// where, when the companion frame is loaded, and the descriptions the hover
// routines ask for, recorded at the two box painters.
#include "windows/trade/equip_pages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/graphics_device.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/device/shared_buffers.h"
#include "engine/image/image.h"
#include "objects/vo_unit_def.h"
#include "support/image_file_writer.h"
#include "support/open_counter.h"
#include "support/quad_recording_device.h"
#include "support/temp_dir.h"
#include "uimgr/ui_layout.h"
#include "windows/trade/companion_frame.h"
#include "windows/trade/equip_page_tables.h"
#include "windows/trade/equip_page_world.h"
#include "windows/trade/grid_tooltips.h"

namespace {
using namespace equip_page_world;

// The block as the program starts: the Kel edition's, which InitUILayout
// keeps for that edition and replaces for the others.
const UILayoutBlock kKelBlock = g_uiLayout;

struct ItemCall {
  int x, y;
  BCVoObjectDef* def;
  int mode, count;
  BCVoObject* item;
  bool restZero;  // the twelve values after the item are all 0
};
struct CreatureCall {
  int x, y;
  BCVoUnitDef* def;
  int hp, mp, level;
  int64_t exp;
};
std::vector<ItemCall> g_items;
std::vector<CreatureCall> g_creatures;

void RecordItem(int x, int y, BCVoObjectDef* def, int mode, int count, BCVoObject* item, int a, int b, int c,
                const uint8_t* options, int d, int e, int f, int g, int h, int i, int j, int k) {
  const bool zero = !a && !b && !c && !options && !d && !e && !f && !g && !h && !i && !j && !k;
  g_items.push_back({x, y, def, mode, count, item, zero});
}
void RecordCreature(int x, int y, BCVoUnitDef* def, int hp, int mp, int level, int64_t exp, int, int, int) {
  g_creatures.push_back({x, y, def, hp, mp, level, exp});
}

struct Rect {
  int left, top, right, bottom;
};

class EquipPagesTest : public TempDirTest, public EquipPageWorld {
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
    UseEdition(0);
    g_items.clear();
    g_creatures.clear();
    m_savedSinks = g_gridTooltipSinks;
    g_gridTooltipSinks = {&RecordItem, &RecordCreature};
    StartWorld(12000);
  }
  void TearDown() override {
    g_gridTooltipSinks = m_savedSinks;
    StopWorld();
    m_frame.Release();
    for (BCImage* icon : m_icons) delete icon;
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
  // The Kel edition keeps its stored block; the others get theirs.
  static void UseEdition(int nation) {
    g_iNationCode = nation;
    if (nation == 3)
      g_uiLayout = kKelBlock;
    else
      InitUILayout();
  }
  BCImage* Icon() {
    auto* icon = new BCImage;
    EXPECT_EQ(icon->CreateBlank(4, 4, GFX_FMT_A8R8G8B8, GFX_POOL_MANAGED), 1);
    m_icons.push_back(icon);
    return icon;
  }
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  void ClearRecord() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
  }
  // The top-left corners of the quads drawn with the picture, in order.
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
  // Where an icon of one cell is drawn in a rectangle of the page.
  static std::pair<int, int> IconCorner(int originX, int originY, const Rect& r) {
    int x = 0, y = 0;
    ItemCellsOrigin(originX + r.left, originY + r.top, r.right - r.left + 1, r.bottom - r.top + 1, 1, 1, &x, &y);
    return {x, y};
  }
  void Draw() {
    ClearRecord();
    DrawEquipPage12000(&m_window, &m_frame, &m_me);
  }
  void Hover(int x, int y) {
    g_items.clear();
    g_creatures.clear();
    g_wMouseX = uint16_t(x);
    g_wMouseY = uint16_t(y);
  }
  void WriteFrame(const char* name, int w, int h) {
    WriteFile(std::string("img/inter/inv/") + name, WriteTga(w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF302010u)));
  }

  int m_savedNation = 0;
  GridTooltipSinks m_savedSinks{};
  BCCompanionFrame m_frame;
  std::vector<BCImage*> m_icons;
};

// Every table's length, the horse and tiger page's hover table one row
// short; and sample rows of every block in both layouts, relative to the
// origin given.
TEST_F(EquipPagesTest, TablesHoldTheirRowsInBothLayouts) {
  struct Count {
    EquipTableKind kind;
    int draw, hover;
  } counts[] = {{EQUIP_TABLE_12000, 10, 10}, {EQUIP_TABLE_13000, 14, 14},     {EQUIP_TABLE_14000, 23, 23},
                {EQUIP_TABLE_10000, 10, 10}, {EQUIP_TABLE_HORSE_TIGER, 4, 3}, {EQUIP_TABLE_KEMU, 4, 4},
                {EQUIP_TABLE_MECA, 8, 8}};
  EquipSlotRect rows[EQUIP_PAGE_MAX_ROWS];
  for (const Count& c : counts) {
    SCOPED_TRACE(int(c.kind));
    EXPECT_EQ(BuildEquipPageTable(c.kind, 0, 0, EQUIP_PAGE_FOR_DRAW, rows), c.draw);
    EXPECT_EQ(rows[c.draw].bySource, EQUIP_PAGE_ROW_END);
    EXPECT_EQ(BuildEquipPageTable(c.kind, 0, 0, EQUIP_PAGE_FOR_HOVER, rows), c.hover);
  }
  EXPECT_EQ(BuildEquipPageTable(EQUIP_TABLE_KIND_COUNT, 0, 0, EQUIP_PAGE_FOR_DRAW, rows), 0);
  EXPECT_EQ(rows[0].bySource, EQUIP_PAGE_ROW_END);

  struct Row {
    EquipTableKind kind;
    EquipPageUse use;
    int row;
    uint8_t source;
    int slot;
    Rect general, kel;
  } table[] = {
      {EQUIP_TABLE_12000, EQUIP_PAGE_FOR_DRAW, 0, 1, 0, {22, 97, 71, 196}, {14, 76, 65, 178}},
      {EQUIP_TABLE_12000, EQUIP_PAGE_FOR_DRAW, 2, 1, 7, {106, 58, 155, 105}, {92, 41, 143, 92}},
      {EQUIP_TABLE_12000, EQUIP_PAGE_FOR_DRAW, 9, 2, 6, {78, 119, 127, 165}, {67, 96, 118, 147}},
      {EQUIP_TABLE_HORSE_TIGER, EQUIP_PAGE_FOR_DRAW, 0, 1, 18, {28, 29, 53, 104}, {28, 29, 53, 104}},
      {EQUIP_TABLE_HORSE_TIGER, EQUIP_PAGE_FOR_HOVER, 0, 2, 0, {66, 30, 115, 77}, {53, 15, 106, 68}},
      {EQUIP_TABLE_HORSE_TIGER, EQUIP_PAGE_FOR_HOVER, 2, 2, 4, {128, 122, 177, 169}, {115, 108, 168, 161}},
      {EQUIP_TABLE_13000, EQUIP_PAGE_FOR_DRAW, 0, 1, 0, {23, 101, 72, 175}, {12, 76, 63, 151}},
      {EQUIP_TABLE_13000, EQUIP_PAGE_FOR_DRAW, 1, 1, 1, {192, 101, 241, 175}, {175, 77, 226, 151}},
      {EQUIP_TABLE_13000, EQUIP_PAGE_FOR_DRAW, 13, 2, 4, {191, 211, 215, 233}, {175, 183, 201, 209}},
      {EQUIP_TABLE_14000, EQUIP_PAGE_FOR_DRAW, 0, 1, 0, {25, 110, 74, 181}, {14, 93, 65, 169}},
      {EQUIP_TABLE_14000, EQUIP_PAGE_FOR_DRAW, 4, 1, 18, {49, 53, 73, 101}, {39, 38, 65, 89}},
      {EQUIP_TABLE_14000, EQUIP_PAGE_FOR_DRAW, 17, 1, 12, {190, 219, 215, 242}, {176, 200, 202, 226}},
      {EQUIP_TABLE_14000, EQUIP_PAGE_FOR_DRAW, 22, 2, 4, {217, 79, 241, 101}, {207, 63, 233, 89}},
      {EQUIP_TABLE_KEMU, EQUIP_PAGE_FOR_HOVER, 0, 1, 18, {25, 28, 50, 101}, {16, 15, 41, 90}},
      {EQUIP_TABLE_KEMU, EQUIP_PAGE_FOR_HOVER, 2, 2, 2, {157, 56, 206, 103}, {131, 42, 206, 95}},
      {EQUIP_TABLE_10000, EQUIP_PAGE_FOR_DRAW, 0, 1, 0, {24, 109, 73, 183}, {17, 89, 68, 164}},
      {EQUIP_TABLE_10000, EQUIP_PAGE_FOR_DRAW, 1, 1, 1, {190, 109, 239, 183}, {180, 88, 231, 163}},
      {EQUIP_TABLE_10000, EQUIP_PAGE_FOR_DRAW, 9, 2, 3, {133, 175, 182, 222}, {125, 152, 176, 203}},
      {EQUIP_TABLE_MECA, EQUIP_PAGE_FOR_HOVER, 0, 1, 5, {163, 39, 214, 66}, {163, 39, 214, 66}},
      {EQUIP_TABLE_MECA, EQUIP_PAGE_FOR_HOVER, 1, 1, 7, {163, 39, 214, 66}, {163, 39, 214, 66}},
      {EQUIP_TABLE_MECA, EQUIP_PAGE_FOR_DRAW, 3, 1, 0, {152, 136, 229, 183}, {141, 129, 218, 180}},
      {EQUIP_TABLE_MECA, EQUIP_PAGE_FOR_DRAW, 7, 2, 3, {96, 163, 145, 210}, {83, 155, 135, 206}},
  };
  for (int nation : {0, 3}) {
    UseEdition(nation);
    for (const Row& c : table) {
      SCOPED_TRACE(testing::Message() << "nation " << nation << " table " << int(c.kind) << " row " << c.row);
      ASSERT_GT(BuildEquipPageTable(c.kind, 1000, 2000, c.use, rows), c.row);
      const Rect& r = nation == 3 ? c.kel : c.general;
      const EquipSlotRect& got = rows[c.row];
      EXPECT_EQ(got.bySource, c.source);
      EXPECT_EQ(got.iSlot, c.slot);
      EXPECT_EQ(got.iLeft, 1000 + r.left);
      EXPECT_EQ(got.iTop, 2000 + r.top);
      EXPECT_EQ(got.iRight, 1000 + r.right);
      EXPECT_EQ(got.iBottom, 2000 + r.bottom);
    }
  }
}

// The page origin is the window's place plus its second picture's offset;
// the companion page lies 300 pixels below it, 263 in the Kel edition.
TEST_F(EquipPagesTest, PagesStandAtTheWindowsSecondPicture) {
  EXPECT_EQ(EquipPageOriginX(&m_window), 350);
  EXPECT_EQ(EquipPageOriginY(&m_window), 60);
  EXPECT_EQ(CompanionPageOriginY(&m_window), 360);
  UseEdition(3);
  EXPECT_EQ(CompanionPageOriginY(&m_window), 323);
  m_window.m_iLeft = 0;
  EXPECT_EQ(EquipPageOriginX(&m_window), 250);
}

// A row's slot is checked before the wearer is asked: a slot outside the
// wearer's slots finds nothing and is never passed on.
TEST_F(EquipPagesTest, RowSlotsOutsideTheWearersSlotsAreNeverAsked) {
  class AskedUnit : public BCVoUnit {
   public:
    BCVoObject* GetEquip(int slot) override {
      m_asked.push_back(slot);
      return nullptr;
    }
    BCVoObject* GetBodyCompo(int slot) override {
      m_asked.push_back(100 + slot);
      return nullptr;
    }
    std::vector<int> m_asked;
  } unit;
  struct Case {
    uint8_t source;
    int slot;
    int asked;  // the recorded call, -1 none
  } cases[] = {{1, -1, -1}, {1, 0, 0},    {1, 22, 22}, {1, 23, -1}, {2, -1, -1},
               {2, 0, 100}, {2, 10, 110}, {2, 11, -1}, {0, 3, -1},  {7, 3, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.source) << " " << c.slot);
    unit.m_asked.clear();
    EXPECT_EQ(GetEquipPageRowItem(&unit, EquipSlotRect{c.source, 0, 0, 0, 9, 9, c.slot}), nullptr);
    EXPECT_EQ(unit.m_asked, c.asked < 0 ? std::vector<int>{} : std::vector<int>{c.asked});
  }
  EXPECT_EQ(GetEquipPageRowItem(nullptr, EquipSlotRect{1, 0, 0, 0, 9, 9, 0}), nullptr);
}

// Kind 12000 with a horse out and no frame yet: the ten character rows are
// drawn, the first Draw loads the horse frame without drawing the
// companion, the next draws its four rows. A two-handed item in slot 0
// with slot 1 empty is drawn in both hand rectangles.
TEST_F(EquipPagesTest, TheCompanionRowsFollowTheFrameAndTwoHandedItemsFillBothHands) {
  WriteFrame("c_horse_iven1.tga", 40, 30);
  WriteFrame("c_tiger_iven1.tga", 41, 30);
  BCImage* sword = Icon();
  BCImage* hat = Icon();
  Wear(m_me, 0, 40100, sword, WornSpec{.twoHanded = 1});
  WearPart(m_me, 6, 30006, hat);
  BCVoUnit* horse = BringCompanion(12100);
  BCImage* saddle = Icon();
  BCImage* parts[3] = {Icon(), Icon(), Icon()};
  Wear(*horse, 18, 40118, saddle);
  for (int i = 0; i < 3; ++i) WearPart(*horse, 2 * i, 30100 + i, parts[i]);

  const int cy = kPageY + 300;
  Draw();
  ASSERT_NE(m_frame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(m_frame.m_pCompanionFrame->m_iWidth, 40) << "the horse frame";
  EXPECT_EQ(m_frame.m_rcCompanionFrame.left, kPageX);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.top, cy);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.right, kPageX + 39);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.bottom, cy + 29);
  EXPECT_EQ(Corners(sword), (std::vector<std::pair<int, int>>{IconCorner(kPageX, kPageY, {22, 97, 71, 196}),
                                                              IconCorner(kPageX, kPageY, {190, 97, 239, 196})}));
  EXPECT_EQ(Corners(hat), (std::vector<std::pair<int, int>>{IconCorner(kPageX, kPageY, {78, 119, 127, 165})}));
  EXPECT_TRUE(Corners(saddle).empty());
  for (BCImage* part : parts) EXPECT_TRUE(Corners(part).empty());

  Draw();
  EXPECT_EQ(Corners(saddle), (std::vector<std::pair<int, int>>{IconCorner(kPageX, cy, {28, 29, 53, 104})}));
  EXPECT_EQ(Corners(parts[0]), (std::vector<std::pair<int, int>>{IconCorner(kPageX, cy, {66, 30, 115, 77})}));
  EXPECT_EQ(Corners(parts[1]), (std::vector<std::pair<int, int>>{IconCorner(kPageX, cy, {157, 56, 206, 103})}));
  EXPECT_EQ(Corners(parts[2]), (std::vector<std::pair<int, int>>{IconCorner(kPageX, cy, {128, 122, 177, 169})}));
  EXPECT_EQ(Corners(sword).size(), 2u);

  // The companion goes in: no companion rows, though the frame is kept.
  m_me.SetHasCompanion(0);
  Draw();
  EXPECT_TRUE(Corners(saddle).empty());
  EXPECT_NE(m_frame.m_pCompanionFrame, nullptr);
}

// Which frame a companion brings, and which companions bring no page.
TEST_F(EquipPagesTest, EachCompanionFamilyLoadsItsFrame) {
  const struct {
    const char* file;
    int width;
  } frames[] = {{"c_horse_iven1.tga", 40},
                {"c_tiger_iven1.tga", 41},
                {"s_kemu_iven1.tga", 42},
                {"n_meca_iven1.tga", 43},
                {"n_meca_iven2.tga", 44}};
  for (const auto& f : frames) WriteFrame(f.file, f.width, 20);
  struct Case {
    int player, companion;
    int width;  // of the frame loaded, 0 none
  } cases[] = {{12000, 12100, 40}, {12001, 12103, 41}, {12000, 12107, 0},  {12000, 14176, 0},  {14000, 14300, 42},
               {14000, 14307, 0},  {14000, 12100, 0},  {10000, 10005, 43}, {10010, 10006, 44}, {10000, 10009, 44},
               {10000, 12100, 0},  {13000, 12100, 0},  {13001, 10001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " with " << c.companion);
    StopWorld();
    m_frame.Release();
    m_frame.m_bTried = 0;
    StartWorld(c.player);
    BringCompanion(c.companion);
    DrawEquipPageOfPlayer(&m_window, &m_frame);
    EXPECT_EQ(m_frame.m_pCompanionFrame ? m_frame.m_pCompanionFrame->m_iWidth : 0, c.width);
  }
  // A companion that is not out, or that no longer resolves, brings none.
  StopWorld();
  m_frame.Release();
  m_frame.m_bTried = 0;
  StartWorld(12000);
  BringCompanion(12100, 0);
  DrawEquipPageOfPlayer(&m_window, &m_frame);
  EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
  m_me.SetHasCompanion(1);
  m_me.SetCompanion(nullptr);
  DrawEquipPageOfPlayer(&m_window, &m_frame);
  EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
}

// A frame that does not load is read once per opening of the window, not
// on every Draw; the companion's slots stay undrawn and their tooltips
// still come.
TEST_F(EquipPagesTest, AFrameThatFailsIsTriedOncePerOpening) {
  WriteFile("img/inter/inv/c_horse_iven1.tga", "not a picture");
  ASSERT_EQ(m_frame.OpenFor(&m_window, &m_me), 1) << "no companion yet: no frame, nothing tried";
  BCVoUnit* horse = BringCompanion(12100);
  BCImage* part = Icon();
  BCBodyCompo* mane = WearPart(*horse, 0, 30100, part);

  StartCountingOpens();
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(CountOpensEndingWith("c_horse_iven1.tga"), 1);
  EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
  EXPECT_TRUE(Corners(part).empty());
  Hover(kPageX + 66, kPageY + 300 + 30);
  ShowEquipPageTooltip12000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, mane);

  // The window opens again with the companion out: one more read, which
  // keeps the window closed; the Draws after it read nothing.
  EXPECT_EQ(m_frame.OpenFor(&m_window, &m_me), 0);
  for (int i = 0; i < 5; ++i) Draw();
  EXPECT_EQ(CountOpensEndingWith("c_horse_iven1.tga"), 2);

  // Once the file is whole, the next opening loads it and the slots show.
  WriteFrame("c_horse_iven1.tga", 40, 30);
  EXPECT_EQ(m_frame.OpenFor(&m_window, &m_me), 1);
  ASSERT_NE(m_frame.m_pCompanionFrame, nullptr);
  Draw();
  EXPECT_EQ(Corners(part).size(), 1u);
  StopCountingOpens();
}

// The frame a window loads when it opens, chosen by the player's kind and
// the companion out; its rectangle follows the window when it is laid out
// again, and its hit test is inclusive.
TEST_F(EquipPagesTest, TheWindowLoadsItsFrameWhenItOpensAndMovesIt) {
  const struct {
    const char* file;
    int width;
  } frames[] = {{"c_horse_iven1.tga", 40},
                {"c_tiger_iven1.tga", 41},
                {"s_kemu_iven1.tga", 42},
                {"n_meca_iven1.tga", 43},
                {"n_meca_iven2.tga", 44}};
  for (const auto& f : frames) WriteFrame(f.file, f.width, 20);
  struct Case {
    int player, companion, out;
    int width;  // 0: no frame
  } cases[] = {{12000, 12100, 1, 40}, {12001, 12104, 1, 41}, {12000, 12107, 1, 0},  {14000, 12100, 1, 42},
               {14000, 14176, 0, 0},  {10000, 10004, 1, 43}, {10010, 10009, 1, 44}, {10000, 14176, 1, 0},
               {13000, 12100, 1, 0},  {15000, 12100, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.player << " with " << c.companion);
    StopWorld();
    StartWorld(c.player);
    BringCompanion(c.companion, c.out);
    EXPECT_EQ(m_frame.OpenFor(&m_window, &m_me), 1);
    EXPECT_EQ(m_frame.m_pCompanionFrame ? m_frame.m_pCompanionFrame->m_iWidth : 0, c.width);
  }
  // A frame that is missing keeps the window closed.
  StopWorld();
  StartWorld(12000);
  BringCompanion(12100);
  ASSERT_EQ(m_frame.OpenFor(&m_window, &m_me), 1);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.left, kPageX);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.top, kPageY + 300);
  EXPECT_EQ(m_frame.HitTest(kPageX + 39, kPageY + 300 + 19), 1);
  EXPECT_EQ(m_frame.HitTest(kPageX + 40, kPageY + 300 + 19), 0);
  m_window.m_iLeft += 10;
  m_window.m_iTop += 5;
  m_frame.MoveTo(&m_window);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.left, kPageX + 10);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.top, kPageY + 305);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.right, kPageX + 10 + 39);
  EXPECT_EQ(m_frame.m_rcCompanionFrame.bottom, kPageY + 305 + 19);
  // Drawn at its corner.
  ClearRecord();
  m_frame.Draw();
  EXPECT_EQ(Corners(m_frame.m_pCompanionFrame), (std::vector<std::pair<int, int>>{{kPageX + 10, kPageY + 305}}));
  std::remove("img/inter/inv/c_horse_iven1.tga");
  EXPECT_EQ(m_frame.OpenFor(&m_window, &m_me), 0);
  EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
  EXPECT_EQ(m_frame.HitTest(kPageX + 12, kPageY + 310), 0);
}

// Hovering: every row under the pointer gives its box at its rectangle's
// centre, with mode 0, the item's count (-1 for a body part) and zeros;
// items that are not described give none; the bounds are inclusive.
TEST_F(EquipPagesTest, HoveringDescribesWhatIsWornAtTheSlotsCentre) {
  BCEquipment* sword = Wear(m_me, 0, 40100, Icon(), WornSpec{.twoHanded = 1});
  sword->m_iStackCount = 3;
  BCBodyCompo* hat = WearPart(m_me, 6, 30006, Icon());
  Wear(m_me, 7, 40107, Icon(), WornSpec{.describable = 0});
  BCVoUnit* horse = BringCompanion(12100);
  Wear(*horse, 18, 40118, Icon());
  BCBodyCompo* mane = WearPart(*horse, 0, 30100, Icon());
  const int cy = kPageY + 300;

  struct Case {
    const char* name;
    int x, y;
    BCVoObject* item;  // null: no box
    int cx, cy, count;
  } cases[] = {
      {"slot 0", kPageX + 22, kPageY + 97, sword, kPageX + 46, kPageY + 146, 3},
      {"slot 0's bottom right bound", kPageX + 71, kPageY + 196, sword, kPageX + 46, kPageY + 146, 3},
      {"past slot 0's right bound", kPageX + 72, kPageY + 150, nullptr, 0, 0, 0},
      {"empty slot 1 of a two-handed item", kPageX + 239, kPageY + 196, sword, kPageX + 214, kPageY + 146, 3},
      {"body part", kPageX + 100, kPageY + 140, hat, kPageX + 102, kPageY + 142, -1},
      {"not described", kPageX + 130, kPageY + 80, nullptr, 0, 0, 0},
      {"the horse's slot 18 has no hover row", kPageX + 40, cy + 50, nullptr, 0, 0, 0},
      {"the horse's body part 0", kPageX + 115, cy + 77, mane, kPageX + 90, cy + 53, -1},
      {"outside every slot", kPageX + 5, kPageY + 5, nullptr, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hover(c.x, c.y);
    ShowEquipPageTooltip12000(&m_window);
    if (c.item == nullptr) {
      EXPECT_TRUE(g_items.empty());
      continue;
    }
    ASSERT_EQ(g_items.size(), 1u);
    const ItemCall& got = g_items[0];
    EXPECT_EQ(got.item, c.item);
    EXPECT_EQ(got.def, g_bcVoDefMgr.GetDef(uint32_t(c.item->m_iDefId)));
    EXPECT_EQ(got.x, c.cx);
    EXPECT_EQ(got.y, c.cy);
    EXPECT_EQ(got.mode, 0);
    EXPECT_EQ(got.count, c.count);
    EXPECT_TRUE(got.restZero);
    EXPECT_TRUE(g_creatures.empty());
  }
  // A one-handed item in slot 0 leaves an empty slot 1 without a box.
  sword->m_pDef->m_bTwoHanded = 0;
  Hover(kPageX + 200, kPageY + 120);
  ShowEquipPageTooltip12000(&m_window);
  EXPECT_TRUE(g_items.empty());
  // The hover needs no frame, and no companion page while it is in.
  EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
  m_me.SetHasCompanion(0);
  Hover(kPageX + 115, cy + 77);
  ShowEquipPageTooltip12000(&m_window);
  EXPECT_TRUE(g_items.empty());
}

// The meca page's shared rectangle: slot 7's icon is drawn over slot 5's,
// and hovering it describes slot 5 and then slot 7.
TEST_F(EquipPagesTest, TheMecaPagesSharedRectangleDrawsAndDescribesBothSlots) {
  WriteFrame("n_meca_iven1.tga", 40, 30);
  StopWorld();
  StartWorld(10000);
  BCVoUnit* meca = BringCompanion(10003);
  BCImage* first = Icon();
  BCImage* second = Icon();
  BCEquipment* five = Wear(*meca, 5, 40105, first);
  BCEquipment* seven = Wear(*meca, 7, 40107, second);
  DrawEquipPage10000(&m_window, &m_frame, &m_me);
  ClearRecord();
  DrawEquipPage10000(&m_window, &m_frame, &m_me);
  const std::vector<std::pair<int, int>> corner{IconCorner(kPageX, kPageY + 300, {163, 39, 214, 66})};
  EXPECT_EQ(Corners(first), corner);
  EXPECT_EQ(Corners(second), corner);
  GfxTexture* t5 = first->GetFrameTexture(0);
  GfxTexture* t7 = second->GetFrameTexture(0);
  int order5 = -1, order7 = -1;
  const auto& draws = Device()->Draws();
  for (int i = 0; i < int(draws.size()); ++i) {
    if (draws[i].textures[0] == t5) order5 = i;
    if (draws[i].textures[0] == t7) order7 = i;
  }
  EXPECT_LT(order5, order7) << "slot 7 is drawn over slot 5";

  Hover(kPageX + 214, kPageY + 300 + 66);
  ShowEquipPageTooltip10000(&m_window);
  ASSERT_EQ(g_items.size(), 2u);
  EXPECT_EQ(g_items[0].item, five);
  EXPECT_EQ(g_items[1].item, seven);
  EXPECT_EQ(g_items[1].x, kPageX + (163 + 214) / 2);
  EXPECT_EQ(g_items[1].y, kPageY + 300 + (39 + 66) / 2);
}

// A creature-carrying item: on the 14000 character page its description
// and then the creature's; on the companion page and on other kinds' pages
// only the item's. An undescribed carrier still shows its creature.
TEST_F(EquipPagesTest, CarriedCreaturesAreDescribedOnlyOnThe14000CharacterPage) {
  auto carry = [](BCEquipment* item) {
    item->m_iCreatureDefId = 15020;
    item->m_iCreatureHp = 70;
    item->m_iCreatureMp = 30;
    item->m_iCreatureLevel = 12;
    item->m_iCreatureExp = 123456789012LL;
  };
  StopWorld();
  StartWorld(14000);
  auto* creatureDef = new BCVoUnitDef(&g_bcVoDefMgr, 15020);
  ASSERT_EQ(g_bcVoDefMgr.AddDef(creatureDef, 15020), 1);
  m_defs.push_back(creatureDef);
  BCEquipment* ring = Wear(m_me, 17, 40117, Icon());
  carry(ring);
  BCEquipment* plain = Wear(m_me, 3, 40103, Icon(), WornSpec{.describable = 0});
  carry(plain);
  BCVoUnit* kemu = BringCompanion(14176);
  BCEquipment* horn = Wear(*kemu, 18, 40118, Icon());
  carry(horn);

  Hover(kPageX + 100, kPageY + 60);  // slot 17
  ShowEquipPageTooltip14000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, ring);
  ASSERT_EQ(g_creatures.size(), 1u);
  const CreatureCall& c = g_creatures[0];
  EXPECT_EQ(c.def, creatureDef->AsUnitDef());
  EXPECT_EQ(c.x, g_items[0].x);
  EXPECT_EQ(c.y, g_items[0].y);
  EXPECT_EQ(c.hp, 70);
  EXPECT_EQ(c.mp, 30);
  EXPECT_EQ(c.level, 12);
  EXPECT_EQ(c.exp, 123456789012LL);

  Hover(kPageX + 170, kPageY + 200);  // slot 3, not described
  ShowEquipPageTooltip14000(&m_window);
  EXPECT_TRUE(g_items.empty());
  EXPECT_EQ(g_creatures.size(), 1u);

  Hover(kPageX + 30, kPageY + 300 + 50);  // the kemu's slot 18
  ShowEquipPageTooltip14000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, horn);
  EXPECT_TRUE(g_creatures.empty());

  // The same item in slot 0 of a 13000 page: the item only.
  StopWorld();
  StartWorld(13000);
  BCEquipment* axe = Wear(m_me, 0, 40100, Icon());
  carry(axe);
  Hover(kPageX + 40, kPageY + 120);
  ShowEquipPageTooltip13000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_TRUE(g_creatures.empty());
}

// 13000 and 13001 show only the character page, whatever companion is
// out; a player of another kind gets no page; without a player the hover
// shows nothing.
TEST_F(EquipPagesTest, PlayerKindsChooseTheirPageOrNone) {
  WriteFrame("c_horse_iven1.tga", 40, 30);
  struct Case {
    int kind;
    bool page;
  } cases[] = {{13000, true}, {13001, true}, {12001, true}, {10010, true}, {15000, false}, {14001, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StopWorld();
    StartWorld(c.kind);
    BCVoUnit* horse = BringCompanion(12100);
    BCImage* icon = Icon();
    Wear(m_me, 0, 40100, icon);
    WearPart(*horse, 0, 30100, Icon());
    ClearRecord();
    DrawEquipPageOfPlayer(&m_window, &m_frame);
    EXPECT_EQ(Corners(icon).size(), c.page ? 1u : 0u);
    if (c.kind == 13000 || c.kind == 13001) {
      EXPECT_EQ(m_frame.m_pCompanionFrame, nullptr);
    }
    Hover(kPageX + 50, kPageY + 140);
    ShowEquipPageTooltipOfPlayer(&m_window);
    EXPECT_EQ(g_items.size(), c.page ? 1u : 0u);
    Hover(kPageX + 90, kPageY + 300 + 50);  // the horse's body part 0
    ShowEquipPageTooltipOfPlayer(&m_window);
    EXPECT_EQ(g_items.size(), c.kind == 12001 ? 1u : 0u);
  }
  g_bcMyUnit.Reset();
  Hover(kPageX + 50, kPageY + 140);
  ShowEquipPageTooltip12000(&m_window);
  EXPECT_TRUE(g_items.empty());
}

// The Kel edition: its own rectangles and the companion page 263 pixels
// down.
TEST_F(EquipPagesTest, TheKelEditionHoversItsOwnRectangles) {
  UseEdition(3);
  BCEquipment* hood = Wear(m_me, 7, 40107, Icon());
  BCVoUnit* horse = BringCompanion(12103);
  BCBodyCompo* mane = WearPart(*horse, 0, 30100, Icon());
  Hover(kPageX + 95, kPageY + 45);  // inside the Kel rectangle, outside the other editions'
  ShowEquipPageTooltip12000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, hood);
  EXPECT_EQ(g_items[0].x, kPageX + (92 + 143) / 2);
  Hover(kPageX + 53, kPageY + 263 + 15);
  ShowEquipPageTooltip12000(&m_window);
  ASSERT_EQ(g_items.size(), 1u);
  EXPECT_EQ(g_items[0].item, mane);
  EXPECT_EQ(g_items[0].y, kPageY + 263 + (15 + 68) / 2);
  UseEdition(0);
  Hover(kPageX + 95, kPageY + 45);
  ShowEquipPageTooltip12000(&m_window);
  EXPECT_TRUE(g_items.empty());
}

}  // namespace
