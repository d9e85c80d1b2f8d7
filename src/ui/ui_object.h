// The smallest thing the UI manager orders and sends the mouse to: five
// mouse operations and a depth. Windows derive from it through BCPanel
// (as a virtual base, so a window has exactly one); message windows, balloon
// menus, dialogs and input boxes derive from it alone.
#pragma once

#include <cstdint>

// The depth the UI manager gives a hidden window.
inline constexpr int32_t UI_DEPTH_HIDDEN = 10000;

class BCUIObject {
 public:
  BCUIObject() = default;
  virtual ~BCUIObject() = default;

  // Screen pixels; 1 when the object used the event, 0 otherwise (0 here).
  virtual int OnLButtonUp(int x, int y);
  virtual int OnLButtonDown(int x, int y);
  virtual int OnRButtonUp(int x, int y);
  virtual int OnRButtonDown(int x, int y);
  virtual int OnMouseMove(int x, int y);
  // 0 is the front-most; larger values lie further back.
  virtual int32_t GetDepth();
  virtual void SetDepth(int32_t depth);

  int32_t m_iDepth = 0;
};

// 1 when left <= x <= right and top <= y <= bottom: all four edges belong to
// the rectangle.
int IsPointInRect(int left, int top, int right, int bottom, int x, int y);
