// The quest table read from its keyed file: every field of a record in the
// edition's language, "NULL" texts, the id range of the lookups, the listed
// array, and damaged records refused without reading past them.
#include "Share/quest_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "support/allocation_watch.h"
#include "support/error_logs.h"
#include "support/quest_table_writer.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

namespace {

// The quest manager and the edition are globals, so both are reset before and after each test.
// Clearing the error logs at the start lets a test count the lines it caused itself.
class QuestTableTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ResetErrorLogs();
    g_iNationCode = 0;
    g_bcQuestManager.Clear();
  }
  void TearDown() override {
    g_bcQuestManager.Clear();
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }
  // The file goes to disk with its extension, while Load passes the name without one and with
  // backslashes; both mean the same file.
  void Write(const ResFileWriter& w) { WriteFile("res/quest.RES", w.Build()); }
  int Load() { return LoadQuest(".\\res\\quest"); }
};

// A small valid record for tests that look at the title, level or listing. One title is enough in
// edition 0, which reads the first of the five languages.
QuestRecordSpec Titled(const std::vector<std::string>& titles, uint16_t minLevel = 1, uint8_t listed = 0) {
  QuestRecordSpec q;
  q.titles = titles;
  q.minLevel = minLevel;
  q.listed = listed;
  return q;
}

// A record whose every field holds a value of its own.
QuestRecordSpec FullRecord() {
  // Numbers differ between fields and, through s, between steps, so a field read from the wrong
  // place or in the wrong order shows up. Multi-byte values such as 0x1234 also expose swapped
  // bytes.
  QuestRecordSpec q;
  q.repeatable = 1;
  q.spare = 0x5A;
  q.requiredClass = 3;
  q.minLevel = 0x1234;
  q.maxLevel = 0x2345;
  q.listed = 1;
  q.exchange = 2;
  q.amountTurnIn = 3;
  q.npcId = 18007;
  q.npcZone = 41;
  q.prevQuestId = 0x01020304;
  q.titles = {"title kr", "title ch", "title tw", "title kel", "title gl"};
  for (int s = 0; s < 4; ++s) {
    QuestStepSpec& st = q.steps[s];
    st.stepValue = 100 + s;
    st.startPage = 200 + s;
    st.unfulfilledPage = 300 + s;
    st.fulfilledPage = 400 + s;
    st.completedPage = 500 + s;
    st.reqKind = uint8_t(10 + s);
    // The count is above 32 bits, so a reader that cuts it to an int fails. Slots 1 to 4 stay
    // empty between the two entries, which checks that a slot's position is kept.
    SetQuestEntry(st.reqSlots, 0, 48000, 5000000000LL + s);
    SetQuestEntry(st.reqSlots, 5, 40100 + s, 7);
    st.rewardKind = uint8_t(20 + s);
    // Each half of the 64-bit slot has its own value: for s = 1 and i = 2 the high half is
    // 0x22222222 and the low half 60012.
    for (int i = 0; i < 12; ++i) st.rewardSlots[i] = 0x1111111100000000ull * uint64_t(i) + uint64_t(60000 + 10 * s + i);
    st.texts = {"s kr " + std::to_string(s), "s ch", "s tw", "s kel " + std::to_string(s), "s gl"};
  }
  return q;
}

