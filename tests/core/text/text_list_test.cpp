/*
 * Exercises a text table by filling it and reading it back by id, by prefix and by whole text.
 * Init sets the highest id and empties the table, so it comes before the inserts. Insert writes
 * its refusals to the error log while TryInsert returns a code, and ReadErrorLogs shows which of
 * the two happened. The last test fills the global g_bcTextList, because FormatQuotedNameText
 * takes no table argument.
 */
#include "core/text/text_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/error_logs.h"
#include "support/temp_dir.h"

namespace {
class TextListTest : public TempDirTest {
 protected:
};
}  // namespace

TEST_F(TextListTest, IdsWithoutTextAnswerNullQuietlyAndIdsOutsideAreLogged) {
  BCTextList t;
  // Init takes the highest id, not a count: 9 is usable and 10 is outside.
  ASSERT_EQ(t.Init(9), 1);
  t.Insert(0, "zero");
  t.Insert(5, "five");
  t.Insert(9, "nine");
  EXPECT_EQ(t.GetMaxId(), 9);
  EXPECT_STREQ(t.GetText(5), "five");
  // The length counts the terminator: four letters and the zero byte make 5.
  EXPECT_EQ(t.GetLength(5), 5);
  for (int id : {1, 2, 3, 4, 6, 7, 8}) EXPECT_EQ(t.GetText(id), nullptr) << id;
  EXPECT_TRUE(ReadErrorLogs().empty());
  EXPECT_EQ(t.GetText(10), nullptr);
  EXPECT_EQ(t.GetText(-1), nullptr);
  EXPECT_EQ(ReadErrorLogs(),
            (std::vector<std::string>{"BCTextList::GetText Invalid ID[10]", "BCTextList::GetText Invalid ID[-1]"}));
}

