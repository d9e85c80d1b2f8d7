/*
 * Holds the play control's process-wide input state and the few operations on its follow table. A
 * slot counts only while its active flag is set.
 */
#include "rules/play_control_state.h"

uint32_t g_dwMouseButtons = 0;
Vec3 g_vLastGroundPick = {GROUND_PICK_NONE, GROUND_PICK_NONE, GROUND_PICK_NONE};
int32_t g_bGroundPickHit = 0;
int32_t g_iHoldMoveState = HOLD_MOVE_IDLE;
uint32_t g_dwLButtonDownTime = 0;
FollowTable g_FollowTable;

int IsFollowedUnit(uint32_t serverId) {
  for (int i = 0; i < FOLLOW_SLOT_COUNT; ++i)
    if (g_FollowTable.abSlotActive[i] && g_FollowTable.adwSlotUnitId[i] == serverId) return 1;
  return 0;
}

void StopFollowingUnit(uint32_t serverId) {
  for (int i = 0; i < FOLLOW_SLOT_COUNT; ++i)
    if (g_FollowTable.abSlotActive[i] && g_FollowTable.adwSlotUnitId[i] == serverId) {
      // Only the flag is cleared. The unit id stays behind in the slot, so a reader must test the
      // flag before the id.
      g_FollowTable.abSlotActive[i] = 0;
      return;
    }
}

void ResetPlayControlState() {
  g_dwMouseButtons = 0;
  g_vLastGroundPick = {GROUND_PICK_NONE, GROUND_PICK_NONE, GROUND_PICK_NONE};
  g_bGroundPickHit = 0;
  g_iHoldMoveState = HOLD_MOVE_IDLE;
  g_dwLButtonDownTime = 0;
  g_FollowTable = FollowTable{};
}
