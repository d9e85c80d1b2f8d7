// The play control's unit selection: the rectangle a player of kind 14000
// drags over the world to take its summoned creatures (in nations 0, 1, 2
// and 4 only while a Shift key is held, in nation 3 always), and the reset
// of the selection at every zone start. Main thread only.
#pragma once

#include <cstdint>

inline constexpr int SEL_RECT_MIN_SIZE = 5;
inline constexpr int SEL_RECT_PLAYER_KIND = 14000;

struct UnitSelectionRect {
  int32_t bActive = 0;
  int32_t iStartX = 0, iStartY = 0;
  int32_t iCurrentX = 0, iCurrentY = 0;
};
extern UnitSelectionRect g_unitSelRect;

// A left press on the world: starts the rectangle at the cursor when the
// player may drag one; true when it started.
bool BeginUnitSelectionRect();
// A mouse move while active: the current corner follows the cursor.
void UpdateUnitSelectionRect();
// The left release, before the world click: true when a rectangle was
// evaluated, whether or not it took units.
bool FinishUnitSelectionRect();
// Every frame while active: the four lines of the line image; cancels the
// rectangle once Shift is let go (nations 0 to 2 and 4).
void DrawUnitSelectionRect();
// Clears the rectangle and makes the player's unit (when there is one) the
// whole control selection (each zone load).
void ResetUnitSelection();
