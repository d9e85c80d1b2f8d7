// The chat window on the null device with the real chat fonts: the wrapper
// into the panes, the item-link map of a line, the tabs and the saved
// channel, the three heights, the compact strip, the balloon switch, the hit
// test that leaves the chat text to the world, the thumb drags and the
// Alt + right click on a sender.
#include "windows/social/chat_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Share/chat_channel.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/input/input_facade.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_msg_queue.h"
#include "platform/input/scan_codes.h"
#include "platform/text/code_page.h"
#include "rules/key_test_window.h"
#include "support/image_file_writer.h"
#include "support/sdl_event_push.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "ui/world_overlay/name_tag_rules.h"
#include "uimgr/callbacks/forwarding_callbacks.h"
#include "uimgr/callbacks/menu_bar_callbacks.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"
#include "windows/social/chat_line_wrap.h"

namespace {

// A window that records the player-menu opening it is asked for.
class MenuProbe : public BCPanel {
 public:
  MenuProbe() : BCPanel(CHAT_PLAYER_MENU_PANEL_ID) {}
  // Stores name and position in one string, such as "Talker@30,560", so a single comparison checks
  // all three arguments.
  void OpenPlayerMenuByName(int x, int y, const char* name) override {
    opened.push_back(std::string(name) + "@" + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string> opened;
};

// A window standing in for the options window: only whether it was closed.
class OptionsProbe : public BCPanel {
 public:
  OptionsProbe() : BCPanel(CHAT_OPTION_PANEL_ID) {}
  // Only counts and does not pass the call to the base class.
  void Close() override { ++closes; }
  int closes = 0;
};

// The chat window depends on a good deal of global state: fonts, queues, text list, flags, channel
// and zone. SetUp puts all of it in a known state before the window is initialised, and TearDown
// undoes it in an order that keeps the manager from pointing at a released window.
class ChatPanelTest : public UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    // Under the Korean code page 0xB0 counts as a lead byte, which the double-byte wrapping cases
    // rely on.
    PlatSetActiveCodePage(CODE_PAGE_KOREAN);
    g_iNationCode = 0;
    g_iCurrentZone = 3;
    g_bZoneActive = 1;
    // The fonts must exist before any line is added, because wrapping is measured in them.
    ASSERT_TRUE(m_fonts.Create());
    InitChatQueues();
    ASSERT_EQ(g_bcTextList.Init(2000), 1);
    // The balloon switch announces itself with these two texts, and the test compares the
    // announced line with them.
    g_bcTextList.Insert(CHAT_TEXT_BALLOONS_ON, "balloons on");
    g_bcTextList.Insert(CHAT_TEXT_BALLOONS_OFF, "balloons off");
    g_chatWindowFlags = ChatWindowFlags{};
    g_bBalloonMode = 0;
    g_iChatChannel = 0;
    g_clientOptions.SetDefaults();
    WriteFile("img/inter/option/keep", "");
    BuildCommonPanelTable(1024, 768, m_table);
    m_panel.Init(&m_table[CHAT_PANEL_ID], 0);
    m_panel.Open();
    g_bcUI.SetPanel(CHAT_PANEL_ID, &m_panel);
  }
  void TearDown() override {
    g_bcUI.SetPanel(CHAT_PANEL_ID, nullptr);
    g_bcUI.SetPanel(CHAT_PLAYER_MENU_PANEL_ID, nullptr);
    g_bcUI.SetPanel(CHAT_OPTION_PANEL_ID, nullptr);
    m_panel.Release();
    // Only the whisper test creates this object; for the others the pointer is null and delete
    // does nothing.
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_szLastWhisperName[0] = 0;
    // The keyboard exists only if a test called HoldAlt, which never releases the key, so the
    // device is removed here to keep it from the next test.
    if (g_pKeyboard) DestroyKeyboard();
    g_chatWindowFlags = ChatWindowFlags{};
    g_bBalloonMode = 0;
    g_iChatChannel = 0;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  // Copies the text of every line the pane holds, including those scrolled out of view.
  static std::vector<std::string> Texts(const BCUIMsgWindow& pane) {
    std::vector<std::string> out;
    for (int i = 0; i < pane.m_iCount; ++i) out.push_back(pane.Line(i).szText);
    return out;
  }
  // Creates the keyboard on first use and leaves left Alt down for the rest of the test. The
  // pushed event counts only once the keyboard has been polled.
  void HoldAlt() {
    if (!g_pKeyboard) {
      ASSERT_EQ(CreateKeyboard(nullptr, KeyTestWindow(), 0), 1);
    }
    PushKey(PlatScancodeFromDik(DIK_LMENU), 0, true);
    PollKeyboard();
  }
  // Click is called on the button directly and so bypasses the hit test. The check that the button
  // is shown stands in for it, as a player could not click a hidden one.
  void ClickControl(int i) {
    BCButton* b = m_panel.Control(i);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->m_bShown) << "control " << i;
    b->Click();
  }

