#include "app/zone_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "Share/unit_server_blocks/player_block_values.h"
#include "app/frame_loop.h"
#include "app/login_loop.h"
#include "app/zone_setup_steps.h"
#include "core/state/app_globals.h"
#include "core/state/command_line.h"
#include "core/state/current_zone.h"
#include "core/state/next_action.h"
#include "engine/device/graphics_device.h"
#include "frontend/front_end_menus.h"
#include "frontend/login_state.h"
#include "frontend/option_file.h"
#include "frontend/sel_char_menu.h"
#include "net/client_event_manager.h"
#include "net/msg_ids.h"
#include "net/msg_thread.h"
#include "net/world_update_queue.h"
#include "platform/gfx/gfx_null_device.h"
#include "platform/system/clock.h"
#include "support/game_conn_capture.h"
#include "support/map_writer.h"
#include "support/temp_dir.h"
#include "windows/social/chat_lists.h"
#include "world/terrain.h"
#include "world/zone_map_table.h"

namespace {
GfxNullAdapter g_adapter;
GfxApi* MakeApi() { return new GfxNullApi(g_adapter); }

// The front end's three runs, faked: the next run answers the character
// chosen with FrontEndChooseCharacter (once), or 0 without a choice.
enum FrontEndEntry {
  FRONT_END_NONE = 0,
  FRONT_END_LOGIN = 1,
  FRONT_END_SERVER_SELECT = 2,
  FRONT_END_CHAR_SELECT_AGAIN = 3,
};
struct FakeFrontEnd {
  int bMade = 0;
  char szName[FRONT_END_NAME_SIZE] = {};
  int iZone = 0;
  FrontEndEntry eLast = FRONT_END_NONE;
};
FakeFrontEnd g_fakeFrontEnd;

void FrontEndChooseCharacter(const char* name, int zone) {
  g_fakeFrontEnd.bMade = 1;
  std::memset(g_fakeFrontEnd.szName, 0, sizeof g_fakeFrontEnd.szName);
  std::strncpy(g_fakeFrontEnd.szName, name, FRONT_END_NAME_SIZE - 1);
  g_fakeFrontEnd.iZone = zone;
}

FrontEndEntry GetLastFrontEndEntry() { return g_fakeFrontEnd.eLast; }

int FakeRun(FrontEndEntry entry, char* outName, int* outZone) {
  g_fakeFrontEnd.eLast = entry;
  if (!g_fakeFrontEnd.bMade) {
    g_bcMsgThread.Close();
    return 0;
  }
  g_fakeFrontEnd.bMade = 0;
  std::memcpy(outName, g_fakeFrontEnd.szName, FRONT_END_NAME_SIZE);
  *outZone = g_fakeFrontEnd.iZone;
  return 1;
}
int FakeLogin(int, int, char* name, int* zone) { return FakeRun(FRONT_END_LOGIN, name, zone); }
int FakeServerSelect(int, int, char* name, int* zone) { return FakeRun(FRONT_END_SERVER_SELECT, name, zone); }
int FakeCharSelectAgain(int, int, char* name, int* zone) { return FakeRun(FRONT_END_CHAR_SELECT_AGAIN, name, zone); }

// The frame loop stands still in these tests: the transition under test is
// already pending when it would run.
void NoFrameLoop(FrameLoopState&) {}

std::string Str(const char* s) {
  std::string out(1, char(std::strlen(s) + 1));
  out += s;
  out += '\0';
  return out;
}

class ZoneLoopTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    g_adapter = GfxNullAdapter::Typical();
    GfxSetApiFactory(MakeApi);
    ASSERT_EQ(GfxCreateDirect3D(), 1);
    ASSERT_EQ(InitializeGraphics(1024, 768, 1024, 768, 1), 1);
    g_clientOptions.SetDefaults();
    g_clientOptions.m_iMusicLevel = OPTION_LEVEL_OFF;
    g_pfnRunFrameLoop = NoFrameLoop;
    g_frontEndEntryHooks = FrontEndEntryHooks{FakeLogin, FakeServerSelect, FakeCharSelectAgain};
    PlatSetFakeClock(100000);
    ASSERT_EQ(m_capture.Open(), 1);
    std::strcpy(g_szCharacterName, "Hero");
    SetNextAction(NEXT_ACTION_NONE);
  }
  void TearDown() override {
    m_capture.Close();
    PlatClearFakeClock();
    TempDirTest::TearDown();
  }
  // The world entered from the front end: zone 3, message 12.
  void EnterFromFrontEnd() {
    FrameLoopState state;
    LoadZone(3, state);
    SentPacket p = m_capture.Next();
    ASSERT_EQ(p.iMsgId, MSG_REQ_ENTER_ZONE);
    ASSERT_EQ(p.body, Str("Hero"));
    ASSERT_EQ(g_iCurrentZone, 3);
    ASSERT_EQ(g_bZoneActive, 1);
  }
  int PeerSawClose() {
    char byte;
    return m_capture.m_peer.RecvAll(&byte, 1, 2000) == 0;
  }
  GameConnCapture m_capture;
};
}  // namespace

