/*
 * Builds small .RES text tables, loads them and compares the resulting texts, entries and
 * error-log lines. BCTextList tables keep one text per id, while BCHelpTextEntryMgr keeps an entry
 * per record; both take the variant picked by g_iNationCode when a record has several. The nation
 * code therefore has to be set before a load. The last part loads the main table and then fills
 * the pointer copies used by the windows, in that order. The tables are process-wide and keep
 * their contents between tests until a later load replaces them.
 */
#include "core/text/text_list_loaders.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/text_pointer_copies.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "core/text/text_record.h"
#include "rules/tables/warp_dest_table.h"
#include "support/error_logs.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"
#include "windows/inventory/but_list_tooltips.h"
#include "windows/quest/npc_dialog.h"

namespace {
// Gives each test its own directory for the files it writes and the error logs it reads. The
// nation code returns to 0 afterwards, because tests that do not set it rely on variant 0.
class TextLoaderTest : public TempDirTest {
 protected:
  void TearDown() override {
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }

  // The five variants of a text, each naming its key and nation code.
  static std::vector<std::string> Variants(uint32_t key) {
    // Key 5 gives "k5n0" to "k5n4", so a wrong text tells whether the record or the variant was
    // mistaken.
    std::vector<std::string> v;
    for (int n = 0; n < TEXT_VARIANT_COUNT; ++n) v.push_back("k" + std::to_string(key) + "n" + std::to_string(n));
    return v;
  }
};

// Pairs a loader with the table it fills, so that one test body can check both loaders of
// five-variant files.
struct LocalisedLoader {
  const char* name;
  int (*load)(const char*);
  BCTextList* table;
};
const LocalisedLoader kLocalisedLoaders[] = {
    {"LoadTextList", LoadTextList, &g_bcTextList},
    {"LoadGameTipList", LoadGameTipList, &g_bcGameTipList},
};
}  // namespace

TEST_F(TextLoaderTest, KeepsOnlyTheVariantOfTheNationCode) {
  for (const LocalisedLoader& loader : kLocalisedLoaders) {
    for (int nation = 0; nation < TEXT_VARIANT_COUNT; ++nation) {
      g_iNationCode = nation;
      ResFileWriter w;
      // Keys are added out of order and the placement differs from the order of adding, so the
      // loader cannot pass by assuming that records are sorted or lie one after another.
      for (uint32_t key : {9u, 0u, 5u, 1800u}) w.Add(key, LocalisedTextRecord(Variants(key)));
      w.Add(7, LocalisedTextRecord({"NULL", "NULL", "NULL", "NULL", "NULL"}));  // an ordinary text here
      w.SetPlacement({4, 3, 1, 0, 2});
      WriteFile("res/table.RES", w.Build());

      // The name is given without its extension, with backslashes and in another case than the
      // file written above; the loader must still find it.
      ASSERT_EQ(loader.load(".\\RES\\Table"), 1) << loader.name;
      EXPECT_EQ(loader.table->GetMaxId(), 1800);
      for (uint32_t key : {0u, 5u, 9u, 1800u})
        EXPECT_EQ(std::string(loader.table->GetText(int(key))), Variants(key)[size_t(nation)]) << loader.name;
      EXPECT_STREQ(loader.table->GetText(7), "NULL");
      // Ids without a record answer null, which callers can tell apart from an empty text. Both
      // neighbours of stored ids and one far inside the gap below 1800 are tried.
      for (int id : {1, 4, 6, 8, 10, 1799}) EXPECT_EQ(loader.table->GetText(id), nullptr);
      EXPECT_TRUE(ReadErrorLogs().empty()) << loader.name << " nation " << nation;
    }
  }
}

TEST_F(TextLoaderTest, ATwiceStoredKeyKeepsItsFirstTextAndIsLogged) {
  ResFileWriter w;
  w.Add(4, LocalisedTextRecord({"first", "", "", "", ""}));
  w.Add(8, LocalisedTextRecord({"other", "", "", "", ""}));
  w.Add(4, LocalisedTextRecord({"second", "", "", "", ""}));
  WriteFile("res/tips.RES", w.Build());
  ASSERT_EQ(LoadGameTipList("res\\tips"), 1);
  EXPECT_STREQ(g_bcGameTipList.GetText(4), "first");
  // A repeated key must not disturb the record that lies between its two occurrences.
  EXPECT_STREQ(g_bcGameTipList.GetText(8), "other");
  // The loader finds records by key, so the second occurrence reads the first.
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"LoadGameTipList ALREADY EXIST[res\\tips,4,first] Count[1]"});
}

