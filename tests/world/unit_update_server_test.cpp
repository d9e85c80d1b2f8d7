// The client in-process against the scripted test server over the real
// connection, on the null device in the sample world's play zone: the
// entering update fills the registry, a walk sent through SendGameMsg
// comes back as world updates that move the player's unit over the zone's
// mesh tick by tick, and an attack kills a monster.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_updates/unit_pool.h"
#include "Share/unit_updates/world_update_apply.h"
#include "Share/unit_zone_fixture.h"
#include "app/enter_zone_requests.h"
#include "core/state/app_globals.h"
#include "net/chat_msg_queue.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "net/world_update_queue.h"
#include "sample_zone_files.h"
#include "support/test_server_process.h"

namespace {

constexpr const char* kZone = "valley_hunt1";
constexpr int kPlayerId = 100;
constexpr int kPlayerBody = 13000;  // class 1, variant 0
constexpr int kMonsterA = 201, kMonsterB = 202, kGuide = 301;

// The demo's character in the sample zone; deaths quick. The server walks
// the player's unit as far a server tick as the client walks it in three
// client ticks (speed 300: 3 units a tick).
const char* const kScript =
    R"([{"op": "login", "characters": [{"name": "Hero", "slot": 0, "class": 1, "variant": 0, "level": 7,)"
    R"( "value_a": 4}], "zones": {"4": {"tick_ms": 25, "wander_ticks": 0, "walk_speed": 9, "damage": 1000,)"
    R"( "respawn_ticks": 400}}}])";

class UnitUpdateServerTest : public UnitZoneTest {
 protected:
  void SetUp() override {
    UnitZoneTest::SetUp();
    // The sample world's bodies and monsters, by their values there.
    UnitRecordSpec body;
    body.hp = 100;
    body.speed = 300;
    AddUnit(kPlayerBody, body);
    for (int i = 1; i <= 2; ++i) {
      UnitRecordSpec monster;
      monster.hp = 100 + 50 * i;
      monster.speed = 30;
      monster.kind = 2;
      AddUnit(11000 + i, monster);
    }
    UnitRecordSpec guide;
    guide.kind = 7;
    AddUnit(11003, guide);
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(InitUnitPool(16, 16), 1);

    WriteSampleZoneFiles(m_dir);
    ASSERT_EQ(g_bcTerrain.Load(kZone), 1);
    ASSERT_EQ(g_bcTerrain.LoadNavMesh(kZone), 1);
    SetZoneNavTriangleCount(g_bcTerrain.m_pNavMesh->m_iNavMeshCount);
    ASSERT_EQ(g_bcTerrain.InitQuadTrees(), 1);

    ASSERT_EQ(InstallUnitMoveCmds(), 1);
    InstallWorldUpdateApplyHooks();
    InitChatQueues();
    g_bZoneActive = 1;
    g_iCurrentZone = 4;
    g_iServerTick = 0;
    g_iSendSeq = 0;
    ASSERT_EQ(g_bcWorldUpdateQueue.Init(), 1);

    ASSERT_NE(m_server.Start(kScript), 0);
    InstallMsgDispatcher(g_bcMsgThread);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  void TearDown() override {
    g_bcMsgThread.Close();
    m_server.Stop();
    g_worldUpdateApplyHooks = {};
    g_bcWorldUpdateQueue.Release();
    g_bZoneActive = 0;
    UnitZoneTest::TearDown();
    FreeUnitPool();
  }

  // One pass of the frame loop's world step: the next due update with the
  // refresh, then a client tick while the server's ticks are ahead.
  void Step() {
    if (g_iServerTick == 0) {
      if (g_bcWorldUpdateQueue.ProcessNext()) {
        g_bcInstMgr.RefreshAll();
        if (g_iServerTick != 0) g_iClientTick = 3 * g_iServerTick;
      }
      return;
    }
    const uint32_t oldest = g_bcWorldUpdateQueue.GetOldestTick();
    if (3u * oldest <= g_iClientTick + 4u && g_bcWorldUpdateQueue.ProcessNext()) {
      g_bcInstMgr.RefreshAll();
      g_bcInstMgr.DropOutOfRange();
    }
    if (g_iClientTick < 3u * g_bcWorldUpdateQueue.GetNewestTick() || g_iClientTick < 3u * g_iServerTick) {
      ++g_iClientTick;
      g_bcDelayedCallList.Run();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Steps until done answers true or ten seconds pass; the answer of done.
  template <typename F>
  bool RunUntil(F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
    }
    return true;
  }
  static BCVoUnit* UnitOf(int serverId) {
    BCVoObject* o = g_bcInstMgr.FindByServerId(serverId);
    return o ? o->AsUnit() : nullptr;
  }
  static void Send(uint32_t code, uint32_t param1, uint32_t param2, float x, float z) {
    BSUnitCmd cmd;
    cmd.m_iServerTick = g_iServerTick;
    cmd.m_iCmdCode = code;
    cmd.m_iActorId = kPlayerId;
    cmd.m_iParam1 = param1;
    cmd.m_iParam2 = param2;
    cmd.m_fX = x;
    cmd.m_fZ = z;
    uint8_t packet[PACKET_BUFFER_SIZE];
    ASSERT_EQ(MakeUnitCmdPacket(cmd, packet), 1);
    ASSERT_NE(SendGameMsg(packet, SEND_ORIGIN_OTHER), 0);
  }
  void Enter() {
    ASSERT_EQ(SendEnterZone("Hero"), 1);
    ASSERT_TRUE(RunUntil([] { return g_bcMyUnit.GetUnit() != nullptr; }));
  }
  TestServerProcess m_server;
};

TEST_F(UnitUpdateServerTest, TheEnteringUpdateFillsTheRegistry) {
  Enter();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  ASSERT_EQ(me, UnitOf(kPlayerId));
  EXPECT_EQ(me->m_iDefId, kPlayerBody);
  EXPECT_STREQ(me->GetNickName(), "Hero");
  const struct {
    int id, def;
    float x, z;
  } units[] = {{kPlayerId, kPlayerBody, 4096, 4096},
               {kMonsterA, 11001, (3328 + 3711) / 2, (4480 + 4863) / 2},
               {kMonsterB, 11002, (4480 + 4863) / 2, (3328 + 3711) / 2},
               {kGuide, 11003, 4096, 4608}};
  // A few ticks later everyone still stands at the point the server named.
  const uint32_t entered = g_iServerTick;
  ASSERT_TRUE(RunUntil([&] { return g_iServerTick >= entered + 5; }));
  for (const auto& u : units) {
    SCOPED_TRACE(u.id);
    BCVoUnit* unit = UnitOf(u.id);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->m_iDefId, u.def);
    EXPECT_EQ(unit->m_bInWorld, 1);
    EXPECT_FLOAT_EQ(unit->m_vPos.x, u.x);
    EXPECT_FLOAT_EQ(unit->m_vPos.z, u.z);
  }
  EXPECT_EQ(g_bcInstMgr.GetUnitCount(), 4);
}

// The walk comes back one step a tick; the unit follows over the mesh to
// the point, and the last record again moves nothing.
TEST_F(UnitUpdateServerTest, AWalkSentBringsThePlayersUnitToThePoint) {
  Enter();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  ASSERT_NE(me, nullptr);
  // Nearer than the distance at which the unit would be put back at the
  // server's position (67.5 units at this speed): nothing here sends one.
  const float tx = 4096 + 55, tz = 4096 - 20;
  const int triangle = g_bcTerrain.GetNavIndex(tx, tz);
  ASSERT_GE(triangle, 0);
  Send(3006, uint32_t(triangle), 0, tx, tz);

  // The unit's x at every server tick: rising, between start and point.
  std::vector<float> xs;
  uint32_t seenTick = g_iServerTick;
  const bool arrived = RunUntil([&] {
    if (g_iServerTick != seenTick) {
      seenTick = g_iServerTick;
      xs.push_back(me->m_vPos.x);
    }
    return std::fabs(me->m_vPos.x - tx) < 0.01f && std::fabs(me->m_vPos.z - tz) < 0.01f;
  });
  ASSERT_TRUE(arrived);
  ASSERT_GE(xs.size(), 6u);  // 58.5 units at 9 a server tick
  for (size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
  EXPECT_GT(xs[xs.size() / 2], 4096.0f);
  EXPECT_LT(xs[xs.size() / 2], tx);
  // On the mesh at its height there.
  EXPECT_EQ(me->m_iNavTriangle, g_bcTerrain.GetNavIndex(tx, tz));
  EXPECT_FLOAT_EQ(me->m_vPos.y, g_bcTerrain.GetNavTriHeight(tx, tz, me->m_iNavTriangle));

  // The server's last walk record once more: nothing changes.
  const uint32_t takenTick = me->m_updTaken.m_cmd.m_iServerTick;
  BSUnitUpdate again;
  again.m_dwFlags = UPD_F_SERVER_ID32 | UPD_F_COMMAND;
  again.m_iServerId = kPlayerId;
  again.m_cmd = me->m_updTaken.m_cmd;
  again.m_cmd.m_iActorId = kPlayerId;
  const Vec3 at = me->m_vPos;
  ASSERT_EQ(me->ApplyServerBlockA(again), 1);
  g_bcInstMgr.RefreshAll();
  for (int i = 0; i < 30; ++i) {
    ++g_iClientTick;
    g_bcDelayedCallList.Run();
  }
  const uint32_t takenAfter = me->m_updTaken.m_cmd.m_iServerTick;
  EXPECT_EQ(takenAfter, takenTick);
  EXPECT_EQ(me->m_vPos.x, at.x);
  EXPECT_EQ(me->m_vPos.z, at.z);
}

// An attack comes back as the player's command; the monster at 0 dies.
TEST_F(UnitUpdateServerTest, AnAttackKillsTheMonster) {
  Enter();
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCVoUnit* monster = UnitOf(kMonsterB);
  ASSERT_TRUE(me && monster);
  Send(9002, kMonsterB, 0xFFFFFFFFu, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return monster->m_cmd.m_iCmdCode == UNIT_CMD_DIE; }));
  // The attack reached the player's unit with the monster as its target.
  const uint32_t attackParam = me->m_updTaken.m_cmd.m_iParam1;
  const uint32_t attackCode = me->m_updTaken.m_cmd.m_iCmdCode;
  EXPECT_EQ(attackCode, 9002u);
  EXPECT_EQ(int(attackParam), monster->m_iRegIndex);
  ASSERT_EQ(m_server.WaitEvents("zone_attack", 1, 2000), 1);
  EXPECT_EQ(JsonField(m_server.Events("zone_attack")[0], "hp"), "0");
}

}  // namespace
