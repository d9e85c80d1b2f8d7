/*
 * Puts a player with two empty bags behind an open inventory window and turns what the clicks send
 * into values a test can compare. SetUp builds the managers, the window and the player before it
 * connects, either to the capture peer or to the scripted server. Sent() reads the capture peer
 * and can follow each click, while ServerPackets() reads the scripted server's log and ends the
 * connection, so it comes last.
 */
#include "inv_input_fixture.h"

#include <cstdio>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "rules/player_unit_action.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/le_bytes.h"
#include "support/numbered_texts.h"
#include "support/unit_cmd_bytes.h"
#include "ui/menu.h"
#include "ui/message_menu.h"
#include "uimgr/messages/party_record.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/targeting_modes.h"

namespace {
const int kTexts[] = {224, 225, 309, 727, 771, 772, 813, 883, 1003, 1400, 1565, 1817};
// Sent() stops at the first packet that equals this command, so no click under test may send the
// same code and value.
constexpr uint32_t kMarkerCode = 0x7FFF;
constexpr uint32_t kMarkerValue = 0xABCD;
}  // namespace

void InvInputTest::SetUp() {
  UIManagerTest::SetUp();
  ASSERT_EQ(g_bcInstMgr.Init(), 1);
  InstallObjHandleHooks();
  g_iNationCode = 0;
  InitVideoModeDependentVariable();
  InitUILayout();
  ASSERT_EQ(InitAs(g_bcUI, 0), 1);
  m_inv = dynamic_cast<BCInvPanel*>(g_bcUI.GetPanel(INV_PANEL_INDEX));
  ASSERT_NE(m_inv, nullptr);
  m_me.InitFromDef(nullptr);
  m_me.m_iDefId = 12000;
  // Cmd() builds its expected bodies from kActor and kTick, so the player's server id and the
  // server tick below must hold the same two values.
  m_me.m_iServerId = int(kActor);
  if (!m_me.m_unitPD) m_me.m_unitPD = new BSUnitPD;
  ASSERT_EQ(m_me.m_unitPD->m_mainBag.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_MAIN), 1);
  ASSERT_EQ(m_me.m_unitPD->m_bag2.Init(INV_BAG_COLUMNS, INV_BAG_ROWS_SECOND), 1);
  g_bcMyUnit.Set(&m_me);
  g_iServerTick = kTick;
  InsertNumberedTexts(kTexts);
  g_bZoneActive = 1;
  InitChatQueues();
  g_iCurrentZone = 1;
  ASSERT_NE(g_bcUI.m_pMsgMenu[0], nullptr);
  if (UseTestServer()) {
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  } else {
    ASSERT_EQ(m_conn.Open(), 1);
  }
  ASSERT_EQ(m_inv->Toggle(), 1);
}

void InvInputTest::TearDown() {
  if (UseTestServer())
    g_bcMsgThread.Close();
  else
    m_conn.Close();
  g_bcMyUnit.Reset();
  // The companion is let go before the instance manager drops the carrier that Ride() added to it.
  m_me.SetCompanion(nullptr);
  g_bcInstMgr.ClearAll();
  g_bcInstMgr.Release();
  // Definitions go after the instances, whose m_pDef points at them.
  for (BCVoObjectDef* def : m_defs) g_bcVoDefMgr.RemoveDef(def);
  // The target modes are globals and outlive the test: one left at 1 would change what the next
  // test's clicks do.
  g_bRepairMode = g_bCreatureRepairMode = g_bItemTargetMode = g_bItemTargetMode2 = g_bItemKindTargetMode = 0;
  UIManagerTest::TearDown();
}

BCEquipmentDef* InvInputTest::ItemDef(int id, int itemClass) {
  auto* def = new BCEquipmentDef(&g_bcVoDefMgr, id);
  def->m_iItemClass = itemClass;
  def->m_byInventory = 1;
  def->m_byFlagT = 1;
  def->m_byCellWidth = 1;
  def->m_byCellHeight = 1;
  EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  m_defs.push_back(def);
  return def;
}

BCBodyCompoDef* InvInputTest::BodyDef(int id, int itemClass) {
  auto* def = new BCBodyCompoDef(&g_bcVoDefMgr, id);
  def->m_iItemClass = itemClass;
  EXPECT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
  m_defs.push_back(def);
  return def;
}

// A definition already registered under the id is used as it is, and itemClass then has no effect;
// a test that needs special fields calls ItemDef() first.
BCEquipment* InvInputTest::WearItem(BCVoUnit* unit, int slot, int id, int itemClass, int expiryKind) {
  auto* def = dynamic_cast<BCEquipmentDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)));
  if (def == nullptr) def = ItemDef(id, itemClass);
  auto* item = new BCEquipment;
  item->m_pDef = def;
  item->m_iDefId = id;
  item->m_iValueH = expiryKind;
  EXPECT_NE(g_bcInstMgr.Add(item), 0);
  unit->m_hEquip[slot].Set(item);
  return item;
}

