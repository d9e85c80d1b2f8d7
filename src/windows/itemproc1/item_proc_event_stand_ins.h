// What the UI events hand to the item-processing windows: the make-500
// window (46), the make-500-to-400 window (47) and the card-trade window
// (20).
//
// PLACEHOLDER until the make-500 windows land: those two report their call
// and the values they were given (core/util/placeholder_hooks.h). The
// card-trade answer goes to BCCardTradePanel::ShowResult.
#pragma once

#include <cstdint>

class BCPanel;

// The 9-byte result record: a code byte, then an unaligned 32-bit value and
// two 16-bit values.
void ShowMake500Result(BCPanel* panel, const uint8_t* record);
void ShowMake500To400Result(BCPanel* panel, const uint8_t* record);
// The card-trade answer (code and value); nothing for another window.
void ShowCardTradeResult(BCPanel* panel, int code, int value);
