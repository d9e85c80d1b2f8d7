// The pooled name list: lookups without case and cut at 16 characters,
// each kind's add and counter rules, removal back to the pool, the best
// kind-1 entry, and messages 531 and 533.
#include "rules/name_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "support/error_logs.h"
#include "support/wire_builder.h"

namespace {

class NameListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InitNameListPool(), 1); }
  void TearDown() override {
    m_list.FreeAll();
    // Back to a pool never set up (a released pool would grow anew): the
    // empty first block is refused with its log line, which is removed.
    g_nameListPool.Release();
    g_nameListPool.Init(0, 0, 0);
    RemoveErrorLogs();
  }
  // The nodes from the head.
  std::vector<NameListNode*> Nodes() const {
    std::vector<NameListNode*> out;
    for (NameListNode* n = m_list.GetHead(); n; n = n->next) out.push_back(n);
    return out;
  }
  NameList m_list;
};

TEST_F(NameListTest, NamesCompareWithoutCaseAndAreCutAtSixteen) {
  NameListNode* node = m_list.AddEntry("AbcdefghijklmnopQRST", "Second");
  ASSERT_NE(node, nullptr);
  EXPECT_STREQ(node->name1, "Abcdefghijklmnop");
  EXPECT_EQ(m_list.FindByName("abcdefghijklmnop", NAME_LIST_ENTRY), node);
  EXPECT_EQ(m_list.FindByName("ABCDEFGHIJKLMNOPxyz", NAME_LIST_ENTRY), node);
  EXPECT_EQ(m_list.FindByName("abcdefghijklmno", NAME_LIST_ENTRY), nullptr);
  EXPECT_EQ(m_list.FindByName("abcdefghijklmnop", NAME_LIST_AMOUNT), nullptr);
  EXPECT_EQ(m_list.FindByName(nullptr, NAME_LIST_ENTRY), nullptr);
  EXPECT_EQ(node->counterA + node->counterB + node->counterC, 0);
}

TEST_F(NameListTest, ASecondKindZeroEntryOfANameIsRefused) {
  ASSERT_NE(m_list.AddEntry("Hero", "One"), nullptr);
  EXPECT_EQ(m_list.AddEntry("HERO", "Two"), nullptr);
  EXPECT_EQ(m_list.GetCount(), 1);
  // Another kind of the same name is another entry.
  EXPECT_NE(m_list.SetValues(1, 2, "Hero", 3), nullptr);
  EXPECT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.AddEntry(nullptr, "x"), nullptr);
}

TEST_F(NameListTest, AmountsAddUpPerPairAndTheBestIsTheFirstOfTheLargest) {
  EXPECT_EQ(FindBestKind1(m_list), nullptr);
  EXPECT_EQ(m_list.AddAmount("guildA", "alice", 5), 1);
  EXPECT_EQ(m_list.AddAmount("GUILDA", "bob", 3), 1);  // same first name: the same entry
  EXPECT_EQ(m_list.GetCount(), 1);
  NameListNode* a = m_list.FindByNames("guildA", "", NAME_LIST_AMOUNT);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->counterB, 8);
  EXPECT_STREQ(a->name1, "alice");
  EXPECT_STREQ(a->name2, "guildA");
  // With an empty first name the second one is the key.
  EXPECT_EQ(m_list.AddAmount("", "carol", 8), 1);
  EXPECT_EQ(m_list.AddAmount("", "Carol", 0), 1);
  EXPECT_EQ(m_list.GetCount(), 2);
  NameListNode* c = m_list.FindByNames("", "CAROL", NAME_LIST_AMOUNT);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->counterB, 8);
  // Equal counters: the first from the head, the newer one.
  EXPECT_EQ(FindBestKind1(m_list), c);
  EXPECT_EQ(m_list.AddAmount("guildA", "x", 1), 1);
  EXPECT_EQ(FindBestKind1(m_list), a);
  EXPECT_EQ(m_list.AddAmount(nullptr, "x", 1), 0);
  EXPECT_EQ(m_list.FindByNames(nullptr, "x", NAME_LIST_AMOUNT), nullptr);
}

TEST_F(NameListTest, ValuesAreSetAndRemoved) {
  NameListNode* v = m_list.SetValues(1, 2, "Keep", 3);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(m_list.SetValues(10, 20, "KEEP", 30), v);
  EXPECT_EQ(v->counterA, 10);
  EXPECT_EQ(v->counterB, 20);
  EXPECT_EQ(v->counterC, 3);  // only a new entry takes C
  m_list.RemoveEntry("other");
  EXPECT_EQ(m_list.GetCount(), 1);
  m_list.RemoveEntry("keep");
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(m_list.GetHead(), nullptr);
}

