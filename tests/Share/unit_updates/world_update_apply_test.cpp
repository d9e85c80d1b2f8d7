// A decoded world update made real on a small registry: who appears, who
// becomes the player, what the server may not make, links, events, ground
// objects, chat lines and the unit hand-offs.
#include "Share/unit_updates/world_update_apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "engine/scene/camera.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "net/world_update_queue.h"
#include "objects/equipment_pool.h"
#include "objects/object_resources.h"
#include "platform/system/little_endian.h"
#include "rules/tables/inv_bag.h"
#include "support/error_logs.h"
#include "support/world_update_cases.h"
#include "windows/inventory/hot_slot_state.h"
#include "windows/social/chat_input.h"

namespace {

constexpr int PLAYER_DEF = 13001;
constexpr int MONSTER_DEF = 16001;
constexpr int ITEM_DEF = 40001;
constexpr int BODY_DEF = 30001;

class WorldUpdateApplyTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    AddUnit(PLAYER_DEF, player);
    UnitRecordSpec monster;
    monster.kind = 1;
    monster.hp = 50;
    AddUnit(MONSTER_DEF, monster);
    AddEquipment(ITEM_DEF, EquipmentRecordSpec{});
    AddEquipment(int(DEF_ID_MONEY), EquipmentRecordSpec{});
    AddBodyCompo(BODY_DEF, BodyCompoRecordSpec{});
    ASSERT_EQ(OpenDefs(), 1);
    ASSERT_EQ(InitUnitPool(16, 16), 1);
    InitEquipmentPool(16, 16);
    InitMoneyPool(16, 16);
    InstallWorldUpdateApplyHooks();
    InitChatQueues();
    g_iServerTick = 0;
  }
  void TearDown() override {
    g_worldUpdateApplyHooks = {};
    g_bcWorldUpdateQueue.Release();
    UnitWorldTest::TearDown();
    FreeUnitPool();
    FreeEquipmentPool();
    FreeMoneyPool();
  }
  static BSUnitUpdate Record(int serverId, int defId = 0, uint32_t code = 0) {
    BSUnitUpdate r;
    r.m_iServerId = serverId;
    r.m_iDefId = defId;
    r.m_cmd.m_iCmdCode = code;
    r.m_cmd.m_iActorId = uint32_t(serverId);
    return r;
  }
  static void Apply(const std::vector<BSUnitUpdate>& records) {
    BSWorldUpdate u;
    u.records = records;
    ApplyWorldUpdate(u);
  }
  static BCVoUnit* UnitOf(int serverId) {
    BCVoObject* o = g_bcInstMgr.FindByServerId(serverId);
    return o ? o->AsUnit() : nullptr;
  }
};

// The entering update, as the server's builder writes it, through the
// queue: the player's unit appears as player and camera focus.
TEST_F(WorldUpdateApplyTest, TheEnteringUpdateMakesThePlayersUnit) {
  g_bcWorldUpdateQueue.Init();
  std::vector<uint8_t> body = WorldUpdateCase("entering");
  ASSERT_EQ(g_bcWorldUpdateQueue.PushUpdate(body.data(), int(body.size())), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_iServerTick, 1000u);
  BCVoUnit* unit = UnitOf(5001);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_iDefId, PLAYER_DEF);
  // At the command's point, in the world and on the per-tick list.
  EXPECT_EQ(unit->m_vPos.x, 1000.0f);
  EXPECT_EQ(unit->m_vPos.z, 1200.0f);
  EXPECT_EQ(unit->m_bInWorld, 1);
  EXPECT_NE(unit->GetUpdateEntry(), nullptr);
  EXPECT_EQ(g_bcMyUnit.GetUnit(), unit);
  EXPECT_EQ(g_bcControlUnitSel.GetFocusUnit(), unit);
  EXPECT_FLOAT_EQ(g_bcCamera.m_vTarget.y, unit->m_vPos.y + GetCameraTargetHeight(PLAYER_DEF, 0, 0));
  // Its player data has both bags, so the player block's bag lists land.
  ASSERT_NE(unit->GetInvBag(), nullptr);
  EXPECT_TRUE(unit->GetInvBag()->HasArrays());
  EXPECT_EQ(unit->GetInvBag()->GetCellCount(), 8 * 18);
  ASSERT_NE(unit->GetInvBag3(), nullptr);
  EXPECT_EQ(unit->GetInvBag3()->GetCellCount(), 8 * 3);
  // A second update names no new unit and keeps the player.
  body = TickWorldUpdate(1001);
  ASSERT_EQ(g_bcWorldUpdateQueue.PushUpdate(body.data(), int(body.size())), 1);
  ASSERT_EQ(g_bcWorldUpdateQueue.ProcessNext(), 1);
  EXPECT_EQ(g_bcMyUnit.GetUnit(), unit);
}

