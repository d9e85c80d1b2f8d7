/*
 * Writes small picture files into the test directory, reads them back with ReadCursorPicture and
 * compares the pixels with one known picture. The later tests go a step further: they install the
 * picture reader, write files under the cursor paths and let LoadMouseCursors build the rows. The
 * option m_iHardwareCursor decides whether a row's frames end up as platform cursors or as device
 * textures, so each of those tests sets it before loading. Cursors and reader are global state,
 * which the fixture releases.
 */
#include "app/mouse_cursor_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mouse_cursor.h"
#include "engine/text/text_device_fixture.h"
#include "frontend/option_file.h"
#include "platform/window/cursor.h"
#include "support/image_file_writer.h"

namespace {

// A 5 by 3 picture whose every pixel differs, in colours that 16-bit files
// keep exactly.
const std::vector<uint32_t> kPicture = {
    0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u,  //
    0xFF00FFFFu, 0xFFFF00FFu, 0xFFFFFF00u, 0xFF000000u, 0xFFFF0000u,  //
    0x00000000u, 0xFF0000FFu, 0xFF00FF00u, 0xFFFFFFFFu, 0xFFFF00FFu,
};
// The product must stay equal to the number of entries in kPicture, since the writers and the
// comparisons index it as y * kW + x with the top row first.
constexpr int kW = 5, kH = 3;

// Writes the low byte first, so the red pixel 0xFFFF0000 becomes the bytes 00 00 FF FF, which is
// blue, green, red, alpha.
std::string Dword(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class CursorPictureTest : public TextDeviceTest {
 protected:
  // Frees the cursors and takes the reader out again; both are global and would otherwise carry
  // over into the next test.
  void ReleaseTextObjects() override {
    FreeMouseCursors();
    SetCursorPictureReader(nullptr);
  }
};

TEST_F(CursorPictureTest, EveryPictureFormatGivesTheSamePixelsTopRowFirst) {
  struct Case {
    const char* name;
    std::string bytes;
    bool keepsAlpha;
  };
  // The DDS writer takes its level as raw bytes, so the pixels are laid out here by hand, top row
  // first, to match the channel masks in the DDS case below.
  std::string raw32;
  for (uint32_t c : kPicture) raw32 += Dword(c);
  TgaOptions top;
  top.topDown = true;
  TgaOptions rle;
  rle.runLength = true;
  TgaOptions sixteen;
  sixteen.bitsPerPixel = 16;
  const Case cases[] = {
      {"bottom-up 32-bit TGA", WriteTga(kW, kH, kPicture), true},
      {"top-down 32-bit TGA", WriteTga(kW, kH, kPicture, top), true},
      {"run-length TGA", WriteTga(kW, kH, kPicture, rle), true},
      {"16-bit TGA", WriteTga(kW, kH, kPicture, sixteen), true},
      {"24-bit BMP", WriteBmp(kW, kH, kPicture), false},
      {"32-bit DDS", WriteDds(kW, kH, DdsPixelFormat{0, 32, 0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}, {raw32}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every format goes into the same .tga name, so the BMP and DDS cases pass only if the format
    // is told from the content and not from the extension. The file is written as IMG/pic.tga and
    // read as .\img\PIC.tga, which also needs a lookup that ignores case and accepts backslashes.
    WriteFile("IMG/pic.tga", c.bytes);
    int w = 0, h = 0;
    std::vector<uint32_t> argb;
    ASSERT_EQ(ReadCursorPicture(".\\img\\PIC.tga", &w, &h, &argb), 1);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    std::vector<uint32_t> expected = kPicture;
    // A 24-bit file has no room for alpha, so its pixels must read as opaque: the one transparent
    // entry, 0x00000000, is expected back as 0xFF000000.
    if (!c.keepsAlpha)
      for (uint32_t& p : expected) p |= 0xFF000000u;
    EXPECT_EQ(argb, expected);
  }
}

TEST_F(CursorPictureTest, CompressedPicturesAreDecodedBlockByBlock) {
  // 6 by 5: four DXT1 blocks, each one colour (c0 with every index 0), the
  // right and bottom blocks cut by the picture's edge.
  const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  // The 5-bit and 6-bit channels are either full or zero, so they widen exactly: 0x07E0 has all
  // six green bits set and must come out as 0xFF00FF00.
  const uint32_t argb[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  std::string level;
  // Eight bytes per block: c0 low byte first, c1 as zero, then four bytes of indices. Red, 0xF800,
  // starts with 00 F8.
  for (uint16_t c : colours) level += std::string{char(c), char(c >> 8), 0, 0, 0, 0, 0, 0};
  WriteFile("img/dxt.dds", WriteDds(6, 5, DdsPixelFormat{GfxFourCC('D', 'X', 'T', '1')}, {level}));
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  ASSERT_EQ(ReadCursorPicture(".\\img\\dxt.dds", &w, &h, &px), 1);
  ASSERT_EQ(w, 6);
  ASSERT_EQ(h, 5);
  ASSERT_EQ(px.size(), 30u);
  // The block number comes from whole divisions by 4, two blocks to a row: pixel (5, 4) gives (4 /
  // 4) * 2 + 5 / 4 = 3, the white block.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(px[size_t(y * 6 + x)], argb[(y / 4) * 2 + x / 4]) << x << "," << y;
}

TEST_F(CursorPictureTest, MissingOrDamagedFilesAreRefused) {
  // A TGA header takes 18 bytes, so at most 12 bytes are left for 15 pixels: the header is sound
  // but the pixels run out.
  WriteFile("img/short.tga", WriteTga(kW, kH, kPicture).substr(0, 30));
  WriteFile("img/text.tga", "not a picture");
  WriteFile("img/empty.tga", "");
  for (const char* path : {".\\img\\none.tga", ".\\img\\short.tga", ".\\img\\text.tga", ".\\img\\empty.tga"}) {
    int w = 7, h = 7;
    std::vector<uint32_t> argb;
    EXPECT_EQ(ReadCursorPicture(path, &w, &h, &argb), 0) << path;
    EXPECT_TRUE(argb.empty()) << path;
  }
  // The damaged and the empty picture have their lines; a missing one has none.
  std::vector<std::string> lines;
  // rfind with position 0 can match only at the start of the name, so this picks the files
  // beginning with ORUN_ERR.
  for (const auto& e : std::filesystem::directory_iterator(m_dir))
    if (e.path().filename().string().rfind("ORUN_ERR", 0) == 0) lines.push_back(ReadFile(e.path().filename()));
  // Directory iteration has no fixed order, so the lines are sorted before they are compared.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"ReadCursorPicture Damaged File[.\\img\\empty.tga]",
                                             "ReadCursorPicture Damaged File[.\\img\\short.tga]",
                                             "ReadCursorPicture Damaged File[.\\img\\text.tga]"}));
}

TEST_F(CursorPictureTest, SystemCursorFramesShowTheirPicturesOrThePlainArrow) {
  g_clientOptions.m_iHardwareCursor = 1;
  InstallCursorPictureReader();
  // The talking cursor's first frame is a picture, its second is damaged,
  // the rest are missing.
  WriteFile("img/cursor/talk/TALK0.tga", WriteTga(kW, kH, kPicture));
  WriteFile("img/cursor/talk/TALK1.tga", "damaged");
  ASSERT_EQ(LoadMouseCursors(), 1);
  const CursorRow& talk = g_cursorRows[2];
  // The row has its full 13 frames although only two files exist; a frame without a usable picture
  // still gets a cursor.
  ASSERT_EQ(talk.cursors.size(), 13u);

  int w = 0, h = 0, hx = 0, hy = 0;
  const uint32_t* px = PlatGetCursorPixels(talk.cursors[0], &w, &h, &hx, &hy);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  EXPECT_EQ(std::vector<uint32_t>(px, px + kW * kH), kPicture);
  // The hot spot stays at 15, 15 even though the picture is just 5 by 3, so it is not clamped to
  // the picture's size.
  EXPECT_EQ(hx, 15);
  EXPECT_EQ(hy, 15);

  const std::vector<uint32_t> plain = MakePlainCursorPicture(32, 32, 15, 15);
  // Frame 1 is the damaged file and frame 12, the last of the 13, has no file; both must fall back
  // to the same arrow.
  for (size_t frame : {size_t(1), size_t(12)}) {
    px = PlatGetCursorPixels(talk.cursors[frame], &w, &h, nullptr, nullptr);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, 32);
    ASSERT_EQ(h, 32);
    EXPECT_EQ(std::vector<uint32_t>(px, px + 32 * 32), plain) << frame;
  }
}

TEST_F(CursorPictureTest, DeviceCursorFramesHoldThePicturePixels) {
  g_clientOptions.m_iHardwareCursor = 0;
  InstallCursorPictureReader();
  WriteFile("img/cursor/default/default_cursor0.tga", WriteTga(kW, kH, kPicture));
  ASSERT_EQ(LoadMouseCursors(), 1);
  const CursorRow& row = g_cursorRows[0];
  // Just default_cursor0 exists, so the device row holds one frame, and its width and height are
  // those of the picture.
  ASSERT_EQ(row.frameCount, 1);
  EXPECT_EQ(row.width, kW);
  EXPECT_EQ(row.height, kH);
  GfxLockedRect r;
  ASSERT_EQ(row.frames[0]->LockRect(0, &r, nullptr, GFX_LOCK_READONLY), GFX_OK);
  // Rows are stepped by Pitch, in bytes, because a locked surface may have rows longer than width
  // * 4.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      EXPECT_EQ(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(r.pBits) + y * r.Pitch)[x],
                kPicture[size_t(y * kW + x)])
          << x << "," << y;
  row.frames[0]->UnlockRect(0);
  EXPECT_EQ(GetCursorRow(), 0);
}

}  // namespace
