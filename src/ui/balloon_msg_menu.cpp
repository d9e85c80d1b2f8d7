/*
 * Lays out a popup of text lines and text buttons, then passes drawing and mouse events to them.
 * An open measures the text, sets the box, moves it inside the screen, and only then gives buttons
 * and lines their final positions. A button callback may reopen, close or destroy the balloon it
 * was called from, so m_iInClick counts the events in progress. While it is above 0, old buttons
 * are parked in m_retired and closing or deletion is only requested; the outermost PassMouse
 * carries this out.
 */
#include "ui/balloon_msg_menu.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/text/text_list.h"
#include "core/util/safe_copy_dbcs.h"
#include "engine/device/screen_size.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "ui/balloon_frames.h"
#include "ui/tooltip_box.h"

namespace {

PlatTextSize Extent(const char* text) {
  PlatTextSize size;
  if (BCDxFont* font = g_pDxFonts[BALLOON_FONT]) font->GetTextExtent(text ? text : "", &size);
  return size;
}

}  // namespace

BCBalloonMsgMenu::BCBalloonMsgMenu() {
  m_iDepth = 0;
  Reset();
}

BCBalloonMsgMenu::~BCBalloonMsgMenu() {
  // With the counter at 0, Close frees the buttons at once instead of leaving a request that
  // nothing would carry out.
  m_iInClick = 0;
  Close();
  for (BCTxtButton* b : m_retired) delete b;
}

// Clears the button pointers without freeing them, so it suits only a balloon that owns no
// choices, as in the constructor.
void BCBalloonMsgMenu::Reset() {
  m_iLeft = INT_MIN;
  m_iTop = INT_MIN;
  m_iRight = INT_MAX;
  m_iBottom = INT_MAX;
  m_bVisible = 0;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  std::fill(std::begin(m_apChoices), std::end(m_apChoices), nullptr);
  m_iInClick = 0;
  m_bCloseRequested = 0;
}

// Empties the slots in either case, so new buttons can be stored right away. During an event the
// old ones must live on, since one of them may be running its callback.
void BCBalloonMsgMenu::DropChoices() {
  for (BCTxtButton*& b : m_apChoices) {
    if (!b) continue;
    if (m_iInClick > 0)
      m_retired.push_back(b);
    else
      delete b;
    b = nullptr;
  }
}

void BCBalloonMsgMenu::MeasureLines(int from, int* width, int* height) {
  int w = 0, h = 0;
  for (int i = from; i < BALLOON_LINE_COUNT; ++i) {
    if (!m_aszLines[i][0]) continue;
    PlatTextSize size = Extent(m_aszLines[i]);
    m_aiLineY[i] = h;
    h += size.cy;
    w = std::max(w, size.cx);
  }
  *width = w;
  *height = h;
}

int BCBalloonMsgMenu::ChoiceHeight() const { return Extent("A").cy; }

// Adds to the measured offsets, so it must run once per MeasureLines and after KeepOnScreen has
// settled the box.
void BCBalloonMsgMenu::PlaceLines() {
  for (int i = 0; i < BALLOON_LINE_COUNT; ++i) {
    if (!m_aszLines[i][0]) continue;
    m_aiLineX[i] = m_iLeft + g_iFrameBorderX + 1;
    m_aiLineY[i] += m_iTop + g_iFrameBorderY - 1;
  }
}

// Moves a box of that text size and button height back inside the screen
// margins, the same way for both kinds of open.
void BCBalloonMsgMenu::KeepOnScreen(int width, int height, int buttons) {
  // The buttons height already includes both horizontal borders. The right and bottom checks come
  // last and win, so a box larger than the screen may start at a negative position.
  const int fw = g_iFrameBorderX, sw = g_iScreenWidth, sh = g_iScreenHeight;
  if (m_iLeft < TOOLTIP_SCREEN_MARGIN) {
    m_iLeft = TOOLTIP_SCREEN_MARGIN;
    m_iRight = 2 * fw + width + 7;
  }
  if (m_iTop < TOOLTIP_SCREEN_MARGIN) {
    m_iTop = TOOLTIP_SCREEN_MARGIN;
    m_iBottom = buttons + height + 5;
  }
  // With a screen width of 800, border 8 and text width 100, a box opened at x 700 would end at
  // 816; it is moved to run from 676 to 794.
  if (m_iRight >= sw - TOOLTIP_SCREEN_MARGIN) {
    m_iRight = sw - 6;
    m_iLeft = sw - 2 * fw - width - 8;
  }
  if (m_iBottom >= sh - TOOLTIP_SCREEN_MARGIN) {
    m_iBottom = sh - 6;
    m_iTop = sh - buttons - height - 6;
  }
}