TEST_F(QuestTableTest, EveryFieldOfARecordIsReadInFileOrderWithTheEditionsTexts) {
  // The five titles lie one after another, so edition 3 must skip three to reach its own, and both
  // editions must pass the remaining ones to find the steps.
  for (int nation : {0, 3}) {
    SCOPED_TRACE(nation);
    g_iNationCode = nation;
    ResFileWriter w;
    w.Add(77, QuestRecordBody(FullRecord()));
    Write(w);
    ASSERT_EQ(Load(), 1);
    const BSQuestDef* d = g_bcQuestManager.GetQuestDef(77);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->m_iQuestId, 77);
    EXPECT_EQ(d->m_bRepeatable, 1);
    EXPECT_EQ(d->m_bySpare, 0x5A);
    EXPECT_EQ(d->m_byRequiredClass, 3);
    EXPECT_EQ(d->m_wMinLevel, 0x1234);
    EXPECT_EQ(d->m_wMaxLevel, 0x2345);
    EXPECT_EQ(d->m_bListed, 1);
    EXPECT_EQ(d->m_bExchange, 2);
    EXPECT_EQ(d->m_bAmountTurnIn, 3);
    EXPECT_EQ(d->m_wNpcId, 18007);
    EXPECT_EQ(d->m_byNpcZone, 41);
    EXPECT_EQ(d->m_iPrevQuestId, 0x01020304);
    ASSERT_NE(d->m_pszTitle, nullptr);
    EXPECT_STREQ(d->m_pszTitle, nation == 0 ? "title kr" : "title kel");
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(s);
      EXPECT_EQ(d->m_aiStepValue[s], 100 + s);
      EXPECT_EQ(d->m_aiStartPage[s], 200 + s);
      EXPECT_EQ(d->m_aiUnfulfilledPage[s], 300 + s);
      EXPECT_EQ(d->m_aiFulfilledPage[s], 400 + s);
      EXPECT_EQ(d->m_aiCompletedPage[s], 500 + s);
      EXPECT_EQ(d->m_abyReqKind[s], 10 + s);
      EXPECT_EQ(d->m_aReqSlots[s][0].iItemId, 48000);
      EXPECT_EQ(d->m_aReqSlots[s][0].iCount, 5000000000LL + s);
      EXPECT_EQ(d->m_aReqSlots[s][1].iItemId, 0);
      EXPECT_EQ(d->m_aReqSlots[s][5].iItemId, 40100 + s);
      EXPECT_EQ(d->m_aReqSlots[s][5].iCount, 7);
      EXPECT_EQ(d->m_abyRewardKind[s], 20 + s);
      for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(d->m_aRewardSlots[s].Low(i), 60000 + 10 * s + i) << i;
        // The cast comes before the shift because the top bit is set from i = 8 on; shifting a
        // negative signed value would fill the high half with ones.
        EXPECT_EQ(uint64_t(d->m_aRewardSlots[s].aiSlot[i]) >> 32, 0x11111111ull * uint64_t(i)) << i;
      }
      // Kind 2 and 10 read the slots as entries: slot 2e's low word and the
      // whole slot 2e + 1.
      EXPECT_EQ(d->m_aRewardSlots[s].Entry(1).iItemId, 60000 + 10 * s + 2);
      // For s = 0, entry 1 has the id 60002 from slot 2 and the count 0x3333333300000000 + 60003
      // from slot 3.
      EXPECT_EQ(d->m_aRewardSlots[s].Entry(1).iCount, int64_t(0x1111111100000000ull * 3 + 60000 + 10 * s + 3));
      // Checked first because building a std::string from a null pointer is undefined.
      ASSERT_NE(d->m_apszStepText[s], nullptr);
      EXPECT_EQ(std::string(d->m_apszStepText[s]),
                nation == 0 ? "s kr " + std::to_string(s) : "s kel " + std::to_string(s));
    }
    // Without this the second edition could pass on the first one's record.
    g_bcQuestManager.Clear();
  }
}

