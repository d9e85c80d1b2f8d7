/*
 * Checks the chat queues by adding lines through their public calls, draining them, and comparing
 * what reached the outputs. A fake stands in for the windows and records each output call, so a
 * test reads back text, name, colour, kind and flag in the order they were handed over. The
 * queues, options, nation code and zone flag are globals, which is why the fixture sets them up
 * before each test. Lines are added either directly or as a framed wire body parsed by
 * AddChatLines, and nothing shows up in the record until a drain call runs.
 */
#include "net/chat_msg_queue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/text/text_list.h"
#include "net/coder.h"
#include "net/net_drain_hooks.h"
#include "support/net_drain_fake.h"
#include "support/wire_builder.h"

namespace {
// A chat-lines body: count, two skipped bytes, then the lines.
struct ChatLinesBody {
  WireBuilder w;
  // The count is written as given and is not tied to the Line calls that follow, so a test can
  // promise more lines than it writes.
  explicit ChatLinesBody(int count) { w.U16(uint32_t(count)).U16(0xBEEF); }
  // u8 n | gm bit, n sender bytes; for targeted kinds u8 n + target; u8 n + text.
  ChatLinesBody& Line(const std::string& sender, const std::string& text, bool gm = false,
                      const std::string* target = nullptr) {
    // Bit 7 of the sender's length byte is the gm mark, so a sender must stay below 128 bytes.
    // "Admin" with gm set gives 5 | 0x80 = 0x85.
    w.U8(uint32_t(sender.size()) | (gm ? 0x80u : 0u)).Bytes(sender);
    if (target) w.U8(uint32_t(target->size())).Bytes(*target);
    w.U8(uint32_t(text.size())).Bytes(text);
    return *this;
  }
};

class ChatMsgQueueTest : public ::testing::Test {
 protected:
  // The fake goes in first, then the globals the queues consult get known values. Tests that
  // change an option, the nation or the zone flag rely on this to start from the same state.
  void SetUp() override {
    m_fake = &NetDrainFake::Install();
    g_clientOptions.SetDefaults();
    g_iNationCode = 0;
    g_bZoneActive = 1;
    g_bcTextList.Init(2000);
    // This is the tail of the ban notice; the quoted sender name goes in front of it, as in
    // "'Troll' is on your ban list".
    g_bcTextList.Insert(127, " is on your ban list");
    InitChatQueues();
  }
  // Feeds a body to AddChatLines on the server queue.
  int Feed(const WireBuilder& body, int kind, int gmFlag = 0, int ownOnly = 0, uint32_t colour = 0xFF112233) {
    // The frame is kept in the fixture because the reader is attached to its bytes by pointer;
    // they must stay in place while AddChatLines parses.
    m_frame = body.Frame(205);
    CCoder in;
    in.AttachReader(reinterpret_cast<uint8_t*>(m_frame.data()));
    return g_bcChatQueue.AddChatLines(in, colour, kind, gmFlag, ownOnly);
  }
  // Clears the record before draining, so the result holds only the calls of this one drain. It
  // returns a copy, which later drains do not change. The drain also empties the queue, so a
  // second call in a row gives nothing.
  std::vector<DrainCall> Printed() {
    m_fake->calls.clear();
    g_bcChatQueue.PrintChatLines();
    return m_fake->calls;
  }

  // Points at the fake that Install hands out by reference; the fixture does not own or delete it.
  NetDrainFake* m_fake = nullptr;
  std::string m_frame;
};

// The lines one drain takes reach the windows, which append, in the order
// they came: a drain that handed them newest first showed the lines of one
// message upside down, and an echo and its answer in an order that hung on
// whether one frame or two fell between them.
TEST_F(ChatMsgQueueTest, LinesAddedBetweenTwoFramesPrintOldestFirst) {
  ASSERT_EQ(g_bcChatQueue.AddLine("one", "A", 1, 0, 0), 1);
  ASSERT_EQ(g_bcChatQueue.AddLine("two", "B", 2, 1, 0), 1);
  ASSERT_EQ(g_bcChatQueue.AddLine("three", "C", 3, 2, 1), 1);
  // A null text is refused with 0 and leaves the three earlier lines untouched.
  EXPECT_EQ(g_bcChatQueue.AddLine(nullptr, "D", 4, 0, 0), 0);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].text, "three");
  EXPECT_EQ(out[2].name, "C");
  EXPECT_EQ(out[2].colour, 3u);
  EXPECT_EQ(out[2].flag, 1);
  EXPECT_EQ(out[1].text, "two");
  EXPECT_EQ(out[0].text, "one");
  EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  EXPECT_TRUE(Printed().empty());
}