TEST_F(TextLoaderTest, ManyRecordsOfOneKeyAreLoggedOnceWithTheirCount) {
  ResFileWriter w;
  // The first of the 2000 records is kept and the other 1999 are repeats, hence one line with
  // Count[1999] instead of 1999 lines.
  for (int i = 0; i < 2000; ++i) w.Add(12, SingleTextRecord("t" + std::to_string(i)));
  w.Add(3, SingleTextRecord("three"));
  WriteFile("res/non1.RES", w.Build());
  ASSERT_EQ(LoadNon1TextList("res\\non1"), 1);
  EXPECT_STREQ(g_bcNon1TextList.GetText(12), "t0");
  EXPECT_STREQ(g_bcNon1TextList.GetText(3), "three");
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"LoadNon1TextList ALREADY EXIST[res\\non1,12,t0] Count[1999]"});
}

// Peak resident memory of the process, in KB.
long PeakRssKb() {
  // The value is a high-water mark that never falls, so a difference of two readings shows only
  // growth beyond the earlier peak.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST_F(TextLoaderTest, HugeKeysAreHeldSparselyAndAnswerAsBefore) {
  // 0x7FFFFFFF is the largest id an int can hold. A plain array of 8-byte pointers up to
  // 0x10000000 would already take 2 GiB, far above the 100 MB allowed below.
  for (uint32_t huge : {0x10000000u, 0x7FFFFFFFu}) {
    RemoveErrorLogs();
    ResFileWriter w;
    for (uint32_t key : {0u, 7u, 100000u}) w.Add(key, SingleTextRecord("k" + std::to_string(key)));
    w.Add(huge, SingleTextRecord("huge"));
    w.Add(huge - 1, SingleTextRecord("below"));
    WriteFile("res/non2.RES", w.Build());
    long before = PeakRssKb();
    ASSERT_EQ(LoadNon2TextList("res\\non2"), 1);
    // The ids above the dense range cost nothing like their size.
    EXPECT_LT(PeakRssKb() - before, 100L * 1024);
    EXPECT_EQ(g_bcNon2TextList.GetMaxId(), int(huge));
    // Only the huge key and the one below it lie above the dense range; 0, 7 and 100000 stay in
    // the dense part.
    EXPECT_EQ(g_bcNon2TextList.GetSparseCount(), 2);
    EXPECT_STREQ(g_bcNon2TextList.GetText(int(huge)), "huge");
    EXPECT_STREQ(g_bcNon2TextList.GetText(int(huge - 1)), "below");
    EXPECT_STREQ(g_bcNon2TextList.GetText(7), "k7");
    EXPECT_STREQ(g_bcNon2TextList.GetText(100000), "k100000");
    EXPECT_EQ(g_bcNon2TextList.GetText(int(huge - 2)), nullptr);
    EXPECT_EQ(g_bcNon2TextList.GetText(TEXT_LIST_DENSE_MAX_ID + 1), nullptr);
    // The length includes the terminating zero, so "huge" counts 5. An absent id gives 0, which
    // even an empty text with its terminator would not.
    EXPECT_EQ(g_bcNon2TextList.GetLength(int(huge)), 5);
    EXPECT_EQ(g_bcNon2TextList.GetLength(int(huge - 2)), 0);
    // Searches run in id order over both parts.
    EXPECT_STREQ(g_bcNon2TextList.FindByPrefix("HUGE town"), "huge");
    EXPECT_STREQ(g_bcNon2TextList.FindText("BELOW"), "below");
    EXPECT_STREQ(g_bcNon2TextList.FindByPrefix("k7 and more"), "k7");
    std::vector<std::string> logs = ReadErrorLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "LoadNon2TextList Sparse Keys[res\\non2,2 above " + std::to_string(TEXT_LIST_DENSE_MAX_ID) +
                           ",largest " + std::to_string(huge) + "]");
  }
}

