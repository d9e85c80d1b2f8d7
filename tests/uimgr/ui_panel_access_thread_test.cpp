// The worker's one way to a window: WithPanel under the window table's
// lock, which Init and Release also take. The worker asks at full rate while
// the main thread runs a second (and third...) Init that frees and remakes
// every window: under ThreadSanitizer (the tsan preset) there is no report,
// and under AddressSanitizer no freed window is read. And the worker
// record: a record written whole under its lock is always copied whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/state/worker_record.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/ui.h"

namespace {

constexpr int kChatWindow = 8;

class UIPanelAccessThreadTest : public UIManagerTest {};

TEST_F(UIPanelAccessThreadTest, TheAccessorAnswersWhetherAWindowIsMadeAndHidden) {
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(kChatWindow), 0);  // before Init: no window
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  BCPanel* chat = g_bcUI.GetPanel(kChatWindow);
  ASSERT_NE(chat, nullptr);
  chat->m_bVisible = 0;
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(kChatWindow), 1);
  chat->m_bVisible = 1;
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(kChatWindow), 0);
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(-1), 0);
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(PANEL_TABLE_SIZE), 0);
  // The visitor sees the slot's window, or null for an empty slot.
  struct Seen {
    BCPanel* panel;
  } seen{nullptr};
  EXPECT_EQ(g_bcUI.WithPanel(
                kChatWindow,
                [](BCPanel* panel, void* arg) {
                  static_cast<Seen*>(arg)->panel = panel;
                  return 7;
                },
                &seen),
            7);
  EXPECT_EQ(seen.panel, chat);
  g_bcUI.Release();
  EXPECT_EQ(g_bcUI.IsPanelMadeAndHidden(kChatWindow), 0);
}

TEST_F(UIPanelAccessThreadTest, TheWorkerAsksWhileTheMainThreadRunsASecondInit) {
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  std::atomic<int> stop{0};
  std::atomic<int> asked{0};
  std::atomic<int> sawWindow{0};
  std::thread worker([&] {
    while (!stop.load()) {
      // Reads the window's members through the accessor, as a handler
      // handing a list to a window does.
      const int seen = g_bcUI.WithPanel(
          kChatWindow, [](BCPanel* panel, void*) { return panel ? panel->m_bVisible + 1 : 0; }, nullptr);
      if (seen) sawWindow.store(1);
      g_bcUI.IsPanelMadeAndHidden(kChatWindow);
      asked.fetch_add(1);
    }
  });
  // Init holds the window table's lock throughout, so the worker asks
  // between Inits: a few rounds, and a few more until it has asked a few
  // times (each Init is slow under ThreadSanitizer).
  for (int round = 0; round < 4 || (asked.load() < 20 && round < 8); ++round) ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  stop.store(1);
  worker.join();
  EXPECT_GT(asked.load(), 0);
  EXPECT_EQ(sawWindow.load(), 1);
}

// Every field of a written record carries the same number, so a copy that
// mixes two writes shows two numbers.
struct StampedRecord {
  int32_t aiStamp[64];
};

TEST(WorkerRecordThreadTest, AReaderAlwaysCopiesOneWholeWrite) {
  static BCWorkerRecord<StampedRecord> record;
  StampedRecord copy{};
  EXPECT_EQ(record.Read(&copy), 0);
  EXPECT_EQ(record.TakeChanged(&copy), 0);
  std::atomic<int> stop{0};
  std::thread worker([&] {
    for (int32_t n = 1; !stop.load() && n < 200000; ++n) {
      StampedRecord next;
      for (int32_t& v : next.aiStamp) v = n;
      record.Write(next);
    }
  });
  int taken = 0;
  while (taken < 500) {
    if (record.TakeChanged(&copy)) {
      ++taken;
      for (int32_t v : copy.aiStamp) ASSERT_EQ(v, copy.aiStamp[0]);
    }
    // A worker that wrote everything before the first take still leaves
    // its last write to be taken.
    if (taken > 0 && record.GetSerial() >= 199999u) break;
  }
  stop.store(1);
  worker.join();
  EXPECT_GT(taken, 0);
  EXPECT_EQ(record.Read(&copy), 1);
  for (int32_t v : copy.aiStamp) EXPECT_EQ(v, copy.aiStamp[0]);
  record.Clear();
  EXPECT_EQ(record.IsReady(), 0);
  EXPECT_EQ(record.Read(&copy), 0);
  EXPECT_EQ(copy.aiStamp[0], 0);
}

TEST(WorkerRecordTest, TheChangedFlagIsTakenOnceAndAnOuterLockIsShared) {
  std::recursive_mutex outer;
  BCWorkerRecord<StampedRecord> record(outer);
  EXPECT_EQ(&record.GetLock(), &outer);
  StampedRecord value{};
  value.aiStamp[3] = 9;
  record.Write(value);
  StampedRecord copy{};
  ASSERT_EQ(record.TakeChanged(&copy), 1);
  EXPECT_EQ(copy.aiStamp[3], 9);
  copy.aiStamp[3] = 0;
  EXPECT_EQ(record.TakeChanged(&copy), 0);
  EXPECT_EQ(copy.aiStamp[3], 0);  // left as it was
  EXPECT_EQ(record.IsReady(), 1);
  EXPECT_EQ(record.GetSerial(), 1u);
}

}  // namespace
