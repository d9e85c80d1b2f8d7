/*
 * Pins down how an ItemSlotRecord is laid out, copied and compared. The copy test judges its
 * result twice, through IsSameItemSlotRef and through the raw bytes, so a field that both
 * functions skipped would still show up.
 */
#include "rules/item_slot_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// Thirteen bytes of data in field order (the record never goes on the wire
// as it stands: the requests copy its fields).
TEST(ItemSlotRecordTest, IsThirteenBytesOfDataInFieldOrder) {
  // The end of the data is the last field's offset plus its one byte, 12 + 1, because sizeof the
  // whole record would also count padding.
  EXPECT_EQ(offsetof(ItemSlotRecord, bySource) + sizeof(uint8_t), 13u);
  EXPECT_EQ(offsetof(ItemSlotRecord, iItemId), 0u);
  EXPECT_EQ(offsetof(ItemSlotRecord, iSecond), 4u);
  EXPECT_EQ(offsetof(ItemSlotRecord, iCell), 8u);
  EXPECT_EQ(offsetof(ItemSlotRecord, bySource), 12u);
}

TEST(ItemSlotRecordTest, CopyLeavesTheDestinationEqualToTheSource) {
  ItemSlotRecord src{47816, -3, 17, ITEM_SLOT_SOURCE_COMPANION_EQUIP};
  ItemSlotRecord dest{1, 2, 3, ITEM_SLOT_SOURCE_BAG};
  // The records start out different, so the equality below can only come from the copy.
  EXPECT_FALSE(IsSameItemSlotRef(&dest, &src));
  CopyItemSlotRef(&dest, &src);
  EXPECT_TRUE(IsSameItemSlotRef(&dest, &src));
  // The thirteen bytes of data, not the padding after them.
  EXPECT_EQ(std::memcmp(&dest, &src, offsetof(ItemSlotRecord, bySource) + 1), 0);
}

TEST(ItemSlotRecordTest, EachFieldTakesPartInTheComparison) {
  const ItemSlotRecord base{48004, 5, 9, ITEM_SLOT_SOURCE_EQUIPMENT};
  ItemSlotRecord changed[4] = {base, base, base, base};
  changed[0].iItemId = 48005;
  changed[1].iSecond = 6;
  changed[2].iCell = 10;
  changed[3].bySource = ITEM_SLOT_SOURCE_BAG;
  for (const ItemSlotRecord& c : changed) {
    // Both argument orders are tried, since the comparison has to be symmetric.
    EXPECT_FALSE(IsSameItemSlotRef(&base, &c));
    EXPECT_FALSE(IsSameItemSlotRef(&c, &base));
  }
  EXPECT_TRUE(IsSameItemSlotRef(&base, &base));
}

TEST(ItemSlotRecordTest, NullRecordsAreNeverTheSameAndCopyNothing) {
  ItemSlotRecord r{1, 2, 3, 1};
  EXPECT_FALSE(IsSameItemSlotRef(&r, nullptr));
  EXPECT_FALSE(IsSameItemSlotRef(nullptr, &r));
  // Two nulls differ as well, so a true result implies two real records.
  EXPECT_FALSE(IsSameItemSlotRef(nullptr, nullptr));
  CopyItemSlotRef(&r, nullptr);
  CopyItemSlotRef(nullptr, &r);
  EXPECT_EQ(r.iItemId, 1);
  EXPECT_EQ(r.bySource, 1);
}
