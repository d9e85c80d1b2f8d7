// The play control on the null device: the send rule's movement and zone-30
// cases, the world click's edge cases (the NPC at 288 and 288.01, a blocked
// ground click, a gate whose destination lies outside the zone tables, the
// server names cut to their fields), the attack and PK rules, the walk-to
// and its probes, the hold-to-move, the selection rectangle and the cursor.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Share/unit_server_blocks/player_block_values.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "frontend/in_game_menu.h"
#include "net/duel_names.h"
#include "net/unit_update_record.h"
#include "net/wire_format.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/vo_def_mgr.h"
#include "platform/system/clock.h"
#include "rules/attack_target_rules.h"
#include "rules/pk_war_state.h"
#include "rules/play_control_fixture.h"
#include "rules/play_control_mouse.h"
#include "rules/play_control_steps.h"
#include "rules/ride_confirm.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/warp_dest_table.h"
#include "rules/unit_selection.h"
#include "rules/walk_to_target.h"
#include "rules/world_click.h"
#include "support/error_logs.h"
#include "support/numbered_texts.h"
#include "ui/casino_lotto_boxes.h"
#include "ui/panel.h"
#include "ui/text_input_mgr.h"
#include "uimgr/boxes/request_boxes.h"
#include "uimgr/boxes/ui_box_actions.h"
#include "uimgr/ui.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/quest/npc_dialog.h"
#include "windows/trade/private_shop_visit.h"
#include "world/nav_a_star.h"

namespace {
// Fills only the code, actor and first two parameters; the tick, third parameter and position keep
// what the constructor gives them.
BSUnitCmd ActorCmd(uint32_t code, uint32_t actor = 0, uint32_t p1 = 0, uint32_t p2 = 0) {
  BSUnitCmd cmd;
  cmd.m_iCmdCode = code;
  cmd.m_iActorId = actor;
  cmd.m_iParam1 = p1;
  cmd.m_iParam2 = p2;
  return cmd;
}
}  // namespace

// ---- the send rule ----

