/*
 * Turns a cursor picture file into ARGB pixels: the file is read whole, decoded, and its first
 * level converted by ToArgb, either block by block or pixel by pixel. InstallCursorPictureReader
 * hands the function to the cursor rows, which call it while loading.
 */
#include "app/mouse_cursor_pictures.h"

#include <memory>

#include "app/mouse_cursor.h"
#include "core/files/error_log.h"
#include "core/files/file_access.h"
#include "platform/gfx/image_decode.h"
#include "platform/gfx/image_pixels.h"

namespace {

// Level 0 of a decoded picture as ARGB; false for a format without a
// conversion.
bool ToArgb(const GfxDecodedImage& image, std::vector<uint32_t>* argb) {
  if (image.Levels.empty()) return false;
  const GfxImageLevel& level = image.Levels[0];
  const uint32_t w = image.Width, h = image.Height;
  argb->assign(size_t(w) * size_t(h), 0);
  if (GfxIsBlockFormat(image.Format)) {
    // Compressed formats store blocks of 4 by 4 pixels, 8 bytes each in DXT1 and 16 in the others.
    // Counts round up, so a width of 33 takes 9 blocks.
    const uint32_t blockBytes = image.Format == GFX_FMT_DXT1 ? 8 : 16;
    const uint32_t blocksWide = (w + 3) / 4, blocksHigh = (h + 3) / 4;
    // Pitch here is the bytes of one row of blocks. Both tests come before any read, so short data
    // is refused instead of read past its end.
    if (level.Bits.size() < size_t(level.Pitch) * blocksHigh || level.Pitch < blocksWide * blockBytes) return false;
    uint32_t texels[16];
    for (uint32_t by = 0; by < blocksHigh; ++by)
      for (uint32_t bx = 0; bx < blocksWide; ++bx) {
        GfxDecodeDxtBlock(image.Format, level.Bits.data() + size_t(by) * level.Pitch + size_t(bx) * blockBytes, texels);
        // A block at the right or bottom edge may reach past the picture, and the surplus texels
        // are skipped: at width 33 the ninth block gives one column.
        for (uint32_t ty = 0; ty < 4 && by * 4 + ty < h; ++ty)
          for (uint32_t tx = 0; tx < 4 && bx * 4 + tx < w; ++tx)
            (*argb)[size_t(by * 4 + ty) * w + bx * 4 + tx] = texels[ty * 4 + tx];
      }
    return true;
  }
  const uint32_t bytes = GfxFormatBytesPerPixel(image.Format);
  if ((bytes != 2 && bytes != 4) || level.Pitch < w * bytes || level.Bits.size() < size_t(level.Pitch) * h)
    return false;
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* row = level.Bits.data() + size_t(y) * level.Pitch;
    for (uint32_t x = 0; x < w; ++x) (*argb)[size_t(y) * w + x] = GfxPixelToArgb(image.Format, row + x * bytes);
  }
  return true;
}

}  // namespace

int ReadCursorPicture(const char* path, int* width, int* height, std::vector<uint32_t>* argb) {
  if (!path || !width || !height || !argb) return 0;
  uint32_t size = 0;
  std::unique_ptr<uint8_t[]> bytes(LoadWholeFile(path, &size));
  if (!bytes) return 0;
  GfxDecodedImage image;
  if (GfxDecodeImage(bytes.get(), size, &image) != GFX_OK || !ToArgb(image, argb)) {
    // The cursor falls back to the system's; the damage is worth a line.
    WriteErrorLog("ReadCursorPicture Damaged File[%s]", path);
    // ToArgb may already have sized the pixels before it refused the format, so they are emptied
    // for the caller.
    argb->clear();
    return 0;
  }
  *width = int(image.Width);
  *height = int(image.Height);
  return 1;
}

void InstallCursorPictureReader() { SetCursorPictureReader(ReadCursorPicture); }