TEST_F(NameListTest, ReferencesKeepANodeWhileAnyCounterIsPositive) {
  NameListNode* r = m_list.AddRef("Ref", NAME_LIST_REF_CODE);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->counterA, 1);
  EXPECT_EQ(m_list.AddRef("ref", NAME_LIST_REF_CODE), r);
  EXPECT_EQ(m_list.AddRef("ref", 1), r);  // another code counts nothing
  EXPECT_EQ(r->counterA, 2);
  m_list.Release("ref", NAME_LIST_REF_CODE);
  EXPECT_EQ(r->counterA, 1);
  r->counterB = 4;
  m_list.Release("ref", NAME_LIST_REF_CODE);
  EXPECT_EQ(m_list.FindByName("ref", NAME_LIST_REF), r);
  EXPECT_EQ(r->counterA, 0);
  r->counterB = 0;
  m_list.Release("ref", 1);  // nothing left above 0: the node goes
  EXPECT_EQ(m_list.FindByName("ref", NAME_LIST_REF), nullptr);
  EXPECT_EQ(m_list.GetCount(), 0);
  // A new reference of another code starts at 0.
  NameListNode* other = m_list.AddRef("Other", 5);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->counterA, 0);
}

TEST_F(NameListTest, RemovalRelinksAndNodesComeBackFromThePool) {
  NameListNode* a = m_list.AddEntry("a", "");
  NameListNode* b = m_list.AddEntry("b", "");
  NameListNode* c = m_list.AddEntry("c", "");
  EXPECT_EQ(Nodes(), (std::vector<NameListNode*>{c, b, a}));
  m_list.Remove(b);
  EXPECT_EQ(Nodes(), (std::vector<NameListNode*>{c, a}));
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(a->prev, c);
  m_list.Remove(c);
  EXPECT_EQ(Nodes(), (std::vector<NameListNode*>{a}));
  EXPECT_EQ(a->prev, nullptr);
  // A node taken again starts clean.
  NameListNode* again = m_list.AddEntry("d", "");
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->name2, "");
  EXPECT_EQ(again->kind, NAME_LIST_ENTRY);
  m_list.FreeAll();
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(m_list.GetHead(), nullptr);
  // 200 blocks of 10: the 2001st node has no room.
  for (int i = 0; i < 2000; ++i) ASSERT_NE(m_list.AddEntry(std::to_string(i).c_str(), ""), nullptr) << i;
  EXPECT_EQ(m_list.AddEntry("full", ""), nullptr);
  EXPECT_EQ(m_list.AddAmount("full", "x", 1), 0);
  EXPECT_EQ(m_list.GetCount(), 2000);
}

TEST(NameListPoolTest, WithoutItsSetUpEveryAddAnswersNone) {
  NameList list;
  EXPECT_EQ(list.AddEntry("a", "b"), nullptr);
  EXPECT_EQ(list.AddAmount("a", "b", 1), 0);
  EXPECT_EQ(list.SetValues(1, 2, "a", 3), nullptr);
  EXPECT_EQ(list.AddRef("a", NAME_LIST_REF_CODE), nullptr);
  EXPECT_EQ(list.GetCount(), 0);
}

void Feed(int msgId, const WireBuilder& body) {
  std::string frame = body.Frame(uint16_t(msgId));
  std::vector<uint8_t> packet(frame.begin(), frame.end());
  packet.resize(packet.size() + 16, 0);
  MsgContext ctx{};
  ctx.m_iMsgId = msgId;
  ctx.m_iBodyLength = int(body.Body().size());
  ctx.m_in.AttachReader(packet.data());
  GetMsgHandlerTable().Get(msgId)(ctx);
}

TEST(NameListMsgTest, Result0ShowsItsTextAnd533IsTaken) {
  if (g_bcTextList.GetMaxId() < 2000) g_bcTextList.Init(2000);
  g_bcTextList.TryInsert(NAME_LIST_RESULT_TEXT, "no such name");
  g_bZoneActive = 1;
  ASSERT_NE(GetMsgHandlerTable().Get(MSG_NAME_LIST_RESULT), nullptr);
  ASSERT_NE(GetMsgHandlerTable().Get(MSG_IGNORED_533), nullptr);
  const int before = g_bcSystemChatQueue.GetCount();
  Feed(MSG_NAME_LIST_RESULT, WireBuilder().U8(1));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
  Feed(MSG_NAME_LIST_RESULT, WireBuilder());  // short: nothing
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before);
  Feed(MSG_NAME_LIST_RESULT, WireBuilder().U8(0));
  ASSERT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "no such name");
  Feed(MSG_IGNORED_533, WireBuilder().U8(0).U32(7));
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), before + 1);
  g_bZoneActive = 0;
}

}  // namespace
