/*
 * Builds ARGB pictures in memory, draws text into them and encodes them as TGA or DDS bytes for
 * writing. Text drawing and measuring share one table of fonts keyed by pixel height, which fills
 * on demand. FreeLabelFonts empties it, and a label drawn later creates its font anew.
 */
#include "sample_labels.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/font/font_face.h"
#include "support/image_file_writer.h"

namespace fs = std::filesystem;

namespace {
// One font per pixel height, kept until FreeLabelFonts. The table is never
// destroyed, so fonts a caller keeps to the end stay reachable.
std::map<int, PlatFont*>& Fonts() {
  static auto* fonts = new std::map<int, PlatFont*>;
  return *fonts;
}

PlatFont* FontOf(int pixelHeight) {
  std::map<int, PlatFont*>& fonts = Fonts();
  auto it = fonts.find(pixelHeight);
  if (it != fonts.end()) return it->second;
  PlatFont* font = PlatCreateFont("Arial", -pixelHeight, PLAT_FW_BOLD, 0, 1);
  // A failed creation is stored as null too, so that height is not tried again and callers have to
  // test the result.
  fonts[pixelHeight] = font;
  return font;
}

// Scales red, green and blue by num/den and keeps alpha. The cap stops a bright channel from
// spilling into its neighbour: 0xC0 times 3/2 is 288 and becomes 255.
uint32_t Shade(uint32_t c, int num, int den) {
  uint32_t out = c & 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    uint32_t v = ((c >> shift) & 0xFFu) * uint32_t(num) / uint32_t(den);
    out |= (v > 255 ? 255 : v) << shift;
  }
  return out;
}

// Coverage runs from 0 (all under) to 255 (all over). With under 0x20, over 0xFF and coverage 128,
// a channel becomes (32 * 127 + 255 * 128) / 255 = 143.
uint32_t Blend(uint32_t under, uint32_t over, int coverage) {
  uint32_t out = 0xFF000000u & (under | over);
  for (int shift : {0, 8, 16}) {
    int a = int((under >> shift) & 0xFFu), b = int((over >> shift) & 0xFFu);
    out |= uint32_t((a * (255 - coverage) + b * coverage) / 255) << shift;
  }
  return out;
}
}  // namespace

SamplePicture SolidPicture(int width, int height, uint32_t argb) {
  return SamplePicture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), argb)};
}

void FramePicture(SamplePicture& p) {
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (x == 0 || y == 0 || x == p.width - 1 || y == p.height - 1) {
        uint32_t& c = p.pixels[size_t(y) * size_t(p.width) + size_t(x)];
        c = Shade(c, 1, 2);
      }
}

int DrawLabel(SamplePicture& p, const std::string& text, int x, int y, int pixelHeight, uint32_t colour) {
  PlatFont* font = FontOf(pixelHeight);
  if (!font || p.width <= 0 || p.height <= 0) return 0;
  // One byte for each pixel, with the picture's width as row stride, so the same index serves both
  // arrays below.
  std::vector<uint8_t> coverage(p.pixels.size(), 0);
  int width =
      PlatDrawTextCoverage(font, text.c_str(), int(text.size()), x, y, coverage.data(), p.width, p.height, p.width);
  for (size_t i = 0; i < coverage.size(); ++i)
    if (coverage[i]) p.pixels[i] = Blend(p.pixels[i], colour, coverage[i]);
  return width;
}

// Tries heights from max down to 7 and takes the first that fits. The answer is 7 even when that
// is still too large, and 0 when there is no font or the text cannot be measured.
int LabelHeightFor(const std::string& text, int width, int height, int max) {
  for (int h = max; h > 6; --h) {
    PlatFont* font = FontOf(h);
    PlatTextSize size;
    if (!font || !PlatGetTextExtent(font, text.c_str(), int(text.size()), &size)) return 0;
    if (size.cx <= width && size.cy <= height) return h;
  }
  return 7;
}

void DrawLabelIn(SamplePicture& p, const std::string& text, int left, int top, int right, int bottom, int pixelHeight,
                 uint32_t colour) {
  PlatFont* font = FontOf(pixelHeight);
  PlatTextSize size;
  if (!font || !PlatGetTextExtent(font, text.c_str(), int(text.size()), &size)) return;
  // The bounds are inclusive, hence the + 1: a text 20 wide in columns 0 to 95 starts at (96 - 20)
  // / 2 = 38. A text too large for the rectangle gives a smaller start, which is moved back to the
  // left or top edge so that its beginning stays visible.
  const int x = left + (right - left + 1 - size.cx) / 2;
  const int y = top + (bottom - top + 1 - size.cy) / 2;
  DrawLabel(p, text, std::max(x, left), std::max(y, top), pixelHeight, colour);
}

std::string PictureTga(const SamplePicture& p) {
  TgaOptions options;
  // The pixels hold the top row first, while a TGA counts as bottom-up unless its header says
  // otherwise.
  options.topDown = true;
  return WriteTga(p.width, p.height, p.pixels, options);
}

std::string PictureDds(const SamplePicture& p) { return WriteDdsArgb(p.width, p.height, p.pixels); }

bool WriteSampleFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  return bool(out);
}

void WriteLabelledButton(const fs::path& base, int width, int height, uint32_t argb, const std::string& label,
                         int labelBottom) {
  const uint32_t frames[3] = {argb, Shade(argb, 1, 2), Shade(argb, 3, 2)};
  if (labelBottom < 0 || labelBottom >= height) labelBottom = height - 1;
  // One text height is chosen for all three frames, so the label does not change size between the
  // button's states. A height of 0 leaves the button blank.
  const int pixelHeight = label.empty() ? 0 : LabelHeightFor(label, width - 4, labelBottom - 1, 14);
  for (int i = 0; i < 3; ++i) {
    SamplePicture p = SolidPicture(width, height, frames[i]);
    if (pixelHeight) DrawLabelIn(p, label, 0, 0, width - 1, labelBottom, pixelHeight, 0xFFFFFFFFu);
    WriteSampleFile(base.string() + std::to_string(i) + ".tga", PictureTga(p));
  }
}

void FreeLabelFonts() {
  for (auto& [height, font] : Fonts())
    if (font) PlatDeleteFont(font);
  // Without this, FontOf would go on handing out the deleted fonts.
  Fonts().clear();
}