// Every transition from a running zone: the next loop, what became of the
// connection, and the zone and enter request of the next zone load.
TEST_F(ZoneLoopTest, TransitionTable) {
  struct Case {
    const char* what;
    void (*request)();
    ZoneLoopNext next;
    int bConnKept;
    int actionAfterTeardown;
    int zone;   // of the next zone load
    int msgId;  // of its enter request
  } cases[] = {
      {"quit", [] { SetNextAction(NEXT_ACTION_QUIT); }, ZONE_NEXT_EXIT, 1, 1, -1, -1},
      {"unknown value", [] { SetNextAction(14); }, ZONE_NEXT_EXIT, 1, 14, -1, -1},
      {"char select", [] { SetNextAction(NEXT_ACTION_TO_CHAR_SELECT); }, ZONE_NEXT_LOGIN, 1, 2, -1, -1},
      {"server select", [] { SetNextAction(NEXT_ACTION_TO_SERVER_SELECT); }, ZONE_NEXT_LOGIN, 0, 3, -1, -1},
      {"login", [] { SetNextAction(NEXT_ACTION_TO_LOGIN); }, ZONE_NEXT_LOGIN, 0, 5, -1, -1},
      {"disconnect", [] { SetNextAction(NEXT_ACTION_DISCONNECT); }, ZONE_NEXT_LOGIN, 0, 3, -1, -1},
      {"change zone", [] { RequestZoneChange(7); }, ZONE_NEXT_ZONE, 1, 4, 7, 12},
      {"by name", [] { RequestZoneEnterByName(15, "sandmap1"); }, ZONE_NEXT_ZONE, 1, 6, 15, 183},
      {"reenter 7",
       [] {
         g_iNextZone = 20;
         SetNextAction(NEXT_ACTION_REENTER);
       },
       ZONE_NEXT_ZONE, 1, 7, 0, 12},
      {"reenter 8",
       [] {
         g_iNextZone = 20;
         SetNextAction(NEXT_ACTION_REENTER2);
       },
       ZONE_NEXT_ZONE, 1, 8, 0, 12},
      {"by name 2", [] { RequestZoneEnterByName2(16, "sandmap2"); }, ZONE_NEXT_ZONE, 1, 9, 16, 304},
      {"at position", [] { RequestZoneEnterAtPosition(2, 1, 2, 3, 4); }, ZONE_NEXT_ZONE, 1, 10, 2, 428},
      {"with value", [] { RequestZoneEnterWithValue(4, 5, 0, 0); }, ZONE_NEXT_ZONE, 1, 13, 4, 527},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!g_bcMsgThread.IsConnected()) {
      m_capture.Close();
      ASSERT_EQ(m_capture.Open(), 1);
    }
    SetNextAction(NEXT_ACTION_NONE);
    EnterFromFrontEnd();
    // The zone takes updates from its enter request to its leave.
    EXPECT_EQ(g_bcWorldUpdateQueue.IsEnabled(), 1);
    c.request();
    EXPECT_EQ(RunZoneTeardown(), c.next);
    EXPECT_EQ(g_bZoneActive, 0);
    EXPECT_EQ(g_bcWorldUpdateQueue.IsEnabled(), 0);
    EXPECT_EQ(GetNextAction(), c.actionAfterTeardown);
    EXPECT_EQ(g_bcMsgThread.IsConnected(), c.bConnKept);
    if (!c.bConnKept) {
      EXPECT_TRUE(PeerSawClose());
    }
    if (c.next == ZONE_NEXT_LOGIN && c.bConnKept) {
      EXPECT_EQ(g_bcMsgThread.m_bDispatchEnabled.load(), 0);
    }
    if (c.next != ZONE_NEXT_ZONE) continue;
    EXPECT_EQ(g_bcMsgThread.m_bDispatchEnabled.load(), 1);
    FrameLoopState state;
    LoadZone(99, state);  // the front end's zone is not used
    SentPacket p = m_capture.Next();
    EXPECT_EQ(p.iMsgId, c.msgId);
    EXPECT_EQ(p.body.substr(0, 6), Str("Hero"));
    EXPECT_EQ(g_iCurrentZone, c.zone);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
    SetNextAction(NEXT_ACTION_TO_CHAR_SELECT);
    RunZoneTeardown();
  }
}

