/*
 * Holds the quick-slot block and the current page, and reads or writes one id in a block through a
 * shared range-checked offset.
 */
#include "windows/inventory/hot_slot_state.h"

#include "platform/system/little_endian.h"

uint8_t g_hotSlotBlock[HOT_SLOT_BLOCK_BYTES] = {};
int g_iHotSlotPage = 0;

namespace {
int EntryOffset(int page, int slot) {
  if (page < 0 || page >= HOT_SLOT_PAGE_COUNT || slot < 0 || slot >= HOT_SLOT_SLOTS_PER_PAGE) return -1;
  // Page 2, slot 3 gives 2 * 55 + 3 * 5 = 125.
  return page * HOT_SLOT_PAGE_BYTES + slot * HOT_SLOT_ENTRY_BYTES;
}
}  // namespace

int GetHotSlotId(const uint8_t* block, int page, int slot) {
  const int at = EntryOffset(page, slot);
  if (at < 0) return 0;
  return int32_t(LoadU32(block + at));
}

void PutHotSlotId(uint8_t* block, int page, int slot, int id) {
  const int at = EntryOffset(page, slot);
  if (at < 0) return;
  StoreU32(block + at, uint32_t(id));
}

int GetRightClickHotSlotId() { return GetHotSlotId(g_hotSlotBlock, g_iHotSlotPage, 0); }
