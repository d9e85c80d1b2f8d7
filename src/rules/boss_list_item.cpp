/*
 * Using the item takes two steps: UseBossListItem stores the cell and puts up a yes/no box, and
 * OnBossListItemOk, the callback for yes, opens the list. The cell passes through
 * g_iBossListItemSlot, as the callback ignores its arguments.
 */
#include "rules/boss_list_item.h"

#include "Share/unit/vo_unit.h"
#include "core/defs/boss_mob_list.h"
#include "core/state/current_zone.h"
#include "core/text/text_list.h"
#include "objects/my_unit_holder.h"
#include "rules/tables/inv_bag.h"
#include "ui/message_menu.h"
#include "uimgr/callbacks/ui_callbacks.h"
#include "uimgr/ui.h"
#include "windows/quest/boss_list_opener.h"

int g_iBossListItemSlot = -1;

namespace {
constexpr int kTextNoBosses = 1569;
constexpr int kTextAskBossList = 1568;

// The item's cell in the player's main bag, else in the second bag; -1.
int FindCarriedCell(int itemId) {
  BCVoUnit* player = g_bcMyUnit.GetUnit();
  if (player == nullptr) return -1;
  BCInvBag* bags[2] = {player->GetInvBag(), player->GetInvBag3()};
  for (BCInvBag* bag : bags) {
    const int cell = bag ? bag->FindItem(itemId) : -1;
    if (cell >= 0) return cell;
  }
  return -1;
}
}  // namespace

int UseBossListItem(int itemId, int, int slot, int, int findSlot) {
  if (g_bossMobList.GetZone(g_iCurrentZone).empty()) {
    g_bcUI.ShowMsgBox(TextOf(kTextNoBosses), MESSAGE_TYPE_OK, OnMsgBoxClose, nullptr, 0, 0, 0, 0, 0, 0);
    return 0;
  }
  if (findSlot) {
    slot = FindCarriedCell(itemId);
    if (slot < 0) return 0;
  }
  // Written only after the refusals above, so a failed use keeps the earlier cell.
  g_iBossListItemSlot = slot;
  g_bcUI.ShowMsgBox(TextOf(kTextAskBossList), MESSAGE_TYPE_YES_NO, OnBossListItemOk, OnMsgBoxClose, 0, 0, 0, 0, 0, 0);
  return 1;
}

int32_t OnBossListItemOk(intptr_t, intptr_t, BCButton*) {
  g_bcUI.CloseMsgBox();
  // The zone is read again here, so the list is for the zone at the moment of the answer.
  OpenBossListPanel(g_iCurrentZone);
  return 1;
}
