// The play control's process-wide input state: the mouse-button bits, the
// last ground pick, the hold-to-move state and the walk table of the
// player's walk-to and its creatures' follow slots. Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

// g_dwMouseButtons: the play screen's held buttons. The handlers set and
// clear the bits; the world click clears the left bit first. A text field's
// drag selection only extends while the left bit is set.
inline constexpr uint32_t MOUSE_BUTTON_LEFT = 1;
inline constexpr uint32_t MOUSE_BUTTON_RIGHT = 2;
inline constexpr uint32_t MOUSE_BUTTON_MIDDLE = 4;
extern uint32_t g_dwMouseButtons;

// The last ground point a play-control routine picked; 1000000 in every
// coordinate when nothing was hit.
inline constexpr float GROUND_PICK_NONE = 1000000.0f;
extern Vec3 g_vLastGroundPick;
// 1 when the last ground pick of a move request hit the ground.
extern int32_t g_bGroundPickHit;

// 0 idle, 1 the left button has been held on the world, 2 released after a
// hold (the unit keeps following the cursor).
enum HoldMoveState { HOLD_MOVE_IDLE = 0, HOLD_MOVE_HELD = 1, HOLD_MOVE_RELEASED = 2 };
extern int32_t g_iHoldMoveState;
// System-timer milliseconds of the last left-button press.
extern uint32_t g_dwLButtonDownTime;

inline constexpr int FOLLOW_SLOT_COUNT = 2;
struct FollowTable {
  int32_t bWalkToPos = 0;  // the player's walk to (fTargetX, fTargetZ)
  int32_t abSlotActive[FOLLOW_SLOT_COUNT] = {};
  uint32_t adwSlotUnitId[FOLLOW_SLOT_COUNT] = {};
  float fTargetX = 0, fTargetZ = 0;
  // Stored by a quest window before it asks whether to walk there.
  float fSavedTargetX = 0, fSavedTargetZ = 0;
  struct {
    float fX, fZ;
  } aSlotTarget[FOLLOW_SLOT_COUNT] = {};
};
extern FollowTable g_FollowTable;

// 1 when an active slot holds the creature's server id.
int IsFollowedUnit(uint32_t serverId);
// Clears the active flag of the first active slot holding the id.
void StopFollowingUnit(uint32_t serverId);

// Back to rest: no buttons, no pick, idle hold, an empty walk table (the
// zone start and tests).
void ResetPlayControlState();
