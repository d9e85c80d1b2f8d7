#include "net/world_update_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/zone_orders.h"
#include "net/msg_dispatcher.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/unit_update_record.h"
#include "support/error_logs.h"
#include "support/temp_dir.h"
#include "support/wire_builder.h"
#include "support/world_update_cases.h"

namespace {

// What the hooks were handed, in order.
std::vector<std::string> g_calls;
std::vector<uint32_t> g_appliedTicks;

void RecordUpdate(const BSWorldUpdate& u) {
  g_calls.push_back("update " + std::to_string(u.records.size()));
  g_appliedTicks.push_back(u.dwServerTick);
}
void RecordSkills(int32_t id, int count, const uint8_t* e) {
  g_calls.push_back("skills " + std::to_string(id) + " " + std::to_string(count) + " " +
                    std::to_string(count ? e[count * UPD_SKILL_ENTRY_SIZE - 1] : -1));
}
void RecordStates(int32_t id, int count, const uint8_t* e) {
  g_calls.push_back("states " + std::to_string(id) + " " + std::to_string(count) + " " +
                    std::to_string(count ? e[count * UPD_STATE_ENTRY_SIZE - 1] : -1));
}
void RecordHotSlots(const uint8_t* block) {
  g_calls.push_back("hot " + std::to_string(block[0]) + " " + std::to_string(block[UPD_HOT_SLOT_BLOCK_SIZE - 1]));
}

class WorldUpdateQueueTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_calls.clear();
    g_appliedTicks.clear();
    g_worldUpdateApplyHooks = {RecordUpdate, RecordSkills, RecordStates, RecordHotSlots};
    g_iServerTick = 0;
    g_bZoneActive = 1;
    g_bcWorldUpdateQueue.Init();
  }
  void TearDown() override {
    g_bcWorldUpdateQueue.Release();
    g_worldUpdateApplyHooks = {};
    g_bZoneActive = 0;
    TempDirTest::TearDown();
  }
  static int Push(const std::vector<uint8_t>& body) {
    return g_bcWorldUpdateQueue.PushUpdate(body.data(), int(body.size()));
  }
  // A body of the unit id, the count and count entries whose last byte is last.
  static std::string UnitList(uint32_t id, int count, int entrySize, uint8_t last) {
    WireBuilder w;
    w.U32(id).U16(uint32_t(count));
    std::string entries(size_t(count * entrySize), '\1');
    if (!entries.empty()) entries.back() = char(last);
    w.Bytes(entries);
    return w.Body();
  }
  static void DispatchOn(BCVoMsgThread& conn, uint16_t id, const std::string& body) {
    WireBuilder w;
    w.Bytes(body);
    std::string frame = w.Frame(id);
    DispatchServerPacket(&conn, reinterpret_cast<uint8_t*>(frame.data()), int(frame.size()));
  }
  static void Dispatch(uint16_t id, const std::string& body) {
    WireBuilder w;
    w.Bytes(body);
    std::string frame = w.Frame(id);
    DispatchServerPacket(nullptr, reinterpret_cast<uint8_t*>(frame.data()), int(frame.size()));
  }
};

TEST(WorldUpdateQueueLife, TakesUpdatesOnlyBetweenTheZonesInitAndItsDisable) {
  std::vector<uint8_t> body = TickWorldUpdate(5);
  // A queue of its own, as the process's is before the first zone (other
  // tests of this process may have enabled the process's queue).
  auto queue = std::make_unique<BCWorldUpdateQueue>();
  EXPECT_EQ(queue->IsEnabled(), 0);
  EXPECT_EQ(queue->PushUpdate(body.data(), int(body.size())), UPD_PUSH_OUTSIDE);
  EXPECT_EQ(queue->GetCount(), 0);
  queue->Init();
  EXPECT_EQ(queue->PushUpdate(body.data(), int(body.size())), UPD_PUSH_QUEUED);
  // The zone leave: what is queued stays for the teardown's Release, an
  // update in flight is refused.
  queue->Disable();
  EXPECT_EQ(queue->PushUpdate(body.data(), int(body.size())), UPD_PUSH_OUTSIDE);
  EXPECT_EQ(queue->GetCount(), 1);
  queue->Release();
  EXPECT_EQ(queue->GetCount(), 0);
  EXPECT_EQ(queue->PushUpdate(body.data(), int(body.size())), UPD_PUSH_OUTSIDE);
  // The next zone's enter request.
  queue->Init();
  EXPECT_EQ(queue->PushUpdate(body.data(), int(body.size())), UPD_PUSH_QUEUED);
  EXPECT_EQ(queue->GetOldestTick(), 5u);
  queue->Release();
}

