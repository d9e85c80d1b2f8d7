/*
 * Runs one whisper window: it builds the controls, wraps received lines into rows, sends typed
 * lines and handles scrolling and dragging. Open makes everything the other methods use and
 * Release takes it down again; Open calls Release first, so a window can be opened anew. Enter
 * travels from OnKeyDown through the input line's callback to OnTalkEnter, which finds the partner
 * through the line's owner pointer. The background, name and thumb are placed from the window's
 * corner at each Draw, while the buttons, input line and pane hold positions of their own that
 * MoveBy has to shift.
 */
#include "windows/social/one2one_talk_panel.h"

#include <algorithm>
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/texture_font.h"
#include "engine/text/ui_fonts.h"
#include "net/chat_packets.h"
#include "net/coder.h"
#include "net/msg_ids.h"
#include "net/request_send.h"
#include "net/wire_format.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "rules/play_control_state.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/ime_mgr.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/ui_button_callbacks.h"

namespace {
// The two values of g_iNationCode for which MakeInputLine gives the input line a fixed width and
// lets it scroll.
constexpr int kKoreanEdition = 0;
constexpr int kGlobalEdition = 4;
constexpr int kEnterKey = 13;
// The input line's height when a window has no background to size it.
constexpr int kInputLineHeight = 16;
// Used only to find the lower edge of the last row when a window has no background.
constexpr int kRowHeight = 16;

// The place is relative to the window's corner; MakeButtons adds the corner.
struct TalkButtonRow {
  int x, y;
  const char* picture;
  UIButtonCallback callback;
};
// Indexed by TalkButton, so the rows must keep the order of that enum. The index also becomes the
// button's id.
const TalkButtonRow kButtons[TALK_BUTTON_COUNT] = {
    {TALK_CLOSE_X, TALK_CLOSE_Y, ".\\img\\inter\\common\\menu_x", OnTalkCloseButton},
    {TALK_SCROLL_UP_X, TALK_SCROLL_UP_Y, ".\\img\\inter\\common\\sc_up", OnTalkScrollUpButton},
    {TALK_SCROLL_DOWN_X, TALK_SCROLL_DOWN_Y, ".\\img\\inter\\common\\sc_down", OnTalkScrollDownButton},
};

int RowWidth(const char* text) {
  BCDxFont* font = g_pDxFonts[TALK_DX_FONT];
  PlatTextSize size{};
  // A width of 0 passes for a row that fits. Without a font AddLine therefore never cuts by width,
  // only when its buffer is full.
  if (font == nullptr || !font->GetTextExtent(text, &size)) return 0;
  return size.cx;
}

BCOne2OneTalkPanel* OwnerOf(const BCButton* button) {
  // The cast is unchecked. It holds because these callbacks are given only to buttons that
  // MakeButtons initialised with a talk window as their owner.
  return button ? static_cast<BCOne2OneTalkPanel*>(button->m_pOwner) : nullptr;
}
}  // namespace

BCOne2OneTalkPanel::BCOne2OneTalkPanel() : BCPanel(-1) { m_bVisible = 1; }

BCOne2OneTalkPanel::~BCOne2OneTalkPanel() { Release(); }

int BCOne2OneTalkPanel::Open(const char* name, BCImage* background, BCImage* thumb, int left, int top) {
  // Tested before Release, so a refused name leaves an open window as it was.
  if (name == nullptr || name[0] == 0 || strnlen(name, TALK_NAME_MAX + 1) > size_t(TALK_NAME_MAX)) return 0;
  Release();
  std::memset(m_szName, 0, sizeof m_szName);
  SafeCopyDbcs(m_szName, name, TALK_NAME_MAX);
  m_pBackground = background;
  m_pThumb = thumb;
  m_iLeft = left;
  m_iTop = top;
  m_iThumbX = TALK_THUMB_X;
  m_iTrackTop = TALK_TRACK_TOP;
  m_iTrackLength = TALK_TRACK_LENGTH;
  m_iThumbWidth = TALK_THUMB_WIDTH;
  m_iThumbHeight = TALK_THUMB_HEIGHT;
  m_iStripLeft = m_iStripTop = 0;
  m_iStripRight = TALK_STRIP_RIGHT;
  m_iStripBottom = TALK_STRIP_BOTTOM;
  m_bMoving = m_bThumbDragging = 0;
  m_pane.SetLayout4();
  m_pane.SetOrigin(left, top);
  MakeButtons();
  MakeInputLine();
  // Has to follow the pane, the buttons and the input line, because without a background it
  // measures all three.
  TakeSize();
  m_bVisible = 1;
  // m_dwCaretTime is left alone. In a new window it is 0, so the first focused Draw normally finds
  // the period over and shows the caret at once.
  m_bCaretOn = 0;
  return 1;
}

