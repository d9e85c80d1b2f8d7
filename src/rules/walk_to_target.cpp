/*
 * Walks the player's unit and its creatures to a target one waypoint at a time, using the
 * terrain's navigation triangles. The targets live in g_FollowTable: one for the player's unit and
 * one per follow slot for creatures. A step searches a new path from the unit's present position,
 * sends a move to the next waypoint and clears the walk or slot when there is none. The moves
 * carry SEND_ORIGIN_WALK_TO_TARGET, so that the send rule does not take them for a new order and
 * end the walk. The probes only measure how far a straight line stays on the mesh.
 */
#include "rules/walk_to_target.h"

#include <cmath>

#include "Share/unit/vo_unit.h"
#include "net/request_send.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "rules/move_requests.h"
#include "rules/npc_position_tables.h"
#include "rules/play_control_state.h"
#include "rules/play_control_steps.h"
#include "ui/panel.h"
#include "uimgr/ui.h"
#include "world/nav_a_star.h"
#include "world/terrain.h"

namespace {
// Shared by all searches and overwritten by the next one, so NextWaypoint copies its result out.
NavWaypoint g_aWaypoints[WALK_MAX_WAYPOINTS];

float DistSqXZ(float ax, float az, float bx, float bz) {
  float dx = ax - bx, dz = az - bz;
  return dx * dx + dz * dz;
}

// Falls back to the nearest triangle when the unit stands off the mesh; the result can still be
// negative.
int TriangleAt(const BCVoUnit* unit) {
  int tri = g_bcTerrain.GetNavIndex(unit->m_vPos.x, unit->m_vPos.z);
  if (tri < 0) {
    float x = 0, z = 0;
    tri = g_bcTerrain.GetNearNavigationIndex(unit->m_vPos.x, unit->m_vPos.z, &x, &z);
  }
  return tri;
}

// The next waypoint of a walk from the unit to the snapped target: 1 with
// *out set; 0 when the target is within 1 unit or no path is found.
int NextWaypoint(const BCVoUnit* unit, float targetX, float targetZ, NavWaypoint* out) {
  float gx = 0, gz = 0;
  int goalTri = g_bcTerrain.GetNearNavigationIndex(targetX, targetZ, &gx, &gz);
  if (goalTri < 0) return 0;
  // Squared distance to the snapped point, so a target off the mesh still counts as reached.
  if (DistSqXZ(unit->m_vPos.x, unit->m_vPos.z, gx, gz) <= 1.0f) return 0;
  int startTri = TriangleAt(unit);
  if (startTri < 0) return 0;
  int count = 0;
  // The second waypoint is taken when there is one: a path of three gives index 1, a path of one
  // gives index 0.
  if (g_bcNavAStar.FindPath(startTri, goalTri, unit->m_vPos.x, unit->m_vPos.z, gx, gz, g_bcTerrain.m_pNavMesh, &count,
                            g_aWaypoints, WALK_MAX_WAYPOINTS) != NAV_PATH_FOUND ||
      count <= 0)
    return 0;
  *out = g_aWaypoints[count == 1 ? 0 : 1];
  return 1;
}

// Returns the triangle of the last good point before the line leaves the mesh. If the first test
// at distance 5 fails, the result is -1 and *out has x and z at 0; y is not written.
int ProbeAlong(float sx, float sz, float dx, float dz, Vec3* out, int speed) {
  float length = std::sqrt(dx * dx + dz * dz);
  // With no direction the division is skipped, and each test then falls on the start point.
  if (length > 0) {
    dx /= length;
    dz /= length;
  }
  const int last = ProbeWalkLength(speed);
  int tri = -1;
  float okX = 0, okZ = 0;
  for (int d = 5; d <= last; ++d) {
    float x = sx + dx * float(d), z = sz + dz * float(d);
    int t = g_bcTerrain.GetNavIndex(x, z);
    // Stops at the first gap, so mesh beyond it is not reached.
    if (t < 0) break;
    tri = t;
    okX = x;
    okZ = z;
  }
  out->x = okX;
  out->z = okZ;
  return tri;
}

void CloseAfterWalk(intptr_t callingPanel) {
  g_bcUI.CloseMsgBox();
  if (callingPanel) reinterpret_cast<BCPanel*>(callingPanel)->Close();
}
}  // namespace

int AutoWalkStep() {
  if (!g_FollowTable.bWalkToPos) return 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  NavWaypoint next;
  // Arrival and a missing path both give 0 here, and both end the walk.
  if (!me || !NextWaypoint(me, g_FollowTable.fTargetX, g_FollowTable.fTargetZ, &next)) {
    g_FollowTable.bWalkToPos = 0;
    return 0;
  }
  SendMoveToPoint(next.iTri, next.fX, 0.0f, next.fZ, SEND_ORIGIN_WALK_TO_TARGET);
  return 1;
}

