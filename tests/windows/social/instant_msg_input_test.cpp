// The instant-message writer on the null device: how it opens (addressed
// or empty, and again while open), the focus rectangles and the swallowed
// mouse, the body's 512-byte cap for typing and for pasting, pasted line
// ends and tabs, the wrapped layout following the caret with Up and Down,
// the thumb past 14 lines, the OK refusals (1579 to 1581) that send
// nothing, and 482 byte for byte with the writer closing after it.
#include "windows/social/instant_msg_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "platform/window/virtual_keys.h"
#include "support/game_conn_capture.h"
#include "ui/message_menu.h"
#include "uimgr/ui.h"

namespace {

// Every byte is 10 px wide: 34 characters stay below 343 px, the 35th wraps.
int TenPerByte(const char* text) { return int(std::strlen(text)) * 10; }

class InstantMsgInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    g_bcTextList.TryInsert(TEXT_IMSG_NO_RECEIVER, "T1579");
    g_bcTextList.TryInsert(TEXT_IMSG_NO_TITLE, "T1580");
    g_bcTextList.TryInsert(TEXT_IMSG_NO_BODY, "T1581");
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    g_bcUI.m_pMsgMenu[0] = new BCMessageMenu;
    // Without its picture the box stays at the origin; the geometry below
    // is relative to it either way.
    Writer().Init();
    Writer().m_pfnMeasure = TenPerByte;
  }
  void TearDown() override {
    Writer().Close();
    delete g_bcUI.m_pMsgMenu[0];
    g_bcUI.m_pMsgMenu[0] = nullptr;
    g_bcMyUnit.ClearUnit();
  }
  static BCInputInstantMsg& Writer() { return g_bcUI.m_instantMsgInput; }
  static std::string BoxText() {
    const BCMessageMenu* box = g_bcUI.m_pMsgMenu[0];
    return box->m_iState == MENU_STATE_OPEN ? box->m_aszLines[0] : "";
  }
  static void Type(const std::string& text) {
    for (char c : text) Writer().OnChar(uint8_t(c));
  }
  // A click inside the box, relative to its origin.
  static void ClickAt(int dx, int dy) {
    Writer().OnLButtonDown(Writer().m_iX + dx, Writer().m_iY + dy);
    Writer().OnLButtonUp(Writer().m_iX + dx, Writer().m_iY + dy);
  }

  BCVoUnit m_me;
};

TEST_F(InstantMsgInputTest, OpeningAddressedFocusesTheTitleAndEmptyTheReceiver) {
  Writer().Open("Brann");
  ASSERT_EQ(Writer().IsOpen(), 1);
  EXPECT_STREQ(Writer().Receiver().GetText(), "Brann");
  EXPECT_EQ(Writer().Focused(), &Writer().Title());
  Type("hi");
  EXPECT_STREQ(Writer().Title().GetText(), "hi");
  // Opening again while open keeps what was typed.
  Writer().Open("Other");
  EXPECT_STREQ(Writer().Receiver().GetText(), "Brann");
  EXPECT_STREQ(Writer().Title().GetText(), "hi");
  Writer().Close();
  EXPECT_EQ(Writer().Focused(), nullptr);

  Writer().Open("");
  EXPECT_EQ(Writer().Focused(), &Writer().Receiver());
  for (TextInputMgr* box : {&Writer().Receiver(), &Writer().Title(), &Writer().Body()})
    EXPECT_STREQ(box->GetText(), "");
  EXPECT_EQ(Writer().Body().m_bActive, 0) << "the body never has the focus on opening";
}

TEST_F(InstantMsgInputTest, FocusRectanglesPickTheInputAndEveryMouseEventIsSwallowed) {
  // Closed: nothing is taken.
  EXPECT_EQ(Writer().OnLButtonDown(Writer().m_iX + 200, Writer().m_iY + 40), 0);
  EXPECT_EQ(Writer().OnMouseMove(0, 0), 0);
  Writer().Open("");
  const struct {
    int dx, dy;
    TextInputMgr* expected;
  } cases[] = {
      {116, 65, &Writer().Title()},     {393, 87, &Writer().Title()},    {41, 99, &Writer().Body()},
      {399, 311, &Writer().Body()},     {116, 27, &Writer().Receiver()}, {393, 49, &Writer().Receiver()},
      {115, 40, &Writer().Receiver()},  // outside every rectangle: the focus stays
      {400, 200, &Writer().Receiver()},
  };
  for (const auto& c : cases) {
    ClickAt(c.dx, c.dy);
    EXPECT_EQ(Writer().Focused(), c.expected) << c.dx << "," << c.dy;
  }
  const int x = Writer().m_iX + 5, y = Writer().m_iY + 5;
  EXPECT_EQ(Writer().OnLButtonDown(x, y), 1);
  EXPECT_EQ(Writer().OnLButtonUp(x, y), 1);
  EXPECT_EQ(Writer().OnRButtonDown(x, y), 1);
  EXPECT_EQ(Writer().OnRButtonUp(x, y), 1);
  EXPECT_EQ(Writer().OnMouseMove(x, y), 1);
}

