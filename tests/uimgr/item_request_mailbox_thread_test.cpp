// The answer mailboxes under two threads: a worker keeps writing answers
// into the copy and the creature mailboxes under their locks, as the
// dispatcher does, while the main thread sends requests that reset them.
// Every reset takes the mailbox's lock, so ThreadSanitizer sees no race and
// each pair of fields is one writer's whole.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "support/game_conn_capture.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"

namespace {
ItemSlotRecord S(int id, int cell, uint8_t source = 0) { return {id, 0, cell, source}; }

class ItemRequestMailboxThreadTest : public ItemRequestWorld {};

// A pair the worker writes: the code is always the value's low byte plus 1.
bool IsWhole(const PanelResult& box) {
  if (box.byCode == 0) return box.iValue == PANEL_RESULT_NONE;
  return box.iValue >= 0 && box.byCode == uint8_t((box.iValue & 0x7F) + 1);
}

TEST_F(ItemRequestMailboxThreadTest, ResetsAndAnswersTakeTurnsUnderTheLocks) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  Def(47001, {.grade = 300, .itemClass = 2});
  ItemTestWindow& copy = W(31);
  copy.main = S(47300, 1);
  copy.in0 = S(47001, 2, 1);
  copy.in1 = S(47001, 3, 1);
  ItemTestWindow& game = W(13);
  game.a = S(47200, 4);
  game.b = S(47201, 5);
  m_me.m_i64Money = 1LL << 40;

  std::atomic<bool> stop{false};
  std::atomic<int> answers{0};
  std::thread worker([&] {
    for (int i = 0; !stop.load(); ++i) {
      {
        std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
        g_itemCopyResult.iValue = i;
        g_itemCopyResult.byCode = uint8_t((i & 0x7F) + 1);
      }
      {
        std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
        g_sohwansuResult.iValue = i;
        g_sohwansuResult.byCode = uint8_t((i & 0x7F) + 1);
      }
      answers.fetch_add(1);
      std::this_thread::yield();
    }
  });

  // The rounds start once the worker writes, so that they overlap it on a
  // loaded machine too.
  while (answers.load() == 0) std::this_thread::yield();
  constexpr int kRounds = 200;
  int sent = 0;
  for (int round = 0; round < kRounds; ++round) {
    PlatAdvanceFakeClock(2000);
    g_bcUI.RequestCopyJewel(false);
    g_bcUI.RequestAlggagi();
    for (int k = 0; k < 2; ++k)
      if (conn.Next().iMsgId > 0) ++sent;
    std::lock_guard<std::recursive_mutex> copyGuard(*g_csPanelResult);
    std::lock_guard<std::recursive_mutex> creatureGuard(*g_csSohwansuResult);
    ASSERT_TRUE(IsWhole(g_itemCopyResult)) << int(g_itemCopyResult.byCode) << " " << g_itemCopyResult.iValue;
    ASSERT_TRUE(IsWhole(g_sohwansuResult)) << int(g_sohwansuResult.byCode) << " " << g_sohwansuResult.iValue;
  }
  stop.store(true);
  worker.join();
  conn.Close();
  EXPECT_EQ(sent, 2 * kRounds) << "every request went out";
  EXPECT_GT(answers.load(), 0);
}
}  // namespace
