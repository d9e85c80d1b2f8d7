/*
 * Carries what a consignment window needs around its own list: opening beside the companion frame,
 * placing buttons and scroll bar, drawing the bag side and passing input on. A derived window
 * supplies its Layout, its button table and, through OwnBox, its input box. While that box is open
 * it receives the keys and right clicks, and the controls behind it get none of the clicks. The
 * scroll bar is used under m_csList, while button callbacks run outside that lock.
 */
#include "windows/trade/consignment_window_base.h"

#include "Share/unit/vo_unit.h"
#include "core/files/error_log.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "ui/button.h"
#include "ui/item_slot_painters.h"
#include "ui/picture_draw.h"
#include "uimgr/callbacks/window_callbacks.h"
#include "uimgr/panel_skin_images.h"
#include "uimgr/screen_layout.h"
#include "uimgr/ui.h"
#include "windows/trade/consignment_window_parts.h"
#include "windows/trade/equip_pages.h"
#include "windows/trade/pshop_mailbox.h"

namespace {
constexpr int kThumbWidth = 16, kThumbHeight = 17;
const char* const kCloseX = ".\\img\\inter\\common\\menu_x";
const char* const kThumbPicture = ".\\img\\inter\\common\\sc_bar.dds";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";
}  // namespace

// buttonCount sets the length of each loop over m_apButtons, and the table a derived window passes
// to PlaceListControls must have that many entries. The page input is given this window and the
// address of its picked item.
ConsignmentWindowBase::ConsignmentWindowBase(int panelId, int nation1Exempt, int buttonCount)
    : BCPanel(panelId), m_pageInput(this, &m_pickedItem, nation1Exempt), m_iButtonCount(buttonCount) {}

// The thumb picture belongs to this class; the scroll bar is handed the bare pointer.
ConsignmentWindowBase::~ConsignmentWindowBase() {
  delete m_pThumbImage;
  m_pThumbImage = nullptr;
}

void ConsignmentWindowBase::Relayout(int moveOnly, const PanelDef* table) {
  // The base runs first so that Layout(1) computes its positions from the window's new place.
  BCPanel::Relayout(moveOnly, table);
  Layout(1);
}

ButtonDef ConsignmentWindowBase::CloseButtonDef(int i, UIButtonCallback action) const {
  ButtonDef d;
  d.iId = i;
  d.byKind = BUTTON_PICTURE_TGA_3;
  d.pszName = kCloseX;
  // Button 0 sits on the part that starts at X2(), any other index on the list part at X3().
  d.x = i == 0 ? X2() + 237 : X3() + 500;
  d.y = i == 0 ? Y2() + 26 : Y3() + 26;
  d.pfnLCallback = action;
  return d;
}

void ConsignmentWindowBase::LoadThumbPicture() {
  // Deleting the old picture first lets this be called again without a leak. If loading fails, the
  // image object stays in place and the failure is logged.
  delete m_pThumbImage;
  m_pThumbImage = new BCImage;
  if (!m_pThumbImage->LoadFile(kThumbPicture, 0, 0)) WriteErrorLog("[%s] Load Error", kThumbPicture);
}