TEST_F(InstantMsgInputTest, TheBodyStopsAt512BytesTypedOrPasted) {
  const std::string longText(600, 'a');
  struct Case {
    const char* how;
    void (*enter)(const std::string&);
  } cases[] = {
      {"typed", [](const std::string& t) { Type(t); }},
      {"pasted", [](const std::string& t) { Writer().InsertPasted(t.c_str()); }},
  };
  for (const Case& c : cases) {
    Writer().Open("Brann");
    ClickAt(100, 150);
    ASSERT_EQ(Writer().Focused(), &Writer().Body());
    c.enter(longText);
    EXPECT_EQ(std::strlen(Writer().Body().GetText()), 512u) << c.how;
    Writer().Close();
  }
  // The receiver takes 16 bytes of a paste, the title 40.
  Writer().Open("");
  Writer().InsertPasted(longText.c_str());
  EXPECT_EQ(std::strlen(Writer().Receiver().GetText()), 16u);
  ClickAt(200, 70);
  Writer().InsertPasted(longText.c_str());
  EXPECT_EQ(std::strlen(Writer().Title().GetText()), 40u);
}

TEST_F(InstantMsgInputTest, PastedLineEndsBecomeReturnsAndTabsSpaces) {
  Writer().Open("Brann");
  Writer().InsertPasted("a\tb");
  EXPECT_STREQ(Writer().Title().GetText(), "a b");
  ClickAt(100, 150);
  // A Windows line end gives two carriage returns: an empty line between.
  Writer().InsertPasted("one\r\ntwo");
  EXPECT_STREQ(Writer().Body().GetText(), "one\r\rtwo");
  Writer().LayoutLines();
  ASSERT_EQ(Writer().m_layout.iCount, 3);
  EXPECT_STREQ(Writer().m_layout.aLines[0].szText, "one");
  EXPECT_STREQ(Writer().m_layout.aLines[1].szText, "");
  EXPECT_STREQ(Writer().m_layout.aLines[2].szText, "two");
}

TEST_F(InstantMsgInputTest, ALongLineWrapsAndTheViewFollowsTheCaret) {
  Writer().Open("Brann");
  ClickAt(100, 150);
  // 34 characters of 10 px stay below 343 px; 20 lines of them.
  Type(std::string(34 * 20, 'x').substr(0, 512));
  Writer().LayoutLines();
  const int lines = Writer().m_layout.iCount;
  EXPECT_EQ(lines, (512 + 33) / 34);
  EXPECT_EQ(std::strlen(Writer().m_layout.aLines[0].szText), 34u);
  // The caret stands on the last line, which the view shows at its bottom.
  EXPECT_EQ(Writer().m_iCaretLine, lines - 1);
  EXPECT_EQ(Writer().m_iLast, lines - 1);
  EXPECT_EQ(Writer().m_iFirst, lines - 14);
  EXPECT_EQ(Writer().ThumbOffset(), 164);

  // Up moves the caret to the line above at the same x; past the first
  // visible line the view scrolls one line.
  const int x = Writer().m_iCaretX;
  for (int i = 0; i < 14; ++i) Writer().OnKeyDown(VK_UP);
  EXPECT_EQ(Writer().m_iCaretLine, lines - 15);
  EXPECT_EQ(Writer().m_iCaretX, x);
  EXPECT_EQ(Writer().m_iFirst, lines - 15);
  Writer().OnKeyDown(VK_DOWN);
  EXPECT_EQ(Writer().m_iCaretLine, lines - 14);
  EXPECT_EQ(Writer().m_iFirst, lines - 15) << "the line is still visible";
}

