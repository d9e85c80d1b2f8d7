// The minimap and the big map without a device: the window clamped at the
// map's edges, the markers the small and the big map choose, the big map's
// point and click formulas at its corners, the clicks that become walk
// orders (and those that do not), the NPC under the pointer, the bounded
// labels, and nothing at all without a usable map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "net/coder.h"
#include "net/duel_names.h"
#include "net/map_mark_list.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_unit_def.h"
#include "rules/play_control_state.h"
#include "support/wire_builder.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/world_overlay/minimap.h"
#include "ui/world_overlay/minimap_records.h"
#include "uimgr/hud/minimap_zone_records.h"
#include "uimgr/messages/party_record.h"
#include "world/terrain.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kMarkSize = 8;

// The walk orders given, as (operation, value) in call order.
// The walk orders reach the play control's walk table: the player's walk
// target, and a follow slot for each controlled creature. Without a path
// the walk ends at once, but the target it was given stays in the table.
bool NoOrder() {
  const FollowTable fresh;
  return std::memcmp(&fresh, &g_FollowTable, sizeof fresh) == 0;
}
bool WalkedTo(float x, float z) { return g_FollowTable.fTargetX == x && g_FollowTable.fTargetZ == z; }
bool SlotGiven(int slot, uint32_t id, float x, float z) {
  return g_FollowTable.adwSlotUnitId[slot] == id && g_FollowTable.aSlotTarget[slot].fX == x &&
         g_FollowTable.aSlotTarget[slot].fZ == z;
}

// The unit pass's near list, which the minimap reads; the test stands in
// for the pass that fills it.
BCInstFrameLists& NearLists() { return const_cast<BCInstFrameLists&>(g_bcInstMgr.GetFrameLists()); }

class MinimapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_iScreenWidth = kScreenW;
    g_iScreenHeight = kScreenH;
    g_iNationCode = 1;
    g_iCurrentZone = 4;
    SetMap(512, 512, 64, 64);
    for (int i = MINIMAP_PIC_FIRST; i <= MINIMAP_PIC_LAST; ++i) {
      m_marks[i - MINIMAP_PIC_FIRST].m_iWidth = kMarkSize;
      m_marks[i - MINIMAP_PIC_FIRST].m_iHeight = kMarkSize;
      g_pSharedButtonImages[i] = &m_marks[i - MINIMAP_PIC_FIRST];
    }
    m_map.m_pMapImage = &m_mapImage;
    m_map.Layout(1);
    m_map.m_bShowMinimap = 1;
    m_player.m_iServerId = 1;
    g_bcMyUnit.Set(&m_player);
    NearLists().Clear();
    ResetPlayControlState();
  }
  void TearDown() override {
    ResetPlayControlState();
    for (int i = MINIMAP_PIC_FIRST; i <= MINIMAP_PIC_LAST; ++i) g_pSharedButtonImages[i] = nullptr;
    m_map.m_pMapImage = nullptr;
    NearLists().Clear();
    g_bcMyUnit.Reset();
    g_bcControlUnitSel.Clear();
    g_bcTerrain.m_npcPlacements.Clear();
    g_bcTerrain.m_sceneHeader.iTilesX = g_bcTerrain.m_sceneHeader.iTilesZ = 0;
    ClearDuelNames();
    ClearZoneEventPoint();
    g_dungeonStage.Clear();
    g_partyInfo.Write(BSPartyState{});
    for (BSPartyMarker& m : g_playerBlockValues.aPartyMarkers) m = BSPartyMarker{};
    g_iNationCode = 0;
  }
  void SetMap(int w, int h, int tx, int tz) {
    m_mapImage.m_iWidth = w;
    m_mapImage.m_iHeight = h;
    g_bcTerrain.m_sceneHeader.iTilesX = tx;
    g_bcTerrain.m_sceneHeader.iTilesZ = tz;
  }
  void Near(BCVoUnit* unit) {
    BCInstFrameLists& l = NearLists();
    l.m_apNearUnits[l.m_iNearUnitCount++] = unit;
  }
  static void Place(BCVoUnit* u, float x, float z, int category, int defId = 0) {
    u->m_vPos = Vec3{x, 0.0f, z};
    u->m_byUnitCategory = uint8_t(category);
    u->m_iDefId = defId;
  }
  int CentreX() const { return m_map.m_iX + MINIMAP_SQUARE_X + 53; }
  int CentreY() const { return m_map.m_iY + MINIMAP_SQUARE_Y + 53; }
  std::vector<MinimapMark> Small(BCVoUnit* focus) {
    std::vector<MinimapMark> marks;
    m_map.CollectSmallMarks(focus, &marks);
    return marks;
  }
  std::vector<MinimapMark> Big(BCVoUnit* focus, int mx = -100, int my = -100) {
    std::vector<MinimapMark> marks;
    std::vector<MinimapLabel> labels;
    m_map.CollectBigMarks(focus, mx, my, &marks, &labels);
    return marks;
  }

  BCMinimap m_map;
  BCImage m_mapImage;
  BCImage m_marks[MINIMAP_PIC_LAST - MINIMAP_PIC_FIRST + 1];
  BCVoUnit m_player;
};