void BCBalloonMsgMenu::InitChoice(BCTxtButton* button, int index, int x, int y, const char* text,
                                  const BalloonAction& action) {
  ButtonDef def;
  def.iId = index;
  def.x = x;
  def.y = y;
  def.pszName = text;
  def.byKind = BUTTON_PICTURE_NONE;
  def.iLArg1 = action.iArg1;
  def.iLArg2 = action.iArg2;
  def.pfnLCallback = action.pfnCallback;
  button->Init(&def, BALLOON_FONT, BALLOON_CHOICE_COLOR, BALLOON_CHOICE_HOVER_COLOR);
}

BCBalloonMsgMenu* BCBalloonMsgMenu::Open(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
                                         const char* const choices[BALLOON_CHOICE_COUNT],
                                         const BalloonAction actions[BALLOON_CHOICE_COUNT]) {
  // Cancels a close requested earlier in the same event, so a balloon reopened by a callback stays
  // up when the event ends.
  m_bCloseRequested = 0;
  m_bVisible = 1;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  for (int i = 0; lines && i < BALLOON_OPEN_LINES; ++i)
    if (lines[i]) SafeCopyDbcs(m_aszLines[i], lines[i], BALLOON_LINE_SIZE - 1);

  int width = 0, height = 0;
  MeasureLines(0, &width, &height);
  // Counting stops at the first null choice, so choices have to be packed from index 0.
  int count = 0;
  while (choices && count < BALLOON_CHOICE_COUNT && choices[count])
    width = std::max(width, Extent(choices[count++]).cx);

  // Buttons of an earlier open are freed (or, during a click, kept until it
  // ends) before the new ones are made.
  DropChoices();
  const int fw = g_iFrameBorderX, fh = g_iFrameBorderY, c = ChoiceHeight();
  // Three choices of height 12 with border 8 need 52. With 24 of text and y at 300, the box starts
  // at 224, the text at 231 and the buttons at 255, 267 and 279.
  const int buttons = count * c + 2 * fh;
  m_iLeft = x;
  m_iRight = x + width + 2 * fw;
  m_iTop = y - height - buttons;
  m_iBottom = y;
  KeepOnScreen(width, height, buttons);
  static const BalloonAction kNone;
  for (int i = 0; i < count; ++i) {
    m_apChoices[i] = new BCTxtButton;
    InitChoice(m_apChoices[i], i, m_iLeft + fw + 1, m_iBottom - buttons + i * c + fh - 1, choices[i],
               actions ? actions[i] : kNone);
  }
  PlaceLines();
  return this;
}

// Fills only the second group of lines; the first keeps the text of an earlier open, and both are
// measured and drawn. No buttons are made here: a choice is set only in a slot that already holds
// one.
void BCBalloonMsgMenu::OpenEx(int x, int y, const char* const lines[BALLOON_OPEN_LINES],
                              const char* const choices[BALLOON_CHOICE_COUNT_EX],
                              const BalloonAction actions[BALLOON_CHOICE_COUNT_EX]) {
  m_bCloseRequested = 0;
  m_bVisible = 1;
  for (int i = 0; i < BALLOON_OPEN_LINES; ++i) {
    char* line = m_aszLines[BALLOON_OPEN_LINES + i];
    line[0] = 0;
    if (lines && lines[i]) SafeCopyDbcs(line, lines[i], BALLOON_LINE_SIZE - 1);
  }
  int width = 0, height = 0;
  MeasureLines(0, &width, &height);
  int count = 0;
  while (choices && count < BALLOON_CHOICE_COUNT_EX && choices[count])
    width = std::max(width, Extent(choices[count++]).cx);

  const int fw = g_iFrameBorderX, fh = g_iFrameBorderY, c = ChoiceHeight();
  const int buttons = c + 2 * fh;  // one line, whatever the number of choices
  m_iLeft = x;
  m_iRight = x + width + 4;
  m_iTop = y - buttons - height;
  m_iBottom = y;
  KeepOnScreen(width, height, buttons);
  static const BalloonAction kNone;
  for (int i = 0; i < count; ++i)
    if (m_apChoices[i])
      InitChoice(m_apChoices[i], i, m_iLeft + fw + 1, m_iBottom - buttons + i * c + fh - 1, choices[i],
                 actions ? actions[i] : kNone);
  PlaceLines();
}