  UiFontSet m_fonts;
  PanelDef m_table[PANEL_TABLE_SIZE];
  BCChatPanel m_panel;
};

// Wrapping is greedy and works by character, not by word: a line must fit the width, and must no
// longer fit it with the next line's first character added. Joined together, the lines must give
// back the text, so blanks at a cut are kept.
TEST_F(ChatPanelTest, TheWrapperCutsAtThreeHundredSixteenPixelsInTheLinesFont) {
  struct Case {
    const char* what;
    std::string text;
    int bold;
  } cases[] = {
      {"one long word, normal font", std::string(200, 'm'), 0},
      {"one long word, bold font", std::string(200, 'W'), 1},
      {"words and blanks", "the quick brown fox jumps over the lazy dog again and again and again and again", 0},
      {"double-byte characters",
       [] {
         std::string s;
         // Sixty copies of one two-byte character, 120 bytes in all.
         for (int i = 0; i < 60; ++i) s += "\xB0\xA1";
         return s;
       }(),
       0},
  };
  for (const Case& c : cases) {
    // Empties the pane, so that the line indexes below start at 0 for each case.
    m_panel.ResetSlots();
    m_panel.AddChatText(c.text.c_str(), 0xFFFFFFFFu, c.bold, "Sender");
    // The same text has another width in bold, so each case is measured in the font it is drawn
    // with.
    BCDxFont* font = g_pDxFonts[c.bold ? CHAT_BOLD_FONT : CHAT_NORMAL_FONT];
    const std::vector<std::string> lines = Texts(m_panel.m_mainPane);
    ASSERT_GE(lines.size(), 2u) << c.what;
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_LE(TextWidthIn(font, lines[i]), CHAT_WRAP_WIDTH) << c.what << " line " << i;
      // Each line but the last could not have taken the next character.
      if (i + 1 < lines.size()) {
        const std::string& next = lines[i + 1];
        // A double-byte character has to be measured whole; half of one would give no meaningful
        // width.
        const size_t step = PlatIsLeadByte(static_cast<unsigned char>(next[0])) ? 2 : 1;
        EXPECT_GT(TextWidthIn(font, lines[i] + next.substr(0, step)), CHAT_WRAP_WIDTH) << c.what << " line " << i;
      }
      // A segment never starts with a trail byte of the Korean sample.
      if (c.text[0] == '\xB0') {
        // The sample repeats B0 A1, so a line that starts with A1 would show a cut through the
        // middle of a character.
        EXPECT_EQ(lines[i][0], '\xB0') << c.what << " line " << i;
      }
      joined += lines[i];
      EXPECT_EQ(m_panel.m_mainPane.Line(int(i)).bBold, c.bold);
      EXPECT_STREQ(m_panel.m_mainPane.Line(int(i)).szSender, i == 0 ? "Sender" : "") << "the sender goes once";
    }
    EXPECT_EQ(joined, c.text) << c.what;
  }
}

TEST_F(ChatPanelTest, ALongTextShowsItsFirstThirtyLinesAndAnEmptyTextOneLine) {
  // To fit in 30 lines, 4000 letters would need more than 133 to a line of 316 pixels, so the text
  // surely overflows and the count must stop at the limit.
  m_panel.AddChatText(std::string(4000, 'm').c_str(), 0xFFFFFFFFu, 0, "A");
  EXPECT_EQ(m_panel.m_mainPane.m_iCount, CHAT_WRAP_MAX_SEGMENTS);
  m_panel.ResetSlots();
  // An empty text still takes a row, and the row keeps its sender.
  m_panel.AddChatText("", 0xFF00FF00u, 0, "Empty");
  ASSERT_EQ(m_panel.m_mainPane.m_iCount, 1);
  EXPECT_STREQ(m_panel.m_mainPane.Line(0).szSender, "Empty");
  // A text ending inside a double-byte character loses its last segment.
  m_panel.ResetSlots();
  // The text is short enough for one segment, which is then also the last, so "ab" goes with the
  // broken character and no line is added.
  m_panel.AddChatText("ab\xB0", 0xFFFFFFFFu, 0, "");
  EXPECT_EQ(m_panel.m_mainPane.m_iCount, 0);
}