// The followed unit sits at the octagon's centre while the window lies
// inside the map; at an edge the window stops at the edge and the unit's
// marker moves off the centre by the clamp shift, outwards.
TEST_F(MinimapTest, WindowClampsAtTheEdgesAndShiftsTheFollowedUnit) {
  const float span = 108.0f / 512.0f;
  struct Case {
    float x, z;
    int shiftX, shiftZ;
    float left, top;
  } cases[] = {
      {4096.0f, 4096.0f, 0, 0, 0.5f - span / 2, 0.5f - span / 2},  // the middle
      {64.0f, 4096.0f, -50, 0, 0.0f, 0.5f - span / 2},             // left edge
      {8128.0f, 4096.0f, 50, 0, 1.0f - span, 0.5f - span / 2},     // right edge
      {4096.0f, 8128.0f, 0, -50, 0.5f - span / 2, 0.0f},           // far edge: the image's top
      {4096.0f, 64.0f, 0, 50, 0.5f - span / 2, 1.0f - span},       // near edge: the bottom
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
    MinimapWindow win;
    ASSERT_EQ(m_map.ComputeWindow(c.x, c.z, &win), 1);
    EXPECT_EQ(win.shiftX, c.shiftX);
    EXPECT_EQ(win.shiftZ, c.shiftZ);
    EXPECT_NEAR(win.left, c.left, 1e-5);
    EXPECT_NEAR(win.top, c.top, 1e-5);
    EXPECT_GE(win.left, 0.0f);
    EXPECT_LE(win.right, 1.0f);
    EXPECT_GE(win.top, 0.0f);
    EXPECT_LE(win.bottom, 1.0f);
    Place(&m_player, c.x, c.z, UNIT_CATEGORY_PLAYER);
    const std::vector<MinimapMark> marks = Small(&m_player);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].iPicture, MINIMAP_PIC_CHA);
    EXPECT_TRUE(marks[0].bTurned);
    EXPECT_EQ(marks[0].x + kMarkSize / 2, CentreX() + c.shiftX);
    EXPECT_EQ(marks[0].y + kMarkSize / 2, CentreY() + c.shiftZ);
  }
}

// The followed unit's marker turns by minus its facing.
TEST_F(MinimapTest, FollowedUnitTurnsAgainstItsFacing) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  m_player.m_fAngle = 0.75f;
  const std::vector<MinimapMark> marks = Small(&m_player);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_FLOAT_EQ(marks[0].fAngle, -0.75f);
}

