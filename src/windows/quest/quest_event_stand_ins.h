// What the UI events hand to the gamble window (80) and the hall-of-fame
// list (98).
//
// PLACEHOLDER until those windows land: each reports its call and the
// values it was given (core/util/placeholder_hooks.h).
#pragma once

#include <cstdint>

class BCPanel;

// A gamble result: two values, the 10-byte result record, a count.
void ShowGambleResult(BCPanel* panel, int a, int c, const uint8_t* record, int e);
void MarkHallOfFameReceived(BCPanel* panel);