TEST_F(ChatPanelTest, SystemLinesGoToTheSystemPaneAndItScrollsToTheEnd) {
  for (int i = 0; i < 12; ++i) m_panel.AddSystemLine(("system " + std::to_string(i)).c_str(), SYSTEM_CHAT_COLOUR);
  m_panel.ScrollChatUp();
  m_panel.ScrollChatUp();
  // Twelve lines leave the first visible one at 12 minus the rows; the two steps up take off two
  // more.
  EXPECT_EQ(m_panel.m_systemPane.m_iFirst, 12 - CHAT_SYSTEM_ROWS - 2);
  // The pane is scrolled up at this point, so the new line also proves that adding brings the view
  // back to the end. It is the thirteenth line, index 12.
  m_panel.AddSystemLine("newest", SYSTEM_CHAT_COLOUR);
  EXPECT_EQ(m_panel.m_systemPane.m_iLast, 12);
  EXPECT_STREQ(m_panel.m_systemPane.Line(12).szText, "newest");
  EXPECT_EQ(m_panel.m_mainPane.m_iCount, 0) << "the main pane takes no system line";
  EXPECT_STREQ(m_panel.m_systemPane.Line(12).szSender, "");
}

// Builds a link block from up to three spans of item, first and last, each of which must have all
// three values. They go to bytes 8, 12 and 16 of a slot, lowest byte first; the remaining bytes
// and unused slots stay zero. {100, 4, 10} puts 100 at byte 8, 4 at byte 12 and 10 at byte 16.
ItemLinkBlock Links(std::vector<std::vector<int>> spans) {
  ItemLinkBlock block{};
  for (size_t k = 0; k < spans.size() && k < 3; ++k) {
    const int values[3] = {spans[k][0], spans[k][1], spans[k][2]};
    // The unsigned cast keeps negative positions intact for the clipping case: -40 is stored as D8
    // FF FF FF.
    for (int f = 0; f < 3; ++f)
      for (int b = 0; b < 4; ++b) block.abyLinks[k][8 + 4 * f + b] = uint8_t(uint32_t(values[f]) >> (8 * b));
  }
  return block;
}

// Turns the map into one digit for each byte of text: 0 for no link, 1 to 3 for the slot the byte
// belongs to.
std::string MapOf(const UIMsgLine& line) {
  std::string out;
  for (size_t i = 0; i < std::strlen(line.szText); ++i) out += char('0' + line.abyLinkMap[i]);
  return out;
}

TEST_F(ChatPanelTest, TheLinkMapMarksEachLinksBytesAndIsCutWithTheText) {
  // Counted in bytes, the sword is at 4 to 10, the shield at 15 to 22 and the bow at 27 to 31,
  // with the last position included. The whole text is 36 bytes, so 30 to 5000 is clipped to 30 to
  // 35 and marks six.
  const std::string text = "buy [Sword] or [Shield] or [Bow] now";
  struct Case {
    const char* what;
    std::vector<std::vector<int>> spans;  // item, first, last
    std::string map;
  } cases[] = {
      {"three links", {{100, 4, 10}, {200, 15, 22}, {300, 27, 31}}, "000011111110000222222220000333330000"},
      {"a link without an item marks nothing", {{0, 4, 10}, {200, 15, 22}}, "000000000000000222222220000000000000"},
      {"a span past the text is clipped", {{100, 30, 5000}}, "000000000000000000000000000000111111"},
      {"a span before the text is clipped", {{100, -40, 2}}, "111000000000000000000000000000000000"},
      {"last before first marks nothing", {{100, 20, 3}}, "000000000000000000000000000000000000"},
  };
  for (const Case& c : cases) {
    m_panel.ResetSlots();
    const ItemLinkBlock links = Links(c.spans);
    m_panel.AddLinkLine3(text.c_str(), 0xFFFFFFFFu, 0, "Seller", &links);
    ASSERT_EQ(m_panel.m_mainPane.m_iCount, 1) << c.what;
    EXPECT_EQ(MapOf(m_panel.m_mainPane.Line(0)), c.map) << c.what;
    // The block is kept whole and unchanged, even where a span was clipped or marked nothing.
    EXPECT_EQ(std::memcmp(&m_panel.m_mainPane.Line(0).links, &links, sizeof links), 0) << c.what;
  }
  // Over several segments every segment keeps its own part of the map.
  m_panel.ResetSlots();
  // The text is 60 + 7 + 60 = 127 bytes long and the link covers bytes 60 to 66 of it, wherever
  // the lines are cut.
  std::string longText = std::string(60, 'm') + "[Sword]" + std::string(60, 'm');
  const ItemLinkBlock links = Links({{100, 60, 66}});
  m_panel.AddLinkLine3(longText.c_str(), 0xFFFFFFFFu, 0, "Seller", &links);
  ASSERT_GE(m_panel.m_mainPane.m_iCount, 2);
  std::string joinedMap;
  for (int i = 0; i < m_panel.m_mainPane.m_iCount; ++i) joinedMap += MapOf(m_panel.m_mainPane.Line(i));
  // Joined in order, the parts must give the map of the whole text. A segment that counted its
  // positions from its own start would put the ones in the wrong place.
  EXPECT_EQ(joinedMap, std::string(60, '0') + std::string(7, '1') + std::string(60, '0'));
  // Kind 15: every segment carries the links and no map.
  m_panel.ResetSlots();
  m_panel.AddLinkLine(longText.c_str(), 0xFFFFFFFFu, 0, "Seller", &links);
  for (int i = 0; i < m_panel.m_mainPane.m_iCount; ++i) {
    EXPECT_EQ(std::memcmp(&m_panel.m_mainPane.Line(i).links, &links, sizeof links), 0);
    EXPECT_EQ(MapOf(m_panel.m_mainPane.Line(i)), std::string(std::strlen(m_panel.m_mainPane.Line(i).szText), '0'));
  }
}

