// Every kind of the NPC action table run once with a player and once
// without, and the kinds outside the table.
#include "rules/npc_action_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "npc_action_fixture.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "support/placeholder_calls.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

enum Prep { NONE, GUILD_MASTER, MARK_FILE, TICKET };

struct KindCase {
  int kind;
  int result;
  // The stand-in that must report the call (null: none).
  const char* call = nullptr;
  // The window table's journal.
  std::vector<std::string> journal = {};
  // The question asked on message box 0 (0: none).
  int ask = 0;
  // The request sent: message id (0: none) and body.
  int msgId = 0;
  std::string body = {};
  bool hidesDialog = false;
  Prep setup = NONE;
};

constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;  // the fixture's
std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0, float xyz = 0) {
  return UnitCmdBody(kTick, code, kActor, p1, p2, p3, xyz, xyz, xyz);
}

std::vector<KindCase> Cases() {
  std::vector<KindCase> c;
  auto call = [&](int kind, const char* name) { c.push_back({kind, 1, name}); };
  auto window = [&](int kind, std::vector<std::string> lines, bool hides = false) {
    KindCase k{kind, 1};
    k.journal = std::move(lines);
    k.hidesDialog = hides;
    c.push_back(k);
  };
  auto ask = [&](int kind, int text, bool hides = false) {
    KindCase k{kind, 1};
    k.ask = text;
    k.hidesDialog = hides;
    c.push_back(k);
  };
  auto send = [&](int kind, int msgId, std::string body, bool hides = false) {
    KindCase k{kind, 1};
    k.hidesDialog = hides;
    k.msgId = msgId;
    k.body = std::move(body);
    c.push_back(k);
  };
  auto noop = [&](int kind, int result) { c.push_back({kind, result}); };

  call(1, "NpcOpenTradePanel");
  call(2, "NpcOpenSkillTradePanel");
  call(3, "NpcOpenAnimalTradePanel");
  call(4, "NpcOpenAlggagiPanel");
  window(5, {"15 OpenWith 7", "0 Deactivate"}, true);
  call(6, "NpcOpenJewel2ItemPanel");
  call(7, "NpcOpenMergeItemPanel");
  call(8, "NpcAskSohwansuKeeper");
  call(9, "NpcOpenSohwansuBuhwalPanel");
  window(10, {"20 OpenAt 7 0"});
  call(11, "NpcOpenMergeCardPanel");
  call(12, "NpcOpenExchangeCardPanel");
  window(13, {"23 OpenWith 0", "23 SetBreakResult 0", "0 Deactivate"}, true);
  call(14, "NpcAskBreakGuild");
  call(15, "NpcAskLeaveGuild");
  call(16, "RequestGuildInfo");
  {
    KindCase k{17, 1};
    k.journal = {"26 OpenWith 0"};
    k.hidesDialog = true;
    k.setup = MARK_FILE;
    c.push_back(k);
  }
  call(18, "NpcPostQuestEvent");
  call(19, "NpcAcceptQuest");
  send(20, 201, Cmd(8012, 100, 5, 1));
  call(21, "NpcOpenCopyJewelPanel");
  call(22, "NpcOpenRepairItemPanel");
  window(23, {"33 OpenAt 18005 7"});
  send(24, 201, Cmd(3002, 0, 0, 0, -1.0f));
  send(25, 201, Cmd(3002, 0, 0, 0, -3.0f));
  {
    KindCase k{26, 1};
    k.msgId = 201;
    k.body = Cmd(3002, 0, 0, 0, -2.0f);
    k.setup = TICKET;
    c.push_back(k);
  }
  window(27, {"36 OpenWith 18005"});
  window(28, {"37 OpenAt 18005 0"});
  call(29, "NpcAsk449");
  call(30, "NpcOpenMake400ItemPanel");
  call(31, "NpcOpenMakeRainbowItemPanel");
  call(32, "NpcOpenExchangeGradeItemPanel");
  call(33, "NpcOpenExchangeRareOptionPanel");
  window(34, {"42 OpenWith 18005"});
  call(35, "NpcOpenExchangeRainbowDalPanel");
  window(36, {"44 OpenWith 0"});
  call(37, "NpcAsk503");
  call(38, "NpcAsk504");
  call(39, "NpcAsk505");
  call(40, "NpcOpenSohwansuJinhwaPanel");
  window(41, {"46 OpenAt 18005 7", "0 Deactivate"});
  window(42, {"47 OpenAt 18005 0", "0 Deactivate"});
  call(43, "NpcOpenSplitDalPanel");
  window(44, {"51 OpenWith 0", "0 Deactivate"});
  call(45, "NpcCompanionAction12000");
  call(46, "NpcCompanionAction14000");
  call(47, "NpcOpenCopySohwansuLevelPanel");
  call(48, "NpcPostEvent7");
  noop(49, 1);
  call(50, "NpcAsk615");
  call(51, "NpcCloseDialog");
  call(52, "NpcOpenDialogPage");
  call(53, "NpcOpenJokerLuckyMarblePanel");
  call(54, "NpcOpenMake500ToHeroTearsPanel");
  call(55, "NpcAsk674");
  call(56, "NpcAsk672");
  ask(57, 690);
  call(58, "NpcAskItemName");
  call(59, "NpcAsk829");
  call(60, "NpcAsk830");
  window(61, {"58 OpenWith 0", "0 Deactivate"}, true);
  call(62, "NpcAsk847");
  call(63, "NpcAsk852");
  call(64, "NpcAsk854");
  {
    KindCase k{65, 1};
    k.journal = {"59 OpenWith 0", "59 SetBreakResult 0", "0 Deactivate"};
    k.hidesDialog = true;
    k.setup = GUILD_MASTER;
    c.push_back(k);
  }
  call(66, "NpcAsk1188");
  call(67, "NpcAsk950");
  noop(68, 1);
  noop(69, 1);
  call(70, "NpcOpenInputBoxA");
  noop(71, 1);
  call(72, "NpcRequest8019");
  noop(73, 1);  // outside zone 28
  call(74, "NpcRequest5075");
  call(75, "NpcRequest5074");
  call(76, "NpcOpenJoinBattleFieldPanel");
  window(77, {"63 OpenWith 0", "0 Deactivate"}, true);
  call(78, "NpcOpenRareJewel2ItemPanel");
  call(79, "NpcOpenMakeRareJewel2ItemPanel");
  window(80, {"67 OpenWith 0", "0 Deactivate"}, true);
  ask(81, 1100);
  noop(82, 1);
  noop(83, 1);
  call(84, "NpcOpenCrystal2ItemPanel");
  call(85, "NpcAsk1154");
  send(86, 201, Cmd(8020, 0, 0xFFFFFFFFu));
  call(87, "NpcOpenCastleTaxWithdrawPanel");
  call(88, "NpcOpenCastleTaxInfoPanel");
  call(89, "NpcRequestMsg366");
  call(90, "NpcAsk837");
  call(91, "NpcAsk1198");
  noop(92, 1);
  call(93, "NpcShowDragonArenaRank");
  noop(94, 0);
  noop(95, 1);
  call(96, "NpcOpenMyConsignmentPanel");
  call(97, "NpcOpenTradeConsignmentPanel");
  call(98, "NpcAsk1302");
  call(99, "NpcAsk1314");
  call(100, "NpcAsk1319");
  call(101, "NpcOpenInputBoxB");
  noop(102, 1);
  call(103, "NpcOpenWindow7239");
  call(104, "NpcAsk1561");
  window(105, {"88 OpenWith 0"});
  noop(106, 1);
  window(107, {"20 OpenAt 7 1"});
  noop(108, 1);
  noop(109, 0);
  call(110, "NpcOpenMergeJupPanel");
  noop(111, 0);
  window(112, {"91 OpenWith 0", "0 Deactivate"}, true);
  call(113, "NpcOpenSplitMagicStonePanel");
  noop(114, 1);
  ask(115, 1676);
  ask(116, 1678);
  window(117, {"44 OpenWith 1"});
  ask(118, 1681);
  ask(119, 1682);
  call(120, "NpcAsk1684");
  call(121, "NpcOpenWindow7197");
  call(122, "NpcAsk1696");
  window(123, {"94 OpenWith 18005", "0 Deactivate", "0 Deactivate"}, true);
  ask(124, 1700);
  call(125, "NpcOpenMergeCardPanel1");
  ask(126, 1727, true);
  window(127, {"95 OpenWith 18005", "0 Deactivate", "0 Deactivate"}, true);
  window(128, {"37 OpenAt 18005 1"});
  window(129, {"51 OpenWith 1", "0 Deactivate"});
  window(130, {"88 OpenWith 1"});
  noop(131, 1);
  call(132, "NpcOpenSohwansuRJinhwaPanel");
  noop(133, 1);
  noop(134, 1);
  send(135, 201, Cmd(7049, 22), true);
  send(136, 201, Cmd(7049, 23), true);
  {
    KindCase k{137, 1};
    k.journal = {"98 OpenWith 0", "0 Deactivate"};
    k.hidesDialog = true;
    k.msgId = 562;
    c.push_back(k);
  }
  return c;
}