// The match covers the whole word: "NULLS" and "NUL" stay ordinary texts. An empty text is not the
// same as none, as it gives a valid pointer to an empty string.
TEST_F(QuestTableTest, TheWordNullInAnyCaseIsNoText) {
  struct Case {
    std::string stored;
    const char* expected;  // null: no title
  } cases[] = {
      {"NULL", nullptr},  {"null", nullptr}, {"NuLl", nullptr}, {"", "" /* a zero-only text */},
      {"NULLS", "NULLS"}, {"NUL", "NUL"},    {"Hunt", "Hunt"},
  };
  ResFileWriter w;
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    // The same stored text serves as title and as the text of step 2, so one loop checks the rule
    // in both places.
    QuestRecordSpec q = Titled({cases[i].stored});
    q.steps[2].texts = {cases[i].stored};
    w.Add(10 + i, QuestRecordBody(q));
  }
  Write(w);
  ASSERT_EQ(Load(), 1);
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].stored);
    const BSQuestDef* d = g_bcQuestManager.GetQuestDef(int(10 + i));
    ASSERT_NE(d, nullptr);
    for (const char* text : {d->m_pszTitle, d->m_apszStepText[2]}) {
      if (cases[i].expected == nullptr) {
        EXPECT_EQ(text, nullptr);
      } else {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, cases[i].expected);
      }
    }
    // The writer pads the other step texts with "NULL".
    EXPECT_EQ(d->m_apszStepText[0], nullptr);
  }
}

// The id table ends at 999. Storing and looking up each refuse 1000 with a message of their own,
// and the lookup refuses negative ids in the same way.
TEST_F(QuestTableTest, Id999IsStoredAndId1000IsRefusedByBothLookups) {
  ResFileWriter w;
  w.Add(999, QuestRecordBody(Titled({"last"}, 5, 1)));
  w.Add(1000, QuestRecordBody(Titled({"past"}, 7, 1)));
  Write(w);
  ASSERT_EQ(Load(), 1);
  ASSERT_NE(g_bcQuestManager.GetQuestDef(999), nullptr);
  EXPECT_STREQ(g_bcQuestManager.GetQuestDef(999)->m_pszTitle, "last");
  EXPECT_TRUE(ErrorLogged("BCQuestManager::SetQuestDef Invalid ID[1000]"));
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(1000), nullptr);
  EXPECT_TRUE(ErrorLogged(" BCQuestManager::GetQuestDef Invalid ID[1000]"));
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(-1), nullptr);
  EXPECT_TRUE(ErrorLogged(" BCQuestManager::GetQuestDef Invalid ID[-1]"));
  // The refused id was still read and listed, and it stays readable.
  ASSERT_EQ(g_bcQuestManager.GetListedCount(), 2);
  // Listing does not depend on the id table. The record sits at index 1 because its level 7 sorts
  // after the level 5 of quest 999.
  EXPECT_EQ(g_bcQuestManager.GetListedQuest(1)->m_iQuestId, 1000);
  EXPECT_STREQ(g_bcQuestManager.GetListedQuest(1)->m_pszTitle, "past");
}

TEST_F(QuestTableTest, TheListedArrayHoldsListedQuestsByMinimumLevel) {
  struct Row {
    uint32_t id;
    uint16_t level;
    // Any nonzero value lists the quest: id 10 carries 7.
    uint8_t listed;
  } rows[] = {{5, 30, 1}, {6, 10, 1}, {7, 20, 0}, {8, 10, 1}, {9, 1, 0}, {10, 25, 7}};
  ResFileWriter w;
  for (const Row& r : rows) w.Add(r.id, QuestRecordBody(Titled({"q"}, r.level, r.listed)));
  Write(w);
  ASSERT_EQ(Load(), 1);
  // Ids 5, 6, 8 and 10 are listed; 7 and 9 are not.
  ASSERT_EQ(g_bcQuestManager.GetListedCount(), 4);
  int levels[4], ids[4];
  for (int i = 0; i < 4; ++i) {
    levels[i] = g_bcQuestManager.GetListedQuest(i)->m_wMinLevel;
    ids[i] = g_bcQuestManager.GetListedQuest(i)->m_iQuestId;
  }
  EXPECT_EQ(levels[0], 10);
  EXPECT_EQ(levels[1], 10);
  EXPECT_EQ(levels[2], 25);
  EXPECT_EQ(levels[3], 30);
  // The two of level 10 in either order; unlisted quests never.
  EXPECT_TRUE((ids[0] == 6 && ids[1] == 8) || (ids[0] == 8 && ids[1] == 6));
  EXPECT_EQ(ids[2], 10);
  EXPECT_EQ(ids[3], 5);
  // Index 4 equals the count and is the first one past the end; it answers null, as a negative
  // index does.
  EXPECT_EQ(g_bcQuestManager.GetListedQuest(4), nullptr);
  EXPECT_EQ(g_bcQuestManager.GetListedQuest(-1), nullptr);
  // Being unlisted keeps a quest out of the array, not out of the lookup by id.
  EXPECT_NE(g_bcQuestManager.GetQuestDef(7), nullptr);
}

