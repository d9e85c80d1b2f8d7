/*
 * Both answers share one helper and differ only in the mode they pass; each returns 1 whatever the
 * box calls do.
 */
#include "uimgr/requests/item_value_answers.h"

#include "uimgr/ui.h"

namespace {
int32_t OpenItemValue(intptr_t itemId, intptr_t cell, int mode) {
  g_bcUI.OpenItemValueBox(int(itemId), cell, mode, 0);
  g_bcUI.CloseMsgBox();
  return 1;
}
}  // namespace

int32_t OnItemUseYes(intptr_t itemId, intptr_t cell, BCButton*) { return OpenItemValue(itemId, cell, 0); }
int32_t OnItemUseYes2(intptr_t itemId, intptr_t cell, BCButton*) { return OpenItemValue(itemId, cell, 1); }
