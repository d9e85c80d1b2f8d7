// The zone loader and the object file's counts: one parser reads them for
// both the map load and the object file reader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map_fixture.h"
#include "world/map_files.h"
#include "world/terrain.h"

namespace {
std::string Word(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
  return s;
}

class ObjectFileLoadTest : public MapTest {
 protected:
  void TearDown() override {
    m_terrain.reset();
    MapTest::TearDown();
  }
  std::unique_ptr<BCTerrain> m_terrain = std::make_unique<BCTerrain>();
};

TEST_F(ObjectFileLoadTest, NegativeCountsAreEmptyListsAndTheMapLoadsWithALine) {
  map_writer::MapFiles f = map_writer::MakeMap(map_writer::MapSpec{});
  f.ndf = Word(100) + Word(-1) + Word(-2) + Word(INT32_MIN);
  WriteMap("neg", f);
  ASSERT_EQ(m_terrain->Load("neg"), 1);
  EXPECT_EQ(Logs(), std::vector<std::string>{"BCTerrain::Load Negative Counts[3][.\\MAP\\neg.NDF]"});
  EXPECT_EQ(m_terrain->m_npcPlacements.m_iCount, 0);
  ASSERT_EQ(m_terrain->LoadForInterface("neg"), 1);
}

TEST_F(ObjectFileLoadTest, TheParserKeepsTheWholeRecordsBeforeDamage) {
  const std::string full =
      map_writer::ObjectBytes(100, {{50001, 1, 2, 3, 0.5f, 2}, {50002, 4, 5, 6, 0.25f, 3}}, {{12001, 7, 8, 9, 1}}, {});
  // Cut inside the second prop: the first survives, the answer is damage.
  const std::string cut = full.substr(0, 8 + 24 + 10);
  MapObjectFile objects;
  EXPECT_EQ(ParseObjectFile(reinterpret_cast<const uint8_t*>(cut.data()), uint32_t(cut.size()), 0, &objects), 0);
  ASSERT_EQ(objects.props.size(), 1u);
  EXPECT_EQ(objects.props[0].iDefId, 50001);
  EXPECT_EQ(objects.props[0].fScale, 2.0f);
  EXPECT_TRUE(objects.npcs.empty());
  // The props-only read of the front end stops before the damage after them.
  const std::string propsOnly = full.substr(0, 8 + 48 + 2);
  EXPECT_EQ(
      ParseObjectFile(reinterpret_cast<const uint8_t*>(propsOnly.data()), uint32_t(propsOnly.size()), 1, &objects), 1);
  EXPECT_EQ(objects.props.size(), 2u);
  EXPECT_EQ(
      ParseObjectFile(reinterpret_cast<const uint8_t*>(propsOnly.data()), uint32_t(propsOnly.size()), 0, &objects), 0);
  EXPECT_EQ(objects.props.size(), 2u);
  // The zone loader refuses a damaged file.
  map_writer::MapFiles f = map_writer::MakeMap(map_writer::MapSpec{});
  f.ndf = cut;
  WriteMap("cut", f);
  EXPECT_EQ(m_terrain->Load("cut"), 0);
  EXPECT_EQ(CountLogged("BCTerrain::Load Error[.\\MAP\\cut.NDF]"), 1);
}
}  // namespace
