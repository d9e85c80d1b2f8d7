/*
 * Reads block[0] with no null test, so block must be non-null.
 */
#include "uimgr/hot_slot_stand_in.h"

#include "core/util/placeholder_hooks.h"

void SetPlayerHotSlotBlock(const uint8_t* block) { NotePlaceholderCall("SetPlayerHotSlotBlock", block[0]); }
