// The whisper windows on the null device: finding a partner's window in any
// letter case, the name bound, the walk bound, the wrapping of received
// lines, the input line's Enter and its requests as they leave the
// connection, the close notices, the thumb and the scroll buttons, focus
// and moving with overlapping windows, the size of a window without its
// background, and where a window draws its parts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/text/text_list.h"
#include "engine/device/graphics_device.h"
#include "engine/image/image.h"
#include "engine/text/ui_fonts.h"
#include "net/net_drain_hooks.h"
#include "objects/my_unit_holder.h"
#include "rules/play_control_state.h"
#include "support/game_conn_capture.h"
#include "support/image_file_writer.h"
#include "support/quad_recording_device.h"
#include "support/ui_font_set.h"
#include "support/ui_manager_fixture.h"
#include "ui/button.h"
#include "uimgr/messages/net_drain_lines.h"
#include "uimgr/ui.h"
#include "windows/social/chat_input.h"
#include "windows/social/one2one_talk_list.h"

namespace {

constexpr int kBackgroundW = 380, kBackgroundH = 300;
// The side of the button pictures. With no background picture, the close button's 16 pixels decide
// the window's right edge.
constexpr int kButtonSide = 16;

// Pads a name with zeros to the 17-byte field of a close notice: "Ann" gets 14 of them. The name
// may have at most 17 bytes, since a longer one makes the subtraction wrap round.
std::string Field17(const std::string& name) { return name + std::string(17 - name.size(), '\0'); }

// Most tests use the fixture's own m_list. Those that go through the UI manager or the drain hooks
// use g_bcUI.m_talkWindows instead, a separate list with its own windows, and TearDown releases
// both.
class TalkWindowsTest : public UIManagerTest {
 protected:
  // The order matters: the pictures must be on disk before Init, which loads them, and the unit
  // needs its nickname before a notice is sent, because "Hero" goes out as the sender.
  void SetUp() override {
    UIManagerTest::SetUp();
    g_iNationCode = 0;
    WritePictures(true);
    ASSERT_TRUE(m_fonts.Create());
    m_me.InitFromDef(nullptr);
    std::strcpy(m_me.m_szNickName, "Hero");
    g_bcMyUnit.Set(&m_me);
    m_list.Init();
    ASSERT_NE(m_list.m_apImages[TALK_PICTURE_BACKGROUND], nullptr);
    ASSERT_NE(m_list.m_apImages[TALK_PICTURE_THUMB], nullptr);
    // A fixed seed makes the places of new windows the same in every run.
    m_list.Seed(7);
  }
  // Undoes SetUp in reverse, windows first and the base fixture last. Clearing the mouse buttons
  // keeps a drag test's held button out of the next test.
  void TearDown() override {
    m_list.Release();
    g_bcUI.m_talkWindows.Release();
    DeleteChatInput();  // the chat line a test made, focused or not
    g_bcMyUnit.ClearUnit();
    g_dwMouseButtons = 0;
    m_fonts.Release();
    UIManagerTest::TearDown();
  }
  void WritePictures(bool background) {
    if (background)
      WriteFile("img/inter/guild/talk_1to1.tga",
                WriteTga(kBackgroundW, kBackgroundH,
                         std::vector<uint32_t>(size_t(kBackgroundW) * kBackgroundH, 0xFF203040u)));
    // The thumb is TGA data under a .dds name, and SetUp's check that it loaded covers this too.
    // At 16 by 17 it is one pixel taller than the buttons.
    WriteFile("img/inter/common/sc_bar.dds", WriteTga(16, 17, std::vector<uint32_t>(16 * 17, 0xFFC0C0C0u)));
    for (const char* name : {"menu_x", "sc_up", "sc_down"})
      for (int frame = 0; frame < 3; ++frame)
        WriteFile(
            "img/inter/common/" + std::string(name) + std::to_string(frame) + ".tga",
            WriteTga(kButtonSide, kButtonSide, std::vector<uint32_t>(size_t(kButtonSide) * kButtonSide, 0xFF909090u)));
  }
  // A window moved to a chosen corner.
  BCOne2OneTalkPanel* OpenAt(const char* name, int left, int top) {
    BCOne2OneTalkPanel* w = m_list.FindOrOpen(name);
    // MoveBy takes a distance, not a place, so subtracting the current corner cancels the random
    // one: a window at left 230 asked for 100 moves by -130.
    if (w) w->MoveBy(left - w->m_iLeft, top - w->m_iTop);
    return w;
  }
  static void Type(BCOne2OneTalkPanel* w, const std::string& text) {
    // The cast keeps bytes from 0x80 up positive where char is signed, so both halves of a
    // double-byte character arrive as 128 to 255.
    for (char c : text) w->OnChar(uint8_t(c));
  }
  static std::vector<std::string> Rows(const BCOne2OneTalkPanel* w) {
    std::vector<std::string> out;
    for (int i = 0; i < w->m_pane.m_iCount; ++i) out.push_back(w->m_pane.Line(i).szText);
    return out;
  }
  static void Click(BCOne2OneTalkPanel* w, const BCButton* b) {
    // Two pixels inside the corner, so that press and release both land on the same button.
    const int x = b->m_iLeft + 2, y = b->m_iTop + 2;
    w->OnLButtonDown(x, y);
    w->OnLButtonUp(x, y);
  }
  // The cast is unchecked: it holds only while the global device is the recording one.
  QuadRecordingDevice* Device() { return static_cast<QuadRecordingDevice*>(g_pD3DDevice); }
  // Returns the bounds of each draw whose first texture is the picture's frame 0, in drawing
  // order, which the back-to-front test relies on. Draw i and vertex list i belong together, and
  // the loop ends with the shorter list. A null picture gives an empty result.
  std::vector<RecordedQuad> QuadsOf(const BCImage* picture) {
    std::vector<RecordedQuad> out;
    GfxTexture* t = picture ? picture->GetFrameTexture(0) : nullptr;
    const auto& draws = Device()->Draws();
    for (size_t i = 0; i < draws.size() && i < Device()->m_vertices.size(); ++i)
      if (t && draws[i].textures[0] == t) out.push_back(QuadBounds(Device()->m_vertices[i]));
    return out;
  }
  // Both records are emptied together; if one kept old entries, draw i would be paired with the
  // vertices of another draw.
  void ClearRecord() {
    Device()->ClearRecord();
    Device()->m_vertices.clear();
  }