// Zero records is a successful load, and ids in range then answer null. The failure at the end
// comes from a file this test never wrote.
TEST_F(QuestTableTest, AnEmptyFileLoadsAndAMissingOneDoesNot) {
  ResFileWriter w;
  Write(w);
  ASSERT_EQ(Load(), 1);
  EXPECT_EQ(g_bcQuestManager.GetListedCount(), 0);
  for (int id : {0, 1, 500, 999}) EXPECT_EQ(g_bcQuestManager.GetQuestDef(id), nullptr) << id;
  EXPECT_EQ(LoadQuest(".\\res\\quest_gl"), 0);
}

// Edition 4 has a separate file, while 0 and 3 share one and pick their language inside it.
TEST_F(QuestTableTest, TheGlobalEditionReadsItsOwnFile) {
  EXPECT_STREQ(GetQuestFileName(0), ".\\res\\quest");
  EXPECT_STREQ(GetQuestFileName(3), ".\\res\\quest");
  EXPECT_STREQ(GetQuestFileName(4), ".\\res\\quest_gl");
}

// A damaged record is refused with one log line and nothing of it is kept,
// whether the cut falls in the fixed fields, in a text count or inside a
// text; the records around it load.
TEST_F(QuestTableTest, ARecordRunningPastItsEndIsRefusedAndTheOthersLoad) {
  const std::string whole = QuestRecordBody(FullRecord());
  const size_t titleStart = QUEST_RECORD_HEAD_BYTES;
  // A title is a 4-byte count followed by its text and a zero. "title kr" takes 9 bytes and "title
  // kel" 10, so the five take 20 + 46 = 66 bytes after the head.
  const size_t firstStep = titleStart + 5 * 4 + (9 + 9 + 9 + 10 + 9);  // five titles with their zeros
  // The first four bodies are cut short. The other three keep their length and have one 4-byte
  // count overwritten, so the bad count is the sole damage. 0x7FFFFFF0 is close to the largest
  // int, where adding it to a position could overflow, and 0xFFFFFFFF is -1 when read as signed.
  struct Case {
    const char* name;
    std::string body;
  } cases[] = {
      {"cut in the head", whole.substr(0, 9)},
      {"cut before the title", whole.substr(0, titleStart)},
      {"cut in a title count", whole.substr(0, titleStart + 2)},
      {"cut in the last step's text", whole.substr(0, whole.size() - 3)},
      {"a title count past the end", whole.substr(0, titleStart) + Le32(0x7FFFFFF0u) + whole.substr(titleStart + 4)},
      {"a negative title count", whole.substr(0, titleStart) + Le32(0xFFFFFFFFu) + whole.substr(titleStart + 4)},
      {"a step text count past the end", whole.substr(0, firstStep + QUEST_STEP_BLOCK_BYTES) + Le32(100000) +
                                             whole.substr(firstStep + QUEST_STEP_BLOCK_BYTES + 4)},
  };
  // Guards the offset arithmetic: if the titles in FullRecord change length, this stops the test
  // before the bodies are used, as they would be damaged in the wrong place.
  ASSERT_EQ(whole.substr(firstStep - 9, 8), std::string("title gl")) << "fixture layout";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed for each case, because the check below wants exactly one log line.
    ResetErrorLogs();
    g_bcQuestManager.Clear();
    ResFileWriter w;
    w.Add(3, QuestRecordBody(Titled({"before"}, 1, 1)));
    w.Add(4, c.body);
    w.Add(5, QuestRecordBody(Titled({"after"}, 2, 1)));
    Write(w);
    // A damaged record does not fail the load; the answer stays 1 and the log line names the file
    // and the key.
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(g_bcQuestManager.GetQuestDef(4), nullptr);
    ASSERT_NE(g_bcQuestManager.GetQuestDef(3), nullptr);
    ASSERT_NE(g_bcQuestManager.GetQuestDef(5), nullptr);
    EXPECT_STREQ(g_bcQuestManager.GetQuestDef(5)->m_pszTitle, "after");
    EXPECT_EQ(g_bcQuestManager.GetListedCount(), 2);
    const std::vector<std::string> logs = ReadErrorLogs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("LoadQuest Damaged Record[.\\res\\quest,4]"), std::string::npos) << logs[0];
  }
}

