/*
 * Holds the single hook table and wraps four of its entries so that callers need no null checks:
 * an unset hook or a null name answers 0, or nullptr for the player's name.
 */
#include "net/net_drain_hooks.h"

NetDrainHooks g_netDrainHooks;

int NetHasPlayerUnit() { return g_netDrainHooks.pfnHasPlayerUnit && g_netDrainHooks.pfnHasPlayerUnit() ? 1 : 0; }

const char* NetPlayerName() { return g_netDrainHooks.pfnGetPlayerName ? g_netDrainHooks.pfnGetPlayerName() : nullptr; }

int NetIsChatBanned(const char* name) {
  return name && g_netDrainHooks.pfnIsChatBanned && g_netDrainHooks.pfnIsChatBanned(name) ? 1 : 0;
}

int NetIsRefusedName(const char* name) {
  return name && g_netDrainHooks.pfnIsRefusedName && g_netDrainHooks.pfnIsRefusedName(name) ? 1 : 0;
}