  UiFontSet m_fonts;
  BCVoUnit m_me;
  BCOne2OneTalkList m_list;
};

TEST_F(TalkWindowsTest, ANewWindowTakesItsSeededPlaceTheBackgroundsSizeAndTheFocus) {
  // A second list with the same seed yields the same numbers, so it foretells the window's place.
  // The left edge must be drawn before the top one, as the list does, or the two values would
  // change places.
  BCOne2OneTalkList same;
  same.Seed(7);
  const int left = TALK_PLACE_X + same.NextRandom() % TALK_PLACE_X_RANGE;
  const int top = TALK_PLACE_Y + same.NextRandom() % TALK_PLACE_Y_RANGE;
  BCOne2OneTalkPanel* ann = m_list.FindOrOpen("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->m_iLeft, left);
  EXPECT_EQ(ann->m_iTop, top);
  // Right and bottom are the last pixels inside the window: a background of 380 from left 100 ends
  // at 479.
  EXPECT_EQ(ann->m_iRight, left + kBackgroundW - 1);
  EXPECT_EQ(ann->m_iBottom, top + kBackgroundH - 1);
  EXPECT_EQ(ann->HasFocus(), 1);
  EXPECT_EQ(m_list.HasActiveInput(), 1);
  // The buttons, the pane and the line at their offsets from the corner.
  EXPECT_EQ(ann->m_apButtons[TALK_BUTTON_CLOSE]->m_iLeft, left + 356);
  EXPECT_EQ(ann->m_apButtons[TALK_BUTTON_CLOSE]->m_iTop, top + 6);
  EXPECT_EQ(ann->m_apButtons[TALK_BUTTON_SCROLL_UP]->m_iTop, top + 36);
  EXPECT_EQ(ann->m_apButtons[TALK_BUTTON_SCROLL_DOWN]->m_iLeft, left + 349);
  EXPECT_EQ(ann->m_apButtons[TALK_BUTTON_SCROLL_DOWN]->m_iTop, top + 253);
  EXPECT_EQ(ann->m_pane.m_iRows, TALK_VISIBLE_ROWS);
  // The pane's origin is the window's corner itself, with no offset added, unlike the buttons and
  // the input line.
  EXPECT_EQ(ann->m_pane.m_iOriginX, left);
  EXPECT_EQ(ann->m_pane.m_iOriginY, top);
  ASSERT_NE(ann->m_pInput, nullptr);
  EXPECT_EQ(ann->m_pInput->m_iX, left + 20);
  EXPECT_EQ(ann->m_pInput->m_iY, top + 277);
  EXPECT_EQ(ann->m_pInput->m_iMaxLength, TALK_INPUT_MAX);
}

TEST_F(TalkWindowsTest, ThePartnerInOtherLetterCaseReusesTheWindowWithItsPlaceAndFocus) {
  BCOne2OneTalkPanel* ann = OpenAt("Ann", 100, 120);
  BCOne2OneTalkPanel* bob = m_list.FindOrOpen("Bob");
  ASSERT_NE(ann, nullptr);
  ASSERT_NE(bob, nullptr);
  // Each new window goes to the front; the others keep their focus.
  EXPECT_EQ(m_list.m_pHead, bob);
  EXPECT_EQ(ann->HasFocus(), 1);
  // With Ann's focus taken away and Bob in front, the loop can tell that finding her again neither
  // gives the focus back nor raises her window.
  ann->ClearFocus();
  for (const char* name : {"ANN", "aNn", "ann"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(m_list.FindOrOpen(name), ann);
    EXPECT_EQ(m_list.Find(name), ann);
    EXPECT_EQ(ann->m_iLeft, 100);
    EXPECT_EQ(ann->m_iTop, 120);
    EXPECT_EQ(ann->HasFocus(), 0);
    EXPECT_EQ(m_list.m_pHead, bob) << "not raised";
    EXPECT_EQ(m_list.Count(), 2);
  }
  // The whole name has to match; a beginning of it is not enough.
  EXPECT_EQ(m_list.Find("An"), nullptr);
}

TEST_F(TalkWindowsTest, ThePartnersNameTakesAtMostSixteenBytes) {
  struct Case {
    const char* name;
    bool opens;
  };
  const Case cases[] = {
      {"", false},
      {"A", true},
      {"ABCDEFGHIJKLMNOP", true},    // 16 bytes
      {"ABCDEFGHIJKLMNOPQ", false},  // 17 bytes: no window
      {nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    // Starting each case with an empty list lets Count tell whether this very name opened a
    // window.
    m_list.Release();
    m_list.Init();
    BCOne2OneTalkPanel* w = m_list.FindOrOpen(c.name);
    EXPECT_EQ(w != nullptr, c.opens);
    EXPECT_EQ(m_list.Count(), c.opens ? 1 : 0);
    if (!w) continue;
    EXPECT_STREQ(w->m_szName, c.name);
    // Checks the field to its end, not just the first zero after the name. For 16 letters that
    // leaves one byte, the terminator.
    for (size_t i = std::strlen(c.name); i < sizeof w->m_szName; ++i) EXPECT_EQ(w->m_szName[i], 0) << i;
  }
}

// A ring that a broken link could make: every walk still ends, after the
// bound.
TEST_F(TalkWindowsTest, EveryWalkStopsAfterAThousandWindows) {
  BCOne2OneTalkPanel* ann = m_list.FindOrOpen("Ann");
  BCOne2OneTalkPanel* bob = m_list.FindOrOpen("Bob");
  ASSERT_EQ(m_list.m_pHead, bob);
  ASSERT_EQ(bob->m_pNext, ann);
  // Bob leads to Ann and Ann back to Bob, so no walk ever meets a null link and only the bound can
  // end it.
  ann->m_pNext = bob;
  bob->m_pPrev = ann;
  // A focused window would answer the character and the key at once. With no focus, and with
  // points outside both windows, each search has to go on until the bound.
  ann->ClearFocus();
  bob->ClearFocus();
  EXPECT_EQ(m_list.Count(), TALK_WINDOW_WALK_MAX);
  EXPECT_EQ(m_list.Find("Nobody"), nullptr);
  EXPECT_EQ(m_list.HasActiveInput(), 0);
  EXPECT_EQ(m_list.OnChar('a'), 0);
  EXPECT_EQ(m_list.OnKeyDown(13), 0);
  EXPECT_EQ(m_list.HitTest(-50, -50), 0);
  m_list.OnMouseMove(-50, -50);
  m_list.DrawAll();
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  m_list.SendCloseNotices();
  int sent = 0;
  while (conn.Next(200).iMsgId == 194) ++sent;
  // Each step sends one notice, so the two windows together send as many as the bound allows, each
  // of them many times over.
  EXPECT_EQ(sent, TALK_WINDOW_WALK_MAX);
  conn.Close();
  // Mend the ring so the list can be freed.
  ann->m_pNext = nullptr;
  bob->m_pPrev = nullptr;
}

TEST_F(TalkWindowsTest, ReceivedLinesWrapBelow324PixelsIntoAtMost30WhiteRows) {
  BCDxFont* font = g_pDxFonts[TALK_DX_FONT];
  ASSERT_NE(font, nullptr);
  // One text measures 323 pixels and still fits; the other measures 324, so its last character has
  // to open a second row. TextOfWidth returns an empty text when it finds none, hence the checks
  // below.
  const std::string fits = TextOfWidth(font, 323);
  const std::string exact = TextOfWidth(font, 324);
  ASSERT_FALSE(fits.empty());
  ASSERT_FALSE(exact.empty());
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {fits, {fits}},
      {exact, {exact.substr(0, exact.size() - 1), exact.substr(exact.size() - 1)}},
      {"", {""}},
      // Control bytes are not shown.
      {"a\x01"
       "b\x1f"
       "c\x7f"
       "d\r\n",
       {"abcd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    m_list.Release();
    m_list.Init();
    BCOne2OneTalkPanel* w = m_list.FindOrOpen("Ann");
    ASSERT_NE(w, nullptr);
    w->AddLine(c.text.c_str());
    EXPECT_EQ(Rows(w), c.rows);
  }
  // A text that needs more than 30 rows keeps the first 30, every row
  // narrower than 324 pixels and white.
  BCOne2OneTalkPanel* w = m_list.FindOrOpen("Ann");
  // The window of the last case is still open with its row "abcd", so the new rows are counted
  // from here and not from zero.
  const int before = w->m_pane.m_iCount;
  std::string longText;
  // Forty pieces of 323 pixels need about forty rows, well over the bound of 30.
  for (int i = 0; i < 40; ++i) longText += fits;
  w->AddLine(longText.c_str());
  ASSERT_EQ(w->m_pane.m_iCount - before, TALK_ROWS_MAX);
  std::string shown;
  for (int i = before; i < w->m_pane.m_iCount; ++i) {
    const UIMsgLine& line = w->m_pane.Line(i);
    EXPECT_LT(TextWidthIn(font, line.szText), TALK_WRAP_WIDTH) << i;
    EXPECT_EQ(line.dwColor, TALK_LINE_COLOUR) << i;
    shown += line.szText;
  }
  // Joined together, the rows must equal the start of the text, so a break neither drops nor adds
  // a byte. The next check shows that the rest was cut off.
  EXPECT_EQ(shown, longText.substr(0, shown.size())) << "the rows are the text's start, in order";
  EXPECT_LT(shown.size(), longText.size());
}

// Without a font to measure, rows end only where the 110-byte buffer is
// full, and a double-byte character is not split.
TEST_F(TalkWindowsTest, AFullRowBufferEndsTheRowBelowTheWidth) {
  // Releasing the fonts sets the shared font pointer to null, which leaves the row buffer as the
  // only thing that can end a row.
  m_fonts.Release();
  ASSERT_EQ(g_pDxFonts[TALK_DX_FONT], nullptr);
  BCOne2OneTalkPanel* w = m_list.FindOrOpen("Ann");
  ASSERT_NE(w, nullptr);
  w->AddLine(std::string(250, 'a').c_str());
  // A row holds 109 bytes and its terminator, so 250 letters split into 109, 109 and 32.
  EXPECT_EQ(Rows(w), (std::vector<std::string>{std::string(109, 'a'), std::string(109, 'a'), std::string(32, 'a')}));
  w->m_pane.Clear();
  const std::string pair = "\xB0\xA1";
  // After 108 letters there is room for one more byte, but the character needs two. Breaking
  // between its halves would spoil both rows, so the whole pair moves down and the "b" follows it.
  w->AddLine((std::string(108, 'a') + pair + "b").c_str());
  EXPECT_EQ(Rows(w), (std::vector<std::string>{std::string(108, 'a'), pair + "b"}));
}

TEST_F(TalkWindowsTest, TheInputLineScrollsAt338PixelsInTheKoreanAndGlobalEditions) {
  struct Case {
    int nation;
    int scroll, width;
  };
  const Case cases[] = {{0, 1, 338}, {1, 0, 100}, {2, 0, 100}, {3, 0, 100}, {4, 1, 338}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nation);
    g_iNationCode = c.nation;
    // The windows are thrown away for each edition because the scroll flag and width are checked
    // on a newly opened one; FindOrOpen would otherwise hand back the window of the edition
    // before.
    m_list.Release();
    m_list.Init();
    BCOne2OneTalkPanel* w = m_list.FindOrOpen("Ann");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_pInput->m_bScroll, c.scroll);
    EXPECT_EQ(w->m_pInput->m_iWidth, c.width);
  }
  g_iNationCode = 0;
}

TEST_F(TalkWindowsTest, EnterSendsTheLineAsChatType12AndASlashOrEmptyLineNothing) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  BCOne2OneTalkPanel* w = m_list.FindOrOpen("Ann");
  ASSERT_NE(w, nullptr);
  // At most 80 characters are taken.
  Type(w, std::string(90, 'x'));
  // Ninety characters were typed, and the last ten were refused.
  EXPECT_EQ(std::strlen(w->m_pInput->GetText()), size_t(TALK_INPUT_MAX));
  w->m_pInput->Clear();
  Type(w, "hi there");
  // Other keys are consumed and change nothing.
  for (int vk : {37, 39, 46, 36, 35}) EXPECT_EQ(w->OnKeyDown(vk), 1) << vk;
  EXPECT_STREQ(w->m_pInput->GetText(), "hi there");
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  // This Enter goes through the list, which passes it to the window with the focus.
  EXPECT_EQ(m_list.OnKeyDown(13), 1);
  SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, 204);
  // The body is the chat type 12, then two texts, each after a length that counts its final zero:
  // 4 for "Ann" and 9 for "hi there", so 1 + 1 + 4 + 1 + 9 = 16 bytes. The explicit 16 is needed
  // because the zeros inside would end the string early. The literal is split so that the "A" is
  // not read as another hex digit of \x04.
  EXPECT_EQ(p.body, std::string("\x0c\x04"
                                "Ann\0"
                                "\x09"
                                "hi there\0",
                                16));
  EXPECT_STREQ(w->m_pInput->GetText(), "") << "the window does not echo the line";
  EXPECT_EQ(w->m_pane.m_iCount, 0);
  // A slash line and an empty line send nothing; the line is emptied.
  Type(w, "/party");
  EXPECT_EQ(w->OnKeyDown(13), 1);
  EXPECT_STREQ(w->m_pInput->GetText(), "");
  // The slash line has just been emptied, so this is Enter on an empty line: the window still
  // consumes the key.
  EXPECT_EQ(w->OnKeyDown(13), 1);
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  // The callback's answers.
  EXPECT_EQ(OnTalkEnter("", w->m_pInput), 0);
  EXPECT_EQ(OnTalkEnter("/who", w->m_pInput), 1);
  EXPECT_EQ(OnTalkEnter("x", nullptr), 0);
  // This line has the same callback but sits in no window, so there is no partner to send to.
  TextInputMgr stray(10, 0, 0, nullptr, nullptr, OnTalkEnter);
  EXPECT_EQ(OnTalkEnter("x", &stray), 0) << "a line of no window";
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  // Without the focus the window takes no key.
  w->ClearFocus();
  EXPECT_EQ(w->OnKeyDown(13), 0);
  EXPECT_EQ(w->OnChar('a'), 0);
  conn.Close();
}

TEST_F(TalkWindowsTest, TheCloseNoticeIs42BytesAndAZoneLeaveSendsOnePerWindowKeepingThem) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  ASSERT_NE(m_list.FindOrOpen("Ann"), nullptr);
  ASSERT_NE(m_list.FindOrOpen("ABCDEFGHIJKLMNOP"), nullptr);
  m_list.SendCloseNotices();
  // The notices go out from the head of the list, newest window first. The 16-letter name fills
  // its field but for one zero; eight zero bytes and two fields of 17 make the 42 bytes.
  for (const char* partner : {"ABCDEFGHIJKLMNOP", "Ann"}) {
    SentPacket p = conn.Next();
    EXPECT_EQ(p.iMsgId, 194);
    EXPECT_EQ(p.body, std::string(8, '\0') + Field17("Hero") + Field17(partner));
  }
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  EXPECT_EQ(m_list.Count(), 2);
  // Without the player's unit nothing goes out.
  g_bcMyUnit.ClearUnit();
  // The sender's name comes from the player's unit, so without one the call answers 0.
  EXPECT_EQ(m_list.m_pHead->SendCloseNotice(), 0);
  m_list.SendCloseNotices();
  EXPECT_EQ(conn.Next(200).iMsgId, -1);
  conn.Close();
}

