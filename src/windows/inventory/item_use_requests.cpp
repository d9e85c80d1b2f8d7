#include "windows/inventory/item_use_requests.h"

#include "rules/player_unit_action.h"
#include "ui/panel.h"
#include "uimgr/ui.h"

namespace {
// The inventory window's place in the UI manager's panel table.
constexpr int kInvPanel = 0;

int32_t SendUse(uint32_t code, intptr_t itemId, intptr_t cell) {
  return SendPlayerUnitAction(code, uint32_t(itemId), uint32_t(cell)) ? 1 : 0;
}
}  // namespace

int32_t RequestUseItem(intptr_t itemId, intptr_t cell, BCButton*) {
  return SendUse(UNIT_ACTION_USE_ITEM, itemId, cell);
}

int32_t RequestUseItem2(intptr_t itemId, intptr_t cell, BCButton*) {
  const int32_t sent = SendUse(UNIT_ACTION_USE_ITEM2, itemId, cell);
  if (sent)
    if (BCPanel* inv = g_bcUI.GetPanel(kInvPanel)) inv->ClosePopup();
  return sent;
}

int32_t OnInvItemUseYes(intptr_t itemId, intptr_t cell, BCButton*) {
  const int32_t sent = SendUse(UNIT_ACTION_USE_ITEM, itemId, cell);
  g_bcUI.CloseMsgBox();
  return sent;
}

int32_t OnInvItemUseYes2(intptr_t itemId, intptr_t cell, BCButton*) {
  const int32_t sent = SendUse(UNIT_ACTION_USE_ITEM2, itemId, cell);
  g_bcUI.CloseMsgBox();
  return sent;
}