TEST_F(ChatPanelTest, TheQueuesLinkLinesReachTheWindowByTheirKind) {
  ChatLine line{};
  std::strcpy(line.szText, "Seller: [Sword]");
  std::strcpy(line.szSender, "Seller");
  line.dwColour = CHAT_DEFAULT_COLOUR;
  // In "Seller: [Sword]" the bracket opens at byte 8 and closes at 14, the last of 15 bytes.
  const ItemLinkBlock links = Links({{100, 8, 14}});
  std::memcpy(line.abyLinks, links.abyLinks, sizeof links.abyLinks);
  // The first argument picks the way the line is added: 1 marks the link's bytes, 0 leaves the map
  // empty. Both keep the sender.
  ChatPanelAddQueuedLinkLine(1, &line);
  ChatPanelAddQueuedLinkLine(0, &line);
  ASSERT_EQ(m_panel.m_mainPane.m_iCount, 2);
  EXPECT_EQ(MapOf(m_panel.m_mainPane.Line(0)), "000000001111111");
  EXPECT_EQ(MapOf(m_panel.m_mainPane.Line(1)), "000000000000000");
  EXPECT_STREQ(m_panel.m_mainPane.Line(1).szSender, "Seller");
}

TEST_F(ChatPanelTest, SelectingATabChecksItAloneSavesTheChannelAndClosesTheOptions) {
  OptionsProbe options;
  g_bcUI.SetPanel(CHAT_OPTION_PANEL_ID, &options);
  for (int position = 0; position < CHAT_TAB_COUNT; ++position) {
    // A tab's position in the row and its channel code are different numbers: position 0 has code
    // 3 and position 1 has code 0. Selection takes the code, Tab takes the position.
    const int code = ChatTabChannel(position);
    m_panel.SelectChatTab(code);
    EXPECT_EQ(g_iChatChannel, code);
    // Every tab is looked at, so a previous one left checked is found too.
    for (int k = 0; k < CHAT_TAB_COUNT; ++k) EXPECT_EQ(m_panel.Tab(k)->GetCheck(), k == position ? 1 : 0);
    const std::string file = ReadFile("img/inter/option/orun.opt");
    ASSERT_EQ(file.size(), sizeof(ClientOptions));
    // The codes go up to 6, so the byte at this offset holds the whole value.
    EXPECT_EQ(uint8_t(file[48]), code) << "the saved channel at +48";
  }
  // The options window is closed once for each selection.
  EXPECT_EQ(options.closes, CHAT_TAB_COUNT);
  // The order is written out, since the loop above takes its codes from the same function as the
  // window and would not notice two tabs swapped.
  const int expected[CHAT_TAB_COUNT] = {3, 0, 1, 4, 5, 2, 6};
  for (int position = 0; position < CHAT_TAB_COUNT; ++position) EXPECT_EQ(ChatTabChannel(position), expected[position]);
}

