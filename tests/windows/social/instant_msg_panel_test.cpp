// The instant-message window on the null device: list answers through the
// dispatcher and the client events into the window (the 100-entry cap, the
// 21-row range and its thumb, a failed answer emptying the list, the other
// tab's answer left alone), reading a message (the row turning white, the
// new-message mark), the notice while closed, the reader's layout, range,
// thumb and date, its ownership of the record, and the delete's refusals.
#include "windows/social/instant_msg_panel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "net/chat_msg_queue.h"
#include "net/client_event_manager.h"
#include "net/msg_dispatcher.h"
#include "net/msg_thread.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "support/wire_builder.h"
#include "ui/set_button.h"
#include "uimgr/messages/net_drain_hooks_install.h"
#include "uimgr/ui.h"

namespace {

WireBuilder B() { return WireBuilder(); }
// One length byte, then the bytes with no terminator: "N0" becomes 02 4E 30. A single byte can
// count no further than 255.
std::string Str(const std::string& s) { return B().U8(uint32_t(s.size())).Bytes(s).Body(); }
// Eight 16-bit fields, 16 bytes in all; the last two are sent as zero and correspond to the
// two-element tail of InstantMsgDate.
std::string Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return B()
      .U16(uint32_t(y))
      .U16(uint32_t(mo))
      .U16(uint32_t(d))
      .U16(uint32_t(h))
      .U16(uint32_t(mi))
      .U16(uint32_t(s))
      .U16(0)
      .U16(0)
      .Body();
}
// The leading 1 says that an entry follows. List puts a 0 in the same position to end the run, so
// the entry count itself is not sent.
std::string Entry(uint32_t id, const std::string& name, const std::string& title, uint8_t read) {
  return B().U8(1).U32(id).Body() + Str(name) + Date(2008, 3, 5) + Str(title) + B().U8(read).Body();
}
// A list answer: result, kind, the entries and the end byte.
std::string List(int result, int kind, int count, uint8_t read = 0) {
  std::string body = B().U8(uint32_t(result)).U8(uint32_t(kind)).Body();
  // Row i gets id 100 + i and name "N" + i. Tests rely on this to aim an answer at a row: contents
  // with id 101 belong to row 1.
  for (int i = 0; i < count; ++i) body += Entry(uint32_t(100 + i), "N" + std::to_string(i), "t", read);
  return body + B().U8(0).Body();
}
// The text has a 16-bit length, while name and title have an 8-bit one. The last byte, `more`,
// tells whether unread messages remain; for a received message (kind 0), 0 there clears the
// new-message mark.
std::string Contents(int kind, uint32_t id, const std::string& text, int more) {
  return B().U8(uint32_t(kind)).U8(1).U32(id).Body() + Str("Brann") + Date(2008, 3, 5, 7, 9, 0) + Str("Hi") +
         B().U16(uint32_t(text.size())).Body() + text + B().U8(uint32_t(more)).Body();
}

// Holds the panel as a member and registers its address with the global UI, so that answers passed
// to Run find it. No server is connected here: rows and contents come from the bodies a test
// builds.
class InstantMsgPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.TryInsert(1584, "new mail");
    // The hooks are global state. This copy is put back in TearDown, so the installation below
    // does not outlast the test.
    m_saved = g_netDrainHooks;
    InstallNetDrainHooks();
    ASSERT_EQ(g_bcClientEventMgr.Init(), 1);
    InitChatQueues();
    g_bZoneActive = 1;
    g_iNationCode = 0;
    g_bNewInstantMsg = 0;
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    ASSERT_EQ(m_panel.Init(nullptr, 0), 1);
    // The UI keeps a pointer to a fixture member, which is why TearDown has to withdraw it before
    // the panel goes away.
    g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, &m_panel);
    m_panel.Open();
    ASSERT_EQ(m_panel.m_bVisible, 1);
  }
  void TearDown() override {
    g_bcClientEventMgr.Reset();
    // Withdrawn before Release, so the global UI does not point at a released panel.
    g_bcUI.SetPanel(INSTANT_MSG_PANEL_ID, nullptr);
    m_panel.Release();
    g_bcMyUnit.ClearUnit();
    g_netDrainHooks = m_saved;
    g_bZoneActive = 0;
    g_bNewInstantMsg = 0;
    InitChatQueues();
  }
  // Takes an answer the whole way in one call: the body is framed under its id, the dispatcher
  // handles the packet, and the queued client events are then dispatched. Without that last step
  // the panel would not have changed yet when the test looks at it.
  static void Run(uint16_t id, const std::string& body) {
    const std::string frame = WireBuilder().Bytes(body).Frame(id);
    std::vector<uint8_t> packet(frame.begin(), frame.end());
    BCVoMsgThread conn;
    DispatchServerPacket(&conn, packet.data(), int(packet.size()));
    g_bcClientEventMgr.Dispatch();
  }

  NetDrainHooks m_saved;
  BCVoUnit m_me;
  BCShowInstantMsgPanel m_panel;
};

