#include "windows/inventory/hot_slot_state.h"

uint8_t g_hotSlotBlock[HOT_SLOT_BLOCK_BYTES] = {};
int g_iHotSlotPage = 0;
