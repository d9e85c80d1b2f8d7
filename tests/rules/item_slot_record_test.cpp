#include "rules/item_slot_record.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

TEST(ItemSlotRecordTest, IsThirteenPackedBytesInFieldOrder) {
  EXPECT_EQ(sizeof(ItemSlotRecord), 13u);
  EXPECT_EQ(offsetof(ItemSlotRecord, m_iItemId), 0u);
  EXPECT_EQ(offsetof(ItemSlotRecord, m_iValue2), 4u);
  EXPECT_EQ(offsetof(ItemSlotRecord, m_iCell), 8u);
  EXPECT_EQ(offsetof(ItemSlotRecord, m_bySource), 12u);
}

TEST(ItemSlotRecordTest, CopyLeavesTheDestinationEqualToTheSource) {
  ItemSlotRecord src{47816, -3, 17, ITEM_SLOT_SOURCE_COMPANION_EQUIP};
  ItemSlotRecord dest{1, 2, 3, ITEM_SLOT_SOURCE_BAG};
  EXPECT_FALSE(IsSameItemSlotRef(&dest, &src));
  CopyItemSlotRef(&dest, &src);
  EXPECT_TRUE(IsSameItemSlotRef(&dest, &src));
  EXPECT_EQ(std::memcmp(&dest, &src, sizeof dest), 0);
}

TEST(ItemSlotRecordTest, EachFieldTakesPartInTheComparison) {
  const ItemSlotRecord base{48004, 5, 9, ITEM_SLOT_SOURCE_EQUIPMENT};
  ItemSlotRecord changed[4] = {base, base, base, base};
  changed[0].m_iItemId = 48005;
  changed[1].m_iValue2 = 6;
  changed[2].m_iCell = 10;
  changed[3].m_bySource = ITEM_SLOT_SOURCE_BAG;
  for (const ItemSlotRecord& c : changed) {
    EXPECT_FALSE(IsSameItemSlotRef(&base, &c));
    EXPECT_FALSE(IsSameItemSlotRef(&c, &base));
  }
  EXPECT_TRUE(IsSameItemSlotRef(&base, &base));
}

TEST(ItemSlotRecordTest, NullRecordsAreNeverTheSameAndCopyNothing) {
  ItemSlotRecord r{1, 2, 3, 1};
  EXPECT_FALSE(IsSameItemSlotRef(&r, nullptr));
  EXPECT_FALSE(IsSameItemSlotRef(nullptr, &r));
  EXPECT_FALSE(IsSameItemSlotRef(nullptr, nullptr));
  CopyItemSlotRef(&r, nullptr);
  CopyItemSlotRef(nullptr, &r);
  EXPECT_EQ(r.m_iItemId, 1);
  EXPECT_EQ(r.m_bySource, 1);
}