void BCOne2OneTalkPanel::MakeButtons() {
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i) {
    ButtonDef def;
    def.iId = i;
    def.x = m_iLeft + kButtons[i].x;
    def.y = m_iTop + kButtons[i].y;
    def.pszName = kButtons[i].picture;
    def.byKind = BUTTON_PICTURE_TGA_3;
    def.pfnLCallback = kButtons[i].callback;
    auto* button = new BCButton;
    // The owner given here is what OwnerOf later reads to lead a click back to this window.
    button->Init(&def, this, nullptr);
    m_apButtons[i] = button;
  }
}

void BCOne2OneTalkPanel::MakeInputLine() {
  m_pInput = new TalkInputLine(TALK_INPUT_MAX, m_iLeft + TALK_INPUT_X, m_iTop + TALK_INPUT_Y,
                               g_pTextureFonts[TALK_TEXTURE_FONT], g_pDxFonts[TALK_DX_FONT], OnTalkEnter);
  if (g_iNationCode == kKoreanEdition || g_iNationCode == kGlobalEdition) {
    m_pInput->m_bScroll = 1;
    m_pInput->m_iWidth = TALK_INPUT_WIDTH;
  }
  // OnTalkEnter takes the partner's name from this owner and sends nothing when it is null.
  m_pInput->m_pOwner = this;
  m_pInput->m_bActive = 1;
  m_pInput->Clear();
  m_pInput->m_bUseDxFont = 1;
  // Must come after m_pInput is set, since SetFocus does nothing without a line.
  SetFocus();
}

void BCOne2OneTalkPanel::TakeSize() {
  if (m_pBackground && m_pBackground->m_iWidth > 0 && m_pBackground->m_iHeight > 0) {
    // The right and bottom edges belong to the window, hence the 1 taken off: a picture 100 wide
    // at left 121 ends at 220.
    m_iRight = m_iLeft + m_pBackground->m_iWidth - 1;
    m_iBottom = m_iTop + m_pBackground->m_iHeight - 1;
    return;
  }
  // Without a background the window still covers what it draws and takes
  // clicks on, so its hit test and drag strip stay sane.
  int right = m_iLeft + TALK_STRIP_RIGHT;
  int bottom = m_iTop + TALK_STRIP_BOTTOM;
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i) {
    if (!m_apButtons[i]) continue;
    right = std::max(right, m_apButtons[i]->m_iRight);
    bottom = std::max(bottom, m_apButtons[i]->m_iBottom);
  }
  right = std::max(right, m_iLeft + TALK_INPUT_X + TALK_WRAP_WIDTH - 1);
  bottom = std::max(bottom, m_iTop + m_pane.m_aRows[TALK_VISIBLE_ROWS - 1].y + kRowHeight - 1);
  right = std::max(right, m_iLeft + m_iThumbX + m_iThumbWidth - 1);
  // The track length is the way the thumb's top edge travels, so the thumb's own height is added
  // below it: 54 + 182 + 17 - 1 = 252.
  bottom = std::max(bottom, m_iTop + m_iTrackTop + m_iTrackLength + m_iThumbHeight - 1);
  if (m_pInput) {
    right = std::max(right, m_pInput->m_iX + m_pInput->m_iWidth - 1);
    bottom = std::max(bottom, m_pInput->m_iY + kInputLineHeight - 1);
  }
  m_iRight = right;
  m_iBottom = bottom;
}

