/*
 * Keeps the composition state of the focused text field and draws the composition box. The code
 * page gives a layout, and UpdateState combines its language with the system's text input into
 * m_iImeState, which IsImeOn refreshes while enabled. A field reports its caret and calls Enable;
 * StartComposition, SetCompositionText and EndComposition then carry the string that
 * DrawComposition shows for languages other than Korean. The candidate entries stay empty, but the
 * flag of their window still counts in CanUseIme.
 */
#include "ui/ime_mgr.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/image/image.h"
#include "platform/system/clock.h"
#include "platform/text/code_page.h"
#include "platform/window/ime.h"
#include "ui/ui_text_draw.h"

BCImeMgr g_bcImeMgr;

namespace {
// Drops the sublanguage bits, so 0x0804 and 0x0404, simplified and traditional Chinese, both give
// 0x04.
int PrimaryLanguage(uint32_t layout) { return int(layout & 0x3FF); }
}  // namespace

uint32_t ImeLayoutForCodePage(int codePage) {
  uint32_t language = 0x0409;  // US English: no input method
  switch (codePage) {
    case CODE_PAGE_KOREAN: language = 0x0412; break;
    case CODE_PAGE_SIMPLIFIED_CHINESE: language = 0x0804; break;
    case CODE_PAGE_TRADITIONAL_CHINESE: language = 0x0404; break;
    case CODE_PAGE_JAPANESE: language = 0x0411; break;
    default: break;
  }
  // Japanese gives 0x04110411, for example; PrimaryLanguage reads the lower half.
  return (language << 16) | language;
}

void BCImeMgr::Init() {
  m_pSavedContext = nullptr;
  m_bEnabled = 0;
  UpdateState();
  LoadReadingFunctions();
  HideReadingWindow();
}

void BCImeMgr::UpdateLayout() {
  uint32_t layout = ImeLayoutForCodePage(PlatGetActiveCodePage());
  // The member starts at 0, a value no code page yields, so the first call gets past this test and
  // sets the flags.
  if (layout == m_dwKeyboardLayout) return;
  m_dwKeyboardLayout = layout;
  m_bKorean = 0;
  switch (PrimaryLanguage(layout)) {
    case IME_LANG_CHINESE: m_bVerticalCandidates = 1; break;
    case IME_LANG_JAPANESE: m_bVerticalCandidates = 1; break;
    case IME_LANG_KOREAN:
      m_bKorean = 1;
      m_bVerticalCandidates = 0;
      break;
    default: break;
  }
}

void BCImeMgr::UpdateState() {
  UpdateLayout();
  // An input method is there for the CJK languages; it is open while the
  // system's text input runs. No alphanumeric mode is reported here.
  int hasIme = PrimaryLanguage(m_dwKeyboardLayout) == IME_LANG_CHINESE ||
               PrimaryLanguage(m_dwKeyboardLayout) == IME_LANG_JAPANESE ||
               PrimaryLanguage(m_dwKeyboardLayout) == IME_LANG_KOREAN;
  m_bChineseIme = (PrimaryLanguage(m_dwKeyboardLayout) == IME_LANG_CHINESE && hasIme) ? 1 : 0;
  // With the US English layout the state is off even while text input runs.
  m_iImeState = (hasIme && PlatImeIsTextInputActive()) ? IME_STATE_ON : IME_STATE_OFF;
}

int BCImeMgr::IsImeOn() {
  if (m_bEnabled) UpdateState();
  return m_iImeState == IME_STATE_ON ? 1 : 0;
}

// Sizes are compared after raising them to at least 1, as they are stored; otherwise a caret of
// width 0 would look new every frame. While disabled, the rectangle is just kept for Enable.
void BCImeMgr::SetCaretRect(int x, int y, int width, int height) {
  // Fields report the caret every frame; the system hears only of moves.
  if (x == m_iCaretX && y == m_iCaretY && std::max(width, 1) == m_iCaretWidth && std::max(height, 1) == m_iCaretHeight)
    return;
  m_iCaretX = x;
  m_iCaretY = y;
  m_iCaretWidth = std::max(width, 1);
  m_iCaretHeight = std::max(height, 1);
  if (m_bEnabled) PlatImeStartTextInput(m_iCaretX, m_iCaretY, m_iCaretWidth, m_iCaretHeight);
}

void BCImeMgr::Enable() {
  // Uses the last rectangle from SetCaretRect, or a single pixel at (0, 0) if none was ever set.
  PlatImeStartTextInput(m_iCaretX, m_iCaretY, m_iCaretWidth, m_iCaretHeight);
  m_pSavedContext = nullptr;
  m_bEnabled = 1;
}

// The caret rectangle and the layout survive, so a later Enable starts at the same place unless
// the caret was moved.
void BCImeMgr::Disable() {
  ClearComposition();
  m_bComposing = 0;
  m_bCandidateWindowShown = 0;
  m_iCandidateCount = 0;
  std::memset(m_aszCandidates, 0, sizeof m_aszCandidates);
  m_bReadingWindowShown = 0;
  m_szReading[0] = 0;
  m_bEnabled = 0;
  PlatImeStopTextInput();
}

void BCImeMgr::StartComposition() {
  m_bComposing = 1;
  ClearComposition();
}

// Leaves the candidate flag to CloseCandidates; until that runs, CanUseIme can still answer 0.
void BCImeMgr::EndComposition() {
  m_bReadingWindowShown = 0;
  m_bComposing = 0;
  ClearComposition();
}

void BCImeMgr::ClearComposition() {
  m_iCompositionCursor = 0;
  std::memset(m_szComposition, 0, sizeof m_szComposition);
  std::memset(m_abCompositionAttributes, 0, sizeof m_abCompositionAttributes);
}