TEST_F(TalkWindowsTest, TheCloseButtonSendsTheNoticeAndTheNextUpdateClosesTheWindow) {
  GameConnCapture conn;
  ASSERT_EQ(conn.Open(), 1);
  // This test needs the UI manager's own list, because the window is closed by the manager's event
  // handling and m_list is not part of that.
  BCOne2OneTalkPanel* w = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(w, nullptr);
  const BCButton* close = w->m_apButtons[TALK_BUTTON_CLOSE];
  const int x = close->m_iLeft + 2, y = close->m_iTop + 2;
  g_bcUI.m_talkWindows.OnLButtonDown(x, y);
  EXPECT_EQ(g_bcUI.m_talkWindows.OnLButtonUp(x, y), 1);
  SentPacket p = conn.Next();
  EXPECT_EQ(p.iMsgId, 194);
  EXPECT_EQ(p.body, std::string(8, '\0') + Field17("Hero") + Field17("Ann"));
  // The notice leaves with the click but the window goes only in ProcessEvents, so it is not freed
  // while its own click handler is still running. Callers may still find it until then.
  EXPECT_EQ(g_bcUI.m_talkWindows.Find("Ann"), w) << "still open until the update";
  g_bcUI.ProcessEvents();
  EXPECT_EQ(g_bcUI.m_talkWindows.Find("Ann"), nullptr);
  conn.Close();
}

