// The minimap over real files: its pictures and the "+" button at a zone's
// load (and nothing when the map or the mask picture is missing), the shared
// marker pictures it fills in, and a big-map click that spreads three
// controlled units over the navigation mesh around the clicked point, the
// walk requests reaching the test server.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_unit_def.h"
#include "rules/play_control_state.h"
#include "support/image_file_writer.h"
#include "support/map_writer.h"
#include "support/nav_mesh_writer.h"
#include "support/test_server_process.h"
#include "ui/button.h"
#include "ui/shared_button_images.h"
#include "ui/world_overlay/minimap.h"
#include "uimgr/hud/hud_pictures.h"
#include "world/map_fixture.h"
#include "world/nav_a_star.h"
#include "world/terrain.h"

namespace {

constexpr int kTiles = 16;

// The walk orders reach the play control's walk table: the player's walk
// target, and a follow slot for each controlled creature. Without a path
// the walk ends at once, but the target it was given stays in the table.
bool WalkedTo(float x, float z) { return g_FollowTable.fTargetX == x && g_FollowTable.fTargetZ == z; }
bool SlotGiven(int slot, uint32_t id, float x, float z) {
  return g_FollowTable.adwSlotUnitId[slot] == id && g_FollowTable.aSlotTarget[slot].fX == x &&
         g_FollowTable.aSlotTarget[slot].fZ == z;
}

std::string Dds32(int w, int h, uint32_t argb) {
  std::string level;
  for (int i = 0; i < w * h; ++i)
    for (int b = 0; b < 4; ++b) level.push_back(char((argb >> (8 * b)) & 0xFF));
  DdsPixelFormat f;
  f.bits = 32;
  f.r = 0x00FF0000u;
  f.g = 0x0000FF00u;
  f.b = 0x000000FFu;
  f.a = 0xFF000000u;
  return WriteDds(w, h, f, {level});
}

std::string Tga(int w, int h, uint32_t argb) { return WriteTga(w, h, std::vector<uint32_t>(size_t(w * h), argb)); }

class MinimapLoadTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    g_iScreenWidth = 1024;
    g_iScreenHeight = 768;
    g_iNationCode = 1;
    ResetPlayControlState();
  }
  void TearDown() override {
    ResetPlayControlState();
    m_map.Free();
    FreeHudPictures();
    g_bcControlUnitSel.Clear();
    g_bcMyUnit.Reset();
    g_bcTerrain.FreeMap();
    g_bcTerrain.FreeNavMesh();
    g_bcTerrain.m_sceneHeader.iTilesX = g_bcTerrain.m_sceneHeader.iTilesZ = 0;
    g_iNationCode = 0;
    MapTest::TearDown();
  }
  void WritePictures(bool map, bool mask, bool bigMap) {
    const std::string dir = "img/inter/minimap/";
    if (map) WriteFile(dir + "zone_minimap.dds", Dds32(256, 256, 0xFF336699u));
    if (bigMap) WriteFile(dir + "zone_minimap2.dds", Dds32(256, 256, 0xFF996633u));
    if (mask) WriteFile(dir + "minimap_alpha.tga", Tga(128, 128, 0xFFFFFFFFu));
    WriteFile(dir + "minimap.tga", Tga(141, 170, 0x80FFFFFFu));
    for (const char* name :
         {"map_cha", "map_noncha", "map_npc", "map_party", "map_pvp", "map_mon", "map_mine", "map_quest"})
      WriteFile(dir + name + ".tga", Tga(8, 8, 0xFFFF0000u));
    WriteFile(dir + "minimap_plus0.tga", Tga(16, 16, 0xFF00FF00u));
    WriteFile(dir + "minimap_plus1.tga", Tga(16, 16, 0xFF00AA00u));
    // The frame and the markers reach the minimap through the HUD's
    // picture table, which start-up loads.
    InitHudAtlas();
  }

  void Remove(const std::string& rel) { std::filesystem::remove(m_dir + "/" + rel); }

  BCMinimap m_map;
};