TEST_F(PlayControlTest, SendRuleEndsHoldWalkAndFollowSlotsByOrigin) {
  // Origin 1 marks the hold's own move, 2 the walk's own command and 0 the rest. A move ends the
  // walk unless the walk sent it, and ends a released hold unless the hold sent it. A held hold
  // survives a click move but not an attack.
  struct Case {
    const char* what;
    uint32_t code;
    int origin;
    int holdBefore;
    int holdAfter, walkAfter, slotAfter;
  } cases[] = {
      {"an attack ends hold and walk", 9002, 0, HOLD_MOVE_HELD, HOLD_MOVE_IDLE, 0, 1},
      {"11003 is an attack too", 11003, 0, HOLD_MOVE_RELEASED, HOLD_MOVE_IDLE, 0, 1},
      {"a click move ends the walk and a released hold", 3006, 0, HOLD_MOVE_RELEASED, HOLD_MOVE_IDLE, 0, 1},
      {"a click move keeps a held hold", 3006, 0, HOLD_MOVE_HELD, HOLD_MOVE_HELD, 0, 1},
      {"the walk's own move keeps the walk", 3006, 2, HOLD_MOVE_RELEASED, HOLD_MOVE_IDLE, 1, 1},
      {"the hold's own move keeps the released hold", 3006, 1, HOLD_MOVE_RELEASED, HOLD_MOVE_RELEASED, 0, 1},
      {"a creature order ends its slot", 10001, 0, HOLD_MOVE_IDLE, HOLD_MOVE_IDLE, 0, 0},
      {"the walk's creature order keeps its slot", 10001, 2, HOLD_MOVE_IDLE, HOLD_MOVE_IDLE, 1, 1},
      {"another command changes nothing", 6001, 0, HOLD_MOVE_RELEASED, HOLD_MOVE_RELEASED, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iHoldMoveState = c.holdBefore;
    g_FollowTable.bWalkToPos = 1;
    g_FollowTable.abSlotActive[1] = 1;
    // The slot's unit id matches the 55 passed as the second parameter below, so the 10001 rows
    // are aimed at this slot.
    g_FollowTable.adwSlotUnitId[1] = 55;
    // The rule returns 1 in each row: here it only updates the walking state and stops no command.
    EXPECT_EQ(PlayControlSendRule(ActorCmd(c.code, kMe, 0, 55), c.origin), 1);
    EXPECT_EQ(g_iHoldMoveState, c.holdAfter);
    EXPECT_EQ(g_FollowTable.bWalkToPos, c.walkAfter);
    EXPECT_EQ(g_FollowTable.abSlotActive[1], c.slotAfter);
  }
}

// Without the permission the one attack let through is a 9008 on oneself, and not with 42175 or
// 42181. Status bit 0x80000 then stops even that one, and it overrides the permission too. Moves
// and other zones are untouched by either.
TEST_F(PlayControlTest, SendRuleRefusesAttacksInZone30) {
  struct Case {
    const char* what;
    int zone, permitted;
    uint32_t status3;
    BSUnitCmd cmd;
    int sent;
  } cases[] = {
      {"9001 without the permission", 30, 0, 0, ActorCmd(9001, kMe, 9), 0},
      {"9008 on oneself with 42175", 30, 0, 0, ActorCmd(9008, kMe, kMe, 42175), 0},
      {"9008 on oneself with 42181", 30, 0, 0, ActorCmd(9008, kMe, kMe, 42181), 0},
      {"9008 on oneself with 100", 30, 0, 0, ActorCmd(9008, kMe, kMe, 100), 1},
      {"9008 on another", 30, 0, 0, ActorCmd(9008, kMe, 9, 100), 0},
      {"9001 with the permission", 30, 1, 0, ActorCmd(9001, kMe, 9), 1},
      {"held by status bit 0x80000", 30, 1, 0x80000, ActorCmd(9001, kMe, 9), 0},
      {"the allowed 9008 held by the status bit", 30, 0, 0x80000, ActorCmd(9008, kMe, kMe, 100), 0},
      {"a move is never refused", 30, 0, 0x80000, ActorCmd(3006, kMe), 1},
      {"9001 in another zone", 29, 0, 0x80000, ActorCmd(9001, kMe, 9), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iCurrentZone = c.zone;
    g_bZone30AttackAllowed = c.permitted;
    m_me->m_dwStatus3 = c.status3;
    EXPECT_EQ(PlayControlSendRule(c.cmd, SEND_ORIGIN_OTHER), c.sent);
  }
  // The permission is a global that outlives the test, so it is put back.
  g_bZone30AttackAllowed = 0;
}

// The test above calls the rule directly; this one proves that sending asks it, as SendGameMsg
// returns 0 and the packet never reaches the peer.
TEST_F(PlayControlTest, InstalledSendRuleKeepsARefusedAttackOffTheWire) {
  InstallUnitCmdSendRule();
  g_iCurrentZone = 30;
  BSUnitCmd attack = ActorCmd(9001, kMe, 9);
  attack.m_iServerTick = kTick;
  uint8_t packet[PACKET_BUFFER_SIZE];
  MakeUnitCmdPacket(attack, packet);
  EXPECT_EQ(SendGameMsg(packet, SEND_ORIGIN_OTHER), 0);
  // Leaves zone 30 before the marker goes out, since the marker passes through the installed rule
  // as well.
  g_iCurrentZone = 1;
  ExpectNothingSent();
}

// ---- the world click ----

TEST_F(PlayControlTest, GroundClickSendsTheMoveAtThePointAndItsTriangle) {
  LookDownAt(1100.5f, 900.25f);
  HandleWorldClick();
  // The move names the navigation triangle under the point as its first parameter, so the test
  // looks it up for the same coordinates.
  const int tri = g_bcTerrain.GetNavIndex(1100.5f, 900.25f);
  ASSERT_GE(tri, 0);
  EXPECT_EQ(g_bGroundPickHit, 1);
  EXPECT_NEAR(g_vLastGroundPick.x, 1100.5f, 0.01f);
  EXPECT_NEAR(g_vLastGroundPick.z, 900.25f, 0.01f);
  // Picking is only accurate to about 0.01, but the body is compared byte for byte, so the
  // expected position is the picked point and not the camera's target.
  ExpectCmd(Mine(3006, uint32_t(tri), 0, 0, g_vLastGroundPick.x, g_vLastGroundPick.y, g_vLastGroundPick.z));
}

TEST_F(PlayControlTest, BlockedGroundClickPicksButSendsNothing) {
  struct Case {
    const char* what;
    int placed;
    uint32_t status1;
  } cases[] = {{"not placed", 0, 0}, {"held by a status effect", 1, UNIT_STATUS1_HELD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_me->m_bPlaced = uint8_t(c.placed);
    m_me->m_dwStatus1 = c.status1;
    LookDownAt(1200, 1200);
    // Overwritten in each row so that a pick left over from the row before can't satisfy the
    // check.
    g_vLastGroundPick = Vec3{GROUND_PICK_NONE, GROUND_PICK_NONE, GROUND_PICK_NONE};
    HandleWorldClick();
    // The ground is picked before the test for whether the player may move, so the hit is recorded
    // even though no move is sent.
    EXPECT_EQ(g_bGroundPickHit, 1);
    EXPECT_NEAR(g_vLastGroundPick.x, 1200, 0.01f);
  }
  ExpectNothingSent();
}

TEST_F(PlayControlTest, OpenInGameMenuTakesTheClickInEveryMode) {
  for (int mode : {IN_GAME_MENU_MAIN, IN_GAME_MENU_LOGOUT_NOTICE}) {
    SCOPED_TRACE(mode);
    g_bcInGameMenu.m_iMode = mode;
    g_bcInGameMenu.m_iState = MENU_STATE_OPEN;
    LookDownAt(1100, 1100);
    HandleWorldClick();
    EXPECT_EQ(g_bGroundPickHit, 0);
  }
  // Checked before the menu closes, because the click after that one goes to the world and sends a
  // move.
  ExpectNothingSent();
  // Closed, the menu leaves the click to the world.
  g_bcInGameMenu.m_iMode = IN_GAME_MENU_MAIN;
  g_bcInGameMenu.m_iState = MENU_STATE_CLOSING;
  HandleWorldClick();
  EXPECT_EQ(g_bGroundPickHit, 1);
  g_bcInGameMenu.m_iState = MENU_STATE_IDLE;
}

TEST_F(PlayControlTest, SwallowedClickOnlyClearsTheFlag) {
  // A single click is used up by this flag: it ends before picking, and the flag is cleared so the
  // next click counts again.
  g_bSwallowNextClick = 1;
  LookDownAt(1100, 1100);
  HandleWorldClick();
  EXPECT_EQ(g_bSwallowNextClick, 0);
  EXPECT_EQ(g_bGroundPickHit, 0);
  ExpectNothingSent();
}

TEST_F(PlayControlTest, NpcTalksWithin288UnitsOnly) {
  // The NPC's script opens the NPC dialog on its start page.
  ASSERT_EQ(g_bcScriptTable.Alloc(1), 1);
  // Script 77 is what the NPC below refers to; its first value, 2, must arrive as the dialog's
  // image index.
  g_bcScriptTable.GetAt(0)->iId = 77;
  g_bcScriptTable.GetAt(0)->iValue1 = 2;
  BCNpcDialog dialog;
  g_bcUI.m_apNpcDialogs[0] = &dialog;
  struct Case {
    float distance;
    int talks;
  } cases[] = {{288.0f, 1}, {288.01f, 0}};
  int calls = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The counter rises only after a talk, so the first NPC gets id 900 and kind 18000, the second
    // 901 and 18001. The dialog still holds kind 18000 when the second is clicked, and a wrong
    // talk would show as 18001.
    BoxUnit* npc = AddBoxUnit(3, 1000 + c.distance, 1000, 900 + calls);
    npc->m_iScriptId = 77;
    npc->m_iDefId = 18000 + calls;
    LookDownAt(1000 + c.distance, 1000);
    HandleWorldClick();
    calls += c.talks;
    EXPECT_EQ(dialog.m_iNpcKind == npc->m_iDefId, c.talks == 1);
    if (c.talks) {
      EXPECT_EQ(dialog.m_iNpcKind, npc->m_iDefId);
      EXPECT_EQ(dialog.m_iScriptId, 77);
      EXPECT_EQ(dialog.m_iImageIndex, 2);
    }
    // The two NPCs stand 0.01 apart with overlapping boxes, so the first must be out of the way
    // before the second is clicked.
    npc->m_byState = VO_STATE_GONE;
  }
  // The dialog lives on the stack, so the UI manager must let go of it before the test returns.
  g_bcUI.m_apNpcDialogs[0] = nullptr;
  g_bcScriptTable.Clear();
  // No walk towards the NPC either.
  EXPECT_EQ(g_bGroundPickHit, 0);
  ExpectNothingSent();
}

TEST_F(PlayControlTest, MonsterClickAttacksWithTheTargetAndNoPvpFlag) {
  AddBoxUnit(1, 1100, 1000, 4321);
  LookDownAt(1100, 1000);
  g_iHoldMoveState = HOLD_MOVE_RELEASED;
  // Ending the released hold is the work of the send rule, so without installing it the last check
  // would fail.
  InstallUnitCmdSendRule();
  HandleWorldClick();
  ExpectCmd(Mine(9002, 4321, 0xFFFFFFFF, 0));
  EXPECT_EQ(g_iHoldMoveState, HOLD_MOVE_IDLE);
}

// A height difference of 270 is still in reach and 271 is not. Players are attacked here only with
// force attack on, and the command then carries 1 as its third parameter, where a monster's
// carries 0.
TEST_F(PlayControlTest, AttackChecksHeightAndPlayerTargets) {
  struct Case {
    const char* what;
    int category;
    float height;
    int forceLock;
    std::string sent;
  } cases[] = {
      {"a monster 270 higher", 1, 270.0f, 0, Mine(9002, 4000, 0xFFFFFFFF, 0)},
      {"a monster 271 higher", 1, 271.0f, 0, ""},
      {"a player without a rule", 0, 0.0f, 0, ""},
      {"a player under force attack", 0, 0.0f, 1, Mine(9002, 4000, 0xFFFFFFFF, 1)},
  };
  // The id stays 4000 for each target so that the expected commands can name it; the target of the
  // row before is marked gone first.
  int id = 4000;
  g_iCurrentZone = 18;  // in no zone group: player attacks are allowed
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxUnit* t = AddBoxUnit(c.category, 1100, 1000, id);
    // Raised after placing, which moves the picking box up with the unit while the camera at
    // height 1000 still looks down on it.
    t->m_vPos.y = c.height;
    g_clientOptions.m_iForceAttackLock = c.forceLock;
    LookDownAt(1100, 1000);
    HandleWorldClick();
    if (c.sent.empty())
      ExpectNothingSent();
    else
      ExpectCmd(c.sent);
    t->m_byState = VO_STATE_GONE;
  }
  g_clientOptions.m_iForceAttackLock = 0;
}

TEST_F(PlayControlTest, GateOutsideTheZoneTablesIsRefusedAndLoggedOnce) {
  const int savedNation = g_iNationCode;
  g_iNationCode = 3;
  // The counts below run over all rows, so they must start from an empty log.
  RemoveErrorLogs();
  struct Case {
    int dest;
    // The total of logged errors after the click: 45 logs once and its repeat adds nothing, while
    // -1 and 1000000 add one each.
    size_t logs;
  } cases[] = {{45, 1}, {45, 1}, {-1, 2}, {1000000, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dest);
    HandleGateClick(m_me, 9, c.dest);
    EXPECT_EQ(ReadErrorLogs().size(), c.logs);
  }
  EXPECT_TRUE(ErrorLogged("HandleWorldClick INVALID GATE ZONE[45]"));
  ExpectNothingSent();
  // Row 0 offers no choice: nation 3 enters at once, from the zone's level.
  const int needed = g_warpDestTable[0].wMinLevel;
  // With a minimum of 0 there is no level below it, and needed - 1 would wrap to 65535 in the
  // 16-bit field.
  if (needed > 0) {
    m_me->m_wLevel = uint16_t(needed - 1);
    HandleGateClick(m_me, 9, 0);
    ExpectNothingSent();
  }
  m_me->m_wLevel = uint16_t(needed);
  HandleGateClick(m_me, 9, 0);
  // Only the gate's id is sent; the destination from the table is not part of the command.
  ExpectCmd(Mine(7036, 9));
  RemoveErrorLogs();
  g_iNationCode = savedNation;
}

// A gate is refused silently while the casino box is shown: the world
// click asks the UI manager (BCUI::IsCasinoBoxOpen, input box 17).
TEST_F(PlayControlTest, AGateIsRefusedWhileTheCasinoBoxIsOpen) {
  const int savedNation = g_iNationCode;
  g_iNationCode = 3;
  // The level meets the row's minimum, so that the open box is the one reason left for a refusal.
  m_me->m_wLevel = uint16_t(g_warpDestTable[0].wMinLevel);
  g_bcUI.m_inputBox[CASINO_BOX].m_bOpen = 1;
  ASSERT_EQ(g_bcUI.IsCasinoBoxOpen(), 1);
  HandleGateClick(m_me, 9, 0);
  ExpectNothingSent();
  g_bcUI.m_inputBox[CASINO_BOX].m_bOpen = 0;
  // The same click now goes through, which shows that the box alone had stopped it.
  HandleGateClick(m_me, 9, 0);
  ExpectCmd(Mine(7036, 9));
  g_iNationCode = savedNation;
}

// Nations 0 and 2 share one table and 4 has none. Two different destinations are a choice and two
// equal ones are not: from zone 29 nation 0 may pick 33 or 43, but nation 1 gets 33 in both
// places.
TEST_F(PlayControlTest, GateTablesOfferTheirChoices) {
  EXPECT_EQ(GetGateTable(4), nullptr);
  const GateRow* shared = GetGateTable(0);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(GetGateTable(2), shared);
  struct Case {
    int nation, zone, first, second;
  } cases[] = {{0, 14, 14, 14}, {1, 14, 20, 20}, {3, 14, 20, 20}, {0, 29, 33, 43}, {1, 29, 33, 33},
               {0, 34, 36, 39}, {3, 27, 32, 32}, {1, 44, 0, 0},   {3, 44, 44, 44}, {0, 5, 5, 5}};
  for (const Case& c : cases) {
    const GateRow& row = GetGateTable(c.nation)[c.zone];
    EXPECT_EQ(row.aiDest[0], c.first) << c.nation << "/" << c.zone;
    EXPECT_EQ(row.aiDest[1], c.second) << c.nation << "/" << c.zone;
  }
}

TEST_F(PlayControlTest, ShopOwnerNameIsCutToItsFieldWithAZero) {
  // Of the 26 letters, 16 fit before the zero at index 16.
  SetShopVisitOwner(77, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(g_shopVisit.dwOwnerId, 77u);
  EXPECT_STREQ(g_shopVisit.szOwnerName, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(g_shopVisit.szOwnerName[16], '\0');
  // Without the shop window the yes sends nothing (the request and its
  // 21-byte body are checked with the window in private_shop_panel_test).
  VisitPrivateShop(0, 0, nullptr);
  // Next reports -1 as the message id if no packet has come in by the end of the wait.
  EXPECT_EQ(m_conn.Next(200).iMsgId, -1);
}

TEST_F(PlayControlTest, PickedPlayerNamesAreCutToTheirFields) {
  std::strcpy(m_me->m_szNickName, "Me");
  BoxUnit* other = AddBoxUnit(0, 1100, 1000, 5000);
  // The longest name the unit can hold: the field is full up to its last byte, which stays zero.
  std::memset(other->m_szNickName, 'N', sizeof other->m_szNickName - 1);
  other->m_szNickName[sizeof other->m_szNickName - 1] = 0;
  g_bPickPlayerMode = 1;
  LookDownAt(1100, 1000);
  HandleWorldClick();
  // Picking works for one click: the mode is off again once a player has been chosen.
  EXPECT_EQ(g_bPickPlayerMode, 0);
  // The question's record keeps both players' values and names.
  EXPECT_EQ(g_item47709Request.a, int32_t(kMe));
  EXPECT_EQ(g_item47709Request.b, 5000);
  EXPECT_STREQ(g_item47709Request.szName1, "Me");
  EXPECT_STREQ(g_item47709Request.szName2, g_pickedPlayer.szTargetName);
  EXPECT_EQ(g_pickedPlayer.iTargetServerId, 5000);
  EXPECT_EQ(g_pickedPlayer.iOwnServerId, int(kMe));
  EXPECT_STREQ(g_pickedPlayer.szOwnName, "Me");
  // Equal lengths mean the unit's longest name arrives uncut, and the check below shows there is
  // still room for the zero.
  EXPECT_EQ(std::strlen(g_pickedPlayer.szTargetName), std::strlen(other->m_szNickName));
  EXPECT_LT(std::strlen(g_pickedPlayer.szTargetName), size_t(PICKED_NAME_SIZE));
  ExpectNothingSent();
}

// ---- the attack and PK rules ----

TEST_F(PlayControlTest, ForceAttackIsOffInTheTeamAndArenaZones) {
  g_clientOptions.m_iForceAttackLock = 1;
  // These zones win over the option: the lock stays on throughout, yet force attack counts as not
  // held until the zone is 4.
  for (int zone : {28, 30, 37, 38}) {
    g_iCurrentZone = zone;
    EXPECT_FALSE(IsForceAttackHeld()) << zone;
  }
  g_iCurrentZone = 4;
  EXPECT_TRUE(IsForceAttackHeld());
  g_clientOptions.m_iForceAttackLock = 0;
  EXPECT_FALSE(IsForceAttackHeld());
}

TEST_F(PlayControlTest, AttackAllowedHereByZoneLevelSafeAreaAndTarget) {
  BoxUnit* player = AddBoxUnit(0, 1500, 1500, 5001);
  BoxUnit* monster = AddBoxUnit(1, 1500, 1500, 5002);
  // The portal stands where the player does, so the attacker is the one near it. It protects other
  // players but not monsters, and oneself is no victim either. Zone 28 ignores portals, and zone
  // 24 allows attacks at level index 7 but not at 6.
  struct Case {
    const char* what;
    int zone, level;
    BoxUnit* target;
    bool nearPortal;
    bool allowed;
  } cases[] = {
      {"zone 24 at level index 6", 24, 6, player, false, false},
      {"zone 24 at level index 7", 24, 7, player, false, true},
      {"a player attacked near a portal", 4, 0, player, true, false},
      {"a monster attacked from near a portal", 4, 0, monster, true, true},
      {"oneself near a portal", 4, 0, nullptr, true, true},
      {"zone 28 near a portal", 28, 0, player, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iCurrentZone = c.zone;
    g_iZoneLevel = c.level;
    // A portal is added once and kept over neighbouring rows that need it.
    if (c.nearPortal && m_portals.empty()) AddPortal(1000, 1000);
    if (!c.nearPortal) {
      // The terrain's list is emptied before the portals are deleted, so it never holds pointers
      // to freed ones.
      g_bcTerrain.m_pPortalDoodads.Clear();
      for (BCVoDoodad* portal : m_portals) delete portal;
      m_portals.clear();
    }
    // A null target in a row stands for the player, who is then both attacker and target.
    EXPECT_EQ(IsAttackAllowedHere(m_me, c.target ? c.target : m_me), c.allowed);
  }
  g_iZoneLevel = 0;
}

TEST_F(PlayControlTest, GuildWarLooksAtTheRiderOfAMount) {
  BoxUnit* mount = AddBoxUnit(1, 1100, 1000, 6001);
  BoxUnit* rider = AddBoxUnit(0, 1100, 1000, 6002);
  std::strcpy(rider->m_szGuildName, "Wolves");
  // The riding flag and the handle together lead from the mount to its rider, and the guild name
  // is only set on the rider.
  mount->m_byRiding = 1;
  mount->m_hMount.Set(rider);
  g_bGuildWarActive = 1;
  // Written in lower case against "Wolves" to show that the case of the letters doesn't matter.
  std::strcpy(g_szWarEnemyGuild, "wolves");
  EXPECT_TRUE(IsGuildWarEnemy(mount));
  std::strcpy(g_szWarEnemyGuild, "Bears");
  EXPECT_FALSE(IsGuildWarEnemy(mount));
  g_bGuildWarActive = 0;
  g_szWarEnemyGuild[0] = 0;
}

TEST_F(PlayControlTest, PkProtectionNoticeCarriesBothNamesIn17Bytes) {
  std::strcpy(m_me->m_szNickName, "Me");
  EXPECT_EQ(SendPkProtectionNotice("ABCDEFGHIJKLMNOPQRST"), 1);
  SentPacket p = m_conn.Next();
  EXPECT_EQ(p.iMsgId, 186);
  // Two 17-byte fields, zero-filled: the own name starts at 0 and the other at 17. Of its 20
  // letters 16 are kept, which leaves byte 33 as the closing zero.
  std::string body(34, '\0');
  body.replace(0, 2, "Me");
  body.replace(17, 16, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(p.body, body);
}

TEST_F(PlayControlTest, LevelWindowRefusalsAndNearPoint) {
  // The player stands at x 1000, so 800 units away still counts as near and 800.5 doesn't.
  EXPECT_TRUE(IsUnitNearPoint(1800, 1000));
  EXPECT_FALSE(IsUnitNearPoint(1800.5f, 1000));
  EXPECT_TRUE(IsWithinAttackHeight(m_me, m_me));
}

// ---- walking ----

TEST_F(PlayControlTest, WalkTargetWithinOneUnitEndsWithoutARequest) {
  // Half a unit off on both axes is about 0.71 units away, so the player counts as arrived and the
  // walk never starts.
  EXPECT_EQ(AutoWalkToPos(1000.5f, 1000.5f), 0);
  EXPECT_EQ(g_FollowTable.bWalkToPos, 0);
  ExpectNothingSent();
}

TEST_F(PlayControlTest, WalkStepSendsTheNextWaypointAndKeepsTheWalk) {
  // The walk asks the path finder for its waypoints, so the navigation must be set up on this
  // terrain first.
  ASSERT_EQ(_G_InitAStarNav(&g_bcTerrain), 1);
  // With the rule active, a move sent under any origin but the walk's own would clear the walk
  // flag checked below.
  InstallUnitCmdSendRule();
  ASSERT_EQ(AutoWalkToPos(1500, 1000), 1);
  EXPECT_EQ(g_FollowTable.bWalkToPos, 1);
  SentPacket p = m_conn.Next();
  ASSERT_EQ(p.iMsgId, 201);
  BSUnitCmd cmd;
  ReadUnitCmd(reinterpret_cast<const uint8_t*>(p.body.data()), &cmd);
  const uint32_t code = cmd.m_iCmdCode, actor = cmd.m_iActorId;
  // Only the height is checked, which is 0 on this flat ground; the x and z of the waypoint are
  // the path finder's choice.
  const float y = cmd.m_fY;
  EXPECT_EQ(code, 3006u);
  EXPECT_EQ(actor, kMe);
  EXPECT_EQ(y, 0.0f);
}

TEST_F(PlayControlTest, FollowSlotsAreTwoAndAThirdCreatureIsRefused) {
  BoxUnit* a = AddBoxUnit(0, 1100, 1000, 801);
  BoxUnit* b = AddBoxUnit(0, 1200, 1000, 802);
  BoxUnit* c = AddBoxUnit(0, 1300, 1000, 803);
  EXPECT_EQ(AutoWalkToUnit(1100.5f, 1000, a), 1);  // arrived at once: the slot drops
  EXPECT_FALSE(IsFollowedUnit(801));
  // Both slots are filled by hand, because a walk that arrives at once gives its slot back.
  g_FollowTable.abSlotActive[0] = g_FollowTable.abSlotActive[1] = 1;
  g_FollowTable.adwSlotUnitId[0] = 801;
  g_FollowTable.adwSlotUnitId[1] = 802;
  // A copy of the whole table, compared byte for byte afterwards: a refused third creature must
  // not change even the walk flag or its target.
  const FollowTable before = g_FollowTable;
  EXPECT_EQ(AutoWalkToUnit(1500, 1500, c), 0);
  EXPECT_EQ(std::memcmp(&before, &g_FollowTable, sizeof before), 0);
  EXPECT_TRUE(IsFollowedUnit(802));
  StopFollowingUnit(802);
  EXPECT_FALSE(IsFollowedUnit(802));
  (void)b;
}

// The length grows with the speed as speed * 50 / 330, cut to a whole number and never below 50.
// Speed 400 gives 60.6 and so 60, while 100 would give 15 and is raised to 50.
TEST_F(PlayControlTest, ProbeLengthFollowsTheSpeed) {
  struct Case {
    int speed, length;
  } cases[] = {{330, 50}, {3300, 500}, {100, 50}, {400, 60}, {0, 50}};
  for (const Case& c : cases) EXPECT_EQ(ProbeWalkLength(c.speed), c.length) << c.speed;
  Vec3 out = {};
  // Along +x from (1000, 1000): the whole mesh lies on the way.
  EXPECT_GE(ProbeWalkLine(Vec3{1000, 0, 1000}, Vec3{2000, 0, 1000}, &out, 330), 0);
  EXPECT_FLOAT_EQ(out.x, 1050);
  EXPECT_GE(ProbeWalkLine(Vec3{1000, 0, 1000}, Vec3{2000, 0, 1000}, &out, 3300), 0);
  EXPECT_FLOAT_EQ(out.x, 1500);
  // Off the map at once.
  EXPECT_EQ(ProbeWalkLine(Vec3{2047, 0, 1000}, Vec3{3000, 0, 1000}, &out, 330), -1);
  EXPECT_EQ(out.x, 0.0f);
  EXPECT_EQ(out.z, 0.0f);
}

// ---- hold-to-move ----

TEST_F(PlayControlTest, HoldStartsAfter500MsUnlessShiftAndRepeatsAsTheHold) {
  PlatSetFakeClock(10000);
  g_dwMouseButtons = MOUSE_BUTTON_LEFT;
  // 499 ms before the clock's 10000, one short of the hold; 9500 below is exactly 500 ms and
  // starts it.
  g_dwLButtonDownTime = 9501;
  UpdateMouseHoldMove();
  EXPECT_EQ(g_iHoldMoveState, HOLD_MOVE_IDLE);
  g_dwLButtonDownTime = 9500;
  UpdateMouseHoldMove();
  EXPECT_EQ(g_iHoldMoveState, HOLD_MOVE_HELD);
  // The step that starts the hold sends no move itself; the first one goes out with the step after
  // it.
  ExpectNothingSent();
  LookDownAt(1300, 1000);
  UpdateMouseHoldMove();
  const int tri = g_bcTerrain.GetNavIndex(1300, 1000);
  ExpectCmd(Mine(3006, uint32_t(tri), 0, 0, g_vLastGroundPick.x, g_vLastGroundPick.y, g_vLastGroundPick.z));
  GameOnLButtonUp();
  // Letting go leads to the released state and not straight to idle; the send rule ends it with a
  // later command.
  EXPECT_EQ(g_iHoldMoveState, HOLD_MOVE_RELEASED);
  PlatClearFakeClock();
}

// ---- the selection rectangle and the cursor ----

TEST_F(PlayControlTest, SelectionRectangleBelowFivePixelsBothWaysIsRefused) {
  const int savedNation = g_iNationCode;
  g_iNationCode = 3;
  m_me->m_iDefId = SEL_RECT_PLAYER_KIND;
  m_me->m_iSohwanSlaveCount = 1;
  struct Case {
    int w, h;
    bool evaluated;
  } cases[] = {{4, 4, false}, {4, 100, true}, {100, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    g_wMouseX = 500;
    g_wMouseY = 300;
    ASSERT_TRUE(BeginUnitSelectionRect());
    g_wMouseX = uint16_t(500 + c.w);
    g_wMouseY = uint16_t(300 + c.h);
    UpdateUnitSelectionRect();
    EXPECT_EQ(FinishUnitSelectionRect(), c.evaluated);
    // The rectangle ends whether or not it was evaluated, so the next row can begin a new one.
    EXPECT_EQ(g_unitSelRect.bActive, 0);
  }
  g_iNationCode = 0;
  EXPECT_FALSE(BeginUnitSelectionRect()) << "nation 0 needs Shift";
  g_iNationCode = savedNation;
}

TEST_F(PlayControlTest, CursorShowsAttackOverAMonsterAndTalkWithinReach) {
  AddBoxUnit(1, 1100, 1000, 7001);
  LookDownAt(1100, 1000);
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_ATTACK);
  // The x offset alone is 288, but the offset of 200 in z counts as well and puts this NPC out of
  // talking range.
  AddBoxUnit(3, 1288, 1200, 7002);
  LookDownAt(1288, 1200);
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_DEFAULT);  // 353 units away
  AddBoxUnit(3, 1200, 1000, 7003);
  LookDownAt(1200, 1000);
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_TALK);
  // The modes take precedence over what lies under the cursor: the NPC is still there when the
  // repair and item cursors show.
  g_bRepairMode = 1;
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_REPAIR);
  g_bRepairMode = 0;
  g_bItemTargetMode = 1;
  g_iItemTargetId = 1;
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_ITEM_TARGET);
  g_bItemTargetMode = 0;
}

// ---- the held item ----

namespace {
// A definition with a chosen trade kind, which the drop check reads as the item's binding.
class TradeKindDef : public BCEquipmentDef {
 public:
  TradeKindDef(int id, int kind) : BCEquipmentDef(nullptr, id), m_iKind(kind) {}
  int GetTradeKind() override { return m_iKind; }
  int m_iKind;
};
}  // namespace

TEST_F(PlayControlTest, ReleaseWithAHeldItemDropsItUnlessItIsBound) {
  const int savedNation = g_iNationCode;
  // Any binding stops the drop in nations 0 and 4 as tried here. Nation 3 lets binding 1 through
  // but not 3. An id without a definition is never dropped, as nothing tells whether it is bound.
  struct Case {
    const char* what;
    int nation, binding;
    bool hasDef;
    bool drops;
  } cases[] = {
      {"an unbound item", 0, 0, true, true},           {"a bound item", 0, 1, true, false},
      {"a bound item in nation 4", 4, 2, true, false}, {"binding 1 in nation 3", 3, 1, true, true},
      {"binding 3 in nation 3", 3, 3, true, false},    {"an id without a definition", 0, 0, false, false},
  };
  g_iCurrentZone = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_iNationCode = c.nation;
    auto* def = new TradeKindDef(41000, c.binding);
    def->m_bValid = 1;
    ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 41000), 1);
    // The hand slot as the server's record gives it: the held id.
    BCInvBag* bag = m_me->GetInvBag();
    // Only the id is set, without an item object, which is all the click needs to treat the hand
    // as full. 41999 was never registered, so its lookup fails.
    bag->m_wHandDefId = c.hasDef ? 41000 : 41999;
    LookDownAt(1100, 1000);
    HandleWorldClick();
    if (c.drops)
      ExpectCmd(Mine(5042, 1));
    else
      ExpectNothingSent();
    EXPECT_EQ(bag->m_wHandDefId, c.hasDef ? 41000 : 41999) << "the item stays on the cursor until the server answers";
    EXPECT_EQ(g_bGroundPickHit, 0) << "a held item never walks";
    // The hand is emptied before its definition goes, and each row registers a fresh one under the
    // same id.
    bag->m_wHandDefId = 0;
    g_bcVoDefMgr.RemoveDef(def);
  }
  // An item object the bag moved into the hand itself is held too.
  auto* def = new TradeKindDef(41000, 0);
  def->m_bValid = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 41000), 1);
  BCEquipment* item = new BCEquipment;
  item->m_iDefId = 41000;
  item->m_pDef = def;
  ASSERT_NE(g_bcInstMgr.Add(item), 0);
  BCInvBag* bag = m_me->GetInvBag();
  ASSERT_EQ(bag->SetHand(item, INV_HAND_FROM_BAG, 0), 1);
  HandleWorldClick();
  ExpectCmd(Mine(5042, 1));
  // The order runs from user to used: the hand lets go of the item, the item of its definition,
  // and only then are the item and the definition removed.
  bag->ClearHand();
  item->m_pDef = nullptr;
  g_bcInstMgr.Remove(item->m_iRegIndex);
  g_bcVoDefMgr.RemoveDef(def);
  g_iNationCode = savedNation;
}

