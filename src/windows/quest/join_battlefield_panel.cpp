/*
 * Lets the player pick one of two options by mouse and keeps the pick in m_iChoice, which Draw
 * marks and the base interface reads back. Layout works out both the button places and the option
 * rectangles from the image origin, so it has to run again whenever the window moves. Drawing and
 * mouse input both need the window visible and a player unit present. A left press is tested
 * against the options first and then still goes to the buttons.
 */
#include "windows/quest/join_battlefield_panel.h"

#include "core/files/error_log.h"
#include "core/state/app_globals.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "ui/button.h"
#include "ui/button_def.h"
#include "ui/mark_picture.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/ui_button_callbacks.h"

namespace {
const char* const kChoiceButton = ".\\img\\inter\\common\\choice";
const char* const kCancelButton = ".\\img\\inter\\common\\cancel";
// The nation code whose option places come from kRowSecond; the others use kRowFirst.
constexpr int kNationSecondRow = 4;

// The left edges of the two options and their shared top, measured from the image origin.
struct OptionRow {
  int dx1, dx2, dy;
};
constexpr OptionRow kRowFirst = {46, 126, 77};
constexpr OptionRow kRowSecond = {17, 103, 56};
}  // namespace

BCJoinBattleFieldPanel::~BCJoinBattleFieldPanel() {
  delete m_pMarkImage;
  m_pMarkImage = nullptr;
}

int BCJoinBattleFieldPanel::OriginX() const { return m_iLeft + m_imageOffset[0].x; }
int BCJoinBattleFieldPanel::OriginY() const { return m_iTop + m_imageOffset[0].y; }

int BCJoinBattleFieldPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // The edges are inclusive: x 100 with a width of 200 gives a right edge of 299.
  if (def) {
    m_iRight = def->x + def->iWidth - 1;
    m_iBottom = def->y + def->iHeight - 1;
  }
  Layout(0);
  delete m_pMarkImage;
  m_pMarkImage = LoadMarkPicture(JOIN_BATTLEFIELD_MARK);
  StoreVisible(0);
  return 1;
}

void BCJoinBattleFieldPanel::Relayout(int moveOnly, const PanelDef* table) {
  BCPanel::Relayout(moveOnly, table);
  // Without a definition the width counts as 0 and the right edge falls one pixel left of the left
  // edge.
  m_iRight = m_iLeft + (m_pDef ? m_pDef->iWidth : 0) - 1;
  m_iBottom = m_iTop + (m_pDef ? m_pDef->iHeight : 0) - 1;
  // Passes 1 whatever moveOnly was: the buttons exist since Init and only need moving. It comes
  // after the base call because the places are taken from the window's corner.
  Layout(1);
}

void BCJoinBattleFieldPanel::Layout(int moveOnly) {
  const int x = OriginX(), y = OriginY();
  const int places[2][2] = {{x + 20, y + 95}, {x + 117, y + 95}};
  for (int id = 0; id < 2; ++id) {
    if (moveOnly) {
      if (m_apButtons[id]) m_apButtons[id]->MoveTo(places[id][0], places[id][1]);
      continue;
    }
    // Frees the earlier button, so creating again does not leak it.
    delete m_apButtons[id];
    ButtonDef row;
    row.iId = id;
    row.x = places[id][0];
    row.y = places[id][1];
    row.byKind = BUTTON_PICTURE_TGA_3;
    row.pszName = id == 0 ? kChoiceButton : kCancelButton;
    row.pfnLCallback = id == 0 ? OnJoinBattleFieldOk : OnJoinBattleFieldClose;
    auto* button = new BCButton;
    button->Init(&row, this, nullptr);
    m_apButtons[id] = button;
  }
  const OptionRow& row = g_iNationCode == kNationSecondRow ? kRowSecond : kRowFirst;
  const int dx[2] = {row.dx1, row.dx2};
  for (int i = 0; i < 2; ++i) {
    m_aptOptionTopLeft[i] = {x + dx[i], y + row.dy};
    // The corner is the last pixel inside: an option at 46 with a span of 17 covers 46 to 62.
    m_aptOptionBottomRight[i] = {x + dx[i] + JOIN_BATTLEFIELD_OPTION_SPAN - 1,
                                 y + row.dy + JOIN_BATTLEFIELD_OPTION_SPAN - 1};
  }
}

void BCJoinBattleFieldPanel::OpenWith(int) { StoreVisible(1); }
void BCJoinBattleFieldPanel::Close() { StoreVisible(0); }

int BCJoinBattleFieldPanel::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The picture's area counts only while background 0 is loaded; other points are left to the base
  // class.
  if (m_apImages[0] && OriginX() <= x && x <= m_iRight && OriginY() <= y && y <= m_iBottom) return 1;
  return BCPanel::HitTest(x, y);
}

// Both corners belong to the option, so with 46 to 62 a point at 62 hits and one at 63 misses. The
// option pointer may be null.
int BCJoinBattleFieldPanel::HitTestOption(int x, int y, int* option) const {
  for (int i = 0; i < 2; ++i) {
    const BattleFieldPoint& a = m_aptOptionTopLeft[i];
    const BattleFieldPoint& b = m_aptOptionBottomRight[i];
    if (a.x <= x && x <= b.x && a.y <= y && y <= b.y) {
      if (option) *option = i + 1;
      return 1;
    }
  }
  if (option) *option = 0;
  return 0;
}

void BCJoinBattleFieldPanel::Draw() {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return;
  DrawBlended(m_apImages[0], OriginX(), OriginY());
  // The range test guards the index below, as choices count from 1 and the array from 0.
  if (m_pMarkImage && (m_iChoice == 1 || m_iChoice == 2)) {
    const BattleFieldPoint& at = m_aptOptionTopLeft[m_iChoice - 1];
    m_pMarkImage->m_dwDrawFlags |= IMAGE_DRAW_ALPHA_TEST | IMAGE_DRAW_ALPHA_BLEND;
    m_pMarkImage->Draw(float(at.x), float(at.y), 0, 1.0f, 1.0f);
    // The flags are cleared, not put back, so the mark keeps no draw flag between frames.
    m_pMarkImage->m_dwDrawFlags = 0;
  }
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

// Answers 1 whenever the window takes input, even if no button lies under the mouse.
int BCJoinBattleFieldPanel::ToButtons(int (BCButton::*handler)(int, int), int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  ToEveryButton(handler, x, y);
  return 1;
}

int BCJoinBattleFieldPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible || !g_bcMyUnit.GetUnit()) return 0;
  int option = 0;
  // A miss sets option to 0, so the choice is written only on a hit and a press elsewhere keeps
  // the old one.
  if (HitTestOption(x, y, &option)) m_iChoice = option;
  return ToButtons(&BCButton::OnLButtonDown, x, y);
}
int BCJoinBattleFieldPanel::OnLButtonUp(int x, int y) { return ToButtons(&BCButton::OnLButtonUp, x, y); }
int BCJoinBattleFieldPanel::OnRButtonUp(int x, int y) { return ToButtons(&BCButton::OnRButtonUp, x, y); }
int BCJoinBattleFieldPanel::OnRButtonDown(int x, int y) { return ToButtons(&BCButton::OnRButtonDown, x, y); }
int BCJoinBattleFieldPanel::OnMouseMove(int x, int y) { return ToButtons(&BCButton::OnMouseMove, x, y); }
