// The player's own block of a world update, as the test server's builder
// writes it: what each kind of section leaves in the unit and the records,
// the version check, the text of the timed state, the rain, and blocks cut
// at every length or carrying counts beyond their records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Share/unit_fixture.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "Share/unit_updates/unit_pool.h"
#include "Share/unit_updates/zone_unit_list.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/scene/rain.h"
#include "engine/scene/world_clock.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/unit_pd.h"
#include "support/error_logs.h"
#include "support/player_block_cases.h"

namespace {

constexpr int PLAYER_DEF = 13001;
constexpr int MONSTER_DEF = 16001;
constexpr uint32_t APPLIED_BIT = 0x8u;

class PlayerBlockTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    player.classStats = 1;
    AddUnit(PLAYER_DEF, player);
    UnitRecordSpec monster;
    monster.kind = 1;
    monster.hp = 50;
    AddUnit(MONSTER_DEF, monster);
    ASSERT_EQ(OpenDefs(), 1);
    InitChatQueues();
    ResetPlayerBlockValues();
    ClearHudValueBlock();
    g_iWorldClock = 0;
    g_bWorldRainFlag = 0;
    g_iNationCode = 0;
    g_bZoneActive = 1;
    m_player = MakeUnit(PLAYER_DEF);
    g_bcMyUnit.SetUnit(m_player);
    RemoveErrorLogs();
  }
  void TearDown() override {
    StopRain();
    g_bZoneActive = 0;
    g_iNationCode = 0;
    ReleaseChatQueues();
    UnitWorldTest::TearDown();
  }
  // A registered unit with a server id.
  BCVoUnit* ServerUnit(int defId, int serverId) {
    BCVoUnit* unit = new BCVoUnit;
    unit->InitFromDef(UnitDef(defId));
    unit->m_iDefId = defId;
    unit->m_bInWorld = 1;
    EXPECT_NE(g_bcInstMgr.AddWithServerId(unit, serverId), 0);
    return unit;
  }
  int Apply(const std::vector<uint8_t>& block) { return m_player->ApplyServerBlockC(block.data()); }
  // The system lines queued so far.
  static int SystemLineCount() { return g_bcSystemChatQueue.GetCount(); }

  BCVoUnit* m_player = nullptr;
};

}  // namespace