// The caller holds m_csList, as the scroll bar is changed here. Button positions come ready from
// the caller, whereas the arrows and the track are worked out from the offsets passed in.
void ConsignmentWindowBase::PlaceListControls(const ButtonDef* rows, UIButtonCallback upArrowAction,
                                              UIButtonCallback downArrowAction, int upY, int downY, int trackTop,
                                              int trackBottom, int moveOnly) {
  ButtonDef arrows[2];
  arrows[0].iId = 0;
  arrows[0].x = X3() + 494;
  arrows[0].y = Y3() + upY;
  arrows[0].pszName = kUpArrow;
  arrows[0].byKind = BUTTON_PICTURE_TGA_3;
  arrows[0].pfnLCallback = upArrowAction;
  arrows[0].iLArg2 = m_iPanelId;
  // The lower arrow starts as a copy and keeps the x, the button kind and the panel id; the lines
  // below replace what differs.
  arrows[1] = arrows[0];
  arrows[1].iId = 1;
  arrows[1].y = Y3() + downY;
  arrows[1].pszName = kDownArrow;
  arrows[1].pfnLCallback = downArrowAction;
  const int trackX = m_iLeft + 495;
  if (moveOnly) {
    // Moving keeps the existing button objects, and with them their callbacks.
    for (int i = 0; i < m_iButtonCount; ++i)
      if (m_apButtons[i]) m_apButtons[i]->MoveTo(rows[i].x, rows[i].y);
    m_listScroll.Move(arrows, m_pThumbImage, kThumbWidth, kThumbHeight, trackX, m_iTop + trackTop, trackX + kThumbWidth,
                      m_iTop + trackBottom);
    return;
  }
  for (int i = 0; i < m_iButtonCount; ++i) {
    // The old button is deleted before its slot is refilled, so creating the controls a second
    // time does not leak.
    delete m_apButtons[i];
    m_apButtons[i] = new BCButton;
    m_apButtons[i]->Init(&rows[i], this, nullptr);
  }
  m_listScroll.Create(arrows, m_pThumbImage, kThumbWidth, kThumbHeight, trackX, m_iTop + trackTop, trackX + kThumbWidth,
                      m_iTop + trackBottom);
}

int ConsignmentWindowBase::OpenBeside() {
  BCVoUnit* unit = g_bcMyUnit.GetUnit();
  if (unit == nullptr) return 0;
  BCPanel::LoadImages();
  m_iPickState = 2;
  if (!m_companionFrame.OpenFor(this, unit)) return 0;
  ResetPShopMailbox();
  OnInvCloseButton(0, 0, nullptr);
  m_pickedItem.Clear();
  // Set after the last step that can fail, so a return of 0 does not show the window.
  m_bVisible = 1;
  return 1;
}

// One loop serves every mouse event: the caller names the BCButton method, and empty slots are
// skipped.
void ConsignmentWindowBase::PassToControls(int x, int y, int (BCButton::*op)(int, int)) {
  for (int i = 0; i < m_iButtonCount; ++i)
    if (m_apButtons[i]) (m_apButtons[i]->*op)(x, y);
}

void ConsignmentWindowBase::DrawBagSide(BCVoUnit* unit) {
  DrawPicturesBlended();
  DrawBlended(g_pBagGridImage, g_rcBagGrid.left, g_rcBagGrid.top);
  m_companionFrame.Draw();
  // Drawn before the items, so the placement marks lie beneath them; the buttons come last and
  // stay on top.
  DrawConsignPlacementMarks(this, unit, X1(), Y1(), g_wMouseX, g_wMouseY);
  DrawEquipPageOfPlayer(this, &m_companionFrame);
  DrawInvBagItems(this, X1(), Y1());
  DrawCompanionBagItems(this, g_rcBagGrid.left, g_rcBagGrid.top);
  for (int i = 0; i < m_iButtonCount; ++i)
    if (m_apButtons[i]) m_apButtons[i]->Draw();
}

void ConsignmentWindowBase::BlinkBoxCaret() {
  const uint32_t now = timeGetTime();
  // The unsigned difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x10
  // it is 32. After a long pause the caret changes once, since the tick is set to the present
  // time.
  if (now - m_dwCaretTick < INPUT_BOX_CARET_PERIOD_MS) return;
  m_dwCaretTick = now;
  OwnBox().ToggleCaret();
}

int ConsignmentWindowBase::HitTest(int x, int y) {
  if (!m_bVisible) return 0;
  // The companion frame is tested as well, so a point on it counts as part of this window.
  if (m_companionFrame.HitTest(x, y)) return 1;
  return BCPanel::HitTest(x, y);
}

