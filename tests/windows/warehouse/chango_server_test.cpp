// Every move the warehouse window's grids, its equipment page and its
// companion page send, and the request of leaving a protected warehouse,
// as the scripted test server reads them after the real SendGameMsg and
// the connection worker: the id, the body byte for byte, and a sequence
// number and checksum the server accepts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "net/msg_thread.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/body_compo.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/obj_handle_hooks.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/inv_bag_formats.h"
#include "rules/tables/unit_pd.h"
#include "support/bag_format_writer.h"
#include "support/server_test_helpers.h"
#include "support/test_server_process.h"
#include "support/ui_manager_fixture.h"
#include "support/unit_cmd_bytes.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/social/gm_switches.h"
#include "windows/trade/shop_player_unit.h"
#include "windows/warehouse/chango_panel.h"

namespace {

// The four bytes differ from one another, so a tick written in the wrong byte order can't match
// the expected body.
constexpr uint32_t kTick = 0x00A1B2C3;
constexpr uint32_t kActor = 0x00000064;
constexpr int kSword = 40100;
constexpr int kArrow = 40200;
constexpr int kHelmet = 40400;
constexpr int kBagItem = 40600;

// Lets a definition answer GetTradeKind with a fixed number. SetUp gives kBagItem 1 and the other
// items 0.
class KindDef : public BCEquipmentDef {
 public:
  KindDef(int id, int tradeKind) : BCEquipmentDef(&g_bcVoDefMgr, id), m_iTradeKind(tradeKind) {}
  int GetTradeKind() override { return m_iTradeKind; }
  int m_iTradeKind;
};

class ChangoServerTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ASSERT_EQ(g_bcInstMgr.Init(), 1);
    InstallObjHandleHooks();
    g_iNationCode = 0;
    InitVideoModeDependentVariable();
    InitUILayout();
    ASSERT_EQ(InitAs(g_bcUI, 0), 1);
    m_win = dynamic_cast<BCChangoPanel*>(g_bcUI.GetPanel(CHANGO_PANEL_INDEX));
    ASSERT_NE(m_win, nullptr);
    // A failed ASSERT inside a helper returns from that helper alone, so the wrapper is needed to
    // stop SetUp as well.
    ASSERT_NO_FATAL_FAILURE(SetUpShopPlayer(m_me, int32_t(kActor), true));
    g_iServerTick = kTick;
    // Each row is id, stackable, trade kind. The first one spells out std::tuple so that the
    // element type can be deduced for the plain braces after it.
    for (auto [id, stackable, tradeKind] :
         {std::tuple{kSword, 0, 0}, {kArrow, 1, 0}, {kHelmet, 0, 0}, {kBagItem, 0, 1}}) {
      auto* def = new KindDef(id, tradeKind);
      def->m_iDefId = id;
      def->m_byCellWidth = def->m_byCellHeight = 1;
      def->m_iStackable = stackable;
      def->m_byFlagT = 1;
      ASSERT_EQ(g_bcVoDefMgr.AddDef(def, uint32_t(id)), 1);
    }
    // The counter is global, and the test ends by checking the sequence numbers the server saw, so
    // it starts again before the new connection.
    g_iSendSeq = 0;
    ASSERT_NE(m_server.Start(""), 0);
    ASSERT_EQ(g_bcMsgThread.Create(NET_SEND_RING_SIZE, NET_RECV_RING_SIZE, 1), 1);
    ASSERT_EQ(g_bcMsgThread.Connect("127.0.0.1", m_server.m_iPort, NET_THREAD_MAIN), 1);
    // No click may be sent before the server has reported the connection.
    ASSERT_EQ(m_server.WaitEvents("accepted", 1, 5000), 1);
  }
  // The power-user switch is cleared here too, because a failed ASSERT can leave the test while it
  // is on. m_me outlives this call, so its handles and companion are let go before the manager
  // clears the objects they refer to.
  void TearDown() override {
    g_bGmPowerUser = 0;
    for (int s = 0; s < UNIT_EQUIP_SLOTS; ++s) m_me.m_hEquip[s].Set(nullptr);
    for (int s = 0; s < UNIT_BODY_SLOTS; ++s) m_me.m_hBodyCompo[s].Set(nullptr);
    m_me.SetCompanion(nullptr);
    g_bcMyUnit.Reset();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    UIManagerTest::TearDown();
  }
  // Builds the records as bytes and loads them through the bag's own reader. An id of 0 writes no
  // cell record and a hand of 0 no hand record. Cell 9 is written as cellPlusOne 10 with anchor 9.
  static void Fill(BCInvBag* bag, int cell, int id, int count, int hand = 0) {
    std::vector<BagRecordFixtureEntry> entries;
    if (id) {
      BagRecordFixtureEntry e;
      e.cellPlusOne = uint8_t(cell + 1);
      e.flags = BAG_REC_COUNT;
      e.defId = uint16_t(id);
      e.anchor = uint16_t(cell);
      e.count = count;
      entries.push_back(e);
    }
    if (hand) {
      BagRecordFixtureEntry e;
      e.flags = 1;
      e.defId = uint16_t(hand);
      entries.push_back(e);
    }
    const std::string bytes = WriteBagRecordList(entries);
    ASSERT_GT(bag->LoadFromRecords(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size())), 0);
  }
  // The held item is cleared along with the cells, since a held item turns the next left click
  // from a pick into a put. The rows must suit the bag: the test passes 3 for the second one.
  static void Empty(BCInvBag* bag, int rows = INV_BAG_ROWS_MAIN) {
    ASSERT_EQ(bag->Init(INV_BAG_COLUMNS, rows), 1);
    bag->m_wHandDefId = 0;
  }
  // Registers the new item with the instance manager so that a slot handle can be set to it.
  // EXPECT is used because ASSERT can't appear in a function that returns a value.
  template <typename T>
  T* Worn(int id) {
    auto* item = new T;
    item->m_iDefId = id;
    EXPECT_NE(g_bcInstMgr.Add(item), 0);
    return item;
  }
  // Sends one mouse release and notes the body it should produce. Nothing is compared here: the
  // packets are matched by position at the end, so the clicks must run in the order they are
  // noted. Parameters left out are expected as 0.
  void Click(int x, int y, int right, uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0) {
    m_win->OnButtonLButtonUp(x, y, right);
    m_expected.push_back(Hex(UnitCmdBody(kTick, code, kActor, p1, p2, p3)));
  }
  // Gives the middle of the matching hit rectangle. If no row matches, the test fails and x and y
  // keep their former values.
  static void CentreOf(const SlotHitRow rows[], int n, int kind, int slot, int* x, int* y) {
    for (int i = 0; i < n; ++i)
      if (rows[i].byKind == kind && rows[i].iSlot == slot) {
        *x = (rows[i].iLeft + rows[i].iRight) / 2;
        *y = (rows[i].iTop + rows[i].iBottom) / 2;
        return;
      }
    ADD_FAILURE() << "no slot " << slot;
  }

  BCChangoPanel* m_win = nullptr;
  BCVoUnit m_me;
  TestServerProcess m_server;
  std::vector<std::string> m_expected;
};

