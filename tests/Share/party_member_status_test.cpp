// The party section of the player's own update as the party window reads
// it: each 22-byte entry in row order into the status table, the entries
// after the count kept, never more than eight written (the rest consumed
// so the section after them still reads right), and nothing written from
// a cut section.
#include "Share/party_member_status.h"

#include <gtest/gtest.h>

#include <string>

#include "Share/unit_server_blocks/player_block_reader.h"
#include "Share/unit_server_blocks/player_block_values.h"
#include "core/util/mem_reader.h"
#include "support/wire_builder.h"

namespace {

struct Entry {
  uint16_t level;
  int32_t x, y, hp, maxHp;
  uint16_t mp, maxMp;
};

// The section: u8 n, n entries, no markers, no party quest.
std::string Section(const std::vector<Entry>& entries, int markers = 0) {
  WireBuilder w;
  w.U8(uint32_t(entries.size()));
  for (const Entry& e : entries)
    w.U16(e.level)
        .U32(uint32_t(e.x))
        .U32(uint32_t(e.y))
        .U32(uint32_t(e.hp))
        .U32(uint32_t(e.maxHp))
        .U16(e.mp)
        .U16(e.maxMp);
  w.U8(uint32_t(markers));
  for (int i = 0; i < markers; ++i) w.U8(7).U16(8).U32(9).U32(10);
  w.U16(0);
  return w.Body();
}

int Read(const std::string& bytes) {
  CMemReader r;
  r.Init(bytes.data(), int(bytes.size()));
  return ReadPlayerBlockParty(r);
}

class PartyMemberStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_partyMemberStatus.Clear();
    ResetPlayerBlockValues();
  }
};

TEST_F(PartyMemberStatusTest, EntriesLandInRowOrderAndTheRestKeepTheirValues) {
  ASSERT_EQ(Read(Section({{10, 1, 2, 3, 4, 5, 6}, {20, 7, 8, 9, 10, 11, 12}, {30, 13, 14, 15, 16, 17, 18}})), 1);
  ASSERT_EQ(Read(Section({{41, -1280, 2560, -5, 900, 65535, 40000}})), 1);
  const PartyMemberStatusTable t = CopyPartyMemberStatus();
  EXPECT_EQ(t.aEntries[0].wLevel, 41);
  EXPECT_EQ(t.aEntries[0].iX, -1280);
  EXPECT_EQ(t.aEntries[0].iY, 2560);
  EXPECT_EQ(t.aEntries[0].iHP, -5);
  EXPECT_EQ(t.aEntries[0].iMaxHP, 900);
  EXPECT_EQ(t.aEntries[0].wMP, 65535);
  EXPECT_EQ(t.aEntries[0].wMaxMP, 40000);
  EXPECT_EQ(t.aEntries[1].wLevel, 20);
  EXPECT_EQ(t.aEntries[1].wMaxMP, 12);
  EXPECT_EQ(t.aEntries[2].iMaxHP, 16);
  EXPECT_EQ(t.aEntries[3].wLevel, 0);
}

TEST_F(PartyMemberStatusTest, EntriesPastTheEighthAreConsumedButNeverWritten) {
  std::vector<Entry> entries;
  for (int i = 0; i < 11; ++i) entries.push_back({uint16_t(100 + i), i, i, i, i, uint16_t(i), uint16_t(i)});
  ASSERT_EQ(Read(Section(entries, 1)), 1);
  const PartyMemberStatusTable t = CopyPartyMemberStatus();
  for (int i = 0; i < PARTY_STATUS_ENTRIES; ++i) EXPECT_EQ(t.aEntries[i].wLevel, 100 + i);
  // The marker after the eleven entries was read from its own bytes.
  EXPECT_EQ(g_playerBlockValues.aPartyMarkers[0].byKind, 7);
  EXPECT_EQ(g_playerBlockValues.aPartyMarkers[0].adwValues[1], 10u);
  // The store itself takes at most eight whatever it is told.
  PartyMemberStatus many[PARTY_STATUS_ENTRIES] = {};
  for (PartyMemberStatus& s : many) s.wLevel = 5;
  StorePartyMemberStatus(many, 200);
  EXPECT_EQ(CopyPartyMemberStatus().aEntries[7].wLevel, 5);
}

TEST_F(PartyMemberStatusTest, ACutSectionWritesNothing) {
  ASSERT_EQ(Read(Section({{10, 1, 2, 3, 4, 5, 6}})), 1);
  const std::string whole = Section({{77, 1, 2, 3, 4, 5, 6}, {78, 1, 2, 3, 4, 5, 6}});
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_EQ(Read(whole.substr(0, cut)), 0) << cut;
    EXPECT_EQ(CopyPartyMemberStatus().aEntries[0].wLevel, 10) << cut;
  }
}

TEST_F(PartyMemberStatusTest, ClearingTheLevelsKeepsTheOtherValues) {
  ASSERT_EQ(Read(Section({{10, 1, 2, 3, 4, 5, 6}, {20, 7, 8, 9, 10, 11, 12}})), 1);
  ClearPartyMemberLevels();
  const PartyMemberStatusTable t = CopyPartyMemberStatus();
  EXPECT_EQ(t.aEntries[0].wLevel, 0);
  EXPECT_EQ(t.aEntries[1].wLevel, 0);
  EXPECT_EQ(t.aEntries[1].iHP, 9);
}

}  // namespace