TEST_F(ChatPanelTest, TheWhisperTabInsertsTheLastPartnerOnceAndTheTabsRowIsFortyOnePixelsApart) {
  // The whisper tab writes into this global input, so it has to exist and be active before the
  // click. TearDown deletes it.
  g_pChatInput = new GameChatMgr();
  g_pChatInput->m_bActive = 1;
  std::strcpy(g_szLastWhisperName, "Friend");
  // ChatTabPosition goes from channel code to place in the row, the reverse of ChatTabChannel.
  BCButton* whisper = m_panel.Tab(ChatTabPosition(CHAT_CH_WHISPER));
  ASSERT_NE(whisper, nullptr);
  whisper->Click();
  EXPECT_EQ(g_iChatChannel, CHAT_CH_WHISPER);
  // The inserted prefix is a quote mark, the name and a blank. The second click has to notice that
  // it is already there.
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Friend ");
  whisper->Click();
  EXPECT_STREQ(g_pChatInput->GetText(), "\"Friend ") << "a second click changes nothing more";
  for (int k = 1; k < CHAT_TAB_COUNT; ++k) {
    EXPECT_EQ(m_panel.Tab(k)->m_iLeft - m_panel.Tab(k - 1)->m_iLeft, CHAT_TAB_STEP);
    EXPECT_EQ(m_panel.Tab(k)->m_iTop, m_panel.Tab(0)->m_iTop);
  }
}

TEST_F(ChatPanelTest, TheSizeButtonCyclesTheThreeHeightsAndTheWindowGrowsUpwards) {
  // The table starts with the middle height, because the first click already leaves the lowest
  // one, and ends with the lowest to show that the cycle closes.
  struct Mode {
    // The track grows with the window: from 214 to 370 pixels adds 156, and 70 becomes 226; from
    // 370 to 525 adds 155, and 226 becomes 381.
    int top, rows, track, sizeControl;
  } modes[] = {{768 - 370, 18, 226, CHAT_CTL_SIZE_1},
               {768 - 525, 27, 381, CHAT_CTL_SIZE_2},
               {768 - 214, 9, 70, CHAT_CTL_SIZE_0}};
  EXPECT_EQ(m_panel.WindowTop(), 768 - 214);
  // Taken before the first click: the tabs and the down arrow belong to the bottom edge and must
  // not move when the top does.
  const int tabTop = m_panel.Tab(0)->m_iTop, downTop = m_panel.Control(CHAT_CTL_DOWN)->m_iTop;
  int shownSize = CHAT_CTL_SIZE_0;
  for (const Mode& m : modes) {
    // Each height has its own button in view, and clicking it hides it and shows the next one, so
    // the loop has to remember which is up.
    ClickControl(shownSize);
    EXPECT_EQ(m_panel.WindowTop(), m.top);
    EXPECT_EQ(m_panel.m_iLeft, 0);
    EXPECT_EQ(m_panel.m_mainPane.m_iRows, m.rows);
    EXPECT_EQ(m_panel.m_iTrackLength, m.track);
    EXPECT_EQ(m_panel.m_mainPane.m_iOriginY, m.top);
    // Exactly one of the three size buttons may be shown at a time.
    for (int c = CHAT_CTL_SIZE_0; c <= CHAT_CTL_SIZE_2; ++c) EXPECT_EQ(m_panel.ControlShown(c), c == m.sizeControl);
    EXPECT_EQ(m_panel.Control(CHAT_CTL_UP)->m_iLeft, 2);
    EXPECT_EQ(m_panel.Control(CHAT_CTL_UP)->m_iTop, m.top + 1);
    // The system pane lies above the window, so its arrows are placed from the window's top and
    // rise with it.
    EXPECT_EQ(m_panel.Control(CHAT_CTL_SYSTEM_UP)->m_iTop, m.top - 99);
    EXPECT_EQ(m_panel.Control(CHAT_CTL_SYSTEM_DOWN)->m_iTop, m.top - 20);
    EXPECT_EQ(m_panel.m_systemPane.m_iOriginY, m.top - CHAT_SYSTEM_PANE_RISE);
    EXPECT_EQ(m_panel.Tab(0)->m_iTop, tabTop) << "the tabs keep their row";
    EXPECT_EQ(m_panel.Control(CHAT_CTL_DOWN)->m_iTop, downTop);
    shownSize = m.sizeControl;
  }
}

