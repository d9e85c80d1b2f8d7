#include "sample_inventory.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"
#include "support/object_def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kCell = 25;
constexpr int kPitch = 26;
constexpr int kMoneyCaption = 10200;
constexpr uint32_t kCaptionColour = 0xFFB8C8E8u;

// Lighter squares where the cells are, from (firstX, firstY).
void DrawCells(SamplePicture& p, int firstX, int firstY, int columns, int rows, uint32_t argb) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
          const int px = firstX + kPitch * c + x, py = firstY + kPitch * r + y;
          if (px < p.width && py < p.height) p.pixels[size_t(py) * size_t(p.width) + size_t(px)] = argb;
        }
}

void WriteTgaPicture(const fs::path& path, const SamplePicture& p) { WriteSampleFile(path, PictureTga(p)); }

struct SampleItem {
  int id;
  const char* name;
  const char* icon;
  int slot, width, height;
  uint32_t colour;
};
const SampleItem kItems[] = {
    {SAMPLE_INV_SWORD, "Sword", "inv_sword", 0, 1, 3, SAMPLE_INV_SWORD_COLOUR},
    {SAMPLE_INV_ARMOUR, "Breastplate", "inv_armour", 3, 2, 2, SAMPLE_INV_ARMOUR_COLOUR},
    {SAMPLE_INV_GEM, "Gem", "inv_gem", 5, 1, 1, SAMPLE_INV_GEM_COLOUR},
};
}  // namespace

void AddSampleInventoryItems(std::vector<ResFileWriter>& files) {
  for (const SampleItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.maxDurability = 100;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.partSlots[0] = item.slot;
    // The sword and the breastplate are worn items: held, they still reach
    // the equipment page's slots.
    spec.flagT = item.id != SAMPLE_INV_GEM ? 1 : 0;
    spec.cellWidth = uint8_t(item.width);
    spec.cellHeight = uint8_t(item.height);
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
  // The status effect of the first status word's bit 0x1: a name, an icon
  // and the special effect the unit starts with it.
  EquipmentRecordSpec effect;
  effect.icons[0] = SAMPLE_STATUS_EFFECT_ICON;
  effect.names[0] = "Blessing";
  effect.descriptions[0] = "NULL";
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_STATUS_EFFECT), EquipmentRecordBytes(effect));
  files[DEF_FILE_SFX].Add(uint32_t(SAMPLE_STATUS_EFFECT_SFX), SfxRecordBytes(SfxRecordSpec{}));
}

void WriteSampleInventoryPictures(const fs::path& root) {
  const fs::path inv = root / "img" / "inter" / "inv";
  // The common frame holds the main bag: cells from (13, 13).
  SamplePicture frame = SolidPicture(232, 497, SAMPLE_INV_FRAME_COLOUR);
  FramePicture(frame);
  DrawCells(frame, 13, 13, 8, 18, SAMPLE_INV_CELL_COLOUR);
  WriteTgaPicture(inv / "iven2.tga", frame);

  // The class frames hold the equipment page and the money, which the
  // window draws from (130, 263): its label goes before it.
  for (const char* name : {"c_iven1.tga", "m_iven1.tga", "s_iven1.tga", "n_iven1.tga"}) {
    SamplePicture page = SolidPicture(264, 497, SAMPLE_INV_CLASS_COLOUR);
    FramePicture(page);
    const std::string money = Caption(kMoneyCaption);
    DrawLabel(page, money, 84, 263, LabelHeightFor(money, 44, 14, 11), kCaptionColour);
    WriteTgaPicture(inv / name, page);
  }

  // The second bag below the window: cells from (13, 14).
  SamplePicture bag = SolidPicture(232, 105, SAMPLE_INV_SECOND_BAG_COLOUR);
  FramePicture(bag);
  DrawCells(bag, 13, 14, 8, 3, SAMPLE_INV_SECOND_CELL_COLOUR);
  WriteTgaPicture(inv / "iven_cash.tga", bag);

  struct Button {
    const char* name;
    uint32_t argb;
    const char* label;
  } buttons[] = {{"fashion0.tga", 0xFF806020u, "1"},
                 {"fashion1.tga", 0xFF208060u, "2"},
                 {"fashion_on0.tga", 0xFF606060u, "F"},
                 {"fashion_on1.tga", 0xFFC0A020u, "F"}};
  for (const Button& b : buttons) {
    SamplePicture p = SolidPicture(24, 20, b.argb);
    FramePicture(p);
    DrawLabelIn(p, b.label, 0, 0, 23, 19, 12, 0xFFFFFFFFu);
    WriteTgaPicture(inv / b.name, p);
  }

  // The carrier pages below the equipment page.
  for (const char* name :
       {"c_horse_iven1.tga", "c_tiger_iven1.tga", "s_kemu_iven1.tga", "n_meca_iven1.tga", "n_meca_iven2.tga"}) {
    SamplePicture p = SolidPicture(264, 197, SAMPLE_INV_CARRIER_COLOUR);
    FramePicture(p);
    WriteTgaPicture(inv / name, p);
  }

  // The items' icons, their cells' size: the icon cache adds ".DDS" to a
  // name and the picture readers go by the bytes.
  for (const SampleItem& item : kItems) {
    SamplePicture icon = SolidPicture(25 * item.width, 25 * item.height, item.colour);
    FramePicture(icon);
    WriteTgaPicture(root / "img" / "invimg" / (std::string(item.icon) + ".dds"), icon);
  }
  {
    SamplePicture icon = SolidPicture(32, 32, SAMPLE_STATUS_EFFECT_COLOUR);
    FramePicture(icon);
    WriteTgaPicture(root / "img" / "invimg" / (std::string(SAMPLE_STATUS_EFFECT_ICON) + ".dds"), icon);
  }

  // The cell and slot tints a held item shows (drawn at 40 percent).
  WriteTgaPicture(root / "img" / "color" / "red_tex.bmp", SolidPicture(16, 16, 0xFFFF0000u));
  WriteTgaPicture(root / "img" / "color" / "blue_tex.bmp", SolidPicture(16, 16, 0xFF0000FFu));
}
