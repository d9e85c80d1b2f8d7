/*
 * Builds the help book's pictures from one table of topics: a plain strip, two button frames for
 * each topic and one JPEG for each page slice. A topic's place in the table also picks its slice
 * colour, through the same public function that tests can call. The JPEGs are encoded in memory
 * with libjpeg and then written like the other pictures.
 */
#include "sample_help_pages.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
// Base names of a topic's button and page files, and how many slices the page is cut into. Both
// names need a two-character prefix, which the labels skip.
struct Topic {
  const char* button;
  const char* page;
  int slices;
};
// The order matters: moving a row or inserting one before others changes the colours of the topics
// after it.
const Topic kTopics[] = {
    {"b_begin", "h_begin", 1},     {"b_interface", "h_interface", 2},
    {"b_chitkey", "h_chitkey", 1}, {"b_combat", "h_combat", 2},
    {"b_friand", "h_friand", 1},   {"b_char", "h_char", 2},
    {"b_skill", "h_skill", 1},     {"b_guild", "h_guild", 1},
    {"b_chango", "h_chango", 1},   {"b_sangzum", "h_sangzum", 1},
    {"b_class", "h_class", 1},     {"b_rare", "h_rare", 1},
    {"b_bosuk", "h_bosuk", 1},     {"b_mugiplus", "h_mugiplus", 1},
    {"b_fishing", "h_fishing", 1}, {"b_400", "h_400", 1},
    {"b_zone", "h_zone", 2},       {"b_special", "h_special", 1},
    {"b_war", "h_war", 2},         {"b_faq", "h_faq", 2},
};

// A baseline JPEG of the picture at quality 95 (the alpha byte dropped).
std::string PictureJpeg(const SamplePicture& p) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The standard libjpeg handler ends the process on a fatal error, so no error return is checked
  // below.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the memory itself and grows it as needed; the caller has
  // to free it.
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(p.width);
  cinfo.image_height = JDIMENSION(p.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that must be set first; the quality call then
  // replaces the default tables.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(p.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    // jpeg_write_scanlines advances next_scanline, which both picks the source row and ends the
    // loop.
    const uint32_t* src = &p.pixels[size_t(cinfo.next_scanline) * size_t(p.width)];
    for (int x = 0; x < p.width; ++x) {
      row[size_t(x) * 3] = uint8_t(src[x] >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(src[x] >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(src[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the last bytes and sets out and size, so the copy has to come after it.
  jpeg_finish_compress(&cinfo);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  // Destroying the compressor does not release the output buffer.
  std::free(out);
  return bytes;
}
}  // namespace

// Topic 19, slice 1 gives red 48 + 133 = 181, green 80 + 40 = 120 and blue 144 - 57 = 87, so
// 0xFFB57857. Red fits its byte up to topic 29.
uint32_t SampleHelpSliceColour(int topic, int slice) {
  const uint32_t r = uint32_t(0x30 + 7 * topic), g = uint32_t(0x50 + 40 * slice), b = uint32_t(0x90 - 3 * topic);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void WriteSampleHelpPages(const fs::path& root) {
  const fs::path help = root / "img" / "inter" / "help";
  SamplePicture strip = SolidPicture(128, 16, 0xFF404850u);
  WriteSampleFile(help / "help_botton.tga", PictureTga(strip));
  for (int t = 0; t < int(std::size(kTopics)); ++t) {
    const Topic& topic = kTopics[t];
    // The topic buttons' two frames: off and on (lighter).
    for (int f = 0; f < 2; ++f) {
      SamplePicture button = SolidPicture(100, 20, f ? 0xFF6080A0u : 0xFF304050u);
      FramePicture(button);
      DrawLabelIn(button, topic.button + 2, 0, 0, 99, 19, 12, 0xFFFFFFFFu);
      WriteSampleFile(help / (std::string(topic.button) + std::to_string(f) + ".tga"), PictureTga(button));
    }
    for (int s = 0; s < topic.slices; ++s) {
      SamplePicture slice = SolidPicture(301, 457, SampleHelpSliceColour(t, s));
      // For "h_zone" the second slice is labelled "zone 2" and saved as h_zone_2.jpg: slices count
      // from 0 here but from 1 in names.
      DrawLabelIn(slice, std::string(topic.page + 2) + " " + std::to_string(s + 1), 0, 200, 300, 240, 20, 0xFFFFFFFFu);
      WriteSampleFile(help / (std::string(topic.page) + "_" + std::to_string(s + 1) + ".jpg"), PictureJpeg(slice));
    }
  }
}
