/*
 * Turns a mouse drag into a control selection. Begin, Update and Finish share g_unitSelRect, whose
 * bActive flag makes the later calls do nothing unless a drag was started. On release the four
 * screen corners are projected onto the terrain, and units are tested against the resulting ground
 * shape by their x and z. Drawing also watches the Shift rule, so it can end a drag before the
 * release.
 */
#include "rules/unit_selection.h"

#include <algorithm>

#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/main_window_state.h"
#include "engine/image/image.h"
#include "engine/input/input_facade.h"
#include "objects/control_unit_sel.h"
#include "objects/my_unit_holder.h"
#include "uimgr/ui.h"
#include "world/terrain.h"

UnitSelectionRect g_unitSelRect;

namespace {
bool ShiftHeld() { return IsKeyDown(0x2A) || IsKeyDown(0x36); }

// Nation 3 drags without Shift.
bool ShiftRuleHolds() { return g_iNationCode == 3 || ShiftHeld(); }

// The sign tells on which side of the line a-b the point p lies; 0 means on the line.
float Cross(float ax, float az, float bx, float bz, float px, float pz) {
  return (bx - ax) * (pz - az) - (bz - az) * (px - ax);
}

// The point lies in the triangle (edges included), whichever its winding.
bool InTriangle(const Vec3& a, const Vec3& b, const Vec3& c, float x, float z) {
  const float d1 = Cross(a.x, a.z, b.x, b.z, x, z);
  const float d2 = Cross(b.x, b.z, c.x, c.z, x, z);
  const float d3 = Cross(c.x, c.z, a.x, a.z, x, z);
  // Mixed signs mean the point is outside. Signs (+, +, 0) put it on an edge and count as inside.
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
  const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

bool PickCorner(int x, int y, Vec3* out) {
  *out = {1.0e9f, 1.0e9f, 1.0e9f};
  return g_bcTerrain.PickHeightGridFromPoint(x, y, out) != 0;
}
}  // namespace

bool BeginUnitSelectionRect() {
  const BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || me->m_iDefId != SEL_RECT_PLAYER_KIND || !ShiftRuleHolds()) return false;
  // Both corners start equal, so a release without a move measures 0 by 0 and is too small to
  // select.
  g_unitSelRect.iStartX = g_unitSelRect.iCurrentX = g_wMouseX;
  g_unitSelRect.iStartY = g_unitSelRect.iCurrentY = g_wMouseY;
  g_unitSelRect.bActive = 1;
  return true;
}

void UpdateUnitSelectionRect() {
  if (!g_unitSelRect.bActive) return;
  g_unitSelRect.iCurrentX = g_wMouseX;
  g_unitSelRect.iCurrentY = g_wMouseY;
}

bool FinishUnitSelectionRect() {
  if (!g_unitSelRect.bActive) return false;
  // Cleared before the checks below, so each later exit also ends the drag.
  g_unitSelRect.bActive = 0;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me || me->m_iSohwanSlaveCount <= 0) return false;
  const int x0 = std::min(g_unitSelRect.iStartX, g_unitSelRect.iCurrentX);
  const int x1 = std::max(g_unitSelRect.iStartX, g_unitSelRect.iCurrentX);
  const int y0 = std::min(g_unitSelRect.iStartY, g_unitSelRect.iCurrentY);
  const int y1 = std::max(g_unitSelRect.iStartY, g_unitSelRect.iCurrentY);
  // Only a drag that is small both ways is dropped: 4 by 4 is, 4 by 5 is not.
  if (x1 - x0 < SEL_RECT_MIN_SIZE && y1 - y0 < SEL_RECT_MIN_SIZE) return false;
  Vec3 tl, tr, br, bl;
  // The ground shape needs all four corners, so one failed pick ends the evaluation.
  if (!PickCorner(x0, y0, &tl) || !PickCorner(x1, y0, &tr) || !PickCorner(x1, y1, &br) || !PickCorner(x0, y1, &bl))
    return false;
  BCVoUnit* taken[CONTROL_SEL_MAX] = {};
  int count = 0;
  auto take = [&](BCVoUnit* unit) {
    if (!unit || count >= CONTROL_SEL_MAX) return;
    const float x = unit->m_vPos.x, z = unit->m_vPos.z;
    // The projected corners need not form a rectangle on the ground, so the shape is split along
    // the tl-br diagonal.
    if (InTriangle(tl, tr, br, x, z) || InTriangle(tl, br, bl, x, z)) taken[count++] = unit;
  };
  // Creatures go first; when they fill the list, the player's own unit is the one left out.
  for (BCObjHandle& slave : me->m_hSohwanSlave) take(slave.GetUnit());
  take(me);
  // An empty catch keeps the previous selection.
  if (count > 0) g_bcControlUnitSel.SelectMany(taken, count);
  return true;
}

void DrawUnitSelectionRect() {
  if (!g_unitSelRect.bActive) return;
  if (!ShiftRuleHolds()) {
    g_unitSelRect.bActive = 0;
    return;
  }
  if (!g_pBalloonLineImage) return;
  const float x0 = float(std::min(g_unitSelRect.iStartX, g_unitSelRect.iCurrentX));
  const float x1 = float(std::max(g_unitSelRect.iStartX, g_unitSelRect.iCurrentX));
  const float y0 = float(std::min(g_unitSelRect.iStartY, g_unitSelRect.iCurrentY));
  const float y1 = float(std::max(g_unitSelRect.iStartY, g_unitSelRect.iCurrentY));
  // The extra 1 includes the end pixel: from 10 to 20 the line is 11 wide.
  const float w = x1 - x0 + 1, h = y1 - y0 + 1;
  BCImage* line = g_pBalloonLineImage;
  line->DrawStretched(x0, y0, w, 1, 0, 0, 1, 1, 0, 1.0f, 0xFFFFFFFFu);
  line->DrawStretched(x0, y1, w, 1, 0, 0, 1, 1, 0, 1.0f, 0xFFFFFFFFu);
  line->DrawStretched(x0, y0, 1, h, 0, 0, 1, 1, 0, 1.0f, 0xFFFFFFFFu);
  line->DrawStretched(x1, y0, 1, h, 0, 0, 1, 1, 0, 1.0f, 0xFFFFFFFFu);
}

void ResetUnitSelection() {
  g_unitSelRect = UnitSelectionRect{};
  g_bcControlUnitSel.Clear();
  // Selecting comes after the clear, which would otherwise remove the player's unit again.
  if (BCVoUnit* me = g_bcMyUnit.GetUnit()) g_bcControlUnitSel.Select(me);
}
