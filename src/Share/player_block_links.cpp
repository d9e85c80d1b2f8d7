// The player block's links to the pending update of the unit.
//
// PLACEHOLDER until the pending update lands:
// each link reports its call and changes nothing.
#include "Share/player_block_reader.h"
#include "core/util/placeholder_hooks.h"

void ApplyMaskedAppearance(BCVoUnit*, const uint8_t*, int size) { NotePlaceholderCall("ReadMaskedAppearance", size); }
void ClearPendingSlotValues(BCVoUnit*, int slot) { NotePlaceholderCall("ClearPendingSlotValues", slot); }
void SetPendingSP(BCVoUnit*, int32_t value) { NotePlaceholderCall("SetPendingSP", value); }
void MarkPlayerBlockPending(BCVoUnit*) { NotePlaceholderCall("MarkPlayerBlockPending"); }