// Back at the front end, each transition starts the front end where it says and
// is then cleared; character select keeps the connection dispatching and
// does not ask for the second password again.
TEST_F(ZoneLoopTest, FrontEndStartsWhereTheTransitionSays) {
  struct Case {
    int action;
    FrontEndEntry entry;
    int bAskSecondPassword;
  } cases[] = {
      {NEXT_ACTION_TO_CHAR_SELECT, FRONT_END_CHAR_SELECT_AGAIN, 0},
      {NEXT_ACTION_TO_SERVER_SELECT, FRONT_END_SERVER_SELECT, 1},
      {NEXT_ACTION_TO_LOGIN, FRONT_END_LOGIN, 1},
      {NEXT_ACTION_NONE, FRONT_END_LOGIN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    SetNextAction(c.action);
    g_bcMsgThread.m_bDispatchEnabled.store(0);
    FrontEndChooseCharacter("Other", 17);
    int zone = -1;
    ASSERT_EQ(RunLoginPass(&zone), 1);
    EXPECT_EQ(zone, 17);
    EXPECT_STREQ(g_szCharacterName, "Other");
    EXPECT_EQ(GetLastFrontEndEntry(), c.entry);
    EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
    EXPECT_EQ(g_bAskSecondPassword, c.bAskSecondPassword);
    EXPECT_EQ(g_pLoginTerrain, nullptr);
    EXPECT_EQ(g_bFrontEndActive, 0);
    if (c.action == NEXT_ACTION_TO_CHAR_SELECT) {
      EXPECT_EQ(g_bcMsgThread.m_bDispatchEnabled.load(), 1);
    }
  }
}

// The whole loop: the front end enters zone 3, the zone moves to zone 7 on
// the same connection, goes back to character select, enters again and
// quits; every zone load sent its request and the loop answers exit code 0.
TEST_F(ZoneLoopTest, LoopsFollowTheTransitionsToTheEnd) {
  static int s_iPass;
  s_iPass = 0;
  g_pfnRunFrameLoop = [](FrameLoopState&) {
    switch (s_iPass++) {
      case 0: RequestZoneChange(7); break;
      case 1:
        SetNextAction(NEXT_ACTION_TO_CHAR_SELECT);
        FrontEndChooseCharacter("Hero", 5);
        break;
      default: SetNextAction(NEXT_ACTION_QUIT); break;
    }
  };
  FrontEndChooseCharacter("Hero", 3);
  EXPECT_EQ(RunLoginLoop(), 0);
  EXPECT_EQ(s_iPass, 3);
  for (int zone : {3, 7, 5}) {
    SentPacket p = m_capture.Next();
    EXPECT_EQ(p.iMsgId, MSG_REQ_ENTER_ZONE) << zone;
    EXPECT_EQ(p.body, Str("Hero")) << zone;
  }
  EXPECT_EQ(g_iCurrentZone, 5);
  EXPECT_EQ(g_bcMsgThread.IsConnected(), 1);
}

TEST_F(ZoneLoopTest, ZoneOutsideTheTableLoadsZoneZero) {
  RequestZoneChange(45);
  FrameLoopState state;
  LoadZone(0, state);
  EXPECT_EQ(g_iCurrentZone, 0);
  EXPECT_EQ(m_capture.Next().iMsgId, MSG_REQ_ENTER_ZONE);
  EXPECT_NE(ReadFile("ORUN_ERR000.TXT").find("LoadZone Zone Error[45]"), std::string::npos);
}

// A map that is refused (here a damaged scene header) leaves an empty
// terrain: the zone load goes on, sends its request and runs the zone, and
// the zone's teardown frees the empty terrain without harm.
TEST_F(ZoneLoopTest, RefusedMapLeavesAnEmptyTerrainAndTheZoneGoesOn) {
  map_writer::MapFiles files = map_writer::MakeMap(map_writer::MapSpec{});
  files.sce.resize(60);
  ASSERT_EQ(map_writer::WriteMapFolder(m_dir, g_pszZoneMapName[3], files), 1);
  EnterFromFrontEnd();
  EXPECT_EQ(g_bcTerrain.GetExtentX(), 0);
  EXPECT_EQ(g_bcTerrain.GetTileCell(0, 0), nullptr);
  bool logged = false;
  for (int n = 0; n < 10; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "ORUN_ERR%03d.TXT", n);
    if (Exists(name) && ReadFile(name) == std::string("BCTerrain::Load Error[.\\MAP\\") + g_pszZoneMapName[3] + ".SCE]")
      logged = true;
  }
  EXPECT_TRUE(logged);
  EXPECT_EQ(g_bcTerrain.FreeMap(), 1);
}

