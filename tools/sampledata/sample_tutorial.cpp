/*
 * Keeps one table of chapters, topics and page names, and derives both the page pictures and the
 * script records from it. A position in that table does double duty: it picks the colour of a page
 * and it is the value a script choice carries. Reordering or inserting rows therefore changes
 * colours and choice values together. The pictures are compressed in memory with libjpeg before
 * they are written.
 */
#include "sample_tutorial.h"

#include <jpeglib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "sample_labels.h"
#include "support/def_writer.h"
#include "support/res_writer.h"

namespace fs = std::filesystem;

namespace {
// The page names by chapter and topic, as the page window's table has them.
struct Topic {
  const char* label;
  std::vector<const char*> pages;
};
struct Chapter {
  const char* label;
  // The id of the chapter's own script record, or 0 when it has none; such chapters hold a single
  // topic with an empty label.
  int script;
  std::vector<Topic> topics;
};
const std::vector<Chapter>& Chapters() {
  static const std::vector<Chapter> kChapters = {
      {"Moving",
       1797,
       {{"Walking", {"t_move1"}},
        {"Running", {"t_move2"}},
        {"Camera", {"t_move3"}},
        {"Map", {"t_move4"}},
        {"Portals", {"t_move5"}}}},
      {"Stats", 0, {{"", {"t_stat1"}}}},
      {"Combat",
       1798,
       {{"Attack", {"t_combat1"}},
        {"Skills", {"t_combat2_1", "t_combat2_2"}},
        {"Hunting", {"t_combat3_1", "t_combat3_2"}},
        {"Items", {"t_combat4"}},
        {"Death", {"t_combat5"}}}},
      {"Talking", 0, {{"", {"t_commu1"}}}},
      {"Shops",
       1799,
       {{"Buying", {"t_store1_1", "t_store1_2", "t_store1_3", "t_store1_4"}}, {"Selling", {"t_store2"}}}},
      {"Friends", 1800, {{"Adding", {"t_friend1_1", "t_friend1_2"}}, {"Chatting", {"t_friend2"}}}},
      {"Jewels", 0, {{"", {"t_jewel1_1", "t_jewel1_2"}}}},
      {"Bullets", 0, {{"", {"t_bullet1"}}}},
      {"Creatures",
       1801,
       {{"Calling", {"t_sohwan1_1", "t_sohwan1_2"}},
        {"Feeding", {"t_sohwan2_1", "t_sohwan2_2"}},
        {"Fighting", {"t_sohwan3"}}}},
  };
  return kChapters;
}

std::string SolidJpeg(int width, int height, uint32_t argb) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it. The standard one ends the process on a fatal error, so no failure comes back to
  // the caller.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  // Starting from null and 0 makes jpeg_mem_dest allocate the buffer itself and grow it as needed.
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so it is set before this call, and the quality after it
  // because the defaults would overwrite it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(size_t(width) * 3);
  for (int x = 0; x < width; ++x) {
    row[size_t(x) * 3] = uint8_t(argb >> 16);
    row[size_t(x) * 3 + 1] = uint8_t(argb >> 8);
    row[size_t(x) * 3 + 2] = uint8_t(argb);
  }
  // The same row serves every scanline; the library advances next_scanline itself.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  // out and size are final only once jpeg_finish_compress has flushed the data, so the copy comes
  // after it.
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&cinfo);
  // Destroying the compressor does not release the memory destination's buffer; it came from
  // malloc and is the caller's to free.
  std::free(out);
  return bytes;
}

std::vector<std::string> Five(const std::string& text) { return {text, text, text, text, text}; }
}  // namespace

uint32_t SampleTutorialPageColour(int chapter, int topic, int page) {
  // Each channel must stay within a byte or it spills into the next one. The table's largest
  // values fit: chapter 8 gives 0xE0, topic 4 gives 0xD0 and page 3 gives 0xD0. The limits are
  // chapter 9, topic 5 and page 3; a fifth page would make blue 0x100 and alter green.
  const uint32_t r = uint32_t(0x20 + 0x18 * chapter), g = uint32_t(0x30 + 0x28 * topic),
                 b = uint32_t(0x40 + 0x30 * page);
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

void WriteSampleTutorialPictures(const fs::path& root) {
  WriteLabelledButton(root / "img" / "inter" / "common" / "list", 48, 20, 0xFF607080u, "List");
  const fs::path help = root / "img" / "inter" / "help";
  const auto& chapters = Chapters();
  for (int c = 0; c < int(chapters.size()); ++c)
    for (int t = 0; t < int(chapters[size_t(c)].topics.size()); ++t) {
      const auto& pages = chapters[size_t(c)].topics[size_t(t)].pages;
      for (int p = 0; p < int(pages.size()); ++p)
        WriteSampleFile(
            help / (std::string(pages[size_t(p)]) + ".jpg"),
            SolidJpeg(SAMPLE_TUTORIAL_PAGE_WIDTH, SAMPLE_TUTORIAL_PAGE_HEIGHT, SampleTutorialPageColour(c, t, p)));
    }
}

void AddSampleTutorialScripts(ResFileWriter& script) {
  const auto& chapters = Chapters();
  std::vector<ScriptEntrySpec> index;
  for (int c = 0; c < int(chapters.size()); ++c) {
    ScriptEntrySpec entry;
    entry.texts = Five(chapters[size_t(c)].label);
    entry.values[0] = c;
    index.push_back(entry);
  }
  script.Add(1796, ScriptRecordBytes(0, 0, Five("The tutorial.<br>Choose a chapter."), Five("NULL"), index));
  for (const Chapter& chapter : chapters) {
    // A chapter without a record still has its choice in the index above, so the index values stay
    // equal to the table positions.
    if (chapter.script == 0) continue;
    std::vector<ScriptEntrySpec> topics;
    for (int t = 0; t < int(chapter.topics.size()); ++t) {
      ScriptEntrySpec entry;
      entry.texts = Five(chapter.topics[size_t(t)].label);
      entry.values[0] = t;
      topics.push_back(entry);
    }
    script.Add(chapter.script, ScriptRecordBytes(0, 0, Five(chapter.label), Five("NULL"), topics));
  }
}