TEST_F(MinimapLoadTest, LoadTakesThePicturesAndMakesThePlusButton) {
  WritePictures(true, true, true);
  ASSERT_EQ(m_map.Load("zone", 128, 128, 3), 1);
  ASSERT_NE(m_map.m_pMapImage, nullptr);
  EXPECT_EQ(m_map.m_pMapImage->m_iWidth, 256);
  EXPECT_NE(m_map.m_pBigMapImage, nullptr);
  EXPECT_NE(m_map.m_pMaskImage, nullptr);
  EXPECT_EQ(m_map.m_iWorldSizeX, 128);
  EXPECT_EQ(m_map.m_bShowMinimap, 1);
  EXPECT_EQ(m_map.m_bShowBigMap, 0);
  EXPECT_EQ(m_map.m_iX, 1024 - 141);
  ASSERT_NE(m_map.m_apButtons[0], nullptr);
  EXPECT_EQ(m_map.m_apButtons[1], nullptr);
  EXPECT_EQ(m_map.m_apButtons[0]->m_iLeft, 1024 - 141 + 112);
  EXPECT_EQ(m_map.m_apButtons[0]->m_iRight, 1024 - 141 + 112 + 15);
  for (int i = MINIMAP_PIC_FIRST; i <= MINIMAP_PIC_LAST; ++i) EXPECT_NE(g_pSharedButtonImages[i], nullptr) << i;
  EXPECT_EQ(g_pSharedButtonImages[MINIMAP_PIC_FRAME]->m_iWidth, 141);
  // The "+" button opens and closes the big map.
  const int bx = m_map.m_apButtons[0]->m_iLeft + 2, by = m_map.m_apButtons[0]->m_iTop + 2;
  BCVoUnit me;
  g_bcMyUnit.Set(&me);
  EXPECT_EQ(m_map.OnLButtonDown(bx, by), 1);
  EXPECT_GE(m_map.OnLButtonUp(bx, by), 1);
  EXPECT_EQ(m_map.m_bShowBigMap, 1);
  // A second load starts over: big map closed, one new button.
  m_map.m_bShowMinimap = 0;
  ASSERT_EQ(m_map.Load("zone", 128, 128, 3), 1);
  EXPECT_EQ(m_map.m_bShowBigMap, 0);
  EXPECT_EQ(m_map.m_bShowMinimap, 1);
  m_map.Free();
  EXPECT_EQ(m_map.m_pMapImage, nullptr);
  EXPECT_EQ(m_map.m_apButtons[0], nullptr);
}

TEST_F(MinimapLoadTest, MissingMapOrMaskRefusesTheLoadAndAMissingBigMapIsDropped) {
  WritePictures(false, true, true);
  EXPECT_EQ(m_map.Load("zone", 128, 128, 0), 0);
  EXPECT_EQ(m_map.m_pMapImage, nullptr);
  EXPECT_EQ(m_map.m_apButtons[0], nullptr);
  EXPECT_EQ(m_map.m_bShowMinimap, 0);
  m_map.Draw();  // nothing to draw, nothing faults

  WritePictures(true, false, false);
  Remove("img/inter/minimap/minimap_alpha.tga");
  EXPECT_EQ(m_map.Load("zone", 128, 128, 0), 0);
  EXPECT_EQ(m_map.m_pMapImage, nullptr);
  EXPECT_EQ(m_map.m_apButtons[0], nullptr);

  WritePictures(true, true, false);
  Remove("img/inter/minimap/zone_minimap2.dds");
  ASSERT_EQ(m_map.Load("zone", 128, 128, 0), 1);
  EXPECT_EQ(m_map.m_pBigMapImage, nullptr);
}

