// Labels drawn into the sample world's pictures with the client's own font
// (the "Arial" face through the same font layer), so that each button and
// field of the sample screens reads as what it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// An ARGB picture, rows top first.
struct SamplePicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

SamplePicture SolidPicture(int width, int height, uint32_t argb);
// A darker one-pixel border round the picture.
void FramePicture(SamplePicture& picture);
// Draws text in colour with its cell's top-left at (x, y), at the pixel
// height, blending by the glyphs' coverage. Answers the text's width (0
// without a font).
int DrawLabel(SamplePicture& picture, const std::string& text, int x, int y, int pixelHeight, uint32_t colour);
// The text centred in the rectangle (left, top)-(right, bottom).
void DrawLabelIn(SamplePicture& picture, const std::string& text, int left, int top, int right, int bottom,
                 int pixelHeight, uint32_t colour);
// The pixel height that fits the text in width by height (at most max).
int LabelHeightFor(const std::string& text, int width, int height, int max);

// An uncompressed 32-bit TGA, rows top first; a DDS of A8R8G8B8.
std::string PictureTga(const SamplePicture& picture);
std::string PictureDds(const SamplePicture& picture);

bool WriteSampleFile(const std::filesystem::path& path, const std::string& bytes);

// Three frames of a labelled button, "<base>0.tga" to "<base>2.tga":
// normal, pressed (darker), under the cursor (lighter).
// The label is centred in the rows 0 to labelBottom (-1: the whole height).
void WriteLabelledButton(const std::filesystem::path& base, int width, int height, uint32_t argb,
                         const std::string& label, int labelBottom = -1);
// Frees the fonts the labels were drawn with (once the pictures are written).
void FreeLabelFonts();