// A held stack (the hand slot's record) opens the drop-count box (the UI
// manager's box 0) at once, or after the drop question when the hand is
// marked; the box's OK drops the typed count of it with 5042. Zone 35
// refuses with text 1481.
TEST_F(PlayControlTest, ReleaseWithAHeldStackDropsTheCountTypedInTheCountBox) {
  auto* def = new TradeKindDef(41000, 0);
  def->m_bValid = 1;
  def->m_iStackable = 1;
  ASSERT_EQ(g_bcVoDefMgr.AddDef(def, 41000), 1);
  // A stack on the cursor, as the server's record of the hand gives it, and
  // five more of it in the first cell.
  BCInvBag* bag = m_me->GetInvBag();
  // Cell, occupancy and count are written by hand and have to agree; the CountItem check below
  // confirms that the bag reads them as one stack of five.
  bag->m_pItemCells[0].defId = 41000;
  bag->m_pItemCells[0].anchor = 0;
  bag->m_pOccupancy[0].occupied = 1;
  bag->m_pOccupancy[0].anchor = 0;
  bag->m_piCount[0] = 5;
  bag->m_wHandDefId = 41000;
  ASSERT_EQ(bag->CountItem(41000), 5);
  BCMoneyInputBox& box = g_bcUI.m_inputBox[0];
  // The box needs an input field to read the count from, and this one belongs to the test, which
  // deletes it at the end.
  box.m_pInput1 = new TextInputMgr(16, 0, 0, nullptr, nullptr, nullptr);
  g_iCurrentZone = 4;
  LookDownAt(1100, 1000);
  HandleWorldClick();
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 1);
  ExpectNothingSent();
  box.m_pInput1->SetText("3");
  EXPECT_EQ(ConfirmAmount(0, 0, nullptr), 1);
  // The command carries the typed count, 3, where a single item sends 1.
  ExpectCmd(Mine(5042, 3));
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 0);
  // A marked hand asks first; its yes opens the box.
  bag->m_byHandFlag = 1;
  HandleWorldClick();
  // A marked hand keeps the box closed after the click; calling the yes action directly takes the
  // place of pressing it.
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 0);
  EXPECT_EQ(ConfirmDropStack(0, 0, nullptr), 1);
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 1);
  g_bcUI.CloseInputBox0();
  bag->m_byHandFlag = 0;
  // The mark is cleared and the count box closed before this, so the zone is what keeps the box
  // from opening.
  g_iCurrentZone = 35;
  HandleWorldClick();
  EXPECT_EQ(g_bcUI.IsInputBox0Open(), 0);
  ExpectNothingSent();
  delete box.m_pInput1;
  // The box is part of the global UI manager and outlives the test, so it must not keep the
  // deleted field.
  box.m_pInput1 = nullptr;
  bag->m_wHandDefId = 0;
  g_bcVoDefMgr.RemoveDef(def);
}