// Each hide bit is tested from both sides: alone it must hide its kind, and all the other bits
// together must not. Kind 0 is hidden by 0x02 but printed under 0x1D, which is 0x1F without 0x02.
// Kind 4 goes to the shop output even under 0x1F, and kind 13 obeys its own option instead of the
// bits. Kind 14 with nation 1 also feeds the ticker, which still gets the line when 0x02 hides the
// chat part.
TEST_F(ChatMsgQueueTest, KindsGoWhereTheirHideBitsLetThem) {
  struct Case {
    int kind;
    int hideBits;
    int hideKind13;
    int nation;
    const char* expected;  // the outputs, in order, joined by spaces
  } cases[] = {
      {0, 0, 0, 0, "chat"},       {0, 0x02, 0, 0, ""},      {0, 0x1D, 0, 0, "chat"},
      {12, 0x02, 0, 0, ""},       {14, 0, 0, 0, "chat"},    {14, 0, 0, 1, "chat ticker"},
      {14, 0x02, 0, 1, "ticker"}, {1, 0x04, 0, 0, ""},      {1, 0x1B, 0, 0, "chat"},
      {2, 0x08, 0, 0, ""},        {2, 0x17, 0, 0, "chat"},  {3, 0x10, 0, 0, ""},
      {3, 0x0F, 0, 0, "chat"},    {4, 0x1F, 0, 0, "shop"},  {5, 0x01, 0, 0, ""},
      {5, 0x1E, 0, 0, "chat"},    {13, 0x1F, 0, 0, "chat"}, {13, 0, 1, 0, ""},
      {15, 0, 0, 0, "link0"},     {16, 0, 0, 0, "link1"},   {15, 0x02, 0, 0, ""},
      {16, 0x1D, 0, 0, "link1"},  {6, 0x1F, 1, 0, "chat"},  {11, 0x1F, 1, 0, "chat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " hide " << c.hideBits << " nation " << c.nation);
    g_clientOptions.m_iChatHideBits = c.hideBits;
    g_clientOptions.m_iChatOption2 = c.hideKind13;
    g_iNationCode = c.nation;
    g_bcChatQueue.AddLine("text", "S", 0xFF000001, c.kind, 0);
    std::string got;
    for (const DrainCall& call : Printed()) {
      // A link output reports 0 or 1 for kinds 15 and 16, not the chat kind, so that number
      // becomes part of the name and only chat outputs are compared with the case's kind below.
      std::string name = call.out == "link" ? "link" + std::to_string(call.kind) : call.out;
      got += (got.empty() ? "" : " ") + name;
      if (call.out == "chat") {
        EXPECT_EQ(call.kind, c.kind);
      }
    }
    EXPECT_EQ(got, c.expected);
    // A hidden line is taken off the queue too; otherwise it would turn up in the next case.
    EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  }
}

// The mark comes from each sender's own length byte: the message's flag is passed as 0, yet the
// marked lines come out with flag 1 while Bob's, between them, stays kind 0 with flag 0.
TEST_F(ChatMsgQueueTest, AGameMasterSenderTurnsAKindZeroLineIntoKindSeven) {
  ChatLinesBody body(3);
  body.Line("Admin", "hello all", true).Line("Bob", "hi").Line("Carl", "yo", true);
  EXPECT_EQ(Feed(body.w, 0), 3);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].text, "Admin: hello all");
  EXPECT_EQ(out[0].name, "Admin");
  EXPECT_EQ(out[0].kind, 7);
  EXPECT_EQ(out[0].flag, 1);
  EXPECT_EQ(out[0].colour, 0xFF112233u);
  EXPECT_EQ(out[1].kind, 0);
  EXPECT_EQ(out[1].flag, 0);
  EXPECT_EQ(out[2].kind, 7);

  // Only kind 0 changes; other kinds keep theirs and the message's flag.
  ChatLinesBody party(1);
  party.Line("Admin", "party line", true);
  EXPECT_EQ(Feed(party.w, 1, 0), 1);
  out = Printed();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].kind, 1);
  EXPECT_EQ(out[0].flag, 0);
}

