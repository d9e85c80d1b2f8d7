#include "windows/trade/consignment_npc_openers.h"

#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"

int32_t NpcOpenMyConsignmentPanel(intptr_t npcId, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  NotePlaceholderCall("NpcOpenMyConsignmentPanel", int(npcId));
  return 1;
}

int32_t NpcOpenTradeConsignmentPanel(intptr_t npcId, intptr_t, BCButton*) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  NotePlaceholderCall("NpcOpenTradeConsignmentPanel", int(npcId));
  return 1;
}