TEST_F(TextLoaderTest, MissingAndEmptyFiles) {
  ResFileWriter tips;
  tips.Add(0, LocalisedTextRecord(Variants(0)));
  WriteFile("res/tips.RES", tips.Build());
  ASSERT_EQ(LoadGameTipList("res\\tips"), 1);
  // A missing file returns 0 and writes no log line, so the caller has to look at the result to
  // notice it.
  EXPECT_EQ(LoadGameTipList("res\\absent"), 0);  // the table is left as it was
  EXPECT_EQ(std::string(g_bcGameTipList.GetText(0)), Variants(0)[0]);
  EXPECT_EQ(LoadHelpTextEntries("res\\absent", &g_bcScriptHelp), 0);
  EXPECT_TRUE(ReadErrorLogs().empty());

  WriteFile("res/empty.RES", ResFileWriter().Build());
  ASSERT_EQ(LoadNon1TextList("res\\empty"), 1);
  // The largest id is 0 both for an empty table and for one holding just id 0; GetText(0)
  // answering null tells them apart.
  EXPECT_EQ(g_bcNon1TextList.GetMaxId(), 0);
  EXPECT_EQ(g_bcNon1TextList.GetText(0), nullptr);
  EXPECT_EQ(g_bcNon1TextList.FindByPrefix("abc"), nullptr);
  BCHelpTextEntryMgr help;
  ASSERT_EQ(LoadHelpTextEntries("res\\empty", &help), 1);
  EXPECT_EQ(help.GetEntryCount(), 0);
  EXPECT_EQ(help.Find(0), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(TextLoaderTest, SingleVariantListsReadTheirOneTextForAnyNation) {
  // These files hold one text per record. Choosing variant 4 here would run past it, so the
  // loaders must not apply the nation code.
  g_iNationCode = 4;
  struct Case {
    int (*load)(const char*);
    BCTextList* table;
  } cases[] = {{LoadNon1TextList, &g_bcNon1TextList},
               {LoadNon2TextList, &g_bcNon2TextList},
               {LoadSpareTextList, &g_bcSpareTextList}};
  ResFileWriter w;
  w.Add(2, SingleTextRecord("GM"));
  w.Add(0, SingleTextRecord("Admin"));
  WriteFile("res/non_gl.RES", w.Build());
  for (const Case& c : cases) {
    ASSERT_EQ(c.load(".\\res\\non_gl"), 1);
    EXPECT_STREQ(c.table->GetText(0), "Admin");
    EXPECT_STREQ(c.table->GetText(2), "GM");
    // "GM" begins "gmHelper" once case is ignored, while "Admin" with the lower id does not, so
    // the search moves on to id 2.
    EXPECT_STREQ(c.table->FindByPrefix("gmHelper"), "GM");
    EXPECT_STREQ(c.table->FindText("admin"), "Admin");
  }
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Variants that are not kept are stepped over whatever their length; a kept
// variant over the format's limit is refused with a log line and stored as
// an empty text.
TEST_F(TextLoaderTest, OverLongVariantsAreSkippedOrRefusedNeverOverrun) {
  g_iNationCode = 2;
  // The limit text has one character less than MAX_TEXT_VARIANT_LEN, leaving room for its zero,
  // and must be kept whole. Nation code 2 keeps the third variant, so in record 1 the long ones
  // lie on both sides of the kept text.
  const std::string huge(10000, 'h'), over(5000, 'o'), limit(MAX_TEXT_VARIANT_LEN - 1, 'l');
  ResFileWriter w;
  w.Add(1, LocalisedTextRecord({huge, over, "kept", huge, over}));
  w.Add(2, LocalisedTextRecord({"a", "b", over, "d", "e"}));
  w.Add(3, LocalisedTextRecord({"a", "b", limit, "d", "e"}));
  WriteFile("res/tips.RES", w.Build());

  ASSERT_EQ(LoadGameTipList("res\\tips"), 1);
  EXPECT_STREQ(g_bcGameTipList.GetText(1), "kept");
  // A refused text still occupies its id: it reads as empty, not as null like an absent record.
  ASSERT_NE(g_bcGameTipList.GetText(2), nullptr);
  EXPECT_STREQ(g_bcGameTipList.GetText(2), "");
  EXPECT_EQ(std::string(g_bcGameTipList.GetText(3)), limit);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"LoadGameTipList Text Too Long[res\\tips,2]"});

  RemoveErrorLogs();
  // The help loader reads the same file under the same rules, but stores its result as entries
  // instead of in a text list.
  ASSERT_EQ(LoadHelpTextEntries("res\\tips", &g_bcItemSkillDesc), 1);
  ASSERT_NE(g_bcItemSkillDesc.FindEntry(1), nullptr);
  EXPECT_STREQ(g_bcItemSkillDesc.FindEntry(1)->pszText, "kept");
  EXPECT_STREQ(g_bcItemSkillDesc.FindEntry(2)->pszText, "");
  EXPECT_EQ(std::string(g_bcItemSkillDesc.FindEntry(3)->pszText), limit);
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"LoadHelpTextEntries Text Too Long[res\\tips,2]"});
}

