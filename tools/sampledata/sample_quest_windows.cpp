#include "sample_quest_windows.h"

#include "sample_labels.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kBodyColour = 0xFF283848u;
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kPanelColour = 0xFF1C2834u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;

// A body with its title and darker areas where the window draws its rows.
void WriteBody(const fs::path& path, int width, int height, const char* title, bool dds) {
  SamplePicture p = SolidPicture(width, height, kBodyColour);
  FramePicture(p);
  DrawLabelIn(p, title, 0, 4, width - 1, 20, 12, kTitleColour);
  WriteSampleFile(path, dds ? PictureDds(p) : PictureTga(p));
}
}  // namespace

void WriteSampleQuestWindowPictures(const fs::path& root) {
  const fs::path quest = root / "img" / "inter" / "quest";
  // The journal is 400 by 600 and the lists 460 by 340.
  WriteBody(quest / "quest_body.dds", 400, 600, "Quests", true);
  WriteBody(quest / "quest_info.tga", 460, 340, "Quests to take", false);
  WriteLabelledButton(quest / "q_line", 350, 38, kPanelColour, "");
  WriteLabelledButton(quest / "quest_up", 12, 12, kButtonColour, "");
  WriteLabelledButton(quest / "quest_down", 12, 12, kButtonColour, "");
  WriteLabelledButton(quest / "questsome", 64, 20, kButtonColour, "Near");
  WriteLabelledButton(quest / "questall", 64, 20, kButtonColour, "All");
  WriteSampleFile(quest / "quest_bar.tga", PictureTga(SolidPicture(12, 12, 0xFFC0C0C0u)));
  WriteSampleFile(quest / "quest_scroll.tga", PictureTga(SolidPicture(12, 211, 0xFF404850u)));
  WriteLabelledButton(root / "img" / "inter" / "common" / "poki", 64, 20, kButtonColour, "Give up");
}
