// The guild board's writer and reader on the null device: the body's
// wrapping (343 pixels, whole double-byte characters, carriage returns,
// 512 lines), the caret's Up and Down, the paste, the request bodies byte
// for byte (175, 187 with the opened message's id, 179, 181), the refusals
// (540, 541, 546), the reader's buttons by job and the two date forms.
#include "windows/social/guild_board_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/code_page.h"
#include "platform/window/virtual_keys.h"
#include "support/game_conn_capture.h"
#include "support/guild_window_fixture.h"
#include "ui/button.h"
#include "uimgr/callbacks/ui_callbacks.h"

namespace {

// Seven pixels a byte: a line of 49 bytes is 343 pixels wide.
int SevenPerByte(const char* text) { return 7 * int(std::strlen(text)); }

std::vector<std::string> Lines(const char* text, GuildMsgMeasureFn measure = SevenPerByte) {
  auto layout = std::make_unique<GuildMsgLayout>();
  LayoutGuildMsgLines(text, measure, layout.get());
  std::vector<std::string> out;
  for (int i = 0; i < layout->iCount; ++i) out.push_back(layout->aLines[i].szText);
  return out;
}

TEST(GuildMsgLayoutTest, WrapsBeforeTheCharacterThatReaches343Pixels) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::string a48(48, 'a'), a49(49, 'a');
  const Case cases[] = {
      {"", {""}},
      {a48, {a48}},                    // 336 px
      {a49, {a48, "a"}},               // the 49th would reach 343
      {a48 + "bcd", {a48, "bcd"}},     // breaks inside a word too
      {"ab\rcd", {"ab", "cd"}},        // a carriage return ends the line
      {"ab\r", {"ab", ""}},            // a final one gives an empty line
      {"ab\r\rcd", {"ab", "", "cd"}},  // a Windows line break: an empty line
      {"a\tb\nc\x7f"
       "d",
       {"abcd"}},  // other control bytes are skipped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Lines(c.text.c_str()), c.lines);
  }
}

TEST(GuildMsgLayoutTest, EightyBytesAtMostAndFiveHundredTwelveLines) {
  const std::string a100(100, 'a');
  EXPECT_EQ(Lines(a100.c_str(), [](const char*) { return 0; }),
            (std::vector<std::string>{std::string(80, 'a'), std::string(20, 'a')}));
  const std::string breaks(600, '\r');
  EXPECT_EQ(Lines(breaks.c_str()).size(), size_t(GUILD_MSG_LINE_MAX));
}

TEST(GuildMsgLayoutTest, ADoubleByteCharacterNeverSplits) {
  PlatSetActiveCodePage(949);
  // 47 one-byte characters (329 px) and a two-byte one (14 px): 343.
  const std::string text = std::string(47, 'a') + "\xB0\xA1" + "b";
  const std::vector<std::string> lines = Lines(text.c_str());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(47, 'a'));
  EXPECT_EQ(lines[1],
            "\xB0\xA1"
            "b");
  // Eighty bytes: 79 one-byte characters leave no room for the pair.
  const std::string wide = std::string(79, 'a') + "\xB0\xA1";
  const auto zero = [](const char*) { return 0; };
  EXPECT_EQ(Lines(wide.c_str(), zero), (std::vector<std::string>{std::string(79, 'a'), "\xB0\xA1"}));
}

TEST(GuildMsgDateTest, LeadingZerosInTheReaderAndNoneInTheList) {
  struct Case {
    int date[6];
    const char* reader;
    const char* list;
  };
  const Case cases[] = {{{2026, 3, 7, 9, 5, 0}, "2026-03-07 09:05:00", "2026- 3- 7"},
                        {{2026, 12, 31, 23, 59, 10}, "2026-12-31 23:59:10", "2026-12-31"}};
  for (const Case& c : cases) {
    uint8_t bytes[GUILD_BOARD_DATE_SIZE] = {};
    for (int i = 0; i < 6; ++i) StoreU16(bytes + 2 * i, uint16_t(c.date[i]));
    EXPECT_EQ(FormatGuildMsgDate(bytes), c.reader);
    EXPECT_EQ(FormatGuildRowDate(bytes), c.list);
  }
}

