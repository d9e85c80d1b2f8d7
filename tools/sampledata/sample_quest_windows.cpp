#include "sample_quest_windows.h"

#include <string>

#include "sample_labels.h"
#include "sample_texts.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kBodyColour = 0xFF283848u;
constexpr uint32_t kTitleColour = 0xFFE8D8A0u;
constexpr uint32_t kPanelColour = 0xFF1C2834u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;
constexpr uint32_t kLabelColour = 0xFFB8C8E8u;

// A field's label: the text id, its left and right, its top.
struct FieldLabel {
  int id;
  int left, right, top;
};
// The journal's list of quest titles from (22, 72), its row lines from
// (14, 70).
const FieldLabel kJournalLabels[] = {{10224, 22, 120, 52}};
// The lists of quests to take, rows from y 66: the title centred in x 14
// to 210, the NPC's zone, name and tile in 213 to 379, the level in 382 to
// 426.
const FieldLabel kListLabels[] = {{10111, 90, 150, 40}, {1401, 280, 330, 40}, {33, 384, 426, 40}};

// A body with its title and darker areas where the window draws its rows.
template <size_t N>
void WriteBody(const fs::path& path, int width, int height, const char* title, bool dds,
               const FieldLabel (&labels)[N]) {
  SamplePicture p = SolidPicture(width, height, kBodyColour);
  FramePicture(p);
  DrawLabelIn(p, title, 0, 4, width - 1, 20, 12, kTitleColour);
  for (const FieldLabel& l : labels) {
    const std::string text = Caption(l.id);
    DrawLabel(p, text, l.left, l.top, LabelHeightFor(text, l.right - l.left + 1, 14, 11), kLabelColour);
  }
  WriteSampleFile(path, dds ? PictureDds(p) : PictureTga(p));
}
}  // namespace

void WriteSampleQuestWindowPictures(const fs::path& root) {
  const fs::path quest = root / "img" / "inter" / "quest";
  // The journal is 400 by 600 and the lists 460 by 340.
  WriteBody(quest / "quest_body.dds", 400, 600, "Quests", true, kJournalLabels);
  WriteBody(quest / "quest_info.tga", 460, 340, "Quests to take", false, kListLabels);
  WriteLabelledButton(quest / "q_line", 350, 38, kPanelColour, "");
  WriteLabelledButton(quest / "quest_up", 12, 12, kButtonColour, "");
  WriteLabelledButton(quest / "quest_down", 12, 12, kButtonColour, "");
  WriteLabelledButton(quest / "questsome", 64, 20, kButtonColour, "Near");
  WriteLabelledButton(quest / "questall", 64, 20, kButtonColour, "All");
  WriteSampleFile(quest / "quest_bar.tga", PictureTga(SolidPicture(12, 12, 0xFFC0C0C0u)));
  WriteSampleFile(quest / "quest_scroll.tga", PictureTga(SolidPicture(12, 211, 0xFF404850u)));
  WriteLabelledButton(root / "img" / "inter" / "common" / "poki", 64, 20, kButtonColour, "Give up");
}