// With three units under control the click's point is snapped to the mesh
// and spread: the units, in slot order, take the centre and the first two
// ring points (four points written for three units).
TEST_F(MinimapLoadTest, ClickSpreadsThreeControlledUnitsAroundThePoint) {
  WritePictures(true, true, false);
  map_writer::MapSpec spec;
  spec.tiles = kTiles;
  WriteMap("zone", map_writer::MakeMap(spec));
  ASSERT_EQ(g_bcTerrain.LoadForInterface("zone"), 1);
  nav_writer::NavFile mesh = nav_writer::GridMesh(kTiles, kTiles, 128.0f, 0, 0, nullptr);
  nav_writer::LinkNeighbours(mesh);
  nav_writer::IndexBlocks(mesh, kTiles);
  WriteFile("MAP/zone.NAM", nav_writer::NavBytes(mesh));
  ASSERT_EQ(g_bcTerrain.LoadNavMesh("zone"), 1);
  ASSERT_EQ(m_map.Load("zone", 128, 128, 0), 1);

  BCVoUnitDef walker{nullptr, 10000};
  walker.m_byKind = 2;
  BCVoUnit me, a, b;
  me.m_pUnitDef = &walker;
  me.m_iServerId = 1;
  a.m_iServerId = 77;
  b.m_iServerId = 88;
  g_bcMyUnit.Set(&me);
  g_bcControlUnitSel.m_iCount = 3;
  g_bcControlUnitSel.m_apUnits[0] = &a;
  g_bcControlUnitSel.m_apUnits[1] = &me;
  g_bcControlUnitSel.m_apUnits[2] = &b;
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  // 256 pixels over 16 tiles: pixel 16 * 5 + 3 is in tile 5.
  const int mx = bx + 16 * 5 + 3, my = by + 255 - (16 * 7 + 3);
  int wx = 0, wz = 0;
  ASSERT_EQ(m_map.ScreenToWorld(mx, my, &wx, &wz), 1);
  EXPECT_EQ(wx, 5 * 128 + 64);
  EXPECT_EQ(wz, 7 * 128 + 64);
  EXPECT_EQ(m_map.OnLButtonUp(mx, my), 1);
  // The player walks to the second point; the creatures take the first and
  // the third. Neither creature is in the world, so each slot ends at its
  // first step and the next order reuses it: the last one given stays.
  EXPECT_TRUE(WalkedTo(float(wx - 16), float(wz - 16)));
  EXPECT_TRUE(SlotGiven(0, 88, float(wx), float(wz - 16)));
  EXPECT_EQ(g_FollowTable.abSlotActive[0], 0);
  me.m_pUnitDef = nullptr;
}

std::string Hex32(uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof(out), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
  return out;
}
std::string HexFloat(float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return Hex32(bits);
}
// A move request of the player: a zero byte, the tick, the code, the
// player's id, the triangle, the creature (0 for the player's own walk),
// 0, then x, y 0 and z.
std::string MoveBody(uint32_t code, uint32_t actor, uint32_t tri, uint32_t creature, float x, float z) {
  return "00" + Hex32(0x01020304) + Hex32(code) + Hex32(actor) + Hex32(tri) + Hex32(creature) + Hex32(0) + HexFloat(x) +
         HexFloat(0.0f) + HexFloat(z);
}