class NpcActionTableTest : public NpcActionTest {
 protected:
  void Prepare(Prep setup) {
    m_me.m_byGuildRank = 0;
    m_me.m_byGuildGrade = 0;
    m_me.m_i64Money = 3000000000LL;
    MainBag().Init(8, 18);
    RemoveProgramFile("MARK.BMP");
    if (setup == GUILD_MASTER) {
      m_me.m_byGuildRank = 1;
      m_me.m_byGuildGrade = 10;
      m_me.m_i64Money = 10000000000LL;
    } else if (setup == MARK_FILE) {
      WriteProgramFile("MARK.BMP", WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF336699u)));
    } else if (setup == TICKET) {
      PutItems(MainBag(), 47700, 1);
    }
  }
  void Reset() {
    g_bcUI.CloseMsgBox();
    for (BCNpcDialog* d : m_apDialogs) d->m_bVisible = 1;
    TakeJournal();
    TakeChatLines();
    InstallPlaceholderCallCounter();
    PlatAdvanceFakeClock(5000);
  }
};

TEST_F(NpcActionTableTest, EveryKindRecordsWhatItOpensAsksOrSends) {
  const std::vector<KindCase> cases = Cases();
  ASSERT_EQ(cases.size(), size_t(NPC_ACTION_KIND_COUNT));
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Reset();
    Prepare(c.setup);
    const int pending = g_bcUI.GetPendingEventCount();
    EXPECT_EQ(RunNpcAction(c.kind, kNpcId, kParameter, &m_line), c.result);
    if (c.call) {
      EXPECT_EQ(PlaceholderCalls(c.call), 1);
      EXPECT_EQ(LastPlaceholderValue(c.call), kNpcId);
      if (c.kind != 96 && c.kind != 97) {
        EXPECT_EQ(LastPlaceholderValue((std::string(c.call) + ".param").c_str()), kParameter);
      }
    }
    EXPECT_EQ(TakeJournal(), c.journal);
    EXPECT_EQ(OpenBoxText(), c.ask ? T(c.ask) : "");
    if (c.ask) {
      ASSERT_NE(g_bcUI.m_pMsgMenu[0]->m_apButtons[1], nullptr);
      EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
    }
    EXPECT_EQ(DialogShown(), c.hidesDialog ? 0 : 1);
    if (c.msgId) {
      SentPacket p = m_conn.Next();
      EXPECT_EQ(p.iMsgId, c.msgId);
      EXPECT_EQ(p.body, c.body);
    }
    ExpectNothingSent();
    EXPECT_EQ(g_bcUI.GetPendingEventCount() - pending, c.kind == 20 ? 1 : 0);
    EXPECT_TRUE(TakeChatLines().empty());
  }
}

TEST_F(NpcActionTableTest, WithoutAPlayerEveryKindAnswersZeroAndShowsNothing) {
  g_bcMyUnit.Reset();
  WriteProgramFile("MARK.BMP", WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF336699u)));
  for (int kind = 1; kind <= NPC_ACTION_KIND_COUNT; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Reset();
    EXPECT_EQ(RunNpcAction(kind, kNpcId, kParameter, &m_line), 0);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(), 1);
    EXPECT_TRUE(TakeChatLines().empty());
    EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  }
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

TEST_F(NpcActionTableTest, KindsOutsideTheTableCallNothing) {
  for (int kind : {0, -1, -1000, 138, 100000}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Reset();
    EXPECT_EQ(GetNpcAction(kind), nullptr);
    EXPECT_EQ(RunNpcAction(kind, kNpcId, kParameter, &m_line), 0);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(OpenBoxText(), "");
  }
  EXPECT_EQ(g_NpcActionTable[0], nullptr);
  for (int kind = 1; kind <= NPC_ACTION_KIND_COUNT; ++kind) EXPECT_NE(g_NpcActionTable[kind], nullptr) << kind;
  ExpectNothingSent();
}

}  // namespace
