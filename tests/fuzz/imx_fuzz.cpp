// Run-length sprite sheets (".IMX"): the sheet reader and the decode of
// every frame on arbitrary bytes.
#include <cstdint>
#include <vector>

#include "engine/image/imx_format.h"
#include "engine/image/rle_sprite.h"
#include "fuzz/fuzz_support.h"
#include "support/imx_writer.h"

namespace {
// Writes three small sheets as seeds, then loads each input as a sheet and decodes its frames in
// turn into one shared buffer.
std::vector<std::string> Seeds() {
  // Each row adds up to the frame's width of 3: one literal, one skipped, one literal, then three
  // skipped.
  ImxFrameRecord a{1, 1, 3, 2, {ImxLiteral({0x1111}) + ImxSkip(1) + ImxLiteral({0x3333}), ImxSkip(3)}};
  ImxFrameRecord b{0, 0, 2, 1, {ImxLiteral({1, 2})}};
  return {
      WriteImx(4, 3, 0, 0, IMX_FLAG_COLOR_LAYER, {a}),
      WriteImx(2, 1, 0, 1, IMX_FLAG_COLOR_LAYER | IMX_FLAG_LAYER3, {b, b, b, b}),
      WriteImx(4, 3, 1, 0, IMX_FLAG_COLOR_LAYER | IMX_FLAG_ALPHA4, {a, a}),
  };
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  BCRleSprite sprite;
  if (!sprite.LoadFromMemory(data, uint32_t(size))) return 0;
  // DecodeFrame is given no buffer size, so a write past width times height is left for ASan to
  // catch.
  std::vector<uint16_t> frame(size_t(sprite.m_iWidth) * sprite.m_iHeight);
  // The cap of 64 bounds the time one input can take.
  for (int i = 0; i < sprite.FrameCount() && i < 64; ++i) sprite.DecodeFrame(frame.data(), i);
  return 0;
}
