// Sprite sheets written from the format's table, read back and decoded.
#include "engine/image/rle_sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/allocation_watch.h"
#include "support/imx_writer.h"
#include "support/temp_dir.h"

namespace {

class RleSpriteTest : public TempDirTest {};

std::vector<uint16_t> DecodeAll(const BCRleSprite& s, int frame, int* result) {
  std::vector<uint16_t> buf(size_t(s.m_iWidth) * s.m_iHeight, 0xEEEE);
  *result = s.DecodeFrame(buf.data(), frame);
  return buf;
}

TEST_F(RleSpriteTest, OneFrameWithSkipsLiteralsAndEmptyRuns) {
  // A 4 x 3 cell; the drawn area is 3 x 2 at (1, 1): row 0 literal, skip,
  // literal with a zero-count run between; row 1 one skip of the width.
  ImxFrameRecord f{
      1, 1, 3, 2, {ImxLiteral({0x1111}) + ImxSkip(1) + std::string("\x80", 1) + ImxLiteral({0x3333}), ImxSkip(3)}};
  WriteFile("img/yes.IMX", WriteImx(4, 3, 0, 0, IMX_FLAG_COLOR_LAYER, {f}));
  BCRleSprite s;
  ASSERT_EQ(s.Load(".\\img\\yes.tga"), 1);  // any extension: the sheet is the .IMX
  EXPECT_EQ(s.m_iRows, 1);
  EXPECT_EQ(s.m_iColumns, 1);
  EXPECT_EQ(s.FrameCount(), 1);
  int r = 0;
  std::vector<uint16_t> px = DecodeAll(s, 0, &r);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(px, (std::vector<uint16_t>{0, 0, 0, 0,            //
                                       0, 0x1111, 0, 0x3333,  //
                                       0, 0, 0, 0}));
}

TEST_F(RleSpriteTest, GridFramesAndTheSecondLayer) {
  // 2 rows x 3 columns, colour layer plus second layer; each colour frame
  // is one pixel of its own index, the second layer's pixels are 0x7777.
  std::vector<ImxFrameRecord> recs;
  for (int i = 0; i < 6; ++i) recs.push_back({0, 0, 1, 1, {ImxLiteral({uint16_t(0x100 + i)})}});
  for (int i = 0; i < 6; ++i) recs.push_back({0, 0, 1, 1, {ImxLiteral({0x7777})}});
  std::string file = WriteImx(2, 2, 1, 2, IMX_FLAG_COLOR_LAYER | IMX_FLAG_LAYER2, recs);
  BCRleSprite s;
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())), 1);
  EXPECT_EQ(s.FrameCount(), 6);
  ASSERT_EQ(s.m_frames[1].size(), 6u);
  // The second layer starts right after the colour layer's last record.
  EXPECT_EQ(s.m_frames[1][0], s.m_frames[0][5] + ImxRecordLength(recs[5]));
  EXPECT_TRUE(s.m_frames[2].empty());
  for (int i = 0; i < 6; ++i) {
    int r = 0;
    EXPECT_EQ(DecodeAll(s, i, &r)[0], 0x100 + i) << i;  // frame = row x columns + column
  }
  int r = 1;
  std::vector<uint16_t> px = DecodeAll(s, 6, &r);  // past the grid
  EXPECT_EQ(r, 0);
  EXPECT_EQ(px, std::vector<uint16_t>(4, 0));
}

TEST_F(RleSpriteTest, WithoutTheColourLayerNothingDecodes) {
  std::string file = WriteImx(2, 1, 0, 0, IMX_FLAG_LAYER2, {{0, 0, 2, 1, {ImxLiteral({1, 2})}}});
  BCRleSprite s;
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())), 1);
  int r = 1;
  EXPECT_EQ(DecodeAll(s, 0, &r), std::vector<uint16_t>(2, 0));
  EXPECT_EQ(r, 0);
  EXPECT_EQ(s.FrameCount(), 0);
  // A grid of 65536 x 65536 cells without any layer has no frames
  // (and no frame count past the range of int).
  std::string grid = WriteImx(2, 1, 0xFFFF, 0xFFFF, 0, {});
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(grid.data()), uint32_t(grid.size())), 1);
  EXPECT_EQ(s.FrameCount(), 0);
}

