/*
 * Gives UI objects their default behaviour: the five mouse handlers answer 0, so an object that
 * overrides none of them leaves every event unused, and the depth is a plain stored value.
 */
#include "ui/ui_object.h"

int BCUIObject::OnLButtonUp(int, int) { return 0; }
int BCUIObject::OnLButtonDown(int, int) { return 0; }
int BCUIObject::OnRButtonUp(int, int) { return 0; }
int BCUIObject::OnRButtonDown(int, int) { return 0; }
int BCUIObject::OnMouseMove(int, int) { return 0; }
int32_t BCUIObject::GetDepth() { return m_iDepth; }
void BCUIObject::SetDepth(int32_t depth) { m_iDepth = depth; }

int IsPointInRect(int left, int top, int right, int bottom, int x, int y) {
  return left <= x && x <= right && top <= y && y <= bottom ? 1 : 0;
}
