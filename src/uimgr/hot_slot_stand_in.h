// The player's hot-slot data as the server sends it (220 bytes, message 208),
// taken by the hot-slot bar.
//
// PLACEHOLDER until the hot-slot bar lands: the block is not kept; the call
// is reported through g_placeholderHooks with the block's first byte.
#pragma once

#include <cstdint>

// Copies the block into the player's hot-slot data and refreshes the bar.
void SetPlayerHotSlotBlock(const uint8_t* block);