TEST(ZoneFactsTest, MapNamesGiveTheirFacts) {
  struct Case {
    const char* map;
    int kind, stair, island;
  } cases[] = {
      {"magic_dungeon1", 1, 0, 0}, {"MAGIC_DUNGEON4", 1, 0, 0}, {"magic_dungeon3", 2, 0, 0},
      {"sinjung_grid_1", 3, 0, 0}, {"imagae6top", 3, 0, 0},     {"chungaestair", 0, 1, 0},
      {"J_Island", 0, 0, 1},       {"j_island2", 0, 0, 0},      {"KNIGHT_LAND", 0, 0, 0},
  };
  for (const Case& c : cases) {
    DeriveZoneFacts(c.map);
    EXPECT_EQ(g_iZoneDungeonKind, c.kind) << c.map;
    EXPECT_EQ(g_bZoneIsChungaeStair, c.stair) << c.map;
    EXPECT_EQ(g_bZoneIsJIsland, c.island) << c.map;
  }
}

// The server move closes the connection, logs in on the move server and,
// when no answer comes within 30 s (on the fake clock, so the wait must
// sleep rather than spin), falls back to server select with the notice mode
// cleared.
TEST_F(ZoneLoopTest, ServerMoveWithoutAnswerFallsBackAfter30Seconds) {
  LoopbackPeer moveServer;
  ASSERT_NE(moveServer.Listen(), 0);
  std::strcpy(g_szServerMoveAddress, "127.0.0.1");
  g_iServerMovePort = uint16_t(moveServer.m_iPort);
  std::strcpy(g_szAccount, "acct");
  std::strcpy(g_szPasswordDigest, "0123456789abcdef0123456789abcdef");
  EnterFromFrontEnd();
  g_bTimedNoticeMode = 1;
  RequestServerMove(12);
  const uint32_t before = timeGetTime();
  EXPECT_EQ(RunZoneTeardown(), ZONE_NEXT_LOGIN);
  const uint32_t waited = timeGetTime() - before;
  EXPECT_GE(waited, SERVER_MOVE_WAIT_MS);
  EXPECT_LT(waited, SERVER_MOVE_WAIT_MS + 1000);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_TO_SERVER_SELECT);
  EXPECT_EQ(g_bTimedNoticeMode.load(), 0);
  EXPECT_TRUE(PeerSawClose());
  // The login went to the move server: account and digest, then the marks.
  ASSERT_EQ(moveServer.Accept(2000), 1);
  uint8_t header[4];
  ASSERT_EQ(moveServer.RecvAll(header, 4, 2000), 1);
  EXPECT_EQ(header[2] | (header[3] << 8), MSG_REQ_LOGIN);
  std::string body(size_t(header[0] | (header[1] << 8)), '\0');
  ASSERT_EQ(moveServer.RecvAll(body.data(), body.size(), 2000), 1);
  EXPECT_EQ(body.substr(0, 6 + 34), Str("acct") + Str(g_szPasswordDigest));
  g_bcMsgThread.Close();
}