TEST_F(PlayerBlockTest, AnEmptyBlockSetsOnlyTheAppliedBit) {
  m_player->SetHP(40, 1);
  const int levelBefore = m_player->GetLevel();
  const uint32_t flagsBefore = m_player->m_dwUnitFlags;
  EXPECT_EQ(Apply(PlayerBlockCase("flags0")), 1);
  EXPECT_EQ(m_player->m_dwUnitFlags, flagsBefore | APPLIED_BIT);
  EXPECT_EQ(m_player->GetHP(), 40);
  EXPECT_EQ(m_player->GetLevel(), levelBefore);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// The edition's own version: the version and the unit id and nothing else.
TEST_F(PlayerBlockTest, TheEditionsVersionIsAccepted) {
  for (int nation = 0; nation <= 4; ++nation) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    m_player->m_dwUnitFlags = 0;
    const std::vector<uint8_t> block = PlayerBlockCase("version" + std::to_string(nation));
    ASSERT_EQ(block.size(), 22u);
    EXPECT_EQ(Apply(block), 1);
    EXPECT_EQ(m_player->m_dwUnitFlags & APPLIED_BIT, APPLIED_BIT);
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Another version ends the process with its own exit code after the
// edition's error line.
TEST_F(PlayerBlockTest, AnotherVersionEndsTheProcessWithItsCode) {
  struct Case {
    int nation;
    const char* line;
  } cases[] = {{0, "Invalid Version\\[1724,1725\\]1"},
               {3, "Invalid Version\\[1725\\]2"},
               {1, "Invalid Version\\[1725\\]3"},
               {2, "Invalid Version\\[1725\\]4"},
               {4, "Invalid Version\\[1725\\]5"}};
  const std::vector<uint8_t> block = PlayerBlockCase("version_wrong");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    EXPECT_EXIT(
        {
          std::atexit([] { std::fprintf(stderr, "log[%s]\n", JoinedErrorLogs().c_str()); });
          Apply(block);
        },
        testing::ExitedWithCode(PLAYER_BLOCK_VERSION_EXIT_CODE), c.line);
  }
}

// Every section set, as each zone reads it: the block is read to exactly
// its end and the values land where they are read back.
TEST_F(PlayerBlockTest, EverySectionIsReadToTheBlocksEnd) {
  for (int zone : {0, 26, 30, 31, 35, 37}) {
    SCOPED_TRACE(zone);
    g_iCurrentZone = zone == 0 ? 1 : zone;
    EXPECT_EQ(Apply(PlayerBlockCase("every_zone" + std::to_string(zone))), 1) << JoinedErrorLogs();
    EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
    EXPECT_EQ(g_playerBlockValues.iValue87, -87);
  }
  g_iCurrentZone = 1;
  EXPECT_EQ(Apply(PlayerBlockCase("every_zone0")), 1);
  const BSPlayerBlockUnitValues& v = m_player->m_playerBlock;
  // Experience, money and level: the later experience is kept.
  EXPECT_EQ(m_player->GetExperience(), 123456 + (int64_t(1) << 32));
  EXPECT_EQ(m_player->GetLevel(), 77);
  EXPECT_EQ(m_player->GetMoney(), 5000000);
  EXPECT_EQ(m_player->m_wStatBase[0], 11);
  EXPECT_EQ(m_player->m_wStatBase[4], 15);
  EXPECT_EQ(m_player->m_wStatPoints, 16);
  // The u32 maximum and HP follow their u16 forms.
  EXPECT_EQ(m_player->GetMaxHP(), 1000);
  EXPECT_EQ(m_player->GetHP(), 700);
  EXPECT_EQ(m_player->GetMP(), 200);
  EXPECT_EQ(m_player->m_unitPD->m_chango.m_i64Money, 777);
  // The equipment slots' creature records: slots 0 and 22 filled (id 1,
  // HP 2, MP 3, experience 4 and 5, level 6, extra 7), then HP, MP,
  // experience and level replaced.
  struct Creature {
    int32_t id, hp, mp;
    int16_t level;
    int32_t expLow, expHigh;
  };
  auto creature = [&](int slot) {
    Creature c;
    const uint8_t* r = m_player->m_abyWornCreature[slot];
    std::memcpy(&c.id, r, 4);
    std::memcpy(&c.hp, r + 4, 4);
    std::memcpy(&c.mp, r + 8, 4);
    std::memcpy(&c.level, r + 12, 2);
    std::memcpy(&c.expLow, r + 14, 4);
    std::memcpy(&c.expHigh, r + 18, 4);
    return c;
  };
  const Creature c0 = creature(0), c22 = creature(22), c1 = creature(1);
  EXPECT_EQ(c0.id, 1);
  EXPECT_EQ(c0.hp, 21);
  EXPECT_EQ(c0.mp, 3);
  EXPECT_EQ(c0.level, 6);
  EXPECT_EQ(c0.expLow, 23);
  EXPECT_EQ(c0.expHigh, 24);
  EXPECT_EQ(c22.hp, 2);
  EXPECT_EQ(c22.mp, 22);
  EXPECT_EQ(c22.level, 25);
  EXPECT_EQ(c22.expLow, 4);
  EXPECT_EQ(m_player->m_aiWornCreatureExtra[22], 7);
  EXPECT_EQ(c1.id, 0);
  EXPECT_EQ(m_player->m_bWornCreatureChanged, 1);
  // The pending SP and the apply-pending flag for the refresh.
  EXPECT_EQ(m_player->m_updCur.m_iPendingSP, 60);
  EXPECT_EQ(m_player->m_updCur.m_bApplyPending, 1);
  EXPECT_EQ(v.awSlotValues[0], 260);
  EXPECT_EQ(v.awSlotValues[33], 261);
  EXPECT_EQ(v.awSlotValues[1], 0);
  // The worn-slot blocks of the owner.
  EXPECT_EQ(m_player->m_aiWornValueI[2], 99);
  EXPECT_EQ(m_player->m_awWornDurability[4], 45);
  EXPECT_EQ(m_player->GetWornOptionRecord(0)[22], 22);
  // Owner values, the player record and the process-wide record.
  EXPECT_EQ(v.match.wE, 5);
  EXPECT_EQ(v.match.iLevel, 77);
  EXPECT_EQ(v.byEventEntryCount, 40);
  EXPECT_EQ(v.dwValue42, 42u);
  EXPECT_EQ(g_playerBlockValues.dwValue42, 42u);
  EXPECT_EQ(v.dwSiegeEntryWord, 44u);
  EXPECT_STREQ(v.szNamedRecord, "Named");
  EXPECT_EQ(v.dwNamedRecordValue, 60u);
  EXPECT_EQ(v.record.dwP, 63u);
  EXPECT_EQ(v.record.bPSet, 1);
  EXPECT_EQ(v.record.byQ, 65);
  EXPECT_EQ(v.record.wCopy79, 79);
  EXPECT_EQ(v.record.abyIndexes80[2], 9);
  EXPECT_EQ(g_playerBlockValues.sValue85, -85);
  EXPECT_EQ(g_playerBlockValues.awValues62[2], 64);
  EXPECT_EQ(g_playerBlockValues.names.iCount, 5);
  EXPECT_STREQ(g_playerBlockValues.names.aEntries[4].szName, "Epsilon");
  EXPECT_EQ(g_playerBlockValues.aiZoneValues[0], 7);
  EXPECT_EQ(g_iPartyQuest, 12);
  EXPECT_EQ(g_playerBlockValues.iPartyMemberCount, 1);
  EXPECT_EQ(g_playerBlockValues.aPartyMarkers[0].bPresent, 1);
  // Section 55 clears the head-up record section 54 filled.
  EXPECT_EQ(g_hudValueBlock.dwMask, 0u);
  EXPECT_EQ(g_iWorldClock, 1234u);
  Vec3 dest;
  m_player->GetDestination(&dest);
  EXPECT_EQ(dest.x, 71.0f);
  EXPECT_EQ(dest.z, 72.0f);
}

// Units the sections name: creatures, destinations, value pairs, HP and SP.
TEST_F(PlayerBlockTest, SectionsReachTheUnitsTheyName) {
  BCVoUnit* creature = ServerUnit(MONSTER_DEF, 9002);
  BCVoUnit* walker = ServerUnit(MONSTER_DEF, 9012);
  BCVoUnit* paired = ServerUnit(MONSTER_DEF, 9008);
  BCVoUnit* healed = ServerUnit(MONSTER_DEF, 9010);
  BCVoUnit* dressed = ServerUnit(MONSTER_DEF, 9004);
  EXPECT_EQ(Apply(PlayerBlockCase("every_zone0")), 1);
  // The masked appearance: body slot 0 and equipment slot 0 (slot 11).
  EXPECT_EQ(dressed->m_updCur.m_awBodyId[0], 30001);
  EXPECT_EQ(dressed->m_updCur.m_awEquipId[0], 40001);
  EXPECT_EQ(dressed->m_updCur.m_awBodyId[1], 0);
  EXPECT_EQ(m_player->m_iSohwanSlaveCount, 2);
  EXPECT_EQ(m_player->m_hSohwanSlave[0].Get(), nullptr);
  EXPECT_EQ(m_player->m_hSohwanSlave[1].Get(), creature);
  Vec3 dest;
  walker->GetDestination(&dest);
  EXPECT_EQ(dest.x, 73.0f);
  EXPECT_EQ(dest.z, 74.0f);
  EXPECT_EQ(paired->GetHP(), 6);
  EXPECT_EQ(healed->GetHP(), 69);
  EXPECT_EQ(healed->m_iSP, 70);
}

// The event notices of sections 11 and 25 reach the composers as the
// notice record: the code byte first, then the two values. Code 4 with
// 1234 (nation 0) gives the line "1234" and the text after it; the
// creature's line starts with its definition's name. The section after
// them is read from its own place.
TEST_F(PlayerBlockTest, EventNoticesReachTheComposersCodeFirst) {
  const char* t129 = g_bcTextList.GetText(129);
  const std::string tail = t129 ? t129 : "";
  EXPECT_EQ(Apply(PlayerBlockCase("notice_unit")), 1);
  ASSERT_EQ(SystemLineCount(), 1);
  EXPECT_EQ(std::string(g_bcSystemChatQueue.GetNewest()->szText), "1234" + tail);
  EXPECT_EQ(g_bcSystemChatQueue.GetNewest()->dwColour, 0xFFE1E1E1u);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);

  BCVoUnit* creature = ServerUnit(MONSTER_DEF, 9050);
  g_playerBlockValues.byValue90 = 0;
  EXPECT_EQ(Apply(PlayerBlockCase("notice_creature")), 1);
  EXPECT_EQ(m_player->m_hSohwanSlave[0].Get(), creature);
  ASSERT_EQ(SystemLineCount(), 2);
  const char* name = creature->GetUnitDef()->GetName();
  EXPECT_EQ(std::string(g_bcSystemChatQueue.GetNewest()->szText), std::string(name ? name : "") + ", 77" + tail);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
}

