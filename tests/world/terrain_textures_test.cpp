/*
 * Runs the terrain's texture loading on a started device: four-bit alpha layers, the base texture,
 * and the tile textures that a map's list file names. Tests that load write their list, picture or
 * pack files first, then call BCTerrain and read back texels, records and log lines. The fixture
 * holds one terrain per test. The loader also depends on global state (packed mode, render path
 * flags, the pack table), which tests set directly and the fixture puts back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/files/pack_file.h"
#include "core/state/app_globals.h"
#include "engine/device/render_path.h"
#include "map_fixture.h"
#include "support/image_file_writer.h"
#include "support/pack_writer.h"
#include "support/res_writer.h"
#include "world/terrain.h"

namespace {
using map_writer::MapFiles;

class TerrainTexturesTest : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    StartDevice();
    m_terrain = std::make_unique<BCTerrain>();
  }
  void TearDown() override {
    // The terrain is destroyed before the base teardown, while what the base fixture set up is
    // still there.
    m_terrain.reset();
    g_bPackedMode = 0;
    g_renderPathFlags = 0;
    // The packed mode test stores the address of a local pack here; by now that pack is gone, so
    // the slot must not keep it.
    g_bcPackTable[PACK_GROUP_TERTILE][0] = nullptr;
    MapTest::TearDown();
  }
  void WriteList(const std::vector<map_writer::TileTexture>& textures) {
    // The name is fixed: LoadTileTextures("tiles") finds its list under this path, and each call
    // replaces the previous list.
    WriteFile("MAP/tiles_tile.RES", map_writer::TileListBytes(textures));
  }
  std::unique_ptr<BCTerrain> m_terrain;
};

// Copies count texels from the start of level 0 without looking at the pitch, so count must stay
// within the first row. A failed lock gives an empty vector, which then fails the caller's
// comparison.
std::vector<uint16_t> LockedTexels16(GfxTexture* t, int count) {
  GfxLockedRect locked;
  std::vector<uint16_t> out;
  if (t->LockRect(0, &locked, nullptr, 0) != GFX_OK) return out;
  out.assign(static_cast<uint16_t*>(locked.pBits), static_cast<uint16_t*>(locked.pBits) + count);
  t->UnlockRect(0);
  return out;
}

TEST_F(TerrainTexturesTest, AlphaLayerKeepsFourBitsInEveryChannel) {
  // The expected texels follow alpha * 15 / 255 with the fraction cut, not the top four bits: 16
  // gives 0.94 and so 0, 240 gives 14.1 and so 0xE. That digit is repeated in all four channels.
  const uint8_t alphas[] = {255, 17, 16, 0, 136, 34, 240, 1};
  m_terrain->CreateAlphaLayer(4, 8, 1, alphas);
  GfxTexture* t = m_terrain->GetAlphaLayer(4);
  ASSERT_NE(t, nullptr);
  GfxSurfaceDesc desc;
  ASSERT_EQ(t->GetLevelDesc(0, &desc), GFX_OK);
  EXPECT_EQ(desc.Format, GFX_FMT_A4R4G4B4);
  EXPECT_EQ(t->GetLevelCount(), 1u);
  EXPECT_EQ(LockedTexels16(t, 8),
            (std::vector<uint16_t>{0xFFFF, 0x1111, 0x0000, 0x0000, 0x8888, 0x2222, 0xEEEE, 0x0000}));
  // Without alphas every texel is 0; an index outside the 50 does nothing.
  m_terrain->CreateAlphaLayer(5, 2, 1, nullptr);
  EXPECT_EQ(LockedTexels16(m_terrain->GetAlphaLayer(5), 2), (std::vector<uint16_t>{0, 0}));
  m_terrain->CreateAlphaLayer(50, 2, 1, alphas);
  m_terrain->CreateAlphaLayer(-1, 2, 1, alphas);
  EXPECT_EQ(m_terrain->GetAlphaLayer(50), nullptr);
}

TEST_F(TerrainTexturesTest, BaseTextureTakesTheTexelsAsTheyAre) {
  MapFiles f = map_writer::MakeMap(map_writer::MapSpec{});
  std::vector<uint32_t> argb(64);
  // Each texel gets its own value with three different colour bytes, so swapped channels or rows
  // would show. The largest product, 63 * 0x010203 = 0x3F7EBD, stays below the alpha byte, which
  // remains 0x80.
  for (int i = 0; i < 64; ++i) argb[size_t(i)] = 0x80000000u | uint32_t(i * 0x010203);
  f.bse = map_writer::BaseBytes(argb);
  WriteMap("base", f);
  ASSERT_EQ(m_terrain->Load("base"), 1);
  GfxTexture* t = m_terrain->GetBaseTexture();
  ASSERT_NE(t, nullptr);
  GfxSurfaceDesc desc;
  t->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Width, 8u);
  EXPECT_EQ(desc.Height, 8u);
  EXPECT_EQ(desc.Format, GFX_FMT_A8R8G8B8);
  GfxLockedRect locked;
  ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), GFX_OK);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      uint32_t v;
      // Rows are stepped by the locked pitch, which may be wider than the 32 bytes of eight
      // texels.
      std::memcpy(&v, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
      ASSERT_EQ(v, argb[size_t(y * 8 + x)]) << x << "," << y;
    }
  t->UnlockRect(0);
}

TEST_F(TerrainTexturesTest, ListEndsAtAKeyOf200) {
  WriteTileTexture("a");
  WriteTileTexture("b");
  // Keys 0 and 5 come before the 200 and stay loaded although the call answers 0; key 6 comes
  // after it and is not reached.
  WriteList({{0, 2, "a"}, {5, 3, "b"}, {200, 4, "a"}, {6, 5, "b"}});
  // A marker address that is only compared, never followed.
  GfxTexture* kept = reinterpret_cast<GfxTexture*>(0x10);
  m_terrain->m_pAlphaLayer[3] = kept;
  EXPECT_EQ(m_terrain->LoadTileTextures("tiles"), 0);
  EXPECT_EQ(Logs(), std::vector<std::string>{"Tile Count Too Big"});
  EXPECT_NE(m_terrain->GetTileTexture(0)->pTexture, nullptr);
  EXPECT_EQ(m_terrain->GetTileTexture(0)->byAlphaLayer, 2);
  EXPECT_EQ(m_terrain->GetTileTexture(5)->iId, 5);
  EXPECT_EQ(m_terrain->GetTileTexture(5)->byLoaded, 1);
  EXPECT_EQ(m_terrain->GetTileTexture(6)->byLoaded, 0);
  // The layer slots are not cleared when the list is abandoned.
  EXPECT_EQ(m_terrain->m_pAlphaLayer[3], kept);
  // The marker is no real texture, so it has to leave the slot before the terrain is used again or
  // destroyed.
  m_terrain->m_pAlphaLayer[3] = nullptr;
  // A map without a list loads its textures as nothing.
  EXPECT_EQ(m_terrain->LoadTileTextures("nolist"), 0);
}

TEST_F(TerrainTexturesTest, NamesThatCouldLeaveTheTileFolderAreRefused) {
  // 63 characters is the longest name that loads, 64 the shortest refused for its length.
  const std::string longest(63, 'n');
  const std::string tooLong(64, 'n');
  struct Case {
    std::string name;
    std::string file;  // written where the name would lead
    bool loads;
  } cases[] = {
      {"grass", "img/tertile/grass.dds", true},
      {longest, "img/tertile/" + longest + ".dds", true},
      {tooLong, "img/tertile/" + tooLong + ".dds", false},
      {"sub/grass", "img/tertile/sub/grass.dds", false},
      {"sub\\grass", "img/tertile/sub/grass.dds", false},
      {"..", "img/tertile/..dds", false},
      {"x..y", "img/tertile/x..y.dds", false},
      {"c:grass", "img/tertile/c:grass.dds", false},
      {"gr\tass", "img/tertile/gr\tass.dds", false},
      {"gr\x7F"
       "ass",
       "img/tertile/gr\x7F"
       "ass.dds",
       false},
      {"", "img/tertile/.dds", false},
      {"a.b", "img/tertile/a.b.dds", true},
      {"\xC7\xD1\xB1\xDB", "img/tertile/\xC7\xD1\xB1\xDB.dds", true},  // code-page text is a name like any
  };
  for (const Case& c : cases) {
    // The picture is written before each load because a name without a file would end in the same
    // null texture and log line as a refused one.
    WriteFile(c.file, WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF00FF00u)));
    WriteList({{1, 0, c.name}});
    ClearLogs();
    ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
    const TileTextureRecord* r = m_terrain->GetTileTexture(1);
    EXPECT_EQ(r->pTexture != nullptr, c.loads) << c.name;
    // A refused name costs only the texture: the list still loads and the record still counts as
    // loaded.
    EXPECT_EQ(r->byLoaded, 1);
    EXPECT_EQ(CountLogged("Cannot Load["), c.loads ? 0 : 1) << c.name;
    // Every case reuses key 1, so the record is emptied before the next round.
    m_terrain->FreeTileTextures();
  }
  // A name length past the record.
  std::string body = std::string(1, '\0') + std::string("\x40\0\0\0", 4) + "grass";
  ResFileWriter w;
  // The record claims 64 characters (0x40, low byte first) but holds only the five of "grass". It
  // must be treated like a refused name, without reading past its end.
  w.Add(2, body);
  WriteFile("MAP/tiles_tile.RES", w.Build());
  ClearLogs();
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  EXPECT_EQ(m_terrain->GetTileTexture(2)->pTexture, nullptr);
  EXPECT_EQ(CountLogged("Cannot Load["), 1);
}

TEST_F(TerrainTexturesTest, AlphaLayersPastFortyNineAreDropped) {
  WriteTileTexture("a");
  // 49 is the last layer a tile can name. 50 and 255 turn into TILE_NO_ALPHA_LAYER while the tile
  // keeps its texture, and 0 is a real layer, not a mark for none.
  WriteList({{0, 49, "a"}, {1, 50, "a"}, {2, 255, "a"}, {3, 0, "a"}});
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  EXPECT_EQ(m_terrain->GetTileTexture(0)->byAlphaLayer, 49);
  EXPECT_EQ(m_terrain->GetTileTexture(1)->byAlphaLayer, TILE_NO_ALPHA_LAYER);
  EXPECT_EQ(m_terrain->GetTileTexture(2)->byAlphaLayer, TILE_NO_ALPHA_LAYER);
  EXPECT_EQ(m_terrain->GetTileTexture(3)->byAlphaLayer, 0);
  EXPECT_NE(m_terrain->GetTileTexture(1)->pTexture, nullptr);
}

TEST_F(TerrainTexturesTest, MissingTextureIsLoggedAndTheRecordStaysLoaded) {
  WriteList({{9, 1, "nothere"}});
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  EXPECT_EQ(Logs(), std::vector<std::string>{"Cannot Load[.\\img\\tertile\\nothere.dds]"});
  EXPECT_EQ(m_terrain->GetTileTexture(9)->byLoaded, 1);
  EXPECT_EQ(m_terrain->GetTileTexture(9)->pTexture, nullptr);
}

TEST_F(TerrainTexturesTest, BatchedTerrainPathKeepsASystemCopy) {
  WriteTileTexture("a");
  WriteList({{0, 0, "a"}});
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  EXPECT_EQ(m_terrain->GetTileTexture(0)->pSystemCopy, nullptr);
  // The flag matters at load time: the record loaded before it was set has no copy, so the list is
  // loaded again.
  g_renderPathFlags = RENDER_PATH_BATCHED_TERRAIN;
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  GfxTexture* copy = m_terrain->GetTileTexture(0)->pSystemCopy;
  ASSERT_NE(copy, nullptr);
  GfxSurfaceDesc desc;
  copy->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, GFX_FMT_A8R8G8B8);
  // Freed with its record.
  m_terrain->FreeMap();
  EXPECT_EQ(m_terrain->GetTileTexture(0)->pSystemCopy, nullptr);
}

TEST_F(TerrainTexturesTest, PackedModeReadsTheTerrainTilePack) {
  // One name for each outcome: a good picture in the pack, a name the pack lacks, and an entry
  // whose bytes are no picture.
  WriteList({{0, 0, "inpack"}, {1, 0, "absent"}, {2, 0, "broken"}});
  WritePackPair("tertile", {{"inpack.dds", WriteTga(4, 4, std::vector<uint32_t>(16, 0xFF0000FFu))},
                            {"broken.dds", "not a picture"}});
  BCPackFile pack;
  ASSERT_EQ(pack.Open("tertile"), 1);
  // The table holds a plain pointer to the local pack, which therefore has to stay alive through
  // the load below.
  g_bcPackTable[PACK_GROUP_TERTILE][0] = &pack;
  g_bPackedMode = 1;
  ASSERT_EQ(m_terrain->LoadTileTextures("tiles"), 1);
  EXPECT_NE(m_terrain->GetTileTexture(0)->pTexture, nullptr);
  EXPECT_EQ(m_terrain->GetTileTexture(1)->pTexture, nullptr);
  EXPECT_EQ(m_terrain->GetTileTexture(2)->pTexture, nullptr);
  // Only the damaged one is logged; a name the pack lacks is passed over.
  EXPECT_EQ(Logs(), std::vector<std::string>{"Cannot Load[.\\img\\tertile\\broken.dds]"});
}

}  // namespace