// Which picture each kind of unit gets on the small map; the mines and the
// quest unit come in the second pass, after every first-pass marker.
TEST_F(MinimapTest, SmallMapPicksEachUnitsPicture) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  struct Case {
    int category, defId, cmd, zone;
    std::vector<int> pictures;  // before the followed unit's
  } cases[] = {
      {UNIT_CATEGORY_PLAYER, 0, 0, 4, {MINIMAP_PIC_NONCHA}},
      {UNIT_CATEGORY_PLAYER, 0, 0, 26, {MINIMAP_PIC_MON}},
      {UNIT_CATEGORY_PLAYER, 0, 0, 30, {MINIMAP_PIC_MON}},
      {UNIT_CATEGORY_OTHER, 5000, 0, 4, {MINIMAP_PIC_MON}},
      {UNIT_CATEGORY_OTHER, 5000, 1002, 4, {}},
      {UNIT_CATEGORY_CLASS7, 6000, 0, 4, {MINIMAP_PIC_NPC}},
      {UNIT_CATEGORY_OTHER, 19023, 0, 4, {MINIMAP_PIC_MINE}},
      {UNIT_CATEGORY_OTHER, 19087, 1002, 4, {}},
      {UNIT_CATEGORY_OTHER, 18422, 0, 4, {MINIMAP_PIC_QUEST}},
      {UNIT_CATEGORY_OTHER, 19021, 0, 4, {}},                                    // a siege structure
      {UNIT_CATEGORY_OTHER, 19032, 0, 35, {MINIMAP_PIC_MON, MINIMAP_PIC_MINE}},  // both passes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "def " << c.defId << " zone " << c.zone << " cmd " << c.cmd);
    g_iCurrentZone = c.zone;
    NearLists().Clear();
    BCVoUnit other;
    Place(&other, 4200.0f, 4000.0f, c.category, c.defId);
    other.m_cmd.m_iCmdCode = uint32_t(c.cmd);
    Near(&other);
    const std::vector<MinimapMark> marks = Small(&m_player);
    ASSERT_EQ(marks.size(), c.pictures.size() + 1);
    for (size_t i = 0; i < c.pictures.size(); ++i) EXPECT_EQ(marks[i].iPicture, c.pictures[i]);
    EXPECT_EQ(marks.back().iPicture, MINIMAP_PIC_CHA);
  }
}

// The match opponent (found by name, without case) is marked as such on
// the small map and left off the big map.
TEST_F(MinimapTest, MatchOpponentIsMarkedOnTheSmallMapOnly) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  uint8_t names[36] = {};
  std::memcpy(names, "Alpha", 5);
  std::memcpy(names + 17, "Bravo", 5);
  SetDuelNames(names);
  BCVoUnit opponent;
  Place(&opponent, 4200.0f, 4000.0f, UNIT_CATEGORY_PLAYER);
  std::strcpy(opponent.m_szNickName, "bRAVO");
  Near(&opponent);
  const std::vector<MinimapMark> small = Small(&m_player);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small[0].iPicture, MINIMAP_PIC_PVP);
  m_map.m_bShowBigMap = 1;
  const std::vector<MinimapMark> big = Big(&m_player);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].iPicture, MINIMAP_PIC_CHA);
}

// A unit's marker sits 4 pixels per marker pixel from the window's origin,
// and units outside the window get none.
TEST_F(MinimapTest, SmallMapPlacesMarkersByTileAndSkipsUnitsOutside) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  BCVoUnit inside, outside, further;
  Place(&inside, 4096.0f + 256.0f, 4096.0f - 256.0f, UNIT_CATEGORY_PLAYER);
  Place(&outside, 100.0f, 100.0f, UNIT_CATEGORY_PLAYER);
  Place(&further, 4096.0f + 256.0f + 128.0f, 4096.0f - 256.0f - 128.0f, UNIT_CATEGORY_PLAYER);
  Near(&inside);
  Near(&outside);
  Near(&further);
  MinimapWindow win;
  ASSERT_EQ(m_map.ComputeWindow(4096.0f, 4096.0f, &win), 1);
  const int ox = (int(win.left * 8192.0f) / 128 * 128) / 64;
  const int oz = ((8192 - int((1.0f - win.top) * 8192.0f)) / 128 * 128) / 64;
  const int px = (4352 / 128 * 128) / 64, pz = ((8192 - 3840) / 128 * 128) / 64;
  const std::vector<MinimapMark> marks = Small(&m_player);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].x + kMarkSize / 2, m_map.m_iX + 18 + 4 * (px - ox));
  EXPECT_EQ(marks[0].y + kMarkSize / 2, m_map.m_iY + 39 + 4 * (pz - oz));
  // One tile further right and nearer: 8 pixels per tile on a 64-tile map.
  EXPECT_EQ(marks[1].x - marks[0].x, 8);
  EXPECT_EQ(marks[1].y - marks[0].y, 8);
  EXPECT_EQ(marks[2].iPicture, MINIMAP_PIC_CHA);
}