// A record whose lengths run past the end of the file counts as absent,
// logged; a text whose terminator is missing is stored terminated.
TEST_F(TextLoaderTest, DamagedRecordsAreLeftOutAndTextsAlwaysEndInZero) {
  g_iNationCode = 1;
  ResFileWriter w;
  w.Add(1, LocalisedTextRecord(Variants(1)));
  // Three bytes are stored without a zero, and the loader adds one, so GetLength answers 4.
  // Records 2 and 3 have just three variants: nothing behind the kept one is needed.
  w.Add(2, TextVariantBytes("v0") + Le32(3) + "abc" + TextVariantBytes("v2"));  // no zero in the kept text
  w.Add(3, TextVariantBytes("v0") + Le32(0) + TextVariantBytes("v2"));          // a kept text of no bytes
  // The length is close to the 32-bit maximum, so adding it to an offset in 32 bits could wrap
  // round and seem to fit. The check has to refuse it without relying on such a sum.
  w.Add(4, TextVariantBytes("v0") + Le32(0xFFFFFFF0u) + "rest");                // kept length past the end
  w.Add(5, Le32(0x7FFFFFFFu) + "x");                                            // skipped length past the end
  WriteFile("res/tips.RES", w.Build());

  ASSERT_EQ(LoadGameTipList("res\\tips"), 1);
  EXPECT_EQ(std::string(g_bcGameTipList.GetText(1)), Variants(1)[1]);
  EXPECT_STREQ(g_bcGameTipList.GetText(2), "abc");
  EXPECT_EQ(g_bcGameTipList.GetLength(2), 4);
  EXPECT_STREQ(g_bcGameTipList.GetText(3), "");
  EXPECT_EQ(g_bcGameTipList.GetText(4), nullptr);
  EXPECT_EQ(g_bcGameTipList.GetText(5), nullptr);
  EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{"LoadGameTipList Damaged Record[res\\tips,4]",
                                                       "LoadGameTipList Damaged Record[res\\tips,5]"}));

  RemoveErrorLogs();
  ASSERT_EQ(LoadHelpTextEntries("res\\tips", &g_bcScriptHelp), 1);
  // The count covers all five records, including the two damaged ones, although FindEntry answers
  // null for those. A caller cannot take the count as the number of usable texts.
  EXPECT_EQ(g_bcScriptHelp.GetEntryCount(), 5);
  EXPECT_STREQ(g_bcScriptHelp.FindEntry(2)->pszText, "abc");
  EXPECT_EQ(g_bcScriptHelp.FindEntry(4), nullptr);
  EXPECT_EQ(g_bcScriptHelp.FindEntry(5), nullptr);
  EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{"LoadHelpTextEntries Damaged Record[res\\tips,4]",
                                                       "LoadHelpTextEntries Damaged Record[res\\tips,5]"}));
}

// Cut a valid text table at every byte: the load either fails (the tables
// do not fit) or keeps exactly the records whose kept variant is whole.
TEST_F(TextLoaderTest, EveryTruncationOfATextTableLoadsOrFailsCleanly) {
  g_iNationCode = 1;
  ResFileWriter w;
  const uint32_t keys[] = {3, 1, 2};
  for (uint32_t key : keys) w.Add(key, LocalisedTextRecord(Variants(key)));
  w.SetPlacement({2, 0, 1});
  const std::string whole = w.Build();
  // The tables for three records take 4 + 8 * 3 = 28 bytes. leadsEnd grows to the end of the
  // furthest record's first four bytes, the shortest file that still loads.
  uint32_t tablesEnd = 4 + 8 * 3, leadsEnd = tablesEnd;
  uint32_t keptEnd[3];
  for (size_t i = 0; i < 3; ++i) {
    leadsEnd = std::max(leadsEnd, w.OffsetOf(i) + 4);
    // With nation code 1 the loader steps over variant 0 and keeps variant 1, so a record is
    // usable once its four lead bytes and these two variants are present. Variants 2 to 4 may be
    // cut off.
    keptEnd[i] =
        w.OffsetOf(i) + 4 +
        uint32_t(TextVariantBytes(Variants(keys[i])[0]).size() + TextVariantBytes(Variants(keys[i])[1]).size());
  }
  // The upper bound is included, so the last round loads the complete file and must find all three
  // texts.
  for (size_t cut = 0; cut <= whole.size(); ++cut) {
    RemoveErrorLogs();
    WriteFile("res/tips.RES", whole.substr(0, cut));
    int loaded = LoadGameTipList("res\\tips");
    ASSERT_EQ(loaded, cut >= leadsEnd ? 1 : 0) << "cut " << cut;
    if (!loaded) continue;
    for (size_t i = 0; i < 3; ++i) {
      const char* text = g_bcGameTipList.GetText(int(keys[i]));
      if (cut >= keptEnd[i]) {
        ASSERT_NE(text, nullptr) << "cut " << cut;
        EXPECT_EQ(std::string(text), Variants(keys[i])[1]);
      } else {
        EXPECT_EQ(text, nullptr) << "cut " << cut;
      }
    }
  }
}

