/*
 * Adds the record of one stackable item and paints flat, labelled pictures for the mini-game
 * windows. Single pictures go through the local WriteLabelled, which takes a full file name, while
 * buttons go to the shared WriteLabelledButton, which is given a path without an extension. The
 * record and the item's icon are made by separate calls and meet only in the icon's name.
 */
#include "sample_mini_game_pictures.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr uint32_t kBoxColour = 0xFF806030u;
constexpr uint32_t kButtonColour = 0xFF3070B0u;
constexpr uint32_t kIconColour = 0xFF305080u;
constexpr uint32_t kLuckColour = 0xFF806020u;
constexpr uint32_t kTextColour = 0xFFF0E0B0u;

void WriteLabelled(const fs::path& path, int width, int height, uint32_t colour, const std::string& label) {
  SamplePicture p = SolidPicture(width, height, colour);
  FramePicture(p);
  // The box's corners are the first and last pixels, so a 32 by 32 picture passes 0 to 31. An
  // empty label leaves just the framed colour.
  if (!label.empty()) DrawLabelIn(p, label, 0, 0, width - 1, height - 1, 12, kTextColour);
  WriteSampleFile(path, PictureTga(p));
}
}  // namespace

void AddSampleMiniGameItems(std::vector<ResFileWriter>& files) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = 1;
  spec.inventory = 1;
  spec.cellWidth = 1;
  spec.cellHeight = 1;
  spec.stackable = 1;
  // The bare name of gamble_item.dds, written below to img/invimg; a change to one needs the same
  // change to the other.
  spec.icons[0] = "gamble_item";
  spec.names[0] = "Gamble box";
  spec.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_GAMBLE_ITEM), EquipmentRecordBytes(spec));
}

// The pictures the gamble box loads while open are drawn at their
// texture's size: each is a power of two on both sides.
void WriteSampleMiniGamePictures(const fs::path& root) {
  const fs::path pshop = root / "img" / "inter" / "pshop";
  WriteSampleFile(root / "img" / "invimg" / "gamble_item.dds",
                  PictureTga(SolidPicture(25, 25, SAMPLE_GAMBLE_ITEM_COLOUR)));
  WriteLabelledButton(pshop / "gamble_box_but", 34, 34, kBoxColour, "?");
  WriteLabelledButton(pshop / "gamble_box_bonus1_b", 72, 24, kButtonColour, "Bonus");
  WriteLabelledButton(root / "img" / "inter" / "common" / "new_ok", 72, 24, kButtonColour, "OK");
  // The battlefield side choice's choice button (its cancel and mark are shared).
  WriteLabelledButton(root / "img" / "inter" / "common" / "choice", 80, 24, kButtonColour, "Choose");
  WriteLabelled(pshop / "gamble_box_but0_exp.tga", 32, 32, kIconColour, "");
  WriteLabelled(pshop / "gamble_box_but0_luck.tga", 32, 32, kLuckColour, "");
  WriteLabelled(pshop / "gamble_box_fail.tga", 256, 256, 0xFF602020u, "Failed");
  WriteLabelled(pshop / "gamble_box_bonus1.tga", 128, 128, 0xFF404070u, "Bonus");
  WriteLabelled(pshop / "gamble_box_bigsuccess.tga", 512, 128, 0xFF706020u, "Success");
  // The names carry no leading zero, from gamble_bomb0.tga to gamble_bomb15.tga, and the fill's
  // alpha of 0x80 is about half opaque.
  for (int i = 0; i < 16; ++i)
    WriteLabelled(pshop / ("gamble_bomb" + std::to_string(i) + ".tga"), 128, 128, 0x80A0A0A0u, "");
  // File names count from 0 but labels from 1: gamble_box_number0.tga shows "1" and
  // gamble_box_number3.tga shows "4".
  for (int i = 0; i < 4; ++i)
    WriteLabelled(pshop / ("gamble_box_number" + std::to_string(i) + ".tga"), 64, 64, 0xFF204020u,
                  std::to_string(i + 1));
}