TEST_F(WorldUpdateQueueTest, UpdatesOutsideAZoneAreDroppedWithOneLineEach) {
  BCVoMsgThread conn;
  g_bcWorldUpdateQueue.Disable();
  std::vector<uint8_t> tick = TickWorldUpdate(9);
  const std::string update(tick.begin(), tick.end());
  for (int i = 0; i < 50; ++i) {
    DispatchOn(conn, MSG_WORLD_UPDATE, update);
    DispatchOn(conn, MSG_UNIT_STATE_A, UnitList(7, 1, UPD_SKILL_ENTRY_SIZE, 2));
    DispatchOn(conn, MSG_UNIT_STATE_B, UnitList(7, 1, UPD_STATE_ENTRY_SIZE, 3));
    DispatchOn(conn, MSG_HOT_SLOT, std::string(UPD_HOT_SLOT_BLOCK_SIZE, '\4'));
  }
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 0);
  // The zone that opens afterwards sees none of them: its first block is
  // its own, with no hand-off behind it.
  g_bcWorldUpdateQueue.Init();
  ASSERT_EQ(Push(TickWorldUpdate(30)), UPD_PUSH_QUEUED);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, std::vector<std::string>{"update 0"});
  EXPECT_EQ(g_iServerTick, 30u);
  const std::vector<std::string> logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 4u) << JoinedErrorLogs();
  for (const char* operation : {"PushUpdate", "SetUnitSkills", "SetUnitStates", "SetHotSlots"})
    EXPECT_TRUE(ErrorLogged(std::string("BCWorldUpdateQueue::") + operation + " Error[outside a zone]"))
        << JoinedErrorLogs();
}

TEST_F(WorldUpdateQueueTest, TicksSkipTicklessBlocksAndTheServerTickOnlyRises) {
  ASSERT_EQ(Push(TickWorldUpdate(0)), 1);
  ASSERT_EQ(Push(TickWorldUpdate(102)), 1);
  ASSERT_EQ(Push(TickWorldUpdate(50)), 1);
  ASSERT_EQ(Push(TickWorldUpdate(0)), 1);
  // A block without a tick goes with the timing of the next one that has one.
  EXPECT_EQ(g_bcWorldUpdateQueue.GetOldestTick(), 102u);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetNewestTick(), 50u);
  g_iServerTick = 7;
  for (uint32_t expected : {7u, 102u, 102u, 102u}) {
    ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
    EXPECT_EQ(g_iServerTick, expected);
  }
  EXPECT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 0);
  EXPECT_EQ(g_appliedTicks, (std::vector<uint32_t>{0, 102, 50, 0}));
  EXPECT_EQ(g_bcWorldUpdateQueue.GetOldestTick(), 0u);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetNewestTick(), 0u);
}

