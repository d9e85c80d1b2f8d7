/*
 * Opens a consignment window from the NPC dialog, then closes that dialog; without the player's
 * unit both actions leave everything as it was.
 */
#include "windows/trade/consignment_npc_openers.h"

#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"

int32_t NpcOpenMyConsignmentPanel(intptr_t, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  g_bcUI.OpenMyConsignmentPanel();
  g_bcUI.CloseNpcDialog();
  return 1;
}

int32_t NpcOpenTradeConsignmentPanel(intptr_t, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  g_bcUI.OpenTradeConsignmentPanel();
  g_bcUI.CloseNpcDialog();
  return 1;
}
