// The right click's requests and the automatic potion window's OK over the
// real connection, as the scripted test server logs them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/state/current_zone.h"
#include "frontend/login_state.h"
#include "inv_input_fixture.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_doodad.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/server_test_helpers.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/messages/event_tables.h"
#include "uimgr/ui.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/auto_potion_panel.h"
#include "windows/inventory/equip_slot_tables.h"
#include "windows/inventory/inv_right_click.h"
#include "windows/social/gm_switches.h"
#include "world/terrain.h"

namespace {
class InvRightClickServerTest : public InvInputTest {
 protected:
  bool UseTestServer() const override { return true; }
  void SetUp() override {
    InvInputTest::SetUp();
    PlatSetFakeClock(500000);
    g_invUseThrottleA.Reset();
    g_invUseThrottleB.Reset();
    g_smallCountThrottle.Reset();
  }
  void TearDown() override {
    PlatClearFakeClock();
    InvInputTest::TearDown();
  }
  void Expect(int id, const std::string& body) { m_expected.emplace_back(std::to_string(id), Hex(body)); }
  std::vector<std::pair<std::string, std::string>> m_expected;
};

TEST_F(InvRightClickServerTest, RequestsArriveByteForByte) {
  PutInBag(9, 48001, 1);
  PutInBag(12, 48087, 1);
  PutInBag(14, 40215, 15);
  PutInBag(30, 49457, 1);
  PutInBag(9, 48087, 1, true);
  auto right = [&](int column, int row) { m_inv->OnRButtonUp(CellX(column), CellY(row)); };
  right(1, 1);
  Expect(201, Cmd(5015, 48001));
  right(4, 1);
  Expect(201, Cmd(8005, 48087, 12));
  right(6, 1);
  Expect(201, Cmd(8005, 40215, 14));
  right(6, 3);
  Expect(201, Cmd(7060));
  m_inv->OnRButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[1] + 10,
                     g_rcBagGrid.top + g_uiLayout.grid14.aiRows[1] + 10);
  Expect(201, Cmd(8016, 48087, 9));
  // The count box's OK: 8005 with the count.
  OnItemCountQuestionYes(49155, 20, nullptr);
  g_bcUI.m_inputBox[24].GetInput()->SetText("7");
  ConfirmSmallCount(49155, 20, nullptr);
  Expect(201, Cmd(8005, 49155, 20, 7));
  // The potion window's OK.
  auto* potions = dynamic_cast<BCAutoPotionDrinkPanel*>(g_bcUI.GetPanel(AUTO_POTION_PANEL_INDEX));
  ASSERT_NE(potions, nullptr);
  potions->Toggle();
  potions->AddPotionPercent1(10);
  potions->AddPotionPercent3(1);
  potions->NextPotionKind2();
  potions->PrevPotionKind3();
  potions->SendSettings();
  Expect(201, Cmd(7052, 10 | 0 << 8 | 1 << 16, 0 | 1 << 8 | 4 << 16));

