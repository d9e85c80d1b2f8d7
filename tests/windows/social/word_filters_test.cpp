#include "windows/social/word_filters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "platform/text/code_page.h"
#include "support/error_logs.h"
#include "support/res_writer.h"
#include "support/temp_dir.h"

namespace {
// A word file: one record per word, keyed from 1 in order.
std::string WordFile(const std::vector<std::string>& words) {
  ResFileWriter w;
  for (size_t i = 0; i < words.size(); ++i) w.Add(uint32_t(i + 1), SingleTextRecord(words[i]));
  return w.Build();
}

std::string Starred(const BCWordFilter& f, const std::string& text, const std::string& lower) {
  std::vector<char> out(text.size() + 1, 'X');
  f.ReplaceAll(out.data(), text.c_str(), lower.c_str());
  return std::string(out.data());
}

std::string FirstMatch(const BCWordFilter& f, const std::string& text) {
  char out[WORD_FILTER_MAX_WORD + 1];
  return f.CopyFirstMatch(text.c_str(), out, sizeof out) ? std::string(out) : std::string("<none>");
}

class WordFiltersTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    ClearWordFilters();
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    g_iNationCode = 0;
  }
  void TearDown() override {
    ClearWordFilters();
    g_iNationCode = 0;
    TempDirTest::TearDown();
  }
};
}  // namespace

// The edge cases of the dictionaries, each over a word file written here and
// read by the loader.
TEST_F(WordFiltersTest, EdgeCasesOverAWordFile) {
  const std::string longest(WORD_FILTER_MAX_WORD, 'x');
  const std::string tooLong(WORD_FILTER_MAX_WORD + 1, 'y');
  WriteFile("res/edge.RES", WordFile({"ab", "abc", "evil", "\xB9\xD9\xBA\xB8", longest, tooLong}));
  BCWordFilter f;
  ASSERT_EQ(LoadWordFileInto(".\\res\\edge", &f, 0), 1);

  struct Case {
    const char* what;
    std::string text;
    int matchAt;
  } matches[] = {
      {"shortest word wins", "abcd", 2},
      {"no word", "acb", 0},
      {"empty text", "", 0},
      {"prefix only", "a", 0},
      {"double-byte word", "\xB9\xD9\xBA\xB8!", 4},
      {"half a double-byte word", "\xB9\xD9", 0},
      {"longest word", longest, WORD_FILTER_MAX_WORD},
      {"257-byte word was not added", tooLong, 0},
  };
  for (const Case& c : matches) EXPECT_EQ(f.MatchAt(c.text.c_str()), c.matchAt) << c.what;

  struct Star {
    const char* what;
    std::string text, lower, out;
  } stars[] = {
      // A double-byte character whose trail byte is 'a' is stepped over
      // whole: "ab" across its end is not a word.
      {"double-byte character before a word",
       "\xB0\x61"
       "ab!",
       "\xB0\x61"
       "ab!",
       "\xB0\x61**!"},
      {"word split by a double-byte character",
       "\xB0\x61"
       "b",
       "\xB0\x61"
       "b",
       "\xB0\x61"
       "b"},
      {"capitals starred through the lower-cased copy", "You EVIL one", "you evil one", "You **** one"},
      {"every occurrence", "ab-ab", "ab-ab", "**-**"},
      {"no word", "hello", "hello", "hello"},
      {"empty", "", "", ""},
      {"lone lead byte at the end", "ab\xB0", "ab\xB0", "**\xB0"},
  };
  for (const Star& s : stars) EXPECT_EQ(Starred(f, s.text, s.lower), s.out) << s.what;

  EXPECT_EQ(f.AddWord(tooLong.c_str()), 0);
  EXPECT_EQ(f.MatchAt(tooLong.c_str()), 0);
  EXPECT_EQ(f.AddWord(""), 0);
  EXPECT_EQ(FirstMatch(f, "say evil abc"), "evil");
  EXPECT_EQ(FirstMatch(f, "nothing"), "<none>");
  EXPECT_TRUE(f.Contains("xxabxx"));
  EXPECT_FALSE(f.Contains("a b"));
}

// The global edition steps over its ignore characters, inside a word and
// counted in the length, but never starts a word on one.
TEST_F(WordFiltersTest, GlobalEditionIgnoreSet) {
  g_iNationCode = 4;
  InitChatWordFilters();
  EXPECT_EQ(g_filterIgnoreChars.size(), 30u);
  for (char c : std::string(" `\"~#$%^&*()_=+\\|[{]};:',<.>/?")) EXPECT_TRUE(IsFilterIgnoreChar(uint8_t(c))) << c;
  for (char c : std::string("!@-aZ0")) EXPECT_FALSE(IsFilterIgnoreChar(uint8_t(c))) << c;

  BCWordFilter f;
  EXPECT_EQ(f.AddWord("abc"), 1);
  EXPECT_EQ(f.AddWord("a.c"), 0);  // a word holding an ignore character
  EXPECT_EQ(f.MatchAt("a.b c"), 5);
  EXPECT_EQ(f.MatchAt(" abc"), 0);
  EXPECT_EQ(f.MatchAt("a-bc"), 0);
  EXPECT_EQ(Starred(f, "x a.b c!", "x a.b c!"), "x *****!");
  EXPECT_EQ(FirstMatch(f, "(a b c)"), "a b c");
}

