/*
 * Draws the guild and alliance name boxes, their make button and the war option row, and writes
 * them under the root's img/inter folders. Both boxes come from one helper and differ in size,
 * colour, title and file format.
 */
#include "sample_guild_life_windows.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;

SamplePicture TitledBody(int width, int height, uint32_t argb, const char* title) {
  SamplePicture p = SolidPicture(width, height, argb);
  FramePicture(p);
  // The right edge is inclusive, so a 250-wide body centres its title over 0 to 249.
  DrawLabelIn(p, title, 0, 2, width - 1, 18, 12, kTitleColour);
  return p;
}
}  // namespace

void WriteSampleGuildLifeWindowPictures(const fs::path& root) {
  const fs::path guild = root / "img" / "inter" / "guild";
  WriteSampleFile(guild / "guild_make.dds", PictureDds(TitledBody(250, 152, SAMPLE_GUILD_MAKE_COLOUR, "New guild")));
  WriteSampleFile(guild / "guild_make2.tga",
                  PictureTga(TitledBody(220, 120, SAMPLE_ALLIANCE_MAKE_COLOUR, "New alliance")));
  // The name boxes' make button.
  WriteLabelledButton(root / "img" / "inter" / "common" / "make", 64, 20, 0xFF30A050u, "Make");
  // The war options' radio: two frames, off and on.
  WriteLabelledButton(guild / "gwar_req_body_line", 269, 30, SAMPLE_WAR_ROW_COLOUR, "");
}
