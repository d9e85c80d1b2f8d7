// The attribute and skill windows' requests read by the scripted test
// server byte for byte: OK with points placed and a setting changed (8001
// then 5055), the skill points (108) and a skill deletion (8025).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "objects/equipment_def.h"
#include "support/server_test_helpers.h"
#include "uimgr/ui.h"
#include "windows/character/char_attr_panel.h"
#include "windows/character/skill_panel.h"
#include "windows/inventory/inv_input_fixture.h"

namespace {
std::string U32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[size_t(i)] = char((v >> (8 * i)) & 0xFF);
  return s;
}

class CharacterWindowsServerTest : public InvInputTest {
 protected:
  bool UseTestServer() const override { return true; }
  void Expect(int id, const std::string& body) { m_expected.emplace_back(std::to_string(id), Hex(body)); }
  std::vector<std::pair<std::string, std::string>> m_expected;
};

TEST_F(CharacterWindowsServerTest, RequestsArriveByteForByte) {
  auto* attr = dynamic_cast<BCCharAttrPanel*>(g_bcUI.GetPanel(CHAR_ATTR_PANEL_INDEX));
  auto* skills = dynamic_cast<BCSkillPanel*>(g_bcUI.GetPanel(SKILL_PANEL_INDEX));
  ASSERT_NE(attr, nullptr);
  ASSERT_NE(skills, nullptr);
  // Seven free points all on stat 1, setting 1 up by one, OK.
  m_me.m_wStatPoints = 7;
  m_me.m_byStatAttr1 = 20;
  m_me.m_byStatAttr2 = 30;
  ASSERT_EQ(attr->Toggle(), 1);
  attr->AddStatPoint1(10);
  attr->AddStatExtra1(1);
  attr->ConfirmStats();
  Expect(201, Cmd(8001, 7, 0, 0));
  Expect(201, Cmd(5055, 21 | 30 << 16));
  // Two learned skills, one point on the second in display order.
  for (int id : {42200, 42100}) ItemDef(id, 0)->m_aiStats[0] = 1;
  const uint8_t entries[12] = {0xd8, 0xa4, 0, 0, 3, 1, 0x74, 0xa4, 0, 0, 5, 1};
  ASSERT_EQ(m_me.SetSkills(2, entries), 1);
  m_me.m_wAux4988 = 4;
  skills->Open();
  skills->AddSkillPoint(1);
  skills->ConfirmSkillPoints();
  Expect(108, U32(1) + U32(42200) + U32(1));
  // Deleting 42100 at level 10 with the money for it.
  m_me.m_wLevel = 10;
  m_me.m_i64Money = 100000;
  EXPECT_EQ(OnSkillDeleteYes(42100, 0, nullptr), 1);
  Expect(201, Cmd(UNIT_CMD_SKILL_DELETE, 42100));

  const std::vector<std::pair<std::string, std::string>> got = ServerPackets(m_expected.size());
  ASSERT_EQ(got.size(), m_expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].first, m_expected[i].first) << i;
    EXPECT_EQ(got[i].second, m_expected[i].second) << i;
  }
}
}  // namespace