// The player block comes with every world update: a server cutting it in
// each of a thousand updates writes one line, and the close one summary,
// instead of a file per update.
TEST_F(PlayerBlockTest, TheSameCutInEveryUpdateWritesOneLineAndASummary) {
  const std::vector<uint8_t> whole = PlayerBlockCase("every_zone0");
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + 40);
  cut[0] = 40;
  cut[1] = 0;
  g_bcMsgThread.Close();
  TakeErrorLogs();
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(Apply(cut), 0);
  std::vector<std::string> logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("BCVoUnit::ApplyServerBlockC Error[section"), std::string::npos) << logs[0];
  g_bcMsgThread.Close();
  logs = TakeErrorLogs();
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("Server Faults[unknown 0,short 0,refused 1000]"), std::string::npos) << logs[0];
}

// A block cut at every length never reads past its end: the sections before
// the cut stay applied, the block answers 0 with one line of its own.
TEST_F(PlayerBlockTest, ABlockCutAtEveryLengthStopsAtItsEnd) {
  const std::vector<uint8_t> whole = PlayerBlockCase("every_zone0");
  ASSERT_GT(whole.size(), 100u);
  for (size_t length = 2; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + long(length));
    cut[0] = uint8_t(length);
    cut[1] = uint8_t(length >> 8);
    m_player->SetExp(0);
    // Each cut as on a fresh connection: the fault log writes a repeat once.
    g_bcMsgThread.Close();
    EXPECT_EQ(Apply(cut), 0);
    const std::vector<std::string> logs = TakeErrorLogs();
    int own = 0;
    for (const std::string& line : logs) own += line.find("BCVoUnit::ApplyServerBlockC Error") != std::string::npos;
    EXPECT_EQ(own, 1);
    // Experience (section 2) stays applied once its bytes were there.
    if (length >= 14 + 13 + 8) {
      EXPECT_EQ(m_player->GetExperience(), 123456 + (int64_t(1) << 32));
    }
  }
}

