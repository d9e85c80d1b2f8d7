// The attention mark of the minibar of shortcut buttons.
//
// PLACEHOLDER until the minibar lands: the mark's state only.
#pragma once

extern int g_bMinibarMark;

// Turns the mark on (1) or off (0) when the minibar exists.
void SetMinibarMark(int on);
