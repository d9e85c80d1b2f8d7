/*
 * Sends hand-built message bodies through the registered handlers into the global g_bcMapMarkList,
 * then reads the marks back; the counters and the choice of the largest one are driven by direct
 * calls. The list and the zone flag are global, so the fixture clears the one and sets the other
 * before each test. Whether a handler ran out of bytes is seen from the reader's overflow flag,
 * kept in m_bShort.
 */
#include "net/map_mark_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/state/app_globals.h"
#include "net/coder.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "support/wire_builder.h"

namespace {
// Starts each test with an empty list inside a zone. m_bShort describes the latest Dispatch only.
class MapMarkListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_bcMapMarkList.Clear();
    g_bZoneActive = 1;
  }
  // Runs the registered handler of the id on the body, as the worker does.
  void Dispatch(uint16_t id, const WireBuilder& body) {
    // The reader works on a pointer into this string, so the frame is stored in a member that
    // outlasts the handler's run.
    m_frame = body.Frame(id);
    MsgContext ctx{nullptr, id, int(body.Body().size()), CCoder()};
    ctx.m_in.AttachReader(reinterpret_cast<uint8_t*>(m_frame.data()));
    MsgHandlerFn handler = GetMsgHandlerTable().Get(id);
    ASSERT_NE(handler, nullptr);
    handler(ctx);
    m_bShort = ctx.m_in.m_bOverflow;
  }
  std::string m_frame;
  int m_bShort = 0;
};

TEST_F(MapMarkListTest, AGroupListAnnouncingTooManyKeepsTheFirstThousand) {
  WireBuilder body;
  body.U16(1200);
  // Each entry is a group byte and two 16-bit coordinates. Counting Z down from 60000 keeps it
  // apart from X and beyond the signed 16-bit range, so swapped or sign-extended fields would
  // show.
  for (int i = 0; i < 1200; ++i) body.U8(uint32_t(i % 7)).U16(uint32_t(i)).U16(uint32_t(60000 - i));
  Dispatch(MSG_MAP_MARK_GROUPS, body);
  EXPECT_EQ(g_bcMapMarkList.GetCount(), MAP_MARK_MAX);
  EXPECT_EQ(g_bcMapMarkList.GetGroup(999), 999 % 7);
  EXPECT_EQ(g_bcMapMarkList.GetX(999), 999);
  EXPECT_EQ(g_bcMapMarkList.GetZ(999), 60000 - 999);
  // Index 1000 is one past the last mark kept, and reading there gives 0.
  EXPECT_EQ(g_bcMapMarkList.GetX(1000), 0);
  EXPECT_EQ(m_bShort, 0);

  // Read no further: a body holding only 1000 entries is whole.
  WireBuilder exact;
  exact.U16(1200);
  for (int i = 0; i < 1000; ++i) exact.U8(1).U16(5).U16(6);
  Dispatch(MSG_MAP_MARK_GROUPS, exact);
  EXPECT_EQ(m_bShort, 0);
  EXPECT_EQ(g_bcMapMarkList.GetCount(), MAP_MARK_MAX);
  EXPECT_EQ(g_bcMapMarkList.GetGroup(0), 1);
}