// The counted strings at their fields' limits, each count with the zero.
TEST(GuildMsgRequestTest, StringsAreCutToTheirFieldsAndCountTheirZero) {
  std::vector<uint8_t> out(GUILD_BOARD_REQUEST_MAX);
  const std::string name(20, 'n'), guild(3, 'g'), title(60, 't'), body(600, 'b');
  const int n =
      BuildGuildMsgSubmit(out.data(), name.c_str(), guild.c_str(), title.c_str(), body.c_str(), 1, 0x0A0B0C0D);
  std::string expected;
  expected += char(17) + std::string(16, 'n') + '\0';
  expected += char(4) + guild + '\0';
  expected += char(41) + std::string(40, 't') + '\0';
  expected += std::string("\x01\x02", 2) + std::string(512, 'b') + '\0';
  expected += "\x0D\x0C\x0B\x0A";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), size_t(n)), expected);
  const int m = BuildGuildMsgIdRequest(out.data(), "Hero", "Knights", 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), size_t(m)),
            std::string("\x05Hero\0\x08Knights\0\x07\0\0\0", 19));
}

class GuildBoardTest : public GuildWindowTest {
 protected:
  void SetUp() override {
    GuildWindowTest::SetUp();
    m_panel->m_writer.m_pfnMeasure = SevenPerByte;
    m_panel->m_reader.m_pfnMeasure = SevenPerByte;
    OpenWith({{"Hero", 0, 40, 1, 3}});
  }
  BCInputGuildMsg& Writer() { return m_panel->m_writer; }
  BCShowGuildMsgContents& Reader() { return m_panel->m_reader; }
  void TypeBody(const std::string& text) {
    Writer().OnLButtonDown(Writer().m_iX + 100, Writer().m_iY + 100);  // the body's area
    for (char c : text) Writer().OnChar(uint8_t(c));
  }
};

TEST_F(GuildBoardTest, ClicksChooseTheInputAndTypingReachesIt) {
  m_panel->OpenGuildMsgWriter();
  ASSERT_EQ(Writer().m_bVisible, 1);
  EXPECT_EQ(Writer().Title().m_bActive, 1);
  for (char c : std::string("Hi")) m_panel->OnChar(c);
  TypeBody("ab\rc");
  EXPECT_STREQ(m_panel->GetGuildMsgTitle(), "Hi");
  EXPECT_STREQ(m_panel->GetGuildMsgBody(), "ab\rc");
  Writer().OnLButtonDown(Writer().m_iX + 50, Writer().m_iY + 30);
  EXPECT_EQ(Writer().Title().m_bActive, 1);
  EXPECT_EQ(Writer().Body().m_bActive, 0);
  // The title takes no Enter; keys on the title are eaten.
  m_panel->OnChar('\r');
  EXPECT_STREQ(m_panel->GetGuildMsgTitle(), "Hi");
  EXPECT_EQ(m_panel->OnKeyDown(VK_LEFT), 1);
  m_panel->CloseGuildMsgWriter();
  EXPECT_EQ(m_panel->GetGuildMsgTitle(), nullptr);
  EXPECT_EQ(m_panel->OnChar('x'), 0);
}

// Up on the first line and Down on the last do nothing; Up onto a shorter
// line puts the caret at its end; Down keeps the x.
TEST_F(GuildBoardTest, UpAndDownMoveOverWrappedLines) {
  m_panel->OpenGuildMsgWriter();
  TypeBody("abcdef\rxy\rklmnop");
  TextInputMgr& body = Writer().Body();
  Writer().LayoutLines();
  EXPECT_EQ(Writer().m_iCaretLine, 2);
  const int end = body.m_iCaret;
  m_panel->OnKeyDown(VK_DOWN);
  EXPECT_EQ(body.m_iCaret, end);
  m_panel->OnKeyDown(VK_UP);  // x 42 onto "xy" (14 px): its end
  EXPECT_EQ(body.m_iCaret, 9);
  EXPECT_EQ(Writer().m_iCaretLine, 1);
  m_panel->OnKeyDown(VK_UP);  // x 14: just after "ab"
  EXPECT_EQ(body.m_iCaret, 2);
  m_panel->OnKeyDown(VK_UP);
  EXPECT_EQ(body.m_iCaret, 2);
  m_panel->OnKeyDown(VK_DOWN);  // x 14 onto "xy": after "xy"
  EXPECT_EQ(body.m_iCaret, 9);
  m_panel->OnKeyDown(VK_LEFT);
  EXPECT_EQ(body.m_iCaret, 8);
  m_panel->OnKeyDown(VK_DELETE);
  EXPECT_STREQ(body.GetText(), "abcdef\rx\rklmnop");
}