TEST_F(InstantMsgPanelTest, ListAnswersFillTheRowsOfTheShownTabOnly) {
  const struct Case {
    const char* what;
    std::string before, answer;
    int rows;
  } cases[] = {
      {"150 entries give 100", "", List(0, 0, 150), 100},
      {"the delete answer rebuilds the list", List(0, 0, 5), List(0, 0, 4), 4},
      {"a non-zero result empties the list", List(0, 0, 3), List(1, 0, 2), 0},
      {"the sent list leaves the received one", List(0, 0, 3), List(0, 1, 7), 3},
  };
  // The loop variable must stay a reference, because the case is recognised by its address below.
  for (const Case& c : cases) {
    m_panel.ResetSlots();
    if (!c.before.empty()) Run(485, c.before);
    // The second case alone is sent as 489, the delete answer. The choice goes by position, so
    // inserting or reordering cases moves it to another one.
    Run(&c == &cases[1] ? 489 : 485, c.answer);
    EXPECT_EQ(m_panel.RowCount(), c.rows) << c.what;
  }
  // These rows are left from the last case: its sent list of 7 was not taken, so the three
  // received entries, ids 100 to 102, are still there.
  EXPECT_EQ(m_panel.RowAt(0).dwId, 100u);
  EXPECT_STREQ(m_panel.RowAt(2).szName, "N2");
  EXPECT_EQ(m_panel.RowAt(2).date.iYear, 2008);
}

TEST_F(InstantMsgPanelTest, AClosedWindowKeepsNoRows) {
  m_panel.Close();
  for (int i = 0; i < 3; ++i) Run(485, List(0, 0, 100));
  EXPECT_EQ(m_panel.RowCount(), 0);
  m_panel.Open();
  // Exactly two rows afterwards shows that none of the 300 entries sent while closed were carried
  // over.
  Run(485, List(0, 0, 2));
  EXPECT_EQ(m_panel.RowCount(), 2);
}

// Both ends of the range are inclusive, so 21 visible rows are 0 to 20 and an empty list is 0 to
// -1. With 22 rows there is a single scroll step, which takes the thumb from 0 straight to 395;
// further steps down change nothing.
TEST_F(InstantMsgPanelTest, TwentyOneRowsHaveNoThumbAndTwentyTwoScrollOnce) {
  const struct Case {
    int count, downs, first, last, thumb;
  } cases[] = {
      {21, 1, 0, 20, 0}, {22, 0, 0, 20, 0}, {22, 1, 1, 21, 395}, {22, 5, 1, 21, 395}, {3, 2, 0, 2, 0}, {0, 1, 0, -1, 0},
  };
  for (const Case& c : cases) {
    m_panel.ResetSlots();
    Run(485, List(0, 0, c.count));
    for (int i = 0; i < c.downs; ++i) m_panel.ScrollDown2();
    EXPECT_EQ(m_panel.m_range.iFirst, c.first) << c.count << "/" << c.downs;
    EXPECT_EQ(m_panel.m_range.iLast, c.last) << c.count << "/" << c.downs;
    EXPECT_EQ(m_panel.ThumbOffset(), c.thumb) << c.count << "/" << c.downs;
  }
  // Back up from the bottom of 22.
  Run(485, List(0, 0, 22));
  m_panel.ScrollDown2();
  m_panel.ScrollUp2();
  // One step more than was scrolled down: the range has to stop at the top and not go to -1.
  m_panel.ScrollUp2();
  EXPECT_EQ(m_panel.m_range.iFirst, 0);
  EXPECT_EQ(m_panel.m_range.iLast, 20);
}

