// BCListInputBox: the input box with one drop-down list over it. The owner
// adds the rows after opening (Open empties the list); a header click opens
// a list of more than one row, and an open list takes the clicks and lies
// over the box's buttons.
#pragma once

#include "ui/drop_down_list.h"
#include "ui/money_input_box.h"

class BCListInputBox : public BCMoneyInputBox {
 public:
  int OnLButtonUp(int x, int y) override;
  int OnLButtonDown(int x, int y) override;
  int OnRButtonUp(int x, int y) override;
  int OnRButtonDown(int x, int y) override;
  int OnMouseMove(int x, int y) override;
  void Open() override;
  void Draw() override;

  // Every list operation names the list by its index; only 0 exists.
  int AddListItem(BCDropDownItem* item, int index);
  int AddListItems(BCDropDownItem* items, int index);
  int AddListItemsInRange(BCDropDownItem* items, int minValue, int maxValue, int index);
  void SetListChangeAction(DropDownChangeFn action, int index);
  void ToggleList(int index);
  // The selected row's value, -1 when none.
  int GetListValue(int index);
  void SelectListValue(int value, int index);

  BCDropDownList m_list;
};
