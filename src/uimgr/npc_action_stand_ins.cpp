/*
 * Builds the dialog-line callbacks listed below from one macro, which passes the callback's name
 * and arguments on to Record. The button argument goes unused.
 */
#include "uimgr/npc_action_stand_ins.h"

#include "core/util/placeholder_hooks.h"
#include "objects/my_unit_holder.h"

namespace {
// Notes the NPC id first, then the parameter. Both are narrowed to int, so where intptr_t is 64
// bits wide only the low 32 bits are reported.
int32_t Record(const char* name, const char* paramName, intptr_t npcId, intptr_t parameter) {
  if (!g_bcMyUnit.GetUnit()) return 0;
  NotePlaceholderCall(name, int(npcId));
  NotePlaceholderCall(paramName, int(parameter));
  return 1;
}
}  // namespace

// The name is turned into text at compile time: NpcAsk449 reports as "NpcAsk449" and then
// "NpcAsk449.param". Renaming a callback therefore changes what it reports.
#define NPC_ACTION_STAND_IN(name)                               \
  int32_t name(intptr_t npcId, intptr_t parameter, BCButton*) { \
    return Record(#name, #name ".param", npcId, parameter);     \
  }

NPC_ACTION_STAND_IN(NpcAskSohwansuKeeper)
NPC_ACTION_STAND_IN(NpcAskBreakGuild)
NPC_ACTION_STAND_IN(NpcAskLeaveGuild)
NPC_ACTION_STAND_IN(RequestGuildInfo)
NPC_ACTION_STAND_IN(NpcAsk449)
NPC_ACTION_STAND_IN(NpcCompanionAction12000)
NPC_ACTION_STAND_IN(NpcCompanionAction14000)
NPC_ACTION_STAND_IN(NpcAsk615)
NPC_ACTION_STAND_IN(NpcAsk672)
NPC_ACTION_STAND_IN(NpcAsk837)
