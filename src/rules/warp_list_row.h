// The portal dialog's warp list: one line per destination of the move-scroll
// list; a line's action asks for the warp (nations 1 and 3 first ask a
// question) and sends unit command 8008 with the destination's zone, the
// dialog's value and the warp point.
#pragma once

#include <cstdint>

class BCButton;

inline constexpr uint32_t UNIT_ACTION_WARP = 8008;
// From this many PK-protection counts on, no warp (text 495).
inline constexpr int WARP_PK_PROTECT_LIMIT = 10;

// The rows the running edition's list holds: 68, 65 in nation 4.
int GetWarpListRowCount();
// A line's action (row, value). Without the player's unit, with the casino
// box open, a row outside the list or a refusal (texts 495, 11, 12):
// nothing sent, 0. Nations 0, 2 and 4 send at once (free into the zone the
// player is in); nations 1 and 3 remember the row and ask text 891 with
// ConfirmWarp as yes. The portal dialog closes on 1.
int32_t OnWarpListRow(intptr_t row, intptr_t value, BCButton* button);
// The yes of the warp question: the same refusals, then 8008 for the
// remembered row and value.
int32_t ConfirmWarp(intptr_t, intptr_t, BCButton*);