// Records make units only, ground entries items, money and body parts;
// unknown definitions, other kinds and server ids of the other table are
// refused, each logged once however often it comes.
TEST_F(WorldUpdateApplyTest, WhatTheServerMayMake) {
  struct {
    const char* what;
    int serverId;
    int defId;
    bool made;
  } records[] = {
      {"a unit", 100, PLAYER_DEF, true},
      {"an item", 101, ITEM_DEF, false},
      {"a body part", 102, BODY_DEF, false},
      {"no definition", 103, 19999, false},
      {"a unit in the item table", 200000, PLAYER_DEF, false},
  };
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<BSUnitUpdate> list;
    for (auto& c : records) list.push_back(Record(c.serverId, c.defId, 1001));
    Apply(list);
    for (auto& c : records) EXPECT_EQ(g_bcInstMgr.FindByServerId(c.serverId) != nullptr, c.made) << c.what;
  }
  std::vector<std::string> logs = ReadErrorLogs();
  auto count = [&](const std::string& text) {
    int n = 0;
    for (auto& l : logs) n += l.find(text) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count("may not be made here]"), 2);
  EXPECT_EQ(count("Error[no definition 19999]"), 1);
  EXPECT_EQ(count("Error[server id 200000 of definition 13001 out of range]"), 1);

  RemoveErrorLogs();
  BSWorldUpdate u;
  BSGroundEntry money{200001, int(DEF_ID_MONEY), 10, 20, -1, 1234, 5};
  BSGroundEntry item{200002, ITEM_DEF, 10, 20, -1, 0, 6};
  BSGroundEntry unit{200003, PLAYER_DEF, 10, 20, -1, 0, 0};
  BSGroundEntry lowId{104, ITEM_DEF, 10, 20, -1, 0, 0};
  u.ground = {money, item, unit, lowId};
  ApplyWorldUpdate(u);
  BCVoObject* m = g_bcInstMgr.FindByServerId(200001);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetMoney(), 1234);
  EXPECT_EQ(m->GetItemValueL(), 5);
  BCVoObject* i = g_bcInstMgr.FindByServerId(200002);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->GetItemByte(), 1) << "value 1 of 0";
  EXPECT_EQ(i->GetItemValueL(), 6);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(200003), nullptr);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(104), nullptr);
  EXPECT_TRUE(ErrorLogged("Error[definition 13001 may not be made here]"));
  EXPECT_TRUE(ErrorLogged("Error[server id 104 of definition 40001 out of range]"));
}

// A server naming thousands of unknown definitions writes the connection's
// capped lines and one summary at its close, not a file per id.
TEST_F(WorldUpdateApplyTest, RefusedIdsGoThroughTheCappedFaultLog) {
  int serverId = 1000;
  for (int update = 0; update < 400; ++update) {
    std::vector<BSUnitUpdate> list;
    for (int i = 0; i < 50; ++i, ++serverId) list.push_back(Record(serverId, 20000 + serverId, 1001));
    Apply(list);
  }
  EXPECT_EQ(ReadErrorLogs().size(), size_t(SERVER_FAULT_LINES_MAX)) << JoinedErrorLogs();
  EXPECT_TRUE(ErrorLogged("Error[no definition 21000]"));
  EXPECT_EQ(g_bcMsgThread.GetServerFaultCount(SERVER_FAULT_REFUSED), 20000u);
  g_bcMsgThread.Close();
  std::vector<std::string> logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), size_t(SERVER_FAULT_LINES_MAX) + 1);
  EXPECT_NE(logs.back().find("refused 20000"), std::string::npos) << logs.back();
  EXPECT_NE(logs.back().find("refused[200]x20000"), std::string::npos) << logs.back();
}