// An answer from the move server's worker ends the wait at once; the zone
// loop goes on with the move's zone over the new connection.
TEST_F(ZoneLoopTest, ServerMoveAnsweredEntersTheZoneOnTheNewServer) {
  PlatClearFakeClock();
  LoopbackPeer moveServer;
  ASSERT_NE(moveServer.Listen(), 0);
  std::strcpy(g_szServerMoveAddress, "127.0.0.1");
  g_iServerMovePort = uint16_t(moveServer.m_iPort);
  std::strcpy(g_szAccount, "acct");
  std::strcpy(g_szPasswordDigest, "0123456789abcdef0123456789abcdef");
  EnterFromFrontEnd();
  g_bTimedNoticeMode = 1;
  RequestServerMove(12);
  std::thread server([&] {
    if (!moveServer.Accept(5000)) return;
    uint8_t header[4];
    if (!moveServer.RecvAll(header, 4, 5000)) return;
    std::string body(size_t(header[0] | (header[1] << 8)), '\0');
    if (!moveServer.RecvAll(body.data(), body.size(), 5000)) return;
    moveServer.SendAll(ServerFrame(MSG_ANS_RESULT, std::string(1, '\0')));
  });
  const uint32_t before = timeGetTime();
  EXPECT_EQ(RunZoneTeardown(), ZONE_NEXT_ZONE);
  server.join();
  EXPECT_LT(timeGetTime() - before, SERVER_MOVE_WAIT_MS);
  EXPECT_EQ(g_bcMsgThread.m_iReplyResult.load(), -1);
  EXPECT_EQ(g_bTimedNoticeMode.load(), 0);
  EXPECT_EQ(g_bcMsgThread.m_bDispatchEnabled.load(), 1);
  FrameLoopState state;
  LoadZone(0, state);
  EXPECT_EQ(g_iCurrentZone, 12);
  EXPECT_EQ(GetNextAction(), NEXT_ACTION_NONE);
  uint8_t header[4];
  ASSERT_EQ(moveServer.RecvAll(header, 4, 2000), 1);
  EXPECT_EQ(header[2] | (header[3] << 8), MSG_REQ_ENTER_ZONE);
  g_bcMsgThread.Close();
}

// A zone load forgets what the last zone's player blocks left behind: the
// next zone's head-up display must not show the old timed state, party
// quest or zone values, nor the last zone's new-message mark.
TEST_F(ZoneLoopTest, ZoneLoadForgetsThePlayerBlockValues) {
  g_playerBlockValues.dwValue42 = 42;
  g_playerBlockValues.bTimedOn = 1;
  g_playerBlockValues.aiZoneValues[2] = -1;
  g_playerBlockValues.iPartyMemberCount = 3;
  g_iPartyQuest = 7;
  g_bNewInstantMsg = 1;
  EnterFromFrontEnd();
  EXPECT_EQ(g_bNewInstantMsg, 0) << "the new-message mark lives until the next zone load";
  EXPECT_EQ(g_playerBlockValues.dwValue42, 0u);
  EXPECT_EQ(g_playerBlockValues.bTimedOn, 0);
  EXPECT_EQ(g_playerBlockValues.aiZoneValues[2], 0);
  EXPECT_EQ(g_playerBlockValues.iPartyMemberCount, 0);
  EXPECT_EQ(g_iPartyQuest, 0);
}

// Refusals last for one zone: every zone load (not only the entry from the
// front end) empties the list; the chat-ban list waits for the server's
// copy again.
TEST_F(ZoneLoopTest, EveryZoneLoadEmptiesTheRefusalsAndUnloadsTheChatBans) {
  AddRefusedName("Eve");
  AddChatBanName("Ann");
  ASSERT_EQ(IsRefusedName("Eve"), 1);
  FrameLoopState state;
  LoadZone(0, state);
  EXPECT_EQ(IsRefusedName("Eve"), 0);
  EXPECT_EQ(g_iRefuseNameCount, 0);
  EXPECT_EQ(GetChatBanCount(), -1);
  EXPECT_EQ(IsChatBanned("Ann"), 0);
}