TEST_F(MapMarkListTest, APairListHasGroupZeroAndAShortOneChangesNothing) {
  WireBuilder groups;
  groups.U16(1).U8(4).U16(300).U16(400);
  Dispatch(MSG_MAP_MARK_GROUPS, groups);
  WireBuilder pairs;
  // A pair is one byte each for X and Z. The 250 would turn negative if it were read as a signed
  // byte.
  pairs.U16(2).U8(10).U8(20).U8(250).U8(1);
  Dispatch(MSG_MAP_MARK_PAIRS, pairs);
  ASSERT_EQ(g_bcMapMarkList.GetCount(), 2);
  EXPECT_EQ(g_bcMapMarkList.GetGroup(0), 0);
  EXPECT_EQ(g_bcMapMarkList.GetX(0), 10);
  EXPECT_EQ(g_bcMapMarkList.GetZ(0), 20);
  EXPECT_EQ(g_bcMapMarkList.GetX(1), 250);

  WireBuilder shortPairs;
  // Three pairs need six bytes and only three follow. The first pair is whole, yet X stays 10 and
  // does not become 1, so nothing may be stored before the entire message has been read.
  shortPairs.U16(3).U8(1).U8(2).U8(3);
  Dispatch(MSG_MAP_MARK_PAIRS, shortPairs);
  EXPECT_EQ(m_bShort, 1);
  EXPECT_EQ(g_bcMapMarkList.GetCount(), 2);
  EXPECT_EQ(g_bcMapMarkList.GetX(0), 10);
}

TEST_F(MapMarkListTest, OutsideAZoneTheMessagesAreConsumedWithoutEffect) {
  g_bZoneActive = 0;
  WireBuilder pairs;
  pairs.U16(1).U8(10).U8(20);
  Dispatch(MSG_MAP_MARK_PAIRS, pairs);
  Dispatch(MSG_MAP_MARK_GROUPS, WireBuilder().U16(1).U8(1).U16(2).U16(3));
  EXPECT_EQ(g_bcMapMarkList.GetCount(), 0);
}

TEST_F(MapMarkListTest, CountersRefuseIndicesOutsideTheTable) {
  EXPECT_EQ(g_bcMapMarkList.SetCounter(5, 40), 1);
  EXPECT_EQ(g_bcMapMarkList.AddToCounter(5, 2), 1);
  EXPECT_EQ(g_bcMapMarkList.GetCounter(5), 42);
  // Valid indices run from 0 to 255. One below, one above and one far outside must be refused by
  // the setters and read as 0.
  for (int bad : {-1, 256, 100000}) {
    EXPECT_EQ(g_bcMapMarkList.SetCounter(bad, 1), 0) << bad;
    EXPECT_EQ(g_bcMapMarkList.AddToCounter(bad, 1), 0) << bad;
    EXPECT_EQ(g_bcMapMarkList.GetCounter(bad), 0) << bad;
  }
  EXPECT_EQ(g_bcMapMarkList.SetCounter(255, 7), 1);
  EXPECT_EQ(g_bcMapMarkList.GetCounter(255), 7);
  g_bcMapMarkList.Clear();
  EXPECT_EQ(g_bcMapMarkList.GetCounter(5), 0);
}

TEST_F(MapMarkListTest, TiedLargestCountersAreChosenAboutEvenlyAndThenKept) {
  // A fixed seed makes std::rand repeat the same sequence, so the shares counted below do not
  // change from run to run.
  std::srand(12345);
  int chosen[3] = {};
  const int runs = 4000;
  for (int run = 0; run < runs; ++run) {
    g_bcMapMarkList.Clear();
    g_bcMapMarkList.SetCounter(0, 5);
    g_bcMapMarkList.SetCounter(1, 9);
    g_bcMapMarkList.SetCounter(2, 9);
    int first = g_bcMapMarkList.GetChosen();
    ASSERT_TRUE(first == 1 || first == 2) << first;
    ++chosen[first];
    // Kept until the next clear, whatever the counters do meanwhile.
    g_bcMapMarkList.SetCounter(7, 100);
    ASSERT_EQ(g_bcMapMarkList.GetChosen(), first);
  }
  // An even split would be 2000 each. Both must exceed 1600, which also keeps either one under
  // 2400 of the 4000 runs.
  EXPECT_GT(chosen[1], runs * 4 / 10);
  EXPECT_GT(chosen[2], runs * 4 / 10);
  g_bcMapMarkList.Clear();
  g_bcMapMarkList.SetCounter(7, 100);
  EXPECT_EQ(g_bcMapMarkList.GetChosen(), 7);
}
}  // namespace