TEST_F(InstantMsgPanelTest, ReadingAReceivedMessageTurnsItsRowWhiteAndClearsTheMark) {
  Run(485, List(0, 0, 3));
  // The entries were built with read 0, so the rows start out green; white is the colour of a read
  // row.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(i)), 0xFF00FF00u);
  // More unread waiting: the mark stays.
  g_bNewInstantMsg = 1;
  // Id 101 is row 1. The final 1 says that unread messages remain, so the row changes colour but
  // the mark does not.
  Run(487, Contents(0, 101, "hello", 1));
  EXPECT_EQ(g_bNewInstantMsg, 1);
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(1)), 0xFFFFFFFFu);
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(0)), 0xFF00FF00u);
  ASSERT_EQ(m_panel.m_reader.IsOpen(), 1);
  EXPECT_STREQ(m_panel.m_reader.Contents().szText, "hello");
  EXPECT_STREQ(m_panel.m_reader.Contents().szName, "Brann");
  EXPECT_STREQ(m_panel.m_reader.Contents().szTitle, "Hi");
  // The last unread one: the mark goes.
  Run(487, Contents(0, 102, "again", 0));
  EXPECT_EQ(g_bNewInstantMsg, 0);
  EXPECT_STREQ(m_panel.m_reader.Contents().szText, "again");
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(2)), 0xFFFFFFFFu);
}

TEST_F(InstantMsgPanelTest, ReadingASentMessageChangesNoRow) {
  m_panel.OnClientEvent(1);
  ASSERT_EQ(m_panel.CurrentTab(), 1);
  Run(485, List(0, 1, 2));
  ASSERT_EQ(m_panel.RowCount(), 2);
  g_bNewInstantMsg = 1;
  // Id 100 matches row 0 and nothing more is unread, so as a received message this would change
  // both the row and the mark. Kind 1 is what prevents it.
  Run(487, Contents(1, 100, "mine", 0));
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 1);
  EXPECT_EQ(BCShowInstantMsgPanel::RowColour(m_panel.RowAt(0)), 0xFF00FF00u);
  EXPECT_EQ(g_bNewInstantMsg, 1) << "only a received message clears the mark";
  // A received message's contents while the sent tab shows: discarded.
  m_panel.m_reader.Close();
  Run(487, Contents(0, 100, "other", 1));
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
}

TEST_F(InstantMsgPanelTest, TheSecondClickOnATabChangesNothing) {
  Run(485, List(0, 0, 3));
  // SetTab reports false when the tab is already current. The same event sent through
  // OnClientEvent must then skip the reset, or the three rows would be lost.
  EXPECT_EQ(m_panel.SetTab(0), false);
  m_panel.OnClientEvent(0);
  EXPECT_EQ(m_panel.RowCount(), 3) << "the current tab: no reset";
  m_panel.OnClientEvent(1);
  // A real change of tab empties the rows at once, before an answer for the new tab has arrived.
  EXPECT_EQ(m_panel.RowCount(), 0);
  EXPECT_EQ(m_panel.m_apTabs[1]->GetCheck(), 1);
  EXPECT_EQ(m_panel.m_apTabs[0]->GetCheck(), 0);
  Run(485, List(0, 1, 2));
  m_panel.OnClientEvent(1);
  EXPECT_EQ(m_panel.RowCount(), 2);
  // The tab's click itself only posts the event; the dispatch switches.
  OnInstantMsgTab(0, 0, nullptr);
  EXPECT_EQ(m_panel.CurrentTab(), 1);
  g_bcClientEventMgr.Dispatch();
  EXPECT_EQ(m_panel.CurrentTab(), 0);
  EXPECT_EQ(m_panel.m_apTabs[0]->GetCheck(), 1);
}

TEST_F(InstantMsgPanelTest, TheNoticeWhileClosedStillMarksAndPrints) {
  m_panel.Close();
  // A first byte other than 0 leaves the mark alone; the 0 sent next sets it and prints text 1584,
  // which SetUp registered.
  Run(491, B().U8(1).Body());
  EXPECT_EQ(g_bNewInstantMsg, 0);
  Run(491, B().U8(0).Body());
  EXPECT_EQ(g_bNewInstantMsg, 1);
  const ChatLine* line = g_bcSystemChatQueue.GetNewest();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line->szText, "new mail");
}

