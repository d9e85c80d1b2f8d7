#include "core/text/vo_void_def_mgr.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/text/help_text_entry_mgr.h"

TEST(VoVoidDefMgrTest, FindsByKeyAcrossSharedBucketsAndTheNewestDuplicateWins) {
  BCVoVoidDefMgr m;
  int a = 1, b = 2, c = 3, d = 4;
  m.Insert(&a, 5);
  m.Insert(&b, 5 + VO_VOID_DEF_BUCKET_COUNT);  // same bucket as 5
  m.Insert(&c, 12);
  EXPECT_EQ(m.Find(5), &a);
  EXPECT_EQ(m.Find(5 + VO_VOID_DEF_BUCKET_COUNT), &b);
  EXPECT_EQ(m.Find(12), &c);
  EXPECT_EQ(m.Find(6), nullptr);
  m.Insert(&d, 5);
  EXPECT_EQ(m.Find(5), &d);
  m.Clear();
  EXPECT_EQ(m.Find(5), nullptr);
  EXPECT_EQ(m.Find(12), nullptr);
}

// Keys of 2^31 and above arrive as negative ints; they get a bucket in the
// table like any other key.
TEST(VoVoidDefMgrTest, KeysAtAndAbove2To31HaveValidBuckets) {
  const int keys[] = {INT_MIN, -1, int(0x80000000u + 7919u), int(0xFFFFFFF0u)};
  BCVoVoidDefMgr m;
  int values[4];
  for (int i = 0; i < 4; ++i) {
    EXPECT_LT(BCVoVoidDefMgr::BucketOf(keys[i]), uint32_t(VO_VOID_DEF_BUCKET_COUNT));
    m.Insert(&values[i], keys[i]);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Find(keys[i]), &values[i]) << keys[i];
  EXPECT_EQ(BCVoVoidDefMgr::BucketOf(7920), 1u);
}

// Clearing a help table drops its nodes with its entries, so no lookup
// answers a freed entry.
TEST(HelpTextEntryMgrTest, ClearLeavesNoNodePointingAtFreedEntries) {
  BCHelpTextEntryMgr m;
  BCHelpTextEntry* e = m.AllocEntries(2);
  ASSERT_NE(e, nullptr);
  e[0] = {10, "ten"};
  e[1] = {20, nullptr};
  m.Insert(&e[0], 10);
  m.Insert(&e[1], 20);
  EXPECT_EQ(m.FindEntry(10), &e[0]);
  EXPECT_EQ(m.GetEntryCount(), 2);
  BCVoVoidDefMgr& base = m;
  base.Clear();  // the override runs through the base class
  EXPECT_EQ(m.GetEntryCount(), 0);
  EXPECT_EQ(m.GetEntries(), nullptr);
  EXPECT_EQ(m.Find(10), nullptr);
  EXPECT_EQ(m.Find(20), nullptr);
}
