// What the UI events hand to the gamble window (80) and the hall-of-fame
// list (98).
//
// PLACEHOLDER until the hall-of-fame list's reception lands: it reports its
// call (core/util/placeholder_hooks.h). The gamble result is the gamble
// window's (windows/quest/gamble_panel.cpp).
#pragma once

#include <cstdint>

class BCPanel;

// A gamble result: the box index, the bomb flag, the ten box kinds and the
// result type, handed to the gamble window.
void ShowGambleResult(BCPanel* panel, int a, int c, const uint8_t* record, int e);
void MarkHallOfFameReceived(BCPanel* panel);