TEST_F(InstantMsgInputTest, FourteenLinesHaveNoThumbAndTheScrollKeepsTheTop) {
  Writer().Open("Brann");
  ClickAt(100, 150);
  std::string body;
  for (int i = 0; i < 13; ++i) body += "l\r";
  Type(body + "l");
  Writer().LayoutLines();
  ASSERT_EQ(Writer().m_layout.iCount, 14);
  EXPECT_EQ(Writer().ThumbOffset(), -1);
  Writer().ScrollDown();
  EXPECT_EQ(Writer().m_iFirst, 0);
  Writer().ScrollUp();
  EXPECT_EQ(Writer().m_iFirst, 0);
  EXPECT_EQ(Writer().m_iLast, 13);
}

TEST_F(InstantMsgInputTest, KeysBelongToTheBodyOnly) {
  EXPECT_EQ(Writer().OnKeyDown(VK_LEFT), 0) << "closed";
  Writer().Open("");
  Type("Bo");
  EXPECT_EQ(Writer().OnKeyDown(VK_LEFT), 1);
  EXPECT_EQ(Writer().Receiver().m_iCaret, 2) << "the receiver takes no arrow";
  ClickAt(100, 150);
  Type("ab");
  EXPECT_EQ(Writer().OnKeyDown(VK_LEFT), 1);
  EXPECT_EQ(Writer().OnKeyDown(VK_DELETE), 1);
  EXPECT_STREQ(Writer().Body().GetText(), "a");
}

TEST_F(InstantMsgInputTest, OkRefusesWhatIsMissingAndSendsNothing) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  const struct {
    const char *receiver, *title, *body;
    int text;
  } cases[] = {
      {"", "t", "b", TEXT_IMSG_NO_RECEIVER},
      {"Brann", "", "body", TEXT_IMSG_NO_TITLE},
      {"Brann", "t", "", TEXT_IMSG_NO_BODY},
  };
  for (const auto& c : cases) {
    Writer().Open("");
    Writer().Receiver().SetText(c.receiver);
    Writer().Title().SetText(c.title);
    Writer().Body().SetText(c.body);
    EXPECT_EQ(SendInstantMsg(), 0) << c.text;
    EXPECT_EQ(BoxText(), "T" + std::to_string(c.text));
    EXPECT_EQ(Writer().IsOpen(), 1) << "the writer stays open";
    g_bcUI.m_pMsgMenu[0]->Close();
    Writer().Close();
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(InstantMsgInputTest, OkSends482ByteForByteAndCloses) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  Writer().Open("Brann");
  Type("Hello");
  ClickAt(100, 150);
  Type("line one");
  Writer().OnChar('\r');
  Type("two");
  EXPECT_EQ(SendInstantMsg(), 1);
  EXPECT_EQ(Writer().IsOpen(), 0);
  const SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, MSG_REQ_IMSG_SEND);
  const std::string body =
      std::string("\x04Hero\x05") + "Brann" + "\x05Hello" + std::string("\x0C\x00", 2) + "line one\rtwo";
  EXPECT_EQ(p.body, body);
  // Without the player's unit nothing goes.
  g_bcMyUnit.ClearUnit();
  Writer().Open("Brann");
  Writer().Title().SetText("t");
  Writer().Body().SetText("b");
  EXPECT_EQ(SendInstantMsg(), 0);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(InstantMsgInputTest, ThePasteKeyGoesToTheWriterOnlyWhileOpen) {
  EXPECT_EQ(PasteIntoInstantMsgInputs(), 0);
  Writer().Open("");
  EXPECT_EQ(PasteIntoInstantMsgInputs(), 1);
}

TEST(InstantMsgLayoutTest, TheCaretOnAnotherLineLandsAfterTheCharacterReachingX) {
  GuildMsgLayout layout{};
  LayoutInstantMsgLines("abcd\rwxyz", TenPerByte, &layout);
  ASSERT_EQ(layout.iCount, 2);
  const GuildMsgLine& second = layout.aLines[1];
  const struct { int x, caret; } cases[] = {{0, 6}, {1, 5}, {10, 6}, {11, 7}, {25, 8}, {40, 9}, {99, 9}};
  for (const auto& c : cases) EXPECT_EQ(InstantMsgCaretOnLine("abcd\rwxyz", second, c.x, TenPerByte), c.caret) << c.x;
}

TEST(InstantMsgLayoutTest, NarrowBytesEndALineAt79) {
  GuildMsgLayout layout{};
  const std::string text(100, '.');
  LayoutInstantMsgLines(text.c_str(), nullptr, &layout);
  ASSERT_EQ(layout.iCount, 2);
  EXPECT_EQ(std::strlen(layout.aLines[0].szText), 79u);
  EXPECT_EQ(std::strlen(layout.aLines[1].szText), 21u);
}

}  // namespace
