/*
 * Turns part of a memory surface into a BMP file. The input is checked first, then the whole file
 * is built in a byte vector and written in one call, so refused input never creates or truncates a
 * file.
 */
#include "platform/gfx/gfx_surface_file.h"

#include <cstdio>
#include <vector>

#include "platform/gfx/gfx_resources.h"

namespace {
// Low byte first, the byte order BMP uses.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
}  // namespace

GfxResult GfxSaveSurfaceToBmpFile(const char* path, GfxSurface* surface, const GfxRect* rect) {
  auto* s = dynamic_cast<GfxMemSurface*>(surface);
  if (!path || !s || GfxIsBlockFormat(s->Desc().Format) || GfxFormatBytesPerPixel(s->Desc().Format) == 0)
    return GFX_ERR_INVALIDCALL;
  GfxRect r{0, 0, int32_t(s->Desc().Width), int32_t(s->Desc().Height)};
  if (rect) r = *rect;
  // A rectangle that is empty or reaches outside the surface is refused, not clipped.
  if (r.left < 0 || r.top < 0 || r.right > int32_t(s->Desc().Width) || r.bottom > int32_t(s->Desc().Height) ||
      r.left >= r.right || r.top >= r.bottom)
    return GFX_ERR_INVALIDCALL;
  uint32_t w = uint32_t(r.right - r.left), h = uint32_t(r.bottom - r.top);
  // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, rounded up to 16.
  uint32_t rowBytes = (w * 3 + 3) & ~3u;
  std::vector<uint8_t> out;
  out.reserve(54 + size_t(rowBytes) * h);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + rowBytes * h);
  Put32(out, 0);
  // Pixels start after the 14-byte file header and the 40-byte info header.
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h);  // positive: rows bottom first
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, rowBytes * h);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (uint32_t y = h; y-- > 0;) {
    size_t start = out.size();
    for (uint32_t x = 0; x < w; ++x) {
      uint32_t c = GfxReadPixelArgb(*s, uint32_t(r.left) + x, uint32_t(r.top) + y);
      // Blue, green, red; alpha is dropped.
      out.push_back(uint8_t(c));
      out.push_back(uint8_t(c >> 8));
      out.push_back(uint8_t(c >> 16));
    }
    while (out.size() - start < rowBytes) out.push_back(0);
  }
  FILE* f = std::fopen(path, "wb");
  if (!f) return GFX_E_FAIL;
  bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // Closing comes first in the expression so it happens even after a short write.
  ok = std::fclose(f) == 0 && ok;
  return ok ? GFX_OK : GFX_E_FAIL;
}