TEST_F(ChatMsgQueueTest, ABannedSenderGivesTheBanNoticeOrNothing) {
  m_fake->banned.insert("troll");
  // The result is 1 because the notice is queued in place of the text. It carries no sender name
  // and the default colour, not the colour passed in. The ban matches although the case of the
  // name differs.
  ASSERT_EQ(g_bcChatQueue.AddChatLine("buy gold", "Troll", nullptr, 0xFF05B7FA, 0, 0, 0), 1);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "'Troll' is on your ban list");
  EXPECT_EQ(out[0].name, "");
  EXPECT_EQ(out[0].colour, CHAT_DEFAULT_COLOUR);

  // With this option set the notice is dropped as well, so nothing is queued and the result is 0.
  g_clientOptions.m_iChatOption5 = 1;
  EXPECT_EQ(g_bcChatQueue.AddChatLine("buy gold", "TROLL", nullptr, 0xFF05B7FA, 0, 0, 0), 0);
  EXPECT_TRUE(Printed().empty());
}

// The target shows only for kinds 3 and 9 here; kinds 0 and 2 are given "Ben" too and leave it out
// of the text.
TEST_F(ChatMsgQueueTest, TargetedKindsNameTheTarget) {
  struct Case {
    int kind;
    const char* expected;
  } cases[] = {{3, "Ann --> Ben: psst"}, {9, "Ann --> Ben: psst"}, {0, "Ann: psst"}, {2, "Ann: psst"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(g_bcChatQueue.AddChatLine("psst", "Ann", "Ben", 0xFFF35555, c.kind, 0, 0), 1);
    std::vector<DrainCall> out = Printed();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, c.expected);
    EXPECT_EQ(out[0].name, "Ann");
  }
  // From the body: kinds 3, 9 and 10 carry a target between sender and text.
  std::string target = "Ben";
  ChatLinesBody body(1);
  body.Line("Ann", "from the wire", false, &target);
  ASSERT_EQ(Feed(body.w, 9), 1);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Ann --> Ben: from the wire");
}

// The player is "Hero" in these tests. A line from Ann to Hero and the reply from hero to Ann are
// both filed under "Ann", so one conversation keeps one name whichever side speaks. The player's
// name is matched without regard to case.
TEST_F(ChatMsgQueueTest, TalkLinesGoToTheSideListNamedByTheOtherSide) {
  ASSERT_EQ(g_bcChatQueue.AddChatLine("hi", "Ann", "Hero", 0xFFF35555, 10, 0, 0), 1);
  ASSERT_EQ(g_bcChatQueue.AddChatLine("hello", "hero", "Ann", 0xFFF35555, 10, 0, 0), 1);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  EXPECT_EQ(g_bcChatQueue.GetSideCount(), 2);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].out, "side");
  EXPECT_EQ(out[0].text, "Ann: hi");
  EXPECT_EQ(out[0].name, "Ann");
  EXPECT_EQ(out[1].text, "hero: hello");
  EXPECT_EQ(out[1].name, "Ann");

  // Without a player unit a kind 10 line is refused.
  m_fake->hasUnit = 0;
  EXPECT_EQ(g_bcChatQueue.AddChatLine("hi", "Ann", "Hero", 0xFFF35555, 10, 0, 0), 0);
  EXPECT_TRUE(Printed().empty());
}