TEST_F(ChangoServerTest, EveryMoveArrivesByteForByte) {
  BSUnitPD* pd = m_me.m_unitPD;
  BCInvBag* main = &pd->m_mainBag;
  BCInvBag* second = &pd->m_bag2;
  BCInvBag* page1 = pd->m_chango.GetPage(1);
  m_me.m_playerBlock.record.dwP = 1709647629u;
  m_me.m_bByteASet = 1;
  m_win->OpenWith(100);
  ASSERT_EQ(m_win->m_bVisible, 1);
  // The clicks act on the selected page, so it must be the one that page1 points to.
  m_win->SelectStoragePage(1);
  const UILayoutGrid& g13 = g_uiLayout.grid13;
  const UILayoutGrid& g71 = g_uiLayout.grid71;
  // Eight cells make a row, so cell 26 is column 2, row 3. The 5 pixels move the point inside the
  // cell, off its corner.
  auto mainAt = [&](int cell, int* x, int* y) {
    *x = m_win->X1() + g13.aiColumns[cell % 8] + 5;
    *y = m_win->Y1() + g13.aiRows[cell / 8] + 5;
  };
  auto pageAt = [&](int cell, int* x, int* y) {
    *x = m_win->X3() + g71.aiColumns[cell % 8] + 5;
    *y = m_win->Y3() + g71.aiRows[cell / 8] + 5;
  };
  // This grid is placed by a global rectangle, not by a corner of the panel.
  auto bagAt = [&](int cell, int* x, int* y) {
    *x = g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[cell % 8] + 5;
    *y = g_rcBagGrid.top + g_uiLayout.grid14.aiRows[cell / 8] + 5;
  };
  int x = 0, y = 0;

  // The main bag: pick, put, quick move, the whole stack in power-user mode.
  Fill(main, 9, kSword, 1);
  mainAt(9, &x, &y);
  Click(x, y, 0, 5007, 9);
  // The sword is still expected in cell 9: the left click before it only sends a request and
  // leaves the bag as it was.
  Click(x, y, 1, 7019, 9, 1);
  Empty(main);
  Fill(main, 0, 0, 0, kSword);
  mainAt(26, &x, &y);
  Click(x, y, 0, 5009, 26);
  Empty(main);
  Fill(main, 6, kArrow, 250);
  // With the switch on, a right click on the arrows names the item and its count, here 40200 and
  // 250, instead of the cell. The swords clicked below aren't stackable and still expect the
  // ordinary quick move.
  g_bGmPowerUser = 1;
  mainAt(6, &x, &y);
  Click(x, y, 1, 8003, kArrow, 250, 1);
  // The page: pick, put, quick move, the stack.
  Empty(main);
  Fill(page1, 10, kSword, 1);
  pageAt(10, &x, &y);
  Click(x, y, 0, 7013, 10, 1);
  Click(x, y, 1, 7020, 10, 1);
  Empty(page1);
  Fill(page1, 11, kArrow, 77);
  pageAt(11, &x, &y);
  Click(x, y, 1, 8004, kArrow, 77, 1);
  Fill(main, 0, 0, 0, kSword);
  pageAt(19, &x, &y);
  Click(x, y, 0, 7012, 19, 1);
  // The second bag: put, pick, quick move, the stack.
  Empty(main);
  Fill(main, 0, 0, 0, kBagItem);
  bagAt(10, &x, &y);
  Click(x, y, 0, 5065, 10);
  Empty(main);
  Fill(second, 3, kSword, 1);
  bagAt(3, &x, &y);
  Click(x, y, 0, 5064, 3);
  Click(x, y, 1, 7044, 3, 1);
  Empty(second, 3);
  Fill(second, 4, kArrow, 40);
  bagAt(4, &x, &y);
  Click(x, y, 1, 8015, kArrow, 40, 1);
  g_bGmPowerUser = 0;
  Empty(second, 3);

  // The equipment page: wear the held item, take and move worn items.
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  // The rows are built from the panel's corner, so their centres can go straight to Click.
  int n = BuildEquipTable(EQUIP_TABLE_12000, 0, m_win->X2(), m_win->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  auto* helmet = Worn<BCEquipment>(kHelmet);
  // The item was made with just an id, so its definition is linked by hand.
  helmet->m_pDef = static_cast<BCEquipmentDef*>(g_bcVoDefMgr.GetDef(kHelmet));
  m_me.m_hEquip[3].Set(helmet);
  m_me.m_hBodyCompo[4].Set(Worn<BCBodyCompo>(30001));
  CentreOf(rows, n, SLOT_HIT_EQUIP, 3, &x, &y);
  Click(x, y, 0, 5005, 3);
  Click(x, y, 1, 7021, 3, 1);
  Fill(main, 0, 0, 0, kHelmet);
  // Same slot as the take above, with the helmet still worn; the held item alone changes the
  // request from 5005 to 5008.
  Click(x, y, 0, 5008, 3);
  Empty(main);
  CentreOf(rows, n, SLOT_HIT_BODY, 4, &x, &y);
  Click(x, y, 0, 5006, 4);
  Click(x, y, 1, 7022, 4, 1);

  // The horse's page.
  auto* horse = new BCVoUnit;
  horse->InitFromDef(nullptr);
  horse->m_iDefId = 12100;
  horse->m_bInWorld = 1;
  ASSERT_NE(g_bcInstMgr.Add(horse), 0);
  m_me.SetCompanion(horse);
  m_me.m_dwCompanionFlags |= 1u;
  auto* saddle = Worn<BCEquipment>(kHelmet);
  saddle->m_pDef = helmet->m_pDef;
  horse->m_hEquip[18].Set(saddle);
  horse->m_hBodyCompo[2].Set(Worn<BCBodyCompo>(30002));
  // The horse's table reuses the array and starts at CompanionY instead of Y2, so n must be taken
  // again.
  n = BuildEquipTable(EQUIP_TABLE_HORSE_TIGER, 0, m_win->X2(), m_win->CompanionY(), EQUIP_TABLE_FOR_PAGE, rows);
  CentreOf(rows, n, SLOT_HIT_EQUIP, 18, &x, &y);
  Click(x, y, 0, 5018, 18);
  Click(x, y, 1, 7023, 18, 1);
  Fill(main, 0, 0, 0, kHelmet);
  Click(x, y, 0, 5017, 18);
  Empty(main);
  CentreOf(rows, n, SLOT_HIT_BODY, 2, &x, &y);
  Click(x, y, 0, 5037, 2);
  Click(x, y, 1, 7024, 2, 1);
  // TearDown empties the slots of m_me but not those of the horse.
  horse->m_hEquip[18].Set(nullptr);
  horse->m_hBodyCompo[2].Set(nullptr);

  // Leaving the protected warehouse.
  m_win->Close();
  // Close sends its request itself, without Click, so the expected body is added by hand, after
  // the 22 clicks.
  m_expected.push_back(Hex(UnitCmdBody(kTick, CHANGO_ACT_LEAVE, kActor)));

  // The connection must stay open until all 23 requests have arrived. The count is compared again
  // once the server has exited, which also catches a surplus packet.
  ASSERT_EQ(m_server.WaitEvents("packet", m_expected.size(), 10000), 1);
  g_bcMsgThread.Close();
  EXPECT_EQ(m_server.WaitExit(10000), 1);
  const std::vector<std::string> packets = m_server.Events("packet");
  ASSERT_EQ(packets.size(), m_expected.size());
  for (size_t i = 0; i < packets.size(); ++i) {
    // Counts from 0, so "request 4" is the fifth one, the 7013 pick from the page.
    SCOPED_TRACE("request " + std::to_string(i));
    EXPECT_EQ(JsonField(packets[i], "id"), "201");
    EXPECT_EQ(JsonField(packets[i], "body"), m_expected[i]);
    EXPECT_EQ(JsonField(packets[i], "ok"), "true") << "sequence and checksum";
  }
}

}  // namespace
