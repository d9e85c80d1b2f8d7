#include "windows/inventory/pickup_options.h"

#include "Share/unit_server_blocks/player_block_values.h"

// Names for the three values of the player block's section that holds them.
uint16_t& g_wPickupOptions = g_playerBlockValues.awValues62[0];
uint16_t& g_wPickupValue1 = g_playerBlockValues.awValues62[1];
uint16_t& g_wPickupValue2 = g_playerBlockValues.awValues62[2];
