// The map's props in the world: what the loaders list and destroy, the top
// of a solid prop under a point (through the cell index and the prop grid),
// the area tests and water surfaces, the portal matching, nearness and the
// prop picks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/device/render_state_cache.h"
#include "engine/device/screen_size.h"
#include "engine/geometry/pick_rays.h"
#include "engine/scene/camera.h"
#include "objects/vo_doodad.h"
#include "platform/gfx/gfx_device.h"
#include "platform/math/matrix.h"
#include "prop_map_fixture.h"
#include "support/map_info_writer.h"
#include "world/doodad_grid.h"
#include "world/map_info.h"
#include "world/map_marker_list.h"
#include "world/prop_draw_order.h"
#include "world/terrain.h"
#include "world/view_frustums.h"

namespace {
using map_writer::Prop;

// Definition ids of the fixture.
constexpr int kRock = 50010;        // solid, top at 100
constexpr int kTower = 50011;       // solid, top at 300
constexpr int kNoModel = 50012;     // kind 1, no model
// Shares the rock's model. The zone loader puts it in the height list although its kind is 0,
// because a model, not kind 1, brings a prop there.
constexpr int kGrass = 52001;       // kind 0, with a model
constexpr int kPortal = 50020;      // kind 2
constexpr int kClick = 50021;       // kind 5
constexpr int kMarker = 50022;      // kind 6
constexpr int kWater3 = 50030;      // flowing, kind 3, at y 10
constexpr int kWater3High = 50031;  // flowing, kind 3, at y 20
constexpr int kWater4 = 50032;      // flowing, kind 4, at y 30
// SetUp adds no definition for this id, which is what makes it unknown to the loaders.
constexpr int kUnknown = 50999;     // no definition

// With y left at 0 a prop's top is at the height of its model, so tests can compare heights with
// the model's own numbers.
Prop At(int def, float x, float z, float y = 0.0f) {
  Prop p;
  p.def = def;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// SetUp writes the models and definitions, then each test builds a map from a list of props with
// LoadPropMap and questions the global terrain through T(). LoadPropMap loads as a zone unless its
// last argument is 0, which picks the front-end loader. A test may load several maps in turn, and
// each load replaces the props of the one before.
class TerrainPropsTest : public PropMapTest {
 protected:
  void SetUp() override {
    PropMapTest::SetUp();
    // The numbers are the half width, the bottom and the top: a rock at x = 300 covers 250 to 350
    // and is 100 high.
    WriteBlockModel("rock", 50, 0, 100);
    WriteBlockModel("tower", 50, 0, 300);
    WriteBlockModel("box", 100, 0, 50);
    // A slab has a half width and one height, so water10 at x = 300 is a surface from 200 to 400
    // at y = 10.
    WriteSlabModel("water10", 100, 10);
    WriteSlabModel("water20", 100, 20);
    WriteSlabModel("water30", 100, 30);
    AddPropDef(kRock, 1, "rock");
    AddPropDef(kTower, 1, "tower");
    AddPropDef(kNoModel, 1, "");
    AddPropDef(kGrass, 0, "rock");
    AddPropDef(kPortal, 2, "rock");
    AddPropDef(kClick, 5, "rock");
    AddPropDef(kMarker, 6, "");
    AddPropDef(kWater3, 3, "water10", 1);
    AddPropDef(kWater3High, 3, "water20", 1);
    AddPropDef(kWater4, 4, "water30", 1);
    // The three area kinds share the model with half width 100, so each area reaches 100 from its
    // prop's position.
    for (int id : {DOODAD_SAFE_AREA_BOX, DOODAD_SHOP_AREA_BOX, DOODAD_RESTRICT_AREA_BOX}) AddPropDef(id, 1, "box");
    for (int id : {DOODAD_NOT_SOLID_A, DOODAD_NOT_SOLID_B}) AddPropDef(id, 1, "rock");
  }
  BCTerrain& T() { return g_bcTerrain; }
};

// Every kind of record in one object file, and what each loader lists.
std::vector<Prop> EveryKind() {
  return {At(kRock, 200, 200),
          At(kNoModel, 300, 300),
          At(kGrass, 400, 400),
          At(kPortal, 500, 500),
          At(kClick, 600, 600),
          At(kMarker, 700, 100, 5),
          At(kWater3, 800, 800),
          At(kWater4, 900, 900),
          At(DOODAD_SAFE_AREA_BOX, 100, 900),
          At(DOODAD_SHOP_AREA_BOX, 300, 900),
          At(DOODAD_RESTRICT_AREA_BOX, 500, 900),
          At(DOODAD_NOT_SOLID_A, 700, 700),
          At(DOODAD_NOT_SOLID_B, 100, 500),
          At(kUnknown, 1, 1)};
}

// The fourteen records split into eight in the prop table, two water props, three area boxes and
// one unknown id.
TEST_F(TerrainPropsTest, TheZoneLoaderSortsEveryKindIntoItsLists) {
  ASSERT_EQ(LoadPropMap("zone", EveryKind()), 1);
  // Rock, no-model, grass, portal, clickable, marker and the two not-solid
  // props; water and area boxes live in their own lists; the unknown id is
  // skipped.
  EXPECT_EQ(T().m_iDoodadCount, 8);
  // The general water list holds both kinds, and the two lists after it hold the same props again
  // by kind: 2 = 1 + 1.
  EXPECT_EQ(T().m_pWaterDoodads.iCount, 2);
  EXPECT_EQ(T().m_pWater3Doodads.iCount, 1);
  EXPECT_EQ(T().m_pWater4Doodads.iCount, 1);
  EXPECT_EQ(T().m_pSafeAreaDoodads.iCount, 1);
  EXPECT_EQ(T().m_pShopAreaDoodads.iCount, 1);
  EXPECT_EQ(T().m_pRestrictAreaDoodads.iCount, 1);
  // The clickable prop is in this list as well as in the prop table; it is counted in both.
  EXPECT_EQ(T().m_pKind5Doodads.iCount, 1);
  // Rock, grass, portal, clickable: the props with models, less 50348/50352.
  EXPECT_EQ(T().m_pHeightDoodads.iCount, 4);
  for (int i = 0; i < T().m_pHeightDoodads.iCount; ++i) {
    const int id = T().m_pHeightDoodads.ap[i]->m_iDefId;
    EXPECT_NE(id, DOODAD_NOT_SOLID_A);
    EXPECT_NE(id, DOODAD_NOT_SOLID_B);
  }
  float marker[3] = {};
  // Find writes the position as x, y, z, so the 5 given as the marker's y comes back in the
  // middle.
  ASSERT_EQ(g_mapMarkerList.Find(kMarker, marker), 1);
  EXPECT_EQ(marker[0], 700.0f);
  EXPECT_EQ(marker[1], 5.0f);
  EXPECT_EQ(marker[2], 100.0f);
  EXPECT_EQ(CountLogged("TOO MANY"), 0);
}

TEST_F(TerrainPropsTest, TheFrontEndLoaderSkipsAreaBoxesAndKeepsEveryModelSolid) {
  ASSERT_EQ(LoadPropMap("scene", EveryKind(), 0), 1);
  EXPECT_EQ(T().m_iDoodadCount, 8);
  EXPECT_EQ(T().m_pWaterDoodads.iCount, 2);
  // Counts are not negative, so a sum of zero means that each list is empty.
  EXPECT_EQ(T().m_pWater3Doodads.iCount + T().m_pWater4Doodads.iCount, 0);
  EXPECT_EQ(T().m_pSafeAreaDoodads.iCount + T().m_pShopAreaDoodads.iCount + T().m_pRestrictAreaDoodads.iCount, 0);
  EXPECT_EQ(T().m_pKind5Doodads.iCount, 0);
  // 50348 and 50352 stand here too.
  EXPECT_EQ(T().m_pHeightDoodads.iCount, 6);
  float marker[3];
  // The front-end loader registers no marker. Only the answer is looked at, which is why the array
  // needs no start value.
  EXPECT_EQ(g_mapMarkerList.Find(kMarker, marker), 0);
}

TEST_F(TerrainPropsTest, FullListsKeepTheFirstPropsAndTheRestAreNotListed) {
  // Each group goes over its list's limit: 12 shop boxes for 10 places, 22 safe boxes for 20, 7
  // restricted boxes for 5 and 12 water props for the 10 places of kind 3.
  std::vector<Prop> props;
  for (int i = 0; i < 12; ++i) props.push_back(At(DOODAD_SHOP_AREA_BOX, 100.0f + 50 * i, 100));
  for (int i = 0; i < 22; ++i) props.push_back(At(DOODAD_SAFE_AREA_BOX, 100.0f + 30 * i, 400));
  for (int i = 0; i < 7; ++i) props.push_back(At(DOODAD_RESTRICT_AREA_BOX, 100.0f + 30 * i, 700));
  for (int i = 0; i < 12; ++i) props.push_back(At(kWater3, 100.0f + 30 * i, 900));
  ASSERT_EQ(LoadPropMap("zone", props), 1);
  EXPECT_EQ(T().m_pShopAreaDoodads.iCount, 10);
  // The tenth box made, i = 9, is in the last place, so the list kept the first ones in file order
  // and did not overwrite them.
  EXPECT_EQ(T().m_pShopAreaDoodads.ap[9]->m_vPos.x, 100.0f + 50 * 9);
  EXPECT_EQ(T().m_pSafeAreaDoodads.iCount, 20);
  EXPECT_EQ(T().m_pRestrictAreaDoodads.iCount, 5);
  // The general water list has room for all twelve; only the kind-3 list below stops at ten.
  EXPECT_EQ(T().m_pWaterDoodads.iCount, 12);
  EXPECT_EQ(T().m_pWater3Doodads.iCount, 10);
  // The boxes no list keeps are not in the prop table either.
  EXPECT_EQ(T().m_iDoodadCount, 0);
  // The eleventh and twelfth shop boxes do not make their ground a shop.
  EXPECT_EQ(T().IsInShopArea(100.0f + 50 * 11 + 99, 100), 0);
  // The tenth box stands at 550 and covers 450 to 650. The point before it, 749, lies only on the
  // ground of the twelfth, which would cover 550 to 750.
  EXPECT_EQ(T().IsInShopArea(100.0f + 50 * 9, 100), 1);
}

TEST_F(TerrainPropsTest, WaterPastFourHundredIsLoggedOnceAndSolidPastSixHundredAlso) {
  // One prop more than each list holds: 401 water props for 400 places and 601 rocks for 600.
  std::vector<Prop> props;
  for (int i = 0; i < 401; ++i) props.push_back(At(kWater4, float(i), 100));
  for (int i = 0; i < 601; ++i) props.push_back(At(kRock, float(i), 500));
  ASSERT_EQ(LoadPropMap("zone", props), 1);
  EXPECT_EQ(T().m_pWaterDoodads.iCount, 400);
  EXPECT_EQ(T().m_pHeightDoodads.iCount, 600);
  // The rock that found no place in the height list is still in the prop table, so it exists in
  // the world but does not count as solid ground.
  EXPECT_EQ(T().m_iDoodadCount, 601);
  EXPECT_EQ(CountLogged("TOO MANY WATER COUNT 1"), 1);
  EXPECT_EQ(CountLogged("TOO MANY DOODAD HEIGHT"), 1);
}

// A record whose id names no prop definition (an id out of the table, as a
// damaged object file gives) is left out of the world: each loader names
// the file with their number, and places the rest.
TEST_F(TerrainPropsTest, PropsWithoutADefinitionAreCountedInTheLog) {
  struct Case {
    const char* what;
    std::vector<int> ids;
    const char* line;  // null: no line
  } cases[] = {
      {"every id known", {kRock, kGrass}, nullptr},
      {"an id without a definition", {kRock, kUnknown, kGrass}, "Unknown Prop Ids[1][.\\MAP\\zone.NDF]"},
      {"ids -1, 0x7FFFFFFF, 0x80000000 and 0",
       {-1, kRock, 0x7FFFFFFF, int(0x80000000u), 0, kGrass},
       "Unknown Prop Ids[4][.\\MAP\\zone.NDF]"},
  };
  for (int zone : {1, 0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (zone ? " (zone)" : " (front end)"));
      std::vector<Prop> props;
      // The props stand 100 apart in a row, so no two share a position.
      for (size_t i = 0; i < c.ids.size(); ++i) props.push_back(At(c.ids[i], 100.0f + 100.0f * float(i), 300));
      // Each case counts the lines of its own load, and lines left from the case before would be
      // counted again.
      ClearLogs();
      ASSERT_EQ(LoadPropMap("zone", props, zone), 1);
      // Every case has exactly one rock and one grass among its ids, so two props remain however
      // many unknown ids stand around them.
      EXPECT_EQ(T().m_iDoodadCount, 2);
      // The space at the end matters: without it the zone loader's name would also match the start
      // of LoadForInterface.
      const std::string loader = zone ? "BCTerrain::Load " : "BCTerrain::LoadForInterface ";
      if (c.line)
        EXPECT_EQ(CountLogged(loader + c.line), 1);
      else
        EXPECT_EQ(CountLogged("Unknown Prop Ids"), 0);
    }
  }
}

TEST_F(TerrainPropsTest, MagicDungeonsDestroyTheirSafeBoxes) {
  // One name is in small letters and one in capitals, so the comparison with the map name must
  // ignore case.
  for (const char* map : {"magic_dungeon2", "MAGIC_DUNGEON4"}) {
    ASSERT_EQ(LoadPropMap(map, {At(DOODAD_SAFE_AREA_BOX, 300, 300), At(kRock, 500, 500)}), 1) << map;
    EXPECT_EQ(T().m_pSafeAreaDoodads.iCount, 0) << map;
    // The one prop left is the rock: the map's name affects the safe box, not the other props.
    EXPECT_EQ(T().m_iDoodadCount, 1) << map;
    EXPECT_EQ(T().IsInSafeArea(300, 300), 0) << map;
  }
  // The same start of the name with another number keeps its safe box, so the rule goes by the
  // full name and not by the prefix.
  ASSERT_EQ(LoadPropMap("magic_dungeon5", {At(DOODAD_SAFE_AREA_BOX, 300, 300)}), 1);
  EXPECT_EQ(T().IsInSafeArea(300, 300), 1);
}

TEST_F(TerrainPropsTest, FreeMapEmptiesEveryListAndMayRunTwice) {
  ASSERT_EQ(LoadPropMap("zone", EveryKind()), 1);
  EXPECT_EQ(T().FreeMap(), 1);
  // The second call meets lists and a prop table that are already empty.
  EXPECT_EQ(T().FreeMap(), 1);
  EXPECT_EQ(T().m_iDoodadCount, 0);
  EXPECT_EQ(T().m_pDoodads, nullptr);
  EXPECT_EQ(T().m_pWaterDoodads.iCount + T().m_pHeightDoodads.iCount + T().m_pSafeAreaDoodads.iCount, 0);
  float h = -1;
  // The rock stood exactly here and the safe box at (100, 900), so both questions would be
  // answered 1 if anything of the map were left.
  EXPECT_EQ(T().GetDoodadTopHeight(200, 200, 0, &h), 0);
  EXPECT_EQ(T().IsInSafeArea(100, 900), 0);
}

TEST_F(TerrainPropsTest, OfTwoSolidPropsTheFirstListedDecidesEvenWhenLower) {
  // The rock covers x from 250 to 350 and the tower from 270 to 370, so 310 is under both and 360
  // under the tower alone.
  ASSERT_EQ(LoadPropMap("zone", {At(kRock, 300, 300), At(kTower, 320, 300)}), 1);
  float h = -1;
  ASSERT_EQ(T().GetDoodadTopHeight(310, 300, 0, &h), 1);
  EXPECT_FLOAT_EQ(h, 100.0f);
  // Only the tower is under this point.
  ASSERT_EQ(T().GetDoodadTopHeight(360, 300, 0, &h), 1);
  EXPECT_FLOAT_EQ(h, 300.0f);
  // Off both props the height stays as it was.
  h = -7;
  // A miss must not write the height, so callers can put a default in it before the call.
  EXPECT_EQ(T().GetDoodadTopHeight(600, 600, 0, &h), 0);
  EXPECT_EQ(h, -7.0f);
  // The other order gives the tower.
  ASSERT_EQ(LoadPropMap("zone", {At(kTower, 320, 300), At(kRock, 300, 300)}), 1);
  // Same point and same props as at first; only the order in the file changed, and with it the
  // answer.
  ASSERT_EQ(T().GetDoodadTopHeight(310, 300, 0, &h), 1);
  EXPECT_FLOAT_EQ(h, 300.0f);
}

TEST_F(TerrainPropsTest, OnKnightLandThePropGridGivesTheHighestProp) {
  ASSERT_EQ(LoadPropMap("knight_land", {At(kRock, 300, 300), At(kTower, 320, 300)}), 1);
  EXPECT_EQ(T().m_bKnightLand, 1);
  float h = -1;
  // The grid is asked directly first, then through the terrain, which must give the grid's answer
  // on this map. On another map the rock, listed first, would have given 100.
  ASSERT_EQ(g_bcDoodadGrid.GetTopHeight(310, 300, &h), 1);
  EXPECT_FLOAT_EQ(h, 300.0f);
  ASSERT_EQ(T().GetDoodadTopHeight(310, 300, 0, &h), 1);
  EXPECT_FLOAT_EQ(h, 300.0f);
  // A prop standing across a cell border is found from both cells.
  ASSERT_EQ(LoadPropMap("knight_land", {At(kRock, 512, 512)}), 1);
  // The rock covers 462 to 562 on both axes, so 470 and 550 are under it on either side of the
  // border at 512.
  for (float x : {470.0f, 550.0f}) {
    ASSERT_EQ(g_bcDoodadGrid.GetTopHeight(x, x, &h), 1) << x;
    EXPECT_FLOAT_EQ(h, 100.0f);
  }
}

TEST_F(TerrainPropsTest, PointsFarOffTheMapOrNotNumbersFindNoProp) {
  const float nan = std::nanf("");
  // The two maps take the two ways of looking up: the cell index on an ordinary zone, the prop
  // grid on KNIGHT_LAND.
  for (const char* map : {"zone", "knight_land"}) {
    ASSERT_EQ(LoadPropMap(map, {At(kRock, 300, 300)}), 1) << map;
    float h = -1;
    // Converting such a value to an int cell number is undefined in C++, so the range has to be
    // checked while it is still a float. Comparisons with a NaN are false, so the check must also
    // be one that a NaN fails.
    for (float v : {nan, 1.0e30f, -1.0e30f, 1.0e10f}) {
      EXPECT_EQ(T().GetDoodadTopHeight(v, 300, 0, &h), 0) << map << " " << v;
      EXPECT_EQ(T().GetDoodadTopHeight(300, v, 0, &h), 0) << map << " " << v;
      EXPECT_EQ(T().IsInSafeArea(v, v), 0);
    }
    // After all the misses the height still has its start value.
    EXPECT_EQ(h, -1.0f);
  }
}

TEST_F(TerrainPropsTest, ThePropGridAnswersNothingOffKnightLand) {
  ASSERT_EQ(LoadPropMap("zone", {At(kRock, 300, 300)}), 1);
  float h = -1;
  // The grid is empty here while the terrain still finds the rock, so off KNIGHT_LAND the answer
  // comes from the cell index.
  EXPECT_EQ(g_bcDoodadGrid.GetTopHeight(300, 300, &h), 0);
  EXPECT_EQ(T().GetDoodadTopHeight(300, 300, 0, &h), 1);
  // Nor after a KNIGHT_LAND zone was left for another map.
  ASSERT_EQ(LoadPropMap("knight_land", {At(kRock, 300, 300)}), 1);
  // The new map has no props, so an answer from the grid could only come from the rock of the map
  // before.
  ASSERT_EQ(LoadPropMap("zone", {}), 1);
  EXPECT_EQ(g_bcDoodadGrid.GetTopHeight(300, 300, &h), 0);
  // The front-end KNIGHT_LAND scene does not fill the grid.
  ASSERT_EQ(LoadPropMap("knight_land", {At(kRock, 300, 300)}, 0), 1);
  // The flag stays 0 for the scene although the map name is the same, so the name alone does not
  // turn the grid on.
  EXPECT_EQ(T().m_bKnightLand, 0);
  EXPECT_EQ(g_bcDoodadGrid.GetTopHeight(300, 300, &h), 0);
}

TEST_F(TerrainPropsTest, TheCellIndexAnswersAsTheListWalkOverManyProps) {
  std::vector<Prop> props;
  // A fixed seed gives the same layout on every run, so a failure can be repeated.
  std::srand(7);
  // Three hundred props stay below the 600 places of the height list, so none is dropped.
  // Positions start at -30, which puts some props across the map's zero edge.
  for (int i = 0; i < 300; ++i)
    props.push_back(At(i % 2 ? kRock : kTower, float(std::rand() % 1100) - 30, float(std::rand() % 1100) - 30,
                       float(std::rand() % 50)));
  ASSERT_EQ(LoadPropMap("zone", props), 1);
  int hits = 0;
  // The uneven steps move the sample points against the cells, so they fall at many different
  // distances from the cell borders.
  for (float x = -60; x < 1100; x += 13.7f)
    for (float z = -60; z < 1100; z += 17.3f) {
      // Both heights start at -1, so they also agree on a miss, when neither call may write.
      float a = -1, b = -1;
      const int ga = T().GetDoodadTopHeight(x, z, 0, &a);
      const int gb = T().GetDoodadTopHeightByListWalk(x, z, &b);
      ASSERT_EQ(ga, gb) << x << "," << z;
      // Compared exactly, not nearly: both ways must choose the same prop and so reach the same
      // number.
      EXPECT_EQ(a, b) << x << "," << z;
      hits += ga;
    }
  // Two lookups that always answered 0 would agree as well; this makes sure that props were really
  // hit.
  EXPECT_GT(hits, 1000);
}

TEST_F(TerrainPropsTest, AreaBordersCountAsInside) {
  // The box spans 100 either side of its position.
  ASSERT_EQ(LoadPropMap("zone", {At(DOODAD_SAFE_AREA_BOX, 300, 300), At(DOODAD_SHOP_AREA_BOX, 600, 300),
                                 At(DOODAD_RESTRICT_AREA_BOX, 300, 600)}),
            1);
  struct Case {
    float x, z;
    int safe, shop, restrict;
  };
  // The safe box covers 200 to 400 on both axes, the shop box x 500 to 700 and z 200 to 400, the
  // restricted box x 200 to 400 and z 500 to 700. Corners such as (200, 200) and (700, 400) count
  // as inside, a hundredth past the edge does not, and (450, 450) lies between all three.
  const Case cases[] = {{200, 200, 1, 0, 0},     {400, 400, 1, 0, 0}, {400.01f, 300, 0, 0, 0},
                        {300, 199.99f, 0, 0, 0}, {500, 300, 0, 1, 0}, {700, 400, 0, 1, 0},
                        {300, 700, 0, 0, 1},     {200, 500, 0, 0, 1}, {450, 450, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(T().IsInSafeArea(c.x, c.z), c.safe) << c.x << "," << c.z;
    EXPECT_EQ(T().IsInShopArea(c.x, c.z), c.shop) << c.x << "," << c.z;
    EXPECT_EQ(T().IsInRestrictArea(c.x, c.z), c.restrict) << c.x << "," << c.z;
  }
}

TEST_F(TerrainPropsTest, TheFirstWaterPropInMapOrderGivesTheHeight) {
  // The higher surface covers x from 200 to 400 and the lower one from 250 to 450. At 330 both are
  // present and the first listed gives 20; at 430 only the lower one is left and gives 10.
  ASSERT_EQ(LoadPropMap("zone", {At(kWater3High, 300, 300), At(kWater3, 350, 300), At(kWater4, 700, 700)}), 1);
  float h = -1;
  ASSERT_EQ(T().GetWaterHeight(330, 300, &h), 1);
  EXPECT_FLOAT_EQ(h, 20.0f);
  ASSERT_EQ(T().GetWaterHeight(430, 300, &h), 1);
  EXPECT_FLOAT_EQ(h, 10.0f);
  // Kind-4 water is no water for this test.
  EXPECT_EQ(T().GetWaterHeight(700, 700, &h), 0);
}

TEST_F(TerrainPropsTest, FishingReadsTheWaterOfTheEdition) {
  ASSERT_EQ(LoadPropMap("zone", {At(kWater3, 300, 300), At(kWater4, 700, 700)}), 1);
  struct Case {
    int nation;
    int onKind3, onKind4;
  };
  // Codes 0, 1, 2 and 4 fish in kind-3 water, code 3 in kind-4 water only, and codes outside 0 to
  // 4 nowhere.
  const Case cases[] = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 0}, {5, 0, 0}, {-1, 0, 0}};
  for (const Case& c : cases) {
    g_iNationCode = c.nation;
    float h = -1;
    EXPECT_EQ(T().GetFishingWaterHeight(300, 300, &h), c.onKind3) << c.nation;
    EXPECT_EQ(T().GetFishingWaterHeight(700, 700, &h), c.onKind4) << c.nation;
    // The kind-4 question came last, so when it finds water the height is that of the surface at
    // 30.
    if (c.onKind4) {
      EXPECT_FLOAT_EQ(h, 30.0f);
    }
  }
  // A map without water props fishes nowhere.
  g_iNationCode = 0;
  ASSERT_EQ(LoadPropMap("zone", {At(kRock, 300, 300)}), 1);
  float h;
  EXPECT_EQ(T().GetFishingWaterHeight(300, 300, &h), 0);
}

