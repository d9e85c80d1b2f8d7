/*
 * Builds the cash shop's data in three steps that agree only through the ids in the header and the
 * icon names: the item records, the trade list that sorts their ids onto pages, and the pictures.
 * An id put on a page needs a record from AddSampleCashShopItems, and an icon named in a record
 * needs a .dds of that name from WriteSampleCashShopPictures. No step reads what another wrote.
 */
#include "sample_cash_shop.h"

#include <string>

#include "core/defs/def_files.h"
#include "sample_labels.h"
#include "sample_texts.h"
#include "support/def_writer.h"

namespace fs = std::filesystem;

namespace {
constexpr int kPlainValue = 1;
constexpr int kPackValue = 2;

void AddItem(std::vector<ResFileWriter>& files, int id, const std::string& name, const std::string& shopName,
             const char* icon, int64_t price, int tradeValue) {
  EquipmentRecordSpec spec;
  spec.requiredLevel = 1;
  spec.inventory = 1;
  spec.cellWidth = 1;
  spec.cellHeight = 1;
  spec.priceA = price;
  spec.specialKind = tradeValue;
  // The catalogue draws the second icon, the bags the first.
  spec.icons[0] = icon;
  spec.icons[1] = icon;
  spec.names[0] = name;
  spec.descriptions[0] = shopName;
  spec.table1[0] = 1;
  // The vector is indexed, not grown, so the caller must pass one that already reaches
  // DEF_FILE_EQUIPMENT.
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(id), EquipmentRecordBytes(spec));
}
}  // namespace

void AddSampleCashShopItems(std::vector<ResFileWriter>& files) {
  for (int k = 0; k < SAMPLE_CASH_TAB0_ITEMS; ++k) {
    const std::string n = std::to_string(k + 1);
    // For k = 24 this gives id 40984, price 25000 and the cash_last icon. The 24 items before it
    // share cash_item, so the last one can be told apart by colour alone.
    AddItem(files, SAMPLE_CASH_FIRST_ITEM + k, "Cash item " + n, "Cash " + n,
            k + 1 == SAMPLE_CASH_TAB0_ITEMS ? "cash_last" : "cash_item", SAMPLE_CASH_PRICE_STEP * (k + 1), kPlainValue);
  }
  // The parts cost 0 and are put on no page of the trade list; the pack's table2 is what refers to
  // them.
  AddItem(files, SAMPLE_CASH_PACK_PART1, "Pack part one", "Part one", "cash_item", 0, kPlainValue);
  AddItem(files, SAMPLE_CASH_PACK_PART2, "Pack part two", "Part two", "cash_item", 0, kPlainValue);
  EquipmentRecordSpec pack;
  pack.requiredLevel = 1;
  pack.inventory = 1;
  pack.cellWidth = 1;
  pack.cellHeight = 1;
  pack.priceA = 30000;
  pack.specialKind = kPackValue;
  pack.icons[0] = "cash_pack";
  pack.icons[1] = "cash_pack";
  pack.names[0] = "Starter pack";
  pack.descriptions[0] = "Starter<br>pack";
  pack.table1[0] = 1;
  // table1 and table2 are filled slot by slot: a 1 here for each part id there.
  pack.table1[1] = 1;
  pack.table2[0] = SAMPLE_CASH_PACK_PART1;
  pack.table2[1] = SAMPLE_CASH_PACK_PART2;
  files[DEF_FILE_EQUIPMENT].Add(uint32_t(SAMPLE_CASH_PACK), EquipmentRecordBytes(pack));
}

void AddSampleCashShopTradeList(ResFileWriter& trade) {
  // One page for each of the six tabs. Pages 3 to 5 stay empty, and page 2 repeats the first two
  // ids of page 0.
  std::vector<std::vector<int32_t>> pages(6);
  for (int k = 0; k < SAMPLE_CASH_TAB0_ITEMS; ++k) pages[0].push_back(SAMPLE_CASH_FIRST_ITEM + k);
  pages[1] = {SAMPLE_CASH_PACK};
  pages[2] = {SAMPLE_CASH_FIRST_ITEM, SAMPLE_CASH_FIRST_ITEM + 1};
  trade.Add(uint32_t(SAMPLE_CASH_LIST), TradeRecordBytes(pages));
}

void WriteSampleCashShopPictures(const fs::path& root) {
  const fs::path icons = root / "img" / "invimg";
  const fs::path inv = root / "img" / "inter" / "inv";
  WriteSampleFile(icons / "cash_item.dds", PictureTga(SolidPicture(25, 25, SAMPLE_CASH_ICON_COLOUR)));
  WriteSampleFile(icons / "cash_last.dds", PictureTga(SolidPicture(25, 25, SAMPLE_CASH_LAST_ICON_COLOUR)));
  WriteSampleFile(icons / "cash_pack.dds", PictureTga(SolidPicture(25, 25, SAMPLE_CASH_PACK_COLOUR)));
  // The catalogue's picture (in place of the plain window body): the
  // screen's left half, down past the page arrows.
  // Its title, and the page number's label left of the page arrows (the
  // number centred in (237, 605)-(287, 620), the back arrow from x 217).
  SamplePicture body = SolidPicture(512, 1024, SAMPLE_CASH_BODY_COLOUR);
  DrawLabelIn(body, Caption(10229), 0, 4, 511, 20, 12, 0xFFE8D8A0u);
  const std::string page = Caption(10230);
  // A width of 44 from x 170 ends at 213, just short of the back arrow at 217.
  DrawLabel(body, page, 170, 605, LabelHeightFor(page, 44, 14, 11), 0xFFB8C8E8u);
  WriteSampleFile(inv / "cashshop.tga", PictureTga(body));
  // Six tabs of three frames each: normal, pressed, under the cursor.
  for (int tab = 0; tab < 6; ++tab)
    for (int f = 0; f < 3; ++f)
      WriteSampleFile(inv / ("cashshop_" + std::to_string(tab) + "-" + std::to_string(f) + ".tga"),
                      PictureTga(SolidPicture(60, 22, f ? 0xFF806040u : 0xFF504030u)));
}
