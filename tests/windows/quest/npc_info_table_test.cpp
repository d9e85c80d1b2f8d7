// The NPC information table read from its keyed file: the fields and the
// edition's texts, the container's index order, absent texts, the kind
// lookup, long variants of other editions stepped over, and a damaged
// record stopping the loader with what came before it.
#include "windows/quest/npc_info_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/state/app_globals.h"
#include "support/allocation_watch.h"
#include "support/error_logs.h"
#include "support/npc_info_writer.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

namespace {

// Keeps the tests apart: the table and the nation code are globals that outlive a test, so both
// are reset before and after each one. Write and Load work as a pair on one file, Write naming it
// with its extension and Load without.
class NpcInfoTableTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ResetErrorLogs();
    g_iNationCode = 0;
    g_npcInfoDefs.Clear();
  }
  void TearDown() override {
    g_npcInfoDefs.Clear();
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }
  void Write(const ResFileWriter& w) { WriteFile("res/npcinfo.RES", w.Build()); }
  int Load() { return LoadNpcInfoDefs(".\\res\\npcinfo"); }
};

// With the default lists only the first variant has text, the one nation 0 reads. The nation code
// is the index into each list, so nation 2 takes element 2.
NpcInfoSpec Npc(int kind, int zone, int x, int y, std::vector<std::string> role = {"role"},
                std::vector<std::string> description = {"description"}) {
  NpcInfoSpec s;
  s.npcKind = kind;
  s.zone = zone;
  s.tileX = x;
  s.tileY = y;
  s.roleTexts = std::move(role);
  s.descriptions = std::move(description);
  return s;
}

TEST_F(NpcInfoTableTest, RecordsKeepTheirFieldsTheEditionsTextsAndTheIndexOrder) {
  for (int nation : {0, 2, 3}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    g_npcInfoDefs.Clear();
    ResFileWriter w;
    w.Add(901, NpcInfoRecordBody(Npc(18001, 3, 40, 41, {"smith", "smith1", "smith2", "smith3", "smith4"},
                                     {"sells", "sells1", "sells2", "sells3", "sells4"})));
    // The keys run 901, 7, 300, so a table sorted by key would put this record first and fail the
    // checks below.
    w.Add(7, NpcInfoRecordBody(Npc(18002, 5, 50, 51, {"guard", "guard1", "guard2", "guard3", "guard4"},
                                   {"keeps", "keeps1", "keeps2", "keeps3", "keeps4"})));
    w.Add(300, NpcInfoRecordBody(Npc(18003, 7, 60, 61)));
    // The records lie in the file in another order than their index.
    w.SetPlacement({2, 0, 1});
    Write(w);
    ASSERT_EQ(Load(), 1);
    ASSERT_EQ(g_npcInfoDefs.GetCount(), 3);
    const int kinds[] = {18001, 18002, 18003};
    const uint32_t keys[] = {901, 7, 300};
    for (int i = 0; i < 3; ++i) {
      const NpcInfoDef* d = g_npcInfoDefs.GetAt(i);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->m_dwKey, keys[i]);
      EXPECT_EQ(d->m_iNpcKind, kinds[i]);
      // Worked out from the index: record 1 gives zone 3 + 2 = 5 and tile 50, 51, the values it
      // was written with.
      EXPECT_EQ(d->m_iZone, 3 + 2 * i);
      EXPECT_EQ(d->m_iTileX, 40 + 10 * i);
      EXPECT_EQ(d->m_iTileY, 41 + 10 * i);
    }
    const std::string suffix = nation == 0 ? "" : std::to_string(nation);
    EXPECT_STREQ(g_npcInfoDefs.GetAt(0)->m_pszRoleText, ("smith" + suffix).c_str());
    EXPECT_STREQ(g_npcInfoDefs.GetAt(1)->m_pszDescription, ("keeps" + suffix).c_str());
    // Record 3 has texts only for nation 0.
    if (nation == 0) {
      EXPECT_STREQ(g_npcInfoDefs.GetAt(2)->m_pszRoleText, "role");
    } else {
      // A text missing for the edition is a null pointer, not an empty string or the text of
      // nation 0, so a reader has to test for it.
      EXPECT_EQ(g_npcInfoDefs.GetAt(2)->m_pszRoleText, nullptr);
      EXPECT_EQ(g_npcInfoDefs.GetAt(2)->m_pszDescription, nullptr);
    }
    EXPECT_EQ(g_npcInfoDefs.GetAt(3), nullptr);
    EXPECT_EQ(g_npcInfoDefs.GetAt(-1), nullptr);
  }
}

