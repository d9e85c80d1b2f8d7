/*
 * Builds and drives a list window that the mouse can drag. Init loads the thumb picture and calls
 * Layout, which creates or moves the controls from the geometry given at construction. A left
 * press sets either the thumb flag or the moving flag, mouse moves act on that flag, and the left
 * release clears both before OnRelease gives the point to the derived window. While the window is
 * hidden, the mouse handlers return 0 and change nothing.
 */
#include "windows/social/drag_list_panel.h"

#include "engine/image/image.h"
#include "rules/play_control_state.h"
#include "windows/social/scroll_thumb_picture.h"

namespace {
constexpr int kThumbWidth = 16, kThumbHeight = 17;
constexpr int kDragRight = 416, kDragBottom = 22;
constexpr int kCloseSlot = 0;

const char* const kCloseButton = ".\\img\\inter\\common\\menu_x";
const char* const kUpArrow = ".\\img\\inter\\common\\sc_up";
const char* const kDownArrow = ".\\img\\inter\\common\\sc_down";

ButtonDef Row(int id, int x, int y, const char* picture, UIButtonCallback callback) {
  ButtonDef def;
  def.iId = id;
  def.x = x;
  def.y = y;
  def.pszName = picture;
  def.byKind = BUTTON_PICTURE_TGA_3;
  def.pfnLCallback = callback;
  return def;
}
}  // namespace

BCDragListPanel::BCDragListPanel(int panelId, const DragListGeometry& geometry)
    : BCPanel(panelId), m_geometry(geometry) {}

BCDragListPanel::~BCDragListPanel() {
  delete m_pThumb;
  m_pThumb = nullptr;
}

int BCDragListPanel::Init(const PanelDef* def, int arg) {
  BCPanel::Init(def, arg);
  // Has to come before Layout, which hands the picture to the scroll bar; the null test keeps a
  // repeated Init from loading a second one.
  if (m_pThumb == nullptr) m_pThumb = LoadThumbPicture(DRAG_LIST_THUMB_PICTURE);
  Layout(0);
  m_iSelectedId = 0;
  return 1;
}

void BCDragListPanel::Release() {
  BCPanel::Release();
  delete m_pThumb;
  m_pThumb = nullptr;
}

void BCDragListPanel::Close() { StoreVisible(0); }

void BCDragListPanel::CloseTopmost() { Close(); }

void BCDragListPanel::Relayout(int moveOnly, const PanelDef* table) { RelayoutWithButtons(moveOnly, table); }

void BCDragListPanel::Layout(int moveOnly) {
  const DragListGeometry& g = m_geometry;
  const int x = m_iLeft + m_imageOffset[0].x, y = m_iTop + m_imageOffset[0].y;
  if (moveOnly) {
    if (m_apButtons[kCloseSlot]) m_apButtons[kCloseSlot]->MoveTo(x + g.closeX, y + g.closeY);
  } else {
    // Layout(0) may run more than once, so the earlier button is freed before its slot is
    // overwritten; deleting null does nothing.
    delete m_apButtons[kCloseSlot];
    const ButtonDef close = Row(0, x + g.closeX, y + g.closeY, kCloseButton, g.onClose);
    m_apButtons[kCloseSlot] = new BCButton;
    m_apButtons[kCloseSlot]->Init(&close, this, nullptr);
  }
  const ButtonDef arrows[2] = {Row(0, x + g.upX, y + g.upY, kUpArrow, g.onUp),
                               Row(1, x + g.downX, y + g.downY, kDownArrow, g.onDown)};
  // The track has no picture offset.
  const int trackX = m_iLeft + g.trackX, trackTop = m_iTop + g.trackTop, trackBottom = m_iTop + g.trackBottom;
  // Both branches pass the same rectangle, one thumb width (16 pixels) wide, so a moved bar ends
  // up where a new one would be made.
  if (moveOnly)
    m_scrollBar.Move(arrows, m_pThumb, kThumbWidth, kThumbHeight, trackX, trackTop, trackX + kThumbWidth, trackBottom);
  else
    m_scrollBar.Create(arrows, m_pThumb, kThumbWidth, kThumbHeight, trackX, trackTop, trackX + kThumbWidth,
                       trackBottom);
}

int BCDragListPanel::LineUp() {
  m_scrollBar.LineUp();
  return 1;
}

int BCDragListPanel::LineDown() {
  m_scrollBar.LineDown();
  return 1;
}

void BCDragListPanel::ResetFlags() {
  m_bMoving = 0;
  m_bThumbDrag = 0;
  m_iSelectedId = 0;
}

void BCDragListPanel::DrawFrame() {
  DrawBaseBlended();
  for (BCButton* button : m_apButtons)
    if (button) button->Draw();
}

void BCDragListPanel::ToControls(int (BCButton::*handler)(int, int), int x, int y) { ToEveryButton(handler, x, y); }

int BCDragListPanel::OnLButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  // The thumb is tested first and ends the press here, so grabbing it neither starts a window move
  // nor reaches a button.
  if (m_scrollBar.IsOnThumb(x, y)) {
    m_bThumbDrag = 1;
    return 1;
  }
  // The right and bottom edges are excluded: with m_iLeft at 100 the strip covers x 100 to 515. A
  // press on it still goes on to the buttons and the scroll bar.
  if (x >= m_iLeft && x < m_iLeft + kDragRight && y >= m_iTop && y < m_iTop + kDragBottom) {
    m_bMoving = 1;
    m_iLastX = x;
    m_iLastY = y;
  }
  ToControls(&BCButton::OnLButtonDown, x, y);
  m_scrollBar.OnLButtonDown(x, y);
  return 1;
}

int BCDragListPanel::OnMouseMove(int x, int y) {
  if (!m_bVisible) return 0;
  if (m_bThumbDrag) m_scrollBar.DragThumbTo(x, y);
  ToControls(&BCButton::OnMouseMove, x, y);
  if (!(g_dwMouseButtons & MOUSE_BUTTON_LEFT)) {
    m_iSelectedId = 0;
  } else if (m_bMoving) {
    // Moves by the distance since the last event and then stores the point, so the steps add up: x
    // going 200, 205, 203 gives +5, then -2.
    MoveBy(x - m_iLastX, y - m_iLastY);
    m_iLastX = x;
    m_iLastY = y;
  }
  m_scrollBar.OnMouseMove(x, y);
  return 1;
}

void BCDragListPanel::MoveBy(int dx, int dy) {
  MoveWithButtons(dx, dy);
  // The scroll bar is a member of its own, so it is given the same shift separately.
  m_scrollBar.MoveBy(dx, dy);
}

int BCDragListPanel::OnRButtonDown(int x, int y) {
  if (!m_bVisible) return 0;
  ToControls(&BCButton::OnRButtonDown, x, y);
  m_scrollBar.OnRButtonDown(x, y);
  return 1;
}

int BCDragListPanel::OnRButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  ToControls(&BCButton::OnRButtonUp, x, y);
  m_scrollBar.OnRButtonUp(x, y);
  return 1;
}

int BCDragListPanel::OnLButtonUp(int x, int y) {
  if (!m_bVisible) return 0;
  m_bThumbDrag = 0;
  m_bMoving = 0;
  ToControls(&BCButton::OnLButtonUp, x, y);
  m_scrollBar.OnLButtonUp(x, y);
  OnRelease(x, y);
  return 1;
}