// A mount that carries a rider has no marker on either map; its rider keeps
// its own.
TEST_F(MinimapTest, RiddenMountHasNoMarkerWhileItsRiderKeepsOne) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  BCVoUnit mount, rider;
  Place(&mount, 4200.0f, 4000.0f, UNIT_CATEGORY_OTHER, 5000);
  mount.m_byRiding = 1;
  Place(&rider, 4200.0f, 4000.0f, UNIT_CATEGORY_PLAYER);
  Near(&mount);
  Near(&rider);
  const std::vector<MinimapMark> small = Small(&m_player);
  ASSERT_EQ(small.size(), 2u);
  EXPECT_EQ(small[0].iPicture, MINIMAP_PIC_NONCHA);
  m_map.m_bShowBigMap = 1;
  const std::vector<MinimapMark> big = Big(&m_player);
  ASSERT_EQ(big.size(), 2u);
  EXPECT_EQ(big[0].iPicture, MINIMAP_PIC_NONCHA);
  // Without its rider the mount is a monster like any other.
  mount.m_byRiding = 0;
  EXPECT_EQ(Small(&m_player).size(), 3u);
}

// The big map's corner, its point formula and its click formula at the four
// corners of a map twice as wide as deep: the click turns a pixel into the
// middle of a tile, the point formula brings that tile back.
TEST_F(MinimapTest, BigMapPointAndClickAtTheFourCorners) {
  SetMap(512, 256, 64, 32);
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  EXPECT_EQ(bx, 256);
  EXPECT_EQ(by, (768 - 256) / 2 - 64);
  struct Case {
    int mx, my, wx, wz, px, pz;
  } cases[] = {
      {bx, by, 64, 4032, 4, 4},
      {bx + 511, by, 8128, 4032, 508, 4},
      {bx, by + 255, 64, 64, 4, 252},
      {bx + 511, by + 255, 8128, 64, 508, 252},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
    int wx = 0, wz = 0;
    ASSERT_EQ(m_map.ScreenToWorld(c.mx, c.my, &wx, &wz), 1);
    EXPECT_EQ(wx, c.wx);
    EXPECT_EQ(wz, c.wz);
    int px = 0, pz = 0;
    ASSERT_EQ(m_map.BigMapPoint(float(wx), float(wz), &px, &pz), 1);
    EXPECT_EQ(px, c.px);
    EXPECT_EQ(pz, c.pz);
  }
  int px = 0, pz = 0;
  m_map.BigMapPoint(0.0f, 0.0f, &px, &pz);
  EXPECT_EQ(px, 0);
  EXPECT_EQ(pz, 256);
  m_map.BigMapPoint(8192.0f, 4096.0f, &px, &pz);
  EXPECT_EQ(px, 512);
  EXPECT_EQ(pz, 0);
  // One pixel outside each edge is off the map.
  int wx = 0, wz = 0;
  for (auto [mx, my] : {std::pair{bx - 1, by}, {bx + 512, by}, {bx, by - 1}, {bx, by + 256}})
    EXPECT_EQ(m_map.ScreenToWorld(mx, my, &wx, &wz), 0) << mx << "," << my;
  // A marker is drawn with its bottom-right corner on the point.
  Place(&m_player, 64.0f, 4032.0f, UNIT_CATEGORY_PLAYER);
  BCVoUnit other;
  Place(&other, 8128.0f, 64.0f, UNIT_CATEGORY_PLAYER);
  Near(&other);
  const std::vector<MinimapMark> big = Big(&m_player);
  ASSERT_EQ(big.size(), 2u);
  EXPECT_EQ(big[0].x, bx + 508 - kMarkSize);
  EXPECT_EQ(big[0].y, by + 252 - kMarkSize);
  EXPECT_EQ(big[1].x, bx + 4 - kMarkSize / 2);  // the followed unit: centred
  EXPECT_EQ(big[1].y, by + 4 - kMarkSize / 2);
}

// A click gives an order only on the shown big map, and in edition 0 only
// while Alt is held; the answer counts the order.
TEST_F(MinimapTest, ClickOutsideOrWithoutAltInEditionZeroGivesNoOrder) {
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  EXPECT_EQ(m_map.OnLButtonUp(bx - 1, by + 10), 0);
  EXPECT_EQ(m_map.OnLButtonUp(bx + 10, by + 512), 0);
  EXPECT_TRUE(NoOrder());
  g_iNationCode = 0;  // no keyboard: no Alt
  EXPECT_EQ(m_map.OnLButtonUp(bx + 10, by + 10), 0);
  EXPECT_TRUE(NoOrder());
  g_iNationCode = 1;
  m_map.m_bShowBigMap = 0;
  EXPECT_EQ(m_map.OnLButtonUp(bx + 10, by + 10), 0);
  EXPECT_TRUE(NoOrder());
  m_map.m_bShowBigMap = 1;
  EXPECT_EQ(m_map.OnLButtonUp(bx + 10, by + 10), 1);
  // The player (of no walking class) walks to the middle of the tile.
  EXPECT_TRUE(WalkedTo(192, 8000));
  EXPECT_TRUE(SlotGiven(0, 0, 0, 0));
  // Without a player unit nothing is handled.
  ResetPlayControlState();
  g_bcMyUnit.Reset();
  EXPECT_EQ(m_map.OnLButtonUp(bx + 10, by + 10), 0);
  EXPECT_TRUE(NoOrder());
}