void BCBalloonMsgMenu::OpenText(const char* text, UIButtonCallback callback) {
  // Has to come before slot 0 is given its new button, or the old one would be lost without being
  // freed.
  DropChoices();
  m_bCloseRequested = 0;
  m_bVisible = 1;
  std::memset(m_aszLines, 0, sizeof m_aszLines);
  if (text) SafeCopyDbcs(m_aszLines[0], text, BALLOON_LINE_SIZE - 1);
  int width = 0, height = 0;
  MeasureLines(0, &width, &height);
  const char* ok = g_bcTextList.GetText(BALLOON_OK_TEXT_ID);
  const int okWidth = Extent(ok).cx;
  width = std::max(width, okWidth);

  const int c = ChoiceHeight();
  const int sw = g_iScreenWidth, sh = g_iScreenHeight;
  // Centres the box with a 2-pixel inset in place of the frame border. On an 800 by 600 screen,
  // width 100, text height 24 and button height 12 give a box from (348, 279) to (452, 320), with
  // the text at y 281 and the button at 306.
  m_iLeft = (sw - width - 4) / 2;
  m_iTop = (sh - c - height - 4) / 2 - 1;
  m_iRight = m_iLeft + width + 4;
  m_iBottom = m_iTop + c + height + 5;
  if (m_iLeft < 0) {
    m_iLeft = 0;
    m_iRight = width + 4;
  }
  if (m_iTop < 0) {
    m_iTop = 0;
    m_iBottom = c + height + 5;
  }
  if (m_iRight >= sw) {
    m_iRight = sw - 1;
    m_iLeft = sw - width - 5;
  }
  if (m_iBottom >= sh) {
    m_iBottom = sh - 1;
    m_iTop = sh - c - height - 6;
  }
  BalloonAction action;
  action.pfnCallback = callback;
  m_apChoices[0] = new BCTxtButton;
  InitChoice(m_apChoices[0], 0, m_iLeft + 2 + (width - okWidth) / 2, m_iBottom - c - 2, ok, action);
  for (int i = 0; i < BALLOON_LINE_COUNT; ++i) {
    if (!m_aszLines[i][0]) continue;
    m_aiLineX[i] = m_iLeft + 2;
    m_aiLineY[i] += m_iTop + 2;
  }
}

// The balloon disappears and stops taking events at once; only the freeing of its buttons waits
// for the event to end.
void BCBalloonMsgMenu::Close() {
  m_bVisible = 0;
  if (m_iInClick > 0) {
    m_bCloseRequested = 1;
    return;
  }
  DropChoices();
}

int BCBalloonMsgMenu::HitTest(int x, int y) const {
  return m_bVisible && IsPointInRect(m_iLeft, m_iTop, m_iRight, m_iBottom, x, y);
}

void BCBalloonMsgMenu::Draw() {
  if (!m_bVisible) return;
  DrawBalloonBackground(m_iLeft, m_iTop, m_iRight, m_iBottom);
  DrawBalloonFrame(m_iLeft, m_iTop, m_iRight, m_iBottom);
  if (BCDxFont* font = g_pDxFonts[BALLOON_FONT])
    for (int i = 0; i < BALLOON_LINE_COUNT; ++i)
      if (m_aszLines[i][0])
        font->DrawText(m_aiLineX[i], m_aiLineY[i], TOOLTIP_TEXT_WHITE, m_aszLines[i], DX_FONT_STYLE_PLAIN);
  for (BCTxtButton* b : m_apChoices)
    if (b) b->Draw();
}

int BCBalloonMsgMenu::PassMouse(ButtonMouseOp op, int x, int y) {
  if (!m_bVisible) return 0;
  // The event goes to the choices that exist now; a choice's callback may
  // replace them, and they stay alive until the event has reached all.
  BCTxtButton* targets[BALLOON_CHOICE_COUNT];
  std::copy(std::begin(m_apChoices), std::end(m_apChoices), targets);
  // A counter, not a flag, because a callback can pass another event to this balloon; the inner
  // call must not free buttons that the outer loop still has in targets.
  ++m_iInClick;
  for (BCTxtButton* b : targets)
    if (b) (b->*op)(x, y);
  if (--m_iInClick > 0) return 1;
  for (BCTxtButton* b : m_retired) delete b;
  m_retired.clear();
  // The counter is 0 by now, so this Close really drops the buttons.
  if (m_bCloseRequested) {
    m_bCloseRequested = 0;
    Close();
  }
  // Must stay the last use of the object: after it no member may be touched, and the return value
  // is a constant.
  if (m_bDestroyRequested) delete this;
  return 1;
}

int BCBalloonMsgMenu::OnLButtonUp(int x, int y) { return PassMouse(&BCButton::OnLButtonUp, x, y); }
int BCBalloonMsgMenu::OnLButtonDown(int x, int y) { return PassMouse(&BCButton::OnLButtonDown, x, y); }
int BCBalloonMsgMenu::OnRButtonUp(int x, int y) { return PassMouse(&BCButton::OnRButtonUp, x, y); }
int BCBalloonMsgMenu::OnRButtonDown(int x, int y) { return PassMouse(&BCButton::OnRButtonDown, x, y); }
int BCBalloonMsgMenu::OnMouseMove(int x, int y) { return PassMouse(&BCButton::OnMouseMove, x, y); }

// The caller must give up its pointer in both cases. When a choice's callback leads here the
// counter is at least 1, so the balloon is hidden now and deleted at the end of PassMouse. It has
// to come from new.
void DestroyBalloon(BCBalloonMsgMenu* balloon) {
  if (!balloon) return;
  if (balloon->m_iInClick > 0) {
    balloon->Close();
    balloon->m_bDestroyRequested = 1;
    return;
  }
  delete balloon;
}