TEST_F(TerrainPropsTest, APortalExactlyFiveHundredTwelveAwayIsNear) {
  ASSERT_EQ(LoadPropMap("zone", {At(kPortal, 300, 300)}), 1);
  // Loading the props does not fill the portal list, which is the work of the map information, so
  // the test puts the portal in by hand.
  T().m_pPortalDoodads.Add(T().m_pDoodads[0]->AsDoodad());
  EXPECT_EQ(T().IsNearPortal(300 + 512, 300), 1);
  EXPECT_EQ(T().IsNearPortal(300, 300 - 512), 1);
  EXPECT_EQ(T().IsNearPortal(300 + 512.1f, 300), 0);
  // 400 on each axis is about 566 in a straight line, so this is outside although neither axis
  // passes 512: the range is a circle, not a square.
  EXPECT_EQ(T().IsNearPortal(300 + 400, 300 + 400), 0);
  // With the list empty even the portal's own position is not near, so the answer comes from this
  // list and not from the prop table.
  T().m_pPortalDoodads.Clear();
  EXPECT_EQ(T().IsNearPortal(300, 300), 0);
}

TEST_F(TerrainPropsTest, ATieForTheNearestPortalGoesToTheLaterProp) {
  ASSERT_EQ(
      LoadPropMap("zone", {At(kRock, 400, 400), At(kPortal, 300, 400), At(kPortal, 500, 400), At(kPortal, 900, 900)}),
      1);
  // Both portals are 100 away. The later one wins, so the search must take an equal distance as
  // better. The rock stands right on the point and is passed over because its kind is not 2.
  BCVoDoodad* p = T().FindNearestPortalDoodad(400, 400);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_vPos.x, 500.0f);
  // From 420 the distances are 120 and 80, from 380 they are 80 and 120, so away from a tie the
  // nearer portal wins whatever its place in the file.
  p = T().FindNearestPortalDoodad(420, 400);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_vPos.x, 500.0f);
  p = T().FindNearestPortalDoodad(380, 400);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_vPos.x, 300.0f);
  ASSERT_EQ(LoadPropMap("zone", {At(kRock, 400, 400)}), 1);
  EXPECT_EQ(T().FindNearestPortalDoodad(400, 400), nullptr);
}

