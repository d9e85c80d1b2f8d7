/*
 * One item table feeds both the equipment records and the icon pictures, so an item's icon name
 * and height agree in the two. The trade lists use the potion's and the sword's ids from the same
 * set. The tab pictures, a button and the money box are drawn separately from fixed sizes and
 * colours.
 */
#include "sample_shop.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
// The icon is a bare file stem, to which the folder and extension are added on writing. The height
// counts inventory cells, and the width is one cell for each item.
struct SampleItem {
  int id;
  const char* name;
  const char* icon;
  uint32_t colour;
  int stackable;
  int height;
};
const SampleItem kItems[] = {
    {SAMPLE_SHOP_PASS, "Remote shop pass", "shop_pass", SAMPLE_SHOP_PASS_COLOUR, 0, 1},
    {SAMPLE_SHOP_POTION, "Red potion", "shop_potion", SAMPLE_SHOP_POTION_COLOUR, 1, 1},
    {SAMPLE_SHOP_SWORD, "Plain sword", "shop_sword", SAMPLE_SHOP_SWORD_COLOUR, 0, 2},
    {SAMPLE_FRIEND_SCROLL, "Friend's path scroll", "friend_scroll", SAMPLE_FRIEND_SCROLL_COLOUR, 0, 1},
};
}  // namespace

void AddSampleShopItems(std::vector<ResFileWriter>& files) {
  for (const SampleItem& item : kItems) {
    EquipmentRecordSpec spec;
    spec.requiredLevel = 1;
    spec.inventory = 1;
    spec.cellWidth = 1;
    spec.cellHeight = uint8_t(item.height);
    spec.stackable = item.stackable;
    spec.priceA = 10;
    spec.priceB = 5;
    spec.icons[0] = item.icon;
    spec.names[0] = item.name;
    spec.descriptions[0] = "NULL";
    // The vector is indexed without a check, so the caller must have sized it past
    // DEF_FILE_EQUIPMENT.
    files[DEF_FILE_EQUIPMENT].Add(uint32_t(item.id), EquipmentRecordBytes(spec));
  }
}

void AddSampleShopTradeLists(ResFileWriter& trade) {
  std::vector<std::vector<int32_t>> pages(6);
  // Page 0: potions and swords by turns; the others a few of each.
  for (int i = 0; i < SAMPLE_SHOP_TAB0_GOODS; ++i) pages[0].push_back(i % 2 ? SAMPLE_SHOP_POTION : SAMPLE_SHOP_SWORD);
  // Page p holds p goods, starting with a potion: page 3 is potion, sword, potion.
  for (int p = 1; p < 6; ++p)
    for (int i = 0; i < p; ++i) pages[size_t(p)].push_back(i % 2 ? SAMPLE_SHOP_SWORD : SAMPLE_SHOP_POTION);
  trade.Add(uint32_t(SAMPLE_SHOP_NPC), TradeRecordBytes(pages));
}

void WriteSampleShopPictures(const fs::path& root) {
  const fs::path inv = root / "img" / "inter" / "inv";
  // A cell is 25 pixels, so the sword, two cells high, gets a 25 by 50 picture.
  for (const SampleItem& item : kItems)
    WriteSampleFile(root / "img" / "invimg" / (std::string(item.icon) + ".dds"),
                    PictureTga(SolidPicture(25, 25 * item.height, item.colour)));
  // The tabs are three-frame buttons: normal, pressed, under the cursor.
  const char* const tabs[] = {"shop_ilban", "shop_mugi", "shop_bang"};
  // Frame 0 is the darker one; frames 1 and 2 share a lighter colour.
  for (const char* tab : tabs)
    for (int f = 0; f < 3; ++f)
      WriteSampleFile(inv / (std::string(tab) + std::to_string(f) + ".tga"),
                      PictureTga(SolidPicture(52, 20, f ? 0xFF806040u : 0xFF504030u)));
  WriteLabelledButton(root / "img" / "inter" / "al" / "alggagi_ok", 48, 20, 0xFF3070B0u, "Go");

  SamplePicture box = SolidPicture(SAMPLE_MONEY_BOX_W, SAMPLE_MONEY_BOX_H, SAMPLE_MONEY_BOX_COLOUR);
  FramePicture(box);
  // Both bounds are inclusive, which makes the field 111 by 22 pixels. It must stay inside the
  // box, since the pixel index is not checked.
  for (int y = SAMPLE_MONEY_FIELD_TOP; y <= SAMPLE_MONEY_FIELD_BOTTOM; ++y)
    for (int x = SAMPLE_MONEY_FIELD_LEFT; x <= SAMPLE_MONEY_FIELD_RIGHT; ++x)
      box.pixels[size_t(y) * size_t(box.width) + size_t(x)] = SAMPLE_MONEY_FIELD_COLOUR;
  WriteSampleFile(root / "img" / "inter" / "common" / "money_input.dds", PictureDds(box));
}
