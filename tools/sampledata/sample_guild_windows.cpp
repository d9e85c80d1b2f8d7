#include "sample_guild_windows.h"

#include <string>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kLabelColour = 0xFFB8C8E8u;
constexpr int kLabelHeight = 11;

// The guild window's labels: one before each header value it draws (the
// values' places relative to the picture's corner: the name at (68, 63),
// the flag at (68, 93), the level at (210, 94), the counter at (315, 94),
// the funds at (68, 121), the member count at (324, 121), the master at
// (81, 156)), and the heads of the member rows' columns (rows from y 213)
// and of the board rows' (from y 454). Ids name texts of the text table.
struct FieldLabel {
  int id;
  int left, right, top;
};
const FieldLabel kGuildLabels[] = {
    {1065, 8, 64, 63},    {10204, 8, 64, 93},     {33, 160, 206, 94},     {10205, 256, 311, 94},
    {10206, 8, 64, 121},  {10207, 256, 320, 121}, {196, 8, 77, 156},      {1065, 19, 90, 190},
    {16, 234, 276, 190},  {33, 280, 312, 190},    {1506, 316, 380, 190},  {10208, 424, 490, 190},
    {10209, 19, 90, 432}, {10210, 234, 300, 432}, {10211, 460, 505, 432},
};

void DrawGuildLabels(SamplePicture& p) {
  for (const FieldLabel& l : kGuildLabels) {
    const std::string text = Caption(l.id);
    DrawLabel(p, text, l.left, l.top, LabelHeightFor(text, l.right - l.left + 1, 14, kLabelHeight), kLabelColour);
  }
}

void Body(const fs::path& path, int size, uint32_t argb, const char* title, bool dds, bool guildLabels = false) {
  SamplePicture p = SolidPicture(size, size, argb);
  FramePicture(p);
  DrawLabelIn(p, title, 0, 2, size - 1, 18, 12, kTitleColour);
  if (guildLabels) DrawGuildLabels(p);
  WriteSampleFile(path, dds ? PictureDds(p) : PictureTga(p));
}
}  // namespace

void WriteSampleGuildWindowPictures(const fs::path& root) {
  const fs::path guild = root / "img" / "inter" / "guild";
  // The pop-ups load at powers of two: 512 square holds every place.
  Body(guild / "guildinfo.dds", 512, SAMPLE_GUILD_BODY_COLOUR, "Guild", true, true);
  Body(guild / "write_gmsg.tga", 512, SAMPLE_GUILD_WRITER_COLOUR, "Write", false);
  Body(guild / "show_gmsg.tga", 512, SAMPLE_GUILD_READER_COLOUR, "Message", false);
  const fs::path common = root / "img" / "inter" / "common";
  WriteLabelledButton(common / "write", 48, 16, 0xFF3070B0u, "Write");
  WriteLabelledButton(common / "upg_guild_mem_count", 48, 16, 0xFF20A0A0u, "More");
  WriteLabelledButton(common / "del", 64, 20, 0xFFA04040u, "Delete");
  WriteLabelledButton(common / "rewrite", 64, 20, 0xFF3070B0u, "Rewrite");
}