// The filter refuses a text only under nation 0 here; nations 1 and 4 take the same words. Nations
// 5 and -1 refuse even a text the filter lets through.
TEST_F(ChatMsgQueueTest, TheFilterAndTheEditionDecideWhatIsAdded) {
  m_fake->filtered.insert("bad words");
  struct Case {
    int nation;
    const char* text;
    int added;
  } cases[] = {{0, "bad words", 0}, {0, "good words", 1}, {1, "bad words", 1},
               {4, "bad words", 1}, {5, "good words", 0}, {-1, "good words", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nation << " " << c.text);
    g_iNationCode = c.nation;
    EXPECT_EQ(g_bcChatQueue.AddChatLine(c.text, "Ann", nullptr, 1, 0, 0, 0), c.added);
    EXPECT_EQ(int(Printed().size()), c.added);
  }
}

// The last argument asks for own lines only: Ann's is refused, while "HERO" passes as the player
// despite the capitals.
TEST_F(ChatMsgQueueTest, OwnOnlyKeepsThePlayersOwnLines) {
  EXPECT_EQ(g_bcChatQueue.AddChatLine("x", "Ann", "Ben", 1, 3, 0, 1), 0);
  EXPECT_EQ(g_bcChatQueue.AddChatLine("y", "HERO", "Ben", 1, 3, 0, 1), 1);
  // Without a player unit the rule cannot apply.
  m_fake->hasUnit = 0;
  EXPECT_EQ(g_bcChatQueue.AddChatLine("z", "Ann", "Ben", 1, 3, 0, 1), 1);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 2);
}

// The sender has 24 letters and 16 are kept. All 24 must still be consumed from the body, or the
// next length would be read from the letter Q and the second line would be lost.
TEST_F(ChatMsgQueueTest, ALongSenderIsCutButReadWhole) {
  ChatLinesBody body(2);
  body.Line("ABCDEFGHIJKLMNOPQRSTUVWX", "first").Line("Bo", "second");
  ASSERT_EQ(Feed(body.w, 0), 2);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].name, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(out[0].text, "ABCDEFGHIJKLMNOP: first");
  EXPECT_EQ(out[1].name, "Bo");
  EXPECT_EQ(out[1].text, "Bo: second");
}

TEST_F(ChatMsgQueueTest, ALineRunningPastTheBodyEndsTheParse) {
  ChatLinesBody body(3);
  body.Line("Ann", "whole line");
  // The second line's text length promises more bytes than the body holds.
  body.w.U8(3).Bytes("Ben").U8(200).Bytes("short");
  EXPECT_EQ(Feed(body.w, 0), 1);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].text, "Ann: whole line");

  // A count of zero and a body without even the count add nothing.
  EXPECT_EQ(Feed(ChatLinesBody(0).w, 0), 0);
  // One byte is too short for the two-byte count.
  EXPECT_EQ(Feed(WireBuilder().U8(1), 0), 0);
  EXPECT_TRUE(Printed().empty());
}

// Each length byte holds the length plus one, so 255 stands for at most 254 bytes and the 300-byte
// text is cut there. The first line takes 1 + 3 + 1 + 254 = 259 bytes, which puts the second
// line's sender length at out[259], with bit 7 set for the GM kind.
TEST_F(ChatMsgQueueTest, ExportLinesCutATextTheirLengthByteCannotCount) {
  ChatLine lines[3] = {};
  std::snprintf(lines[0].szSender, sizeof lines[0].szSender, "Ann");
  std::string longText(300, 'x');
  std::snprintf(lines[0].szText, sizeof lines[0].szText, "%s", longText.c_str());
  std::snprintf(lines[1].szSender, sizeof lines[1].szSender, "GM");
  std::snprintf(lines[1].szText, sizeof lines[1].szText, "ok");
  lines[1].iKind = CHAT_KIND_GM;
  std::snprintf(lines[2].szText, sizeof lines[2].szText, "does not fit");
  lines[0].pNext = &lines[1];
  lines[1].pNext = &lines[2];
  // The last 5 bytes are spare room that is too small for the third line, which needs 1 + 0 + 1 +
  // 12 = 14. It must be left out whole, giving 2 lines written and a size of 265.
  uint8_t out[2 + 3 + 254 + 2 + 2 + 2 + 5] = {};
  int written = 0;
  int size = BCChatMsgQueue::WriteExportLines(lines, out, sizeof out, &written);
  EXPECT_EQ(written, 2);
  ASSERT_EQ(size, 2 + 3 + 254 + 2 + 2 + 2);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 1), 3), "Ann");
  EXPECT_EQ(out[4], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 5), 254), std::string(254, 'x'));
  EXPECT_EQ(out[259], 0x80 | 3);
  EXPECT_EQ(out[262], 3);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out + 263), 2), "ok");
  // Nothing is exported yet: the list is empty.
  EXPECT_EQ(g_bcChatQueue.TakeExportLines(out, sizeof out), 0);
}