TEST_F(WorldUpdateApplyTest, LinksJoinTwoDifferentUnitsOnly) {
  BCVoUnit* rider = MakeUnit(PLAYER_DEF);
  rider->m_iServerId = 50;
  rider->m_fAngle = 0.0f;
  // Re-register the id through the registry's own path.
  g_bcInstMgr.Remove(rider->m_iRegIndex);
  rider = nullptr;
  Apply({Record(50, PLAYER_DEF, 1001)});
  rider = UnitOf(50);
  ASSERT_NE(rider, nullptr);
  BSWorldUpdate items;
  items.ground = {BSGroundEntry{200010, ITEM_DEF, 0, 0, -1, 0, 0}};
  ApplyWorldUpdate(items);

  BSUnitUpdate toSelf = Record(60, MONSTER_DEF, 1001);
  toSelf.m_iRiderId = 60;
  BSUnitUpdate toItem = Record(61, MONSTER_DEF, 1001);
  toItem.m_iRiderId = 200010;
  // The carrier is not a monster, which would face a random way after the links.
  BSUnitUpdate carrier = Record(62, PLAYER_DEF, 1001);
  carrier.m_iRiderId = 50;
  Apply({toSelf, toItem, carrier});
  EXPECT_EQ(UnitOf(60)->HasCompanion(), 0);
  EXPECT_EQ(UnitOf(61)->HasCompanion(), 0);
  EXPECT_EQ(UnitOf(62)->HasCompanion(), 1);
  EXPECT_EQ(rider->GetMount(), UnitOf(62));
  EXPECT_EQ(rider->IsRiding(), 1);
  EXPECT_FLOAT_EQ(rider->m_fAngle, UnitOf(62)->m_fAngle);

  BSUnitUpdate mountSelf = Record(63, MONSTER_DEF, 1001);
  mountSelf.m_iMountId = 63;
  Apply({mountSelf});
  EXPECT_EQ(UnitOf(63)->GetMount(), nullptr);
  EXPECT_EQ(UnitOf(63)->IsRiding(), 0);
}

TEST_F(WorldUpdateApplyTest, EventsLeaveAndMoveAndNewMonstersAreServerPlaced) {
  Apply({Record(70, MONSTER_DEF, 1001), Record(71, PLAYER_DEF, 1001)});
  BCVoUnit* monster = UnitOf(70);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->m_bPlaced, 1);
  EXPECT_GE(monster->m_fAngle, 0.0f);
  EXPECT_LT(monster->m_fAngle, 6.2832f);

  BSUnitUpdate move = Record(71);
  move.m_byEventType = UPD_EVENT_GROUND_POS;
  float x = 123.5f, z = 456.25f;
  std::memcpy(&move.m_dwEventA, &x, 4);
  std::memcpy(&move.m_dwEventB, &z, 4);
  BSUnitUpdate leave = Record(0);
  leave.m_byEventType = UPD_EVENT_LEAVE_A;
  leave.m_dwEventA = 70;
  Apply({move, leave});
  EXPECT_EQ(UnitOf(71)->m_updCur.m_vServerPos.x, 123.5f);
  EXPECT_EQ(UnitOf(71)->m_updCur.m_vServerPos.z, 456.25f);
  EXPECT_EQ(monster->m_byState, VO_STATE_GONE);
  EXPECT_EQ(UnitOf(70), nullptr);
  // A record of an unknown id without a definition makes nothing.
  Apply({Record(72, 0, 1001)});
  EXPECT_EQ(g_bcInstMgr.FindByServerId(72), nullptr);
}