// The reader owns the record it shows and must release it when another replaces it or when it
// closes. The expectations cover what is visible; a wrong release shows up only under a memory
// checker.
TEST_F(InstantMsgPanelTest, ContentsFreedOnceWhereverTheyGo) {
  // Closed window: freed at once (ASan reports a leak or a second free).
  m_panel.Close();
  Run(487, Contents(0, 1, "a", 0));
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
  m_panel.Open();
  // Shown, then replaced, then closed; then shown, and the window closed
  // and opened again: the reader still shows it.
  Run(487, Contents(0, 1, "first", 0));
  Run(487, Contents(0, 2, "second", 0));
  EXPECT_STREQ(m_panel.m_reader.Contents().szText, "second");
  m_panel.CloseTopmost();
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
  EXPECT_EQ(m_panel.m_bVisible, 1) << "Escape closes the reader first";
  Run(487, Contents(0, 3, "third", 0));
  // Closing the window does not close the reader, so the reader keeps its record through the
  // reopening.
  m_panel.Close();
  m_panel.Open();
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 1);
  // Without the player's unit the reader frees what it is given.
  g_bcMyUnit.ClearUnit();
  m_panel.m_reader.Close();
  // Show takes ownership even when it refuses to open, so the caller must not delete the record
  // afterwards.
  m_panel.m_reader.Show(new InstantMsgBody{});
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
  EXPECT_EQ(m_panel.m_reader.Shown(), nullptr);
  // Many answers while the window opens, closes and changes tabs.
  g_bcMyUnit.Set(&m_me);
  // The periods 3, 7 and 11 share no factor, so message kind, window state and tab keep meeting in
  // new combinations. Rounds 1 to 3 arrive while the window is closed, rounds 4 to 7 while it is
  // open, and so on.
  for (int i = 0; i < 200; ++i) {
    Run(487, Contents(i % 3 == 0 ? 1 : 0, uint32_t(i), "x", 1));
    if (i % 7 == 0) m_panel.Close();
    if (i % 7 == 3) m_panel.Open();
    if (i % 11 == 0) m_panel.OnClientEvent(i % 2);
  }
}

TEST_F(InstantMsgPanelTest, TheDeleteRefusesWithoutAUnitOrWithAnOddTab) {
  // A result of 1 therefore does not prove that a request went out.
  EXPECT_EQ(DeleteShownInstantMsg(), 1) << "nothing shown: nothing to send";
  Run(487, Contents(0, 5, "x", 0));
  ASSERT_EQ(m_panel.m_reader.IsOpen(), 1);
  // Set directly, since the tabs are 0 and 1. A refusal must leave the reader open with its
  // message, so the delete can be tried again, as happens below once tab and unit are back.
  m_panel.m_iTab = 2;
  EXPECT_EQ(DeleteShownInstantMsg(), 0);
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 1);
  m_panel.m_iTab = 0;
  g_bcMyUnit.ClearUnit();
  EXPECT_EQ(DeleteShownInstantMsg(), 0);
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 1);
  g_bcMyUnit.Set(&m_me);
  EXPECT_EQ(DeleteShownInstantMsg(), 1);
  EXPECT_EQ(m_panel.m_reader.IsOpen(), 0);
  EXPECT_EQ(m_panel.m_reader.Shown(), nullptr);
}

