#include "sample_guild_windows.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;

void Body(const fs::path& path, int size, uint32_t argb, const char* title, bool dds) {
  SamplePicture p = SolidPicture(size, size, argb);
  FramePicture(p);
  DrawLabelIn(p, title, 0, 2, size - 1, 18, 12, kTitleColour);
  WriteSampleFile(path, dds ? PictureDds(p) : PictureTga(p));
}
}  // namespace

void WriteSampleGuildWindowPictures(const fs::path& root) {
  const fs::path guild = root / "img" / "inter" / "guild";
  // The pop-ups load at powers of two: 512 square holds every place.
  Body(guild / "guildinfo.dds", 512, SAMPLE_GUILD_BODY_COLOUR, "Guild", true);
  Body(guild / "write_gmsg.tga", 512, SAMPLE_GUILD_WRITER_COLOUR, "Write", false);
  Body(guild / "show_gmsg.tga", 512, SAMPLE_GUILD_READER_COLOUR, "Message", false);
  const fs::path common = root / "img" / "inter" / "common";
  WriteLabelledButton(common / "write", 48, 16, 0xFF3070B0u, "Write");
  WriteLabelledButton(common / "upg_guild_mem_count", 48, 16, 0xFF20A0A0u, "More");
  WriteLabelledButton(common / "del", 64, 20, 0xFFA04040u, "Delete");
  WriteLabelledButton(common / "rewrite", 64, 20, 0xFF3070B0u, "Rewrite");
}