// A player of the walking class with one unit under control: the player
// walks itself, a controlled creature walks through the follow table; with
// several units and no navigation mesh to spread them on, nobody walks.
TEST_F(MinimapTest, WalkingClassOrdersTheControlledUnit) {
  BCVoUnitDef walker{nullptr, 10000};
  walker.m_byKind = 2;
  m_player.m_pUnitDef = &walker;
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  g_bcControlUnitSel.m_iCount = 1;
  g_bcControlUnitSel.m_apUnits[0] = &m_player;
  EXPECT_EQ(m_map.OnLButtonUp(bx, by + 511), 1);
  EXPECT_TRUE(WalkedTo(64, 64));
  EXPECT_TRUE(SlotGiven(0, 0, 0, 0));

  BCVoUnit creature;
  creature.m_iServerId = 77;
  g_bcControlUnitSel.m_apUnits[0] = &creature;
  ResetPlayControlState();
  EXPECT_EQ(m_map.OnLButtonUp(bx, by + 511), 1);
  EXPECT_TRUE(SlotGiven(0, 77, 64, 64));
  EXPECT_TRUE(WalkedTo(0, 0));

  g_bcControlUnitSel.m_iCount = 2;
  g_bcControlUnitSel.m_apUnits[1] = &m_player;
  ResetPlayControlState();
  EXPECT_EQ(m_map.OnLButtonUp(bx, by + 511), 1);
  EXPECT_TRUE(NoOrder());
  m_player.m_pUnitDef = nullptr;
}

// The NPC under the pointer is the one whose marker's centre lies within
// 4.5 pixels: 4 pixels off in any direction finds it, 5 does not.
TEST_F(MinimapTest, NpcUnderThePointerWithinFourPixelsNotFive) {
  m_map.m_bShowBigMap = 1;
  g_bcTerrain.m_npcPlacements.Add(6000, 0.0f, 2048.0f, 0.0f, 6144.0f);
  int bx = 0, by = 0, px = 0, pz = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  m_map.BigMapPoint(2048.0f, 6144.0f, &px, &pz);
  const int cx = bx + px - kMarkSize / 2, cy = by + pz - kMarkSize / 2;
  for (auto [dx, dy] : {std::pair{4, 0}, {-4, 0}, {0, 4}, {0, -4}, {3, 3}}) {
    EXPECT_EQ(m_map.FindNpcUnderPointer(cx + dx, cy + dy), 0) << dx << "," << dy;
  }
  for (auto [dx, dy] : {std::pair{5, 0}, {-5, 0}, {0, 5}, {0, -5}, {4, 3}})
    EXPECT_EQ(m_map.FindNpcUnderPointer(cx + dx, cy + dy), -1) << dx << "," << dy;
  // The NPC's marker is the NPC picture with its corner on the point.
  const std::vector<MinimapMark> big = Big(nullptr);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].iPicture, MINIMAP_PIC_NPC);
  EXPECT_EQ(big[0].x, bx + px - kMarkSize);
}

