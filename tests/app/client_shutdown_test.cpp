// The client's end: every thread it started is stopped and joined before
// the exit destroys the process-wide objects, on the way out through
// PlatExitProcess as on a direct call.
#include "app/client_shutdown.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/cache/tex_mgr.h"
#include "net/guild_mark_thread.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/world_update_queue.h"
#include "platform/system/process.h"
#include "support/death_test_child.h"
#include "support/loopback_peer.h"
#include "support/temp_dir.h"
#include "support/world_update_cases.h"

namespace {

// The game connection receiving a steady stream of world updates, as in a
// zone, and the status connection's timed worker waiting for its answer.
class ClientShutdownTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_bcWorldUpdateQueue.Init();
    ASSERT_NE(m_game.Listen(), 0);
    ASSERT_NE(m_status.Listen(), 0);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Create(10240, 1 << 20, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_game.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_game.Accept(2000), 1);
    // The timed worker clears the flag once it has started.
    g_bStatusAnswered.store(2);
    ASSERT_EQ(g_bcStatusMsgThread.Create(10240, 65536, 1), 1);
    ASSERT_EQ(g_bcStatusMsgThread.Connect("127.0.0.1", m_status.m_iPort, NET_THREAD_TIMED), 1);
    ASSERT_EQ(m_status.Accept(2000), 1);
  }
  void TearDown() override {
    StopStream();
    g_bcMsgThread.Close();
    g_bcStatusMsgThread.Close();
    g_bcWorldUpdateQueue.Release();
    TempDirTest::TearDown();
  }
  // Sends small updates until StopStream or until the client closes, at
  // most half the queue's bound: nothing takes them off the queue here, and
  // a queue past its bound would end the connection before the shutdown
  // does.
  static constexpr int kStreamMost = UPD_QUEUE_MAX_BLOCKS / 2;
  void StartStream() {
    m_streamer = std::thread([this] {
      std::vector<uint8_t> tick = TickWorldUpdate(7);
      const std::string frame = ServerFrame(MSG_WORLD_UPDATE, std::string(tick.begin(), tick.end()));
      while (!m_bStopStream.load()) {
        if (m_iSent.load() >= kStreamMost) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          continue;
        }
        if (!m_game.SendAll(frame)) break;
        ++m_iSent;
      }
    });
  }
  void StopStream() {
    m_bStopStream.store(1);
    if (m_streamer.joinable()) {
      // The sender may be blocked in a send: the shutdown ends it, and the
      // socket is closed only once the sender has stopped using it.
      m_game.ShutdownClient();
      m_streamer.join();
      m_game.CloseClient();
    }
  }
  // The test's own server thread is stopped at exit too, after the check of
  // the client's threads, so a child that exits leaves no thread behind.
  inline static ClientShutdownTest* s_pStreamOwner = nullptr;
  static void StopStreamAtExit() {
    if (s_pStreamOwner) s_pStreamOwner->StopStream();
  }
  int WaitQueued(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (g_bcWorldUpdateQueue.GetCount() < count && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return g_bcWorldUpdateQueue.GetCount() >= count;
  }

  // The end of a child that ran a shutdown: the threads are stopped, so
  // nothing runs while the process ends.
  [[noreturn]] void EndChild() {
    StopStream();
    EndDeathTestChild();
  }
  void ShutdownStopsEveryThread();
  void ShutdownJoinsAStatusWorkerThatClosedItself();

  LoopbackPeer m_game;
  LoopbackPeer m_status;
  std::thread m_streamer;
  std::atomic<int> m_bStopStream{0};
  std::atomic<int> m_iSent{0};
};

}  // namespace