// Adds the map information to the props: a test loads the props, writes a table of records for the
// same map name and calls LoadMapInfo, which ties records to portal props. The props must be
// loaded first, since the matching looks among them.
class PortalMatchTest : public TerrainPropsTest {
 protected:
  void WriteTable(const std::string& map, const std::vector<map_info_writer::Record>& records) {
    WriteFile("MAP/" + map + ".RES", map_info_writer::TableBytes(records));
  }
  void TearDown() override {
    // The lists made from the records are global and would reach the next test.
    ClearMapInfoLists();
    TerrainPropsTest::TearDown();
  }
};

TEST_F(PortalMatchTest, EachPortalRecordTakesTheNearestPortalProp) {
  ASSERT_EQ(LoadPropMap("zone", {At(kPortal, 300, 300), At(kPortal, 800, 800), At(kClick, 500, 500)}), 1);
  EXPECT_EQ(T().m_pKind5Doodads.iCount, 1);
  // The first record stands near the prop at 800 and names the portal's id. The second stands near
  // the one at 300 but names another id, so being close is not enough and only one prop is
  // matched.
  WriteTable("zone", {map_info_writer::Portal(1, 790, 805, 111, 222, 7, {kPortal}),
                      map_info_writer::Portal(2, 310, 290, 333, 444, 9, {kUnknown})});
  ASSERT_EQ(LoadMapInfo("zone"), 1);
  ASSERT_EQ(T().m_pPortalDoodads.iCount, 1);
  BCVoDoodad* p = T().m_pPortalDoodads.ap[0];
  EXPECT_EQ(p->m_vPos.x, 800.0f);
  // The index is the record's place in the portal list, counted from 0, not the record's own id of
  // 1.
  EXPECT_EQ(p->GetPortalIndex(), 0);
  EXPECT_EQ(p->GetUnitWordB(), 7);
  int pair[2];
  p->GetPortalPair(pair);
  EXPECT_EQ(pair[0], 111);
  EXPECT_EQ(pair[1], 222);
  // The map information empties the kind-5 list the load filled, so the
  // kind-5 pick finds nothing in a zone.
  EXPECT_EQ(T().m_pKind5Doodads.iCount, 0);
  Vec3 hit;
  // The clickable prop still stands in the world; the pick goes by the list alone.
  EXPECT_EQ(T().PickKind5Doodad(&hit), 0);
}