TEST_F(TalkWindowsTest, TheThumbShowsWithMoreThan14LinesAndItsDragToTheBottomShowsTheLast) {
  BCOne2OneTalkPanel* w = OpenAt("Ann", 200, 100);
  ASSERT_NE(w, nullptr);
  for (int i = 0; i < 14; ++i) w->AddLine(("line " + std::to_string(i)).c_str());
  // Fourteen lines just fit. An offset of -1 means there is no thumb, and then no point counts as
  // on it.
  EXPECT_EQ(w->ThumbOffset(), -1);
  EXPECT_EQ(w->IsOnThumb(200 + 355, 100 + 60), 0);
  for (int i = 14; i < 20; ++i) w->AddLine(("line " + std::to_string(i)).c_str());
  // The pane follows the newest line: the thumb sits at the track's end.
  EXPECT_EQ(w->m_pane.m_iFirst, 6);
  EXPECT_EQ(w->ThumbOffset(), TALK_TRACK_LENGTH);
  // One line per scroll-button click.
  Click(w, w->m_apButtons[TALK_BUTTON_SCROLL_UP]);
  EXPECT_EQ(w->m_pane.m_iFirst, 5);
  Click(w, w->m_apButtons[TALK_BUTTON_SCROLL_DOWN]);
  EXPECT_EQ(w->m_pane.m_iFirst, 6);
  Click(w, w->m_apButtons[TALK_BUTTON_SCROLL_DOWN]);
  EXPECT_EQ(w->m_pane.m_iFirst, 6) << "not past the last line";
  // Drag the thumb to the top of its track, then past its bottom.
  const int thumbTop = 100 + 54 + w->ThumbOffset();
  w->OnLButtonDown(200 + 350, thumbTop);
  ASSERT_EQ(w->m_bThumbDragging, 1);
  // The pointer is far above the track, and the offset stops at 0 instead of turning negative.
  w->OnMouseMove(200 + 350, 0);
  EXPECT_EQ(w->m_pane.m_iFirst, 0);
  EXPECT_EQ(w->ThumbOffset(), 0);
  w->OnMouseMove(200 + 350, 100 + 54 + 181 + 50);
  EXPECT_EQ(w->m_pane.m_iFirst, 6);
  EXPECT_EQ(w->m_pane.m_iLast, 19);
  // The release lies below the window, and the drag still ends.
  w->OnLButtonUp(200 + 350, 600);
  EXPECT_EQ(w->m_bThumbDragging, 0);
  // The thumb's hit area: two pixels more left and up, one right and down.
  const int off = w->ThumbOffset();
  // The edges belong to the hit area: with the window at x 200, columns 548 to 565 hit while 547
  // and 566 miss.
  EXPECT_EQ(w->IsOnThumb(200 + 348, 100 + 52 + off), 1);
  EXPECT_EQ(w->IsOnThumb(200 + 365, 100 + 70 + off), 1);
  EXPECT_EQ(w->IsOnThumb(200 + 347, 100 + 52 + off), 0);
  EXPECT_EQ(w->IsOnThumb(200 + 366, 100 + 70 + off), 0);
}