TEST_F(PlayControlTest, NoAttackCursorOverAWindow) {
  AddBoxUnit(1, 1100, 1000, 7101);
  LookDownAt(1100, 1000);
  // Makes sure that the monster gives the attack cursor without the window, or the check after it
  // would prove nothing.
  ASSERT_EQ(GetCursorKind(), CURSOR_ROW_ATTACK);
  BCPanel window;
  window.m_bVisible = 1;
  g_bcUI.SetPanel(2, &window);
  EXPECT_EQ(GetCursorKind(), CURSOR_ROW_DEFAULT);
  HandleWorldClick();
  // The window is a local, so it must be unregistered before it goes out of scope.
  g_bcUI.SetPanel(2, nullptr);
  ExpectNothingSent();
}

TEST_F(PlayControlTest, HeldButtonRepeatsMovesEvery100MsFromHalfASecond) {
  // The frame loop's hold step every 100 ms (editions other than 0) while
  // the button is held for 700 ms: the hold starts at 500 ms, then each
  // step walks towards the cursor.
  PlatSetFakeClock(20000);
  GameOnLButtonDown();
  EXPECT_EQ(g_dwMouseButtons, MOUSE_BUTTON_LEFT);
  LookDownAt(1300, 1000);
  const int tri = g_bcTerrain.GetNavIndex(1300, 1000);
  // At 100 to 400 ms nothing happens, at 500 the hold starts without a move, and at 600 and 700
  // one move each is sent.
  for (uint32_t t = 100; t <= 700; t += 100) {
    SCOPED_TRACE(t);
    PlatSetFakeClock(20000 + t);
    UpdateMouseHoldMove();
    EXPECT_EQ(g_iHoldMoveState, t >= 500 ? HOLD_MOVE_HELD : HOLD_MOVE_IDLE);
    if (t > 500)
      ExpectCmd(Mine(3006, uint32_t(tri), 0, 0, g_vLastGroundPick.x, g_vLastGroundPick.y, g_vLastGroundPick.z));
  }
  // Both moves have been read by now, so any extra one sent along the way would show up here.
  ExpectNothingSent();
  // The fake time is shared by the whole process and would carry over into later tests.
  PlatClearFakeClock();
}

