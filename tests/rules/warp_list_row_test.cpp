// The portal dialog's warp lines and the warp question's yes.
#include "rules/warp_list_row.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "platform/system/clock.h"
#include "rules/move_scroll_list.h"
#include "rules/npc_actions.h"
#include "rules/play_control_state.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/warp_fees.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

// Row 5 leads to zone 2, point 0; row 21 to zone 6, point 1 (every edition).
constexpr int kRowZone2 = 5, kRowZone6 = 21;
// An arbitrary value that has to arrive unchanged in the warp action sent.
constexpr int kValue = 33;

// Sets up a level-500 player in zone 2 with the minimum levels of both target zones lifted, so
// that a test meets only the refusal it arranges.
class WarpListRowTest : public NpcActionTest {
 protected:
  void SetUp() override {
    NpcActionTest::SetUp();
    BuildMoveScrollList();
    // The tests name rows by number, so a changed list stops them here instead of failing them
    // further on.
    ASSERT_EQ(g_moveScrollList[kRowZone2].iZone, 2);
    ASSERT_EQ(g_moveScrollList[kRowZone6].iZone, 6);
    ASSERT_EQ(g_moveScrollList[kRowZone6].iPoint, 1);
    m_savedMin2 = g_warpDestTable[2].wMinLevel;
    m_savedMin6 = g_warpDestTable[6].wMinLevel;
    g_warpDestTable[2].wMinLevel = 0;
    g_warpDestTable[6].wMinLevel = 0;
    m_savedZone = g_iCurrentZone;
    g_iCurrentZone = 2;
    m_me.m_wLevel = 500;
  }
  void TearDown() override {
    g_warpDestTable[2].wMinLevel = m_savedMin2;
    g_warpDestTable[6].wMinLevel = m_savedMin6;
    g_iCurrentZone = m_savedZone;
    g_bcUI.m_inputBox[17].m_bOpen = 0;
    // The nation goes back first because the list is built from it; one test leaves the shorter
    // list of nation 4 behind.
    g_iNationCode = 0;
    BuildMoveScrollList();
    NpcActionTest::TearDown();
  }
  // The five states (zone 37 and 38 as two) in which no warp leaves.
  void SetBlockingState(int which, int on) {
    switch (which) {
      case 0: m_me.m_cmd.m_iCmdCode = on ? 1015 : 1001; break;
      case 1: m_panels[30]->m_bShopSetupOpen = on; break;
      case 2: m_panels[11]->m_bVisible = uint8_t(on); break;
      case 3:
        if (on) {
          g_bcUI.ShowMsgBox("busy", MESSAGE_TYPE_OK, nullptr, nullptr, 0, 0, 0, 0, 0, 0);
          g_bcUI.m_pMsgMenu[0]->m_iTag = 100;
        } else {
          g_bcUI.m_pMsgMenu[0]->m_iTag = 0;
          g_bcUI.CloseMsgBox();
        }
        break;
      // Cases 4 and 5 give zones 37 and 38; switching off returns to the fixture's zone 2.
      default: g_iCurrentZone = on ? 33 + which : 2;  // 37, 38
    }
  }
  int Row(int row) { return OnWarpListRow(row, kValue, nullptr); }
  int PortalShown() const { return DialogShown(1); }
  uint16_t m_savedMin2 = 0, m_savedMin6 = 0;
  int m_savedZone = 0;
};