TEST_F(TalkWindowsTest, OverlappingWindowsFocusTheFrontOneAndSharedStripsMoveBoth) {
  BCOne2OneTalkPanel* back = OpenAt("Back", 100, 100);
  BCOne2OneTalkPanel* front = OpenAt("Front", 150, 110);
  ASSERT_EQ(m_list.m_pHead, front);
  // A release in the overlap focuses the first window in list order.
  EXPECT_EQ(m_list.OnLButtonUp(300, 200), 0);
  EXPECT_EQ(front->HasFocus(), 1);
  EXPECT_EQ(back->HasFocus(), 0);
  // One only the back window covers brings it to the front with the focus.
  EXPECT_EQ(m_list.OnLButtonUp(110, 300), 0);
  EXPECT_EQ(m_list.m_pHead, back);
  EXPECT_EQ(back->m_pNext, front);
  EXPECT_EQ(front->m_pPrev, back);
  EXPECT_EQ(back->HasFocus(), 1);
  EXPECT_EQ(front->HasFocus(), 0);
  // A release on no window takes the focus from every one.
  EXPECT_EQ(m_list.OnLButtonUp(1000, 740), 0);
  EXPECT_EQ(m_list.HasActiveInput(), 0);
  // A press where both drag strips lie moves both windows.
  m_list.OnLButtonDown(200, 115);
  // A press is handed to every window, not just the front one, and moving needs no focus: the
  // release before took it from both. The point is 15 pixels below the top of one window and 5
  // below the other's.
  EXPECT_EQ(back->m_bMoving, 1);
  EXPECT_EQ(front->m_bMoving, 1);
  g_dwMouseButtons |= MOUSE_BUTTON_LEFT;
  // The pointer went 30 right and 20 down, so the corners go from (100, 100) to (130, 120) and
  // from (150, 110) to (180, 130).
  m_list.OnMouseMove(230, 135);
  EXPECT_EQ(back->m_iLeft, 130);
  EXPECT_EQ(back->m_iTop, 120);
  EXPECT_EQ(front->m_iLeft, 180);
  EXPECT_EQ(front->m_iTop, 130);
  // The parts follow the corner.
  EXPECT_EQ(front->m_pInput->m_iX, 180 + 20);
  EXPECT_EQ(front->m_pInput->m_iY, 130 + 277);
  EXPECT_EQ(front->m_apButtons[TALK_BUTTON_CLOSE]->m_iLeft, 180 + 356);
  EXPECT_EQ(front->m_pane.m_iOriginX, 180);
  EXPECT_EQ(front->m_iRight, 180 + kBackgroundW - 1);
  // Without the left button held nothing moves.
  g_dwMouseButtons = 0;
  // The windows are still marked as moving here; the missing button alone holds them in place. The
  // release that follows clears the marks.
  m_list.OnMouseMove(300, 300);
  EXPECT_EQ(front->m_iLeft, 180);
  m_list.OnLButtonUp(300, 300);
  EXPECT_EQ(front->m_bMoving, 0);
}

