/*
 * Edits a null-terminated byte buffer in place and keeps caret, length, selection and item links
 * in step with it. Typed, pasted and input-method characters pass the same character rules and a
 * room check before they are written at the caret. Selection, caret and mouse hits are measured
 * from the first visible byte, which the editing methods do not refresh, so callers run
 * UpdateVisibleRange after a change. Korean composition keeps one provisional character at the
 * caret: past the counted length at the end of the text, inside it elsewhere.
 */
#include "ui/text_input_mgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/state/app_globals.h"
#include "core/text/number_text.h"
#include "core/text/split_br_text.h"
#include "core/text/text_list.h"
#include "engine/image/image.h"
#include "engine/sound/sound_mgr.h"
#include "net/chat_msg_queue.h"
#include "objects/vo_def_mgr.h"
#include "objects/vo_object_def.h"
#include "platform/text/code_page.h"
#include "platform/window/clipboard.h"
#include "platform/window/ime.h"
#include "rules/play_control_state.h"
#include "ui/ime_mgr.h"
#include "ui/ui_text_draw.h"
#include "uimgr/hud/money_text.h"

int g_iTypingSound = -1;

namespace {
// The edition whose composition box sits below the line and whose input
// method trims a composition to what fits.
constexpr int NATION_CINDER_VALE = 2;
constexpr int NATION_KOREAN = 0;
// Most bytes measured for the caret offset.
constexpr int CARET_MEASURE_LIMIT = 2048;

// Reads two bytes, so callers first make sure that a lead byte has another byte behind it.
bool IsFullWidthSpace(const char* p) { return (unsigned char)p[0] == 0x81 && (unsigned char)p[1] == 0x40; }

// The part of an item name before its first line break.
std::string FirstNameLine(const char* name) {
  if (!name) return std::string();
  char lines[SPLIT_BR_MAX_LINES][SPLIT_BR_LINE_SIZE] = {};
  SplitBrText(name, lines);
  return lines[0];
}
}  // namespace

TextInputMgr::TextInputMgr(int maxLength, int x, int y, BCTextureFont* textureFont, BCDxFont* dxFont,
                           TextInputEnterFn enterCallback)
    : m_iMaxLength(std::max(maxLength, 0)),
      m_iX(x),
      m_iY(y),
      m_pTextureFont(textureFont),
      m_pDxFont(dxFont),
      m_pfnEnter(enterCallback) {
  // The extra byte holds the terminator, and the trailing () zeroes the buffer, so a new field is
  // a valid empty string even with a maximum of 0.
  m_pszText = new char[size_t(m_iMaxLength) + 1]();
}

TextInputMgr::~TextInputMgr() {
  FreeLinks();
  delete[] m_pszText;
}

// ---- contents

void TextInputMgr::SetText(const char* text) {
  if (!text) text = "";
  int n = int(std::strlen(text));
  int kept = n;
  // A text of exactly the maximum is kept whole. With a maximum of 10, twelve single bytes are cut
  // to 9; if a double-byte character starts at byte 8, it would reach 10, so only 8 bytes stay.
  if (n > m_iMaxLength) {
    // Cut to maximum - 1 bytes, never inside a double-byte character.
    int limit = std::max(m_iMaxLength - 1, 0);
    kept = 0;
    while (kept < n) {
      int step = (PlatIsLeadByte((unsigned char)text[kept]) && kept + 1 < n) ? 2 : 1;
      if (kept + step > limit) break;
      kept += step;
    }
  }
  std::memcpy(m_pszText, text, size_t(kept));
  m_pszText[kept] = 0;
  m_iCaret = m_iLength = kept;
  DropLinksOutsideText();
}

void TextInputMgr::SetPosition(int x, int y) {
  m_iX = x;
  m_iY = y;
}

void TextInputMgr::Clear() {
  m_pszText[0] = 0;
  m_iCaret = m_iLength = 0;
  m_iFirstVisible = m_iLastVisible = 0;
  m_iSelStart = m_iSelEnd = -1;
  m_bMouseSelecting = 0;
  FreeLinks();
}

void TextInputMgr::Submit() {
  // The callback gets the live buffer, which Clear empties right afterwards, so it must copy what
  // it wants to keep. It must not delete the field either, because Submit still writes to it.
  if (m_pfnEnter) m_pfnEnter(m_pszText, this);
  Clear();
  m_bActive = 0;
}

// Unlike Submit, this leaves the text and the active state alone; without a callback the result is
// 0.
int TextInputMgr::InvokeEnterCallback() { return m_pfnEnter ? m_pfnEnter(m_pszText, this) : 0; }