// The year is signed and printed without padding, so -1 gives "-1"; the other fields have at least
// two digits.
TEST(InstantMsgDateTest, FieldsBelowTenGetALeadingZero) {
  const struct Case {
    int16_t y;
    uint16_t mo, d, h, mi, s;
    const char* text;
  } cases[] = {
      {2008, 3, 5, 7, 9, 0, "2008-03-05 07:09:00"},
      {2026, 12, 28, 15, 30, 45, "2026-12-28 15:30:45"},
      {-1, 10, 1, 0, 59, 9, "-1-10-01 00:59:09"},
  };
  for (const Case& c : cases) {
    InstantMsgDate date{c.y, c.mo, c.d, c.h, c.mi, c.s, {0, 0}};
    char text[64];
    FormatInstantMsgDate(date, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

// Every printable byte is 7 px wide.
int Seven(const char* text) { return 7 * int(std::strlen(text)); }

// A null measure leaves only the byte limit. Width is compared strictly: 48 characters of 7 px are
// 336 and fit, 49 are 343 and do not. After 78 bytes a double-byte pair would reach 80, so both
// its bytes move to the next line. A newline is skipped like other control bytes and ends no line.
TEST(InstantMsgWrapTest, LinesEndAtReturnsWidthAndSeventyNineBytes) {
  // Static keeps this large table off the stack. It is shared by the cases, so only the first n
  // lines belong to the current one.
  static char lines[INSTANT_MSG_BODY_LINES_MAX][INSTANT_MSG_LINE_BYTES];
  const struct Case {
    const char* what;
    std::string text;
    int (*measure)(const char*);
    std::vector<std::string> want;
  } cases[] = {
      {"empty", "", nullptr, {""}},
      {"returns end lines, the final one counts", "ab\rcd\r", nullptr, {"ab", "cd", ""}},
      {"control bytes and 127 skipped",
       "a\x01\x1f\x7f"
       "b\nc",
       nullptr,
       {"abc"}},
      // 49 characters are 343 px: the 49th starts the next line.
      {"343 px or wider", std::string(50, 'x'), Seven, {std::string(48, 'x'), "xx"}},
      {"79 bytes fill a line", std::string(100, 'y'), nullptr, {std::string(79, 'y'), std::string(21, 'y')}},
      {"a double-byte pair stays whole",
       std::string(78, 'z') + "\x82\xa0" + "q",
       nullptr,
       {std::string(78, 'z'), "\x82\xa0q"}},
  };
  for (const Case& c : cases) {
    const int n =
        WrapInstantMsgBody(c.text.c_str(), INSTANT_MSG_WRAP_WIDTH, c.measure, lines, INSTANT_MSG_BODY_LINES_MAX);
    // This has to be an ASSERT: the loop below indexes `want` up to n, and a larger count would
    // read past its end.
    ASSERT_EQ(n, int(c.want.size())) << c.what;
    for (int i = 0; i < n; ++i) EXPECT_EQ(lines[i], c.want[size_t(i)]) << c.what << " line " << i;
  }
  // 600 returns give 512 lines at most.
  EXPECT_EQ(WrapInstantMsgBody(std::string(600, '\r').c_str(), 343, nullptr, lines, INSTANT_MSG_BODY_LINES_MAX),
            INSTANT_MSG_BODY_LINES_MAX);
}

TEST_F(InstantMsgPanelTest, TheReaderThumbShowsPastFourteenLines) {
  const struct Case {
    int lines;
    bool thumb;
  } cases[] = {{14, false}, {15, true}};
  for (const Case& c : cases) {
    std::string text;
    for (int i = 0; i < c.lines; ++i) text += (i ? "\r" : "") + std::to_string(i);
    Run(487, Contents(0, 1, text, 0));
    ASSERT_EQ(m_panel.m_reader.LayOut(), c.lines);
    EXPECT_EQ(m_panel.m_reader.m_range.iFirst, 0);
    if (!c.thumb) {
      // Fourteen lines fit exactly, so scrolling must leave the last visible line at 13.
      m_panel.m_reader.ScrollDown();
      EXPECT_EQ(m_panel.m_reader.m_range.iLast, 13);
      continue;
    }
    EXPECT_EQ(m_panel.m_reader.ThumbOffset(), 0);
    m_panel.m_reader.ScrollDown();
    EXPECT_EQ(m_panel.m_reader.m_range.iFirst, 1);
    // Fifteen lines allow one step, and that step covers the whole track.
    EXPECT_EQ(m_panel.m_reader.ThumbOffset(), INSTANT_MSG_READER_TRACK);
    EXPECT_STREQ(m_panel.m_reader.Line(14), "14");
  }
  // A new message while the reader shows one: back to its top.
  Run(487, Contents(0, 2, "a\rb", 0));
  EXPECT_EQ(m_panel.m_reader.LayOut(), 2);
  EXPECT_EQ(m_panel.m_reader.m_range.iFirst, 0);
  EXPECT_EQ(m_panel.m_reader.m_range.iLast, 1);
}

}  // namespace