TEST_F(TalkWindowsTest, AClickFocusTakesTheChatLinesFocus) {
  // The chat line is a global object that exists only once it is created; TearDown deletes it.
  CreateChatInput();
  BCOne2OneTalkPanel* w = OpenAt("Ann", 100, 100);
  w->ClearFocus();
  g_pChatInput->m_bActive = 1;
  // The answer is 0 even though a window was hit, so it cannot be used to tell a hit from a miss.
  EXPECT_EQ(m_list.FocusAt(150, 200), 0);
  EXPECT_EQ(w->HasFocus(), 1);
  EXPECT_EQ(g_pChatInput->m_bActive, 0);
  // A miss leaves the chat line alone.
  g_pChatInput->m_bActive = 1;
  m_list.FocusAt(5, 5);
  EXPECT_EQ(g_pChatInput->m_bActive, 1);
  // A miss still takes the focus from the windows, so after it only the chat line is active.
  EXPECT_EQ(w->HasFocus(), 0);
}

TEST_F(TalkWindowsTest, AWindowWithoutItsBackgroundStillHoldsItsParts) {
  m_list.Release();
  // Init loads the pictures, so the file has to go between Release and Init; removing it later
  // would change nothing.
  std::remove((m_dir + "/img/inter/guild/talk_1to1.tga").c_str());
  m_list.Init();
  ASSERT_EQ(m_list.m_apImages[TALK_PICTURE_BACKGROUND], nullptr);
  BCOne2OneTalkPanel* w = OpenAt("Ann", 100, 100);
  ASSERT_NE(w, nullptr);
  // Right: the close button (356 + 16 - 1); bottom: the input line's row.
  EXPECT_EQ(w->m_iRight, 100 + 356 + kButtonSide - 1);
  // The bottom is checked as a range because the input line's height depends on the font. It must
  // cover the input line, which starts at 277, and the thumb at the end of its track, down to 252.
  EXPECT_GE(w->m_iBottom, 100 + 277 + 15);
  EXPECT_GE(w->m_iBottom, 100 + 54 + 182 + 17 - 1);
  EXPECT_LT(w->m_iBottom, 100 + 277 + 40);
  EXPECT_EQ(w->HitTest(100 + 360, 100 + 8), 1);
  EXPECT_EQ(w->HitTest(100 + 20, 100 + 280), 1);
  // Without a picture the window ends at offset 371, the close button's last column, so 400 is
  // outside.
  EXPECT_EQ(w->HitTest(100 + 400, 100 + 8), 0);
  // The drag strip still moves it.
  w->OnLButtonDown(110, 105);
  g_dwMouseButtons |= MOUSE_BUTTON_LEFT;
  w->OnMouseMove(120, 110);
  EXPECT_EQ(w->m_iLeft, 110);
  EXPECT_EQ(w->m_iRight, 110 + 356 + kButtonSide - 1);
}

