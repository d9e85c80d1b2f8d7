// The answer mailbox of a group of item windows under two threads: a
// worker writes 9-byte answers under the group's lock, as the dispatcher
// does, while two visible windows of the group poll. Each answer is shown
// exactly once, by whichever window polls first; ThreadSanitizer sees every
// access under the lock. The revival window's answers (50) come through
// the real dispatcher on a second thread while the window polls.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "support/game_conn_capture.h"
#include "support/wire_builder.h"
#include "uimgr/input/ui_locks.h"
#include "uimgr/item_request_fixture.h"
#include "uimgr/panel_results.h"
#include "windows/itemproc/sohwansu_buhwal_panel.h"
#include "windows/itemproc/split_card_panel.h"

namespace {
const int32_t kTexts[] = {464, 465, 54, 12, 393};

// A second window of the card split window's group.
ItemProcSpec MakeGroupSpec() {
  ItemProcSpec spec;
  spec.iPanelId = 46;
  spec.mailbox.pResult = &g_itemMakeResult;
  spec.mailbox.ppLock = &g_csPanelResult;
  spec.mailbox.aiCodeTexts = kTexts;
  spec.mailbox.iCodeCount = 5;
  spec.mailbox.iDefaultText = 55;
  spec.bFailedFrameKeepsHidden = 0;
  return spec;
}
const ItemProcSpec kGroupSpec = MakeGroupSpec();

class ItemProcPollThreadTest : public ItemRequestWorld {
 protected:
  void SetUp() override {
    ItemRequestWorld::SetUp();
    static const int kIds[] = {12, 54, 55, 143, 393, 464, 465};
    InsertNumberedTexts(kIds);
    g_itemMakeResult.iValue = PANEL_RESULT_NONE;
    m_first.OpenWith(0);
    m_second.OpenWith(0);
    ASSERT_EQ(m_first.m_bVisible, 1);
    ASSERT_EQ(m_second.m_bVisible, 1);
  }
  // Writes the whole record under the lock, as the answer handler does.
  static void Answer(uint8_t code, int32_t value) {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    g_itemMakeResult = PanelResult{code, value, uint16_t(value), uint16_t(value + 1)};
  }
  static bool Pending() {
    std::lock_guard<std::recursive_mutex> guard(*g_csPanelResult);
    return g_itemMakeResult.iValue != PANEL_RESULT_NONE;
  }

  BCSplitCardPanel m_first;
  ItemProcPanel m_second{kGroupSpec};
};

TEST_F(ItemProcPollThreadTest, OneAnswerFromAnotherThreadIsShownOnceByTheFirstPoller) {
  std::thread worker([] { Answer(1, 7); });
  worker.join();
  m_second.Poll();
  m_first.Poll();
  EXPECT_EQ(m_second.m_iLastShownCode, 1);
  EXPECT_EQ(m_first.m_iLastShownCode, -1) << "the other window shows nothing";
  EXPECT_EQ(TakeSystemChatLines(), std::vector<std::string>{"text 465"});
}

TEST_F(ItemProcPollThreadTest, EveryAnswerIsShownExactlyOnceWhileBothPoll) {
  constexpr int kAnswers = 300;
  std::atomic<int> written{0};
  std::thread worker([&] {
    for (int i = 0; i < kAnswers; ++i) {
      // The next answer only once the last was taken, so none is lost.
      while (Pending()) std::this_thread::yield();
      Answer(uint8_t(i % 6), i);
      written.fetch_add(1);
    }
  });
  int shown = 0, lines = 0;
  while (written.load() < kAnswers || Pending()) {
    for (ItemProcPanel* window : {static_cast<ItemProcPanel*>(&m_first), &m_second}) {
      window->m_iLastShownCode = -1;
      window->Poll();
      if (window->m_iLastShownCode != -1) ++shown;
    }
    lines += int(TakeSystemChatLines().size());
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(shown, kAnswers);
  EXPECT_EQ(lines + int(TakeSystemChatLines().size()), kAnswers);
  EXPECT_FALSE(Pending());
}

TEST_F(ItemProcPollThreadTest, RevivalAnswersFromTheNetworkThreadAreShownOnceEach) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  BCSohwansuBuhwalPanel revival;
  g_bcUI.SetPanel(SOHWANSU_BUHWAL_PANEL_ID, &revival);
  revival.Init(nullptr, 0);
  revival.OpenWith(7);
  ASSERT_EQ(revival.m_bVisible, 1);
  auto pending = [] {
    std::lock_guard<std::recursive_mutex> guard(*g_csSohwansuResult);
    return g_sohwansuResult.iValue != PANEL_RESULT_NONE;
  };
  // The request waits with its box, which the first answer closes; a
  // request resets the mailbox, so none is sent while answers come.
  revival.m_creatureSlotB = {14190, 0, 3, 0};
  revival.Revive();
  ASSERT_TRUE(revival.m_bWaitBoxUp);
  constexpr int kAnswers = 200;
  std::atomic<int> written{0};
  std::thread worker([&] {
    BCVoMsgThread from;
    for (int i = 0; i < kAnswers; ++i) {
      while (pending()) std::this_thread::yield();
      const std::string frame = WireBuilder().U8(uint32_t(i % 4)).U32(0).Frame(50);
      std::vector<uint8_t> packet(frame.begin(), frame.end());
      DispatchServerPacket(&from, packet.data(), int(packet.size()));
      written.fetch_add(1);
    }
  });
  int shown = 0;
  while (written.load() < kAnswers || pending()) {
    revival.m_iLastShownCode = -1;
    revival.Poll();
    if (revival.m_iLastShownCode != -1) ++shown;
    TakeSystemChatLines();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(shown, kAnswers);
  EXPECT_FALSE(pending());
  EXPECT_FALSE(revival.m_bWaitBoxUp);
  g_bcUI.SetPanel(SOHWANSU_BUHWAL_PANEL_ID, nullptr);
}
}  // namespace