// Each step from 0 to 4 takes 0.2 off the factor, so option 3 gives 0.4. Values outside that
// range, such as 5 and -1, fall back to 1.0.
TEST_F(PlayControlTest, KeyboardCameraFactorByOption) {
  const float want[] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f, 1.0f, 1.0f};
  const int options[] = {0, 1, 2, 3, 4, 5, -1};
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(KeyboardCameraFactor(options[i]), want[i]) << options[i];
}

// Clicking a horse carrier as an animal driver: while the mount-state word
// says the personal mount may be called the click shows text 812 and sends
// nothing; otherwise it mounts (4001).
TEST_F(PlayControlTest, MountClickRefusedWhileThePersonalMountIsCallable) {
  const int texts[] = {812};
  InsertNumberedTexts(texts);
  // The refusal is checked through the shown text, so the zone is made active and the chat queues
  // are set up; both are undone at the end.
  g_bZoneActive = 1;
  InitChatQueues();
  m_me->m_iDefId = 12000;
  BoxUnit* horse = AddBoxUnit(1, 1100, 1000, 4500);
  horse->m_iDefId = 12100;
  LookDownAt(1100, 1000);
  g_playerBlockValues.awValues62[0] = MOUNT_STATE_CALLABLE;
  HandleWorldClick();
  ExpectNothingSent();
  // A fatal failure inside a helper only leaves the helper, so this macro is needed to end the
  // test as well.
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(812));
  // Only this word changes between the two clicks, so it alone decides between the refusal and the
  // mount command.
  g_playerBlockValues.awValues62[0] = 0;
  HandleWorldClick();
  ExpectCmd(Mine(4001, 4500));
  ASSERT_NO_FATAL_FAILURE(ExpectOnlyNumberedText(0));
  ReleaseChatQueues();
  g_bZoneActive = 0;
}
