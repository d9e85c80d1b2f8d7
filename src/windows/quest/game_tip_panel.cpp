/*
 * Moves a one-tip banner with a single signed offset, while the window's rectangle stays at the
 * resting place. OpenWith sets the rectangle, wraps the text into rows and starts the offset at
 * 80; Poll steps it down to 0, holds it there and then takes it below 0 until the window closes.
 * Draw adds the offset's size to the top edge, so both signs put the banner lower. The button and
 * the mouse handlers work only at offset 0, where picture and rectangle agree.
 */
#include "windows/quest/game_tip_panel.h"

#include <cstring>

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/device/screen_size.h"
#include "engine/image/image.h"
#include "engine/text/dx_font.h"
#include "engine/text/ui_fonts.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "ui/button.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "windows/quest/tagged_text_wrap.h"

namespace {
constexpr int kCloseX = 487, kCloseY = 6;
constexpr int kTextX = 37, kTextY = 14, kTextStep = 14;
constexpr int kLowY = 187, kHighY = 203;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

int32_t OnGameTipClose(intptr_t, intptr_t, BCButton*) { return RestartGameTipPanel(); }

}  // namespace

int WrapGameTipText(const char* text, GameTipMeasureFn measure, void* context,
                    char (&rows)[GAME_TIP_ROWS][GAME_TIP_ROW_SIZE]) {
  const TaggedTextWrap wrap{GAME_TIP_ROWS, GAME_TIP_LINE_WIDTH, 1, GAME_TIP_ROW_SIZE};
  return WrapTaggedText(text, wrap, measure, context, &rows[0][0], GAME_TIP_ROWS);
}

BCGameTipPanel::BCGameTipPanel() : BCPanel(GAME_TIP_PANEL_ID) {}

int BCGameTipPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  Layout(0);
  m_bVisible = 0;
  return 1;
}

void BCGameTipPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCGameTipPanel::Layout(int moveOnly) {
  if (moveOnly) {
    if (m_apButtons[0]) m_apButtons[0]->MoveTo(m_iLeft + kCloseX, m_iTop + kCloseY);
    return;
  }
  // Layout(0) may run again: the old button is deleted first, and on the first run the pointer is
  // null, which delete accepts.
  delete m_apButtons[0];
  ButtonDef def;
  def.iId = 0;
  def.x = m_iLeft + kCloseX;
  def.y = m_iTop + kCloseY;
  def.pszName = ".\\img\\inter\\common\\menu_x";
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.pfnLCallback = OnGameTipClose;
  m_apButtons[0] = new BCButton;
  m_apButtons[0]->Init(&def, this, nullptr);
}

void BCGameTipPanel::OpenWith(int tipId) {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (me == nullptr || m_bVisible) return;
  m_bVisible = 1;
  m_iTipId = tipId;
  // The size is taken before the edges are overwritten, since the right and bottom edges are
  // rebuilt from it. On a screen 768 high the top becomes 581, or 565 for the high kind.
  const int width = m_iRight - m_iLeft, height = m_iBottom - m_iTop;
  m_iLeft = GAME_TIP_REST_X;
  m_iTop = g_iScreenHeight - (me->m_iDefId == GAME_TIP_HIGH_KIND ? kHighY : kLowY);
  m_iRight = m_iLeft + width;
  m_iBottom = m_iTop + height;
  if (m_apButtons[0]) m_apButtons[0]->MoveTo(m_iLeft + kCloseX, m_iTop + kCloseY);
  m_dwOpenTime = m_dwStepTime = timeGetTime();
  WrapGameTipText(g_bcGameTipList.GetText(tipId), MeasureWithDxFont, g_pDxFonts[GAME_TIP_FONT], m_aszRows);
  m_iOffset = GAME_TIP_START_OFFSET;
  SetDepth(9999);
}

void BCGameTipPanel::Close() { m_bVisible = 0; }

void BCGameTipPanel::RestartTimer() {
  m_dwStepTime = timeGetTime();
  // Starts at -1 because 0 means at rest. Steps of 8 then give -9, -17 and so on; the 23rd reaches
  // -185, below -180, and closes the window.
  m_iOffset = -1;
}

void BCGameTipPanel::Poll() {
  if (!m_bVisible) return;
  const uint32_t now = timeGetTime();
  if (m_iOffset == 0) {
    // Counted from the opening, so the rise is part of the ten seconds. The unsigned difference
    // stays right when the millisecond clock wraps.
    if (now - m_dwOpenTime >= GAME_TIP_SHOW_MS) RestartTimer();
    return;
  }
  if (now - m_dwStepTime < GAME_TIP_STEP_MS) return;
  m_iOffset -= GAME_TIP_STEP;
  // The sum is the offset before this step. Above 0 the banner was still rising, so an overshoot
  // is held at 0 and cannot turn into sinking.
  if (m_iOffset + GAME_TIP_STEP > 0) {
    if (m_iOffset < 0) m_iOffset = 0;
  } else if (m_iOffset < GAME_TIP_SINK_END) {
    Close();
  }
  // A late call still makes just one step; missed time is not caught up.
  m_dwStepTime = now;
}

void BCGameTipPanel::Draw() {
  if (!m_bVisible || g_bcMyUnit.GetUnit() == nullptr) return;
  const int d = m_iOffset < 0 ? -m_iOffset : m_iOffset;
  if (BCImage* back = m_apImages[0]) {
    // The flags are put back after drawing so that blending does not stay switched on in the
    // picture.
    const uint32_t flags = back->m_dwDrawFlags;
    back->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_BLEND;
    back->Draw(float(m_iLeft + m_imageOffset[0].x), float(m_iTop + m_imageOffset[0].y + d), 0, 1.0f, 1.0f);
    back->m_dwDrawFlags = flags;
  }
  if (m_iOffset == 0)
    for (BCButton* button : m_apButtons)
      if (button) button->Draw();
  BCDxFont* font = g_pDxFonts[GAME_TIP_FONT];
  for (int i = 0; font && i < GAME_TIP_ROWS && m_aszRows[i][0]; ++i)
    font->DrawText(m_iLeft + kTextX, m_iTop + d + kTextY + kTextStep * i, kWhite, m_aszRows[i], DX_FONT_STYLE_PLAIN);
}

template <class F>
int BCGameTipPanel::PassToButtons(F f) {
  // At rest the answer is 1 even when no button was hit, and during the motion it is 0.
  if (!AtRest()) return 0;
  for (BCButton* button : m_apButtons)
    if (button) f(button);
  return 1;
}

int BCGameTipPanel::OnLButtonUp(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnLButtonUp(x, y); });
}
int BCGameTipPanel::OnLButtonDown(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnLButtonDown(x, y); });
}
int BCGameTipPanel::OnRButtonUp(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnRButtonUp(x, y); });
}
int BCGameTipPanel::OnRButtonDown(int x, int y) {
  return PassToButtons([&](BCButton* b) { b->OnRButtonDown(x, y); });
}
int BCGameTipPanel::OnMouseMove(int, int) { return AtRest() ? 1 : 0; }