TEST_F(WorldUpdateQueueTest, HandOffsWaitForTheNextBlockAndFollowItInOrder) {
  std::string skills = UnitList(42, 2, UPD_SKILL_ENTRY_SIZE, 0x5C);
  std::string states = UnitList(43, 3, UPD_STATE_ENTRY_SIZE, 0x5D);
  std::string hot(UPD_HOT_SLOT_BLOCK_SIZE, '\0');
  hot.front() = 9;
  hot.back() = 8;
  Dispatch(MSG_HOT_SLOT, hot);
  Dispatch(MSG_UNIT_STATE_B, states);
  Dispatch(MSG_UNIT_STATE_A, skills);
  // Nothing is applied while no update block is queued.
  EXPECT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 0);
  EXPECT_TRUE(g_calls.empty());
  Dispatch(MSG_WORLD_UPDATE, std::string(reinterpret_cast<const char*>(WorldUpdateCase("count8_count16").data()),
                                         WorldUpdateCase("count8_count16").size()));
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 5", "skills 42 2 92", "states 43 3 93", "hot 9 8"}));
  // Applied once.
  g_calls.clear();
  ASSERT_EQ(Push(TickWorldUpdate(3)), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0"}));
}

TEST_F(WorldUpdateQueueTest, ClearsEmptyTheListsOfTheirUnit) {
  Dispatch(MSG_UNIT_STATE_A, UnitList(42, 2, UPD_SKILL_ENTRY_SIZE, 1));
  Dispatch(MSG_UNIT_STATE_B, UnitList(42, 2, UPD_STATE_ENTRY_SIZE, 1));
  Dispatch(MSG_CLEAR_UNIT_STATE, WireBuilder().U32(44).Body());
  ASSERT_EQ(Push(TickWorldUpdate(3)), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0", "skills 44 0 -1", "states 44 0 -1"}));

  g_calls.clear();
  Dispatch(MSG_UNIT_STATE_B, UnitList(42, 1, UPD_STATE_ENTRY_SIZE, 7));
  Dispatch(MSG_CLEAR_UNIT_STATE_A, WireBuilder().U32(45).Body());
  ASSERT_EQ(Push(TickWorldUpdate(4)), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0", "skills 45 0 -1", "states 42 1 7"}));

  // Outside a zone both clears are consumed without effect.
  g_calls.clear();
  g_bZoneActive = 0;
  Dispatch(MSG_CLEAR_UNIT_STATE, WireBuilder().U32(44).Body());
  Dispatch(MSG_CLEAR_UNIT_STATE_A, WireBuilder().U32(44).Body());
  ASSERT_EQ(Push(TickWorldUpdate(5)), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0"}));
}

// Lists whose counts ask for more than the body holds, and a hot-slot
// block shorter than 220 bytes, are refused and logged.
TEST_F(WorldUpdateQueueTest, HandOffCountsAreCheckedAgainstTheBody) {
  std::string skills = UnitList(42, 3, UPD_SKILL_ENTRY_SIZE, 1);
  std::string states = UnitList(43, 2, UPD_STATE_ENTRY_SIZE, 1);
  Dispatch(MSG_UNIT_STATE_A, skills.substr(0, skills.size() - 1));
  Dispatch(MSG_UNIT_STATE_B, states.substr(0, states.size() - 1));
  Dispatch(MSG_UNIT_STATE_A, "\x01\x02");
  Dispatch(MSG_HOT_SLOT, std::string(UPD_HOT_SLOT_BLOCK_SIZE - 1, '\1'));
  ASSERT_EQ(Push(TickWorldUpdate(3)), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0"}));
  EXPECT_TRUE(ErrorLogged("BCWorldUpdateQueue::SetUnitSkills Error"));
  EXPECT_TRUE(ErrorLogged("BCWorldUpdateQueue::SetUnitStates Error"));
  EXPECT_TRUE(ErrorLogged("BCWorldUpdateQueue::SetHotSlots Error"));
}

TEST_F(WorldUpdateQueueTest, ARefusedUpdateQueuesNothing) {
  for (const char* name : {"short_records", "short_block", "short_ground"}) {
    std::vector<uint8_t> body = WorldUpdateCase(name);
    EXPECT_EQ(Push(body), 0) << name;
  }
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 0);
}

// A valid update of exactly length bytes: a player block fills it.
std::vector<uint8_t> UpdateOfLength(int length) {
  WireBuilder w;
  w.U8(0).U16(uint32_t(length - 1));
  w.Bytes(std::string(size_t(length - 3), '\7'));
  std::string body = w.Body();
  return std::vector<uint8_t>(body.begin(), body.end());
}

TEST_F(WorldUpdateQueueTest, BoundedByBlocksAndBytes) {
  std::vector<uint8_t> tick = TickWorldUpdate(9);
  for (int i = 0; i < UPD_QUEUE_MAX_BLOCKS; ++i) ASSERT_EQ(Push(tick), UPD_PUSH_QUEUED) << i;
  EXPECT_EQ(Push(tick), UPD_PUSH_FULL);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), UPD_QUEUE_MAX_BLOCKS);
  // Taking one out makes room for one.
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(Push(tick), UPD_PUSH_QUEUED);
  EXPECT_EQ(Push(tick), UPD_PUSH_FULL);

  g_bcWorldUpdateQueue.Release();
  EXPECT_EQ(g_bcWorldUpdateQueue.GetQueuedBytes(), 0);
  std::vector<uint8_t> big = UpdateOfLength(60000);
  ASSERT_EQ(Push(big), UPD_PUSH_QUEUED);
  const int fit = int(UPD_QUEUE_MAX_BYTES / 60000);
  for (int i = 1; i < fit; ++i) ASSERT_EQ(Push(big), UPD_PUSH_QUEUED) << i;
  EXPECT_EQ(Push(big), UPD_PUSH_FULL);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), fit);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetQueuedBytes(), int64_t(fit) * 60000);
  // A small one still fits in what is left.
  EXPECT_EQ(Push(tick), UPD_PUSH_QUEUED);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetQueuedBytes(), int64_t(fit - 1) * 60000 + int64_t(tick.size()));
}