// Each pointer is nulled as it goes, because this runs twice in a row when the list releases a
// window and then deletes it.
void BCOne2OneTalkPanel::Release() {
  // The pictures are the list's.
  m_pBackground = nullptr;
  m_pThumb = nullptr;
  delete m_pInput;
  m_pInput = nullptr;
  m_bFocus = 0;
  BCPanel::Release();
}

void BCOne2OneTalkPanel::SetFocus() {
  if (m_pInput) m_bFocus = 1;
}

void BCOne2OneTalkPanel::ClearFocus() { m_bFocus = 0; }

// The flag alone is not enough: callers use m_pInput without a test of their own once this answers
// 1.
int BCOne2OneTalkPanel::HasFocus() const { return m_pInput && m_bFocus ? 1 : 0; }

int BCOne2OneTalkPanel::HitTest(int x, int y) { return IsPointInRect(m_iLeft, m_iTop, m_iRight, m_iBottom, x, y); }

// -- Keyboard

int BCOne2OneTalkPanel::OnChar(int character) {
  if (!HasFocus()) return 0;
  m_pInput->OnChar(character);
  return 1;
}

int BCOne2OneTalkPanel::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!HasFocus()) return 0;
  m_pInput->OnImeComposition(window, wParam, lParam);
  return 1;
}

int BCOne2OneTalkPanel::OnKeyDown(int virtualKey) {
  if (!HasFocus()) return 0;
  // Every key is the line's while it has the focus; editing reaches it as
  // characters, so only Enter acts here.
  if (virtualKey == kEnterKey) {
    // The callback reads the line's text, so clearing comes second. Its answer is not used: the
    // line is emptied even when nothing was sent.
    m_pInput->InvokeEnterCallback();
    m_pInput->Clear();
  }
  return 1;
}

int OnTalkEnter(const char* text, TextInputMgr* box) {
  // Gives null for a null box and for an input line of another kind, which has no owner to read.
  auto* line = dynamic_cast<TalkInputLine*>(box);
  if (text == nullptr || text[0] == 0 || line == nullptr || line->m_pOwner == nullptr) return 0;
  // Whisper windows take no chat commands.
  if (text[0] == '/') return 1;
  uint8_t packet[PACKET_BUFFER_SIZE];
  // A packet that cannot be built is dropped silently, and the answer is still 1.
  if (MakeChatPacket(text, TALK_CHAT_TYPE, line->m_pOwner->m_szName, packet, 0)) SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

// -- Received lines

void BCOne2OneTalkPanel::AddLine(const char* text) {
  // Builds one row at a time. used is the length already accepted; each character is first added
  // on trial, the row is measured, and only then does used move on. If every character were 8
  // pixels wide, 40 would make 320 and stay, while the 41st would make 328, reach the limit of 324
  // and open the next row.
  char row[TALK_LINE_BUFFER] = {};
  int used = 0;
  int rows = 0;
  const char* p = text ? text : "";
  while (*p) {
    const uint8_t c = uint8_t(*p);
    int step = 1;
    if (PlatIsLeadByte(c)) {
      if (p[1] == 0) break;  // a lead byte without its trail shows nothing
      // Both bytes of such a character move together, so a row never ends in the middle of one.
      step = 2;
    } else if ((c >= 1 && c <= 31) || c == 127) {
      // Control characters are dropped without ending the row, so a line break in the text joins
      // its two sides.
      ++p;
      continue;
    }
    // A full buffer ends the row as a wide one would.
    bool full = used + step > TALK_LINE_BUFFER - 1;
    // 109 bytes of text and the closing zero fit. With 108 used, a one-byte character still goes
    // in, but a two-byte one ends the row.
    if (!full) {
      std::memcpy(row + used, p, size_t(step));
      row[used + step] = 0;
      // A character alone on its row stays there, however wide.
      if (used == 0 || RowWidth(row) < TALK_WRAP_WIDTH) {
        used += step;
        p += step;
        continue;
      }
      // Takes the trial character off again. p has not moved, so the same character is tried first
      // on the next row.
      row[used] = 0;
      full = true;
    }
    m_pane.AddLine(row, TALK_LINE_COLOUR, 0, nullptr, 0, nullptr, nullptr);
    used = 0;
    row[0] = 0;
    // The rest of a very long text is dropped once 30 rows have been added.
    if (++rows >= TALK_ROWS_MAX) return;
  }
  // Runs whatever is left in the row, so a null or empty text, or one of control characters alone,
  // adds one blank row.
  m_pane.AddLine(row, TALK_LINE_COLOUR, 0, nullptr, 0, nullptr, nullptr);
}

// -- The close notice

int BCOne2OneTalkPanel::SendCloseNotice() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr) return 0;
  // The body is 8 bytes left at zero, the player's name from 8 and the partner's from 25, each in
  // a 17-byte field: 8 + 17 + 17 = 42. OnTalkWindowGone reads an arriving message of this id the
  // same way, skipping 8 bytes to reach the first name.
  uint8_t body[TALK_CLOSE_BODY_SIZE] = {};
  SafeCopyDbcs(reinterpret_cast<char*>(body + 8), me->GetNickName(), TALK_NAME_MAX);
  SafeCopyDbcs(reinterpret_cast<char*>(body + 25), m_szName, TALK_NAME_MAX);
  uint8_t packet[PACKET_BUFFER_SIZE];
  CCoder out;
  out.AttachWriter(packet);
  out.PutBytes(body, sizeof body);
  if (!out.SetHeader(MSG_TALK_WINDOW_GONE) || out.m_bOverflow) return 0;
  SendGameMsg(packet, SEND_ORIGIN_OTHER);
  return 1;
}

