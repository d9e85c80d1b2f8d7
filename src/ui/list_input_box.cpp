/*
 * Routes input between the base input box and the drop-down list drawn over it: the list is asked
 * first on a left release, and while it is open the box gets no left press, left release or mouse
 * move.
 */
#include "ui/list_input_box.h"

int BCListInputBox::OnLButtonUp(int x, int y) {
  if (!m_bOpen) return 0;
  // Read before the click reaches the list, so a release that found the list open is not passed to
  // the box, whatever OnClick does to the list.
  const int wasOpen = m_list.IsOpen();
  int result = 0;
  if (m_list.HitTest(x, y) && m_list.GetCount() > 1) {
    if (!wasOpen) {
      m_list.SetOpen(1);
      return 1;
    }
  } else if (m_list.GetCount() > 0) {
    result = m_list.OnClick(x, y);
  }
  if (wasOpen) return result;
  return result + BCMoneyInputBox::OnLButtonUp(x, y);
}

int BCListInputBox::OnLButtonDown(int x, int y) {
  if (!m_bOpen || m_list.IsOpen()) return 0;
  return BCMoneyInputBox::OnLButtonDown(x, y);
}

int BCListInputBox::OnMouseMove(int x, int y) {
  if (!m_bOpen || m_list.IsOpen()) return 0;
  return BCMoneyInputBox::OnMouseMove(x, y);
}

int BCListInputBox::OnRButtonUp(int x, int y) { return m_bOpen ? BCMoneyInputBox::OnRButtonUp(x, y) : 0; }

int BCListInputBox::OnRButtonDown(int x, int y) { return m_bOpen ? BCMoneyInputBox::OnRButtonDown(x, y) : 0; }

void BCListInputBox::Open() {
  m_list.ClearItems();
  BCMoneyInputBox::Open();
}

void BCListInputBox::Draw() {
  if (!m_bOpen) return;
  // The box is drawn first so that the list covers it.
  BCMoneyInputBox::Draw();
  m_list.Draw();
}

int BCListInputBox::AddListItem(BCDropDownItem* item, int index) {
  return index == 0 && item ? m_list.AddItem(item) : 0;
}

int BCListInputBox::AddListItems(BCDropDownItem* items, int index) {
  return index == 0 && items ? m_list.AddItems(items) : 0;
}

int BCListInputBox::AddListItemsInRange(BCDropDownItem* items, int minValue, int maxValue, int index) {
  return index == 0 && items ? m_list.AddItemsInRange(items, minValue, maxValue) : 0;
}

void BCListInputBox::SetListChangeAction(DropDownChangeFn action, int index) {
  if (index == 0) m_list.SetChangeCallback(action);
}

void BCListInputBox::ToggleList(int index) {
  if (index == 0) m_list.ToggleOpen();
}

// An index other than 0 answers -1 too, so the caller cannot tell it from a list with no
// selection.
int BCListInputBox::GetListValue(int index) { return index == 0 ? m_list.GetSelectedValue() : -1; }

void BCListInputBox::SelectListValue(int value, int index) {
  if (index == 0) m_list.SelectByValue(value);
}