void ClientShutdownTest::ShutdownStopsEveryThread() {
  ASSERT_EQ(g_bcTexMgr.StartLoaderThread(), 1);
  ASSERT_EQ(g_bcGuildMarkThread.QueueMarkFile("mark.bmp", reinterpret_cast<const uint8_t*>("BM"), 2), 1);
  StartStream();
  ASSERT_TRUE(WaitQueued(3));
  ASSERT_EQ(g_bcMsgThread.HasWorker(), 1);
  ASSERT_EQ(g_bcStatusMsgThread.HasWorker(), 1);

  ShutdownClient();

  EXPECT_EQ(g_bcMsgThread.HasWorker(), 0);
  EXPECT_EQ(g_bcStatusMsgThread.HasWorker(), 0);
  EXPECT_EQ(g_bcMsgThread.IsCreated(), 0);
  EXPECT_EQ(g_bcStatusMsgThread.IsCreated(), 0);
  // Nothing is pushed once the worker is joined, however much the server
  // still sends.
  const int queued = g_bcWorldUpdateQueue.GetCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), queued);
  // The writer wrote what it held and takes nothing more; the loader's
  // thread is gone.
  EXPECT_TRUE(Exists("mark.bmp"));
  EXPECT_EQ(g_bcGuildMarkThread.QueueMarkFile("late.bmp", reinterpret_cast<const uint8_t*>("BM"), 2), 0);
  EXPECT_EQ(g_bcGuildMarkThread.GetMarkFilesPending(), 0);
  EXPECT_EQ(g_iWorkerThreadCount.load(), 0);
}

void ClientShutdownTest::ShutdownJoinsAStatusWorkerThatClosedItself() {
  // The answer ends the timed worker, which closes its own connection and
  // leaves its handle for the shutdown to join.
  const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (g_bStatusAnswered.load() != 0 && std::chrono::steady_clock::now() < started)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(g_bStatusAnswered.load(), 0);
  g_bStatusAnswered.store(1);
  char byte;
  EXPECT_EQ(m_status.RecvAll(&byte, 1, 5000), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (g_bcStatusMsgThread.HasWorker() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(g_bcStatusMsgThread.HasWorker(), 0);
  ShutdownClient();
  EXPECT_EQ(g_bcStatusMsgThread.IsCreated(), 0);
  // A new status connection starts a new worker after the old one's join.
  ASSERT_EQ(g_bcStatusMsgThread.Create(10240, 65536, 1), 1);
  LoopbackPeer again;
  ASSERT_NE(again.Listen(), 0);
  ASSERT_EQ(g_bcStatusMsgThread.Connect("127.0.0.1", again.m_iPort, NET_THREAD_TIMED), 1);
  EXPECT_EQ(g_bcStatusMsgThread.HasWorker(), 1);
}

// The shutdown stops the guild-mark writer for the life of the process:
// each test of it runs in a child started afresh (the whole test anew, its
// connections and threads included), so that neither it nor a later test
// of the binary finds the writer stopped.
TEST_F(ClientShutdownTest, StopsTheWorkersTheWriterAndTheLoader) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ShutdownStopsEveryThread();
        EndChild();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(ClientShutdownTest, AStatusWorkerThatClosedItselfIsJoined) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ShutdownJoinsAStatusWorkerThatClosedItself();
        EndChild();
      },
      ::testing::ExitedWithCode(0), "");
}

namespace {
// Registered after the connection started, so the exit runs it before any
// process-wide object is destroyed: a worker still running at that point
// could push into the world-update queue while the exit frees it.
void FailWhenAWorkerRunsAtExit() {
  if (g_bcMsgThread.HasWorker() || g_bcStatusMsgThread.HasWorker() || g_iWorkerThreadCount.load() != 0) {
    static const char kLine[] = "a client thread still runs at exit\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    _exit(70);
  }
}
}  // namespace

TEST_F(ClientShutdownTest, TheExitStopsEveryThreadBeforeTheGlobalsGo) {
  // The child runs the whole test anew, its own connections and threads
  // included (a forked copy would hold the parent's threads only by name).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  StartStream();
  ASSERT_TRUE(WaitQueued(3));
  EXPECT_EXIT(
      {
        InstallClientShutdown();
        g_bcTexMgr.StartLoaderThread();
        s_pStreamOwner = this;
        std::atexit(StopStreamAtExit);
        std::atexit(FailWhenAWorkerRunsAtExit);
        PlatExitProcess(8);
      },
      ::testing::ExitedWithCode(8), "");
}
