// The journal's give-up at the test server: the selected row's quest goes
// out as unit action 7028 with the player as the actor, byte for byte, and
// the journal shows the list the server's new records bring.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "Share/unit/unit_screen_hooks.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_updates/world_update_apply.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "net/world_update_queue.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "uimgr/messages/unit_screen_hooks_install.h"
#include "uimgr/ui.h"
#include "windows/quest/quest_panel.h"

namespace {
// Writes the value low byte first, as it stands in the packet: 7028 is 0x1B74 and gives 741b0000.
std::string Hex32(uint32_t v) {
  char out[9];
  std::snprintf(out, sizeof(out), "%02x%02x%02x%02x", v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, v >> 24);
  return out;
}

// Each record is zero but for the quest id in bytes 1 and 2, low byte first: 300 becomes 2c 01. An
// id must fit in 16 bits, as higher bits are lost.
std::vector<uint8_t> Records(const std::vector<int>& ids) {
  std::vector<uint8_t> bytes(ids.size() * QUEST_RECORD_BYTES, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    bytes[i * QUEST_RECORD_BYTES + 1] = uint8_t(ids[i] & 0xFF);
    bytes[i * QUEST_RECORD_BYTES + 2] = uint8_t(ids[i] >> 8);
  }
  return bytes;
}

class QuestGiveUpServerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iSendSeq = 0;
    // The four bytes differ, as do those of the server id below, so a wrong byte order would show
    // in the packet.
    g_iServerTick = 0x0A0B0C0D;
    m_me.InitFromDef(nullptr);
    m_me.m_iServerId = 0x01020304;
    g_bcMyUnit.Set(&m_me);
    g_bcQuestManager.Clear();
    // Quest 300 needs both id bytes, so a send that kept only the low one would give 44.
    for (int id : {5, 300}) {
      auto* def = new BSQuestDef;
      def->m_iQuestId = id;
      def->m_abyReqKind[0] = 1;
      g_bcQuestManager.SetQuestDef(id, def);
    }
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    g_bcUI.SetPanel(QUEST_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    // The globals point at fixture members, which are destroyed after TearDown, so they are
    // unhooked first.
    g_bcUI.SetPanel(QUEST_PANEL_ID, nullptr);
    g_bcMyUnit.ClearUnit();
    g_bcQuestManager.Clear();
    g_unitScreenHooks = UnitScreenHooks{};
    UIManagerTest::TearDown();
  }
  BCVoUnit m_me;
  BCQuestPanel m_panel;
  TestServerProcess m_server;
};

TEST_F(QuestGiveUpServerTest, GiveUpSendsTheSelectedQuestAs7028ByteForByte) {
  const std::vector<uint8_t> held = Records({5, 300});
  ASSERT_EQ(m_me.SetQuestList(2, held.data()), 1);
  m_panel.Open();
  m_panel.SelectQuestRow(1);
  ASSERT_EQ(m_panel.GetSelectedQuest(), 300);
  ASSERT_NE(m_server.Start(""), 0);
  ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
  ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
  ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  EXPECT_EQ(OnGiveUpQuest(0, 0, nullptr), 1);
  // The packet has to arrive before Close. Once the server has exited its event list is complete,
  // so a size of 1 also rules out a second send.
  EXPECT_EQ(m_server.WaitEvents("packet", 1, 5000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(JsonField(packets[0], "id"), "201");
  // One zero byte, then five 32-bit values: tick, action, actor, quest and a zero, followed by 16
  // zero bytes, 37 in all.
  EXPECT_EQ(JsonField(packets[0], "body"),
            "00" + Hex32(0x0A0B0C0D) + Hex32(7028) + Hex32(0x01020304) + Hex32(300) + Hex32(0) + std::string(32, '0'));
}

TEST_F(QuestGiveUpServerTest, TheServersNewRecordsReopenTheOpenJournalWithoutTheQuest) {
  InstallUnitScreenHooks();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  // The registry owns the player it finds by server id.
  auto* me = new BCVoUnit;
  me->InitFromDef(nullptr);
  ASSERT_NE(g_bcInstMgr.AddWithServerId(me, 7), 0);
  g_bcMyUnit.Set(me);
  const std::vector<uint8_t> held = Records({5, 300});
  ASSERT_EQ(me->SetQuestList(2, held.data()), 1);
  g_bcUI.ToggleQuestPanel();
  ASSERT_EQ(m_panel.m_bVisible, 1);
  ASSERT_EQ(m_panel.m_wQuestCount, 2);
  const std::vector<uint8_t> after = Records({5});
  // Emptied so that the call below can only run what the installer puts in.
  g_worldUpdateApplyHooks.pfnApplyStates = nullptr;
  InstallWorldUpdateApplyHooks();
  // Server id 7 names the player registered above; the one record replaces the two held.
  g_worldUpdateApplyHooks.pfnApplyStates(7, 1, after.data());
  ASSERT_EQ(me->m_wQuestCount, 1);
  EXPECT_EQ(m_panel.m_bVisible, 1);
  EXPECT_EQ(m_panel.m_wQuestCount, 1);
  EXPECT_EQ(m_panel.GetSelectedQuest(), 5);
  // A closed journal stays closed.
  g_bcUI.ToggleQuestPanel();
  g_worldUpdateApplyHooks.pfnApplyStates(7, 2, held.data());
  EXPECT_EQ(m_panel.m_bVisible, 0);
  // The registry owns this player, so the pointer to it is dropped before ClearAll.
  g_bcMyUnit.ClearUnit();
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
}
}  // namespace
