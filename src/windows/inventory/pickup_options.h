// The player's pick-up option word and its two values, as the player block
// of the world update left them (the server keeps them with the character).
// Bit 0x40 of the word is the inventory's fashion view; the automatic
// pick-up window owns the other bits.
#pragma once

#include <cstdint>

extern uint16_t& g_wPickupOptions;
extern uint16_t& g_wPickupValue1;
extern uint16_t& g_wPickupValue2;

inline constexpr uint16_t PICKUP_OPTION_FASHION_VIEW = 0x40;
// The unit command that sends the word and the two values back.
inline constexpr uint32_t UNIT_CMD_SET_PICKUP_OPTIONS = 7059;
