// What the NPC list and the server-transfer window share: a close button,
// a scroll bar with its thumb picture, a drag strip along the top that
// moves the window while the left button is held, and the routing of the
// mouse to the thumb, the controls and the arrows. A left release on the
// window goes to the window's own rows. Main thread only.
#pragma once

#include <cstdint>

#include "ui/button.h"
#include "ui/panel.h"
#include "ui/scroll_bar.h"

class BCImage;

inline constexpr const char* DRAG_LIST_THUMB_PICTURE = ".\\img\\inter\\common\\sc_bar.dds";

// Where a window's controls stand: the close button and the arrows from
// the window's corner plus its first picture's offset, the thumb's track
// from the corner alone.
struct DragListGeometry {
  int closeX, closeY;
  int upX, upY, downX, downY;
  int trackX, trackTop, trackBottom;
  UIButtonCallback onClose, onUp, onDown;
};

class BCDragListPanel : public BCPanel {
 public:
  BCDragListPanel(int panelId, const DragListGeometry& geometry);
  ~BCDragListPanel() override;

  int Init(const PanelDef* def, int arg) override;
  void Release() override;
  void Close() override;
  void CloseTopmost() override;
  void Relayout(int moveOnly, const PanelDef* table) override;
  // With 0 makes the controls and the scroll bar, with 1 moves them.
  void Layout(int moveOnly) override;
  int LineUp();
  int LineDown();
  void DrawTooltip() override {}
  int GetSelectedId() override { return m_iSelectedId; }
  int OnChar(int) override { return 0; }
  int OnImeComposition(HWND, WPARAM, LPARAM) override { return 0; }
  int OnKeyDown(int) override { return 0; }

  int OnLButtonDown(int x, int y) override;
  int OnLButtonUp(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  // The window, its controls and its scroll bar move together; the window
  // is not kept on the screen.
  void MoveBy(int dx, int dy);

  BCScrollBar m_scrollBar;
  BCImage* m_pThumb = nullptr;
  int32_t m_bThumbDrag = 0;
  int32_t m_bMoving = 0;
  int32_t m_iLastX = 0, m_iLastY = 0;
  int32_t m_iSelectedId = 0;  // never set by these windows

 protected:
  // Clears the thumb and moving flags and the selected id before an
  // opening.
  void ResetFlags();
  // The background pictures (the first alpha-blended) and every control.
  void DrawFrame();
  // A left release at the point, after the controls and arrows had it.
  virtual void OnRelease(int x, int y) = 0;

 private:
  void ToControls(int (BCButton::*handler)(int, int), int x, int y);
  DragListGeometry m_geometry;
};
