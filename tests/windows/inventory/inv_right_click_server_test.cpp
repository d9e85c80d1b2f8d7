// The right click's requests and the automatic potion window's OK over the
// real connection, as the scripted test server logs them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/state/current_zone.h"
#include "inv_input_fixture.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/unit_pd.h"
#include "support/server_test_helpers.h"
#include "ui/text_input_mgr.h"
#include "uimgr/ui.h"
#include "uimgr/ui_box_actions.h"
#include "uimgr/ui_layout.h"
#include "windows/inventory/auto_potion_panel.h"
#include "windows/inventory/inv_right_click.h"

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
}  // namespace
