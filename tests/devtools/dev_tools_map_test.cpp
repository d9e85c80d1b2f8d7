/*
 * Builds small map object files in memory and checks the functions that load, save, merge and
 * filter them. A file is a version followed by three counted lists, and it is loaded completely or
 * refused. Each merge or cut reads inputs with fixed names and writes its result under a new name,
 * which the tests compare byte for byte with the expected file. If an input is missing, no output
 * file appears.
 */
#include "devtools/dev_tools_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/def_files_fixture.h"
#include "support/def_writer.h"

namespace {
struct Prop {
  int32_t id;
  float x, y, z, angle, scale;
};
struct Unit {
  int32_t id;
  float x, y, z, extra;
};

void PutF32(ByteWriter& w, float v) {
  // The bit pattern is copied as it is; converting the value to an integer would turn 10.5 into
  // 10.
  uint32_t bits = 0;
  std::memcpy(&bits, &v, 4);
  w.I32(int32_t(bits));
}

// The file by its table: version, prop count and 24-byte props, NPC count
// and 20-byte NPCs, monster count and 20-byte monsters.
std::string MapObjectBytes(int32_t version, const std::vector<Prop>& props, const std::vector<Unit>& npcs,
                           const std::vector<Unit>& monsters) {
  ByteWriter w;
  w.I32(version).I32(int32_t(props.size()));
  for (const Prop& p : props) {
    w.I32(p.id);
    for (float f : {p.x, p.y, p.z, p.angle, p.scale}) PutF32(w, f);
  }
  // Both lists use the same record layout, so one loop writes them, NPCs first as the file
  // requires.
  for (const std::vector<Unit>* list : {&npcs, &monsters}) {
    w.I32(int32_t(list->size()));
    for (const Unit& u : *list) {
      w.I32(u.id);
      for (float f : {u.x, u.y, u.z, u.extra}) PutF32(w, f);
    }
  }
  return w.Str();
}

// The five floats all differ, so two fields swapped while loading would be noticed.
const Prop kProp1{50001, 10.5f, 2.0f, 30.25f, 1.5f, 0.75f};
const Prop kProp2{50002, 1.0f, 2.0f, 3.0f, 0.0f, 1.0f};
const Unit kNpc1{11001, 100.0f, 5.0f, 200.0f, 0.5f};
const Unit kMonster1{12001, 300.0f, 6.0f, 400.0f, 7.0f};

class DevToolsMapTest : public DefFilesTest {};
}  // namespace

TEST_F(DevToolsMapTest, LoadAndSaveKeepEveryByte) {
  std::string bytes = MapObjectBytes(100, {kProp1, kProp2}, {kNpc1}, {kMonster1, kMonster1});
  WriteFile("in.ndf", bytes);
  DevMapObjectFile file;
  ASSERT_EQ(LoadMapObjectFile(".\\in.ndf", &file), 1);
  EXPECT_EQ(file.iVersion, 100);
  ASSERT_EQ(file.props.size(), 2u);
  EXPECT_EQ(file.props[0].iDefId, 50001);
  EXPECT_FLOAT_EQ(file.props[0].fZ, 30.25f);
  EXPECT_FLOAT_EQ(file.props[0].fAngle, 1.5f);
  EXPECT_FLOAT_EQ(file.props[0].fScale, 0.75f);
  ASSERT_EQ(file.npcs.size(), 1u);
  EXPECT_FLOAT_EQ(file.npcs[0].fExtra, 0.5f);
  ASSERT_EQ(file.monsters.size(), 2u);
  ASSERT_EQ(SaveMapObjectFile(".\\out.ndf", file), 1);
  // Comparing whole files also covers the fields not checked one by one above, such as the x and y
  // of the props.
  EXPECT_EQ(ReadFile("out.ndf"), bytes);
}

TEST_F(DevToolsMapTest, CountOfZeroOrLessIsAnEmptyList) {
  // Three counts of 0 or less and nothing else: 16 bytes.
  WriteFile("empty.ndf", ByteWriter().I32(100).I32(0).I32(-3).I32(0).Str());
  DevMapObjectFile file;
  // The count of -3 is accepted as an empty list, unlike a positive count that the file is too
  // short for.
  ASSERT_EQ(LoadMapObjectFile(".\\empty.ndf", &file), 1);
  EXPECT_TRUE(file.props.empty());
  EXPECT_TRUE(file.npcs.empty());
  EXPECT_TRUE(file.monsters.empty());
  ASSERT_EQ(SaveMapObjectFile(".\\out.ndf", file), 1);
  EXPECT_EQ(ReadFile("out.ndf").size(), 16u);
}

TEST_F(DevToolsMapTest, FileShorterThanItsCountsIsRefused) {
  std::string bytes = MapObjectBytes(100, {kProp1}, {kNpc1}, {kMonster1});
  // The cuts fall inside the version, inside the prop count, one byte before the end of the first
  // prop, and one byte before the end of the file.
  const size_t cuts[] = {2, 6, 8 + 24 - 1, bytes.size() - 1};
  for (size_t cut : cuts) {
    RemoveErrorLogs();
    WriteFile("short.ndf", bytes.substr(0, cut));
    DevMapObjectFile file;
    EXPECT_EQ(LoadMapObjectFile(".\\short.ndf", &file), 0) << cut;
    // This holds for the last cut too, where the props were complete: a refused file must not
    // leave part of its lists behind.
    EXPECT_TRUE(file.props.empty()) << cut;
    EXPECT_TRUE(ErrorLogged("LoadMapObjectFile Size Error[.\\short.ndf]")) << cut;
  }
  // A huge count is refused before anything is allocated for it.
  WriteFile("huge.ndf", ByteWriter().I32(100).I32(0x7FFFFFFF).Str());
  DevMapObjectFile file;
  // That many props of 24 bytes would take about 51 GB, and the product does not fit in 32 bits.
  EXPECT_EQ(LoadMapObjectFile(".\\huge.ndf", &file), 0);
}

