// Walking to a target along the navigation mesh: the player's walk to a
// position and the follow slots of its two creatures, re-planned from the
// current position every step (the frame loop runs AutoWalkStep and then
// AutoWalkFollowStep every 500 ms), and the probes along a straight line
// that the keyboard movement uses. Main thread only.
#pragma once

#include <cstdint>

#include "platform/math/math_types.h"

class BCButton;
class BCVoUnit;

inline constexpr int WALK_MAX_WAYPOINTS = 2048;

// Sets the walk flag and the target, then runs AutoWalkStep once: its result.
int AutoWalkToPos(float x, float z);
// Gives the creature a slot targeting (x, z) (its own slot when it has one,
// else the first free); both slots busy: 0 and nothing changes. Then runs
// AutoWalkFollowStep: 1.
int AutoWalkToUnit(float x, float z, BCVoUnit* creature);
// Walks the units under control to (x, z): one unit straight there; several
// to the points around the nearest navigation triangle, the centre first,
// each taking the next point in the list's order (empty slots skipped). The
// player's own unit walks by AutoWalkToPos, every other through its follow
// slot. Nothing walks when no triangle or no points are found.
void WalkSelectionTo(BCVoUnit* me, float x, float z);
// Yes callbacks of the quest windows' walk questions: walk to the NPC's
// world position (0, 0 when it is not in the NPC table) or to the saved
// target; when a request left, message box 0 and the calling window (arg2,
// a BCPanel or 0) close. Answer 1.
int32_t WalkToNpc(intptr_t npcId, intptr_t callingPanel, BCButton* button);
int32_t WalkToSavedTarget(intptr_t unused, intptr_t callingPanel, BCButton* button);

// The last probe distance for a move speed: max(speed x 50 / 330, 50)
// truncated down to a multiple of 5.
int ProbeWalkLength(int speed);
// Walks from `from` toward `toward` in 1-unit steps from distance 5 up to
// ProbeWalkLength(speed), stopping at the first point off the mesh: the
// triangle of the last point on it, with that point's x and z in *out (y
// untouched); -1 and (0, 0) when distance 5 is already off.
int ProbeWalkLine(const Vec3& from, const Vec3& toward, Vec3* out, int speed);
// The same walk from `start` in the direction from `leader` to `toward`
// (formation movement).
int ProbeWalkLineFrom(const Vec3& leader, const Vec3& start, const Vec3& toward, Vec3* out, int speed);