void TextInputMgr::ExpandMaxLength() {
  if (m_bExpanded) return;
  // The new buffer is allocated before the old one is freed, so a failed allocation leaves the
  // field as it was. A maximum of 60 becomes 300, plus the end byte.
  char* bigger = new char[size_t(m_iMaxLength) * 5 + 1]();
  delete[] m_pszText;
  m_pszText = bigger;
  m_iMaxLength *= 5;
  m_bExpanded = 1;
  Clear();
}

// ---- editing

int TextInputMgr::AcceptsChar(int code) {
  uint16_t c = uint16_t(code);
  if (m_bNumberField || m_bDigitsField) {
    if (c < '0' || c > '9') return 0;
    // A leading zero is refused only in a number field; a digits field takes "007" as typed.
    if (m_bNumberField && c == '0' && m_iCaret == 0) return 0;
    return 1;
  }
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return 1;
  if (c == ' ') return IsNoSpaceField() ? 0 : 1;
  if (c >= 33 && c <= 47) return 1;
  // Backspace (8) and tab (9) fall in this range. OnChar relies on their refusal to reach its own
  // handling of them.
  if ((c >= 1 && c <= 12) || (c >= 14 && c <= 29)) return 0;
  if (c == 13) return m_bEnterAllowed ? 1 : 0;
  return 1;
}

// Goes by the terminator and not by m_iLength, so it can also size a provisional character that
// stands past the counted length. A lead byte in last place counts as 1, which keeps walks from
// stepping over the end byte.
int TextInputMgr::CharSizeAt(int pos) const {
  int end = int(std::strlen(m_pszText));
  if (pos < 0 || pos >= end) return 0;
  return (PlatIsLeadByte((unsigned char)m_pszText[pos]) && pos + 1 < end) ? 2 : 1;
}

// Walks from the start because a trail byte can have the same value as a lead byte, so looking one
// byte back cannot tell where a character begins. pos must lie on a character boundary; 0 gives 0.
int TextInputMgr::CharSizeBefore(int pos) const {
  int i = 0, last = 0;
  while (i < pos) {
    last = (PlatIsLeadByte((unsigned char)m_pszText[i]) && i + 1 < pos) ? 2 : 1;
    i += last;
  }
  return last;
}

void TextInputMgr::OpenGap(int size) {
  // Callers have already checked that m_iLength + size fits the maximum. They also write the new
  // bytes and advance caret and length themselves.
  int end = int(std::strlen(m_pszText));
  // A provisional character past the length (composing at the end) gives
  // way, so the buffer never holds more than the maximum.
  if (end + size > m_iMaxLength) {
    m_pszText[m_iLength] = 0;
    end = m_iLength;
  }
  // The extra byte carries the terminator along: in "abcd" with the caret at 1 and size 2, "bcd"
  // and its end byte move from 1 to 3.
  std::memmove(m_pszText + m_iCaret + size, m_pszText + m_iCaret, size_t(end - m_iCaret) + 1);
}

void TextInputMgr::CloseGap(int pos, int size) {
  int end = int(std::strlen(m_pszText));
  // A size reaching past the end is cut to what is there. Length and caret are left for the caller
  // to correct.
  if (pos + size > end) size = end - pos;
  if (size <= 0) return;
  std::memmove(m_pszText + pos, m_pszText + pos + size, size_t(end - pos - size) + 1);
}

void TextInputMgr::PlayTypingSound() {
  if (m_bPassword || m_bIdField) PlayUISound(g_iTypingSound);
}

int TextInputMgr::OnChar(int code) {
  // This path stores one byte at a time, so a lead byte is turned away; otherwise half a character
  // would enter the text.
  if (!m_bActive || PlatIsLeadByte((unsigned char)code)) return 0;
  if (AcceptsChar(code)) {
    // The selection goes first, so a full field can still take a character that replaces selected
    // text.
    if (HasSelection()) DeleteSelection();
    if (m_iLength >= m_iMaxLength) return 1;
    // Has to run before the caret moves, since links are judged against the old caret position.
    AdjustItemLinks(1);
    OpenGap(1);
    m_pszText[m_iCaret] = char(code);
    ++m_iCaret;
    ++m_iLength;
  } else if (code == 8) {
    if (HasSelection()) {
      DeleteSelection();
    } else if (m_iCaret > 0) {
      int size = CharSizeBefore(m_iCaret);
      // The caret still stands behind the character here; AdjustItemLinks adds the negative size
      // to find the character's first byte.
      AdjustItemLinks(-size);
      CloseGap(m_iCaret - size, size);
      m_iCaret = std::max(m_iCaret - size, 0);
      m_iLength = std::max(m_iLength - size, 0);
    }
  } else if (code != 9) {
    // Other refused codes end here silently. Tab goes on to the typing sound but changes nothing.
    return 1;
  }
  PlayTypingSound();
  return 1;
}

