// The connection's real worker pushes world updates and the per-unit
// hand-offs at full rate while the main thread drains the queue: every
// update is applied once and in order, and every hand-off applied is one
// that was sent, whole.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/state/app_globals.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/world_update_queue.h"
#include "support/loopback_peer.h"
#include "support/wire_builder.h"
#include "support/world_update_cases.h"

namespace {

constexpr int ROUNDS = 2000;

// Main thread only: the hooks run inside ProcessNext.
std::vector<uint32_t> g_ticks;
int g_iRecords = 0;
int g_iTornLists = 0;
int g_iHandOffs = 0;
int32_t g_iLastSkillUnit = 0;

void OnUpdate(const BSWorldUpdate& u) {
  g_ticks.push_back(u.dwServerTick);
  g_iRecords += int(u.records.size());
}
// Every entry byte of round i's lists carries i & 0xFF.
void CheckList(int32_t id, int count, const uint8_t* e, int size) {
  ++g_iHandOffs;
  for (int i = 0; i < count * size; ++i)
    if (e[i] != uint8_t(id)) ++g_iTornLists;
}
void OnSkills(int32_t id, int count, const uint8_t* e) {
  if (id < g_iLastSkillUnit) ++g_iTornLists;
  g_iLastSkillUnit = id;
  CheckList(id, count, e, UPD_SKILL_ENTRY_SIZE);
}
void OnStates(int32_t id, int count, const uint8_t* e) { CheckList(id, count, e, UPD_STATE_ENTRY_SIZE); }
void OnHotSlots(const uint8_t* block) {
  ++g_iHandOffs;
  for (int i = 1; i < UPD_HOT_SLOT_BLOCK_SIZE; ++i)
    if (block[i] != block[0]) ++g_iTornLists;
}

std::string List(uint32_t id, int count, int size) {
  return WireBuilder().U32(id).U16(uint32_t(count)).Bytes(std::string(size_t(count * size), char(id))).Body();
}

TEST(WorldUpdateQueueStressTest, TheWorkerPushesWhileTheMainThreadDrains) {
  std::vector<uint8_t> update = WorldUpdateCase("def_only");  // the tick sits after the flags and player block
  ASSERT_GE(update.size(), 7u);
  std::string stream;
  for (uint32_t i = 1; i <= ROUNDS; ++i) {
    std::string body(update.begin(), update.end());
    for (int b = 0; b < 4; ++b) body[size_t(3 + b)] = char(i >> (8 * b));
    stream += ServerFrame(MSG_UNIT_STATE_A, List(i, 3, UPD_SKILL_ENTRY_SIZE));
    stream += ServerFrame(MSG_HOT_SLOT, std::string(UPD_HOT_SLOT_BLOCK_SIZE, char(i)));
    stream += ServerFrame(MSG_UNIT_STATE_B, List(i, 2, UPD_STATE_ENTRY_SIZE));
    if (i % 7 == 0) stream += ServerFrame(MSG_CLEAR_UNIT_STATE, WireBuilder().U32(i).Body());
    if (i % 11 == 0) stream += ServerFrame(MSG_CLEAR_UNIT_STATE_A, WireBuilder().U32(i).Body());
    stream += ServerFrame(MSG_WORLD_UPDATE, body);
  }

  g_worldUpdateApplyHooks = {OnUpdate, OnSkills, OnStates, OnHotSlots};
  g_bZoneActive = 1;
  g_iServerTick = 0;
  g_bcWorldUpdateQueue.Init();
  LoopbackPeer peer;
  ASSERT_NE(peer.Listen(), 0);
  BCVoMsgThread conn;
  InstallMsgDispatcher(conn);
  ASSERT_EQ(conn.Create(10240, 65536, 1), 1);
  ASSERT_EQ(conn.Connect("127.0.0.1", peer.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(peer.Accept(2000), 1);
  std::thread sender([&] { peer.SendAll(stream); });

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (g_ticks.size() < size_t(ROUNDS) && std::chrono::steady_clock::now() < deadline) {
    if (!g_bcWorldUpdateQueue.ProcessNext()) std::this_thread::yield();
  }
  sender.join();
  conn.Close();
  g_worldUpdateApplyHooks = {};
  g_bcWorldUpdateQueue.Release();
  g_bZoneActive = 0;

  ASSERT_EQ(g_ticks.size(), size_t(ROUNDS));
  for (uint32_t i = 0; i < ROUNDS; ++i) ASSERT_EQ(g_ticks[i], i + 1) << "in order, each once";
  EXPECT_EQ(g_iRecords, ROUNDS);
  EXPECT_EQ(g_iServerTick, uint32_t(ROUNDS));
  EXPECT_EQ(g_iTornLists, 0);
  EXPECT_GT(g_iHandOffs, 0);
}

}  // namespace
