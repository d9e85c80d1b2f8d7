/*
 * Lets the player write an instant message and sends it. Three text inputs hold receiver, title
 * and body, and Focus makes one of them active; characters, composition and pasted text go to that
 * one. LayoutLines keeps the wrapped body, the caret's line and the view in step with the text,
 * and it must run before code that relies on them, as Draw, OnKeyDown and DragThumbTo do.
 * SendInstantMsg reads the inputs of the UI manager's window, builds the packet and closes the
 * window, while a refusal leaves it open with its text.
 */
#include "windows/social/instant_msg_input.h"

#include <algorithm>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "net/coder.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "platform/window/clipboard.h"
#include "platform/window/virtual_keys.h"
#include "ui/button.h"
#include "ui/ime_mgr.h"
#include "ui/message_menu.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/social/guild_msg_line_wrap.h"

namespace {
constexpr int kFont = 6;  // 9 points, weight 400
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// GuildMsgDrawnPart may write this many bytes and a zero into buffers of GUILD_MSG_LINE_BYTES + 1,
// so this must not exceed GUILD_MSG_LINE_BYTES.
constexpr int kLineBytes = 79;  // a table line holds 79 bytes and its zero
const char* const kPicture = ".\\img\\inter\\guild\\write_imsg.tga";

// Offsets from the window's corner; In adds the corner before testing a point.
struct Rect {
  int left, top, right, bottom;
};
constexpr Rect kReceiverRect{116, 27, 393, 49};
constexpr Rect kTitleRect{116, 65, 393, 87};
constexpr Rect kBodyRect{41, 99, 399, 311};
constexpr int kReceiverX = 119, kReceiverY = 32, kTitleX = 119, kTitleY = 70, kBodyX = 41, kBodyY = 100;

bool IsControl(uint8_t c) { return (c >= 1 && c <= 31) || c == 127; }
int CharSize(const char* text, int i, int end) { return PlatIsLeadByte(uint8_t(text[i])) && i + 1 < end ? 2 : 1; }
int Measure(GuildMsgMeasureFn measure, const char* text) { return measure ? measure(text) : 0; }

void DrawText6(int x, int y, const char* text, uint32_t colour = kWhite) {
  BCDxFont* font = g_pDxFonts[kFont];
  if (font && text && *text) font->DrawText(x, y, colour, text, DX_FONT_STYLE_PLAIN);
}

int TextHeight(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size{};
  // Without a font the caret still gets a height of 12.
  if (!font || !font->GetTextExtent(text, &size)) return 12;
  return size.cy;
}

bool In(const Rect& r, int x0, int y0, int x, int y) {
  return IsPointInRect(x0 + r.left, y0 + r.top, x0 + r.right, y0 + r.bottom, x, y) != 0;
}

int32_t OnSend(intptr_t, intptr_t, BCButton*) { return SendInstantMsg(); }
int32_t OnCancel(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseInstantMsgInput();
  return 1;
}
int32_t OnUp(intptr_t, intptr_t, BCButton*) {
  g_bcUI.InstantMsgScrollUp();
  return 1;
}
int32_t OnDown(intptr_t, intptr_t, BCButton*) {
  g_bcUI.InstantMsgScrollDown();
  return 1;
}

void ShowRefusal(int textId) {
  const char* text = g_bcTextList.GetText(textId);
  // An unknown text id still opens the box, with an empty message.
  g_bcUI.ShowMsgBox(text ? text : "", MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
}

// A one-byte counted string without its zero, cut to maxBytes.
void PutShortString(CCoder& out, const char* text, int maxBytes) {
  // The count travels in one byte, so maxBytes must not pass 255. "Ann" goes out as 3 and then its
  // three letters.
  const int n = std::min(int(std::strlen(text)), maxBytes);
  out.PutU8(uint8_t(n));
  out.PutBytes(text, n);
}
}  // namespace

int MeasureInstantMsgText(const char* text) {
  BCDxFont* font = g_pDxFonts[kFont];
  PlatTextSize size{};
  if (!font || !text || !*text || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

void LayoutInstantMsgLines(const char* text, GuildMsgMeasureFn measure, GuildMsgLayout* out) {
  WrapGuildMsgLines(text, measure, kLineBytes, out);
}

// Finds where the caret lands when it moves to another line and should stay near pixel x. It
// measures the line's drawn text one character longer each time and stops once that reaches x.
// With 6-pixel characters, a line starting at byte 20 and x = 12, the second character reaches 12
// and the answer is 22, an offset into the whole body.
int InstantMsgCaretOnLine(const char* text, const GuildMsgLine& line, int x, GuildMsgMeasureFn measure) {
  for (int i = line.iStart; i < line.iEnd;) {
    const int size = CharSize(text, i, line.iEnd);
    if (size == 1 && IsControl(uint8_t(text[i]))) {
      ++i;
      continue;
    }
    char part[GUILD_MSG_LINE_BYTES + 1];
    GuildMsgDrawnPart(text, line.iStart, i + size, kLineBytes, part);
    if (Measure(measure, part) >= x) return x == 1 ? i : i + size;
    i += size;
  }
  // The line is shorter than x, so the caret goes to its end.
  return line.iEnd;
}

BCInputInstantMsg::BCInputInstantMsg()
    : BCGuildMsgPopup(kPicture, 115),
      m_title(INSTANT_MSG_INPUT_TITLE_MAX, 0, 0, nullptr, nullptr, nullptr),
      m_body(INSTANT_MSG_INPUT_BODY_MAX, 0, 0, nullptr, nullptr, nullptr),
      m_receiver(INSTANT_MSG_RECEIVER_MAX, 0, 0, nullptr, nullptr, nullptr) {
  m_pfnMeasure = MeasureInstantMsgText;
}

int BCInputInstantMsg::Init() {
  m_bVisible = 0;
  // Fails before any button is placed when the picture can't be loaded.
  if (!LoadBackground()) return 0;
  InitPopup();
  PlaceButton(0, 229, 322, ".\\img\\inter\\common\\ok", OnSend);
  PlaceButton(1, 317, 322, ".\\img\\inter\\common\\cancel", OnCancel);
  PlaceButton(2, 407, 96, ".\\img\\inter\\common\\sc_up", OnUp);
  PlaceButton(3, 407, 296, ".\\img\\inter\\common\\sc_down", OnDown);
  for (TextInputMgr* input : {&m_receiver, &m_title, &m_body}) {
    // The font pointers are copied here, so the font tables must be filled before Init.
    input->m_pDxFont = g_pDxFonts[kFont];
    input->m_pTextureFont = g_pTextureFonts[kFont];
    input->m_bUseDxFont = 1;
  }
  // These positions are absolute and taken once; the focused input draws at them, so m_iX and m_iY
  // must be final by now.
  m_receiver.SetPosition(m_iX + kReceiverX, m_iY + kReceiverY);
  m_title.SetPosition(m_iX + kTitleX, m_iY + kTitleY);
  m_body.SetPosition(m_iX + kBodyX, m_iY + kBodyY);
  m_bRelayout = 0;
  m_bDragging = 0;
  return 1;
}

// Answers null while the window is closed, which is how OnChar, OnImeComposition and the paste
// methods ignore input then.
TextInputMgr* BCInputInstantMsg::Focused() {
  if (!m_bVisible) return nullptr;
  for (TextInputMgr* input : {&m_receiver, &m_title, &m_body})
    if (input->m_bActive) return input;
  return nullptr;
}

// Sets all three flags in one pass, so two inputs are never active after it.
void BCInputInstantMsg::Focus(TextInputMgr* input) {
  for (TextInputMgr* box : {&m_receiver, &m_title, &m_body}) box->m_bActive = box == input ? 1 : 0;
}

void BCInputInstantMsg::Open(const char* toName) {
  LoadBackground();
  // Opening an open window keeps its text and does not enable the input method a second time.
  if (m_bVisible) return;
  m_bVisible = 1;
  for (TextInputMgr* input : {&m_receiver, &m_title, &m_body}) input->Clear();
  // Only the body is given line breaks by the Enter key.
  m_body.m_bEnterAllowed = 1;
  g_bcImeMgr.Enable();
  m_bRelayout = 0;
  m_bDragging = 0;
  if (toName && *toName) {
    Focus(&m_receiver);
    m_receiver.SetText(toName);
    // A given name leaves the player in the title; without one the receiver comes first.
    Focus(&m_title);
  } else {
    Focus(&m_receiver);
  }
  // No caret offset is -1, and with m_bWrappedOnce cleared the next LayoutLines must wrap and
  // place the caret, even if the body equals the text wrapped last.
  m_iLaidCaret = -1;
  m_bWrappedOnce = 0;
  LayoutLines();
  ResetView();
  m_bCaretBlink = 1;
  m_dwBlinkTime = timeGetTime();
}

void BCInputInstantMsg::Close() {
  // Tested first so that closing a closed window doesn't switch the input method off once more.
  if (m_bVisible) g_bcImeMgr.Disable();
  m_bVisible = 0;
  for (TextInputMgr* input : {&m_receiver, &m_title, &m_body}) {
    input->Clear();
    input->m_bActive = 0;
  }
  m_bDragging = 0;
  ReleaseBackground();
}

int BCInputInstantMsg::OnChar(int code) {
  TextInputMgr* input = Focused();
  if (!input) return 0;
  input->OnChar(code);
  // The flag asks the next LayoutLines to bring the caret's line into view; the wrap itself is
  // started by comparing the text.
  if (input == &m_body) m_bRelayout = 1;
  return 0;
}

int BCInputInstantMsg::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  TextInputMgr* input = Focused();
  if (!input) return 0;
  input->OnImeComposition(window, wParam, lParam);
  if (input == &m_body) m_bRelayout = 1;
  return 0;
}

int BCInputInstantMsg::OnKeyDown(int virtualKey) {
  if (!m_bVisible) return 0;
  // The key is answered 1 with nothing done here, so only the body has caret keys in this method.
  if (m_receiver.m_bActive || m_title.m_bActive) return 1;
  if (!m_body.m_bActive) return 0;
  // Characters may have come in since the last frame. The up and down keys need lines and a caret
  // x that fit the present text.
  LayoutLines();
  const char* text = m_body.GetText();
  switch (virtualKey) {
    case VK_LEFT: m_body.MoveCaretLeft(); break;
    case VK_RIGHT: m_body.MoveCaretRight(); break;
    case VK_DELETE: m_body.DeleteAtCaret(); break;
    case VK_UP:
      if (m_iCaretLine <= 0) break;
      // The x comes from the caret's present place and is measured anew after the move, so
      // crossing a short line loses the earlier column.
      m_body.m_iCaret = InstantMsgCaretOnLine(text, m_layout.aLines[m_iCaretLine - 1], m_iCaretX, m_pfnMeasure);
      // m_iCaretLine still names the old line here, so one less is the line just entered.
      if (m_iCaretLine - 1 < m_iFirst) ScrollUp();
      break;
    case VK_DOWN:
      if (m_iCaretLine >= m_layout.iCount - 1) break;
      m_body.m_iCaret = InstantMsgCaretOnLine(text, m_layout.aLines[m_iCaretLine + 1], m_iCaretX, m_pfnMeasure);
      if (m_iCaretLine + 1 > m_iLast) ScrollDown();
      break;
    default: break;
  }
  // Brings the caret's line and x up to date with the move or deletion.
  LayoutLines();
  return 1;
}

int BCInputInstantMsg::Room(const TextInputMgr* input) const {
  if (input == &m_body) return INSTANT_MSG_INPUT_BODY_MAX;
  return input == &m_title ? INSTANT_MSG_INPUT_TITLE_MAX : INSTANT_MSG_RECEIVER_MAX;
}

void BCInputInstantMsg::InsertPasted(const char* pasted) {
  TextInputMgr* input = Focused();
  if (!input || !pasted) return;
  const int isBody = input == &m_body;
  const int room = Room(input);
  // Sized for the body, so the body's limit must stay the largest of the three that Room answers.
  char text[INSTANT_MSG_INPUT_BODY_MAX + 2] = {};
  SafeCopyDbcs(text, pasted, room);
  for (int i = 0; text[i]; ++i) {
    // Steps over the trail byte, so half of a double-byte character is never replaced.
    if (PlatIsLeadByte(uint8_t(text[i])) && text[i + 1]) {
      ++i;
      continue;
    }
    if (text[i] == '\t') text[i] = ' ';
    // The wrap ends lines only at a carriage return and would skip a newline, joining the two
    // lines.
    if (isBody && text[i] == '\n') text[i] = '\r';
  }
  input->InsertText(text);
  if (isBody) m_bRelayout = 1;
}

int BCInputInstantMsg::Paste() {
  TextInputMgr* input = Focused();
  if (!input) return 0;
  const int room = Room(input);
  char text[INSTANT_MSG_INPUT_BODY_MAX + 2] = {};
  // The size given is the input's room and one byte for the zero.
  if (PasteTextFromClipboard(text, room + 1)) InsertPasted(text);
  return 1;
}

void BCInputInstantMsg::ScrollToLine(int line) {
  if (line < 0) return;
  const int n = m_layout.iCount, v = GUILD_MSG_VISIBLE_LINES;
  if (n < line + v) {
    m_iLast = n - 1;
    m_iFirst = std::max(0, m_iLast - v + 1);
  } else {
    m_iFirst = line;
    m_iLast = v < n ? line + v - 1 : n - 1;
  }
}

// Works in three steps, each needing the one before: wrap if the text changed, find the caret if
// it or the text moved, scroll if asked. Draw calls it every frame, so steps with nothing new are
// skipped.
void BCInputInstantMsg::LayoutLines() {
  const char* text = m_body.GetText();
  int rewrapped = 0;
  if (!m_bWrappedOnce || m_wrapped != text) {
    m_wrapped = text;
    m_bWrappedOnce = 1;
    LayoutInstantMsgLines(text, m_pfnMeasure, &m_layout);
    ++m_iWraps;
    rewrapped = 1;
    // A shorter text can leave the view pointing past the last line.
    if (m_iLast >= m_layout.iCount || m_iLast < m_iFirst) ResetView();
  }
  // Deleting at the caret changes the text but not the offset, so a new wrap also forces the caret
  // to be measured again.
  if (rewrapped || m_iLaidCaret != m_body.m_iCaret) {
    m_iLaidCaret = m_body.m_iCaret;
    m_iCaretLine = GuildMsgCaretLine(m_layout, m_body.m_iCaret);
    const GuildMsgLine& line = m_layout.aLines[m_iCaretLine];
    char part[GUILD_MSG_LINE_BYTES + 1];
    // The clamp keeps the measured part inside this one line.
    GuildMsgDrawnPart(text, line.iStart, std::clamp(m_body.m_iCaret, line.iStart, line.iEnd), kLineBytes, part);
    m_iCaretX = Measure(m_pfnMeasure, part);
  }
  if (m_bRelayout) {
    ScrollToLine(m_iCaretLine);
    m_bRelayout = 0;
  }
}

void BCInputInstantMsg::DrawInput(TextInputMgr& input, int x, int y) {
  // The focused input draws itself with its caret; the others show their
  // text where it stands.
  if (input.m_bActive) {
    input.m_bCaretBlink = uint8_t(m_bCaretBlink);
    input.Draw(1);
  } else {
    DrawText6(m_iX + x, m_iY + y, input.GetText());
  }
}

void BCInputInstantMsg::Draw() {
  if (!m_bVisible) return;
  const uint32_t now = timeGetTime();
  // Unsigned subtraction stays right when the millisecond clock wraps: 5 less 0xFFFFFFFB is 10.
  if (now - m_dwBlinkTime >= INSTANT_MSG_BLINK_MS) {
    m_bCaretBlink = !m_bCaretBlink;
    m_dwBlinkTime = now;
  }
  // Must come before the drawing below, which reads the lines, the view and the caret.
  LayoutLines();
  DrawBlended(m_pBackground, m_iX, m_iY);
  DrawButtons();
  DrawInput(m_receiver, kReceiverX, kReceiverY);
  DrawInput(m_title, kTitleX, kTitleY);
  // k counts rows from the top of the view, 14 pixels apart, whatever the first line's index.
  for (int k = 0, line = m_iFirst; line <= m_iLast && line < m_layout.iCount; ++k, ++line)
    if (line >= 0) DrawText6(m_iX + kBodyX, m_iY + kBodyY + 14 * k, m_layout.aLines[line].szText);
  if (m_body.m_bActive && m_iCaretLine >= m_iFirst && m_iCaretLine <= m_iLast) {
    const int cx = m_iX + kBodyX + m_iCaretX, cy = m_iY + kBodyY + 14 * (m_iCaretLine - m_iFirst);
    if (m_bCaretBlink) {
      const int caret = m_body.m_iCaret;
      const char* text = m_body.GetText();
      // While composing, a double-byte character under the caret is shown as a white block with
      // the character in black. The length test makes sure its second byte is still part of the
      // text.
      if (g_bcImeMgr.m_bComposing && caret + 1 < m_body.m_iLength && PlatIsLeadByte(uint8_t(text[caret]))) {
        const char syllable[3] = {text[caret], text[caret + 1], 0};
        // At least 1 pixel, since the measure answers 0 without a font.
        const int width = std::max(MeasureInstantMsgText(syllable), 1);
        DrawColorRect(float(cx), float(cy), float(width), 12.0f, kWhite, 1.0f);
        DrawText6(cx, cy, syllable, 0xFF000000u);
      } else {
        DrawColorRect(float(cx), float(cy), 2.0f, float(TextHeight("A")), kWhite, 1.0f);
      }
    }
    // Outside the blink test, so it is called in both blink phases.
    m_body.DrawImeAt(cx, cy, 12);
  }
  DrawThumb();
}

int BCInputInstantMsg::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // The thumb is tried first; a press on it changes no focus and reaches no button.
  if (ThumbHit(x, y)) {
    m_bDragging = 1;
    return 1;
  }
  if (In(kReceiverRect, m_iX, m_iY, x, y))
    Focus(&m_receiver);
  else if (In(kTitleRect, m_iX, m_iY, x, y))
    Focus(&m_title);
  else if (In(kBodyRect, m_iX, m_iY, x, y))
    Focus(&m_body);
  // The buttons get the press wherever it fell, and a press outside the three boxes leaves the
  // focus as it was.
  ToButtons(&BCButton::OnLButtonDown, x, y);
  return 1;
}

void BCInputInstantMsg::DragThumbTo(int y) {
  // Wraps first, so the drag works on lines that match the body.
  LayoutLines();
  DragTo(y);
}

int SendInstantMsg() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  // The sender's name comes from the unit, so nothing can be sent without one.
  if (!me) return 0;
  BCInputInstantMsg& writer = g_bcUI.m_instantMsgInput;
  const char* receiver = writer.Receiver().GetText();
  const char* title = writer.Title().GetText();
  const char* body = writer.Body().GetText();
  // The checks go in the order of the boxes, and only the first empty one is reported.
  if (!*receiver) return ShowRefusal(TEXT_IMSG_NO_RECEIVER), 0;
  if (!*title) return ShowRefusal(TEXT_IMSG_NO_TITLE), 0;
  if (!*body) return ShowRefusal(TEXT_IMSG_NO_BODY), 0;
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  // The order is part of the message: sender, receiver and title with one-byte counts, then the
  // body with a two-byte count.
  PutShortString(out, me->GetNickName(), INSTANT_MSG_RECEIVER_MAX);
  PutShortString(out, receiver, INSTANT_MSG_RECEIVER_MAX);
  PutShortString(out, title, INSTANT_MSG_INPUT_TITLE_MAX);
  const int n = std::min(int(std::strlen(body)), INSTANT_MSG_INPUT_BODY_MAX);
  out.PutU16(uint16_t(n));
  out.PutBytes(body, n);
  // A packet that outgrew its buffer or got no header is not sent.
  if (out.SetHeader(MSG_REQ_IMSG_SEND) && !out.m_bOverflow) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  // Closing clears the inputs, so it must follow the last use of their text.
  writer.Close();
  return 1;
}

// Answers 1 whenever the window is open, even if the clipboard gave nothing, and 0 only while it
// is closed.
int PasteIntoInstantMsgInputs() {
  if (!g_bcUI.m_instantMsgInput.IsOpen()) return 0;
  g_bcUI.m_instantMsgInput.Paste();
  return 1;
}