TEST_F(WarpListRowTest, Nation0WarpsFreeIntoItsOwnZoneAndPaysByLevelElsewhere) {
  // With no money at all, a warp that goes through must have been free.
  m_me.m_i64Money = 0;
  g_FollowTable.bWalkToPos = 1;
  g_FollowTable.abSlotActive[0] = 1;
  EXPECT_EQ(Row(kRowZone2), 1);
  // The warp ends the walk to a position but leaves the active slot as it was.
  EXPECT_EQ(g_FollowTable.bWalkToPos, 0);
  EXPECT_EQ(g_FollowTable.abSlotActive[0], 1);
  g_FollowTable = FollowTable{};
  ExpectAction(Action(UNIT_ACTION_WARP, 2, kValue, 0));
  EXPECT_EQ(PortalShown(), 0);

  // The warp closed the portal dialog. It is opened again to show that a refusal for lack of money
  // leaves it open.
  m_apDialogs[1]->m_bVisible = 1;
  // Level 500 pays 500 x 10000 = 5000000, whatever the zone.
  const int64_t fee = GetWarpFeeByLevel(6, 500);
  ASSERT_EQ(fee, 5000000);
  m_me.m_i64Money = fee - 1;
  EXPECT_EQ(Row(kRowZone6), 0);
  EXPECT_EQ(OpenBoxText(), T(12));
  EXPECT_EQ(PortalShown(), 1);
  ExpectNothingSent();
  g_bcUI.CloseMsgBox();
  m_me.m_i64Money = fee;
  EXPECT_EQ(Row(kRowZone6), 1);
  ExpectAction(Action(UNIT_ACTION_WARP, 6, kValue, 1));
  EXPECT_EQ(OpenBoxText(), "");
}

TEST_F(WarpListRowTest, Nations1And3ChargeByZoneEvenInTheirOwnZoneAndAskFirst) {
  for (int nation : {1, 3}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    // The player already stands in the zone the row leads to, which costs nothing in nation 0 but
    // the full 50000 here.
    g_iCurrentZone = 6;
    m_apDialogs[1]->m_bVisible = 1;
    const int64_t fee = nation == 1 ? GetWarpFeeByZone(6) : GetWarpFeeByZoneN3(6, 500);
    ASSERT_EQ(fee, 50000);
    m_me.m_i64Money = fee - 1;
    EXPECT_EQ(Row(kRowZone6), 0);
    EXPECT_EQ(OpenBoxText(), T(12));
    g_bcUI.CloseMsgBox();
    m_me.m_i64Money = fee;
    // The 1 means that the question was opened, not that the warp left: the row and the value are
    // kept as pending until the box answers.
    EXPECT_EQ(Row(kRowZone6), 1);
    EXPECT_EQ(OpenBoxText(), T(891));
    EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_COUNTDOWN_5);
    EXPECT_EQ(PortalShown(), 0);
    EXPECT_EQ(GetPendingWarpRow(), kRowZone6);
    EXPECT_EQ(GetPendingWarpValue(), kValue);
    ExpectNothingSent();
    // The box's only button cancels; its time-out after five seconds is the
    // yes.
    BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    // 4900 ms is still inside the five seconds; 200 more make 5100, and the next tick sends the
    // warp.
    PlatAdvanceFakeClock(4900);
    box->Tick();
    ExpectNothingSent();
    PlatAdvanceFakeClock(200);
    box->Tick();
    ExpectAction(Action(UNIT_ACTION_WARP, 6, kValue, 1));
    EXPECT_EQ(OpenBoxText(), "");
  }
}

TEST_F(WarpListRowTest, TheFiveStatesRefuseTheLineAndTheYes) {
  const char* cases[] = {"pose", "shop setup", "trade window", "box kind 100", "zone 37", "zone 38"};
  m_me.m_i64Money = 1LL << 40;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i]);
    SetBlockingState(i, 1);
    EXPECT_EQ(Row(kRowZone6), 0);
    EXPECT_EQ(PortalShown(), 1);
    // The row is set by hand so that the yes has a valid one and can be refused only for the
    // state.
    g_npcActionState.iWarpRow = kRowZone6;
    EXPECT_EQ(ConfirmWarp(0, 0, nullptr), 0);
    ExpectNothingSent();
    SetBlockingState(i, 0);
    // The same click goes through once the state is lifted, which shows that nothing else held it
    // back.
    EXPECT_EQ(Row(kRowZone6), 1);
    ExpectAction(Action(UNIT_ACTION_WARP, 6, kValue, 1));
    // Opened again for the next round, which expects the portal to stay shown after its refusal.
    m_apDialogs[1]->m_bVisible = 1;
  }
}

