// The player's quick-slot data: four pages of 55 bytes each, as the server
// keeps them and sends them (message 208), and the page the bar shows.
#pragma once

#include <cstdint>

inline constexpr int HOT_SLOT_PAGE_COUNT = 4;
inline constexpr int HOT_SLOT_PAGE_BYTES = 55;
inline constexpr int HOT_SLOT_BLOCK_BYTES = HOT_SLOT_PAGE_COUNT * HOT_SLOT_PAGE_BYTES;  // 220

// Main thread only.
extern uint8_t g_hotSlotBlock[HOT_SLOT_BLOCK_BYTES];
// The current page, 0 to 3. Main thread only.
extern int g_iHotSlotPage;