TEST_F(ChatPanelTest, CompactModeLeavesOnlyTheModeControlAndBalloonsSwapTheirButtons) {
  // Mind the names: COMPACT_OFF is the control seen while compact mode is off, and clicking it
  // turns the mode on. The balloon controls are named the other way round: BALLOONS_ON is seen
  // while balloons are off and is named for what the click does.
  ClickControl(CHAT_CTL_COMPACT_OFF);
  EXPECT_EQ(g_chatWindowFlags.bChatMode, 1);
  for (int c = 0; c < CHAT_CONTROL_COUNT; ++c) EXPECT_EQ(m_panel.ControlShown(c), c == CHAT_CTL_COMPACT_ON) << c;
  for (int k = 0; k < CHAT_TAB_COUNT; ++k) EXPECT_FALSE(m_panel.Tab(k)->m_bShown);
  ClickControl(CHAT_CTL_COMPACT_ON);
  EXPECT_EQ(g_chatWindowFlags.bChatMode, 0);
  // The full set for the lowest height with balloons off. Every control outside the list must be
  // hidden, so a newly added one fails here until it is placed.
  const int normal[] = {CHAT_CTL_UP,        CHAT_CTL_DOWN,        CHAT_CTL_COMPACT_OFF, CHAT_CTL_SIZE_0,
                        CHAT_CTL_SYSTEM_UP, CHAT_CTL_SYSTEM_DOWN, CHAT_CTL_BALLOONS_ON, CHAT_CTL_OPTIONS};
  for (int c = 0; c < CHAT_CONTROL_COUNT; ++c)
    EXPECT_EQ(m_panel.ControlShown(c), std::find(std::begin(normal), std::end(normal), c) != std::end(normal)) << c;
  ClickControl(CHAT_CTL_BALLOONS_ON);
  EXPECT_EQ(g_bBalloonMode, 1);
  EXPECT_FALSE(m_panel.ControlShown(CHAT_CTL_BALLOONS_ON));
  EXPECT_TRUE(m_panel.ControlShown(CHAT_CTL_BALLOONS_OFF));
  // The notice goes through the system chat queue and not straight into the pane, so the queue's
  // newest entry is checked. The pointer is tested before it is read.
  ASSERT_NE(g_bcSystemChatQueue.GetNewest(), nullptr);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "balloons on");
  ClickControl(CHAT_CTL_BALLOONS_OFF);
  EXPECT_EQ(g_bBalloonMode, 0);
  EXPECT_STREQ(g_bcSystemChatQueue.GetNewest()->szText, "balloons off");
  EXPECT_TRUE(m_panel.ControlShown(CHAT_CTL_BALLOONS_ON));
}