TEST_F(WarpListRowTest, PkProtectionCasinoBoxAndMinimumLevel) {
  m_me.m_i64Money = 1LL << 40;
  // The limit itself refuses; one below it no longer does.
  m_me.m_sPkProtectCount = WARP_PK_PROTECT_LIMIT;
  EXPECT_EQ(Row(kRowZone6), 0);
  EXPECT_EQ(OpenBoxText(), T(495));
  g_bcUI.CloseMsgBox();
  m_me.m_sPkProtectCount = WARP_PK_PROTECT_LIMIT - 1;
  // This refusal is silent: no message box opens, neither for the line nor for the yes.
  g_bcUI.m_inputBox[17].m_bOpen = 1;
  EXPECT_EQ(Row(kRowZone6), 0);
  EXPECT_EQ(ConfirmWarp(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "");
  g_bcUI.m_inputBox[17].m_bOpen = 0;
  ExpectNothingSent();

  // One above the player's level of 500. Nation 4 puts the text before the number, the others
  // checked here the number before the text; a minimum equal to the level passes further down.
  g_warpDestTable[6].wMinLevel = 501;
  EXPECT_EQ(Row(kRowZone6), 0);
  EXPECT_EQ(OpenBoxText(), "501" + T(11));
  g_bcUI.CloseMsgBox();
  g_iNationCode = 4;
  EXPECT_EQ(Row(kRowZone6), 0);
  EXPECT_EQ(OpenBoxText(), T(11) + " 501");
  g_bcUI.CloseMsgBox();
  ExpectNothingSent();
  g_warpDestTable[6].wMinLevel = 500;
  EXPECT_EQ(Row(kRowZone6), 1);
  ExpectAction(Action(UNIT_ACTION_WARP, 6, kValue, 1));
}

// A row from the portal dialog outside the edition's list indexes nothing.
TEST_F(WarpListRowTest, RowsOutsideTheEditionsListAreRefused) {
  m_me.m_i64Money = 1LL << 40;
  // The list's last row leads to zone 41.
  const uint16_t savedMin41 = g_warpDestTable[41].wMinLevel;
  // The default minimum of zone 41 is 1500, which would refuse the level-500 player before the row
  // range could be shown. The fixture does not save this zone, so the test restores it itself.
  g_warpDestTable[41].wMinLevel = 0;
  EXPECT_EQ(GetWarpListRowCount(), 68);
  // One before the list, one just past its end and one far outside; each is refused without a box.
  for (int row : {-1, 68, 1000}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Row(row), 0);
    EXPECT_EQ(OpenBoxText(), "");
  }
  EXPECT_EQ(Row(67), 1);
  ExpectAction(
      Action(UNIT_ACTION_WARP, uint32_t(g_moveScrollList[67].iZone), kValue, uint32_t(g_moveScrollList[67].iPoint)));
  g_iNationCode = 4;
  BuildMoveScrollList();
  EXPECT_EQ(GetWarpListRowCount(), 65);
  // Row 65 existed in the longer list of 68, so the bound has to follow the list of the current
  // nation.
  EXPECT_EQ(Row(65), 0);
  ExpectNothingSent();
  EXPECT_EQ(Row(64), 1);
  ExpectAction(
      Action(UNIT_ACTION_WARP, uint32_t(g_moveScrollList[64].iZone), kValue, uint32_t(g_moveScrollList[64].iPoint)));
  // A remembered row outside the list is refused by the yes as well.
  g_npcActionState.iWarpRow = 65;
  EXPECT_EQ(ConfirmWarp(0, 0, nullptr), 0);
  ExpectNothingSent();
  g_warpDestTable[41].wMinLevel = savedMin41;
}

TEST_F(WarpListRowTest, NoPlayerNoWarp) {
  g_bcMyUnit.Reset();
  EXPECT_EQ(Row(kRowZone2), 0);
  EXPECT_EQ(ConfirmWarp(0, 0, nullptr), 0);
  EXPECT_EQ(OpenBoxText(), "");
  // The handle is global, so the player is put back before the last check and the teardown.
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

}  // namespace