// -- Scrolling

void BCOne2OneTalkPanel::ScrollPaneUp() { m_pane.ScrollUp(); }

void BCOne2OneTalkPanel::ScrollPaneDown() {
  // When all lines fit there is nothing to scroll to, so the pane is left alone.
  if (m_pane.m_iCount > m_pane.m_iRows) m_pane.ScrollTo(m_pane.m_iFirst + 1);
}

int BCOne2OneTalkPanel::ThumbOffset() { return m_pane.GetThumbOffset(); }

int BCOne2OneTalkPanel::IsOnThumb(int x, int y) {
  const int offset = ThumbOffset();
  if (offset == -1) return 0;
  // The area starts 2 pixels left of and above the thumb and ends on its last column and row.
  // Across the window that is 348 to 365 for a thumb at 350 that is 16 wide.
  const int left = m_iLeft + m_iThumbX - 2, top = m_iTop + m_iTrackTop + offset - 2;
  return IsPointInRect(left, top, left + m_iThumbWidth + 1, top + m_iThumbHeight + 1, x, y);
}

int32_t OnTalkCloseButton(intptr_t a, intptr_t b, BCButton* button) { return OnTalkWindowClose(a, b, OwnerOf(button)); }

int32_t OnTalkScrollUpButton(intptr_t, intptr_t, BCButton* button) {
  BCOne2OneTalkPanel* window = OwnerOf(button);
  if (window == nullptr) return 0;
  window->ScrollPaneUp();
  return 1;
}

int32_t OnTalkScrollDownButton(intptr_t, intptr_t, BCButton* button) {
  BCOne2OneTalkPanel* window = OwnerOf(button);
  if (window == nullptr) return 0;
  window->ScrollPaneDown();
  return 1;
}

// -- Mouse

