// The record of the head-up display that each zone load clears; its value
// block (Share/hud_value_block.h) is the part the world updates fill.
//
// ClearHudRecord is a PLACEHOLDER until the head-up display lands: it clears
// only the value block.
#pragma once

#include "Share/hud_value_block.h"

void ClearHudRecord();
