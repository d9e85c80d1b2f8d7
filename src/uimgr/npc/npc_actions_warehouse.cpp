/*
 * Opens the warehouse from an NPC dialog line; two actions share one helper and differ in their
 * zone test and opener.
 */
#include "uimgr/npc/npc_actions_warehouse.h"

#include "core/state/current_zone.h"
#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"

namespace {
constexpr int kPaidWarehouseZone = 28;

template <typename Open>
int32_t OpenHidingDialog(bool allowed, Open open) {
  if (!g_bcMyUnit.GetAsUnit()) return 0;
  // A refused zone also answers 1, but leaves every window as it is: kind 5 clicked in zone 28
  // does nothing.
  if (!allowed) return 1;
  g_bcUI.HideNpcDialog();
  open();
  g_bcUI.DeactivateInvPanel();
  return 1;
}
}  // namespace

int32_t NpcActionChango(intptr_t, intptr_t parameter, BCButton*) {
  return OpenHidingDialog(g_iCurrentZone != kPaidWarehouseZone, [&] { g_bcUI.OpenChangoPanel(int(parameter)); });
}

int32_t NpcActionChangoZone28(intptr_t, intptr_t parameter, BCButton*) {
  return OpenHidingDialog(g_iCurrentZone == kPaidWarehouseZone, [&] { g_bcUI.OpenChangoPanelPaid(int(parameter)); });
}
