/*
 * Writes one solid DDS square for each emoticon name, under root's emoticon folder.
 */
#include "sample_emoticons.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

void WriteSampleEmoticonPictures(const fs::path& root) {
  // The order sets the ids and so the colours: clap is 1 (red 243, blue 12), korea 16 (red 63,
  // blue 192).
  static const char* const kFiles[] = {"clap",  "dance", "reject", "rest",  "smile", "thank", "victory", "sangzum",
                                       "heart", "ass",   "sleep",  "sebae", "snips", "bunch", "diver",   "korea"};
  int id = 1;
  for (const char* file : kFiles) {
    SamplePicture p = SolidPicture(SAMPLE_EMOTICON_SIZE, SAMPLE_EMOTICON_SIZE, SampleEmoticonColour(id++));
    WriteSampleFile(root / "img" / "inter" / "emoticon" / (std::string(file) + ".dds"), PictureDds(p));
  }
}
