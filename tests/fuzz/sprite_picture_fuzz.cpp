// Sprite pictures: a run-length sheet (".IMX") on arbitrary bytes loaded as
// a picture on the null device, one texture per frame, then every frame
// drawn. A load either fails or gives a picture whose frames all have a
// texture of the picture's surface size, and frames whenever the sheet has
// a colour layer.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/image/image.h"
#include "engine/image/imx_format.h"
#include "fuzz/fuzz_null_device.h"
#include "fuzz/fuzz_support.h"
#include "support/imx_writer.h"

namespace {
std::vector<std::string> Seeds() {
  ImxFrameRecord a{1, 1, 3, 2, {ImxLiteral({0x1111}) + ImxSkip(1) + ImxLiteral({0x3333}), ImxSkip(3)}};
  ImxFrameRecord b{0, 0, 2, 1, {ImxLiteral({1, 2})}};
  ImxFrameRecord over{1, 0, 2, 2, {ImxLiteral({4, 5, 6}), ImxLiteral({7, 8, 9})}};
  return {
      WriteImx(4, 3, 0, 0, IMX_FLAG_COLOR_LAYER, {a}),
      WriteImx(2, 1, 0, 1, IMX_FLAG_COLOR_LAYER | IMX_FLAG_LAYER3, {b, b, b, b}),
      WriteImx(4, 3, 1, 0, IMX_FLAG_COLOR_LAYER | IMX_FLAG_ALPHA4, {a, a}),
      WriteImx(3, 2, 0, 1, IMX_FLAG_COLOR_LAYER, {b, over}),
  };
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnterWorkDir();
  fuzz::WriteSeedsIfAsked(Seeds);
  fuzz::StartNullDevice(800, 600);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetNowAndThen();
  fuzz::WriteFile("img/s.IMX", data, size);
  BCImage pic;
  if (!pic.LoadSpriteFile(".\\img\\s.tga", 0)) return 0;
  // No frames only for a sheet without a colour layer (said in a line).
  if (pic.m_iFrameCount < 0 || (pic.m_iFrameCount == 0 && size > 8 && (data[8] & IMX_FLAG_COLOR_LAYER))) std::abort();
  for (int f = 0; f < pic.m_iFrameCount && f < 64; ++f) {
    GfxTexture* t = pic.GetFrameTexture(f);
    if (t == nullptr) std::abort();
    GfxSurfaceDesc desc;
    t->GetLevelDesc(0, &desc);
    if (int(desc.Width) != pic.m_iSurfaceWidth || int(desc.Height) != pic.m_iSurfaceHeight) std::abort();
    pic.Draw(1.0f, 2.0f, 0, 1.0f, 1.0f);
  }
  return 0;
}