// Sections 27, 52 and 53 naming units nobody knows still consume their
// bytes, so the last section is read from its own place.
TEST_F(PlayerBlockTest, UnknownUnitsLeaveTheLaterSectionsInPlace) {
  EXPECT_EQ(Apply(PlayerBlockCase("unknown_units")), 1);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Counts beyond the records are consumed and dropped.
TEST_F(PlayerBlockTest, CountsBeyondTheRecordsAreDropped) {
  ServerUnit(MONSTER_DEF, 9004);
  EXPECT_EQ(Apply(PlayerBlockCase("many_creatures")), 1);
  EXPECT_EQ(m_player->m_iSohwanSlaveCount, 2);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);

  g_iCurrentZone = 31;
  g_playerBlockValues.byValue90 = 0;
  EXPECT_EQ(Apply(PlayerBlockCase("many_names")), 1);
  EXPECT_EQ(g_playerBlockValues.names.iCount, PB_ZONE_NAMES_MAX);
  // 30 characters cut to 23 with the zero.
  EXPECT_EQ(std::strlen(g_playerBlockValues.names.aEntries[9].szName), 23u);
  EXPECT_EQ(std::string(g_playerBlockValues.names.aEntries[9].szName, 3), "N09");
  EXPECT_EQ(g_playerBlockValues.byZoneByte, 0x2A);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
}

// Zone 42's unit list: units the registry does not know are made at their
// place, every listed unit takes its health, at most eight are kept.
TEST_F(PlayerBlockTest, ZoneFortyTwoMakesAndHealsItsListedUnits) {
  ASSERT_EQ(InitUnitPool(16, 16), 1);
  g_iCurrentZone = 42;
  g_bcZoneUnitList.Clear();
  EXPECT_EQ(Apply(PlayerBlockCase("every_zone42")), 1);
  BCVoObject* made = g_bcInstMgr.FindByServerId(9014);
  ASSERT_NE(made, nullptr);
  ASSERT_NE(made->AsUnit(), nullptr);
  EXPECT_EQ(made->m_vPos.x, 100.0f);
  EXPECT_EQ(made->m_vPos.z, 200.0f);
  EXPECT_EQ(made->AsUnit()->GetHP(), 50);
  EXPECT_EQ(made->GetCmdCode(), int(UNIT_CMD_IDLE));
  EXPECT_EQ(g_bcZoneUnitList.Contains(9014), 1);

  BCVoUnit* known = ServerUnit(MONSTER_DEF, 9100);
  EXPECT_EQ(Apply(PlayerBlockCase("many_zone_units")), 1);
  EXPECT_EQ(g_bcZoneUnitList.GetCurrentCount(), ZONE_UNIT_LIST_SIZE);
  EXPECT_EQ(known->GetHP(), 10);
  EXPECT_NE(g_bcInstMgr.FindByServerId(9107), nullptr);
  EXPECT_EQ(g_bcInstMgr.FindByServerId(9108), nullptr);
  EXPECT_EQ(g_bcZoneUnitList.Contains(9014), 0);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
  g_bcInstMgr.ClearAll();
  FreeUnitPool();
}

