// What the UI events hand to the gamble window (80) and the hall-of-fame
// list (98). The gamble result is the gamble window's
// (windows/quest/gamble_panel.cpp), the ready mark the list's
// (windows/social/rank_list_panels.h).
#pragma once

#include <cstdint>

class BCPanel;

// A gamble result: the box index, the bomb flag, the ten box kinds and the
// result type, handed to the gamble window.
void ShowGambleResult(BCPanel* panel, int a, int c, const uint8_t* record, int e);
void MarkHallOfFameReceived(BCPanel* panel);