TEST_F(RleSpriteTest, AnOvershootCarriesIntoTheNextRowButNeverPastTheFrame) {
  // The drawn area is 2 wide at x 1 of a 3 x 2 cell; both rows carry a
  // literal run of 3 pixels. Row 0 writes A1, A2 and its extra A3 at the
  // start of buffer row 1; row 1 then starts one pixel further on, at
  // column 2: B1 lands there, B2 and B3 would leave the frame and are
  // counted, not written.
  ImxFrameRecord f{1, 0, 2, 2, {ImxLiteral({0xA1, 0xA2, 0xA3}), ImxLiteral({0xB1, 0xB2, 0xB3})}};
  std::string file = WriteImx(3, 2, 0, 0, IMX_FLAG_COLOR_LAYER, {f});
  BCRleSprite s;
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())), 1);
  std::vector<uint16_t> buf(6 + 4, 0xEEEE);  // guard pixels after the frame
  int escaped = -1;
  ASSERT_EQ(s.DecodeFrame(buf.data(), 0, &escaped), 1);
  EXPECT_EQ(buf, (std::vector<uint16_t>{0, 0xA1, 0xA2, 0xA3, 0, 0xB1, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}));
  EXPECT_EQ(escaped, 2);

  // A sheet whose overshoot stays inside: every pixel lands, none counted.
  ImxFrameRecord inside{0, 0, 2, 2, {ImxLiteral({1, 2, 3}), ImxLiteral({4}) + ImxSkip(1)}};
  file = WriteImx(3, 2, 0, 0, IMX_FLAG_COLOR_LAYER, {inside});
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size())), 1);
  std::vector<uint16_t> two(6, 0xEEEE);
  ASSERT_EQ(s.DecodeFrame(two.data(), 0, &escaped), 1);
  // Row 1 starts at column 1, behind the carried pixel: 4 lands at (1, 1).
  EXPECT_EQ(two, (std::vector<uint16_t>{1, 2, 3, 0, 4, 0}));
  EXPECT_EQ(escaped, 0);
}

TEST_F(RleSpriteTest, DamagedSheetsFailToLoad) {
  ImxFrameRecord ok{0, 0, 2, 1, {ImxLiteral({1, 2})}};
  auto with = [&](auto change) {
    ImxFrameRecord r = ok;
    change(r);
    return WriteImx(2, 1, 0, 0, IMX_FLAG_COLOR_LAYER, {r});
  };
  std::string good = WriteImx(2, 1, 0, 0, IMX_FLAG_COLOR_LAYER, {ok});
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"short header", good.substr(0, 8)},
      {"record cut", good.substr(0, good.size() - 1)},
      {"length past the body", with([](ImxFrameRecord& r) { r.lengthOverride = 200; })},
      {"length below its header", with([](ImxFrameRecord& r) { r.lengthOverride = 4; })},
      {"area past the cell", with([](ImxFrameRecord& r) { r.x = 1; })},
      {"rows past the cell", with([](ImxFrameRecord& r) { r.h = 2; })},
      {"grid larger than the body", WriteImx(2, 1, 0xFFFF, 0xFFFF, IMX_FLAG_COLOR_LAYER, {ok})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BCRleSprite s;
    EXPECT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(c.bytes.data()), uint32_t(c.bytes.size())), 0);
    EXPECT_TRUE(s.m_body.empty());
  }
  BCRleSprite s;
  EXPECT_EQ(s.Load(".\\img\\nothing.IMX"), 0);
  // Every truncation of a valid two-layer sheet fails without reading past.
  std::string two = WriteImx(3, 2, 0, 1, IMX_FLAG_COLOR_LAYER | IMX_FLAG_LAYER3,
                             {ok, {1, 1, 2, 1, {ImxSkip(1) + ImxLiteral({5})}}, ok, ok});
  ASSERT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(two.data()), uint32_t(two.size())), 1);
  for (size_t n = 0; n < two.size(); ++n) {
    std::vector<uint8_t> cut(two.begin(), two.begin() + long(n));
    EXPECT_EQ(s.LoadFromMemory(cut.data(), uint32_t(n)), 0) << n;
  }
}

TEST_F(RleSpriteTest, SheetLargerThanAnyFrameBufferIsRefusedWithItsLine) {
  ImxFrameRecord f{0, 0, 2, 1, {ImxLiteral({1, 2})}};
  // A 28-byte file asking for a 65535 x 65535 frame buffer (8.5 GB).
  WriteFile("img/huge.IMX", WriteImx(65535, 65535, 0, 0, IMX_FLAG_COLOR_LAYER, {f}));
  {
    AllocationWatch watch;
    BCRleSprite s;
    EXPECT_EQ(s.Load(".\\img\\huge.IMX"), 0);
    EXPECT_TRUE(s.m_body.empty());
    EXPECT_LT(watch.Largest(), SMALL_ALLOCATION_CAP);
  }
  std::string log;
  for (const auto& e : std::filesystem::directory_iterator(m_dir))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) log += ReadFile(e.path().filename()) + "\n";
  EXPECT_NE(log.find("BCRleSprite::LoadFromMemory Sheet Too Large[65535,65535]"), std::string::npos) << log;
  EXPECT_NE(log.find("BCRleSprite::Load Damaged File["), std::string::npos) << log;
  // The largest sheet read, and just past it.
  const struct {
    uint16_t w, h;
    int loads;
  } sizes[] = {{4096, 4096, 1}, {8192, 2048, 1}, {4097, 4096, 0}, {8193, 1, 0}, {2, 1, 1}};
  for (const auto& c : sizes) {
    std::string bytes = WriteImx(c.w, c.h, 0, 0, IMX_FLAG_COLOR_LAYER, {f});
    BCRleSprite s;
    EXPECT_EQ(s.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size())), c.loads)
        << c.w << "x" << c.h;
  }
}

}  // namespace