void TextInputMgr::InsertText(const char* text) {
  if (!m_bActive || !text) return;
  for (const char* p = text; *p;) {
    int size = 1;
    if (PlatIsLeadByte((unsigned char)*p)) {
      if (!p[1]) break;  // a lead byte without its trail byte ends the paste
      size = 2;
      if (m_iMaxLength - m_iLength < 2) break;
      // In a field without spaces a full-width space is skipped and the paste goes on, whereas an
      // ordinary space is refused by AcceptsChar and ends it: "ab cd" leaves "ab".
      if (IsNoSpaceField() && IsFullWidthSpace(p)) {
        p += 2;
        continue;
      }
    } else if (!AcceptsChar((unsigned char)*p) || m_iMaxLength - m_iLength < 1) {
      break;
    }
    // With the caret at the end, no link within the text can contain or follow it, so the walk is
    // spared.
    if (m_iCaret < m_iLength) AdjustItemLinks(size);
    OpenGap(size);
    std::memcpy(m_pszText + m_iCaret, p, size_t(size));
    m_iCaret += size;
    m_iLength += size;
    p += size;
  }
}

void TextInputMgr::DeleteAtCaret() {
  if (HasSelection()) {
    DeleteSelection();
    return;
  }
  if (m_iCaret >= m_iLength) return;
  int size = CharSizeAt(m_iCaret);
  int depth = 0;
  for (TextItemLink* link = m_pLinks; link && depth < TEXT_INPUT_LINK_WALK; ++depth) {
    // Saved first because RemoveLink deletes the node.
    TextItemLink* next = link->pNext;
    // Here the character lies after the caret, so the caret itself is its first byte. For a link
    // at 5..9, a single-byte delete at 2 moves it to 4..8, one at 5 or 9 drops it, and one at 10
    // leaves it alone.
    if (link->iFirst <= m_iCaret && m_iCaret <= link->iLast) {
      RemoveLink(link);
    } else if (link->iFirst > m_iCaret) {
      link->iFirst -= size;
      link->iLast -= size;
    }
    link = next;
  }
  CloseGap(m_iCaret, size);
  m_iLength -= size;
}

void TextInputMgr::MoveCaretLeft() {
  if (m_iCaret > 0) m_iCaret = std::max(m_iCaret - CharSizeBefore(m_iCaret), 0);
}

void TextInputMgr::MoveCaretRight() {
  if (m_iCaret < m_iLength) m_iCaret = std::min(m_iCaret + std::max(CharSizeAt(m_iCaret), 1), m_iLength);
}

// Equal ends, as after a click without a drag, count as no selection.
int TextInputMgr::HasSelection() const { return (m_iSelStart != -1 && m_iSelStart != m_iSelEnd) ? 1 : 0; }

void TextInputMgr::DeleteSelection() {
  // The ends may be stored in either order and the text may have shrunk since they were set, so
  // they are sorted and clamped before bytes are moved.
  int lo = std::clamp(std::min(m_iSelStart, m_iSelEnd), 0, m_iLength);
  int hi = std::clamp(std::max(m_iSelStart, m_iSelEnd), 0, m_iLength);
  CloseGap(lo, hi - lo);
  m_iLength -= hi - lo;
  m_iCaret = lo;
  m_iSelStart = m_iSelEnd = -1;
  DropLinksOutsideText();
}

// ---- mouse selection

void TextInputMgr::BeginMouseSelect(int active, int x, int) {
  m_bActive = uint8_t(active ? 1 : 0);
  // Deactivating stops here and leaves caret and selection as they were.
  if (!active) return;
  m_iCaret = CharIndexAt(x);
  m_bMouseSelecting = 1;
  // Both ends start at the click, so HasSelection stays 0 until a drag moves one of them.
  m_iSelStart = m_iSelEnd = m_iCaret;
}