// A worker's batch: its updates are counted against the limits when pushed
// and queued together at its end; any other message first queues the
// updates before it, so the main thread never sees the message earlier.
TEST_F(WorldUpdateQueueTest, ABatchQueuesItsUpdatesAtItsEndOrBeforeAnotherMessage) {
  const std::vector<uint8_t> tick = TickWorldUpdate(5);
  const std::string update(reinterpret_cast<const char*>(tick.data()), tick.size());
  g_bcWorldUpdateQueue.BeginPushBatch();
  Dispatch(MSG_WORLD_UPDATE, update);
  Dispatch(MSG_WORLD_UPDATE, update);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 0);
  EXPECT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 0);
  Dispatch(MSG_UNIT_STATE_A, UnitList(42, 2, UPD_SKILL_ENTRY_SIZE, 0x5C));
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 2);
  Dispatch(MSG_WORLD_UPDATE, update);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 2);
  g_bcWorldUpdateQueue.EndPushBatch();
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), 3);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetQueuedBytes(), 3 * int64_t(tick.size()));
  while (g_bcWorldUpdateQueue.ProcessNext()) {
  }
  EXPECT_EQ(g_calls, (std::vector<std::string>{"update 0", "skills 42 2 92", "update 0", "update 0"}));

  // The limits count what the batch holds: the same bound as one by one.
  g_bcWorldUpdateQueue.BeginPushBatch();
  ASSERT_EQ(Push(tick), UPD_PUSH_QUEUED);
  g_bcWorldUpdateQueue.FlushPushBatch();
  for (int i = 1; i < UPD_QUEUE_MAX_BLOCKS; ++i) ASSERT_EQ(Push(tick), UPD_PUSH_QUEUED) << i;
  EXPECT_EQ(Push(tick), UPD_PUSH_FULL);
  g_bcWorldUpdateQueue.EndPushBatch();
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), UPD_QUEUE_MAX_BLOCKS);
  // Outside a batch a push is queued at once.
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(Push(tick), UPD_PUSH_QUEUED);
  EXPECT_EQ(g_bcWorldUpdateQueue.GetCount(), UPD_QUEUE_MAX_BLOCKS);
}