int AutoWalkFollowStep() {
  for (int i = 0; i < FOLLOW_SLOT_COUNT; ++i) {
    if (!g_FollowTable.abSlotActive[i]) continue;
    const uint32_t id = g_FollowTable.adwSlotUnitId[i];
    // Looked up by id at each step, so a creature that is gone frees its slot.
    BCVoObject* object = g_bcInstMgr.FindByServerId(int(id));
    BCVoUnit* creature = object ? object->AsUnit() : nullptr;
    NavWaypoint next;
    if (!creature || !creature->m_bInWorld ||
        !NextWaypoint(creature, g_FollowTable.aSlotTarget[i].fX, g_FollowTable.aSlotTarget[i].fZ, &next)) {
      g_FollowTable.abSlotActive[i] = 0;
      continue;
    }
    SendCreatureMoveToPoint(id, next.iTri, next.fX, 0.0f, next.fZ, SEND_ORIGIN_WALK_TO_TARGET);
  }
  return 1;
}

// Returns 0 when no move was sent, for example because the unit is already there.
int AutoWalkToPos(float x, float z) {
  g_FollowTable.bWalkToPos = 1;
  g_FollowTable.fTargetX = x;
  g_FollowTable.fTargetZ = z;
  return AutoWalkStep();
}

int AutoWalkToUnit(float x, float z, BCVoUnit* creature) {
  if (!creature) return 0;
  const uint32_t id = uint32_t(creature->m_iServerId);
  int slot = -1;
  // A creature that already has a slot keeps it and only gets a new target, so it does not use up
  // two.
  for (int i = 0; i < FOLLOW_SLOT_COUNT && slot < 0; ++i)
    if (g_FollowTable.abSlotActive[i] && g_FollowTable.adwSlotUnitId[i] == id) slot = i;
  for (int i = 0; i < FOLLOW_SLOT_COUNT && slot < 0; ++i)
    if (!g_FollowTable.abSlotActive[i]) {
      slot = i;
      g_FollowTable.adwSlotUnitId[i] = id;
      g_FollowTable.abSlotActive[i] = 1;
    }
  if (slot < 0) return 0;
  g_FollowTable.aSlotTarget[slot].fX = x;
  g_FollowTable.aSlotTarget[slot].fZ = z;
  // Steps all active slots, not just this one. The result is 1 even if this creature's slot was
  // dropped at once.
  return AutoWalkFollowStep();
}

int32_t WalkToNpc(intptr_t npcId, intptr_t callingPanel, BCButton*) {
  float x = 0, z = 0;
  if (!GetNpcWorldPos(int(npcId), &x, &z)) x = z = 0;
  // The windows stay open when no walk started.
  if (AutoWalkToPos(x, z)) CloseAfterWalk(callingPanel);
  return 1;
}

int32_t WalkToSavedTarget(intptr_t, intptr_t callingPanel, BCButton*) {
  if (AutoWalkToPos(g_FollowTable.fSavedTargetX, g_FollowTable.fSavedTargetZ)) CloseAfterWalk(callingPanel);
  return 1;
}

// At least 50 and a multiple of 5: speed 330 gives 50, and speed 450 gives 68, cut to 65.
int ProbeWalkLength(int speed) {
  int n = speed * 50 / 330;
  if (n < 50) n = 50;
  return n - n % 5;
}

int ProbeWalkLine(const Vec3& from, const Vec3& toward, Vec3* out, int speed) {
  return ProbeAlong(from.x, from.z, toward.x - from.x, toward.z - from.z, out, speed);
}

// Takes the direction from leader to toward but probes from start, so a unit beside the leader
// moves parallel to it.
int ProbeWalkLineFrom(const Vec3& leader, const Vec3& start, const Vec3& toward, Vec3* out, int speed) {
  return ProbeAlong(start.x, start.z, toward.x - leader.x, toward.z - leader.z, out, speed);
}

namespace {
// The player's own unit uses the single walk target; another unit needs a follow slot.
void WalkUnitTo(BCVoUnit* unit, BCVoUnit* me, float x, float z) {
  if (unit == me)
    AutoWalkToPos(x, z);
  else
    AutoWalkToUnit(x, z, unit);
}
}  // namespace

void WalkSelectionTo(BCVoUnit* me, float x, float z) {
  const BCControlUnitSel& sel = g_bcControlUnitSel;
  if (sel.IsSingle()) {
    if (BCVoUnit* unit = sel.GetFocusUnit()) WalkUnitTo(unit, me, x, z);
    return;
  }
  const int n = sel.m_iCount;
  if (n <= 0 || n > CONTROL_SEL_MAX) return;
  float nx = 0.0f, nz = 0.0f;
  // The points are laid out around the snapped position, so a target with no triangle near it
  // moves nobody.
  if (g_bcTerrain.GetNearNavigationIndex(x, z, &nx, &nz) < 0) return;
  const Vec3 centre{nx, 0.0f, nz};
  // The points come back with the centre first: n + 1 in all, of which the
  // n units take the first n. Points the rings could not fill stay on the
  // centre.
  Vec3 points[CONTROL_SEL_MAX + 1];
  for (Vec3& p : points) p = centre;
  if (!g_bcTerrain.GetNavPointsAround(&centre, 0, points, n)) return;
  // Counts units and not array places, so an empty place does not use up a point. The first unit
  // gets the centre.
  int next = 0;
  for (BCVoUnit* unit : sel.m_apUnits) {
    if (unit == nullptr || next >= n) continue;
    WalkUnitTo(unit, me, points[next].x, points[next].z);
    ++next;
  }
}