void BCImeMgr::SetCompositionText(int length, const char* bytes) {
  // Keeps room for the end mark, as the buffer is one byte longer than the limit: 100 bytes are
  // cut to 80. A negative length gives an empty string. The cursor and attributes are not touched
  // here.
  int n = std::clamp(length, 0, IME_COMPOSITION_BYTES);
  if (!bytes) n = 0;
  if (n) std::memcpy(m_szComposition, bytes, size_t(n));
  m_szComposition[n] = 0;
}

void BCImeMgr::CancelComposition() { PlatImeCancelComposition(); }

int BCImeMgr::CanUseIme() {
  // Korean composes inside the text itself, so a running composition doesn't block it. For other
  // languages a composition or either window does.
  if (m_bKorean) return 1;
  return (!m_bComposing && !m_bCandidateWindowShown && !m_bReadingWindowShown) ? 1 : 0;
}

// No input method here has an IME file with reading entry points.
void BCImeMgr::LoadReadingFunctions() {}
void BCImeMgr::HideReadingWindow() {}
int BCImeMgr::GetImeVersionId(int) { return 0; }

// Marks the candidate window as shown though there are no entries to hold; selection -1 stands for
// none. CloseCandidates or Disable takes the mark away.
void BCImeMgr::UpdateCandidates() {
  m_bCandidateWindowShown = 1;
  m_bReadingWindowShown = 0;
  // The system input method draws its own list; none reaches the client.
  std::memset(m_aszCandidates, 0, sizeof m_aszCandidates);
  m_szHorizontalCandidates[0] = 0;
  m_iCandidateCount = 0;
  m_iCandidateSelection = -1;
  m_iCandidatePageSize = 0;
}

void BCImeMgr::CloseCandidates() {
  m_bCandidateWindowShown = 0;
  // The entries are kept while the reading window is shown.
  if (!m_bReadingWindowShown) {
    m_iCandidateCount = 0;
    std::memset(m_aszCandidates, 0, sizeof m_aszCandidates);
  }
}

void BCImeMgr::UpdateReadingString() {
  // Without an IME version id there is no reading window.
  if (GetImeVersionId(0) == 0) m_bReadingWindowShown = 0;
}

int BCImeMgr::GetReadingWindowOrientation(int imeVersionId) {
  m_bHorizontalReading = imeVersionId == 0 ? 1 : 0;
  return m_bHorizontalReading;
}

int BCImeMgr::TrapPrivateNotify(intptr_t) {
  if (!m_bCandidateWindowShown) UpdateReadingString();
  return 0;  // only old Chinese input methods with a version id swallow any
}

void BCImeMgr::DrawComposition(GfxDevice*, int x, int y, BCTextureFont* textureFont, int* outOffset, BCDxFont* dxFont) {
  // Set before the early return, so the caller gets 0 when nothing is drawn or no target clause
  // exists.
  if (outOffset) *outOffset = 0;
  if (!m_bComposing || m_bKorean) return;
  int height = 0;
  int width = UiTextWidth(dxFont, textureFont, m_szComposition, &height);
  DrawColorRect(float(x - 1), float(y - 1), float(width), float(height), 0xFF000000u, 0.6f);
  int length = int(strnlen(m_szComposition, IME_COMPOSITION_BYTES));
  int first = -1, last = -1;
  for (int i = 0; i < length && i < IME_ATTRIBUTE_BYTES; ++i) {
    // Attributes run per byte, and 1 marks the target clause. For 0 0 1 1 0, first is 2 and last
    // is 3, so the target is the two bytes from offset 2. Unmarked bytes between two marked ones
    // count as part of it.
    if (m_abCompositionAttributes[i] == 1) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (first >= 0) {
    int before = UiTextWidthN(dxFont, textureFont, m_szComposition, first);
    std::string target(m_szComposition + first, size_t(last - first + 1));
    int targetWidth = UiTextWidth(dxFont, textureFont, target.c_str());
    DrawColorRect(float(x + before - 1), float(y - 1), float(targetWidth), float(height + 1), 0xFF9E9E9Eu, 0.5f);
    UiDrawText(dxFont, textureFont, x, y, 0xFFC8C8FFu, m_szComposition);
    // Painted over the same characters of the full string, which is drawn first; the other order
    // would hide the target's colour.
    UiDrawText(dxFont, textureFont, x + before, y, 0xFFC8C8C8u, target.c_str());
    if (outOffset) *outOffset = before;
  } else {
    UiDrawText(dxFont, textureFont, x, y, 0xFFC8C8FFu, m_szComposition);
  }
  uint32_t now = timeGetTime();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x100 is 512 ms,
  // enough to flip the cursor.
  if (now - m_dwCursorBlinkTime >= IME_CURSOR_BLINK_MS) {
    m_dwCursorBlinkTime = now;
    m_bCursorBlinkOn = m_bCursorBlinkOn ? 0 : 1;
  }
  if (m_bCursorBlinkOn) {
    // The cursor is a byte offset into the composition, so its place is the width of the bytes
    // before it.
    int cursorX = UiTextWidthN(dxFont, textureFont, m_szComposition, m_iCompositionCursor);
    DrawColorRect(float(x + cursorX - 1), float(y - 1), 2.0f, float(height), 0xFFFFFFFFu, 1.0f);
  }
}

void BCImeMgr::DrawCandidates(GfxDevice*, int, int, BCTextureFont*, int, int, BCDxFont*) {
  if (!m_bCandidateWindowShown && !m_bReadingWindowShown) return;
  // SDL reports no candidates: the system input method draws its own list,
  // and this one waits for a source of entries.
}
