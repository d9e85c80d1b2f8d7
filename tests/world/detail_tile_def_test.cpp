/*
 * Writes a small RES/DETAIL.RES for each test, loads it with LoadDetailTileDefs and checks the
 * global table that results. The first two tests cover the table's limits and its name field. The
 * last one goes on to build a texture from a picture and a separate alpha array.
 */
#include "world/detail_tile_def.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/util/string_hash.h"
#include "map_fixture.h"
#include "support/image_file_writer.h"
#include "support/res_writer.h"

namespace {

class DetailTileDefTest : public MapTest {
 protected:
  void TearDown() override {
    // The table is global, so it is emptied before the next test loads its own.
    ClearDetailTileDefs();
    MapTest::TearDown();
  }
  // One value byte, a four-byte little-endian length, then the name without a terminator: "abc"
  // takes 8 bytes.
  static std::string Record(uint8_t value, const std::string& name) {
    std::string body(1, char(value));
    body += Le32(uint32_t(name.size()));
    return body + name;
  }
};

TEST_F(DetailTileDefTest, ReadsTheFirstEightRecords) {
  ResFileWriter w;
  // Nine records for eight places, with keys 10 to 18, so the last one kept has key 17. The name
  // "NULL" must give hash 0.
  for (int i = 0; i < 9; ++i) w.Add(uint32_t(10 + i), Record(uint8_t(i), i == 1 ? "NULL" : "d" + std::to_string(i)));
  WriteFile("RES/DETAIL.RES", w.Build());
  ASSERT_EQ(LoadDetailTileDefs(), 1);
  EXPECT_EQ(Logs(), std::vector<std::string>{"Detail Tile Count Too Big"});
  EXPECT_STREQ(g_detailTileDefs[7].m_szName, "d7");
  EXPECT_EQ(g_detailTileDefs[7].m_iKey, 17);
  EXPECT_EQ(g_detailTileDefs[7].m_byValue, 7);
  EXPECT_EQ(g_detailTileDefs[0].m_iNameHash, StringHash("d0", STRING_HASH_BUCKETS));
  EXPECT_EQ(g_detailTileDefs[1].m_iNameHash, 0);
}

TEST_F(DetailTileDefTest, NamesLongerThanTheFieldStayEmpty) {
  ResFileWriter w;
  w.Add(1, Record(0, std::string(24, 'x')));
  // 23 characters are the longest name that is kept; 24 leave the field empty rather than cut
  // short.
  w.Add(2, Record(0, std::string(23, 'y')));
  std::string cut = Record(0, "abc");
  w.Add(3, cut.substr(0, cut.size() - 1));  // shorter than its length
  WriteFile("RES/DETAIL.RES", w.Build());
  ASSERT_EQ(LoadDetailTileDefs(), 1);
  EXPECT_STREQ(g_detailTileDefs[0].m_szName, "");
  EXPECT_EQ(std::string(g_detailTileDefs[1].m_szName), std::string(23, 'y'));
  EXPECT_STREQ(g_detailTileDefs[2].m_szName, "");
}

TEST_F(DetailTileDefTest, TextureTakesThePictureAndTheGivenAlphas) {
  StartDevice();
  ResFileWriter w;
  w.Add(1, Record(0, "rock.tga"));
  w.Add(2, Record(0, "none.tga"));
  WriteFile("RES/DETAIL.RES", w.Build());
  WriteFile("IMG/TERRAIN/rock.tga", WriteTga(256, 256, std::vector<uint32_t>(256 * 256, 0xFF112233u)));
  ASSERT_EQ(LoadDetailTileDefs(), 1);
  std::vector<uint8_t> alphas(65536);
  // The product wraps at 256: row 5, column 3 is index 1283, and 8981 is stored as 21.
  for (size_t i = 0; i < alphas.size(); ++i) alphas[i] = uint8_t(i * 7);
  ASSERT_EQ(MakeDetailTextute(0, alphas.data()), 1);
  GfxTexture* t = GetTetailTexture(0);
  ASSERT_NE(t, nullptr);
  GfxLockedRect locked;
  ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), GFX_OK);
  const uint8_t* row5 = static_cast<const uint8_t*>(locked.pBits) + 5 * locked.Pitch;
  EXPECT_EQ(row5[3 * 4 + 3], uint8_t((5 * 256 + 3) * 7));
  // Pixels lie in memory as blue, green, red, alpha, so 0x33 comes first.
  EXPECT_EQ(row5[3 * 4 + 0], 0x33);
  EXPECT_EQ(row5[3 * 4 + 2], 0x11);
  t->UnlockRect(0);
  EXPECT_EQ(MakeDetailTextute(1, alphas.data()), 0);
  EXPECT_EQ(CountLogged("BCDetailTileDef::MakeTexture[none.tga] Error"), 1);
  // 8 is the first index past the table.
  EXPECT_EQ(MakeDetailTextute(8, alphas.data()), 0);
  EXPECT_EQ(GetTetailTexture(-1), nullptr);
  EXPECT_EQ(CountLogged("MakeDetailTextute - Invaild ID(8)"), 1);
  EXPECT_EQ(CountLogged("GetTetailTexture - Invaild ID(-1)"), 1);
}

}  // namespace