BCBodyCompo* InvInputTest::WearBody(BCVoUnit* unit, int slot, int id, int itemClass, int expiryKind) {
  auto* def = dynamic_cast<BCBodyCompoDef*>(g_bcVoDefMgr.FindDef(uint32_t(id)));
  if (def == nullptr) def = BodyDef(id, itemClass);
  auto* item = new BCBodyCompo;
  item->m_pDef = def;
  item->m_iDefId = id;
  item->m_iValueH = expiryKind;
  EXPECT_NE(g_bcInstMgr.Add(item), 0);
  unit->m_hBodyCompo[slot].Set(item);
  return item;
}

BCVoUnit* InvInputTest::Ride(int carrierDefId) {
  auto* carrier = new BCVoUnit;
  carrier->InitFromDef(nullptr);
  carrier->m_iDefId = carrierDefId;
  carrier->m_bInWorld = 1;
  EXPECT_NE(g_bcInstMgr.Add(carrier), 0);
  m_me.SetCompanion(carrier);
  m_me.m_byRiding = 1;
  EXPECT_EQ(m_me.GetCompanionUnit(), carrier);
  return carrier;
}

// The cell is row * 8 + column of the item's top left corner: a 2 by 2 item at 10 also covers 11,
// 18 and 19. A failed ASSERT leaves this helper but not the calling test.
void InvInputTest::PutInBag(int cell, int id, int itemClass, bool secondBag) {
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(uint32_t(id));
  if (def == nullptr) def = ItemDef(id, itemClass);
  BCInvBag& bag = secondBag ? m_me.m_unitPD->m_bag2 : m_me.m_unitPD->m_mainBag;
  ASSERT_EQ(bag.PutDefAt(def, cell), 1);
}

int InvInputTest::CellX(int column) const { return m_inv->X1() + g_uiLayout.grid13.aiColumns[column] + 10; }
int InvInputTest::CellY(int row) const { return m_inv->Y1() + g_uiLayout.grid13.aiRows[row] + 10; }

std::string InvInputTest::Cmd(uint32_t code, uint32_t p1, uint32_t p2, uint32_t p3) {
  return UnitCmdBody(kTick, code, kActor, p1, p2, p3);
}

// Nine little-endian 32-bit words: the target's id starts at byte 12, its slot at 16 and the
// source at 20.
std::string InvInputTest::Service(int tool, int target, int slot, int source) {
  std::string s;
  for (int32_t v : {tool, 0, 1, target, slot, source, 0, 0, 0}) PutLe32(s, uint32_t(v));
  return s;
}

// The marker is sent after everything the clicks sent, so the packets read before it are exactly
// those; the marker itself is dropped. Each call uses up what it reads, and the next one starts
// behind this marker.
std::vector<SentPacket> InvInputTest::Sent() {
  std::vector<SentPacket> out;
  EXPECT_EQ(SendPlayerUnitAction(kMarkerCode, kMarkerValue), 1);
  const std::string marker = Cmd(kMarkerCode, kMarkerValue);
  for (;;) {
    SentPacket p = m_conn.Next();
    if (p.iMsgId < 0) {
      ADD_FAILURE() << "the marker never came";
      break;
    }
    if (p.iMsgId == 201 && p.body == marker) break;
    out.push_back(p);
  }
  return out;
}

std::vector<std::string> InvInputTest::Chat() { return TakeSystemChatLines(); }

std::string InvInputTest::BoxText() {
  const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  return box && box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
}

// Takes every logged packet, not just count of them, so a surplus request shows in the size the
// caller compares. The server is waited for until it exits, which makes its log complete.
std::vector<std::pair<std::string, std::string>> InvInputTest::ServerPackets(size_t count) {
  EXPECT_EQ(m_server.WaitEvents("packet", count, 10000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : m_server.Events("packet"))
    out.emplace_back(JsonField(line, "id"), JsonField(line, "body"));
  return out;
}

void InvInputTest::LeadAPartyOfTwo() {
  m_me.SetNickName("me");
  BSPartyState state{};
  state.info.byCount = 2;
  std::snprintf(state.info.szLeader, sizeof state.info.szLeader, "%s", "me");
  std::snprintf(state.info.aszMembers[0], sizeof state.info.aszMembers[0], "%s", "me");
  std::snprintf(state.info.aszMembers[1], sizeof state.info.aszMembers[1], "%s", "other");
  g_partyInfo.Write(state);
}