TEST_F(GuildBoardTest, ViewFollowsTheCaretAndTheArrowsScroll) {
  m_panel->OpenGuildMsgWriter();
  std::string many;
  for (int i = 0; i < 20; ++i) many += "L" + std::to_string(i) + "\r";
  TypeBody(many);  // 21 lines, the caret on the last
  m_panel->Draw();
  EXPECT_EQ(Writer().m_iFirst, 21 - 14);
  EXPECT_EQ(Writer().m_iLast, 20);
  EXPECT_EQ(Writer().ThumbOffset(), 164);
  for (int i = 0; i < 10; ++i) m_panel->GuildMsgWriterScrollUp();
  EXPECT_EQ(Writer().m_iFirst, 0);
  EXPECT_EQ(Writer().m_iLast, 13);
  m_panel->GuildMsgWriterScrollDown();
  EXPECT_EQ(Writer().m_iFirst, 1);
}

TEST_F(GuildBoardTest, AWindowsPasteGivesAnEmptyLineAfterEachLine) {
  m_panel->OpenGuildMsgWriter();
  Writer().InsertPasted("t\tx\r\nmore");
  EXPECT_STREQ(Writer().GetTitle(), "t x");  // the title stops at the line break
  TypeBody("");
  Writer().InsertPasted("one\r\ntwo\tend\r\n");
  EXPECT_STREQ(Writer().GetBody(), "one\r\rtwo end\r\r");
  Writer().LayoutLines();
  EXPECT_EQ(Writer().m_layout.iCount, 5);
  EXPECT_STREQ(Writer().m_layout.aLines[1].szText, "");
  EXPECT_STREQ(Writer().m_layout.aLines[2].szText, "two end");
  // The title takes at most 40 bytes of a paste.
  Writer().OnLButtonDown(Writer().m_iX + 50, Writer().m_iY + 30);
  Writer().Title().Clear();
  Writer().InsertPasted(std::string(70, 'p').c_str());
  EXPECT_EQ(std::string(Writer().GetTitle()), std::string(40, 'p'));
}

TEST_F(GuildBoardTest, WrappedBodyIsCachedUntilItChanges) {
  m_panel->OpenGuildMsgWriter();
  TypeBody("abc");
  m_panel->Draw();
  const int wraps = Writer().m_iWraps;
  m_panel->Draw();
  m_panel->Draw();
  EXPECT_EQ(Writer().m_iWraps, wraps);
  m_panel->OnChar('d');
  m_panel->Draw();
  EXPECT_EQ(Writer().m_iWraps, wraps + 1);
}

TEST_F(GuildBoardTest, SubmitRefusesEmptyTextsThenSends175) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  m_panel->OpenGuildMsgWriter();
  EXPECT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 0);
  EXPECT_EQ(BoxText(), "T540");
  for (char c : std::string("News")) m_panel->OnChar(c);
  EXPECT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 0);
  EXPECT_EQ(BoxText(), "T541");
  EXPECT_EQ(Writer().m_bVisible, 1);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  TypeBody("Dawn\rnow");
  EXPECT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 1);
  EXPECT_EQ(Writer().m_bVisible, 0);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_REGISTER_GUILD_BOARD_MSG);
  EXPECT_EQ(p.body, std::string("\x05Hero\0\x08Knights\0\x05News\0\x09\0Dawn\rnow\0", 32));
  conn.Close();
}

// The reader opened from a row, the message arriving, Rewrite and OK: 187
// with the message's id.
TEST_F(GuildBoardTest, RewriteSends187WithTheMessagesId) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  EXPECT_EQ(RequestGuildBoardMsg(0x1234), 1);
  SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_READ_GUILD_BOARD_MSG);
  EXPECT_EQ(p.body, std::string("\x05Hero\0\x08Knights\0\x34\x12\0\0", 19));
  ASSERT_EQ(Reader().m_bVisible, 1);
  BSGuildBoardMessage msg{};
  msg.dwId = 0x1234;
  std::strcpy(msg.szWriter, "Ann");
  std::strcpy(msg.szTitle, "Old");
  std::strcpy(msg.szText, "Body");
  g_guildBoardMessage.Write(msg);
  m_panel->Poll();
  EXPECT_STREQ(m_panel->GetGuildMsgTitle(), "Old");
  m_panel->Draw();
  EXPECT_EQ(Reader().m_layout.iCount, 1);
  EXPECT_STREQ(Reader().m_layout.aLines[0].szText, "Body");

  EXPECT_EQ(OnGuildMsgRewrite(0, 0, nullptr), 1);
  EXPECT_EQ(Reader().m_bVisible, 0);
  ASSERT_EQ(Writer().m_bVisible, 1);
  EXPECT_EQ(m_panel->GetGuildMsgEditFlag(), 1);
  EXPECT_STREQ(Writer().GetTitle(), "Old");
  EXPECT_EQ(OnGuildMsgSubmit(0, 0, nullptr), 1);
  p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_EDIT_GUILD_BOARD_MSG);
  EXPECT_EQ(p.body, std::string("\x05Hero\0\x08Knights\0\x04Old\0\x05\0Body\0\x34\x12\0\0", 31));

  // Delete sends 181 for the message shown and closes the reader.
  RequestGuildBoardMsg(0x1234);
  conn.Next();
  g_guildBoardMessage.Write(msg);
  m_panel->Poll();
  EXPECT_EQ(OnGuildMsgDelete(0, 0, nullptr), 1);
  EXPECT_EQ(Reader().m_bVisible, 0);
  p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_DELETE_GUILD_BOARD_MSG);
  EXPECT_EQ(p.body, std::string("\x05Hero\0\x08Knights\0\x34\x12\0\0", 19));
  conn.Close();
}