TEST_F(ChatMsgQueueTest, SystemLinesReachTheSystemOutputOldestFirst) {
  // Outside a zone the plain call is refused with 0, while the coloured and alt calls still queue
  // their lines.
  g_bZoneActive = 0;
  EXPECT_EQ(AddSystemChatMsg("outside"), 0);
  EXPECT_EQ(AddSystemChatMsgColor("coloured", 0xFF00FF00), 1);
  EXPECT_EQ(AddSystemChatMsgAlt("alt"), 1);
  g_bZoneActive = 1;
  EXPECT_EQ(AddSystemChatMsg("inside"), 1);
  EXPECT_EQ(g_bcSystemChatQueue.GetNewest()->byFlag, 0);
  // The list links from the newest line to older ones, so pNext here is the "alt" line, the
  // reverse of the order the drain prints.
  EXPECT_EQ(g_bcSystemChatQueue.GetNewest()->pNext->byFlag, 1);
  g_bcSystemChatQueue.PrintSystemLines();
  std::vector<DrainCall> out = m_fake->Of("system");
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[2].text, "inside");
  EXPECT_EQ(out[2].colour, SYSTEM_CHAT_COLOUR);
  EXPECT_EQ(out[1].text, "alt");
  EXPECT_EQ(out[0].text, "coloured");
  EXPECT_EQ(out[0].colour, 0xFF00FF00u);
  EXPECT_EQ(g_bcSystemChatQueue.GetCount(), 0);
  // A notice line goes to the server queue as kind 11.
  ASSERT_EQ(AddNoticeChatLine("notice", 0xFFF8E85F, 1), 1);
  EXPECT_EQ(g_bcChatQueue.GetNewest()->iKind, 11);
}

TEST_F(ChatMsgQueueTest, BalloonsGoToTheirSpeakers) {
  ASSERT_EQ(g_bcChatQueue.AddBalloon("hi there", "Ann"), 1);
  ASSERT_EQ(g_bcChatQueue.AddBalloon("bye", "Ben"), 1);
  // Balloons wait in a list of their own, so the main list stays empty and only ShowBalloons
  // drains them.
  EXPECT_EQ(g_bcChatQueue.GetCount(), 0);
  g_bcChatQueue.ShowBalloons();
  std::vector<DrainCall> out = m_fake->Of("balloon");
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].text, "bye");
  EXPECT_EQ(out[1].name, "Ben");
  EXPECT_EQ(out[0].name, "Ann");
  EXPECT_EQ(g_bcChatQueue.GetBalloonCount(), 0);
}

// A window that prints a line of its own while it is handed one.
void EchoLine(const char* text, const char*, uint32_t, int, int) {
  DrainCall call;
  call.out = "chat";
  call.text = text;
  // This function replaces the fake's own chat hook, so it has to record the call itself.
  NetDrainFake::Get().calls.push_back(call);
  g_bcChatQueue.AddLine("echo", nullptr, 1, 0, 0);
}

