// The in-game menu's requests against the scripted test server, byte for
// byte in its log: the leave request 15 and the way back through its answer
// 27 to a fresh character list and the character view, and the unit
// commands of the choice dialog's actions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "game_server_menu_fixture.h"

#include "Share/unit/vo_unit.h"
#include "core/state/next_action.h"
#include "frontend/char_slots.h"
#include "frontend/front_end_menus.h"
#include "frontend/in_game_menu.h"
#include "frontend/in_game_menu_actions.h"
#include "net/msg_ids.h"
#include "objects/my_unit_holder.h"
#include "platform/window/message_queue.h"
#include "rules/tables/unit_pd.h"

namespace {

const char* kScript = R"([{"op":"login",
  "servers":[{"name":"Osrin","address":"127.0.0.1","port":0,"group":0,"load":10}],
  "account":{"name":"player","password":"secret",
    "characters":[{"name":"Hero","slot":0,"class":0,"level":12},
                  {"name":"Mage","slot":1,"class":3,"level":30}]}}])";

std::string F32(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}

// The body of a unit command as the server must read it.
std::string UnitCmd(uint32_t tick, uint32_t code, uint32_t actor, uint32_t p2, float xyz) {
  return std::string(1, '\0') + U32(tick) + U32(code) + U32(actor) + U32(0) + U32(p2) + U32(0) + F32(xyz) + F32(xyz) +
         F32(xyz);
}

class InGameMenuServerTest : public GameServerMenuTest {
 protected:
  void SetUp() override {
    GameServerMenuTest::SetUp();
    g_bcInGameMenu.Reset();
    g_bcInGameMenu.m_bExitRequested = 0;
    SetNextAction(NEXT_ACTION_NONE);
  }
  void TearDown() override {
    g_bcMyUnit.Set(nullptr);
    g_bcInGameMenu.Reset();
    GameServerMenuTest::TearDown();
  }
  std::vector<std::string> WaitLogged(int id, size_t count) {
    std::vector<std::string> bodies;
    WaitFor([&] { return (bodies = Logged(id)).size() >= count; });
    return bodies;
  }
};
}  // namespace

TEST_F(InGameMenuServerTest, LeavingForCharacterSelectionComesBackToTheCharacterView) {
  LoggedIn(kScript);
  ASSERT_EQ(Logged(MSG_REQ_CHAR_LIST).size(), 1u);
  g_bZoneActive = 1;  // the in-game menu runs in a zone
  RequestExitGame();
  const std::vector<std::string> leave = WaitLogged(MSG_REQ_GO_CHAR_SELECT, 1);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0], "") << "15 has an empty body";
  EXPECT_EQ(g_bcInGameMenu.m_bExitRequested, 1);
  // The answer 27 sets the transition the main loop obeys.
  ASSERT_TRUE(WaitFor([] { return GetNextAction() == NEXT_ACTION_TO_CHAR_SELECT; }));
  g_bZoneActive = 0;  // the zone teardown

  {
    std::lock_guard<std::recursive_mutex> lock(g_csCharSlots);
    std::memset(g_charSlots, 0, sizeof(CharSlotInfo) * (CHAR_SLOT_COUNT + 1));
  }
  PlatPostMessage(nullptr, WM_CLOSE, 0, 0);  // ends the view's loop once it shows
  char name[FRONT_END_NAME_SIZE] = {};
  int zone = 0;
  EXPECT_EQ(RunCharSelectAgain(0, 0, name, &zone), 0);
  EXPECT_EQ(Logged(MSG_REQ_CHAR_LIST).size(), 2u) << "the list is asked for again";
  EXPECT_EQ(Menu().m_iMode, SC_MENU_ID_SEL_CHAR);
  // Filled again from the new list.
  EXPECT_STREQ(g_charSlots[0].szName, "Hero");
  EXPECT_STREQ(g_charSlots[1].szName, "Mage");
}

TEST_F(InGameMenuServerTest, ChoiceActionsSendTheirUnitCommands) {
  LoggedIn(kScript);
  BCVoUnit me;
  me.m_iServerId = 31337;
  g_bcMyUnit.Set(&me);
  g_iServerTick = 5150;
  g_adwChoiceSendTime[0] = g_adwChoiceSendTime[1] = g_adwChoiceSendTime[2] = 0;
  delete me.m_unitPD;
  me.m_unitPD = new BSUnitPD;
  me.m_unitPD->m_mainBag.Init(8, 18);
  me.m_unitPD->m_bag2.Init(8, 3);
  me.m_unitPD->m_mainBag.m_pItemCells[7].defId = IN_GAME_CHOICE_TICKET_ITEM;

  NpcActionReturn24(0, 0, nullptr);
  NpcActionReturn24(0, 0, nullptr);  // within the second: not sent
  NpcActionReturnPaid25(0, 0, nullptr);
  NpcActionReturnTicket26(0, 0, nullptr);
  NpcActionExit86(0, 0, nullptr);
  const std::vector<std::string> sent = WaitLogged(MSG_REQ_UNIT_CMD, 4);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], Hex(UnitCmd(5150, 3002, 31337, 0, -1.0f)));
  EXPECT_EQ(sent[1], Hex(UnitCmd(5150, 3002, 31337, 0, -3.0f)));
  EXPECT_EQ(sent[2], Hex(UnitCmd(5150, 3002, 31337, 0, -2.0f)));
  EXPECT_EQ(sent[3], Hex(UnitCmd(5150, 8020, 31337, 0xFFFFFFFFu, 0.0f)));
}
