// The player's quick-slot data: four pages of 55 bytes each, as the server
// keeps them and sends them (message 208), and the page the bar shows.
// A page is eleven 5-byte entries {i32 id, little-endian; a reserved byte};
// id 0 is an empty slot, 1 to 1000 an emoticon, larger ids definitions.
#pragma once

#include <cstdint>

inline constexpr int HOT_SLOT_PAGE_COUNT = 4;
inline constexpr int HOT_SLOT_PAGE_BYTES = 55;
inline constexpr int HOT_SLOT_BLOCK_BYTES = HOT_SLOT_PAGE_COUNT * HOT_SLOT_PAGE_BYTES;  // 220
inline constexpr int HOT_SLOT_SLOTS_PER_PAGE = 11;
inline constexpr int HOT_SLOT_ENTRY_BYTES = 5;
// Ids up to this one are emoticon numbers; larger ones are definition ids.
inline constexpr int HOT_SLOT_MAX_EMOTICON_ID = 1000;

// Main thread only.
extern uint8_t g_hotSlotBlock[HOT_SLOT_BLOCK_BYTES];
// The current page, 0 to 3. Main thread only.
extern int g_iHotSlotPage;

// The id of (page, slot) of a block; 0 outside the pages or the slots.
int GetHotSlotId(const uint8_t* block, int page, int slot);
// Writes the id into (page, slot) of a block; the reserved byte is left as
// it is. Nothing outside the pages or the slots.
void PutHotSlotId(uint8_t* block, int page, int slot, int id);
// Slot 0 of the current page: what a right click on a unit performs.
int GetRightClickHotSlotId();