// Every printed line adds another, so a drain that also took lines added while it runs would never
// end. Two lines go in, two calls are recorded, and the two echoes stay queued.
TEST_F(ChatMsgQueueTest, AWindowAddingALineDuringTheDrainWaitsForTheNext) {
  g_netDrainHooks.pfnChatLine = EchoLine;
  g_bcChatQueue.AddLine("a", "S", 1, 0, 0);
  g_bcChatQueue.AddLine("b", "S", 1, 0, 0);
  g_bcChatQueue.PrintChatLines();
  EXPECT_EQ(m_fake->calls.size(), 2u);
  EXPECT_EQ(g_bcChatQueue.GetCount(), 2);
  EXPECT_STREQ(g_bcChatQueue.GetNewest()->szText, "echo");
}

TEST_F(ChatMsgQueueTest, LinkLinesCarryOneToThreeRecords) {
  std::string block(1 + 3 * CHAT_LINK_RECORD_SIZE + 10, '\0');
  // Every byte after the count holds its own index, cut to 8 bits, so a copied record shows which
  // offset it came from.
  for (size_t i = 1; i < block.size(); ++i) block[i] = char(i);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(block.data());
  for (int count : {0, 4}) {
    block[0] = char(count);
    EXPECT_EQ(g_bcChatQueue.AddLinkLines(15, "Ann", "", "look", b, int(block.size()), 0), 0) << count;
  }
  // Three records are announced but the size passed covers only two, so the block is refused
  // before the count can lead past its end.
  block[0] = 3;
  EXPECT_EQ(g_bcChatQueue.AddLinkLines(15, "Ann", "", "look", b, 1 + 2 * CHAT_LINK_RECORD_SIZE, 0), 0);
  block[0] = 2;
  ASSERT_EQ(g_bcChatQueue.AddLinkLines(16, "Ann", "", "look", b, int(block.size()), 0), 1);
  const ChatLine* line = g_bcChatQueue.GetNewest();
  EXPECT_STREQ(line->szText, "Ann: look");
  EXPECT_EQ(line->iKind, 16);
  EXPECT_EQ(line->abyLinks[0][0], 1);
  // The count byte shifts the records by one, so the last byte of the second record sits at index
  // 2 * CHAT_LINK_RECORD_SIZE.
  EXPECT_EQ(line->abyLinks[1][CHAT_LINK_RECORD_SIZE - 1], uint8_t(2 * CHAT_LINK_RECORD_SIZE));
  // The block has bytes for a third record, but the count is 2, so that slot stays zero.
  EXPECT_EQ(line->abyLinks[2][0], 0);
  std::vector<DrainCall> out = Printed();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].out, "link");
  EXPECT_EQ(out[0].kind, 1);
}
}  // namespace

TEST_F(ChatMsgQueueTest, EachListHoldsAtMostItsBound) {
  struct Case {
    const char* name;
    // Plain function pointers suffice because the lambdas capture nothing and reach the queue
    // through its global.
    int (*add)();
    int (*count)();
  };
  const Case cases[] = {
      {"main", [] { return g_bcChatQueue.AddLine("x", "s", 0, 0, 0); }, [] { return g_bcChatQueue.GetCount(); }},
      {"side", [] { return g_bcChatQueue.AddSideLine("x", "s", 0); }, [] { return g_bcChatQueue.GetSideCount(); }},
      {"balloon", [] { return g_bcChatQueue.AddBalloon("x", "s"); }, [] { return g_bcChatQueue.GetBalloonCount(); }},
  };
  for (const Case& c : cases) {
    // Nothing is drained between the cases, so the side and balloon lists must fill to their own
    // bound while the main list is already full.
    for (int i = 0; i < CHAT_LIST_MAX_LINES; ++i) ASSERT_EQ(c.add(), 1) << c.name << " " << i;
    // One line past the bound is refused with 0 and pushes no older line out, as the unchanged
    // count shows.
    EXPECT_EQ(c.add(), 0) << c.name;
    EXPECT_EQ(c.count(), CHAT_LIST_MAX_LINES) << c.name;
  }
  // Printing empties the main list, which then takes lines again.
  g_bcChatQueue.PrintChatLines();
  EXPECT_EQ(g_bcChatQueue.AddLine("again", "s", 0, 0, 0), 1);
}