TEST_F(TextLoaderTest, HelpTextsKeepTheNationsVariantAndNullMeansNoText) {
  g_iNationCode = 1;
  // The key is above the largest signed int. It is looked up through a cast to int, so the search
  // must compare the same 32 bits and not reject negative numbers.
  const uint32_t highKey = 0x80000005u;
  ResFileWriter w;
  w.Add(100, LocalisedTextRecord(Variants(100)));
  // The kept variant is the word "null" in lower case: here it means no text, whatever its case. A
  // BCTextList table instead stores that word as an ordinary text.
  w.Add(200, LocalisedTextRecord({"x", "null", "x", "x", "x"}));
  w.Add(300, LocalisedTextRecord({"NULL", "NuLl!", "x", "x", "x"}));  // not "NULL": a text
  w.Add(highKey, LocalisedTextRecord(Variants(highKey)));
  w.Add(100, LocalisedTextRecord({"dup", "dup", "dup", "dup", "dup"}));
  WriteFile("res/script_help.RES", w.Build());

  ASSERT_EQ(LoadHelpTextEntries(".\\res\\script_help", &g_bcScriptHelp), 1);
  EXPECT_EQ(g_bcScriptHelp.GetEntryCount(), 5);
  const BCHelpTextEntry* e = g_bcScriptHelp.FindEntry(100);
  ASSERT_NE(e, nullptr);
  // Both records of key 100 read the first one; the newer entry is found.
  EXPECT_EQ(e, &g_bcScriptHelp.GetEntries()[4]);
  EXPECT_EQ(std::string(e->pszText), Variants(100)[1]);
  EXPECT_EQ(std::string(g_bcScriptHelp.GetEntries()[0].pszText), Variants(100)[1]);
  e = g_bcScriptHelp.FindEntry(200);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->iKey, 200u);
  // The entry exists and carries its key but has no text, so callers must check pszText as well as
  // the entry pointer.
  EXPECT_EQ(e->pszText, nullptr);
  EXPECT_STREQ(g_bcScriptHelp.FindEntry(300)->pszText, "NuLl!");
  e = g_bcScriptHelp.FindEntry(int(highKey));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->pszText), Variants(highKey)[1]);
  EXPECT_EQ(g_bcScriptHelp.FindEntry(400), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(TextLoaderTest, GameTipFileNamesByEdition) {
  EXPECT_STREQ(GetGameTipFileName(0), ".\\res\\game_tip1_kr");
  EXPECT_STREQ(GetGameTipFileName(1), ".\\res\\game_tip1_ch");
  // Codes 2 and 5 have no tip file and answer null, so the result needs a check before it is
  // passed to a loader.
  EXPECT_EQ(GetGameTipFileName(2), nullptr);
  EXPECT_STREQ(GetGameTipFileName(3), ".\\res\\game_tip1_tw");
  EXPECT_STREQ(GetGameTipFileName(4), ".\\res\\game_tip1_gl");
  EXPECT_EQ(GetGameTipFileName(5), nullptr);
}

// The main table hands its often-used texts to the windows that show them.
class TextPointerCopyTest : public TextLoaderTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    TextLoaderTest::SetUp();
    // Nation code 1 leaves some of these labels unset. Without the clearing, a pointer from the
    // earlier run with code 0 could remain and hide that.
    std::memset(g_aChoiceLabels, 0, sizeof g_aChoiceLabels);
    ResFileWriter w;
    for (uint32_t id = 0; id <= 1800; ++id) {
      std::vector<std::string> v;
      // Variant 1 alone gets a "b": id 20 reads "t20b" under nation code 1 and "t20" under code 0.
      // The text thus shows both the id and the variant it came from.
      for (int n = 0; n < TEXT_VARIANT_COUNT; ++n) v.push_back("t" + std::to_string(id) + (n == 1 ? "b" : ""));
      w.Add(id, LocalisedTextRecord(v));
    }
    WriteFile("res/textlist.RES", w.Build());
  }
  static std::string Expect(int id, int nation) { return "t" + std::to_string(id) + (nation == 1 ? "b" : ""); }
  // Building a std::string from a null pointer is undefined, so null becomes a visible marker that
  // can be compared like a text.
  static std::string Str(const char* p) { return p ? p : "<null>"; }
};