// In zones 37 and 38 the map-marker list's entries are the player's side
// (party picture) when their group byte is the player's own zones-37/38
// value, else other characters; without a player unit no entry is its side.
TEST_F(MinimapTest, ArenaMarksFollowThePlayersOwnSide) {
  m_map.m_bShowBigMap = 1;
  WireBuilder list;
  list.U16(3).U8(2).U16(10).U16(20).U8(0).U16(11).U16(21).U8(2).U16(12).U16(22);
  std::string frame = list.Frame(1);
  CCoder in;
  in.AttachReader(reinterpret_cast<uint8_t*>(frame.data()));
  ASSERT_EQ(g_bcMapMarkList.ReadGroupList(in), 1);
  ASSERT_EQ(g_bcMapMarkList.GetCount(), 3);
  struct Case {
    int zone;
    int value;
    bool withPlayer;
    int pictures[3];
  } cases[] = {
      {37, 2, true, {MINIMAP_PIC_PARTY, MINIMAP_PIC_NONCHA, MINIMAP_PIC_PARTY}},
      {38, 0, true, {MINIMAP_PIC_NONCHA, MINIMAP_PIC_PARTY, MINIMAP_PIC_NONCHA}},
      {37, 0, false, {MINIMAP_PIC_NONCHA, MINIMAP_PIC_NONCHA, MINIMAP_PIC_NONCHA}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.zone << "/" << c.value);
    g_iCurrentZone = c.zone;
    m_player.m_iZone3738Value = c.value;
    if (c.withPlayer)
      g_bcMyUnit.Set(&m_player);
    else
      g_bcMyUnit.Reset();
    const std::vector<MinimapMark> big = Big(nullptr);
    ASSERT_EQ(big.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(big[size_t(i)].iPicture, c.pictures[i]) << i;
  }
  // Outside those zones the list gives no marker.
  g_iCurrentZone = 4;
  g_bcMyUnit.Set(&m_player);
  EXPECT_TRUE(Big(nullptr).empty());
  g_bcMapMarkList.Clear();
}

// The zone-26 event point: one party marker at the tile's centre, worked
// in floating point, only in zone 26 and only while both tiles are set;
// the zone start empties it.
TEST_F(MinimapTest, ZoneEventPointMarksTheTileCentreInZone26Only) {
  SetMap(500, 256, 64, 32);
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  SetZoneEventPoint(10, 5);
  g_iCurrentZone = 4;
  EXPECT_TRUE(Big(nullptr).empty()) << "not outside zone 26";
  g_iCurrentZone = 26;
  std::vector<MinimapMark> big = Big(nullptr);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_EQ(big[0].iPicture, MINIMAP_PIC_PARTY);
  // x: 500 * 1344 / 8192 = 82.03; z: 256 - 256 * 704 / 4096 = 212.
  EXPECT_EQ(big[0].x, bx + 82 - kMarkSize);
  EXPECT_EQ(big[0].y, by + 212 - kMarkSize);
  for (auto [x, z] : {std::pair{-1, 5}, {10, -1}, {-1, -1}}) {
    SetZoneEventPoint(x, z);
    EXPECT_TRUE(Big(nullptr).empty()) << x << "," << z;
    int tx = 0, tz = 0;
    EXPECT_EQ(GetZoneEventPoint(&tx, &tz), 0);
    EXPECT_EQ(tx, -1);
    EXPECT_EQ(tz, -1);
  }
  SetZoneEventPoint(0, 0);
  EXPECT_EQ(Big(nullptr).size(), 1u) << "tile 0 is a point";
  ClearZoneEventPoint();
  EXPECT_TRUE(Big(nullptr).empty());
}

// The other members' quest points come from the party markers of the
// player's own updates: a present marker names a member by its index in
// the party record, its target definition and its point. The player's own
// row (names compared without case), an index past the member count and a
// marker not present give none; zone 26 marks the points without labels.
TEST_F(MinimapTest, PartyQuestPointsAreTheOtherMembersMarkers) {
  m_map.m_bShowBigMap = 1;
  m_player.SetNickName("Hero");
  BSPartyState party{};
  party.info.byCount = 3;
  std::strcpy(party.info.aszMembers[0], "HERO");
  std::strcpy(party.info.aszMembers[1], "Ally");
  std::strcpy(party.info.aszMembers[2], "Third");
  std::strcpy(party.info.aszMembers[3], "Gone");  // past the count
  g_partyInfo.Write(party);
  BSPartyMarker(&markers)[PB_PARTY_MARKERS_MAX] = g_playerBlockValues.aPartyMarkers;
  auto marker = [](int member, int def, uint32_t x, uint32_t z, int present) {
    BSPartyMarker m;
    m.byKind = uint8_t(member);
    m.wValue = uint16_t(def);
    m.adwValues[0] = x;
    m.adwValues[1] = z;
    m.bPresent = uint8_t(present);
    return m;
  };
  markers[0] = marker(0, 11001, 100, 200, 1);  // the player's own row
  markers[1] = marker(1, 11001, 1024, 2048, 1);
  markers[2] = marker(3, 11002, 300, 300, 1);   // past the member count
  markers[3] = marker(2, 11002, 512, 4096, 0);  // not present
  markers[4] = marker(2, 11003, 4096, 512, 1);

  ASSERT_EQ(GetPartyQuestPointCount(), 2);
  MinimapQuestPoint q;
  ASSERT_EQ(GetPartyQuestPoint(1, &q), 1);
  EXPECT_EQ(q.fX, 4096.0f);
  EXPECT_EQ(q.fZ, 512.0f);
  EXPECT_EQ(q.iTargetDefId, 11003);
  EXPECT_STREQ(q.szMember, "Third");
  EXPECT_EQ(GetPartyQuestPoint(2, &q), 0);
  EXPECT_EQ(GetPartyQuestPoint(-1, &q), 0);

  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  for (int zone : {4, 26}) {
    SCOPED_TRACE(zone);
    g_iCurrentZone = zone;
    std::vector<MinimapMark> marks;
    std::vector<MinimapLabel> labels;
    m_map.CollectBigMarks(nullptr, -100, -100, &marks, &labels);
    ASSERT_EQ(marks.size(), 2u);
    const std::pair<float, float> points[] = {{1024.0f, 2048.0f}, {4096.0f, 512.0f}};
    for (int i = 0; i < 2; ++i) {
      int px = 0, pz = 0;
      m_map.BigMapPoint(points[i].first, points[i].second, &px, &pz);
      EXPECT_EQ(marks[size_t(i)].iPicture, MINIMAP_PIC_PARTY);
      EXPECT_EQ(marks[size_t(i)].x, bx + px - kMarkSize);
      EXPECT_EQ(marks[size_t(i)].y, by + pz - kMarkSize);
    }
    if (zone == 26) {
      EXPECT_TRUE(labels.empty());
    } else {
      ASSERT_EQ(labels.size(), 2u);
      EXPECT_STREQ(labels[0].szText, "[Ally]") << "a target without a definition names none";
      EXPECT_STREQ(labels[1].szText, "[Third]");
    }
  }
  // Without a party no marker is a member's.
  g_partyInfo.Write(BSPartyState{});
  EXPECT_EQ(GetPartyQuestPointCount(), 0);
}

// Inside a dungeon stage (state 1 or 2) the label takes the stage form in
// any zone; other states keep the zone's name.
TEST_F(MinimapTest, DungeonStageGivesTheStageLabel) {
  g_bcTextList.Init(1000);
  g_bcTextList.TryInsert(ZONE_NAME_FIRST_TEXT + 4, "Cave");
  g_bcTextList.TryInsert(MINIMAP_STAGE_TEXT, "F");
  struct Case {
    int state, stage;
    const char* label;
  } cases[] = {{0, 3, "Cave"}, {1, 0, "Cave 1F"}, {2, 4, "Cave 5F"}, {3, 4, "Cave"}, {-1, 4, "Cave"}};
  char text[32];
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << "/" << c.stage);
    SetDungeonStage(c.state, c.stage);
    ASSERT_EQ(BCMinimap::FormatZoneLabel(4, text, sizeof text), 1);
    EXPECT_STREQ(text, c.label);
  }
  g_bcTextList.Release();
}