TEST_F(TalkWindowsTest, AWindowDrawsItsPartsAtTheirOffsetsAndTheListBackToFront) {
  BCOne2OneTalkPanel* back = OpenAt("Back", 100, 100);
  BCOne2OneTalkPanel* front = OpenAt("Front", 300, 200);
  for (int i = 0; i < 20; ++i) front->AddLine("row");
  // Drops what was drawn earlier, so the counts below belong to this one DrawAll.
  ClearRecord();
  m_list.DrawAll();
  const std::vector<RecordedQuad> backgrounds = QuadsOf(m_list.m_apImages[TALK_PICTURE_BACKGROUND]);
  ASSERT_EQ(backgrounds.size(), 2u);
  // Quads lie half a pixel up and left of their pixels.
  EXPECT_FLOAT_EQ(backgrounds[0].x0 + 0.5f, 100.0f) << "the back window first";
  EXPECT_FLOAT_EQ(backgrounds[0].y0 + 0.5f, 100.0f);
  EXPECT_FLOAT_EQ(backgrounds[1].x0 + 0.5f, 300.0f);
  EXPECT_FLOAT_EQ(backgrounds[1].y0 + 0.5f, 200.0f);
  EXPECT_FLOAT_EQ(backgrounds[1].x1 - backgrounds[1].x0, float(kBackgroundW));
  // Only the window whose lines do not fit draws the thumb.
  const std::vector<RecordedQuad> thumbs = QuadsOf(m_list.m_apImages[TALK_PICTURE_THUMB]);
  // One quad shows that the back window, which has no lines at all, draws no thumb.
  ASSERT_EQ(thumbs.size(), 1u);
  EXPECT_FLOAT_EQ(thumbs[0].x0 + 0.5f, 300.0f + 350.0f);
  EXPECT_FLOAT_EQ(thumbs[0].y0 + 0.5f, 200.0f + 54.0f + float(front->ThumbOffset()));
  // The partner's name, in its colour, right of (x + 21, y + 17).
  bool nameSeen = false;
  // The vertices come in sixes, two triangles to a quad, and the first of each six is tested. One
  // in the name's colour with x from 321 to 379 and y from 217 to 239 is enough, so the font's
  // exact glyph sizes do not matter.
  for (const auto& v : Device()->m_vertices)
    for (size_t q = 0; q + 6 <= v.size(); q += 6)
      if (v[q].color == TALK_NAME_COLOUR && v[q].x >= 300 + 21 && v[q].x < 300 + 80 && v[q].y >= 200 + 17 &&
          v[q].y < 200 + 40)
        nameSeen = true;
  EXPECT_TRUE(nameSeen);
  (void)back;
}

