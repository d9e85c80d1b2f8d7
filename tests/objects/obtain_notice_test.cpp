// The obtain notice by edition, its cut to the caller's size and its limit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "objects/obtain_notice.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "support/error_logs.h"

namespace {

// A definition that supplies nothing but a name. The pointer is kept, not copied, so the
// characters must outlive every GetName call.
class NamedDef : public BCVoObjectDef {
 public:
  NamedDef(int id, const char* name) : BCVoObjectDef(&g_bcVoDefMgr, id), m_pszName(name) {}
  const char* GetName() override { return m_pszName; }
  const char* m_pszName;
};

class ObtainNoticeTest : public ::testing::Test {
 protected:
  // Old error logs are removed first, so that what a test reads back was written by its own
  // notices.
  void SetUp() override {
    RemoveErrorLogs();
    m_savedNation = g_iNationCode;
    Texts("[Got] ", " <obt>", " gold", " item");
    g_bcVoDefMgr.AddDef(new NamedDef(40011, "Sword"), 40011);
  }
  void TearDown() override {
    g_iNationCode = m_savedNation;
    g_bcVoDefMgr.Clear();
    RemoveErrorLogs();
  }
  // The notice's words: texts 1496, 1493, 244, 245 and 263 (" pcs").
  static void Texts(const char* head, const char* tail, const char* money, const char* item) {
    // The list must reach past 1496, the highest text number used. A test may call Texts again to
    // swap the words.
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.Insert(1496, head);
    g_bcTextList.Insert(1493, tail);
    g_bcTextList.Insert(244, money);
    g_bcTextList.Insert(245, item);
    g_bcTextList.Insert(263, " pcs");
  }
  // The buffer is prefilled with '#' so that an untouched one can be told from an empty text:
  // untouched, it comes back as OBTAIN_NOTICE_OUT_MAX + 7 marks. The 8 spare bytes leave room to
  // pass a size just above the maximum.
  static std::string Notice(int id, int amount, int size = OBTAIN_NOTICE_OUT_MAX, int* answer = nullptr) {
    char out[OBTAIN_NOTICE_OUT_MAX + 8];
    std::memset(out, '#', sizeof out);
    out[sizeof out - 1] = '\0';
    const int a = BuildObtainNotice(id, amount, out, size);
    if (answer) *answer = a;
    return out;
  }
  int m_savedNation = 0;
};

// Id 48000 is money and shows its amount even at 0. An item shows its amount only above 1: "[Got]
// " + "Sword" + " 3" + " pcs" + " <obt>" + " item".
TEST_F(ObtainNoticeTest, TheKoreanEditionsOrder) {
  g_iNationCode = 0;
  EXPECT_EQ(Notice(48000, 0), "[Got] 0 <obt> gold");
  EXPECT_EQ(Notice(48000, 1250), "[Got] 1250 <obt> gold");
  EXPECT_EQ(Notice(40011, 1), "[Got] Sword <obt> item");
  EXPECT_EQ(Notice(40011, 3), "[Got] Sword 3 pcs <obt> item");
  // Editions 1 to 3 share the order.
  g_iNationCode = 3;
  EXPECT_EQ(Notice(40011, 3), "[Got] Sword 3 pcs <obt> item");
}

// The amount replaces "<br>" in the money text, and head and tail are left out. For items, the
// word order changes between one piece and several, and " pcs" is not used.
TEST_F(ObtainNoticeTest, TheGlobalEditionsOrderAndItsSplitMoneyText) {
  g_iNationCode = 4;
  Texts("[Got] ", " <obt>", "You got <br> gold", " item");
  EXPECT_EQ(Notice(48000, 0), "You got 0 gold");
  EXPECT_EQ(Notice(48000, 77), "You got 77 gold");
  EXPECT_EQ(Notice(40011, 1), " item [Got] Sword <obt>");
  EXPECT_EQ(Notice(40011, 3), "[Got]  item 3 <obt>Sword");
}

// Getting "" rather than '#' marks shows that a terminator was written, although there was no name
// to show.
TEST_F(ObtainNoticeTest, AnIdWithoutADefinitionGivesAnEmptyText) {
  int answer = 0;
  EXPECT_EQ(Notice(40999, 2, OBTAIN_NOTICE_OUT_MAX, &answer), "");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Notice(0, 2, OBTAIN_NOTICE_OUT_MAX, &answer), "");
  EXPECT_EQ(answer, 1);
}

TEST_F(ObtainNoticeTest, TheTextIsCutToTheCallersSize) {
  g_iNationCode = 0;
  Texts("", "", "", "");
  // With all the other words empty, the notice is this 40-character name alone. Size 10 leaves 9
  // characters and the terminator, 41 just holds it all, and 1 holds only the terminator.
  g_bcVoDefMgr.AddDef(new NamedDef(40012, "abcdefghijklmnopqrstuvwxyz0123456789ABCD"), 40012);
  int answer = 0;
  EXPECT_EQ(Notice(40012, 1, 10, &answer), "abcdefghi");
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(Notice(40012, 1, 41), "abcdefghijklmnopqrstuvwxyz0123456789ABCD");
  EXPECT_EQ(Notice(40012, 1, 1), "");
  // Size 0 writes nothing at all.
  char out[4] = {'x', 'y', 'z', '\0'};
  EXPECT_EQ(BuildObtainNotice(40012, 1, out, 0), 1);
  EXPECT_STREQ(out, "xyz");
  // Above 2001 nothing is written and the answer is 0.
  EXPECT_EQ(Notice(40012, 1, OBTAIN_NOTICE_OUT_MAX + 1, &answer), std::string(OBTAIN_NOTICE_OUT_MAX + 7, '#'));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(BuildObtainNotice(40012, 1, nullptr, 10), 0);
}

TEST_F(ObtainNoticeTest, ATextAboveTheLimitIsLoggedAndCutInsteadOfEndingTheProcess) {
  g_iNationCode = 0;
  // With the 17 characters around it, the name makes a text of 2117, above the limit of 2000.
  const std::string longName(2100, 'n');
  g_bcVoDefMgr.AddDef(new NamedDef(40013, longName.c_str()), 40013);
  int answer = 0;
  const std::string text = Notice(40013, 1, OBTAIN_NOTICE_OUT_MAX, &answer);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(text.size(), size_t(MAX_UI_TEX_MSG_LEN));
  EXPECT_EQ(text.substr(0, 8), "[Got] nn");
  EXPECT_EQ(ReadErrorLogs(), std::vector<std::string>{"Buffer Full -- MAX_UI_TEX_MSG_LEN 0"});
  // Exactly the limit is no overflow.
  RemoveErrorLogs();
  // 17 is 6 for the head, 6 for the tail and 5 for the item word, so a name of 1983 fills the
  // limit exactly.
  const std::string exact(2000 - 17, 'm');  // "[Got] " + name + " <obt> item"
  g_bcVoDefMgr.AddDef(new NamedDef(40014, exact.c_str()), 40014);
  EXPECT_EQ(Notice(40014, 1).size(), 2000u);
  EXPECT_TRUE(ReadErrorLogs().empty());
}

}  // namespace