// Without a usable map (none loaded, between zones, a picture of no width
// or height, a missing marker picture) nothing is collected, nothing maps
// and a click gives no order; nothing divides by zero on the way.
TEST_F(MinimapTest, NothingWithoutAUsableMap) {
  Place(&m_player, 4096.0f, 4096.0f, UNIT_CATEGORY_PLAYER);
  g_bcControlUnitSel.m_iCount = 1;
  g_bcControlUnitSel.m_apUnits[0] = &m_player;
  m_map.m_bShowBigMap = 1;
  struct Case {
    const char* what;
    int w, h, tx, tz;
    bool dropImage, dropMarker;
  } cases[] = {
      {"no picture", 512, 512, 64, 64, true, false},    {"width 0", 0, 512, 64, 64, false, false},
      {"height 0", 512, 0, 64, 64, false, false},       {"no tiles across", 512, 512, 0, 64, false, false},
      {"no tiles deep", 512, 512, 64, 0, false, false}, {"a marker missing", 512, 512, 64, 64, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMap(c.w, c.h, c.tx, c.tz);
    m_map.m_pMapImage = c.dropImage ? nullptr : &m_mapImage;
    g_pSharedButtonImages[MINIMAP_PIC_QUEST] = c.dropMarker ? nullptr : &m_marks[MINIMAP_PIC_QUEST - MINIMAP_PIC_FIRST];
    EXPECT_EQ(m_map.IsUsable(), 0);
    MinimapWindow win;
    EXPECT_EQ(m_map.ComputeWindow(4096.0f, 4096.0f, &win), 0);
    EXPECT_TRUE(Small(&m_player).empty());
    EXPECT_TRUE(Big(&m_player).empty());
    int wx = 0, wz = 0;
    EXPECT_EQ(m_map.ScreenToWorld(kScreenW / 2, kScreenH / 2 - 64, &wx, &wz), 0);
    EXPECT_EQ(m_map.OnLButtonUp(kScreenW / 2, kScreenH / 2 - 64), 0);
    m_map.Draw();  // must not fault
  }
  EXPECT_TRUE(NoOrder());
}

// The coordinates are whole tiles (toward zero); the zone label is the
// zone's name, with the stage form in the arena zones, and nothing when a
// text is missing; both are bounded by the caller's room.
TEST_F(MinimapTest, CoordinatesAndZoneLabelAreBoundedAndNeedTheirTexts) {
  char text[16];
  ASSERT_EQ(BCMinimap::FormatCoords(1000.9f, 255.0f, text, sizeof text), 1);
  EXPECT_STREQ(text, "7,1");
  char tiny[4];
  BCMinimap::FormatCoords(100000.0f, 100000.0f, tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "781");

  g_bcTextList.Init(1000);
  EXPECT_EQ(BCMinimap::FormatZoneLabel(4, text, sizeof text), 0);  // no text 135
  EXPECT_STREQ(text, "");
  g_bcTextList.TryInsert(ZONE_NAME_FIRST_TEXT + 4, "Valley of the long name");
  g_bcTextList.TryInsert(ZONE_NAME_FIRST_TEXT + 37, "Arena");
  ASSERT_EQ(BCMinimap::FormatZoneLabel(4, text, sizeof text), 1);
  EXPECT_STREQ(text, "Valley of the l");                            // cut to the room
  EXPECT_EQ(BCMinimap::FormatZoneLabel(37, text, sizeof text), 0);  // no text 680
  g_bcTextList.TryInsert(MINIMAP_STAGE_TEXT, "F");
  ASSERT_EQ(BCMinimap::FormatZoneLabel(37, text, sizeof text), 1);
  EXPECT_STREQ(text, "Arena 1F");
  g_iNationCode = 4;
  ASSERT_EQ(BCMinimap::FormatZoneLabel(37, text, sizeof text), 1);
  EXPECT_STREQ(text, "Arena F 1");
  EXPECT_EQ(BCMinimap::FormatZoneLabel(45, text, sizeof text), 0);
  EXPECT_EQ(BCMinimap::FormatZoneLabel(-1, text, sizeof text), 0);
}

// The toggles flip their flags; the "+" button follows the screen width.
TEST_F(MinimapTest, TogglesAndTheButtonFollowTheScreen) {
  m_map.m_bShowBigMap = 0;
  m_map.ToggleBigMap();
  EXPECT_EQ(m_map.m_bShowBigMap, 1);
  m_map.ToggleMinimap();
  EXPECT_EQ(m_map.m_bShowMinimap, 0);
  m_map.Layout(0);
  ASSERT_NE(m_map.m_apButtons[0], nullptr);
  EXPECT_EQ(m_map.m_apButtons[0]->m_iLeft, kScreenW - 141 + 112);
  EXPECT_EQ(m_map.m_apButtons[0]->m_iTop, 126);
  g_iScreenWidth = 1280;
  m_map.Layout(1);
  EXPECT_EQ(m_map.m_iX, 1280 - 141);
  EXPECT_EQ(m_map.m_apButtons[0]->m_iLeft, 1280 - 141 + 112);
  // While the minimap is hidden the button takes no event.
  EXPECT_EQ(m_map.OnMouseMove(1280 - 141 + 112, 126), 0);
  m_map.m_pMapImage = nullptr;
  m_map.Free();
  EXPECT_EQ(m_map.m_apButtons[0], nullptr);
}

}  // namespace
