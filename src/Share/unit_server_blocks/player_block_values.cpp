/*
 * Holds the process-wide player block values, their reset and the protocol version per nation.
 */
#include "Share/unit_server_blocks/player_block_values.h"

#include "Share/unit/unit_globals.h"

BSPlayerBlockValues g_playerBlockValues;
int g_iPartyQuest = 0;
PlayerBlockHooks g_playerBlockHooks;

int GetPlayerBlockProtocolVersion(int nation) {
  static constexpr int kVersions[] = {1724, 1020, 1015, 1011, 1016};
  // CheckProtocolVersion refuses a wanted version of 0 even when the block sends 0.
  if (nation < 0 || nation >= int(sizeof kVersions / sizeof kVersions[0])) return 0;
  return kVersions[nation];
}

void ResetPlayerBlockValues() {
  // An end installed in g_playerBlockHooks survives the reset.
  g_playerBlockValues = BSPlayerBlockValues{};
  g_iPartyQuest = 0;
  // The zone block's marked units: none until the zone names them.
  for (int32_t& id : g_aiMarkedUnitIds) id = -1;
}