TEST_P(TextPointerCopyTest, CopiesAreTheTextsOfTheirIds) {
  const int nation = GetParam();
  g_iNationCode = nation;
  ASSERT_EQ(LoadTextList(TEXT_LIST_FILE_NAME), 1);
  // The copies are pointers taken from the loaded table, so filling them before the load would not
  // give this file's texts.
  FillTextPointerCopies();

  // Each row names a slot and the id whose text it must show. Some slots depend on the nation
  // code: tooltip 16 uses id 1512 under code 1 and 1574 otherwise, and menu 34 stays empty under
  // code 1.
  struct Case {
    const char* what;
    const char* got;
    int id;  // -1: no text
  } cases[] = {
      {"tooltip 0", g_pszButListTooltip[0], 3},
      {"tooltip 9", g_pszButListTooltip[9], 0},
      {"tooltip 15", g_pszButListTooltip[15], 1468},
      {"tooltip 16", g_pszButListTooltip[16], nation == 1 ? 1512 : 1574},
      {"tooltip 17", g_pszButListTooltip[17], 1574},
      {"tooltip 18", g_pszButListTooltip[18], -1},
      {"toggle off", g_pszButListTooltip[BUTLIST_TOOLTIP_TOGGLE_OFF], 868},
      {"toggle on", g_pszButListTooltip[BUTLIST_TOOLTIP_TOGGLE_ON], 869},
      {"last button", g_pszButListTooltip[BUTLIST_TOOLTIP_LAST_BUTTON], 1467},
      {"minimap", g_pszMinimapButtonTip, 1469},
      {"char type 3", g_pszCharTypeName[3], 20},
      {"char type 4", g_pszCharTypeName[4], -1},
      {"char type 5", g_pszCharTypeName[5], 138},
      {"warp 0", g_warpDestTable[0].pszName, 131},
      {"warp 12", g_warpDestTable[12].pszName, 457},
      {"warp 13", g_warpDestTable[13].pszName, 459},
      {"warp 28", g_warpDestTable[28].pszName, 961},
      {"warp 43", g_warpDestTable[43].pszName, 1741},
      {"menu 5.0", g_aChoiceLabels[5][0], 450},
      {"menu 5.2", g_aChoiceLabels[5][2], 454},
      {"menu 5.3", g_aChoiceLabels[5][3], -1},
      {"menu 29.2", g_aChoiceLabels[29][2], 1741},
      {"menu 34.0", g_aChoiceLabels[34][0], nation == 1 ? -1 : 1646},
      {"menu 34.4", g_aChoiceLabels[34][4], nation == 1 ? -1 : 1644},
      {"menu 0.0", g_aChoiceLabels[0][0], -1},
  };
  for (const Case& c : cases) EXPECT_EQ(Str(c.got), c.id < 0 ? "<null>" : Expect(c.id, nation)) << c.what;
  // This name is not one of the generated "t" texts, so it does not come from the loaded table.
  EXPECT_STREQ(g_warpDestTable[44].pszName, "JUNGLE2");
  // Comparing addresses instead of contents shows that the text is shared with the table and not
  // duplicated.
  EXPECT_EQ(g_pszButListTooltip[3], g_bcTextList.GetText(575));  // the table's own pointer
  EXPECT_TRUE(ReadErrorLogs().empty());
}

// Two nation codes suffice to reach both outcomes of the rows above that depend on the code.
INSTANTIATE_TEST_SUITE_P(Nations, TextPointerCopyTest, ::testing::Values(0, 1));