// The timed state's end shows text 822 once; absent again, nothing more.
TEST_F(PlayerBlockTest, TheTimedStatesEndIsShownOnce) {
  const char* text = g_bcTextList.GetText(822);
  const std::string expected = text ? text : "";
  EXPECT_EQ(Apply(PlayerBlockCase("timed_on")), 1);
  EXPECT_EQ(SystemLineCount(), 0);
  EXPECT_EQ(g_playerBlockValues.wTimedValue, 66);
  EXPECT_EQ(Apply(PlayerBlockCase("timed_off")), 1);
  ASSERT_EQ(SystemLineCount(), 1);
  EXPECT_EQ(g_bcSystemChatQueue.GetNewest()->szText, expected);
  EXPECT_EQ(Apply(PlayerBlockCase("flags0")), 1);
  EXPECT_EQ(SystemLineCount(), 1);
  // On, then absent twice: one line more.
  EXPECT_EQ(Apply(PlayerBlockCase("timed_on")), 1);
  EXPECT_EQ(Apply(PlayerBlockCase("flags0")), 1);
  EXPECT_EQ(Apply(PlayerBlockCase("flags0")), 1);
  EXPECT_EQ(SystemLineCount(), 2);
}

// The day clock and rain: a changed rain bit starts or stops the rain, an
// unchanged one nothing, and zone 13 never.
TEST_F(PlayerBlockTest, TheDayClockStartsRainOnlyWhereItFalls) {
  g_iCurrentZone = 13;
  EXPECT_EQ(Apply(PlayerBlockCase("clock_rain")), 1);
  EXPECT_EQ(g_iWorldClock, 1234u);
  EXPECT_EQ(g_pRainSystem, nullptr);
  EXPECT_EQ(g_bWorldRainFlag, 1);

  g_iCurrentZone = 1;
  EXPECT_EQ(Apply(PlayerBlockCase("clock_rain")), 1);  // unchanged bit
  EXPECT_EQ(g_pRainSystem, nullptr);
  EXPECT_EQ(Apply(PlayerBlockCase("clock_dry")), 1);
  EXPECT_EQ(g_iWorldClock, 2000u);
  EXPECT_EQ(Apply(PlayerBlockCase("clock_rain")), 1);
  EXPECT_NE(g_pRainSystem, nullptr);
  EXPECT_EQ(Apply(PlayerBlockCase("clock_dry")), 1);
  EXPECT_EQ(g_pRainSystem, nullptr);
}

// Section 68 with selector 0 reads its one byte, and the next section after it.
TEST_F(PlayerBlockTest, AValuePairSelectorOfZeroReadsOneByte) {
  const std::vector<uint8_t> block = PlayerBlockCase("pairs0");
  ASSERT_EQ(block.size(), 16u);
  EXPECT_EQ(Apply(block), 1);
  EXPECT_EQ(g_playerBlockValues.byValue90, 0x5A);
}

// The match flag follows bit 0x20000000 of the first word for the player's
// unit only.
TEST_F(PlayerBlockTest, TheMatchFlagFollowsThePlayersOwnBlock) {
  std::vector<uint8_t> block = PlayerBlockCase("flags0");
  block[5] = 0x20;  // flags A bit 0x20000000
  EXPECT_EQ(Apply(block), 1);
  EXPECT_EQ(g_playerBlockValues.bMatchFlag, 1);
  BCVoUnit* other = MakeUnit(MONSTER_DEF);
  std::vector<uint8_t> clear = PlayerBlockCase("flags0");
  EXPECT_EQ(other->ApplyServerBlockC(clear.data()), 1);
  EXPECT_EQ(g_playerBlockValues.bMatchFlag, 1);
  EXPECT_EQ(Apply(clear), 1);
  EXPECT_EQ(g_playerBlockValues.bMatchFlag, 0);
}