  const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
  ASSERT_EQ(got.size(), m_expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, m_expected[i].first) << i;
    EXPECT_EQ(got[i].second, m_expected[i].second) << i;
  }
}
// The rules of the by-id items, the definition rules, the second bag and
// the meca page, each request as the server logs it.
TEST_F(InvRightClickServerTest, ItemRulesArriveByteForByte) {
  auto right = [&](int column, int row) { m_inv->OnRButtonUp(CellX(column), CellY(row)); };
  auto right2 = [&](int column, int row) {
    m_inv->OnRButtonUp(g_rcBagGrid.left + g_uiLayout.grid14.aiColumns[column] + 10,
                       g_rcBagGrid.top + g_uiLayout.grid14.aiRows[row] + 10);
  };
  m_me.m_wLevel = 300;
  m_me.SetMoney(1000000000, 0);
  g_bGmPowerUser = 1;
  m_me.m_playerBlock.record.dwP = 1709647629;  // the warehouse protected: the service goes at once
  PutInBag(0, 47938, 1);
  right(0, 0);
  Expect(201, Cmd(10002, 47938, 0));
  PutInBag(0, 47938, 1, true);
  right2(0, 0);
  Expect(201, Cmd(10003, 47938, 0));
  PutInBag(2, 40401, 1);
  right(2, 0);
  Expect(201, Cmd(8022, 40401, 2));
  BCEquipmentDef* book = ItemDef(40404, 4);
  book->m_iClassMask = 1;
  PutInBag(4, 40404, 4);
  right(4, 0);
  Expect(201, Cmd(7014, 40404, 4));
  PutInBag(6, 49265, 1);
  right(6, 0);
  // The power user's entry: the bracket of the player's level 300 (slot 1,
  // type 1).
  Expect(201, Cmd(7041, 1, 1));
  PutInBag(16, 49291, 1);
  right(0, 2);
  Expect(201, Cmd(7043));
  PutInBag(18, 49554, 1);
  right(2, 2);
  Expect(201, Cmd(7048));
  PutInBag(20, 49591, 1);
  right(4, 2);
  Expect(201, Cmd(7051));
  PutInBag(22, 49970, 1);
  right(6, 2);
  Expect(201, Cmd(7053));
  // The bait cast over water deep enough: a kind-3 water surface from 10
  // up around the player, over ground at 0.
  BCVoDoodad water(nullptr);
  water.m_vPos = m_me.m_vPos;
  water.m_vBoxMin = Vec3{-50.0f, 10.0f, -50.0f};
  water.m_vBoxMax = Vec3{50.0f, 20.0f, 50.0f};
  ASSERT_EQ(g_bcTerrain.m_pWater3Doodads.Add(&water), 1);
  ItemDef(47954, 1)->m_aiPartSlots[0] = -1;  // the bait is not worn
  PutInBag(26, 47954, 1);
  right(2, 3);
  g_bcTerrain.m_pWater3Doodads.Clear();
  Expect(201, Cmd(3012));
  // The level-bracket entry: side 1's bracket 1 holds level 300.
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    g_iServerCount = 1;
    g_aiServerGroup[0] = 0;
  }
  g_iSelectedServer = 0;
  LevelBandEventState band{};
  band.abActive[1] = 1;
  band.aiSlot[1] = 1;
  g_levelBandEvent.Write(band);
  PutInBag(24, 49731, 1);
  right(0, 3);
  Expect(201, Cmd(8027, 1, 1));
  g_levelBandEvent.Clear();
  g_iSelectedServer = -1;
  {
    std::lock_guard<std::recursive_mutex> lock(g_csLoginState);
    g_iServerCount = 0;
  }
  // The meca page: an empty slot 1 takes off the two-slot item of slot 0.
  m_me.m_iDefId = 10000;
  BCEquipment* weapon = WearItem(&m_me, 0, 40010, 2);
  weapon->m_pDef->m_bTwoHanded = 1;
  SlotHitRow rows[EQUIP_TABLE_MAX_ROWS];
  const int n =
      BuildEquipTable(EQUIP_TABLE_10000, m_inv->m_iInvPage, m_inv->X2(), m_inv->Y2(), EQUIP_TABLE_FOR_PAGE, rows);
  for (int i = 0; i < n; ++i)
    if (rows[i].byKind == SLOT_HIT_EQUIP && rows[i].iSlot == 1)
      m_inv->OnRButtonUp((rows[i].iLeft + rows[i].iRight) / 2, (rows[i].iTop + rows[i].iBottom) / 2);
  Expect(201, Cmd(8023, 40010, 0));
  g_bGmPowerUser = 0;

  const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
  ASSERT_EQ(got.size(), m_expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, m_expected[i].first) << i;
    EXPECT_EQ(got[i].second, m_expected[i].second) << i;
  }
}
}  // namespace
