// The quest start of an NPC line (kind 20) and its count box.
#include <gtest/gtest.h>

#include <string>

#include "Share/quest_manager.h"
#include "platform/system/clock.h"
#include "rules/npc_actions.h"
#include "support/npc_action_fixture.h"
#include "uimgr/ui.h"

namespace {

class NpcQuestStartTest : public NpcActionTest {
 protected:
  // The line's quest row becomes (questId, value) with a fresh definition.
  BSQuestDef* UseQuest(int questId, int value) {
    // Entry 3 is the one the fixture's line points at; its columns 1 and 2 hold the quest id and
    // the value.
    m_entry.aiEntryValues[3][1] = questId, m_entry.aiEntryValues[3][2] = value;
    BSQuestDef* def = new BSQuestDef;
    def->m_iQuestId = questId;
    // The returned pointer stays in use after registration: tests set fields on it before calling
    // Start.
    g_bcQuestManager.SetQuestDef(questId, def);
    return def;
  }
  int Start() { return NpcStartQuest(kNpcId, kParameter, &m_line); }
  bool CountBoxOpen() const { return g_bcUI.m_inputBox[23].m_bOpen; }
};

TEST_F(NpcQuestStartTest, APlainQuestSendsOneRequestASecond) {
  EXPECT_EQ(Start(), 1);
  // A plain quest sends its id, its value and a count of 1.
  ExpectAction(Action(8012, 100, 5, 1));
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 1);
  EXPECT_EQ(GetPendingQuestId(), 100);
  EXPECT_EQ(GetPendingQuestValue(), 5);
  // Exactly 1000 ms after the request is still too early; 1001 ms passes. The refused start adds
  // no pending event.
  PlatAdvanceFakeClock(1000);
  EXPECT_EQ(Start(), 0);
  ExpectNothingSent();
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 1);
  PlatAdvanceFakeClock(1);
  EXPECT_EQ(Start(), 1);
  ExpectAction(Action(8012, 100, 5, 1));
  EXPECT_EQ(g_bcUI.GetPendingEventCount(), 2);
}

// A quest is counted either by its id, as 29, 226 and 428 are, or by the flag of its definition,
// as 500 is. The clock stands still between the rows, yet each typed count is sent, so the
// one-second wait of plain quests doesn't hold these back.
TEST_F(NpcQuestStartTest, CountedQuestsOpenTheCountBoxWhichTakes1To99999) {
  struct Case {
    int questId;
    bool countFlag;
  } quests[] = {{29, false}, {226, false}, {428, false}, {500, true}};
  for (const Case& q : quests) {
    SCOPED_TRACE(q.questId);
    UseQuest(q.questId, 9)->m_bAmountTurnIn = q.countFlag;
    EXPECT_TRUE(q.countFlag || IsCountedQuest(q.questId));
    EXPECT_EQ(Start(), 1);
    ASSERT_TRUE(CountBoxOpen());
    ExpectNothingSent();
    // One above the range and one below it: both leave the box open for another try.
    for (const char* refused : {"100000", "0"}) {
      EXPECT_EQ(TypeCountAndOk(refused), 0) << refused;
      EXPECT_TRUE(CountBoxOpen());
    }
    ExpectNothingSent();
    // Events pile up over the rows, so the check is relative to the count before OK.
    const int events = g_bcUI.GetPendingEventCount();
    EXPECT_EQ(TypeCountAndOk("99999"), 1);
    ExpectAction(Action(8012, uint32_t(q.questId), 9, 99999));
    EXPECT_FALSE(CountBoxOpen());
    EXPECT_EQ(g_bcUI.GetPendingEventCount(), events + 1);
  }
  EXPECT_FALSE(IsCountedQuest(30));
  EXPECT_FALSE(IsCountedQuest(500));
}

TEST_F(NpcQuestStartTest, ARequiredQuestNeedsItsLevelAndItsFirstStepForTheCountBox) {
  BSQuestDef* def = UseQuest(29, 1);
  def->m_bExchange = 1;
  def->m_wMinLevel = 70;
  def->m_abyReqKind[0] = 1;
  def->m_aReqSlots[0][0].iItemId = 48000;  // money
  def->m_aReqSlots[0][0].iCount = 5000000000LL;
  // A level too low returns 0, but a missing first step below returns 1 with a chat line and no
  // box, so 1 doesn't mean that a request or a box followed.
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{"70text 262"});
  m_me.m_wLevel = 70;
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{T(555)});
  EXPECT_FALSE(CountBoxOpen());
  m_me.m_i64Money = 5000000000LL;
  EXPECT_EQ(Start(), 1);
  EXPECT_TRUE(CountBoxOpen());
  ExpectNothingSent();
}

TEST_F(NpcQuestStartTest, RefusalsBeforeTheRequest) {
  // Kinds 5 and 10 stop at level 1500.
  for (int kind : {5, 10}) {
    SCOPED_TRACE(kind);
    UseQuest(100, 5)->m_abyRewardKind[0] = uint8_t(kind);
    m_me.m_wLevel = 1500;
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(OpenBoxText(), T(1293));
    g_bcUI.CloseMsgBox();
    ExpectNothingSent();
    m_me.m_wLevel = 1499;
    EXPECT_EQ(Start(), 1);
    ExpectAction(Action(8012, 100, 5, 1));
    // Moves past the one-second wait, which would otherwise refuse the next kind's start at level
    // 1499.
    PlatAdvanceFakeClock(1001);
  }
  // Quest 378 while item 49999 is carried.
  UseQuest(378, 2);
  PutItems(MainBag(), 49999, 1);
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{T(1805)});
  ExpectNothingSent();
  // No definition, no row, the play-time warning.
  m_entry.aiEntryValues[3][1] = 777, m_entry.aiEntryValues[3][2] = 0;
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(NpcStartQuest(kNpcId, kParameter, nullptr), 0);
  // A button that isn't a script line must be refused like a null one.
  BCButton plain;
  EXPECT_EQ(NpcStartQuest(kNpcId, kParameter, &plain), 0);
  // One past the last entry index, which must be turned down before the row is read.
  m_line.m_iEntry = SCRIPT_ENTRY_COUNT;
  EXPECT_EQ(Start(), 0);
  m_line.m_iEntry = 3;
  UseQuest(100, 5);
  // A lambda without captures converts to the plain function pointer the hook takes.
  g_npcActionHooks.pfnPlayTimeWarningApplies = [] { return 1; };
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(TakeChatLines(), std::vector<std::string>{T(1286)});
  ExpectNothingSent();
}

TEST_F(NpcQuestStartTest, CountWithoutAPlayerSendsNothing) {
  UseQuest(29, 1);
  EXPECT_EQ(Start(), 1);
  // The player goes away after the box has opened, so the box's OK has to check for one itself.
  g_bcMyUnit.Reset();
  EXPECT_EQ(TypeCountAndOk("5"), 0);
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

}  // namespace