int BCOne2OneTalkPanel::OnLButtonDown(int x, int y) {
  // The thumb comes first and ends the press, so neither the strip nor a button sees it.
  if (IsOnThumb(x, y)) {
    m_bThumbDragging = 1;
    return 1;
  }
  if (IsPointInRect(m_iLeft + m_iStripLeft, m_iTop + m_iStripTop, m_iLeft + m_iStripRight, m_iTop + m_iStripBottom, x,
                    y)) {
    // This only arms the drag; OnMouseMove does the moving, measured from the point stored here.
    // The strip ends at column 326 and the buttons start at 349, so one press cannot do both.
    m_bMoving = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnLButtonDown(x, y);
  return 1;
}

int BCOne2OneTalkPanel::OnLButtonUp(int x, int y) {
  // Both drags end wherever the button is let go, even outside the window, and before a button can
  // return early.
  m_bThumbDragging = 0;
  m_bMoving = 0;
  // The 1 tells the list that the release is used up, so it leaves the focus alone.
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i] && m_apButtons[i]->OnLButtonUp(x, y)) return 1;
  return 0;
}

int BCOne2OneTalkPanel::OnRButtonUp(int x, int y) {
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnRButtonUp(x, y);
  return 1;
}

int BCOne2OneTalkPanel::OnRButtonDown(int x, int y) {
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnRButtonDown(x, y);
  return 1;
}

int BCOne2OneTalkPanel::OnMouseMove(int x, int y) {
  if (m_bThumbDragging) {
    const int top = m_iTop + m_iTrackTop;
    // The pointer may leave the track during a drag; it then counts as being at the nearer end, so
    // d runs from 0 to 181.
    const int d = std::clamp(y, top, top + m_iTrackLength - 1) - top;
    const int span = m_pane.m_iCount - m_pane.m_iRows;
    m_pane.ScrollTo(int(double(span) * double(d) / double(m_iTrackLength - 1) + 0.49));
  }
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) m_apButtons[i]->OnMouseMove(x, y);
  // The live button state is asked too, so a window whose release never arrived does not trail the
  // pointer.
  if ((g_dwMouseButtons & MOUSE_BUTTON_LEFT) && m_bMoving) {
    MoveBy(x - m_iLastX, y - m_iLastY);
    m_iLastX = x;
    m_iLastY = y;
  }
  return 1;
}

void BCOne2OneTalkPanel::MoveBy(int dx, int dy) {
  // Runs first because it changes m_iLeft and m_iTop, which the pane's origin below is taken from.
  MoveWithButtons(dx, dy);
  if (m_pInput) m_pInput->SetPosition(m_pInput->m_iX + dx, m_pInput->m_iY + dy);
  m_pane.SetOrigin(m_iLeft, m_iTop);
}

// -- Drawing

void BCOne2OneTalkPanel::Draw() {
  if (m_pInput) {
    if (m_pInput->m_bActive && m_bFocus) {
      const uint32_t now = timeGetTime();
      // Blinking has no timer and advances only as the window is drawn. The unsigned difference
      // stays right when the millisecond clock wraps around to 0.
      if (now - m_dwCaretTime >= TALK_CARET_PERIOD_MS) {
        m_bCaretOn = !m_bCaretOn;
        m_dwCaretTime = now;
      }
      m_pInput->m_bCaretBlink = uint8_t(m_bCaretOn);
    } else {
      m_pInput->m_bCaretBlink = 0;
    }
  }
  // Drawn first, as everything after it lies on top.
  DrawBlended(m_pBackground, m_iLeft, m_iTop);
  for (int i = 0; i < TALK_BUTTON_COUNT; ++i)
    if (m_apButtons[i]) m_apButtons[i]->Draw();
  if (BCDxFont* font = g_pDxFonts[TALK_DX_FONT])
    font->DrawText(m_iLeft + TALK_NAME_X, m_iTop + TALK_NAME_Y, TALK_NAME_COLOUR, m_szName, DX_FONT_STYLE_PLAIN);
  m_pane.Draw(0);
  if (m_pInput) {
    // Only the focused line shows what the input method is composing.
    m_pInput->m_bShowComposition = m_bFocus;
    m_pInput->Draw(1);
  }
  const int offset = ThumbOffset();
  // An offset of -1 means that every line fits, and then no thumb is shown.
  if (m_pThumb && offset != -1)
    m_pThumb->Draw(float(m_iLeft + m_iThumbX), float(m_iTop + m_iTrackTop + offset), 0, 1.0f, 1.0f);
}