TEST_F(GuildBoardTest, ReaderButtonsByJobAndTheLevelTest) {
  for (int job : {1, 2, 3, 4, 5, 6}) {
    m_me.m_byGuildRank = uint8_t(job);
    m_panel->OpenGuildMsgReader();
    const int officer = job == 1 || job == 3;
    EXPECT_EQ(Reader().m_apButtons[0]->m_bShown, officer) << job;
    EXPECT_EQ(Reader().m_apButtons[4]->m_bShown, officer) << job;
    m_panel->CloseGuildMsgReader();
  }
  // A guild of level 2 opens neither the writer nor the rewrite.
  m_me.m_byGuildGrade = 2;
  g_bcUI.OpenGuildMsgWriter();
  EXPECT_EQ(Writer().m_bVisible, 0);
  EXPECT_EQ(BoxText(), "T546");
  m_panel->OpenGuildMsgReader();
  OnMsgBoxClose(0, 0, nullptr);
  EXPECT_EQ(OnGuildMsgRewrite(0, 0, nullptr), 0);
  EXPECT_EQ(Writer().m_bVisible, 0);
  EXPECT_EQ(BoxText(), "T546");
  m_me.m_byGuildGrade = 3;
  g_bcUI.OpenGuildMsgWriter();
  EXPECT_EQ(Writer().m_bVisible, 1);
  EXPECT_EQ(m_panel->GetGuildMsgEditFlag(), 0);
}

// A message whose strings fill their fields without a zero is read within
// them.
TEST_F(GuildBoardTest, MessageStringsAreReadWithinTheirFields) {
  m_panel->OpenGuildMsgReader();
  BSGuildBoardMessage msg{};
  std::memset(msg.szWriter, 'w', sizeof msg.szWriter);
  std::memset(msg.szTitle, 't', sizeof msg.szTitle);
  std::memset(msg.szText, 'b', sizeof msg.szText);
  g_guildBoardMessage.Write(msg);
  m_panel->Poll();
  m_panel->Draw();
  EXPECT_EQ(std::strlen(Reader().m_message.szWriter), size_t(GUILD_BOARD_WRITER_SIZE - 1));
  EXPECT_EQ(std::strlen(m_panel->GetGuildMsgTitle()), size_t(GUILD_MSG_TITLE_MAX));
  EXPECT_EQ(std::strlen(m_panel->GetGuildMsgBody()), size_t(GUILD_MSG_TEXT_MAX));
}

TEST_F(GuildBoardTest, AClickOnABoardRowTitleSends179AndOpensTheReader) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  WriteBoard(3);
  m_panel->Poll();
  ASSERT_EQ(m_panel->m_iBoardCount, 3);
  const int x = m_panel->m_iLeft + m_panel->m_imageOffset[0].x + 234;
  const int y = m_panel->m_iTop + m_panel->m_imageOffset[0].y + 454 + 20;
  EXPECT_EQ(m_panel->BoardRowAt(x, y), 1);
  m_panel->OnLButtonUp(x, y);
  const SentPacket p = conn.Next();
  ASSERT_EQ(p.iMsgId, MSG_REQ_READ_GUILD_BOARD_MSG);
  EXPECT_EQ(p.body.substr(p.body.size() - 4), std::string("\x65\0\0\0", 4));  // id 101
  EXPECT_EQ(Reader().m_bVisible, 1);
  // While the reader is open the window's rows take no clicks.
  m_panel->OnLButtonUp(x, y);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}
}  // namespace