// 3002 places a unit it finds, or makes it and places it as made.
TEST_F(WorldUpdateApplyTest, AppearAtAPlaceMakesOrMovesTheUnit) {
  BSUnitUpdate r = Record(75, PLAYER_DEF, 3002);
  r.m_cmd.m_fX = 300.0f;
  r.m_cmd.m_fZ = 400.0f;
  r.m_cmd.m_iParam1 = uint32_t(-1);
  Apply({r});
  BCVoUnit* unit = UnitOf(75);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->m_vPos.x, 300.0f);
  EXPECT_EQ(unit->m_vPos.z, 400.0f);
  EXPECT_EQ(unit->m_bPlaced, 1);
  EXPECT_NE(unit->GetUpdateEntry(), nullptr);
  r.m_cmd.m_fX = 310.0f;
  Apply({r});
  EXPECT_EQ(UnitOf(75), unit) << "found again, not made twice";
  EXPECT_EQ(unit->m_vPos.x, 310.0f);
}

// An appear (3001 or 3005) of a unit still registered makes no second unit:
// the one unit moves to the new point and takes the record; the player
// block naming it keeps it the player's unit.
TEST_F(WorldUpdateApplyTest, ARepeatedAppearMovesTheUnitItHolds) {
  for (uint32_t code : {3001u, 3005u}) {
    SCOPED_TRACE(code);
    const int id = int(code) % 100 + 80;
    BSWorldUpdate u;
    u.iPlayerServerId = id;
    BSUnitUpdate r = Record(id, PLAYER_DEF, code);
    r.m_cmd.m_fX = 300.0f;
    r.m_cmd.m_fZ = 400.0f;
    r.m_cmd.m_iParam1 = uint32_t(-1);
    u.records = {r};
    ApplyWorldUpdate(u);
    BCVoUnit* unit = UnitOf(id);
    ASSERT_NE(unit, nullptr);
    const int units = g_bcInstMgr.GetUnitCount();
    r.m_cmd.m_fX = 320.0f;
    r.m_cmd.m_fZ = 410.0f;
    r.m_dwFlags |= UPD_F_NAME;
    std::strcpy(r.m_szName, "Again");
    u.records = {r};
    ApplyWorldUpdate(u);
    EXPECT_EQ(g_bcInstMgr.GetUnitCount(), units) << "no second unit";
    EXPECT_EQ(UnitOf(id), unit);
    EXPECT_EQ(unit->m_vPos.x, 320.0f);
    EXPECT_EQ(unit->m_vPos.z, 410.0f);
    EXPECT_EQ(unit->m_bInWorld, 1);
    EXPECT_STREQ(unit->GetNickName(), "Again");
    EXPECT_EQ(g_bcMyUnit.GetUnit(), unit);
  }
}

// A unit that appears twice without leaving and then leaves gives back all
// it took: once the delayed removal has run the registry holds what it held
// before, and no second object under the same server id stays behind (the
// asan build sees any object lost or freed twice on the way).
TEST_F(WorldUpdateApplyTest, AUnitThatAppearsTwiceAndLeavesLeavesTheRegistryAsItWas) {
  for (uint32_t code : {3001u, 3005u}) {
    SCOPED_TRACE(code);
    const int id = int(code) % 100 + 90;
    const int units = g_bcInstMgr.GetUnitCount();
    const int objects = g_bcInstMgr.GetObjectCount();
    BSUnitUpdate r = Record(id, PLAYER_DEF, code);
    r.m_cmd.m_fX = 300.0f;
    r.m_cmd.m_fZ = 400.0f;
    r.m_cmd.m_iParam1 = uint32_t(-1);
    Apply({r});
    r.m_cmd.m_fX = 330.0f;
    Apply({r});
    ASSERT_NE(UnitOf(id), nullptr);
    EXPECT_EQ(g_bcInstMgr.GetUnitCount(), units + 1);
    BSUnitUpdate leave = Record(0);
    leave.m_byEventType = UPD_EVENT_LEAVE_A;
    leave.m_dwEventA = uint32_t(id);
    Apply({leave});
    EXPECT_EQ(g_bcInstMgr.FindByServerId(id), nullptr);
    g_iClientTick += INST_REMOVE_DELAY_UNIT + 1;
    g_bcDelayedCallList.Run();
    g_bcDelayedCallList.Run();
    EXPECT_EQ(g_bcInstMgr.GetUnitCount(), units);
    EXPECT_EQ(g_bcInstMgr.GetObjectCount(), objects);
    EXPECT_EQ(g_bcInstMgr.FindByServerId(id), nullptr);
  }
}

