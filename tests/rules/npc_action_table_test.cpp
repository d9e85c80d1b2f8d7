// Every kind of the NPC action table run once with a player and once
// without, and the kinds outside the table.
#include "rules/npc_action_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Share/quest_manager.h"
#include "platform/system/clock.h"
#include "rules/tables/inv_bag.h"
#include "support/image_file_writer.h"
#include "support/npc_action_fixture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"
#include "windows/quest/npc_dialog.h"

namespace {

// The state a kind needs before it can do its work. Prepare turns it into player values, a file, a
// bag item or a quest setting.
enum Prep { NONE, GUILD_MASTER, MARK_FILE, TICKET, OPEN_QUEST };

// What one kind must answer and leave behind. A field left at its default expects nothing of that
// sort, so a row states only its effects. The helpers fill the first two fields by position, which
// fixes kind and result at the front.
struct KindCase {
  int kind;
  int result;
  // The window table's journal.
  std::vector<std::string> journal = {};
  // The question asked on message box 0 (0: none).
  int ask = 0;
  // The request sent: message id (0: none) and body.
  int msgId = 0;
  // Compared only when msgId is set. Kinds 89, 93 and 137 leave it empty and so expect a message
  // without a body.
  std::string body = {};
  bool hidesDialog = false;
  Prep setup = NONE;
  // UI events posted.
  int events = 0;
  // The one-button box shown (0: none).
  int box = 0;
};

constexpr uint32_t kTick = 0x0A0B0C0D, kActor = 0x01020304;  // the fixture's
// Builds the body of a unit command with the fixture's tick and actor. The one xyz value goes into
// all three coordinates, and kinds 24, 25 and 26 differ in nothing else: -1, -3 and -2.
std::string Cmd(uint32_t code, uint32_t p1 = 0, uint32_t p2 = 0, uint32_t p3 = 0, float xyz = 0) {
  return UnitCmdBody(kTick, code, kActor, p1, p2, p3, xyz, xyz, xyz);
}

// Lists the expected outcome of the kinds in rising order. The order matters, because windows
// opened by one row can still be open in a later one.
std::vector<KindCase> Cases() {
  std::vector<KindCase> c;
  // A kind that answers 1 and touches windows. The journal is compared as a whole, so the order of
  // its lines counts as well.
  auto window = [&](int kind, std::vector<std::string> lines, bool hides = false) {
    KindCase k{kind, 1};
    k.journal = std::move(lines);
    k.hidesDialog = hides;
    c.push_back(k);
  };
  // A kind that answers 1 at once and puts a yes/no question on the screen. No request is expected
  // until then, as msgId stays 0.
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
  // A kind without visible effect. The result is passed in because some of these answer 1 and
  // others 0.
  auto noop = [&](int kind, int result) { c.push_back({kind, result}); };
  // An opener line: the window journal, the dialog hidden.
  auto opens = [&](int kind, std::vector<std::string> lines) { window(kind, std::move(lines), true); };
  // A kind that answers 0 and explains itself in a one-button box, with the dialog left on screen.
  auto refuse = [&](int kind, int text) {
    KindCase k{kind, 0};
    k.box = text;
    c.push_back(k);
  };
  auto event = [&](int kind, bool hides = false) {
    KindCase k{kind, 1};
    k.events = 1;
    k.hidesDialog = hides;
    c.push_back(k);
  };

  // This window stays open after the row is done, which is why the journal of kind 4 contains its
  // Close.
  opens(1, {"2 OpenWith 18005", "0 Deactivate"});
  opens(2, {"3 OpenWith 18005", "0 Deactivate"});
  opens(3, {"7 OpenWith 18005", "0 Deactivate"});
  // The shop that line 1 opened closes.
  opens(4, {"13 OpenWith 18005", "0 Deactivate", "2 Close", "0 Deactivate"});
  window(5, {"15 OpenWith 7", "0 Deactivate"}, true);
  opens(6, {"16 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(7, {"17 OpenWith 18005", "0 Deactivate"});
  refuse(8, 136);  // no companion
  opens(9, {"18 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(10, {"20 OpenAt 7 0", "0 Deactivate"});
  opens(11, {"21 OpenWith 0", "0 Deactivate"});
  opens(12, {"22 OpenWith 0", "0 Deactivate"});
  window(13, {"23 OpenWith 0", "23 SetBreakResult 0", "0 Deactivate"}, true);
  ask(14, 177);
  refuse(15, 194);  // no guild
  refuse(16, 194);
  {
    // Needs MARK.BMP in the program folder, which Prepare writes for this row alone.
    KindCase k{17, 1};
    k.journal = {"26 OpenWith 0"};
    k.hidesDialog = true;
    k.setup = MARK_FILE;
    c.push_back(k);
  }
  event(18);
  {
    // Both a request and a posted UI event are expected, which no helper above combines. The 100
    // in the command is the quest whose level limit Prepare raises for this row.
    KindCase k{19, 1};
    k.msgId = 201;
    k.body = Cmd(7026, 100, 5);
    k.events = 1;
    k.setup = OPEN_QUEST;
    c.push_back(k);
  }
  {
    // Uses the same quest number as kind 19 but runs without OPEN_QUEST, so the quest's highest
    // level is 0 here.
    KindCase k{20, 1};
    k.msgId = 201;
    k.body = Cmd(8012, 100, 5, 1);
    k.events = 1;
    c.push_back(k);
  }
  opens(21, {"31 OpenWith 18005", "0 Deactivate"});
  opens(22, {"32 OpenWith 18005", "0 Deactivate"});
  window(23, {"33 OpenAt 18005 7"}, true);
  send(24, 201, Cmd(3002, 0, 0, 0, -1.0f));
  send(25, 201, Cmd(3002, 0, 0, 0, -3.0f));
  {
    // The request goes out with item 47700 in the main bag, put there by the TICKET setup.
    KindCase k{26, 1};
    k.msgId = 201;
    k.body = Cmd(3002, 0, 0, 0, -2.0f);
    k.setup = TICKET;
    c.push_back(k);
  }
  opens(27, {"36 OpenWith 18005", "0 Deactivate"});
  opens(28, {"37 OpenAt 18005 0", "0 Deactivate"});
  ask(29, 449);
  opens(30, {"38 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(31, {"39 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(32, {"40 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(33, {"41 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(34, {"42 OpenWith 18005", "0 Deactivate"});
  opens(35, {"43 OpenWith 0", "0 Deactivate"});
  opens(36, {"44 OpenWith 0", "0 Deactivate"});
  ask(37, 503);
  ask(38, 504);
  ask(39, 505);
  opens(40, {"45 OpenWith 18005", "0 Deactivate"});
  // The grade windows hide the dialog before they open.
  window(41, {"46 OpenAt 18005 7", "0 Deactivate"}, true);
  window(42, {"47 OpenAt 18005 0", "0 Deactivate"}, true);
  opens(43, {"49 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(44, {"51 OpenWith 0", "0 Deactivate", "0 Deactivate"});
  // The player's kind has no mount evolution.
  window(45, {});
  // The box is added by hand because this kind answers 1, while refuse would expect 0.
  c.back().box = 1148;
  window(46, {});
  c.back().box = 1148;
  opens(47, {"52 OpenWith 18005", "0 Deactivate"});
  event(48);
  noop(49, 1);
  ask(50, 615);
  window(51, {}, true);
  window(52, {});
  opens(53, {"56 Open", "0 Deactivate", "0 Deactivate"});
  opens(54, {"57 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  ask(55, 674);
  ask(56, 672);
  ask(57, 690);
  noop(58, 0);  // no definition of item 7
  ask(59, 829);
  ask(60, 830);
  window(61, {"58 OpenWith 0", "0 Deactivate"}, true);
  ask(62, 847);
  ask(63, 852);
  ask(64, 854);
  {
    // Runs as a guild master: rank 1, guild grade 10 and 10,000,000,000 money, a sum that does not
    // fit in 32 bits.
    KindCase k{65, 1};
    k.journal = {"59 OpenWith 0", "59 SetBreakResult 0", "0 Deactivate"};
    k.hidesDialog = true;
    k.setup = GUILD_MASTER;
    c.push_back(k);
  }
  ask(66, 1188);
  refuse(67, 948);  // no alliance
  noop(68, 1);
  noop(69, 1);
  opens(70, {"0 Deactivate"});
  noop(71, 1);
  // The parameter 0xFFFFFFFF has the same four bytes as -1.
  send(72, 201, Cmd(8019, 7, 0xFFFFFFFFu), true);
  noop(73, 1);  // outside zone 28
  send(74, 201, Cmd(5075), true);
  refuse(75, 960);  // no battle side
  opens(76, {"0 Deactivate", "62 OpenWith 0"});
  window(77, {"63 OpenWith 0", "0 Deactivate"}, true);
  opens(78, {"65 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  opens(79, {"66 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  window(80, {"67 OpenWith 0", "0 Deactivate"}, true);
  ask(81, 1100);
  noop(82, 1);
  noop(83, 1);
  opens(84, {"68 OpenWith 18005", "0 Deactivate"});
  ask(85, 1154);
  send(86, 201, Cmd(8020, 0, 0xFFFFFFFFu));
  opens(87, {"75 Open"});
  opens(88, {"69 Open"});
  {
    // Opens a window and also sends a message with an empty body, so the row is filled by hand.
    // Kinds 93 and 137 have the same form.
    KindCase k{89, 1};
    k.journal = {"74 Open"};
    k.hidesDialog = true;
    k.msgId = 366;
    c.push_back(k);
  }
  ask(90, 837);
  ask(91, 1198);
  noop(92, 1);
  {
    KindCase k{93, 1};
    k.journal = {"77 Open"};
    k.hidesDialog = true;
    k.msgId = 387;
    c.push_back(k);
  }
  noop(94, 0);
  noop(95, 1);
  opens(96, {"78 Open"});
  opens(97, {"79 Open"});
  ask(98, 1302);
  ask(99, 1314);
  ask(100, 1319);
  opens(101, {"0 Deactivate"});
  noop(102, 1);
  opens(103, {"0 Deactivate", "85 OpenWith 0"});
  ask(104, 1561);
  opens(105, {"88 OpenWith 0", "0 Deactivate"});
  noop(106, 1);
  // Opens the window of kind 10 with a last argument of 1 instead of 0. The pairs 36 and 117, 11
  // and 125, 28 and 128, 44 and 129, and 105 and 130 differ in the same way.
  opens(107, {"20 OpenAt 7 1", "0 Deactivate"});
  noop(108, 1);
  noop(109, 0);
  opens(110, {"90 OpenWith 7", "0 Deactivate"});
  noop(111, 0);
  window(112, {"91 OpenWith 0", "0 Deactivate"}, true);
  opens(113, {"92 OpenWith 18005", "0 Deactivate", "0 Deactivate"});
  noop(114, 1);
  ask(115, 1676);
  ask(116, 1678);
  opens(117, {"44 OpenWith 1", "0 Deactivate"});
  ask(118, 1681);
  ask(119, 1682);
  ask(120, 1684);
  opens(121, {"93 OpenWith 7", "0 Deactivate"});
  ask(122, 1696);
  window(123, {"94 OpenWith 18005", "0 Deactivate", "0 Deactivate"}, true);
  ask(124, 1700);
  opens(125, {"21 OpenWith 1", "0 Deactivate"});
  // The one question here that also hides the dialog.
  ask(126, 1727, true);
  window(127, {"95 OpenWith 18005", "0 Deactivate", "0 Deactivate"}, true);
  opens(128, {"37 OpenAt 18005 1", "0 Deactivate"});
  opens(129, {"51 OpenWith 1", "0 Deactivate", "0 Deactivate"});
  opens(130, {"88 OpenWith 1", "0 Deactivate"});
  noop(131, 1);
  opens(132, {"97 OpenWith 18005", "0 Deactivate"});
  noop(133, 1);
  noop(134, 1);
  // Kinds 135 and 136 send the same command and are told apart by its first parameter, 22 or 23.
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
  // Sets the shared state anew for each row, including the values a row does not ask for. Without
  // that, the guild rank, bitmap or item of one row would still be there for the next and could
  // change its result.
  void Prepare(Prep setup) {
    m_me.m_byGuildRank = 0;
    m_me.m_byGuildGrade = 0;
    m_me.m_i64Money = 3000000000LL;
    // The bag is initialised before the ticket is added below, so the order of these two steps
    // must stay.
    MainBag().Init(8, 18);
    RemoveProgramFile("MARK.BMP");
    if (setup == GUILD_MASTER) {
      m_me.m_byGuildRank = 1;
      m_me.m_byGuildGrade = 10;
      m_me.m_i64Money = 10000000000LL;
    } else if (setup == MARK_FILE) {
      // The 256 values are the 16 x 16 pixels, all of one colour.
      WriteProgramFile("MARK.BMP", WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF336699u)));
    } else if (setup == TICKET) {
      PutItems(MainBag(), 47700, 1);
    }
    // The pointer is used without a test, so the fixture has to provide quest 100. Its limit is
    // written in both cases, which takes the 10000 of kind 19 back for kind 20.
    g_bcQuestManager.GetQuestDef(100)->m_wMaxLevel = setup == OPEN_QUEST ? 10000 : 0;
  }
  // Clears what the last kind left on screen. The journal and chat lines are taken after the box
  // is closed and the dialogs are shown, so lines caused by those steps are thrown away too.
  // Windows opened by earlier kinds are not closed here.
  void Reset() {
    g_bcUI.CloseMsgBox();
    for (BCNpcDialog* d : m_apDialogs) d->m_bVisible = 1;
    TakeJournal();
    TakeChatLines();
    PlatAdvanceFakeClock(5000);
  }
};

TEST_F(NpcActionTableTest, EveryKindRecordsWhatItOpensAsksOrSends) {
  const std::vector<KindCase> cases = Cases();
  // A row forgotten or added without a matching change to the table's count stops the test before
  // any kind runs.
  ASSERT_EQ(cases.size(), size_t(NPC_ACTION_KIND_COUNT));
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Reset();
    Prepare(c.setup);
    // Posted events pile up from row to row, so only the growth during this call is compared.
    const int pending = g_bcUI.GetPendingEventCount();
    EXPECT_EQ(RunNpcAction(c.kind, kNpcId, kParameter, &m_line), c.result);
    EXPECT_EQ(TakeJournal(), c.journal);
    // A question comes before a plain box in this choice, and a row with neither expects no text
    // at all.
    EXPECT_EQ(OpenBoxText(), c.ask ? T(c.ask) : c.box ? T(c.box) : "");
    if (c.ask) {
      // Button 1 is the second button, which separates a question from a one-button box. The
      // ASSERT also ends the whole test, so no further kinds run after it fails.
      ASSERT_NE(g_bcUI.m_pMsgMenu[0]->m_apButtons[1], nullptr);
      EXPECT_EQ(g_bcUI.m_pMsgMenu[0]->m_iType, MESSAGE_TYPE_YES_NO);
    }
    EXPECT_EQ(DialogShown(), c.hidesDialog ? 0 : 1);
    if (c.msgId) {
      SentPacket p = m_conn.Next();
      EXPECT_EQ(p.iMsgId, c.msgId);
      EXPECT_EQ(p.body, c.body);
    }
    // Stands outside the if so that it covers silent kinds as well as a second packet after the
    // expected one.
    ExpectNothingSent();
    EXPECT_EQ(g_bcUI.GetPendingEventCount() - pending, c.events);
    EXPECT_TRUE(TakeChatLines().empty());
  }
}

TEST_F(NpcActionTableTest, WithoutAPlayerEveryKindAnswersZeroAndShowsNothing) {
  g_bcMyUnit.Reset();
  // The bitmap is present so that kind 17 answers 0 for want of a player and not for want of the
  // file.
  WriteProgramFile("MARK.BMP", WriteBmp(16, 16, std::vector<uint32_t>(256, 0xFF336699u)));
  for (int kind = 1; kind <= NPC_ACTION_KIND_COUNT; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Reset();
    // The companion service alone answers 1 without the player.
    EXPECT_EQ(RunNpcAction(kind, kNpcId, kParameter, &m_line), kind == 8 ? 1 : 0);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(OpenBoxText(), "");
    EXPECT_EQ(DialogShown(), 1);
    EXPECT_TRUE(TakeChatLines().empty());
    // No kind may post an event in this test, so the count itself must stay 0 and no difference is
    // needed.
    EXPECT_EQ(g_bcUI.GetPendingEventCount(), 0);
  }
  // The player is put back after the loop, and one check then covers the packets of all the kinds.
  g_bcMyUnit.Set(&m_me);
  ExpectNothingSent();
}

TEST_F(NpcActionTableTest, KindsOutsideTheTableCallNothing) {
  // Takes both edges and values far beyond them: 0 lies just below the first kind, and 138 just
  // above the last, 137.
  for (int kind : {0, -1, -1000, 138, 100000}) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    Reset();
    EXPECT_EQ(GetNpcAction(kind), nullptr);
    // The companion service alone answers 1 without the player.
    EXPECT_EQ(RunNpcAction(kind, kNpcId, kParameter, &m_line), kind == 8 ? 1 : 0);
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_EQ(OpenBoxText(), "");
  }
  // Kinds index the table directly, so slot 0 stays empty and the last kind sits at index
  // NPC_ACTION_KIND_COUNT. The loop below shows that no slot between them is empty.
  EXPECT_EQ(g_NpcActionTable[0], nullptr);
  for (int kind = 1; kind <= NPC_ACTION_KIND_COUNT; ++kind) EXPECT_NE(g_NpcActionTable[kind], nullptr) << kind;
  ExpectNothingSent();
}

}  // namespace
