// The player's block with every number the client computes with at the ends
// of its wire width, as the test server's builder writes it: the block is
// applied, the pending pass runs, and everything a frame computes from it
// (the head-up status box for the player and each worn creature, the maxima,
// the experience tables, the party bars) is computed. Under the undefined-
// behaviour sanitizer any overflow stops the test; the level past the
// highest one is refused with one line.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Share/party_member_status.h"
#include "Share/sohwansu_evolution.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_fixture.h"
#include "Share/unit_server_blocks/hud_value_block.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/state/app_globals.h"
#include "net/chat_msg_queue.h"
#include "net/msg_thread.h"
#include "objects/my_unit_holder.h"
#include "support/error_logs.h"
#include "support/player_block_cases.h"
#include "uimgr/hud/hud_status_box.h"
#include "windows/social/party_panel.h"

namespace {

constexpr int kPlayerDef = 13001;

class PlayerBlockExtremesTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    UnitRecordSpec player;
    player.kind = 3;
    player.hp = 100;
    player.classStats = 1;
    AddUnit(kPlayerDef, player);
    ASSERT_EQ(OpenDefs(), 1);
    InitChatQueues();
    ResetPlayerBlockValues();
    ClearHudValueBlock();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    m_player = MakeUnit(kPlayerDef);
    g_bcMyUnit.SetUnit(m_player);
    g_bcMsgThread.ClearServerFaults();
    RemoveErrorLogs();
  }
  void TearDown() override {
    g_bZoneActive = 0;
    g_iNationCode = 0;
    g_bcMsgThread.ClearServerFaults();
    ReleaseChatQueues();
    UnitWorldTest::TearDown();
  }
  // What a frame computes from the block, for the player and each creature
  // record it wears; answers the status bars' fractions summed, so nothing
  // is computed for nothing.
  double FrameValues() {
    double sum = 0;
    StatusBoxValues v;
    if (ReadStatusBoxValues(m_player, m_player, &v)) {
      sum += StatusBarFraction(v.i64Hp, v.i64MaxHp, 1) + StatusBarFraction(v.iSp, v.iMaxSp, 0) +
             StatusBarFraction(v.iMp, v.iMaxMp, 1) + StatusBarFraction(v.i64Exp, v.i64ExpNeeded, 0) +
             StatusExpPercent(v.i64Exp, v.i64ExpNeeded);
    }
    sum += double(m_player->GetMaxHP()) + double(m_player->GetMaxMP()) + m_player->GetMaxSP();
    for (const uint8_t* record : m_player->m_abyWornCreature) {
      int16_t level;
      int32_t hp, mp;
      std::memcpy(&hp, record + 4, 4);
      std::memcpy(&mp, record + 8, 4);
      std::memcpy(&level, record + 12, 2);
      sum += double(GetLevelUpExp(level)) + ComputeMaxHp(hp, level, 0, 0xFFFFFFFFu, 0xFFFFFFFFu) +
             ComputeMaxMp(mp, level, 0);
      g_iNationCode = 3;
      sum += double(GetLevelUpExp(level));
      g_iNationCode = 0;
    }
    const PartyMemberStatusTable party = CopyPartyMemberStatus();
    for (const PartyMemberStatus& s : party.aEntries)
      sum += GetPartyBarFraction(s.iHP, s.iMaxHP) + GetPartyBarFraction(s.wMP, s.wMaxMP);
    return sum;
  }

  BCVoUnit* m_player = nullptr;
};

}  // namespace

TEST_F(PlayerBlockExtremesTest, EveryValueAtTheEndsOfItsWidthIsComputedWithSafely) {
  for (const char* name : {"extreme_level_1500", "extreme_exp_high", "extreme_exp_low", "extreme_money_high",
                           "extreme_money_low", "extreme_stats", "extreme_creatures", "extreme_creatures_half",
                           "extreme_creature_fields", "extreme_short_maxima", "extreme_wide_maxima",
                           "extreme_wide_maxima_high", "extreme_party", "extreme_values", "extreme_level_65535"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> block = PlayerBlockCase(name);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(m_player->ApplyServerBlockC(block.data()), 1);
    g_bcInstMgr.RefreshChanged();
    const double sum = FrameValues();
    EXPECT_EQ(sum, sum) << "a value of the frame is not a number";
  }
  EXPECT_GE(m_player->GetMoney(), 0);
}

TEST_F(PlayerBlockExtremesTest, ALevelPastTheHighestIsRefusedWithOneLine) {
  ASSERT_EQ(m_player->ApplyServerBlockC(PlayerBlockCase("extreme_level_1500").data()), 1);
  EXPECT_EQ(m_player->GetLevel(), UNIT_LEVEL_MAX);
  for (const char* name : {"extreme_level_1501", "extreme_level_65535", "extreme_level_1501"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(m_player->ApplyServerBlockC(PlayerBlockCase(name).data()), 1);
    EXPECT_EQ(m_player->GetLevel(), UNIT_LEVEL_MAX);
  }
  const std::vector<std::string> logs = ReadErrorLogs();
  ASSERT_EQ(logs.size(), 1u) << JoinedErrorLogs();
  EXPECT_NE(logs[0].find("BCVoUnit::ApplyServerBlockC Error[section 3 level 1501]"), std::string::npos) << logs[0];
}

// Both tables for every level a server or a record can name: the known rows
// where a level is real, growing with the level up to the highest one and
// past it, and a defined number far past it.
TEST(ExpTablesTest, AreDefinedForEveryLevel) {
  auto base = [](uint64_t l) { return ((l + 2) * (l + 2) + (l + 1) * (l + 1)) * (2 * l + 3); };
  EXPECT_EQ(GetExpTableA(0), 15u);
  EXPECT_EQ(GetExpTableA(299), base(299));
  EXPECT_EQ(GetExpTableA(350), 150 * base(350) / 100);
  EXPECT_EQ(GetExpTableA(1100), 32 * base(1100));
  EXPECT_EQ(GetExpTableA(1300), 101 * base(1300) * 64 / 100 + 32 * base(1300));
  EXPECT_EQ(GetExpTableB(299), int64_t(base(299)));
  EXPECT_EQ(GetExpTableB(1009), int64_t(double(base(1009)) * (8.0 + 0.1 * 10.0)));
  for (uint32_t level = 1; level <= uint32_t(UNIT_LEVEL_MAX); ++level) {
    ASSERT_GT(GetExpTableA(level), GetExpTableA(level - 1)) << level;
    ASSERT_GT(GetExpTableB(level), GetExpTableB(level - 1)) << level;
  }
  // Past the highest level table A keeps growing until it wraps round in
  // 64 bits, and table B holds at its largest value once the product leaves
  // them; both are computed without overflow (the sanitizer's part).
  EXPECT_GT(GetExpTableA(1501), GetExpTableA(1500));
  EXPECT_GT(GetExpTableB(65535), GetExpTableB(1500));
  for (uint32_t level : {65535u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) (void)GetExpTableA(level);
  EXPECT_EQ(GetExpTableB(0x7FFFFFFFu), INT64_MAX);
  EXPECT_EQ(GetExpTableB(0xFFFFFFFFu), INT64_MAX);
}
