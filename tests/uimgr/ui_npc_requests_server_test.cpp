// The requests of the UI manager's NPC lines and window methods, checked
// byte for byte at the test server: the name messages, the empty-body
// siege request, the item batch, the unit actions of the lines and their
// questions, Escape's trade cancel and the item uses of the remote windows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Share/player_name.h"
#include "Share/quest_manager.h"
#include "Share/unit/vo_unit.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "rules/npc_action_table.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "ui/message_menu.h"
#include "uimgr/input/key_binding_ui.h"
#include "uimgr/messages/server_notice_values.h"
#include "uimgr/npc/ui_npc_actions.h"
#include "uimgr/plain_panel.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog_line.h"

namespace {
// Four different bytes in each value make a wrong byte order or a swapped field show up in the
// hex.
constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;

// Takes the lowest byte first by shifting, so the result does not depend on the host's byte order:
// 7049 is 0x1B89 and becomes 89 1B 00 00.
std::string Le32(uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return out;
}
// Message 201's body of the player's action, as the log writes it.
std::string ActionHex(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
  // One zero byte, six 32-bit values and twelve zero bytes where the unset x, y and z go, 37 bytes
  // in total.
  return "00" + Hex(Le32(kTick) + Le32(code) + Le32(kActor) + Le32(p1) + Le32(p2) + Le32(p3)) + std::string(24, '0');
}
// Pads to the 17-byte name field, so "Kim" is followed by 14 zeros. The name must not be longer
// than 17 characters, or the unsigned subtraction wraps.
std::string NameHex(const std::string& name) { return Hex(name + std::string(17 - name.size(), '\0')); }

class NpcRequestsServerTest : public ::testing::Test {
 protected:
  // The server has to be started before Connect, which needs its port, and the wait for "accepted"
  // keeps a test from sending before the connection stands.
  void SetUp() override {
    g_iSendSeq = 0;
    g_iServerTick = kTick;
    m_me.m_iServerId = int(kActor);
    m_me.m_unitPD = new BSUnitPD;
    // The main bag has 8 * 18 = 144 cells and the second 8 * 3 = 24, which bounds the cell numbers
    // given to PutItem.
    m_me.m_unitPD->m_mainBag.Init(8, 18);
    m_me.m_unitPD->m_bag2.Init(8, 3);
    g_bcMyUnit.Set(&m_me);
    std::strcpy(g_szPlayerName, "Kim");
    g_iNationCode = 0;
    g_iCurrentZone = 1;
    g_szCastleGuild[0] = g_szCastleAlliance[0] = 0;  // no castle owner an earlier test named
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    for (int i : {2, 11, 15, 31, 74}) {
      m_panels.push_back(std::make_unique<BCPlainPanel>(i));
      g_bcUI.SetPanel(i, m_panels.back().get());
    }
    // m_iEntry 3 selects this row. Its 100 and 5 come back as the first two parameters of action
    // 7026, and 100 is also the id of the quest definition registered below.
    m_entry.aiEntryValues[3][1] = 100, m_entry.aiEntryValues[3][2] = 5;
    m_line.m_pScript = &m_entry;
    m_line.m_iEntry = 3;
    BSQuestDef* def = new BSQuestDef;
    def->m_iQuestId = 100;
    def->m_wMaxLevel = 10000;
    g_bcQuestManager.SetQuestDef(100, def);
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // The windows leave the table before m_panels destroys them, and the unit is cleared before m_me
  // goes, so the globals keep no pointer into a dead fixture. Pending events are drained so that a
  // later test does not receive them.
  void TearDown() override {
    g_bcQuestManager.Clear();
    for (int i : {2, 11, 15, 31, 74}) g_bcUI.SetPanel(i, nullptr);
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    UIEvent events[20];
    g_bcUI.TakePendingEvents(events, 20);
    g_szCastleGuild[0] = g_szCastleAlliance[0] = 0;
    g_iCurrentZone = 0;
    g_bcMyUnit.ClearUnit();
  }
  int32_t Run(int kind, intptr_t parameter = 7) { return RunNpcAction(kind, 18005, parameter, &m_line); }
  // The line, then its question's yes.
  void RunYes(int kind) {
    // The first call has to return 1 with the question open in message menu 0, and Enter then
    // answers it. A failed ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(Run(kind), 1) << kind;
    ASSERT_EQ(g_bcUI.m_pMsgMenu[0]->OnEnterKey(), 1) << kind;
  }
  // Call it once, after the last request: it closes the connection, waits for the server process
  // to exit and then reads its log. EXPECT is used because ASSERT cannot stand in a function that
  // returns a value.
  std::vector<std::string> Finish(size_t count) {
    EXPECT_EQ(m_server.WaitEvents("packet", count, 5000), 1);
    g_bcMsgThread.Close();
    EXPECT_EQ(m_server.WaitExit(10000), 1);
    return m_server.Events("packet");
  }
  // Places a one-cell item. The item cell, the occupancy and the count have to agree, and the
  // anchor is the cell itself because the item covers no other.
  static void PutItem(BCInvBag& bag, int itemId, int cell) {
    bag.m_pItemCells[cell].defId = uint16_t(itemId);
    bag.m_pItemCells[cell].anchor = uint16_t(cell);
    bag.m_pOccupancy[cell].occupied = 1;
    bag.m_pOccupancy[cell].anchor = cell;
    bag.m_piCount[cell] = 1;
  }

  BCVoUnit m_me;
  TestServerProcess m_server;
  std::vector<std::unique_ptr<BCPanel>> m_panels;
  BSScriptRecord m_entry = {};
  BCNpcLineButton m_line;
};

TEST_F(NpcRequestsServerTest, EveryRequestOfTheLinesAndWindowsArrivesAsSent) {
  struct Expected {
    std::string id, body;
  };
  // Packets are compared by index, so an entry must be pushed in the same order as its request is
  // sent.
  std::vector<Expected> want;
  BCInvBag& main = m_me.m_unitPD->m_mainBag;
  BCInvBag& second = m_me.m_unitPD->m_bag2;

  // 156: the item batch, head -1 and first value 1.
  for (int cell = 0; cell < 30; ++cell) PutItem(main, 49124, cell);
  RunYes(39);
  want.push_back({"156", Hex(Le32(0xFFFFFFFFu) + Le32(1) + std::string(39 * 4, '\0'))});
  // 230, 355, 376 and 284 with the name in their fields; 366 empty.
  m_me.m_wLevel = 1500;
  RunYes(55);
  want.push_back({"230", NameHex("Kim")});
  RunYes(85);
  want.push_back({"355", NameHex("Kim")});
  m_me.m_byGuildRank = 1;
  m_me.m_unitPD->m_byAllianceState = 1;
  RunYes(66);
  // Messages 376 and 284 both have 55-byte bodies and differ in where the name lies: at offset 4
  // here (4 + 17 + 34) and at offset 21 in 284 (21 + 17 + 17).
  want.push_back({"376", Hex(std::string(4, '\0')) + NameHex("Kim") + Hex(std::string(34, '\0'))});
  g_bcUI.CloseMsgBox();
  m_me.m_unitPD->m_byAllianceState = 2;
  RunYes(67);
  want.push_back({"284", Hex(std::string(21, '\0')) + NameHex("Kim") + Hex(std::string(17, '\0'))});
  ASSERT_EQ(Run(89), 1);
  want.push_back({"366", ""});
  // 7049 with its sub-codes; 30014 with param2 0 and 1.
  m_me.m_wLevel = 1500;
  const std::pair<int, uint32_t> services[] = {{62, 0}, {98, 6}, {99, 7}, {104, 30011}};
  for (const auto& [kind, sub] : services) {
    RunYes(kind);
    want.push_back({"201", ActionHex(7049, sub)});
  }
  RunYes(120);
  want.push_back({"201", ActionHex(7049, 30014, 0)});
  RunYes(122);
  want.push_back({"201", ActionHex(7049, 30014, 1)});
  // 8019, 5075, 5074, 5085, 7026, 1011 and 5066.
  ASSERT_EQ(Run(72, 4321), 1);
  want.push_back({"201", ActionHex(8019, 4321, 0xFFFFFFFFu)});
  m_me.m_i64Money = 15000000;
  ASSERT_EQ(Run(74), 1);
  want.push_back({"201", ActionHex(5075)});
  m_me.m_iSide = 2;
  ASSERT_EQ(Run(75), 1);
  want.push_back({"201", ActionHex(5074)});
  // The two guild names differ in case, and the line must still send 5085.
  std::strcpy(g_szCastleGuild, "Hawks");
  std::strcpy(m_me.m_szGuildName, "hawks");
  RunYes(91);
  want.push_back({"201", ActionHex(5085)});
  ASSERT_EQ(Run(19), 1);
  want.push_back({"201", ActionHex(7026, 100, 5)});
  EXPECT_EQ(OnSohwansuKeeperYes(0, 0, nullptr), 1);
  want.push_back({"201", ActionHex(1011)});
  m_me.m_byGuildGrade = 10;
  m_me.m_i64Money = 1000000000;
  EXPECT_EQ(OnGuildPaymentYes(0, 0, nullptr), 1);
  want.push_back({"201", ActionHex(5066)});
  // 1007 from Escape over the trade window.
  g_bcUI.GetPanel(11)->m_bVisible = 1;
  // Escape's trade cancel is tried with window 11 both visible and in front. It is hidden by hand
  // afterwards, so that the remote windows below open without it.
  g_bcUI.BringPanelToFront(11);
  UIOnEscape();
  want.push_back({"201", ActionHex(1007)});
  g_bcUI.GetPanel(11)->m_bVisible = 0;
  // 8005 and 8016 from the remote warehouse, shop and jewel copy.
  PutItem(main, 47706, 40);
  g_bcUI.ToggleChangoPanel();
  want.push_back({"201", ActionHex(8005, 47706, 0xFFFFFFFFu)});
  // This item lies in the second bag and its use goes out as 8016, while the two in the main bag
  // go out as 8005.
  PutItem(second, 47796, 0);
  g_bcUI.ToggleRemoteShop();
  want.push_back({"201", ActionHex(8016, 47796, 0xFFFFFFFFu)});
  PutItem(main, 49736, 41);
  g_bcUI.OpenRemoteCopyJewel();
  want.push_back({"201", ActionHex(8005, 49736, 0xFFFFFFFFu)});

  std::vector<std::string> packets = Finish(want.size());
  // Stops here on a wrong count, since the loop below would otherwise index past the packets
  // received.
  ASSERT_EQ(packets.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(JsonField(packets[i], "id"), want[i].id);
    EXPECT_EQ(JsonField(packets[i], "body"), want[i].body);
    EXPECT_EQ(JsonField(packets[i], "checksum_ok"), "true");
  }
}
}  // namespace