TEST_F(ChatPanelTest, ClicksOnTheChatTextReachTheWorldInEveryMode) {
  // A hit of 0 means the window lets the click through to the world, 1 that it takes it.
  for (int mode = 0; mode < CHAT_SIZE_MODES; ++mode) {
    g_chatWindowFlags.iChatSize = mode;
    m_panel.ChatSizeChanged();
    const ChatSizeMode& m = GetChatSizeMode(mode);
    const int top = m_panel.WindowTop();
    // The points sit on both sides of each border. The scroll column reaches 100 pixels above the
    // window, with top - 100 inside and top - 101 outside; the text ends at iMessageHeight
    // inclusive, and the next pixel is the window's.
    struct Case {
      const char* what;
      int x, y, hit;
    } cases[] = {
        {"the text area", 100, top + 40, 0},
        {"the text area's last row", 340, top + m.iMessageHeight, 0},
        {"the scroll column", 10, top + 40, 1},
        {"the scroll column above the window", 5, top - 100, 1},
        {"just above the scroll column", 5, top - 101, 0},
        {"below the text: the tab row", 100, top + m.iMessageHeight + 1, 1},
        {"the window's right edge", CHAT_PANEL_WIDTH, top + m.iHitHeight, 1},
        {"right of the window", CHAT_PANEL_WIDTH + 1, top + m.iMessageHeight + 5, 0},
        {"above the window", 100, top - 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(m_panel.HitTest(c.x, c.y), c.hit) << "mode " << mode << ": " << c.what;
  }
  m_panel.Close();
  EXPECT_EQ(m_panel.HitTest(10, m_panel.WindowTop() + 40), 0) << "a hidden window takes nothing";
}

// The balloon switch and the options button stand over the text's
// rectangle: a click on them is the window's, in every height, while the
// text beside them stays the world's.
TEST_F(ChatPanelTest, TheButtonsOverTheTextKeepTheirClicksFromTheWorld) {
  // The buttons get their size from their pictures, and the null device test has none on disk
  // until these are written.
  const std::string square = WriteTga(18, 18, std::vector<uint32_t>(18 * 18, 0xFF707030u));
  for (const char* name : {"chat_ob.tga", "pungsun0.tga", "pungsun1.tga"})
    WriteFile(std::string("img/inter/chat/") + name, square);
  // SetUp initialised the window before the pictures existed, so the layout is run again to pick
  // them up.
  m_panel.Layout(0);
  m_panel.UpdateChatModeButtons();
  for (int mode = 0; mode < CHAT_SIZE_MODES; ++mode) {
    g_chatWindowFlags.iChatSize = mode;
    m_panel.ChatSizeChanged();
    const int top = m_panel.WindowTop();
    for (int control : {CHAT_CTL_OPTIONS, CHAT_CTL_BALLOONS_ON}) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " control " + std::to_string(control));
      const BCButton* b = m_panel.Control(control);
      ASSERT_NE(b, nullptr);
      ASSERT_TRUE(b->m_bShown);
      // The right edge is the last pixel inside, so a picture 18 wide gives a difference of 17.
      ASSERT_EQ(b->m_iRight - b->m_iLeft, 17);
      const int x = b->m_iLeft + 9, y = b->m_iTop + 9;
      // Makes sure that the point would go to the world if the button were not there; otherwise
      // the hits below would prove nothing.
      ASSERT_LT(y, top + GetChatSizeMode(mode).iMessageHeight) << "the button lies over the text's rectangle";
      EXPECT_EQ(m_panel.HitTest(x, y), 1);
      // The manager has to give the same answer as the window, as it is asked about the whole
      // screen.
      EXPECT_EQ(g_bcUI.HitTest(x, y), 1);
      EXPECT_EQ(m_panel.HitTest(b->m_iLeft - 2, y), 0) << "the text beside the button";
    }
  }
  // A hidden button keeps nothing: the compact strip hides the options.
  const BCButton* options = m_panel.Control(CHAT_CTL_OPTIONS);
  // The loop ended in the tallest mode, so the lowest is put back before the compact switch is
  // tried.
  g_chatWindowFlags.iChatSize = 0;
  m_panel.ChatSizeChanged();
  ClickControl(CHAT_CTL_COMPACT_OFF);
  ASSERT_FALSE(options->m_bShown);
  // A hidden button keeps its coordinates, so the very same point can be tried again and must now
  // fall through.
  EXPECT_EQ(m_panel.HitTest(options->m_iLeft + 9, options->m_iTop + 9), 0);
  ClickControl(CHAT_CTL_COMPACT_ON);
  ASSERT_TRUE(options->m_bShown);
  m_panel.Close();
  EXPECT_EQ(m_panel.HitTest(options->m_iLeft + 9, options->m_iTop + 9), 0) << "a hidden window takes nothing";
}

TEST_F(ChatPanelTest, AltRightClickOnASenderOpensThePlayerMenuWhereAllowed) {
  MenuProbe menu;
  g_bcUI.SetPanel(CHAT_PLAYER_MENU_PANEL_ID, &menu);
  m_panel.AddChatText("hello there", 0xFFFFFFFFu, 0, "Talker");
  const UIMsgLine& line = m_panel.m_mainPane.Line(0);
  ASSERT_STREQ(line.szSender, "Talker");
  // Row positions are relative to the pane's origin, so both are added to get a screen point; the
  // small offsets move it just inside the row.
  const int x = m_panel.m_mainPane.m_aRows[0].x + m_panel.m_mainPane.m_iOriginX + 2;
  const int y = m_panel.m_mainPane.m_aRows[0].y + m_panel.m_mainPane.m_iOriginY + 3;
  EXPECT_EQ(m_panel.HitTest(x, y), 0) << "without Alt the text is the world's";
  m_panel.OnRButtonUp(x, y);
  EXPECT_TRUE(menu.opened.empty()) << "a right click without Alt does nothing";
  HoldAlt();
  // The point is the one that gave 0 before. Holding Alt alone makes the sender's line belong to
  // the window, without which the right click would go to the world.
  EXPECT_EQ(m_panel.HitTest(x, y), 1);
  // Alt is still down and the point is still on the sender, so only the zone can be the reason for
  // the refusal.
  for (int zone : {26, 30, 37, 38}) {
    g_iCurrentZone = zone;
    m_panel.OnRButtonUp(x, y);
  }
  EXPECT_TRUE(menu.opened.empty()) << "refused in the event zones";
  g_iCurrentZone = 3;
  m_panel.OnRButtonUp(x, y);
  ASSERT_EQ(menu.opened.size(), 1u);
  EXPECT_EQ(menu.opened[0], "Talker@" + std::to_string(x) + "," + std::to_string(y));
  // At x 400 the click is right of the window, so there is no row under it.
  m_panel.OnRButtonUp(400, 10);
  EXPECT_EQ(menu.opened.size(), 1u) << "away from a sender nothing opens";
}