TEST_F(PortalMatchTest, MatchingStopsAtTenPortalPropsWithOneLine) {
  std::vector<Prop> props;
  std::vector<map_info_writer::Record> records;
  for (int i = 0; i < 12; ++i) {
    props.push_back(At(kPortal, 100.0f + 60 * i, 100));
    // Each record lies exactly on its own prop, so record i can only be nearest to prop i.
    records.push_back(map_info_writer::Portal(uint32_t(i + 1), 100 + 60 * i, 100, 0, 0, i, {kPortal}));
  }
  ASSERT_EQ(LoadPropMap("zone", props), 1);
  WriteTable("zone", records);
  ASSERT_EQ(LoadMapInfo("zone"), 1);
  // All twelve records are kept; the limit of ten applies to the props matched to them.
  EXPECT_EQ(g_portalList.m_iCount, 12);
  ASSERT_EQ(T().m_pPortalDoodads.iCount, PORTAL_DOODAD_MAX);
  for (int i = 0; i < PORTAL_DOODAD_MAX; ++i) EXPECT_EQ(T().m_pPortalDoodads.ap[i]->GetPortalIndex(), i);
  // The last prop was never matched and keeps -1, the value for no portal.
  EXPECT_EQ(T().m_pDoodads[11]->AsDoodad()->GetPortalIndex(), -1);
  EXPECT_EQ(CountLogged("LoadMapInfo Too Many Portal Doodads[12]"), 1);
}