TEST_F(TalkWindowsTest, TheDrainsTalkLinesReachTheWindowOfTheirTalk) {
  // Sets the hook that carries a talk line to g_bcUI.m_talkWindows; the calls below go through it
  // as the drain's would.
  InstallNetDrainLines();
  ASSERT_NE(g_bcUI.m_talkWindows.FindOrOpen("Ann"), nullptr);
  // The second argument picks the window, in any letter case: "ann" reaches Ann's. Bob has no
  // window, so his line is dropped.
  g_netDrainHooks.pfnSideLine("Ann: hello", "ann");
  g_netDrainHooks.pfnSideLine("Bob: lost", "Bob");
  BCOne2OneTalkPanel* w = g_bcUI.m_talkWindows.Find("Ann");
  EXPECT_EQ(Rows(w), std::vector<std::string>{"Ann: hello"});
  EXPECT_EQ(g_bcUI.m_talkWindows.Count(), 1) << "a line opens no window";
}

TEST_F(TalkWindowsTest, TheUIManagerAsksTheListAboutPointsAndKeys) {
  BCOne2OneTalkPanel* w = g_bcUI.m_talkWindows.FindOrOpen("Ann");
  ASSERT_NE(w, nullptr);
  // Puts the window's corner at (100, 100), so that (150, 150) is sure to lie inside whatever
  // place the list chose.
  w->MoveBy(100 - w->m_iLeft, 100 - w->m_iTop);
  EXPECT_EQ(g_bcUI.IsPointOverUI(150, 150), 1);
  // A new window has the focus, and that alone blocks the other keys: once it is cleared they pass
  // again, though the window stays open.
  EXPECT_EQ(g_bcUI.IsKeyInputBlocked(), 1);
  g_bcUI.m_talkWindows.ClearFocus();
  EXPECT_EQ(g_bcUI.IsKeyInputBlocked(), 0);
  // Close takes the window out at once, with no ProcessEvents in between, and finds it in any
  // letter case.
  g_bcUI.m_talkWindows.Close("ANN");
  EXPECT_EQ(g_bcUI.m_talkWindows.m_pHead, nullptr);
  EXPECT_EQ(g_bcUI.IsPointOverUI(150, 150), 0);
}

}  // namespace
