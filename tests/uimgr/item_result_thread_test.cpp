// The item-processing mailboxes under two threads: a worker dispatches
// every mailbox answer at full rate, as the connection does, while the main
// thread polls each mailbox under its lock and writes -1 back, as the
// windows do. ThreadSanitizer sees no race, and every record a poll sees is
// one answer's whole (the moon exchange's count belongs to its result).
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/messages/item_result_msg_handlers.h"
#include "uimgr/panel_results.h"

namespace {
// An answer whose fields all derive from n, so a torn record shows.
std::vector<uint8_t> Packet(int id, int32_t n, int bLong, int withCount) {
  WireBuilder b;
  b.U8(uint32_t((n & 0x7F) + 1)).U32(uint32_t(n));
  if (bLong) b.U16(uint32_t(n & 0xFFFF)).U16(uint32_t(~n & 0xFFFF));
  if (withCount) b.U32(uint32_t(n) * 2u);
  const std::string frame = b.Frame(uint16_t(id));
  return std::vector<uint8_t>(frame.begin(), frame.end());
}

bool IsWhole(const PanelResult& box, int bLong) {
  if (box.iValue == PANEL_RESULT_NONE) return true;
  if (box.iValue < 2 || box.byCode != uint8_t((box.iValue & 0x7F) + 1)) return false;
  if (!bLong) return true;
  return box.wBefore == (box.iValue & 0xFFFF) && box.wAfter == (~box.iValue & 0xFFFF);
}

struct Box {
  PanelResult* pBox;
  std::recursive_mutex** ppLock;
  int bLong;
};

class ItemResultThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateUILocks();
    g_bZoneActive = 1;
  }
  void TearDown() override { g_bZoneActive = 0; }
};

TEST_F(ItemResultThreadTest, WorkerAnswersWhileTheWindowsPollAndReset) {
  int rowCount = 0;
  const ItemMailboxRow* rows = GetItemMailboxRows(&rowCount);
  struct Sent {
    int id, bLong, withCount;
  };
  std::vector<Sent> sends;
  for (int i = 0; i < rowCount; ++i) sends.push_back({rows[i].iMsgId, rows[i].bLong, 0});
  sends.push_back({MSG_ANS_ITEMOP_SOHWANSU_50, 0, 0});
  sends.push_back({MSG_ANS_ITEMOP_DAL, 0, 1});

  const std::vector<Box> boxes = {
      {&g_sohwansuResult, &g_csSohwansuResult, 0},   {&g_itemCopyResult, &g_csPanelResult, 0},
      {&g_eventExchangeResult, &g_csPanelResult, 0}, {&g_itemConvertResult, &g_csPanelResult, 1},
      {&g_itemMakeResult, &g_csPanelResult, 1},      {&g_rainbowMakeResult, &g_csPanelResult, 1},
      {&g_dalExchangeResult, &g_csPanelResult, 0},
  };
  for (const Box& box : boxes) *box.pBox = PanelResult{};

  std::atomic<bool> stop{false};
  std::atomic<int> dispatched{0};
  std::thread worker([&] {
    BCVoMsgThread conn;
    // Values from 2 on: 50 with value 1 would be a line, not an answer.
    for (int32_t n = 2; !stop.load(); ++n) {
      for (const Sent& s : sends) {
        std::vector<uint8_t> packet = Packet(s.id, n, s.bLong, s.withCount);
        DispatchServerPacket(&conn, packet.data(), int(packet.size()));
      }
      dispatched.fetch_add(1);
    }
  });

  int seen = 0;
  for (int round = 0; round < 3000 || seen < 50; ++round) {
    for (const Box& box : boxes) {
      std::lock_guard<std::recursive_mutex> guard(**box.ppLock);
      ASSERT_TRUE(IsWhole(*box.pBox, box.bLong)) << int(box.pBox->byCode) << " " << box.pBox->iValue;
      if (box.pBox == &g_dalExchangeResult && box.pBox->iValue != PANEL_RESULT_NONE) {
        ASSERT_EQ(uint32_t(g_iDalExchangeValue), uint32_t(box.pBox->iValue) * 2u) << "count of another answer";
      }
      if (box.pBox->iValue != PANEL_RESULT_NONE) ++seen;
      box.pBox->iValue = PANEL_RESULT_NONE;
    }
    if (round > 1000000) break;
    std::this_thread::yield();
  }
  stop.store(true);
  worker.join();
  EXPECT_GT(dispatched.load(), 0);
  EXPECT_GE(seen, 50) << "the polls saw the worker's answers";
}
}  // namespace