// Before Init even 12345 goes unlogged, unlike an id outside an initialised table.
TEST_F(TextListTest, NeverInitialisedTableAnswersNullWithoutLog) {
  BCTextList t;
  EXPECT_EQ(t.GetMaxId(), -1);
  EXPECT_EQ(t.GetText(0), nullptr);
  EXPECT_EQ(t.GetText(12345), nullptr);
  EXPECT_EQ(t.FindText("a"), nullptr);
  EXPECT_EQ(t.FindByPrefix("a"), nullptr);
  EXPECT_EQ(t.GetRandomId(), 0);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(TextListTest, RefusedInsertsAreLoggedAndLeaveTheTableUnchanged) {
  BCTextList t;
  ASSERT_EQ(t.Init(3), 1);
  t.Insert(2, "first");
  t.Insert(2, "second");
  t.Insert(4, "past");
  t.Insert(-3, "below");
  EXPECT_STREQ(t.GetText(2), "first");
  // "first" gives 5 + 1 = 6; had "second" replaced it, this would be 7.
  EXPECT_EQ(t.GetLength(2), 6);
  EXPECT_EQ(ReadErrorLogs(), (std::vector<std::string>{"BCTextList::Insert ALREADY EXIST[2,second]",
                                                       "BCTextList::Insert Invalid ID[4,past]",
                                                       "BCTextList::Insert Invalid ID[-3,below]"}));
}

TEST_F(TextListTest, SparseIdsRefuseRepeatsAndEmptyOnInit) {
  BCTextList t;
  const int huge = TEXT_LIST_DENSE_MAX_ID + 5000;
  ASSERT_EQ(t.Init(huge), 1);
  EXPECT_EQ(t.TryInsert(huge, "a"), TEXT_INSERT_OK);
  EXPECT_EQ(t.TryInsert(huge, "b"), TEXT_INSERT_ALREADY_EXISTS);
  EXPECT_EQ(t.TryInsert(huge + 1, "c"), TEXT_INSERT_INVALID_ID);
  EXPECT_EQ(t.TryInsert(TEXT_LIST_DENSE_MAX_ID, "d"), TEXT_INSERT_OK);
  EXPECT_STREQ(t.GetText(huge), "a");
  EXPECT_STREQ(t.GetText(TEXT_LIST_DENSE_MAX_ID), "d");
  // Two texts are stored but one counts as sparse, since TEXT_LIST_DENSE_MAX_ID itself still
  // belongs to the dense part.
  EXPECT_EQ(t.GetSparseCount(), 1);
  EXPECT_TRUE(ReadErrorLogs().empty());
  ASSERT_EQ(t.Init(huge), 1);
  EXPECT_EQ(t.GetText(huge), nullptr);
  EXPECT_EQ(t.GetSparseCount(), 0);
}

TEST_F(TextListTest, InitEmptiesATableAndRefusesANegativeSize) {
  BCTextList t;
  ASSERT_EQ(t.Init(2), 1);
  t.Insert(1, "old");
  ASSERT_EQ(t.Init(4), 1);
  EXPECT_EQ(t.GetText(1), nullptr);
  // A refused Init also drops the earlier size, leaving the table as if never initialised.
  EXPECT_EQ(t.Init(-1), 0);
  EXPECT_EQ(t.GetMaxId(), -1);
  EXPECT_EQ(t.GetText(0), nullptr);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

TEST_F(TextListTest, PrefixAndExactSearchesIgnoreAsciiCaseInIdOrder) {
  BCTextList t;
  ASSERT_EQ(t.Init(6), 1);
  t.Insert(1, "XYZ");
  t.Insert(2, "ABC");
  t.Insert(4, "abcdef");
  t.Insert(6, "\xB0\xA1");  // a code-page letter: compared as bytes
  struct Case {
    const char* name;
    const char* prefixHit;
    const char* exactHit;
  } cases[] = {
      {"abcdef", "ABC", "abcdef"}, {"ABCDEFG", "ABC", nullptr},           {"ab", nullptr, nullptr},
      {"xyz", "XYZ", "XYZ"},       {"\xB0\xA1\xB0", "\xB0\xA1", nullptr}, {"\xB0\xC1", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  // The stored text must be a prefix of the name, not the reverse, so "ab" finds nothing. For
  // "abcdef" both id 2 and id 4 fit, and the lower id wins.
  for (const Case& c : cases) {
    const char* p = t.FindByPrefix(c.name);
    const char* e = t.FindText(c.name);
    if (c.prefixHit) {
      EXPECT_STREQ(p, c.prefixHit) << c.name;
    } else {
      EXPECT_EQ(p, nullptr) << c.name;
    }
    if (c.exactHit) {
      EXPECT_STREQ(e, c.exactHit) << c.name;
    } else {
      EXPECT_EQ(e, nullptr) << c.name;
    }
  }
}

TEST_F(TextListTest, EmptyStoredTextIsAPrefixOfEveryName) {
  BCTextList t;
  ASSERT_EQ(t.Init(8), 1);
  t.Insert(8, "zzz");
  // Id 3 goes in after id 8 yet is found first, even for "zzz": order follows ids, not insertion.
  t.Insert(3, "");
  for (const char* name : {"anything", "zzz", ""}) EXPECT_STREQ(t.FindByPrefix(name), "") << name;
  EXPECT_STREQ(t.FindText(""), "");
}

TEST_F(TextListTest, RandomIdStaysBelowMaxId) {
  BCTextList t;
  ASSERT_EQ(t.Init(0), 1);
  EXPECT_EQ(t.GetRandomId(), 0);
  ASSERT_EQ(t.Init(5), 1);
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int id = t.GetRandomId();
    ASSERT_GE(id, 0);
    ASSERT_LT(id, 5);
    seen.insert(id);
  }
  // With five equally likely ids, 500 draws miss one with a chance of about 0.8^500, so this
  // practically cannot fail by luck.
  EXPECT_EQ(seen.size(), 5u);
}

// A name between the quote texts, then the asked text; a missing text
// stands as nothing, and the line is cut to its buffer.
TEST_F(TextListTest, QuotedNameTextPutsTheNameBetweenTheQuotesBeforeTheText) {
  ASSERT_EQ(g_bcTextList.Init(2000), 1);
  g_bcTextList.Insert(1494, "[");
  g_bcTextList.Insert(1495, "]");
  g_bcTextList.Insert(198, " leaves?");
  char line[64];
  // "[Kim]" is 5 characters and " leaves?" is 8, together 13.
  EXPECT_EQ(FormatQuotedNameText(line, sizeof line, "Kim", 198), 13);
  EXPECT_STREQ(line, "[Kim] leaves?");
  EXPECT_EQ(FormatQuotedNameText(line, sizeof line, "Kim", 199), 5);
  EXPECT_STREQ(line, "[Kim]");
  char small[6];
  // The result is still the uncut length, so a value not below the buffer size tells the caller
  // that the line was cut.
  EXPECT_EQ(FormatQuotedNameText(small, sizeof small, "Kim", 198), 13);
  EXPECT_STREQ(small, "[Kim]");
  // The global table outlives this test, so its texts are dropped here.
  g_bcTextList.Release();
}