// Picks with a camera looking straight down from above (0, 2000, 0) +
// offset, the cursor in the middle of an 800 x 600 screen.
class PropPickTest : public TerrainPropsTest {
 protected:
  void SetUp() override {
    TerrainPropsTest::SetUp();
    // The device must be running before the projection is set on it below.
    StartDevice();
    g_iScreenWidth = 800;
    g_iScreenHeight = 600;
    const Mat4 projection = MatrixPerspectiveFovLH(0.785398f, 800.0f / 600.0f, 10.0f, 50000.0f);
    GfxSetTransform(GFX_TS_PROJECTION, &projection);
    // A zeroed plane gives 0 for every point and so has nothing outside it; the picks then depend
    // on the ray alone.
    for (Plane& p : g_frustumView) p = Plane{};
  }
  void TearDown() override {
    // The planes are global, and one test sets a plane that would cut props out of later tests.
    for (Plane& p : g_frustumView) p = Plane{};
    TerrainPropsTest::TearDown();
  }
  static void LookDownAt(float x, float z) {
    // The target is moved by 1 in z because a view straight along the up vector has no defined
    // sideways axis. The ray is therefore slightly tilted, and the picks allow 2 units in x and z.
    const Mat4 view = MatrixLookAtLH(Vec3{x, 2000, z}, Vec3{x, 0, z + 1}, Vec3{0, 1, 0});
    GfxSetTransform(GFX_TS_VIEW, &view);
    g_wMouseX = 400;
    g_wMouseY = 300;
  }
};