// The loader skips a record whose length runs past it or is above 256 and
// keeps the others.
TEST_F(WordFiltersTest, DamagedRecordsAreSkippedWithALine) {
  struct Case {
    const char* what;
    std::string body;
  } cases[] = {
      {"length past the record", Le32(40) + std::string("bad\0", 4)},
      {"length above 256", Le32(300) + std::string(300, 'z')},
      {"no length word", std::string("ab")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetErrorLogs();
    ResFileWriter w;
    w.Add(1, SingleTextRecord("good"));
    w.Add(2, c.body);
    w.Add(3, SingleTextRecord("fine"));
    WriteFile("res/damaged.RES", w.Build());
    BCWordFilter f;
    EXPECT_EQ(LoadWordFileInto(".\\res\\damaged", &f, 0), 1);
    EXPECT_TRUE(f.Contains("good"));
    EXPECT_TRUE(f.Contains("fine"));
    EXPECT_FALSE(f.Contains("bad"));
    EXPECT_FALSE(f.Contains(std::string(WORD_FILTER_MAX_WORD, 'z').c_str()));
    EXPECT_TRUE(ErrorLogged("LoadWordFile")) << JoinedErrorLogs();
  }
  // A file whose tables do not fit is refused whole.
  WriteFile("res/broken.RES", Le32(1000));
  BCWordFilter f;
  EXPECT_EQ(LoadWordFileInto(".\\res\\broken", &f, 0), 0);
  EXPECT_EQ(LoadWordFileInto(".\\res\\missing", &f, 0), 0);
}

// Which file feeds which filter in each edition.
TEST_F(WordFiltersTest, StartUpLoadsTheEditionsFiles) {
  WriteFile("res/spam_builtin_kr.RES", WordFile({"buygold"}));
  WriteFile("res/invnick_list.RES", WordFile({"Admin"}));
  WriteFile("res/non3_gl.RES", WordFile({"Boss"}));
  WriteFile("res/cfilter_jp.RES", WordFile({"Ninja"}));
  WriteFile("res/chat_builtin_jp.RES", WordFile({"baka"}));
  WriteFile("res/sl1_kr.RES", WordFile({"stupid"}));
  struct Case {
    int edition;
    bool spam, nick, cfilter, chatBuiltIn, ruleCharacters;
    const char* nickText;  // what the nickname filter is asked
  } cases[] = {
      {0, true, true, false, false, true, "theadmin"},
      {2, false, false, true, true, false, "theadmin"},
      {3, false, false, false, false, false, "theadmin"},
      {4, false, true, false, false, true, "bigboss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    ClearWordFilters();
    g_iNationCode = c.edition;
    InitChatWordFilters();
    EXPECT_EQ(HasSpamWord("wts buygold here"), c.spam ? 1 : 0);
    // The nickname words are lower-cased as they are read.
    EXPECT_EQ(g_invNickWordFilter.Contains(c.nickText), c.nick);
    EXPECT_EQ(HasCfilterWord("theNinja"), c.cfilter ? 1 : 0);
    EXPECT_EQ(g_chatWordFilter.Contains("baka"), c.chatBuiltIn);
    EXPECT_EQ(g_invNickWordFilter.Contains("\xA3\xC1"), c.ruleCharacters);
    // The chat word file is the start-up's own later step.
    EXPECT_FALSE(g_chatWordFilter.Contains("stupid"));
  }
  g_iNationCode = 0;
  EXPECT_EQ(LoadChatWordFile(".\\res\\sl1_kr"), 1);
  EXPECT_TRUE(g_chatWordFilter.Contains("so stupid"));
  EXPECT_EQ(LoadChatWordFile(".\\res\\sl1_ch"), 0);
}

// The refused characters come whether or not the edition's file opened;
// the answer still says it did not.
TEST_F(WordFiltersTest, RuleCharactersAreAddedWithoutTheFile) {
  EXPECT_EQ(LoadNickFilterFile(".\\res\\no_such_file"), 0);
  struct Case {
    const char* ch;
    bool refused;
  } cases[] = {
      {"\xA3\xC1", true},  {"\xA3\xDA", true},  {"\xA3\xE1", true},  {"\xA3\xFA", true},
      {"\xA9\xAD", true},  {"\xAC\xF1", true},  {"\xA3\xC0", false}, {"\xA3\xDB", false},
      {"\xA3\xE0", false}, {"\xA3\xFB", false}, {"\xA9\xAE", false},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("ab") + c.ch + "cd";
    EXPECT_EQ(g_invNickWordFilter.Contains(name.c_str()), c.refused) << name;
  }
  char found[8];
  ASSERT_TRUE(g_invNickWordFilter.CopyFirstMatch("x\xAC\xF1y", found, sizeof found));
  EXPECT_STREQ(found, "\xAC\xF1");
}

TEST_F(WordFiltersTest, QuarvEndsWithoutItsNicknameFile) {
  g_iNationCode = 1;
  EXPECT_EXIT(InitChatWordFilters(), ::testing::ExitedWithCode(WORD_FILTER_EXIT_CODE), "");
  EXPECT_TRUE(ErrorLogged("LoadInvalidNickNameFilterList Error")) << JoinedErrorLogs();
  // With the file it goes on.
  WriteFile("res/invnick_list_ch.RES", WordFile({"gm"}));
  InitChatWordFilters();
  EXPECT_TRUE(g_invNickWordFilter.Contains("xgmx"));
}

// The name check after the character rules: the Cinder Vale filter on the
// normalised name, then the invalid nicknames, then the chat words, on the
// lower-cased name.
TEST_F(WordFiltersTest, NameCheckOrder) {
  g_cfilterWordFilter.AddWord("Ninja");
  g_invNickWordFilter.AddWord("admin");
  g_invNickWordFilter.AddWord("boss");
  g_chatWordFilter.AddWord("evil");
  g_chatWordFilter.AddWord("boss");
  struct Case {
    int edition;
    const char* name;
    int result;
    const char* found;
  } cases[] = {
      {0, "GoodName", NAME_WORDS_OK, ""},
      {2, "Ninja", NAME_WORDS_CFILTER, ""},
      {0, "Ninja", NAME_WORDS_OK, ""},  // the Cinder Vale step only there
      {2, "ninja", NAME_WORDS_OK, ""},  // matched as typed
      {2, "TheAdmin", NAME_WORDS_FORBIDDEN, "admin"},
      {0, "EvilOne", NAME_WORDS_FORBIDDEN, "evil"},
      {0, "BossEvil", NAME_WORDS_FORBIDDEN, "boss"},  // the nickname list first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_iNationCode = c.edition;
    char found[WORD_FILTER_MAX_WORD + 1] = "junk";
    EXPECT_EQ(CheckNameWords(c.name, found, sizeof found), c.result);
    EXPECT_STREQ(found, c.found);
  }
  char found[4];
  // A word longer than the buffer is cut to it.
  g_chatWordFilter.AddWord("longword");
  ASSERT_EQ(FindForbiddenNameWord("xlongword", found, sizeof found, 1), 1);
  EXPECT_STREQ(found, "lon");
  EXPECT_EQ(FindForbiddenNameWord("xlongword", found, sizeof found, 0), 0);
}

TEST_F(WordFiltersTest, NormalizeThroughTheCharacterMap) {
  char out[16];
  NormalizeFilterText("ab\xB0\xA1z", out, sizeof out);
  EXPECT_STREQ(out, "ab\xB0\xA1z");  // an empty map copies
  g_filterCharMap[uint8_t('a')] = 'x';
  g_filterCharMap[0xB0A1] = 0x4241;  // two bytes, low byte first
  g_filterCharMap[uint8_t('z')] = 0xB0B0;
  NormalizeFilterText("ab\xB0\xA1z", out, sizeof out);
  EXPECT_STREQ(out, "xbAB\xB0\xB0");
  // Cut on a character boundary when the output is full.
  char small[5];
  NormalizeFilterText("ab\xB0\xA1z", small, sizeof small);
  EXPECT_STREQ(small, "xbAB");
  char tiny[4];
  NormalizeFilterText("ab\xB0\xA1z", tiny, sizeof tiny);
  EXPECT_STREQ(tiny, "xb");
}

TEST_F(WordFiltersTest, ChatTextIsStarredFromTheChatList) {
  g_chatWordFilter.AddWord("evil");
  char out[64];
  FilterChatText(out, "So EVIL!", "so evil!");
  EXPECT_STREQ(out, "So ****!");
  // The global edition first stars whole words of the spare text table.
  g_iNationCode = 4;
  ASSERT_EQ(g_bcSpareTextList.Init(8), 1);
  ASSERT_EQ(g_bcSpareTextList.TryInsert(1, "gold"), TEXT_INSERT_OK);
  FilterChatText(out, "buy Gold golden evil", "buy gold golden evil");
  EXPECT_STREQ(out, "buy **** golden ****");
}