TEST_F(WorldUpdateApplyTest, AnAppearanceEntryNamingNoRecordIsSkipped) {
  BSWorldUpdate u;
  u.records = {Record(80, PLAYER_DEF, 1001)};
  BSAppearEntry good, bad;
  good.wRecordIndex = 0;
  bad.wRecordIndex = 1;
  u.appear = {good, bad};
  ApplyWorldUpdate(u);
  EXPECT_NE(UnitOf(80), nullptr);
  EXPECT_TRUE(ErrorLogged("Error[appearance entry of record 1 of 1]"));
}

TEST_F(WorldUpdateApplyTest, ChatLinesGoToTheChatUnlessTurnedOff) {
  BSWorldUpdate u;
  BSUpdateChatLine line;
  std::strcpy(line.szName, "Bo");
  std::strcpy(line.szText, "hi there");
  line.iFlag = 1;
  u.chat = {line};
  ApplyWorldUpdate(u);
  ASSERT_EQ(g_bcChatQueue.GetCount(), 1);
  const ChatLine* c = g_bcChatQueue.GetNewest();
  EXPECT_STREQ(c->szText, "Bo: hi there");
  EXPECT_STREQ(c->szSender, "Bo");
  EXPECT_EQ(c->dwColour, UPDATE_CHAT_COLOUR);
  EXPECT_EQ(c->iKind, UPDATE_CHAT_KIND);
  EXPECT_EQ(c->byFlag, 1);

  g_clientOptions.m_iChatOption4 = 1;
  g_iChatChannel = 1;
  ApplyWorldUpdate(u);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 1);
  g_iChatChannel = 3;
  ApplyWorldUpdate(u);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 2);
  g_clientOptions.m_iChatOption4 = 0;
}

// A banned name's line becomes one system notice naming it, or nothing at
// all when the player turned those notices off.
TEST_F(WorldUpdateApplyTest, ABannedNamesLineBecomesANotice) {
  g_netDrainHooks.pfnIsChatBanned = [](const char* name) { return std::strcmp(name, "Bo") == 0 ? 1 : 0; };
  g_bcTextList.Init(2000);
  g_bcTextList.Insert(1494, "'");
  g_bcTextList.Insert(1495, "' ");
  g_bcTextList.Insert(127, "is ignored");
  g_bZoneActive = 1;
  BSWorldUpdate u;
  BSUpdateChatLine banned, other;
  std::strcpy(banned.szName, "Bo");
  std::strcpy(banned.szText, "spam");
  std::strcpy(other.szName, "Al");
  std::strcpy(other.szText, "hello");
  u.chat = {banned, other};
  ApplyWorldUpdate(u);
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "'Bo' is ignored.");
  ASSERT_EQ(g_bcChatQueue.GetCount(), 1);
  EXPECT_STREQ(g_bcChatQueue.GetNewest()->szText, "Al: hello");
  g_clientOptions.m_iChatOption5 = 1;
  ApplyWorldUpdate(u);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), 1);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 2);
  g_clientOptions.m_iChatOption5 = 0;
  g_bZoneActive = 0;
  g_netDrainHooks = NetDrainHooks{};
}

