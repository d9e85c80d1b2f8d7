/*
 * Checks the loaders of the icon, script, NPC trade and boss tables. Each test builds records in
 * memory, writes them as a .RES file, runs the real loader and looks entries up in the global
 * table. Damaged records are mixed with good ones to fix how far the harm spreads: a bad icon
 * record stops its load, while the other loaders drop the record, log it and go on. Loaders are
 * given names without the extension, so .\res\script reads res/script.RES.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/defs/boss_mob_list.h"
#include "core/defs/npc_trade_list.h"
#include "core/defs/script_table.h"
#include "core/state/app_globals.h"
#include "core/util/string_hash.h"
#include "objects/icon_def_mgr.h"
#include "support/allocation_watch.h"
#include "support/def_files_fixture.h"

namespace {
class StartUpTablesTest : public DefFilesTest {
 protected:
  void Write(const char* path, const ResFileWriter& w) { WriteFile(path, w.Build()); }
  // One text for each of the five nation variants. The digit at the end shows which one a loader
  // kept: nation 2 must yield "a2".
  static std::vector<std::string> Five(const std::string& stem) {
    std::vector<std::string> v;
    for (int n = 0; n < 5; ++n) v.push_back(stem + std::to_string(n));
    return v;
  }
};
}  // namespace

TEST_F(StartUpTablesTest, IconListKeepsTheNationsTexts) {
  ResFileWriter w;
  // Thirty characters is the longest picture name accepted; the next test refuses 31.
  w.Add(7, IconRecordBytes(std::string(30, 'a'), Five("a"), Five("b")));
  // The null word counts in any letter case, and only in the variant the nation keeps, here number
  // 2.
  w.Add(3, IconRecordBytes("pic", {"x", "x", "NuLl", "x", "x"}, Five("q")));
  Write("res/icon_list.RES", w);
  ASSERT_EQ(g_bcIconDefMgr.Load(ICON_LIST_FILE_NAME, 2), 1);
  EXPECT_EQ(g_bcIconDefMgr.GetCount(), 2);
  BCIconDef* icon = g_bcIconDefMgr.Find(7);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(std::string(icon->m_picture.szName), std::string(30, 'a'));
  EXPECT_EQ(icon->m_picture.iHash, StringHash(std::string(30, 'a').c_str(), 7919));
  EXPECT_STREQ(icon->m_pszTextA, "a2");
  EXPECT_STREQ(icon->m_pszTextB, "b2");
  BCIconDef* null = g_bcIconDefMgr.Find(3);
  ASSERT_NE(null, nullptr);
  // A null text becomes an empty string for icons, whereas the script table stores a null pointer.
  ASSERT_NE(null->m_pszTextA, nullptr);
  EXPECT_STREQ(null->m_pszTextA, "");
  EXPECT_EQ(g_bcIconDefMgr.Find(4), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Record 1 stays usable, the bad record 2 is not added, and record 3 is never reached even though
// it is good. The load as a whole answers 0.
TEST_F(StartUpTablesTest, ABadIconRecordEndsTheList) {
  struct Case {
    const char* what;
    std::string bad;
    const char* log;
  };
  ByteWriter longName;
  longName.RawText(82, std::string(82, 'n'));
  ByteWriter longText;
  longText.Text("pic");
  longText.RawText(2050, std::string(2050, 't'));
  const std::string good = IconRecordBytes("pic", Five("a"), Five("b"));
  // In the log text the bracket holds the record's key, and the digit after it is 1 for the name
  // and 2 for a text. A name of 31 characters fails without any log, which the nullptr stands for.
  const Case cases[] = {
      {"31 characters", IconRecordBytes(std::string(31, 'a'), Five("a"), Five("b")), nullptr},
      {"name length 82", longName.Str(), "BCIconDef::Load Error[2]1"},
      {"text of 2050", longText.Str(), "BCIconDef::Load Error[2]2"},
      {"cut short", good.substr(0, good.size() - 2), "BCIconDef::Load Damaged Record[2]"},
  };
  for (const Case& c : cases) {
    // Logs of the previous case would otherwise satisfy or spoil this case's check.
    RemoveErrorLogs();
    ResFileWriter w;
    w.Add(1, good);
    w.Add(2, c.bad);
    w.Add(3, good);
    Write("res/icon_list.RES", w);
    EXPECT_EQ(g_bcIconDefMgr.Load(ICON_LIST_FILE_NAME, 0), 0) << c.what;
    EXPECT_NE(g_bcIconDefMgr.Find(1), nullptr) << c.what;
    EXPECT_EQ(g_bcIconDefMgr.Find(2), nullptr) << c.what;
    EXPECT_EQ(g_bcIconDefMgr.Find(3), nullptr) << c.what;
    if (c.log)
      EXPECT_TRUE(ErrorLogged(c.log)) << c.what;
    else
      EXPECT_TRUE(ReadErrorLogs().empty()) << c.what;
  }
  EXPECT_EQ(g_bcIconDefMgr.Load(".\\res\\missing", 0), 0);
}

TEST_F(StartUpTablesTest, ScriptRecordsKeepTheNationsTexts) {
  g_iNationCode = 1;
  std::vector<ScriptEntrySpec> entries(22);
  // Each text and value carries its own position, so a shifted read shows up: entry 21, value 8
  // must be 21 * 100 + 8 = 2108.
  for (int e = 0; e < 22; ++e) {
    entries[size_t(e)].texts = Five("e" + std::to_string(e) + "_");
    for (int k = 0; k < 9; ++k) entries[size_t(e)].values[k] = e * 100 + k;
  }
  // Variant 1 is the one kept for nation 1, so this entry's text must come out as a null pointer.
  entries[5].texts[1] = "NULL";
  ResFileWriter w;
  w.Add(500, ScriptRecordBytes(11, 22, Five("one"), {"x", "null", "x", "x", "x"}, entries));
  w.Add(501, ScriptRecordBytes(1, 2, Five("a"), Five("b"), {}));
  Write("res/script.RES", w);
  // Nation 1 reads the plain script file, while nation 4 has a file name of its own, checked at
  // the end.
  ASSERT_EQ(LoadScript(GetScriptFileName(g_iNationCode)), 1);
  ASSERT_EQ(g_bcScriptTable.GetCount(), 2);
  BSScriptRecord* r = g_bcScriptTable.Find(500);
  ASSERT_NE(r, nullptr);
  // Index order is separate from the keys: key 500 sits at index 0, and indexes outside 0 to 1
  // answer null.
  EXPECT_EQ(r, g_bcScriptTable.GetAt(0));
  EXPECT_EQ(r->iValue1, 11);
  EXPECT_EQ(r->iValue2, 22);
  EXPECT_STREQ(r->pszText1, "one1");
  EXPECT_EQ(r->pszText2, nullptr);
  EXPECT_STREQ(r->apszEntryTexts[0], "e0_1");
  EXPECT_STREQ(r->apszEntryTexts[21], "e21_1");
  EXPECT_EQ(r->apszEntryTexts[5], nullptr);
  EXPECT_EQ(r->aiEntryValues[21][8], 2108);
  EXPECT_EQ(r->aiEntryValues[0][0], 0);
  EXPECT_STREQ(g_bcScriptTable.Find(501)->pszText2, "b1");
  EXPECT_EQ(g_bcScriptTable.Find(502), nullptr);
  EXPECT_EQ(g_bcScriptTable.GetAt(2), nullptr);
  EXPECT_EQ(g_bcScriptTable.GetAt(-1), nullptr);
  EXPECT_STREQ(GetScriptFileName(4), ".\\res\\script_gl");
}

TEST_F(StartUpTablesTest, ScriptTextsOverTheirBufferAreSkippedOrRefused) {
  g_iNationCode = 0;
  // Variant 3 of text 1 is far over the buffer but not kept: it is only
  // stepped over. Variant 0 of text 2 is kept and too long: logged, empty.
  std::vector<std::string> text1 = Five("t");
  text1[3] = std::string(5000, 'x');
  std::vector<std::string> text2 = Five("u");
  // 2048 characters are already too many for a kept text.
  text2[0] = std::string(2048, 'y');
  ResFileWriter w;
  w.Add(600, ScriptRecordBytes(1, 2, text1, text2, {}));
  const std::string good = ScriptRecordBytes(3, 4, Five("g"), Five("h"), {});
  w.Add(601, good.substr(0, good.size() - 5));  // runs into the next record
  w.Add(602, good);
  Write("res/script.RES", w);
  ASSERT_EQ(LoadScript(SCRIPT_FILE_NAME), 1);
  BSScriptRecord* r = g_bcScriptTable.Find(600);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->pszText1, "t0");
  // A text that is too long leaves an empty string, not the null pointer that marks a "NULL" text,
  // and the rest of the record is still kept.
  ASSERT_NE(r->pszText2, nullptr);
  EXPECT_STREQ(r->pszText2, "");
  EXPECT_TRUE(ErrorLogged("LoadScript Text Too Long[600]"));
  // The damaged record is dropped whole, and reading resumes at 602 because the load continues
  // with the next table entry.
  EXPECT_EQ(g_bcScriptTable.Find(601), nullptr);
  EXPECT_TRUE(ErrorLogged("LoadScript Damaged Record[.\\res\\script,601]"));
  ASSERT_NE(g_bcScriptTable.Find(602), nullptr);
  EXPECT_STREQ(g_bcScriptTable.Find(602)->pszText1, "g0");
}

// A record with key 20000 + n adds its items to NPC n, page by page: 30005 extends 10005. The
// NPC's own record must come earlier in the file, and without one the items are dropped.
TEST_F(StartUpTablesTest, TradeRecordsAboveTwentyThousandExtendAnEarlierNpc) {
  std::vector<std::vector<int32_t>> first(6), second(6), third(6);
  for (int32_t i = 0; i < 300; ++i) first[2].push_back(40000 + i);
  first[0] = {41000, 0, 41001};
  for (int32_t i = 0; i < 300; ++i) second[2].push_back(45000 + i);
  second[4] = {46000};  // NPC 10005 has no page-4 items but its record exists
  third[1] = {47000};   // NPC 10077 has no record: dropped
  ResFileWriter w;
  w.Add(10005, TradeRecordBytes(first));
  w.Add(30005, TradeRecordBytes(second));
  w.Add(30077, TradeRecordBytes(third));
  Write("res/tradelist.RES", w);
  ASSERT_EQ(LoadTradeList(TRADE_LIST_FILE_NAME), 1);
  // The count covers every entry of the file, including the merging record and the dropped one.
  ASSERT_EQ(g_bcNpcTradeList.GetCount(), 3);

  BSNpcTradeRecord* page2 = g_bcNpcTradeList.Find(10005, 2);
  ASSERT_NE(page2, nullptr);
  // The NPC's own 300 ids come first, so the merged ones start at index 300 with 45000 and reach
  // 45199 at index 499, filling the page up to TRADE_MAX_ITEMS.
  ASSERT_EQ(page2->iItemCount, TRADE_MAX_ITEMS);
  EXPECT_EQ(page2->aiItems[0], 40000);
  EXPECT_EQ(page2->aiItems[299], 40299);
  EXPECT_EQ(page2->aiItems[300], 45000);
  EXPECT_EQ(page2->aiItems[499], 45199);
  BSNpcTradeRecord* page0 = g_bcNpcTradeList.Find(10005, 0);
  ASSERT_EQ(page0->iItemCount, 2);  // the zero id is dropped
  // Dropping the zero id closes the gap, so 41001 moves from position 2 to 1.
  EXPECT_EQ(page0->aiItems[1], 41001);
  EXPECT_EQ(page0->aiItems[2], 0);
  ASSERT_EQ(g_bcNpcTradeList.Find(10005, 4)->iItemCount, 1);
  EXPECT_EQ(g_bcNpcTradeList.GetAt(1, 2)->iNpcId, 0);  // the merging record itself stays empty
  EXPECT_EQ(g_bcNpcTradeList.Find(10077, 1), nullptr);
  // Pages run from 0 to 5 and indexes from 0 to 2 here; anything outside answers null.
  EXPECT_EQ(g_bcNpcTradeList.Find(10005, 6), nullptr);
  EXPECT_EQ(g_bcNpcTradeList.Find(10005, -1), nullptr);
  EXPECT_EQ(g_bcNpcTradeList.GetAt(3, 0), nullptr);
  EXPECT_EQ(g_bcNpcTradeList.GetAt(0, 6), nullptr);
}

TEST_F(StartUpTablesTest, ATradeRecordWhoseCountRunsPastItsEndAddsNothing) {
  std::vector<std::vector<int32_t>> pages(6);
  pages[0] = {40001, 40002};
  std::string good = TradeRecordBytes(pages);
  // The count is chosen for its size in bytes: 0x40000000 ids of four bytes are 2^32, which wraps
  // to 0 in 32-bit arithmetic, so a length check done that way would let it pass.
  std::string bad = Le32(1) + Le32(40003) + Le32(0x40000000u);  // page 1 claims a billion ids
  ResFileWriter w;
  w.Add(10001, good);
  w.Add(10002, bad);
  w.Add(10003, good);
  Write("res/tradelist.RES", w);
  ASSERT_EQ(LoadTradeList(TRADE_LIST_FILE_NAME), 1);
  // Page 0 of this record was readable and held 40003, but a record counts as a whole or not at
  // all.
  EXPECT_EQ(g_bcNpcTradeList.Find(10002, 0), nullptr);
  EXPECT_TRUE(ErrorLogged("LoadTradeList Damaged Record[.\\res\\tradelist,10002]"));
  ASSERT_NE(g_bcNpcTradeList.Find(10003, 0), nullptr);
  EXPECT_EQ(g_bcNpcTradeList.Find(10003, 0)->iItemCount, 2);
}

TEST_F(StartUpTablesTest, BossListGivesEachZoneItsBosses) {
  ResFileWriter w;
  w.Add(1, BossRecordBytes(16001, 3));
  // The zone comes from the record's body, not from its key, so both bosses land in zone 3 in file
  // order.
  w.Add(1, BossRecordBytes(16002, 3));  // keys may repeat
  w.Add(9, BossRecordBytes(16003, 44));
  w.Add(4, BossRecordBytes(16004, 45));  // no such zone
  w.Add(5, Le32(16005));                 // too short
  Write("res/bmob_list.RES", w);
  ASSERT_EQ(g_bossMobList.Load(BOSS_MOB_LIST_FILE_NAME), 1);
  ASSERT_EQ(g_bossMobList.GetZone(3).size(), 2u);
  EXPECT_EQ(g_bossMobList.GetZone(3)[0].iDefId, 16001u);
  EXPECT_EQ(g_bossMobList.GetZone(3)[1].iDefId, 16002u);
  ASSERT_EQ(g_bossMobList.GetZone(44).size(), 1u);
  EXPECT_EQ(g_bossMobList.GetZone(44)[0].iZone, 44u);
  size_t total = 0;
  // Summing all zones also catches a refused record that was filed under some other zone.
  for (int z = 0; z < BOSS_ZONE_COUNT; ++z) total += g_bossMobList.GetZone(z).size();
  EXPECT_EQ(total, 3u);
  // A zone outside the table gives an empty list, so callers need no range check before asking.
  EXPECT_TRUE(g_bossMobList.GetZone(45).empty());
  EXPECT_TRUE(ErrorLogged("BossMobList::Load Damaged Record[.\\res\\bmob_list,4]"));
  EXPECT_EQ(g_bossMobList.Add(1, 45), 0);
  // Zone 0 is valid. This entry also serves the reload below, which has to remove it.
  EXPECT_EQ(g_bossMobList.Add(1, 0), 1);
  // A reload starts from empty lists.
  ASSERT_EQ(g_bossMobList.Load(BOSS_MOB_LIST_FILE_NAME), 1);
  EXPECT_EQ(g_bossMobList.GetZone(0).size(), 0u);
  EXPECT_EQ(g_bossMobList.Load(".\\res\\missing"), 0);
}

// Many table entries may point at the same bytes, so memory must not grow with the number of
// entries times the size of a full record.
TEST_F(StartUpTablesTest, TradeRecordsSharingOneBodyCostOneRecordPerNpc) {
  // 200,000 table entries of one NPC over one 24-byte body: one record of
  // six pages, not 200,000.
  std::vector<std::vector<int32_t>> pages(6);
  pages[3] = {42000};
  ResFileWriter w;
  // Only the first entry brings a body; the others are added empty and redirected to it below.
  for (int i = 0; i < 200000; ++i) w.Add(10009, i == 0 ? TradeRecordBytes(pages) : std::string());
  // Every entry points at the first body.
  const uint32_t first = w.OffsetOf(0);
  for (size_t i = 1; i < 200000; ++i) w.SetStoredOffset(i, first);
  Write("res/tradelist.RES", w);
  // Created after the file is built, so the large buffers of the writer are not measured, only
  // those of the load.
  AllocationWatch watch;
  ASSERT_EQ(LoadTradeList(TRADE_LIST_FILE_NAME), 1);
  EXPECT_LT(watch.Largest(), SMALL_ALLOCATION_CAP);
  // Sharing stays invisible to callers: all 200000 entries are counted, and the last one still
  // gives the item through GetAt.
  EXPECT_EQ(g_bcNpcTradeList.GetCount(), 200000);
  ASSERT_NE(g_bcNpcTradeList.Find(10009, 3), nullptr);
  EXPECT_EQ(g_bcNpcTradeList.Find(10009, 3)->aiItems[0], 42000);
  EXPECT_EQ(g_bcNpcTradeList.GetAt(199999, 3)->aiItems[0], 42000);
}
