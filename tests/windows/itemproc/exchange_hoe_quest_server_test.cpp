// The hoe quest hand-in and the attribute window's setting buttons read by
// the scripted test server byte for byte: the hand-in's 8012 (the quest,
// the item) after its question's yes, and the 5055 that a right click on
// the first setting's plus button leaves for OK (95 + 10 held at 99).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Share/quest_manager.h"
#include "platform/system/clock.h"
#include "support/server_test_helpers.h"
#include "ui/button.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/inventory/inv_input_fixture.h"
#include "windows/itemproc/exchange_hoe_quest_panel.h"

namespace {
constexpr int kQuest = 613, kHoe = 49634;

class HoeQuestServerTest : public InvInputTest {
 protected:
  bool UseTestServer() const override { return true; }
  void TearDown() override {
    g_bcQuestManager.Clear();
    InvInputTest::TearDown();
  }
  void Expect(int id, const std::string& body) { m_expected.emplace_back(std::to_string(id), Hex(body)); }
  std::vector<std::pair<std::string, std::string>> m_expected;
};

TEST_F(HoeQuestServerTest, TheHandInAndASettingArriveByteForByte) {
  auto* hoe = dynamic_cast<BCExchangeHoeQuestPanel*>(g_bcUI.GetPanel(EXCHANGE_HOE_QUEST_PANEL_ID));
  auto* attr = dynamic_cast<BCCharAttrPanel*>(g_bcUI.GetPanel(CHAR_ATTR_PANEL_INDEX));
  ASSERT_NE(hoe, nullptr);
  ASSERT_NE(attr, nullptr);
  ItemDef(kHoe, 0);
  ItemDef(49643, 0);
  auto quest = std::make_unique<BSQuestDef>();
  quest->m_wMinLevel = 10;
  quest->m_aReqSlots[0][0] = {48000, 0, 1000};
  g_bcQuestManager.SetQuestDef(kQuest, quest.release());
  m_me.m_wLevel = 10;
  m_me.m_i64Money = 1000;
  g_dwLastHoeQuestExchangeMs = 0;
  PlatSetFakeClock(50000);

  hoe->OpenWith(kQuest);
  ASSERT_EQ(hoe->m_bVisible, 1);
  hoe->m_inputSlots[0] = {kHoe, 0, 4, 0};
  ASSERT_EQ(OnExchangeHoeQuestButton(0, 0, nullptr), 1);
  BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
  ASSERT_NE(box->m_apButtons[0], nullptr);
  ASSERT_EQ(box->m_apButtons[0]->m_pfnLCallback, &OnExchangeHoeQuestConfirm);
  EXPECT_EQ(box->m_apButtons[0]->m_pfnLCallback(0, 0, nullptr), 1);
  EXPECT_EQ(hoe->m_bVisible, 0);
  Expect(201, Cmd(HOE_QUEST_EXCHANGE_CMD, kQuest, 0, kHoe));

  // The attribute window: setting 1 from 95, a right click on its plus.
  m_me.m_wStatPoints = 0;
  m_me.m_byStatAttr1 = 95;
  m_me.m_byStatAttr2 = 40;
  ASSERT_EQ(attr->Toggle(), 1);
  BCButton* plus = attr->m_apButtons[3];
  ASSERT_NE(plus, nullptr);
  plus->m_pfnRCallback(plus->m_iRArg1, plus->m_iRArg2, plus);
  EXPECT_EQ(attr->m_byExtra1, 99);
  OnCharAttrConfirmButton(0, 0, nullptr);
  Expect(201, Cmd(UNIT_ACTION_SET_STAT_EXTRAS, 99 | 40 << 16));

  const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
  ASSERT_EQ(got.size(), m_expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, m_expected[i].first) << i;
    EXPECT_EQ(got[i].second, m_expected[i].second) << i;
  }
  PlatClearFakeClock();
}
}  // namespace