TEST_F(WorldUpdateApplyTest, HandOffsReachTheirUnit) {
  Apply({Record(90, PLAYER_DEF, 1001)});
  BCVoUnit* unit = UnitOf(90);
  ASSERT_NE(unit, nullptr);
  uint8_t skills[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ApplyUnitSkillList(90, 2, skills);
  ASSERT_EQ(unit->m_bySkillCount, 2);
  EXPECT_EQ(std::memcmp(unit->m_pSkills, skills, 12), 0);
  EXPECT_EQ(unit->IsSkillListChanged(), 1);
  ApplyUnitSkillList(90, 0, nullptr);
  EXPECT_EQ(unit->m_bySkillCount, 0);
  EXPECT_EQ(unit->m_pSkills, nullptr);
  std::vector<uint8_t> states(80, 0x44);
  ApplyUnitStateEntries(90, 2, states.data());
  EXPECT_EQ(unit->m_wQuestCount, 2);
  EXPECT_EQ(unit->m_pQuests[79], 0x44);
  // An id that names no unit changes nothing.
  ApplyUnitSkillList(91, 2, skills);
  ApplyUnitStateEntries(91, 2, states.data());
  // The hot-slot block goes to the player's hot-slot data whole.
  uint8_t hot[UPD_HOT_SLOT_BLOCK_SIZE];
  for (int i = 0; i < UPD_HOT_SLOT_BLOCK_SIZE; ++i) hot[i] = uint8_t(17 + i);
  ApplyHotSlotBlock(hot);
  EXPECT_EQ(std::memcmp(g_hotSlotBlock, hot, sizeof hot), 0);
}

// ---- the refresh of the changed units against the refresh of every unit ----

// One world update of a burst: its records and appearance entries.
struct BurstMessage {
  std::vector<BSUnitUpdate> records;
  std::vector<BSAppearEntry> appear;
};

BSUnitUpdate StatusRecord(int serverId, uint32_t status) {
  BSUnitUpdate r;
  r.m_iServerId = serverId;
  r.m_dwFlags = UPD_F_SERVER_ID32 | UPD_F_VALUE_D;
  r.m_dwValueD = status;
  return r;
}

BSUnitUpdate PkRecord(int serverId, int pk) {
  BSUnitUpdate r;
  r.m_iServerId = serverId;
  r.m_dwFlags = UPD_F_SERVER_ID32 | UPD_F_DISPLAY_WORD;
  r.m_wDisplayWord = uint16_t(pk);
  return r;
}

BSUnitUpdate CmdRecord(int serverId, uint32_t tick, uint32_t code) {
  BSUnitUpdate r;
  r.m_iServerId = serverId;
  r.m_dwFlags = UPD_F_SERVER_ID32 | UPD_F_COMMAND;
  r.m_cmd.m_iServerTick = tick;
  r.m_cmd.m_iCmdCode = code;
  r.m_cmd.m_iActorId = uint32_t(serverId);
  return r;
}

// The first value set of equipment slot 0 (and the second).
BSUnitUpdate ValueRecord(int serverId, uint16_t first, uint16_t second) {
  BSUnitUpdate r;
  r.m_iServerId = serverId;
  r.m_dwFlags = UPD_F_SERVER_ID32 | UPD_F_APPEAR_1 | UPD_F_APPEAR_2;
  std::fill(&r.m_awBody[0][0], &r.m_awBody[0][0] + 2 * UNIT_UPDATE_BODY_SLOTS, uint16_t(0));
  std::fill(&r.m_awEquip[0][0], &r.m_awEquip[0][0] + 2 * UNIT_UPDATE_EQUIP_SLOTS, uint16_t(0));
  r.m_awEquip[0][0] = first;
  r.m_awEquip[1][0] = second;
  return r;
}

BSUnitUpdate LeaveRecord(int serverId) {
  BSUnitUpdate r;
  r.m_byEventType = UPD_EVENT_LEAVE_A;
  r.m_dwEventA = uint32_t(serverId);
  return r;
}

// An appearance entry for the message's record at index: the item in
// equipment slot 0.
BSAppearEntry WearEntry(uint16_t index, int itemDef) {
  BSAppearEntry e;
  e.wRecordIndex = index;
  StoreU16(e.abyRaw, index);
  StoreU16(e.abyRaw + 2 + 2 * UNIT_UPDATE_BODY_SLOTS, uint16_t(itemDef));
  return e;
}

// Every live object of the registry in slot order, with what the refresh
// sets: a unit's command, SP, PK count, status word, worn items, value sets
// and pending flag; an item's values.
std::vector<std::string> RegistryState() {
  std::vector<std::string> out;
  for (int index = 0; index <= INST_LAST_INDEX; ++index) {
    BCVoObject* o = g_bcInstMgr.Get(index);
    if (o == nullptr) continue;
    std::string s =
        std::to_string(index) + " id " + std::to_string(o->m_iServerId) + " def " + std::to_string(o->m_iDefId) + ":";
    if (BCVoUnit* u = o->AsUnit()) {
      for (long v : {long(u->m_cmd.m_iCmdCode), long(u->m_updTaken.m_cmd.m_iServerTick), long(u->m_iSP),
                     long(u->m_sPkProtectCount), long(u->m_dwStatus1), long(u->m_iWornTotal),
                     long(u->m_updCur.m_bApplyPending), long(u->m_vPos.x), long(u->m_vPos.z)})
        s += ' ' + std::to_string(v);
      for (int slot = 0; slot < UNIT_EQUIP_SLOTS; ++slot) {
        BCEquipment* item = u->m_hEquip[slot].GetEquipment();
        s += " e" + std::to_string(item ? item->m_iDefId : 0);
      }
      for (int slot = 0; slot < UNIT_WORN_SLOTS; ++slot)
        s += ' ' + std::to_string(u->m_updCur.m_awValueSet1[slot]) + '/' +
             std::to_string(u->m_updCur.m_awValueSet2[slot]);
    } else {
      for (int v : {o->GetItemValue1(), o->GetItemValue2(), o->GetItemValue4(), o->GetItemValue5(), o->GetGrade()})
        s += ' ' + std::to_string(v);
    }
    out.push_back(s);
  }
  return out;
}

// The entry of the object with the server id, or "" when none is live.
std::string StateOfId(const std::vector<std::string>& state, int serverId) {
  const std::string key = " id " + std::to_string(serverId) + " ";
  for (const std::string& s : state)
    if (s.find(key) != std::string::npos) return s;
  return "";
}

enum class BurstRefresh { kEveryUnit, kChanged };

class BurstRefreshTest : public WorldUpdateApplyTest {
 protected:
  static constexpr int kFirstId = 70, kUnits = 6;
  // A fresh registry of kUnits monsters (ids 70..75), the burst's messages
  // each followed by the refresh; unit 71 changes its SP and PK count on its
  // own after every message, as the client's rules do between updates.
  // Answers the registry after the first refresh (start) and at the end.
  std::vector<std::string> Run(const std::vector<BurstMessage>& messages, BurstRefresh refresh,
                               std::vector<std::string>* start) {
    // The same slots in the same order for every run.
    g_bcDelayedCallList.Clear();
    g_bcInstMgr.ClearAll();
    g_bcInstMgr.Release();
    EXPECT_EQ(g_bcInstMgr.Init(), 1);
    FreeUnitPool();
    FreeEquipmentPool();
    EXPECT_EQ(InitUnitPool(16, 16), 1);
    InitEquipmentPool(16, 16);
    std::srand(7);
    g_iServerTick = 1;
    std::vector<BSUnitUpdate> made;
    for (int i = 0; i < kUnits; ++i) made.push_back(Record(kFirstId + i, MONSTER_DEF, UNIT_CMD_IDLE));
    made.push_back(PkRecord(kFirstId + 1, 4));  // the PK count the refresh keeps
    Apply(made);
    g_bcInstMgr.RefreshAll();
    if (start) *start = RegistryState();
    for (const BurstMessage& m : messages) {
      ++g_iServerTick;
      BSWorldUpdate u;
      u.dwServerTick = g_iServerTick;
      u.records = m.records;
      u.appear = m.appear;
      ApplyWorldUpdate(u);
      if (BCVoUnit* own = UnitOf(kFirstId + 1)) {
        own->AddSP(3);
        own->AddPkCount(1);
      }
      if (refresh == BurstRefresh::kEveryUnit)
        g_bcInstMgr.RefreshAll();
      else
        g_bcInstMgr.RefreshChanged();
    }
    return RegistryState();
  }
};

// After every burst the changed refresh leaves the registry as the refresh
// of every unit does: the same objects in the same slots, each field the
// refresh sets the same. Each case names the units its burst changes, so a
// changed unit that the refresh skipped shows as a difference or as a unit
// left as it started.
TEST_F(BurstRefreshTest, TheChangedRefreshLeavesWhatTheWholeRefreshDoes) {
  const struct {
    const char* name;
    std::vector<BurstMessage> messages;
    std::vector<int> changed;  // server ids whose entry differs from the start
  } cases[] = {
      {"no update at all", {{}, {}, {}}, {}},
      {"a unit updated twice in one message",
       {{{StatusRecord(72, 0x24), PkRecord(72, 5), StatusRecord(72, 0x30)}, {}}},
       {72}},
      {"a command, then a later one",
       {{{CmdRecord(74, 5, UNIT_CMD_REST)}, {}}, {{CmdRecord(74, 6, UNIT_CMD_IDLE), StatusRecord(70, 0x8)}, {}}},
       {70, 74}},
      {"a unit removed after an update",
       {{{StatusRecord(73, 0x11), LeaveRecord(73)}, {}}, {{StatusRecord(74, 0x12)}, {}}},
       {73, 74}},
      {"a unit added",
       {{{Record(90, MONSTER_DEF, UNIT_CMD_IDLE), StatusRecord(90, 0x4), PkRecord(75, 2)}, {}}},
       {90, 75}},
      {"an item worn, then given its values",
       {{{StatusRecord(72, 0x1)}, {WearEntry(0, ITEM_DEF)}}, {{ValueRecord(72, 250, 120)}, {}}, {{}, {}}},
       {72}},
      {"the last unit and the first in one message, in that order",
       {{{PkRecord(75, 7), PkRecord(70, 9)}, {}}},
       {70, 75}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> start;
    const std::vector<std::string> whole = Run(c.messages, BurstRefresh::kEveryUnit, &start);
    const std::vector<std::string> changed = Run(c.messages, BurstRefresh::kChanged, nullptr);
    EXPECT_EQ(changed, whole);
    for (int id : c.changed) EXPECT_NE(StateOfId(whole, id), StateOfId(start, id)) << "unit " << id;
    // The unit that changes its own PK count is put back by either refresh.
    EXPECT_NE(StateOfId(start, kFirstId + 1).find(" 4 "), std::string::npos);
    EXPECT_EQ(StateOfId(changed, kFirstId + 1), StateOfId(start, kFirstId + 1));
  }
  // The item of the worn case is on its unit with the server's values.
  Run(cases[5].messages, BurstRefresh::kChanged, nullptr);
  BCVoUnit* wearer = UnitOf(72);
  ASSERT_NE(wearer, nullptr);
  BCEquipment* item = wearer->m_hEquip[0].GetEquipment();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_iDefId, ITEM_DEF);
  EXPECT_EQ(item->GetItemValue1(), 250);
  EXPECT_EQ(item->GetItemValue2(), 120);
}

// A unit whose pending data changed is refreshed by the next changed
// refresh even when nothing else in the registry changed, and a marked
// unit further on in the registry than the others is not left out.
TEST_F(BurstRefreshTest, EveryChangedUnitIsRefreshed) {
  Run({}, BurstRefresh::kChanged, nullptr);
  for (int id = kFirstId; id < kFirstId + kUnits; ++id) {
    BSWorldUpdate u;
    u.records = {StatusRecord(id, uint32_t(id))};
    ApplyWorldUpdate(u);
    g_bcInstMgr.RefreshChanged();
    for (int other = kFirstId; other < kFirstId + kUnits; ++other)
      EXPECT_EQ(UnitOf(other)->m_dwStatus1, other <= id ? uint32_t(other) : 0u) << id << " " << other;
  }
}

}  // namespace