// One controlled unit (the player of a walking class alone) and three: the
// click's walk requests at the test server, byte for byte. Every unit
// stands on the open mesh, so each request aims straight at its point: the
// player's own walk (3006) and a move of each creature (10001 naming it),
// in slot order; the centre of the clicked tile lies on the diagonal of
// its two triangles, which the mesh gives to the first.
TEST_F(MinimapLoadTest, BigMapClickSendsTheWalkRequestsOfOneAndOfThreeUnits) {
  WritePictures(true, true, false);
  map_writer::MapSpec spec;
  spec.tiles = kTiles;
  WriteMap("zone", map_writer::MakeMap(spec));
  ASSERT_EQ(g_bcTerrain.LoadForInterface("zone"), 1);
  nav_writer::NavFile mesh = nav_writer::GridMesh(kTiles, kTiles, 128.0f, 0, 0, nullptr);
  nav_writer::LinkNeighbours(mesh);
  nav_writer::IndexBlocks(mesh, kTiles);
  WriteFile("MAP/zone.NAM", nav_writer::NavBytes(mesh));
  ASSERT_EQ(g_bcTerrain.LoadNavMesh("zone"), 1);
  ASSERT_EQ(_G_InitAStarNav(&g_bcTerrain), 1);
  ASSERT_EQ(m_map.Load("zone", 128, 128, 0), 1);
  ASSERT_EQ(g_bcInstMgr.Init(), 1);

  TestServerProcess server;
  ASSERT_NE(server.Start(""), 0);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", server.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(server.WaitEvents("accepted", 1, 5000), 1);
  g_iSendSeq = 0;
  g_iServerTick = 0x01020304;
  g_bZoneActive = 1;

  BCVoUnitDef walker{nullptr, 10000};
  walker.m_byKind = 2;
  BCVoUnit* me = new BCVoUnit;
  BCVoUnit* a = new BCVoUnit;
  BCVoUnit* b = new BCVoUnit;
  me->m_pUnitDef = &walker;
  ASSERT_NE(g_bcInstMgr.AddWithServerId(me, 1), 0);
  ASSERT_NE(g_bcInstMgr.AddWithServerId(a, 77), 0);
  ASSERT_NE(g_bcInstMgr.AddWithServerId(b, 88), 0);
  const float starts[3][2] = {{520.0f, 1480.0f}, {600.0f, 1500.0f}, {680.0f, 1480.0f}};
  BCVoUnit* units[3] = {me, a, b};
  for (int i = 0; i < 3; ++i) {
    units[i]->m_vPos = Vec3{starts[i][0], 0.0f, starts[i][1]};
    units[i]->m_bInWorld = 1;
  }
  g_bcMyUnit.Set(me);
  m_map.m_bShowBigMap = 1;
  int bx = 0, by = 0;
  ASSERT_EQ(m_map.GetBigMapOrigin(&bx, &by), 1);
  // 256 pixels over 16 tiles: the click is in tile (5, 7).
  const int mx = bx + 16 * 5 + 3, my = by + 255 - (16 * 7 + 3);
  const float wx = 5 * 128 + 64, wz = 7 * 128 + 64;
  auto tri = [](float x, float z) {
    const int c = int(x / 128), r = int(z / 128);
    const float u = x / 128 - float(c), w = z / 128 - float(r);
    return uint32_t(nav_writer::GridTriangle(kTiles, c, r) + (w < u ? 1 : 0));
  };

  // The player alone.
  g_bcControlUnitSel.m_iCount = 1;
  g_bcControlUnitSel.m_apUnits[0] = me;
  EXPECT_EQ(m_map.OnLButtonUp(mx, my), 1);
  // Three: the creatures take the centre and the third point, the player
  // the second (the points around the snapped centre, 16 units apart).
  g_FollowTable.bWalkToPos = 0;
  g_bcControlUnitSel.m_iCount = 3;
  g_bcControlUnitSel.m_apUnits[0] = a;
  g_bcControlUnitSel.m_apUnits[1] = me;
  g_bcControlUnitSel.m_apUnits[2] = b;
  EXPECT_EQ(m_map.OnLButtonUp(mx, my), 1);

  EXPECT_EQ(server.WaitEvents("packet", 5, 5000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(server.WaitExit(10000), 1);
  const std::vector<std::string> packets = server.Events("packet");
  // A creature's order steps every follow slot in use: b's order moves a
  // once more towards its point.
  const std::string expected[] = {
      MoveBody(3006, 1, tri(wx, wz), 0, wx, wz),
      MoveBody(10001, 1, tri(wx, wz), 77, wx, wz),
      MoveBody(3006, 1, tri(wx - 16, wz - 16), 0, wx - 16, wz - 16),
      MoveBody(10001, 1, tri(wx, wz), 77, wx, wz),
      MoveBody(10001, 1, tri(wx, wz - 16), 88, wx, wz - 16),
  };
  ASSERT_EQ(packets.size(), std::size(expected));
  for (size_t i = 0; i < packets.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), "201");
    EXPECT_EQ(JsonField(packets[i], "body"), expected[i]);
  }
  g_bcMyUnit.Reset();
  g_bcControlUnitSel.Clear();
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  g_bZoneActive = 0;
}

}  // namespace