// The later record takes the id, but the earlier one is still in the listed array, so replacing an
// entry in the id table must not release the definition it held.
TEST_F(QuestTableTest, ARepeatedKeyKeepsTheListedArrayValid) {
  ResFileWriter w;
  w.Add(12, QuestRecordBody(Titled({"first"}, 3, 1)));
  w.Add(12, QuestRecordBody(Titled({"second"}, 4, 1)));
  Write(w);
  ASSERT_EQ(Load(), 1);
  EXPECT_STREQ(g_bcQuestManager.GetQuestDef(12)->m_pszTitle, "second");
  ASSERT_EQ(g_bcQuestManager.GetListedCount(), 2);
  // Both stay readable (a freed one would trip the sanitizers here).
  EXPECT_STREQ(g_bcQuestManager.GetListedQuest(0)->m_pszTitle, "first");
  EXPECT_STREQ(g_bcQuestManager.GetListedQuest(1)->m_pszTitle, "second");
}

// A definition that cannot be had stops the loader: the ones before it
// stay, the failure is logged and answered.
TEST_F(QuestTableTest, ADefinitionThatCannotBeAllocatedStopsLoading) {
  ResFileWriter w;
  for (uint32_t id : {30u, 31u, 32u}) w.Add(id, QuestRecordBody(Titled({"q" + std::to_string(id)}, 1, 1)));
  Write(w);
  {
    // One allocation of this size goes through and the next is refused, which hits quest 31. The
    // inner scope ends the failure before the checks below run.
    NothrowAllocationFailure failure(sizeof(BSQuestDef), 1);
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(failure.Refused(), 1);
  }
  ASSERT_NE(g_bcQuestManager.GetQuestDef(30), nullptr);
  EXPECT_STREQ(g_bcQuestManager.GetQuestDef(30)->m_pszTitle, "q30");
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(31), nullptr);
  // Quest 32 is missing too, which shows that the loader stops here, whereas after a damaged
  // record it goes on.
  EXPECT_EQ(g_bcQuestManager.GetQuestDef(32), nullptr);
  EXPECT_EQ(g_bcQuestManager.GetListedCount(), 1);
  EXPECT_TRUE(ErrorLogged("new BSQuestDef* Error in LoadQuest"));
}

// The copy must own its texts rather than share the pointers of the original.
TEST_F(QuestTableTest, ACopiedDefinitionKeepsItsTexts) {
  ResFileWriter w;
  w.Add(20, QuestRecordBody(Titled({"kept"})));
  Write(w);
  ASSERT_EQ(Load(), 1);
  BSQuestDef copy(*g_bcQuestManager.GetQuestDef(20));
  // Clearing first makes the check count: a shared title pointer would now refer to a definition
  // the manager has dropped.
  g_bcQuestManager.Clear();
  ASSERT_NE(copy.m_pszTitle, nullptr);
  EXPECT_STREQ(copy.m_pszTitle, "kept");
}

}  // namespace
