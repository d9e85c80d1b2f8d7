// The mouse handling the scrolled social windows share: nothing while the
// window is hidden; a left press on the thumb starts a drag and goes no
// further, a left release ends it, a move while dragging scrolls; every
// other event goes on to the window's buttons. Base is the class the window
// derives from (a panel, or a bare UI object for the pop-ups); the window
// says where its thumb is, how a drag scrolls it and how its buttons are
// reached.
#pragma once

#include <cstdint>

#include "ui/button.h"

template <class Base>
class ThumbDragMouse : public Base {
 public:
  using Base::Base;

  int OnLButtonDown(int x, int y) override {
    if (!MouseShown()) return 0;
    if (ThumbAt(x, y)) {
      ThumbDragFlag() = 1;
      return 1;
    }
    return ToButtons(&BCButton::OnLButtonDown, x, y);
  }
  int OnLButtonUp(int x, int y) override {
    if (!MouseShown()) return 0;
    ThumbDragFlag() = 0;
    return ToButtons(&BCButton::OnLButtonUp, x, y);
  }
  int OnRButtonDown(int x, int y) override { return MouseShown() ? ToButtons(&BCButton::OnRButtonDown, x, y) : 0; }
  int OnRButtonUp(int x, int y) override { return MouseShown() ? ToButtons(&BCButton::OnRButtonUp, x, y) : 0; }
  int OnMouseMove(int x, int y) override {
    if (!MouseShown()) return 0;
    if (ThumbDragFlag()) DragThumbTo(y);
    return ToButtons(&BCButton::OnMouseMove, x, y);
  }

 protected:
  // The window is shown and takes the mouse.
  virtual int MouseShown() const = 0;
  // The point lies on the thumb (never while the thumb is hidden).
  virtual int ThumbAt(int x, int y) const = 0;
  // The window's own drag flag: set by a press on the thumb, cleared by a
  // left release.
  virtual int32_t& ThumbDragFlag() = 0;
  // A move during a drag: scrolls to where screen y puts the thumb.
  virtual void DragThumbTo(int y) = 0;
  // Hands the event to the buttons; 1 for used.
  virtual int ToButtons(int (BCButton::*handler)(int, int), int x, int y) = 0;
};