TEST_F(WorldUpdateQueueTest, ZoneStateOrders) {
  g_bServerCountdown = 0;
  g_iServerCountdown = 0;
  g_bLogoutNotice1 = g_bLogoutNotice2 = 0;
  // 40 outside a zone (the character screen) is consumed without effect.
  g_bZoneActive = 0;
  Dispatch(MSG_SERVER_COUNTDOWN, WireBuilder().U32(30).Body());
  EXPECT_EQ(g_bServerCountdown.load(), 0);
  EXPECT_EQ(g_iServerCountdown.load(), 0u);
  g_bZoneActive = 1;
  Dispatch(MSG_SERVER_COUNTDOWN, "\x1e\x00");  // short: nothing
  EXPECT_EQ(g_bServerCountdown.load(), 0);
  Dispatch(MSG_SERVER_COUNTDOWN, WireBuilder().U32(30).Body());
  EXPECT_EQ(g_bServerCountdown.load(), 1);
  EXPECT_EQ(g_iServerCountdown.load(), 30u);
  // The forced logouts hold outside a zone as well.
  g_bZoneActive = 0;
  Dispatch(MSG_FORCED_LOGOUT_A, "");
  EXPECT_EQ(g_bLogoutNotice1.load(), 1);
  EXPECT_EQ(g_bLogoutNotice2.load(), 0);
  Dispatch(MSG_FORCED_LOGOUT_B, "");
  EXPECT_EQ(g_bLogoutNotice2.load(), 1);
}

}  // namespace

// A block taken off the queue is refilled by a later update: what the later
// one leaves out is empty, as in a block of its own.
TEST_F(WorldUpdateQueueTest, AReusedBlockKeepsNothingOfTheUpdateBefore) {
  const std::string full = WireBuilder()
                               .U8(UPD_HAS_TICK | UPD_HAS_GROUND | UPD_HAS_COUNT16 | UPD_HAS_BYTES16)
                               .U16(6)
                               .U32(0xA1B2C3D4)  // a player block of four bytes
                               .U32(7)
                               .U16(1)
                               .U16(4)
                               .U16(1)
                               .U32(UPD_F_BYTE_A)
                               .Bytes(std::string(UPD_GROUND_ENTRY_SIZE, '\x5'))
                               .Body();
  const std::string bare = WireBuilder().U8(UPD_HAS_TICK).U16(2).U32(8).Body();
  BSWorldUpdateBlock fresh;
  ASSERT_EQ(ParseWorldUpdate(reinterpret_cast<const uint8_t*>(bare.data()), int(bare.size()), &fresh), 1);
  BSWorldUpdateBlock taken;
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(Push(std::vector<uint8_t>(full.begin(), full.end())), UPD_PUSH_QUEUED);
    ASSERT_EQ(g_bcWorldUpdateQueue.PopUpdate(&taken), 1);
    ASSERT_EQ(taken.ground.size(), size_t(UPD_GROUND_ENTRY_SIZE));
    ASSERT_EQ(taken.records.size(), 4u);
    ASSERT_EQ(Push(std::vector<uint8_t>(bare.begin(), bare.end())), UPD_PUSH_QUEUED);
    ASSERT_EQ(g_bcWorldUpdateQueue.PopUpdate(&taken), 1);
    EXPECT_EQ(taken.dwServerTick, 8u);
    EXPECT_EQ(taken.byFlags, fresh.byFlags);
    EXPECT_EQ(taken.wGroundCount, 0);
    EXPECT_EQ(taken.wRecordCount, 0);
    EXPECT_TRUE(taken.ground.empty());
    EXPECT_TRUE(taken.records.empty());
    EXPECT_EQ(taken.playerBlock, fresh.playerBlock);
  }
}
