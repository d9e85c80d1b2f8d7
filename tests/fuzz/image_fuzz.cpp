// Every picture reader (BMP, TGA, DDS, PNG, JPEG) on arbitrary bytes, under
// ASan and UBSan: a decode either fails or yields a picture whose levels
// hold what their sizes say.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/gfx/image_decode.h"
#include "support/image_file_writer.h"

namespace {
// Builds tiny TGA, BMP and DDS pictures as a starting corpus, then passes each input to
// GfxDecodeImage as it comes. A refused input ends the run quietly; a decoded one must have a
// non-zero size and enough bytes in each level.
std::vector<std::string> Seeds() {
  const std::vector<uint32_t> six = {0xFF102030, 0x80405060, 0xFF708090, 0x00A0B0C0, 0xFFD0E0F0, 0xFF0A0B0C};
  std::vector<std::string> s;
  for (int bits : {16, 24, 32}) s.push_back(WriteTga(3, 2, six, TgaOptions{bits}));
  TgaOptions rle;
  rle.runLength = true;
  rle.topDown = true;
  // The top row is one run of three; the other holds a pair and a lone pixel.
  s.push_back(WriteTga(3, 2, {1, 1, 1, 2, 2, 3}, rle));
  TgaOptions mapped;
  mapped.colorMapped = true;
  s.push_back(WriteTga(3, 2, six, mapped));
  TgaOptions grey;
  grey.grey = true;
  grey.bitsPerPixel = 8;
  s.push_back(WriteTga(3, 2, six, grey));
  for (int bits : {8, 24, 32}) s.push_back(WriteBmp(3, 2, six, bits, bits == 32));
  s.push_back(WriteDds(4, 4, {GfxFourCC('D', 'X', 'T', '1')}, {std::string(8, '\x11')}));
  // DXT5 takes 16 bytes per 4 x 4 block, so 8 x 8 needs 4 * 16 = 64 and its 4 x 4 mip 16.
  s.push_back(WriteDds(8, 8, {GfxFourCC('D', 'X', 'T', '5')}, {std::string(64, '\x22'), std::string(16, '\x33')}));
  s.push_back(WriteDds(2, 2, {0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}, {std::string(16, '\x44')}));
  s.push_back(WriteDds(2, 1, {0, 16, 0xF800, 0x07E0, 0x001F, 0}, {std::string(4, '\x55')}));
  return s;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GfxDecodedImage image;
  if (GfxDecodeImage(data, size, &image) != GFX_OK) return 0;
  if (image.Levels.empty() || image.Width == 0 || image.Height == 0) std::abort();
  // A level may hold more than pitch times rows, never less; abort makes libFuzzer keep the input.
  for (const GfxImageLevel& level : image.Levels)
    if (level.Bits.size() < size_t(level.Pitch) * GfxFormatRows(image.Format, level.Height)) std::abort();
  return 0;
}