int TextInputMgr::DragSelect(int x, int) {
  // A move counts only after BeginMouseSelect and while the left button is held. EndMouseSelect
  // leaves out the button test because it closes the selection itself.
  if (!m_bMouseSelecting || !(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) return 0;
  m_iCaret = CharIndexAt(x);
  if (m_iCaret > m_iSelStart)
    m_iSelEnd = m_iCaret;
  else
    m_iSelStart = m_iCaret;
  return 1;
}

int TextInputMgr::EndMouseSelect(int x, int) {
  if (!m_bMouseSelecting) return 0;
  m_iCaret = CharIndexAt(x);
  if (m_iCaret > m_iSelStart)
    m_iSelEnd = m_iCaret;
  else
    m_iSelStart = m_iCaret;
  m_bMouseSelecting = 0;
  return 1;
}

void TextInputMgr::CopySelectionToClipboard() {
  // A password never leaves its field.
  if (m_bPassword || !HasSelection()) return;
  int lo = std::clamp(std::min(m_iSelStart, m_iSelEnd), 0, m_iLength);
  int hi = std::clamp(std::max(m_iSelStart, m_iSelEnd), 0, m_iLength);
  // A copy is needed because the selected part has no end byte of its own in the buffer.
  std::string selected(m_pszText + lo, size_t(hi - lo));
  CopyTextToClipboard(selected.c_str());
}

// ---- display

int TextInputMgr::MeasureWidth(const char* text, int count, int* height) const {
  // The texture font is passed only when there is no DX font, so one font decides the width.
  return UiTextWidthN(m_pDxFont, m_pDxFont ? nullptr : m_pTextureFont, text, count, height);
}

// Drops whole characters from the front until the rest up to end fits the width. With a width of
// 100 and characters 10 wide, end 15 gives 5; if not even the last character fits, the result is
// end and the tail is empty.
int TextInputMgr::FirstFittingTail(int end) const {
  for (int p = 0; p < end;) {
    if (MeasureWidth(m_pszText + p, end - p) <= m_iWidth) return p;
    p += std::max(CharSizeAt(p), 1);
  }
  return end;
}

// Moves the visible window only as far as the caret demands. Take a width of 100 and 30
// single-byte characters 10 wide: a caret at 30 shows 20..30, moving it to 12 shows 12..22, and
// moving it on to 25 shows 15..25. A field that does not scroll, or whose text fits, shows
// everything.
int TextInputMgr::UpdateVisibleRange() {
  auto lastFitting = [this](int from) {
    int q = from;
    while (q < m_iLength) {
      int next = q + std::max(CharSizeAt(q), 1);
      if (MeasureWidth(m_pszText + from, next - from) > m_iWidth) break;
      q = next;
    }
    return q;
  };
  if (!m_bScroll || MeasureWidth(m_pszText, m_iLength) <= m_iWidth) {
    m_iFirstVisible = 0;
    m_iLastVisible = m_iLength;
  } else if (m_iCaret >= m_iLength) {
    m_iFirstVisible = FirstFittingTail(m_iLength);
    m_iLastVisible = m_iLength;
  } else if (m_iCaret < m_iFirstVisible) {
    m_iFirstVisible = m_iCaret;
    m_iLastVisible = lastFitting(m_iFirstVisible);
  } else if (m_iCaret > m_iLastVisible) {
    m_iLastVisible = m_iCaret;
    m_iFirstVisible = FirstFittingTail(m_iCaret);
  } else {
    // The caret is inside the window, but an edit may have changed the widths, so the right edge
    // is measured again from the same first byte.
    if (m_iLastVisible < m_iLength) m_iLastVisible = lastFitting(m_iFirstVisible);
    // Once the window reaches the end of the text it is aligned to that end, so no room is left
    // unused. If the window is 12..22 and the text shrinks to 20 characters, it becomes 10..20.
    if (m_iLastVisible >= m_iLength) {
      m_iFirstVisible = FirstFittingTail(m_iLength);
      m_iLastVisible = m_iLength;
    }
  }
  return m_iFirstVisible;
}

int TextInputMgr::CharIndexAt(int x) {
  int first = std::clamp(m_iFirstVisible, 0, m_iLength);
  if (x < m_iX) return first;
  for (int pos = first; pos < m_iLength;) {
    int size = std::max(CharSizeAt(pos), 1);
    int before = MeasureWidth(m_pszText + first, pos - first);
    int after = MeasureWidth(m_pszText + first, pos + size - first);
    // The nearer edge of the character wins. With the field at x 50 and characters 10 wide, x 63
    // lies left of the second character's middle at 65 and gives 1, while x 66 gives 2.
    if (x < m_iX + after) return (x < m_iX + (before + after) / 2) ? pos : pos + size;
    pos += size;
  }
  return m_iLength;
}

int TextInputMgr::GetCaretOffsetX() {
  // A caret left of the window pulls the start down to itself, so its offset is 0 and not
  // negative.
  int first = std::clamp(m_iFirstVisible, 0, m_iCaret);
  if (m_iCaret - first > CARET_MEASURE_LIMIT) return 0;
  return MeasureWidth(m_pszText + first, m_iCaret - first);
}

void TextInputMgr::VisibleText(char* out, int outSize) const {
  std::string s;
  if (m_bPassword) {
    // Above the limit the number of stars no longer tells how long the password is. The terminator
    // is used for the count, so a provisional character gets a star too.
    s.assign(size_t(std::min(int(std::strlen(m_pszText)), TEXT_INPUT_PASSWORD_STARS)), '*');
  } else if (m_bNumberField) {
    if (m_pszText[0]) {
      char grouped[256];
      // strtoll stops at the largest 64-bit value, so a longer run of digits shows that value.
      FormatNumberWithCommas(grouped, std::strtoll(m_pszText, nullptr, 10));
      s = grouped;
    }
  } else {
    int from = 0;
    // The drawn part is worked out from the end of the text and does not depend on the caret or on
    // m_iFirstVisible.
    if (m_bScroll && MeasureWidth(m_pszText, int(std::strlen(m_pszText))) > m_iWidth)
      from = FirstFittingTail(int(std::strlen(m_pszText)));
    s = m_pszText + from;
  }
  std::snprintf(out, size_t(outSize), "%s", s.c_str());
}

void TextInputMgr::Draw(int compositionCheck) {
  if (!m_bActive) return;
  // Exactly one of the two font pointers is passed on and the other is null, as m_bUseDxFont
  // decides.
  BCDxFont* dx = m_bUseDxFont ? m_pDxFont : nullptr;
  BCTextureFont* tf = m_bUseDxFont ? nullptr : m_pTextureFont;
  // A number field draws as money, in the amount's colour, with the caret.
  if (m_bNumberField) {
    if (m_pszText[0])
      DrawMoneyText(tf, float(m_iX), float(m_iY), std::strtoll(m_pszText, nullptr, 10), m_bCaretBlink, dx);
    else if (m_bCaretBlink)
      UiDrawText(dx, tf, m_iX, m_iY, m_dwColor, "_");
    return;
  }
  std::string shown(size_t(m_iMaxLength) + 64, '\0');
  VisibleText(shown.data(), int(shown.size()));
  // Cuts off the unused zero bytes; without this the caret "_" would be appended behind them and
  // never be seen.
  shown.resize(std::strlen(shown.c_str()));
  std::string withCaret = m_bCaretBlink ? shown + "_" : shown;
  if (!withCaret.empty()) UiDrawText(dx, tf, m_iX, m_iY, m_dwColor, withCaret.c_str());
  if (m_bPassword || m_bNumberField) return;
  if (m_bIdField || (compositionCheck && !m_bShowComposition)) return;
  int lineHeight = 0;
  // An empty field measures "A" just to get a line height; its width is put back to 0 on the next
  // line.
  int textWidth = UiTextWidth(dx, tf, shown.empty() ? "A" : shown.c_str(), &lineHeight);
  if (shown.empty()) textWidth = 0;
  int offset = 0;
  g_bcImeMgr.DrawComposition(nullptr, m_iX + textWidth, m_iY, tf, &offset, dx);
  // In the first case the candidates go one line lower and the composition's offset is handed on;
  // otherwise the offset is added to x and the list stands 15 above the line.
  if (g_iNationCode == NATION_CINDER_VALE)
    g_bcImeMgr.DrawCandidates(nullptr, m_iX + textWidth, m_iY + lineHeight, tf, 1, offset, dx);
  else
    g_bcImeMgr.DrawCandidates(nullptr, m_iX + textWidth + offset, m_iY - 15, tf, 0, 0, dx);
}

void TextInputMgr::DrawSelection() {
  if (!HasSelection()) return;
  int first = std::clamp(m_iFirstVisible, 0, m_iLength);
  // Clamping to the first visible byte keeps the part scrolled out on the left from being painted
  // before the field.
  int lo = std::clamp(std::min(m_iSelStart, m_iSelEnd), first, m_iLength);
  int hi = std::clamp(std::max(m_iSelStart, m_iSelEnd), first, m_iLength);
  if (hi <= lo) return;
  int height = 0;
  int x0 = m_iX + MeasureWidth(m_pszText + first, lo - first);
  int width = MeasureWidth(m_pszText + lo, hi - lo, &height);
  // The bar covers the text already drawn there, so the selected part is drawn again in white on
  // top. This must therefore come after the field's normal text.
  DrawColorRect(float(x0), float(m_iY), float(width), float(height), 0xFF316AC5u, 0.0f);
  std::string selected(m_pszText + lo, size_t(hi - lo));
  UiDrawText(m_pDxFont, m_pDxFont ? nullptr : m_pTextureFont, x0, m_iY, 0xFFFFFFFFu, selected.c_str());
}

void TextInputMgr::DrawCaret() {
  int height = 0;
  // Gives the caret a height even when the field is empty.
  MeasureWidth("A", 1, &height);
  int x = m_iX + GetCaretOffsetX();
  // Composing does not advance the caret, so the character standing at it is the provisional one.
  if (g_iNationCode == NATION_KOREAN && g_bcImeMgr.m_bComposing && CharSizeAt(m_iCaret) == 2) {
    // The syllable being composed shows inverted.
    std::string syllable(m_pszText + m_iCaret, 2);
    int width = MeasureWidth(syllable.c_str(), 2, &height);
    DrawColorRect(float(x), float(m_iY), float(width), float(height), m_dwColor, 1.0f);
    BCDxFont* dx = m_bUseDxFont ? m_pDxFont : nullptr;
    UiDrawText(dx, dx ? nullptr : m_pTextureFont, x, m_iY, 0xFF000000u, syllable.c_str());
  } else {
    DrawColorRect(float(x), float(m_iY), 2.0f, float(height), m_dwColor, 1.0f);
  }
  g_bcImeMgr.SetCaretRect(x, m_iY, 2, height);
}

void TextInputMgr::DrawImeAt(int x, int y, int lineHeight) {
  int offset = 0;
  g_bcImeMgr.DrawComposition(nullptr, x, y, m_pTextureFont, &offset, m_pDxFont);
  if (g_iNationCode == NATION_CINDER_VALE)
    g_bcImeMgr.DrawCandidates(nullptr, x, y + lineHeight, m_pTextureFont, 1, offset, m_pDxFont);
  else
    g_bcImeMgr.DrawCandidates(nullptr, x + offset, y - 15, m_pTextureFont, 0, 0, m_pDxFont);
}

// ---- input method

int TextInputMgr::OnImeComposition(HWND window, WPARAM, LPARAM lParam) {
  if (!m_bActive || !window) return 0;
  uint32_t flags = uint32_t(lParam);
  char buffer[TEXT_INPUT_IME_READ_BYTES + 1];
  // One message may carry several flags, so each is tested by itself. The result comes before the
  // new composition, which then starts behind the committed text.
  if (flags & GCS_RESULTSTR) {
    // A negative error code is clamped to 0, and the buffer has one byte more than is read, for
    // the terminator.
    int n = std::clamp(PlatImeGetCompositionString(window, GCS_RESULTSTR, buffer, TEXT_INPUT_IME_READ_BYTES), 0,
                       TEXT_INPUT_IME_READ_BYTES);
    buffer[n] = 0;
    // An empty result is not passed on, because InsertImeChars takes a count of 0 as an order to
    // drop the provisional character.
    if (n > 0) {
      InsertImeChars(n, buffer, GCS_RESULTSTR);
      g_bcImeMgr.ClearComposition();
    }
  }
  if (flags & GCS_COMPSTR) {
    PlayTypingSound();
    int n = std::clamp(PlatImeGetCompositionString(window, GCS_COMPSTR, buffer, TEXT_INPUT_IME_READ_BYTES), 0,
                       TEXT_INPUT_IME_READ_BYTES);
    buffer[n] = 0;
    // How many of its bytes the field would take, up to the first refusal.
    int free = m_iMaxLength - m_iLength;
    int taken = 0;
    // Only counts and inserts nothing: with 5 bytes free, three double-byte characters give 4,
    // since the third would need 2 and finds 1.
    for (int i = 0; i < n;) {
      if (PlatIsLeadByte((unsigned char)buffer[i]) && i + 1 < n) {
        if (IsNoSpaceField() && IsFullWidthSpace(buffer + i)) {
          i += 2;
          continue;
        }
        if (free < 2) break;
        free -= 2;
        taken += 2;
        i += 2;
      } else {
        if (!AcceptsChar((unsigned char)buffer[i]) || free < 1) break;
        free -= 1;
        taken += 1;
        i += 1;
      }
    }
    if (g_iNationCode == NATION_CINDER_VALE) {
      // SDL cannot set a composition, so only the part shown is trimmed;
      // when nothing fits the system's composition is dropped.
      if (taken > 0)
        g_bcImeMgr.SetCompositionText(taken, buffer);
      else if (n > 0)
        g_bcImeMgr.CancelComposition();
      else
        g_bcImeMgr.SetCompositionText(0, buffer);
    } else if (taken > 0) {
      // Here the whole composition is shown as soon as part of it fits: of 6 bytes with room for
      // 5, the branch above passes 4 and this one 6.
      g_bcImeMgr.SetCompositionText(n, buffer);
    } else {
      g_bcImeMgr.SetCompositionText(0, buffer);
      if (n > 0 && g_iNationCode != NATION_KOREAN) g_bcImeMgr.CancelComposition();
    }
    // Korean composes inside the text; the others show the manager's box.
    if (g_bcImeMgr.m_bKorean) InsertImeChars(n, buffer, GCS_COMPSTR);
  }
  if (flags & GCS_CURSORPOS)
    g_bcImeMgr.m_iCompositionCursor = std::max(PlatImeGetCompositionString(window, GCS_CURSORPOS, nullptr, 0), 0);
  if (flags & GCS_COMPATTR) {
    // One byte is kept for the end.
    int n = std::clamp(PlatImeGetCompositionString(window, GCS_COMPATTR, g_bcImeMgr.m_abCompositionAttributes,
                                                   IME_ATTRIBUTE_BYTES - 1),
                       0, IME_ATTRIBUTE_BYTES - 1);
    g_bcImeMgr.m_abCompositionAttributes[n] = 0;
  }
  return 1;
}

// Result text moves caret and length forward. Composition text is written at the caret without
// moving it, so the next call replaces it; when one call brings several composing characters, the
// last one taken remains.
void TextInputMgr::InsertImeChars(int count, const char* bytes, uint32_t flags) {
  bool result = (flags & GCS_RESULTSTR) != 0;
  if (count <= 0 || !bytes) {
    if (HasSelection()) {
      DeleteSelection();
    } else if (m_bComposing) {
      // Only a provisional character is dropped; committed text stays.
      if (m_iCaret >= m_iLength) {
        // At the end the provisional character was never counted, so ending the string is enough.
        // In the middle it was counted, so the length has to shrink with it.
        m_pszText[m_iCaret] = 0;
      } else {
        int size = CharSizeAt(m_iCaret);
        CloseGap(m_iCaret, size);
        m_iLength -= size;
      }
    }
    m_bComposing = 0;
    return;
  }
  if (HasSelection()) DeleteSelection();
  for (int i = 0; i < count && bytes[i];) {
    const char* p = bytes + i;
    bool dbcs = PlatIsLeadByte((unsigned char)*p) && i + 1 < count && p[1];
    int size = dbcs ? 2 : 1;
    if (dbcs && IsNoSpaceField() && IsFullWidthSpace(p)) {
      i += 2;
      continue;
    }
    if (!dbcs && !AcceptsChar((unsigned char)*p)) break;
    // A provisional character counted in the length stands at the caret
    // while composing in the middle of the text; the new one replaces it.
    int counted = (m_bComposing && m_iCaret < m_iLength) ? CharSizeAt(m_iCaret) : 0;
    // The bytes of the character being replaced count as free. In a full field of 20, a 2-byte
    // provisional character can still give way to another of 2 bytes.
    if (m_iMaxLength - m_iLength + counted < size) break;
    if (m_iCaret >= m_iLength) {
      std::memcpy(m_pszText + m_iCaret, p, size_t(size));
      m_pszText[m_iCaret + size] = 0;
      // Until it is committed, the character stays past m_iLength, where the next one simply
      // overwrites it.
      if (result) {
        m_iCaret += size;
        m_iLength += size;
      }
    } else {
      // Only the difference in size is moved: a first 2-byte character shifts the tail by 2, while
      // one replacing another of 2 bytes shifts nothing.
      if (counted < size) {
        int end = int(std::strlen(m_pszText));
        int from = m_iCaret + counted;
        std::memmove(m_pszText + from + (size - counted), m_pszText + from, size_t(end - from) + 1);
      } else if (counted > size) {
        CloseGap(m_iCaret + size, counted - size);
      }
      std::memcpy(m_pszText + m_iCaret, p, size_t(size));
      m_iLength += size - counted;
      if (result) {
        // Links shift once, on commit and by the full size; a provisional character leaves them
        // alone.
        AdjustItemLinks(size);
        m_iCaret += size;
      }
    }
    // Cleared after a committed character, so the next one in the same result opens its own gap
    // and does not overwrite it.
    m_bComposing = result ? 0 : 1;
    i += size;
  }
}

// ---- item links

void TextInputMgr::RemoveLink(TextItemLink* link) {
  // The first link has no predecessor, so the list head has to move on in its place.
  if (link->pPrev)
    link->pPrev->pNext = link->pNext;
  else
    m_pLinks = link->pNext;
  if (link->pNext) link->pNext->pPrev = link->pPrev;
  delete link;
}

void TextInputMgr::FreeLinks() {
  while (m_pLinks) RemoveLink(m_pLinks);
}

void TextInputMgr::DropLinksOutsideText() {
  int depth = 0;
  for (TextItemLink* link = m_pLinks; link && depth < TEXT_INPUT_LINK_WALK; ++depth) {
    TextItemLink* next = link->pNext;
    // iLast is inclusive: at a length of 10 a link at 4..9 stays and one at 4..10 goes.
    if (link->iFirst < 0 || link->iLast >= m_iLength || link->iLast < link->iFirst) RemoveLink(link);
    link = next;
  }
}

void TextInputMgr::AdjustItemLinks(int delta) {
  int depth = 0;
  for (TextItemLink* link = m_pLinks; link && depth < TEXT_INPUT_LINK_WALK; ++depth) {
    TextItemLink* next = link->pNext;
    // A link whose text is broken is dropped, and one behind the change moves with its text. For a
    // link at 5..9, inserting one byte at 5 gives 6..10, at 7 drops it and at 10 leaves it; a
    // one-byte backspace from caret 5 gives 4..8 and from 10 drops it.
    bool inside;
    if (delta == 0)
      inside = link->iFirst <= m_iCaret && m_iCaret <= link->iLast;
    else if (delta < 0)
      inside = link->iFirst <= m_iCaret + delta && m_iCaret + delta <= link->iLast;
    else
      inside = link->iFirst < m_iCaret && link->iLast >= m_iCaret;
    if (inside) {
      RemoveLink(link);
    } else if (link->iFirst >= m_iCaret) {
      link->iFirst += delta;
      link->iLast += delta;
    }
    link = next;
  }
}

int TextInputMgr::GetLinkCount() const {
  int n = 0;
  for (TextItemLink* link = m_pLinks; link && n < TEXT_INPUT_LINK_WALK; link = link->pNext) ++n;
  return n;
}

int TextInputMgr::InsertItemLink(int itemDefId, int sourceKind, int slot) {
  BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(itemDefId));
  std::string text = "[" + FirstNameLine(def ? def->GetName() : nullptr) + "]";
  if (GetLinkCount() >= TEXT_INPUT_MAX_LINKS) {
    AddSystemChatMsg(g_bcTextList.GetText(TEXT_ID_TOO_MANY_LINKS));
    return 0;
  }
  // All or nothing: the whole bracketed name must fit, so a link does not cover a name cut short
  // by lack of room.
  if (m_iMaxLength - m_iLength < int(text.size())) {
    AddSystemChatMsg(g_bcTextList.GetText(TEXT_ID_NO_ROOM_FOR_LINK));
    return 0;
  }
  int before = m_iCaret;
  InsertText(text.c_str());
  // Created after the text is in, so the insertion shifts only the older links. "[Sword]" at caret
  // 4 moves the caret to 11 and gives the range 4..10.
  auto* link = new TextItemLink;
  link->iSourceKind = sourceKind;
  link->iSlot = slot;
  link->iDefId = itemDefId;
  link->iFirst = before;
  link->iLast = m_iCaret - 1;
  link->pNext = m_pLinks;
  if (m_pLinks) m_pLinks->pPrev = link;
  m_pLinks = link;
  return 1;
}

// Either pointer may be null, and the count is returned in both cases. outBytes needs room for 12
// bytes; the newest link comes first.
int TextInputMgr::GetItemLinks(uint8_t* outCount, uint8_t* outBytes) {
  DropLinksOutsideText();
  int n = 0;
  for (TextItemLink* link = m_pLinks; link && n < TEXT_INPUT_MAX_LINKS; link = link->pNext, ++n) {
    if (outBytes) {
      outBytes[n * 4 + 0] = uint8_t(link->iSourceKind);
      outBytes[n * 4 + 1] = uint8_t(link->iSlot);
      outBytes[n * 4 + 2] = uint8_t(link->iFirst);
      outBytes[n * 4 + 3] = uint8_t(link->iLast);
    }
  }
  if (outCount) *outCount = uint8_t(n);
  return n;
}

// Moves links wherever the caret is and drops none; a link pushed outside the text stays until the
// next DropLinksOutsideText.
int TextInputMgr::ShiftItemLinks(int delta) {
  int n = 0;
  for (TextItemLink* link = m_pLinks; link && n < TEXT_INPUT_LINK_WALK; link = link->pNext, ++n) {
    link->iFirst += delta;
    link->iLast += delta;
  }
  return n;
}