TEST_F(PropPickTest, OfTwoPortalsUnderTheCursorTheEarlierSlotAnswers) {
  ASSERT_EQ(LoadPropMap("zone", {At(kPortal, 300, 300), At(kPortal, 300, 300)}), 1);
  T().m_pPortalDoodads.Add(T().m_pDoodads[0]->AsDoodad());
  T().m_pPortalDoodads.Add(T().m_pDoodads[1]->AsDoodad());
  // The two portals share model and position, so only these numbers tell which one answered.
  T().m_pDoodads[0]->SetUnitWordB(41);
  T().m_pDoodads[1]->SetUnitWordB(42);
  LookDownAt(300, 300);
  Vec3 hit{};
  int index = -1, link = -1;
  ASSERT_EQ(T().PickPortal(&hit, &index, &link), 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(link, 41);
  EXPECT_NEAR(hit.x, 300.0f, 2.0f);
  EXPECT_NEAR(hit.z, 300.0f, 2.0f);
  // The cursor beside both props picks nothing.
  LookDownAt(700, 700);
  EXPECT_EQ(T().PickPortal(&hit, &index, &link), 0);
}

TEST_F(PropPickTest, ThePortalInTheEarlierSlotWinsOverANearerOne) {
  // The low portal's block reaches from 0 to 100 and the raised one's from 500 to 600, so a hit
  // below 200 can only be on the low one, which the ray meets second.
  ASSERT_EQ(LoadPropMap("zone", {At(kPortal, 300, 300), At(kPortal, 300, 300, 500)}), 1);
  // Slot 0 holds the low portal, slot 1 the one raised 500 nearer the eye.
  T().m_pPortalDoodads.Add(T().m_pDoodads[0]->AsDoodad());
  T().m_pPortalDoodads.Add(T().m_pDoodads[1]->AsDoodad());
  LookDownAt(300, 300);
  Vec3 hit{};
  int index = -1, link = 0;
  ASSERT_EQ(T().PickPortal(&hit, &index, &link), 1);
  EXPECT_EQ(index, 0);
  EXPECT_LT(hit.y, 200.0f);
}

TEST_F(PropPickTest, APortalOutsideTheFrustumIsNotPicked) {
  // The front-end loader fills the prop table in the same way, which is all this test needs.
  ASSERT_EQ(LoadPropMap("zone", {At(kPortal, 300, 300), At(kClick, 300, 300)}, 0), 1);
  T().m_pPortalDoodads.Add(T().m_pDoodads[0]->AsDoodad());
  LookDownAt(300, 300);
  Vec3 hit;
  int index, link;
  // This pick succeeds with the planes still zeroed, so the later miss can only come from the
  // plane.
  ASSERT_EQ(T().PickPortal(&hit, &index, &link), 1);
  // x > 100 is outside.
  g_frustumView[0] = Plane{1, 0, 0, -100};
  // The portal covers x from 250 to 350, wholly beyond the plane at 100, though the cursor is
  // still on it.
  EXPECT_EQ(T().PickPortal(&hit, &index, &link), 0);
}

TEST_F(PropPickTest, TheKind5PickFindsItsPropAndThePickablePickAnswersZero) {
  ASSERT_EQ(LoadPropMap("zone", {At(kClick, 300, 300), At(kRock, 600, 600)}), 1);
  LookDownAt(300, 300);
  Vec3 hit;
  // The kind-5 list is still as the zone loader filled it, because no map information was loaded
  // after it.
  ASSERT_EQ(T().PickKind5Doodad(&hit), 1);
  // The point is the last triangle the ray met (here the block's bottom).
  EXPECT_NEAR(hit.x, 300.0f, 2.0f);
  EXPECT_NEAR(hit.z, 300.0f, 2.0f);
  // The cursor is on the clickable prop here and on the rock below, and neither counts as
  // pickable.
  EXPECT_EQ(T().PickPickableDoodad(&hit), 0);
  LookDownAt(600, 600);
  EXPECT_EQ(T().PickPickableDoodad(&hit), 0);
}

TEST_F(PropPickTest, TheWaterPickTakesTheFirstSurfaceInListOrder) {
  // The lower surface is listed first, so list order and distance from the eye give different
  // answers.
  ASSERT_EQ(LoadPropMap("zone", {At(kWater3, 300, 300), At(kWater3High, 300, 300)}), 1);
  LookDownAt(300, 300);
  Vec3 hit;
  ASSERT_EQ(T().PickWaterSurface(&hit), 1);
  // The lower surface is behind the higher one and still wins.
  EXPECT_NEAR(hit.y, 10.0f, 1e-3f);
  EXPECT_NEAR(hit.x, 300.0f, 2.0f);
  EXPECT_EQ(T().PickWaterSurface2(&hit), 0);
  LookDownAt(700, 700);
  EXPECT_EQ(T().PickWaterSurface(&hit), 0);
}

TEST(PropDrawOrderTest, NearerPropsComeFirstAndTiesNeverCompareEqual) {
  BCVoDoodad a(nullptr), b(nullptr), c(nullptr);
  // b is nearer the eye than a, while a and c lie the same distance away on opposite sides.
  a.SetPosF(100, 0, 0);
  b.SetPosF(0, 50, 30);
  c.SetPosF(-100, 0, 0);
  g_bcCamera.m_vEye = Vec3{0, 1000, 0};
  // The comparison takes the address of a pointer, which is what a sort over an array of prop
  // pointers passes.
  BCVoObject* pa = &a;
  BCVoObject* pb = &b;
  BCVoObject* pc = &c;
  EXPECT_EQ(ComparePropDrawOrder(&pb, &pa), -1);
  EXPECT_EQ(ComparePropDrawOrder(&pa, &pb), 1);
  // At equal distance the answer is 1 whichever prop is given first, and never 0.
  EXPECT_EQ(ComparePropDrawOrder(&pa, &pc), 1);
  EXPECT_EQ(ComparePropDrawOrder(&pc, &pa), 1);
}

TEST(MapMarkerListTest, TheFirstEntryOfAnIdAnswersAndAnEleventhIsIgnored) {
  MapMarkerList list;
  // Ten entries share three ids in turn: 60001 belongs to entries 1, 4 and 7. The eleventh has an
  // id of its own, so its absence can be seen.
  for (int i = 0; i < 11; ++i) list.Add(float(i), 1, 2, i < 10 ? 60000 + i % 3 : 70000);
  EXPECT_EQ(list.m_iCount, 10);
  float p[3];
  ASSERT_EQ(list.Find(60001, p), 1);
  // The x is the entry's number, so 1 means that entry 1 answered and not 4 or 7.
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(list.Find(70000, p), 0);
  list.Clear();
  EXPECT_EQ(list.Find(60001, p), 0);
}
}  // namespace