TEST_F(NpcInfoTableTest, TheFirstRecordOfAKindIsFound) {
  ResFileWriter w;
  // Kind 18010 occurs twice, in zones 1 and 3; the zone tells which of the two the lookup
  // returned.
  w.Add(1, NpcInfoRecordBody(Npc(18010, 1, 1, 1, {"first"})));
  w.Add(2, NpcInfoRecordBody(Npc(18020, 2, 2, 2)));
  w.Add(3, NpcInfoRecordBody(Npc(18010, 3, 3, 3, {"second"})));
  Write(w);
  ASSERT_EQ(Load(), 1);
  struct Case {
    int kind;
    int zone;  // 0: none found
  } cases[] = {{18010, 1}, {18020, 2}, {18030, 0}, {0, 0}};
  for (const Case& c : cases) {
    const NpcInfoDef* d = FindNpcInfoDef(c.kind);
    if (c.zone == 0) {
      EXPECT_EQ(d, nullptr) << c.kind;
    } else {
      ASSERT_NE(d, nullptr) << c.kind;
      EXPECT_EQ(d->m_iZone, c.zone) << c.kind;
    }
  }
}

// Other editions' variants are stepped over whatever their length: one of
// 5000 bytes, past the format's 2048-byte scratch buffer, leaves the kept
// variant behind it and the next record intact.
TEST_F(NpcInfoTableTest, ALongVariantOfAnotherEditionIsSteppedOver) {
  // Nation 3 keeps the fourth variant, so 15000 bytes of role text are passed before it and 5000
  // after it, and the description is found only if each step is exact.
  g_iNationCode = 3;
  const std::string big(5000, 'x');
  ResFileWriter w;
  w.Add(1, NpcInfoRecordBody(Npc(18001, 1, 2, 3, {big, big, big, "kel role", big}, {big, "", "", "kel text", big})));
  w.Add(2, NpcInfoRecordBody(Npc(18002, 4, 5, 6, {"", "", "", "next", ""}, {})));
  Write(w);
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(g_npcInfoDefs.GetCount(), 2);
  EXPECT_STREQ(g_npcInfoDefs.GetAt(0)->m_pszRoleText, "kel role");
  EXPECT_STREQ(g_npcInfoDefs.GetAt(0)->m_pszDescription, "kel text");
  EXPECT_EQ(g_npcInfoDefs.GetAt(1)->m_iNpcKind, 18002);
  EXPECT_STREQ(g_npcInfoDefs.GetAt(1)->m_pszRoleText, "next");
  EXPECT_EQ(g_npcInfoDefs.GetAt(1)->m_pszDescription, nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(NpcInfoTableTest, AKeptVariantWithoutItsZeroStillEnds) {
  std::string body = NpcInfoRecordBody(Npc(18001, 1, 2, 3, {}, {}));
  // Role variant 0: four bytes and no zero; the rest empty.
  std::string head = body.substr(0, NPC_INFO_RECORD_HEAD_BYTES);
  // Each variant is a 32-bit length followed by that many bytes. Here the length 4 covers just
  // abcd, so the loader has to end the string itself.
  std::string role = Le32(4) + "abcd" + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  std::string description = Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0);
  ResFileWriter w;
  w.Add(1, head + role + description);
  Write(w);
  ASSERT_EQ(Load(), 1);
  ASSERT_EQ(g_npcInfoDefs.GetCount(), 1);
  EXPECT_STREQ(g_npcInfoDefs.GetAt(0)->m_pszRoleText, "abcd");
}

// A record whose fields or a text length run past its end stops the loader:
// the records before it stay, it and the records after it are not read.
TEST_F(NpcInfoTableTest, ADamagedRecordStopsTheLoaderWithTheRecordsReadBefore) {
  const std::string whole = NpcInfoRecordBody(Npc(18002, 2, 2, 2, {"r0", "r1", "r2", "r3", "r4"}));
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut in the fixed fields", whole.substr(0, 10)},
      {"cut in a length", whole.substr(0, NPC_INFO_RECORD_HEAD_BYTES + 2)},
      {"a skipped variant past the end",
       whole.substr(0, NPC_INFO_RECORD_HEAD_BYTES) + Le32(0x10000000u) + whole.substr(NPC_INFO_RECORD_HEAD_BYTES + 4)},
      {"the kept variant past the end", whole.substr(0, NPC_INFO_RECORD_HEAD_BYTES) + Le32(0xFFFFFFFFu)},
      {"the last description cut", whole.substr(0, whole.size() - 1)},
  };
  // Variant 0 is the kept one for nation 0 and a skipped one for nation 1, so the same bad length
  // goes through both paths. The length 0xFFFFFFFF also catches a bounds check that wraps: 4 +
  // 0xFFFFFFFF is 3 in 32 bits. Cutting the last byte damages a variant neither nation keeps, and
  // the record is still refused.
  for (int nation : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(nation);
      g_iNationCode = nation;
      // Cleared for each case, so the single log entry checked below comes from this load.
      ResetErrorLogs();
      g_npcInfoDefs.Clear();
      ResFileWriter w;
      w.Add(1, NpcInfoRecordBody(Npc(18001, 1, 1, 1)));
      w.Add(2, c.body);
      w.Add(3, NpcInfoRecordBody(Npc(18003, 3, 3, 3)));
      Write(w);
      EXPECT_EQ(Load(), 0);
      // A result of 0 does not mean an empty table: record 1 was added before the failure and
      // stays.
      ASSERT_EQ(g_npcInfoDefs.GetCount(), 1);
      EXPECT_EQ(g_npcInfoDefs.GetAt(0)->m_iNpcKind, 18001);
      const std::vector<std::string> logs = ReadErrorLogs();
      ASSERT_EQ(logs.size(), 1u);
      // The bracket holds 2 for the second record here, while the allocation message in the next
      // test holds 2 for the third, so the two numbers are not counted alike.
      EXPECT_NE(logs[0].find("LoadNpcInfoDefs Damaged Record[.\\res\\npcinfo,2]"), std::string::npos) << logs[0];
    }
  }
}

TEST_F(NpcInfoTableTest, ARecordThatCannotBeAllocatedStopsTheLoader) {
  ResFileWriter w;
  for (int i = 1; i <= 3; ++i) w.Add(uint32_t(i), NpcInfoRecordBody(Npc(18000 + i, i, i, i)));
  Write(w);
  {
    // Two allocations of this size pass and the third is refused, so records 1 and 2 are kept. The
    // block ends the refusal before the table is checked.
    NothrowAllocationFailure failure(sizeof(NpcInfoDef), 2);
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(failure.Refused(), 1);
  }
  ASSERT_EQ(g_npcInfoDefs.GetCount(), 2);
  EXPECT_EQ(g_npcInfoDefs.GetAt(1)->m_iNpcKind, 18002);
  EXPECT_TRUE(ErrorLogged("LoadNpcInfoDefs Alloc Error[.\\res\\npcinfo,2]"));
}

TEST_F(NpcInfoTableTest, AMissingFileLeavesTheTableEmpty) {
  // No file was written for this test, so Load fails, and a lookup in the empty table gives null.
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(g_npcInfoDefs.GetCount(), 0);
  EXPECT_EQ(FindNpcInfoDef(18001), nullptr);
}

}  // namespace