TEST_F(ChatPanelTest, TheThumbDragScrollsTheMainPaneOverItsTrack) {
  for (int i = 0; i < 40; ++i) m_panel.AddChatText(("line " + std::to_string(i)).c_str(), 0xFFFFFFFFu, 0, "");
  // The window opens at the lowest height with 9 rows, so 40 lines put the first visible one at
  // 31.
  const int rows = m_panel.m_mainPane.m_iRows;
  ASSERT_EQ(m_panel.m_mainPane.m_iFirst, 40 - rows);
  const int top = m_panel.WindowTop();
  const int offset = m_panel.m_mainPane.GetThumbOffset();
  ASSERT_GE(offset, 0);
  // The press has to land on the thumb itself, so its current offset is added to the start of the
  // track.
  EXPECT_EQ(m_panel.OnLButtonDown(5, top + 17 + offset + 5), 1);
  ASSERT_EQ(m_panel.m_bMainThumbDrag, 1);
  struct Case {
    // The first four positions are the two ends and points beyond them, which must clamp. The last
    // is in the middle: 31 * 34 / 69 is 15.28, plus 0.49 makes 15.77, cut down to 15.
    int y, first;
  } cases[] = {{top + 19, 0},
               {top - 50, 0},
               {top + 19 + 69, 40 - rows},
               {top + 500, 40 - rows},
               {top + 19 + 34, int((40 - rows) * 34.0 / 69.0 + 0.49)}};
  for (const Case& c : cases) {
    m_panel.OnMouseMove(5, c.y);
    EXPECT_EQ(m_panel.m_mainPane.m_iFirst, c.first) << "y " << c.y;
  }
  m_panel.OnLButtonUp(5, top + 19);
  EXPECT_EQ(m_panel.m_bMainThumbDrag, 0);
  // The last case left the pane in the middle. That matters twice: a drag still running would now
  // jump to 0, and the arrow below has room to step.
  const int before = m_panel.m_mainPane.m_iFirst;
  m_panel.OnMouseMove(5, top + 19);
  EXPECT_EQ(m_panel.m_mainPane.m_iFirst, before) << "no drag after the release";
  // The arrows step one line and stop at the ends.
  m_panel.ScrollDown();
  EXPECT_EQ(m_panel.m_mainPane.m_iFirst, before + 1);
  m_panel.m_mainPane.ScrollToEnd();
  // The pane is already at its end, so the step must leave the last line at index 39.
  m_panel.ScrollDown();
  EXPECT_EQ(m_panel.m_mainPane.m_iLast, 39);
}

TEST_F(ChatPanelTest, TheSystemThumbDragsOverItsFortyFourPixelTrack) {
  for (int i = 0; i < 25; ++i) m_panel.AddSystemLine(("s" + std::to_string(i)).c_str(), SYSTEM_CHAT_COLOUR);
  const int top = m_panel.WindowTop();
  const int offset = m_panel.m_systemPane.GetThumbOffset();
  ASSERT_GE(offset, 0);
  EXPECT_EQ(m_panel.OnLButtonDown(5, top - CHAT_SYSTEM_TRACK_RISE + offset + 4), 1);
  ASSERT_EQ(m_panel.m_bSystemThumbDrag, 1);
  m_panel.OnMouseMove(5, top - CHAT_SYSTEM_TRACK_RISE);
  EXPECT_EQ(m_panel.m_systemPane.m_iFirst, 0);
  // The last pixel of the track is its length minus one, and there the pane must be fully at its
  // end, with 25 lines less the visible rows above it.
  m_panel.OnMouseMove(5, top - CHAT_SYSTEM_TRACK_RISE + CHAT_SYSTEM_TRACK_LENGTH - 1);
  EXPECT_EQ(m_panel.m_systemPane.m_iFirst, 25 - CHAT_SYSTEM_ROWS);
  // The release is far from the thumb and must still end the drag; a flag left set would fail the
  // last check.
  m_panel.OnLButtonUp(0, 0);
  // Option +96 hides the system pane: its thumb takes no press.
  g_clientOptions.m_iChatOption3 = 1;
  m_panel.OnLButtonDown(5, top - CHAT_SYSTEM_TRACK_RISE + 4);
  EXPECT_EQ(m_panel.m_bSystemThumbDrag, 0);
}

}  // namespace