int ConsignmentWindowBase::OnChar(int character) {
  if (!m_bVisible) return 0;
  // With the box closed the character goes nowhere, yet the result is still 1 while the window is
  // visible. The IME and key handlers below follow the same rule.
  if (OwnBox().m_bOpen) OwnBox().OnChar(character);
  return 1;
}

int ConsignmentWindowBase::OnImeComposition(HWND window, WPARAM wParam, LPARAM lParam) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) OwnBox().OnImeComposition(window, wParam, lParam);
  return 1;
}

int ConsignmentWindowBase::OnKeyDown(int virtualKey) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) OwnBox().OnKeyDown(virtualKey);
  return 1;
}

int ConsignmentWindowBase::GetBagCellAt(int x, int y, int* column, int* row) {
  return ConsignSecondBagCellAt(x, y, column, row);
}
// Accepts every point; whether it lies on a cell is left to GetInvCellAt.
int ConsignmentWindowBase::IsInInvGrid(int, int) { return 1; }
int ConsignmentWindowBase::IsInBagGrid(int x, int y) { return IsInConsignSecondBag(x, y); }

int ConsignmentWindowBase::OnCharPageInput1(int x, int y, void* player, int handItemId) {
  // The cast is unchecked, so callers must pass a BCVoUnit through the void pointer; the same
  // holds for the other page handlers.
  return m_pageInput.OnCharPageInput1(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput2(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput2(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput3(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput3(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCharPageInput4(int x, int y, void* player, int handItemId) {
  return m_pageInput.OnCharPageInput4(x, y, static_cast<BCVoUnit*>(player), handItemId);
}
int ConsignmentWindowBase::OnCompanionPageInput1(int x, int y, int, void* companion, int handItemId) {
  // The player's unit is fetched here because the caller supplies just the companion; the unnamed
  // argument is ignored.
  return m_pageInput.OnCompanionPageInput1(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}
int ConsignmentWindowBase::OnCompanionPageInput2(int x, int y, int, void* companion, int handItemId) {
  return m_pageInput.OnCompanionPageInput2(x, y, g_bcMyUnit.GetUnit(), static_cast<BCVoUnit*>(companion), handItemId);
}

int ConsignmentWindowBase::ListDown() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  // ListDown moves the bar a line up and ListUp a line down. The window passes OnListDownArrow for
  // the upper arrow, so the two reversals cancel and the upper arrow scrolls up. Changing one of
  // these names or calls alone would turn the arrows around.
  m_listScroll.LineUp();
  return 1;
}

int ConsignmentWindowBase::ListUp() {
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.LineDown();
  return 1;
}

int ConsignmentWindowBase::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) return OwnBox().OnRButtonUp(x, y);
  PassToControls(x, y, &BCButton::OnRButtonUp);
  // Taken after the buttons have run. An arrow callback that leads back to ListDown or ListUp can
  // lock again, as the mutex is recursive.
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.OnRButtonUp(x, y);
  return 1;
}

int ConsignmentWindowBase::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  if (OwnBox().m_bOpen) return OwnBox().OnRButtonDown(x, y);
  PassToControls(x, y, &BCButton::OnRButtonDown);
  std::lock_guard<std::recursive_mutex> lock(m_csList);
  m_listScroll.OnRButtonDown(x, y);
  return 1;
}

int32_t OnListDownArrow(intptr_t, intptr_t panelId, BCButton*) {
  // panelId is the iLArg2 stored in the arrow. Looking the panel up by id lets one callback serve
  // all windows built on this base, and an id without a panel gives 0.
  BCPanel* panel = g_bcUI.GetPanel(int(panelId));
  if (panel == nullptr) return 0;
  panel->ListDown();
  return 1;
}

int32_t OnListUpArrow(intptr_t, intptr_t panelId, BCButton*) {
  BCPanel* panel = g_bcUI.GetPanel(int(panelId));
  if (panel == nullptr) return 0;
  panel->ListUp();
  return 1;
}
