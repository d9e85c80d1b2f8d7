/*
 * Hands a caller's rows to the window one by one, stopping at PANEL_BUTTON_COUNT when the table is
 * longer.
 */
#include "windows/itemproc/kel_button_rows.h"

#include "ui/panel.h"
#include "windows/itemproc/item_proc_panel.h"

void LayoutKelButtons(ItemProcPanel* window, const ItemProcButtonRow* rows, int count, int moveOnly) {
  if (window == nullptr || rows == nullptr) return;
  for (int i = 0; i < count && i < PANEL_BUTTON_COUNT; ++i) window->PlaceButtonRow(i, &rows[i], moveOnly);
}