TEST_F(DevToolsMapTest, KnightLandAddedPropsAppendsTheSecondFilesAddedIds) {
  // The ids 50310 to 50312 are to be taken over, while 50313 and 50002 are not. One added id sits
  // among the NPCs, so that list has to be searched as well.
  const Prop added1{50310, 1, 2, 3, 4, 5}, added3{50312, 6, 7, 8, 9, 10}, other{50313, 0, 0, 0, 0, 1};
  const Unit addedNpc{50311, 1, 1, 1, 1}, otherMonster{12002, 2, 2, 2, 2};
  WriteFile("knight_land_kr", MapObjectBytes(101, {kProp1}, {kNpc1}, {kMonster1}));
  WriteFile("knight_land_tw", MapObjectBytes(100, {other, added1, kProp2, added3}, {addedNpc}, {otherMonster}));
  ASSERT_EQ(MergeKnightLandAddedProps(), 1);
  // The added entries follow the first file's own, in the order of the second file. The version
  // and the monsters come from the first file alone.
  EXPECT_EQ(ReadFile("knight_land_new"), MapObjectBytes(101, {kProp1, added1, added3}, {kNpc1, addedNpc}, {kMonster1}));
}

TEST_F(DevToolsMapTest, KnightLandPropListComesFromTheSecondFile) {
  const Unit twNpc{11009, 9, 9, 9, 9};
  WriteFile("knight_land_kr", MapObjectBytes(101, {kProp1}, {kNpc1}, {kMonster1}));
  WriteFile("knight_land_tw", MapObjectBytes(100, {kProp2, kProp2}, {twNpc}, {}));
  ASSERT_EQ(MergeKnightLandPropList(), 1);
  // Only the props are replaced. The version 101 and the units stay those of the first file, the
  // second file's NPC is dropped, and the repeated prop is kept twice.
  EXPECT_EQ(ReadFile("knight_land_new"), MapObjectBytes(101, {kProp2, kProp2}, {kNpc1}, {kMonster1}));
}

TEST_F(DevToolsMapTest, JoinTakesPropsFromOneMapAndUnitsFromTheOther) {
  const Unit charonNpc{11010, 1, 2, 3, 4}, charonMonster{12010, 5, 6, 7, 8};
  WriteFile("magae6top.ndf", MapObjectBytes(100, {kProp1, kProp2}, {kNpc1}, {kMonster1}));
  WriteFile("charon_land2.ndf", MapObjectBytes(100, {kProp2}, {charonNpc}, {charonMonster, charonMonster}));
  // The lists are taken over whole: the NPC and monster of the first map disappear, and the
  // repeated monster of the second is kept twice.
  ASSERT_EQ(JoinSinjungMapObjects(), 1);
  EXPECT_EQ(ReadFile("sinjung_new.ndf"),
            MapObjectBytes(100, {kProp1, kProp2}, {charonNpc}, {charonMonster, charonMonster}));
}

TEST_F(DevToolsMapTest, GridCutKeepsTheMonstersOfTheRegion) {
  // Tile x = x / 128 must be at least 170, tile z = z / 128 at most 145.
  const Unit inCorner{12001, 21760.0f, 0, 18687.9f, 0};
  const Unit farInside{12002, 30000.0f, 0, 100.0f, 1};
  // 21759.9 / 128 is just under 170 and falls in tile 169, while 21760 gives exactly 170 and is
  // kept.
  const Unit tileXTooSmall{12003, 21759.9f, 0, 100.0f, 0};
  // 18688 / 128 is exactly 146, one tile too far, while 18687.9 still falls in tile 145.
  const Unit tileZTooLarge{12004, 25000.0f, 0, 18688.0f, 0};
  // A negative position must not turn into a large tile number and pass the lower limit.
  const Unit negativeX{12005, -5.0f, 0, 100.0f, 0};
  // Props and NPCs stay wherever they are.
  const Prop farProp{50001, 10, 0, 30000, 0, 1};
  const Unit farNpc{11001, 10, 0, 30000, 0};
  WriteFile("sinjung_grid_1.ndf",
            MapObjectBytes(100, {farProp}, {farNpc}, {tileXTooSmall, inCorner, tileZTooLarge, farInside, negativeX}));
  ASSERT_EQ(CutSinjungGridMonsters(), 1);
  // The monsters that remain keep their order, although dropped ones stood before, between and
  // after them.
  EXPECT_EQ(ReadFile("sinjung_grid_1_new.ndf"), MapObjectBytes(100, {farProp}, {farNpc}, {inCorner, farInside}));
}

TEST_F(DevToolsMapTest, MissingInputWritesNothing) {
  WriteFile("knight_land_kr", MapObjectBytes(100, {kProp1}, {}, {}));
  // The first input loads, but the second does not exist, so both merges have to give up before
  // they create the output.
  EXPECT_EQ(MergeKnightLandAddedProps(), 0);
  EXPECT_EQ(MergeKnightLandPropList(), 0);
  EXPECT_FALSE(Exists("knight_land_new"));
  EXPECT_TRUE(ErrorLogged("LoadMapObjectFile Open Error[.\\knight_land_tw]"));
  // Neither of these two has any of its input files here.
  EXPECT_EQ(JoinSinjungMapObjects(), 0);
  EXPECT_EQ(CutSinjungGridMonsters(), 0);
  EXPECT_FALSE(Exists("sinjung_new.ndf"));
  EXPECT_FALSE(Exists("sinjung_grid_1_new.ndf"));
}
