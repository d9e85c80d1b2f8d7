#include "sample_warehouse.h"

#include <string>
#include <utility>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kStoredCaption = 10202, kUntilCaption = 10203;
constexpr uint32_t kCaptionColour = 0xFFB8C8E8u;
constexpr int kCell = 25;
constexpr int kPitch = 26;

struct SampleItem {
  int id;
  const char* name;
  const char* icon;
  uint32_t colour;
};
const SampleItem kItems[] = {
    {SAMPLE_CHANGO_PASS, "Warehouse pass", "chango_pass", SAMPLE_CHANGO_PASS_COLOUR},
    {SAMPLE_CHANGO_TICKET, "Warehouse ticket", "chango_ticket", SAMPLE_CHANGO_TICKET_COLOUR},
    {47883, "Page key 4", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    {47885, "Page key 5", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    {47887, "Page key 6", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    {49864, "Page key 7", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    {49869, "Page key 8", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    {49874, "Page key 9", "chango_key", SAMPLE_CHANGO_KEY_COLOUR},
    // Taken out of the warehouse only by kind 14000.
    {SAMPLE_CHANGO_BOUND_14000, "Bound token", "chango_bound", SAMPLE_CHANGO_BOUND_COLOUR},
};

void WriteTgaPicture(const fs::path& path, const SamplePicture& p) { WriteSampleFile(path, PictureTga(p)); }
}  // namespace

void AddSampleWarehouseItems(std::vector<ResFileWriter>& files) {
  for (const SampleItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.cellWidth = 1;
    spec.cellHeight = 1;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

void WriteSampleWarehousePictures(const fs::path& root) {
  const fs::path inv = root / "img" / "inter" / "inv";
  // The page picture at the screen's top-left: the title strip, the tabs'
  // row at y 45, the cells from (13, 71), the stored money's row at 549
  // and the protection date's strip at 590.
  SamplePicture page = SolidPicture(232, 620, SAMPLE_CHANGO_PAGE_COLOUR);
  FramePicture(page);
  DrawLabelIn(page, "Warehouse", 0, 2, 200, 18, 12, 0xFFFFFFFFu);
  // The labels of the stored money (drawn right-aligned to x 191 on row
  // 549) and of the protection date (centred from x 63 on row 590).
  for (const auto& label : {std::pair<int, int>{kStoredCaption, 549}, std::pair<int, int>{kUntilCaption, 590}}) {
    const std::string text = Caption(label.first);
    DrawLabel(page, text, 8, label.second, LabelHeightFor(text, 52, 14, 11), kCaptionColour);
  }
  for (int r = 0; r < 18; ++r)
    for (int c = 0; c < 8; ++c)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const int px = 13 + kPitch * c + x, py = 71 + kPitch * r + y;
          page.pixels[size_t(py) * size_t(page.width) + size_t(px)] = SAMPLE_CHANGO_CELL_COLOUR;
        }
  WriteTgaPicture(inv / "chango0.tga", page);

  for (int k = 1; k <= 9; ++k)
    WriteLabelledButton(inv / (std::to_string(k) + "but"), 22, 20, SAMPLE_CHANGO_TAB_COLOUR, std::to_string(k));

  // The count boxes' Max button, as wide as the gap before their OK button
  // (105 to 131).
  WriteLabelledButton(root / "img" / "inter" / "common" / "max", 24, 16, 0xFF406080u, "Max");

  SamplePicture box = SolidPicture(250, 120, SAMPLE_CHANGO_PASSWORD_COLOUR);
  FramePicture(box);
  DrawLabelIn(box, "Password", 0, 10, 249, 40, 14, 0xFFFFFFFFu);
  WriteTgaPicture(root / "img" / "inter" / "npc_dialog" / "chango_pwd.tga", box);

  for (const SampleItem& item : kItems) {
    SamplePicture icon = SolidPicture(kCell, kCell, item.colour);
    FramePicture(icon);
    WriteTgaPicture(root / "img" / "invimg" / (std::string(item.icon) + ".dds"), icon);
  }
}
