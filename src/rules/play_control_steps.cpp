/*
 * Turns held keys, a held mouse button and the hovered point into move requests, camera motion and
 * a cursor row. The movement steps pick a ground point first, then send it for the player or for
 * the selected creatures; keyboard walking also probes the line to that point before sending. The
 * hold-to-move step is a small state machine over g_iHoldMoveState, the button bits and the press
 * time. The cursor choice is a ladder in which the first match wins, so the order of its tests is
 * its priority.
 */
#include "rules/play_control_steps.h"

#include "Share/unit/vo_unit.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/state/main_window_state.h"
#include "core/util/id_predicates.h"
#include "core/util/item_id_family.h"
#include "engine/device/render_state_cache.h"
#include "engine/geometry/frustum.h"
#include "engine/input/input_facade.h"
#include "engine/scene/camera.h"
#include "frontend/in_game_menu.h"
#include "net/request_send.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "platform/system/clock.h"
#include "rules/attack_target_rules.h"
#include "rules/duel_opponent.h"
#include "rules/move_requests.h"
#include "rules/play_control_state.h"
#include "rules/server_event_banners.h"
#include "rules/tables/attack_id_groups.h"
#include "rules/tables/inv_bag.h"
#include "rules/tables/item_value_set.h"
#include "rules/tables/unit_id_family.h"
#include "rules/walk_to_target.h"
#include "rules/world_click.h"
#include "ui/ime_mgr.h"
#include "uimgr/ui.h"
#include "windows/inventory/targeting_modes.h"
#include "windows/social/chat_input.h"
#include "windows/social/gm_switches.h"
#include "world/terrain.h"
#include "world/view_frustums.h"

namespace {
// The in-game menu owns the mouse while it is open.
constexpr int kMenuMouseMode = MENU_STATE_OPEN;
constexpr int kCmdPrivateShop = 1015;
constexpr uint32_t kCmdFishing = 3011;
constexpr int kItemKindFishingRod = 11;
constexpr int kItemKindSpecialTool = 35;
constexpr int kEquipSlotExtra = 11;
constexpr float kFishingDepth = 15.0f;
// Multiplied by the option's factor before use: at factor 0.2 one step passes about 0.0196 to
// Rotate.
constexpr float kCameraTurnStep = 0.09817477f;  // pi / 32
constexpr float kCameraZoomStep = 10.0f;
// KeyboardWalk also hands these codes to PickGroundAtKeyPoint as directions, with 0 for an axis
// without a key, so they are more than lookup values for IsKeyDown.
enum : int { kKeyW = 17, kKeyS = 31, kKeyA = 30, kKeyD = 32 };
enum : int { kKeyUp = 0xC8, kKeyDown = 0xD0, kKeyLeft = 0xCB, kKeyRight = 0xCD };

bool ShiftHeld() { return IsKeyDown(0x2A) || IsKeyDown(0x36); }
bool AltHeld() { return IsKeyDown(0x38) || IsKeyDown(0xB8); }

// Typed keys never move: not while the chat line is active, a window takes
// key input or the input method composes (CanUseIme answers 0).
bool KeysFree() {
  if (g_pChatInput && g_pChatInput->m_bActive) return false;
  if (g_bcUI.IsKeyInputBlocked()) return false;
  return g_bcImeMgr.CanUseIme() != 0;
}

// The -1 for an empty slot matches neither item-kind constant, so callers need no null check of
// their own.
int ItemKind(BCVoObject* item) { return item ? GetItemKindValue(item) : -1; }

// The ground under the cursor into g_vLastGroundPick.
bool PickCursorGround(int* tri) {
  // Picks into a local so that a miss leaves the previous g_vLastGroundPick as it was.
  Vec3 point;
  if (!g_bcTerrain.PickGround(&point, tri)) return false;
  g_vLastGroundPick = point;
  return true;
}

// A true answer implies a focus unit that is not null, which is why callers use the focus pointer
// without testing it again.
bool FocusIsCreature(BCVoUnit* me) {
  BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
  return focus && focus != me && me->IsMySohwansuSlave(focus);
}

// The speed and probe start of the player's unit: a ridden carrier's.
void PlayerProbe(BCVoUnit* me, BCVoUnit* focus, Vec3* start, int* speed) {
  *speed = me->GetMoveSpeedValue();
  *start = focus ? focus->m_vPos : me->m_vPos;
  if (me->HasCompanion())
    if (BCVoUnit* carrier = me->GetCompanionUnit()) {
      *speed = carrier->GetMoveSpeedValue();
      // The carrier's speed applies to any carrier, but only a meca carrier also moves the start.
      // With another kind the line still starts at the focus unit, or at the player when there is
      // no focus.
      if (IsMecaCarrierKind(carrier->m_iDefId)) *start = carrier->m_vPos;
    }
}

void ProbeAndSendPlayer(BCVoUnit* me, BCVoUnit* focus, const Vec3& point) {
  Vec3 start;
  int speed = 0;
  PlayerProbe(me, focus, &start, &speed);
  Vec3 out = {};
  const int tri = ProbeWalkLine(start, point, &out, speed);
  // A negative triangle means the probe gave no usable end point, and nothing is sent. The height
  // goes out as 0, unlike in the hold-to-move requests, which carry the picked height.
  if (tri >= 0) SendMoveToPoint(tri, out.x, 0.0f, out.z, SEND_ORIGIN_OTHER);
}

void KeyboardWalk(BCVoUnit* me) {
  // One key per axis: W is tested before S and A before D, so W with S walks forward, while W with
  // D gives a diagonal.
  int forward = 0, side = 0;
  if (IsKeyDown(kKeyW))
    forward = KeysFree() ? kKeyW : 0;
  else if (IsKeyDown(kKeyS))
    forward = KeysFree() ? kKeyS : 0;
  if (IsKeyDown(kKeyA))
    side = KeysFree() ? kKeyA : 0;
  else if (IsKeyDown(kKeyD))
    side = KeysFree() ? kKeyD : 0;
  if (AltHeld()) forward = side = 0;
  if (!forward && !side) return;

  // The target is picked in the camera's top-down view.
  Mat4 savedView;
  // The ground pick works on the device's view and the global frustum planes, so both are swapped
  // and put back at the end. Nothing between here and the restore may return early, or later users
  // would keep the top-down view.
  GfxGetTransform(GFX_TS_VIEW, &savedView);
  Plane savedFrustum[FRUSTUM_PLANE_COUNT];
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) savedFrustum[i] = g_frustumView[i];
  Mat4 topDown;
  g_bcCamera.GetTopDownViewMatrix(&topDown);
  GfxSetTransform(GFX_TS_VIEW, &topDown);
  // The planes do not follow the view transform by themselves and must be rebuilt from the same
  // matrix.
  ExtractFrustumPlanesFromMatrices(g_frustumView, topDown, WorldProjection(g_fViewFar));

  Vec3 point;
  int tri = -1;
  if (g_bcTerrain.PickGroundAtKeyPoint(&point, &tri, forward, side)) {
    g_vLastGroundPick = point;
    BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
    // Three cases follow: a single selected creature walks alone; without creatures, or with only
    // the player selected, the player walks; a selection of several sends one request per unit.
    // Any other selection sends nothing.
    const bool creatures = me->m_iSohwanSlaveCount > 0;
    if (creatures && g_bcControlUnitSel.IsSingle() && FocusIsCreature(me)) {
      Vec3 out = {};
      const int t = ProbeWalkLine(focus->m_vPos, point, &out, focus->GetMoveSpeedValue());
      if (t >= 0) SendCreatureMoveToPoint(uint32_t(focus->m_iServerId), t, out.x, 0.0f, out.z, SEND_ORIGIN_OTHER);
    } else if (!creatures || (g_bcControlUnitSel.IsSingle() && focus == me)) {
      if (IsPlayerFreeToAct(me)) ProbeAndSendPlayer(me, focus, point);
    } else if (g_bcControlUnitSel.m_iCount > 1) {
      for (BCVoUnit* unit : g_bcControlUnitSel.m_apUnits) {
        if (!unit) continue;
        if (unit == me) {
          // The free-to-act test holds back the player's own request only; the creatures in the
          // selection still get theirs.
          if (IsPlayerFreeToAct(me)) ProbeAndSendPlayer(me, focus, point);
          continue;
        }
        Vec3 out = {};
        // The probe gets a reference position shared by the group, the focus unit's or else the
        // player's, beside the unit's own position and speed.
        const int t =
            ProbeWalkLineFrom(focus ? focus->m_vPos : me->m_vPos, unit->m_vPos, point, &out, unit->GetMoveSpeedValue());
        if (t >= 0) SendCreatureMoveToPoint(uint32_t(unit->m_iServerId), t, out.x, 0.0f, out.z, SEND_ORIGIN_OTHER);
      }
    }
  }
  GfxSetTransform(GFX_TS_VIEW, &savedView);
  for (int i = 0; i < FRUSTUM_PLANE_COUNT; ++i) g_frustumView[i] = savedFrustum[i];
}

void KeyboardCamera(float f) {
  if (!KeysFree()) return;
  // One key acts per step, in the order W, S, A, D: holding W and D zooms without turning. At
  // factor 0.6 a zoom step is 6.0.
  if (IsKeyDown(kKeyW))
    g_bcCamera.Zoom(-kCameraZoomStep * f);
  else if (IsKeyDown(kKeyS))
    g_bcCamera.Zoom(kCameraZoomStep * f);
  else if (IsKeyDown(kKeyA))
    g_bcCamera.Rotate(-f * kCameraTurnStep);
  else if (IsKeyDown(kKeyD))
    g_bcCamera.Rotate(f * kCameraTurnStep);
}

void ArrowCamera(float f) {
  int key = 0;
  // The first held key in the order up, down, left, right wins, so two arrows never combine in one
  // step.
  for (int k : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight})
    if (IsKeyDown(k)) {
      key = k;
      break;
    }
  if (!key || !KeysFree()) return;
  if (key == kKeyUp) g_bcCamera.Zoom(-kCameraZoomStep * f);
  if (key == kKeyDown) g_bcCamera.Zoom(kCameraZoomStep * f);
  if (key == kKeyLeft) g_bcCamera.Rotate(-f * kCameraTurnStep);
  if (key == kKeyRight) g_bcCamera.Rotate(f * kCameraTurnStep);
}

bool FishingSpotUnderCursor(BCVoUnit* me) {
  if (ItemKind(me->GetEquip(0)) != kItemKindFishingRod) return false;
  float water = 0;
  if (!g_bcTerrain.GetWaterHeight(me->m_vPos.x, me->m_vPos.z, &water)) return false;
  // The player's own position must be under water level too; equal heights count as dry.
  if (water <= g_bcTerrain.GetHeight(me->m_vPos.x, me->m_vPos.z)) return false;
  if (uint32_t(me->GetCmdCode()) == kCmdFishing) return false;
  Vec3 surface;
  if (!g_bcTerrain.PickWaterSurface(&surface)) return false;
  // The depth must exceed the limit strictly: over ground at 100, a surface at 115 fails and one
  // at 115.5 passes.
  return surface.y > g_bcTerrain.GetHeight(surface.x, surface.z) + kFishingDepth;
}

BCVoUnit* LinkedUnit(BCVoUnit* unit) {
  // Null covers both a unit without a mount link and a link that is not a unit.
  BCVoObject* link = unit->GetMount();
  return link ? link->AsUnit() : nullptr;
}

bool AnyEnemyRule(BCVoUnit* t) {
  // A held force attack or a free-PK zone makes every target count as an enemy, whatever its
  // guild, siege side or team.
  return IsForceAttackHeld() || IsFreePkZone(g_iCurrentZone) || IsGuildWarEnemy(t) || IsSiegeEnemy(t) ||
         IsArenaEnemy(t) || IsBattleTeamEnemy(t);
}

int UnitCursor(BCVoUnit* me, BCVoUnit* t) {
  const int id = t->m_iDefId;
  if (IsSpecialUnitGroup19022(id) || id == 19032) return CURSOR_ROW_DEFAULT;
  const bool inReach = DistanceSqXZ(me, t) <= WORLD_TALK_RANGE_SQ;
  // Units outside category 1 that no enemy rule covers can only be talked to. A target that is
  // hostile skips this branch, so an enemy's shop on foot shows no talk cursor.
  if (t->GetUnitCategory() != 1 && !IsDuelOpponent(t) && !AnyEnemyRule(t)) {
    const bool talks = t->GetUnitCategory() == 3 || (t != me && t->GetCmdCode() == kCmdPrivateShop);
    return talks && inReach ? CURSOR_ROW_TALK : CURSOR_ROW_DEFAULT;
  }
  if (!IsPlayerFreeToAct(me)) return CURSOR_ROW_DEFAULT;
  if (t->IsRiding()) {
    BCVoUnit* linked = LinkedUnit(t);
    // For a ridden unit the shop test looks at the linked unit, since the command code is read
    // from there and not from the unit under the cursor. It comes before the attack test, so an
    // enemy's shop in reach still gives the talk row.
    if (linked && linked != me && linked->GetCmdCode() == kCmdPrivateShop && inReach) return CURSOR_ROW_TALK;
    if (linked && linked != me && (IsDuelOpponent(t) || AnyEnemyRule(t)))
      return IsOwnBattleTeamStructure(t) ? CURSOR_ROW_DEFAULT : CURSOR_ROW_ATTACK;
  }
  const bool animal = (IsAnimalDriverKind(me->m_iDefId) && (IsHorseCarrierKind(id) || IsTigerCarrierKind(id))) ||
                      (me->m_iDefId == 14000 && IsKemuCarrierKind(id));
  const bool meca = IsMecaDriverKind(me->m_iDefId) && IsMecaCarrierKind(id);
  // A carrier of the kind the player can drive gives no attack cursor when the player already has
  // a companion or the carrier is taken. A free one goes on to the checks below.
  if ((animal || meca) && (me->HasCompanion() || t->IsRiding())) return CURSOR_ROW_DEFAULT;
  if (IsOwnBattleTeamStructure(t)) return CURSOR_ROW_DEFAULT;
  if (!IsCastleStructureUnitId(id)) return CURSOR_ROW_ATTACK;
  return IsForceAttackHeld() || me->m_iSiegeSide != 0 ? CURSOR_ROW_ATTACK : CURSOR_ROW_DEFAULT;
}
}  // namespace

float KeyboardCameraFactor(int option) {
  switch (option) {
    case 0: return 1.0f;
    case 1: return 0.8f;
    case 2: return 0.6f;
    case 3: return 0.4f;
    case 4: return 0.2f;
    default: return 1.0f;
  }
}

void UpdateMouseHoldMove() {
  const bool worldFree = g_bcUI.IsMouseHoldMoveFree() != 0;
  if (g_iHoldMoveState == HOLD_MOVE_IDLE) {
    // The unsigned subtraction stays right when the millisecond timer wraps: pressed at 0xFFFFFF00
    // and read at 0xF4, the difference is 0x1F4, exactly the 500 needed.
    if ((g_dwMouseButtons & MOUSE_BUTTON_LEFT) && timeGetTime() - g_dwLButtonDownTime >= HOLD_MOVE_DELAY_MS &&
        worldFree && !ShiftHeld())
      g_iHoldMoveState = HOLD_MOVE_HELD;
    // The call that detects the hold sends nothing; requests start with the next one. Past this
    // point held and released are treated alike, which is how a unit goes on following after the
    // release.
    return;
  }
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  // These blocks leave the state alone, so following resumes once they are gone.
  if (!me || g_bcInGameMenu.m_iState == kMenuMouseMode || !worldFree) return;
  int tri = -1;
  if (me->m_iSohwanSlaveCount > 0) {
    if (g_bcControlUnitSel.m_iCount != 1) {
      if (!PickCursorGround(&tri)) return;
      Vec3 points[CONTROL_SEL_MAX + 1];
      const int n = g_bcControlUnitSel.m_iCount;
      if (n <= 0 || !g_bcTerrain.GetNavPointsAround(&g_vLastGroundPick, 0, points, n)) return;
      // Counts units, not selection entries, so a gap uses up no point: units in entries 0 and 2
      // take points 0 and 1.
      int next = 0;
      for (BCVoUnit* unit : g_bcControlUnitSel.m_apUnits) {
        if (!unit) continue;
        // Each unit gets its own point, but all requests carry the triangle of the one cursor
        // pick.
        const Vec3& p = points[next++];
        if (unit == me)
          SendMoveToPoint(tri, p.x, p.y, p.z, SEND_ORIGIN_HOLD_TO_MOVE);
        else
          SendCreatureMoveToPoint(uint32_t(unit->m_iServerId), tri, p.x, p.y, p.z, SEND_ORIGIN_HOLD_TO_MOVE);
      }
      return;
    }
    BCVoUnit* focus = g_bcControlUnitSel.GetFocusUnit();
    if (FocusIsCreature(me)) {
      if (!PickCursorGround(&tri)) {
        g_bGroundPickHit = 0;
        return;
      }
      g_bGroundPickHit = 1;
      SendCreatureMoveToPoint(uint32_t(focus->m_iServerId), tri, g_vLastGroundPick.x, g_vLastGroundPick.y,
                              g_vLastGroundPick.z, SEND_ORIGIN_HOLD_TO_MOVE);
      return;
    }
  }
  // The pick runs before the free-to-act test, so the last ground pick is updated even when the
  // player cannot move.
  if (PickCursorGround(&tri) && IsPlayerFreeToAct(me))
    SendMoveToPoint(tri, g_vLastGroundPick.x, g_vLastGroundPick.y, g_vLastGroundPick.z, SEND_ORIGIN_HOLD_TO_MOVE);
}

void UpdateKeyboardMove() {
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (!me) return;
  const float f = KeyboardCameraFactor(g_clientOptions.m_iCameraTurnSpeed);
  // GM mode switches off W, A, S and D for both walking and camera.
  if (!g_bGmMode) {
    if (g_clientOptions.m_iKeyboardMove)
      KeyboardWalk(me);
    else
      KeyboardCamera(f);
  }
  // Runs whatever the option says. With keyboard walking off and GM mode off, W and Up held
  // together zoom twice in one step.
  ArrowCamera(f);
}

int GetCursorKind() {
  if (g_bcInGameMenu.m_iState == kMenuMouseMode) return CURSOR_ROW_DEFAULT;
  // The targeting modes are answered before any hover test, so their cursors also show over
  // windows and without a player unit.
  if (g_bRepairMode) return CURSOR_ROW_REPAIR;
  if (g_bCreatureRepairMode || g_bCreatureRepairMode2) return CURSOR_ROW_CREATURE_REPAIR;
  if (g_bSkillTargetMode) return CURSOR_ROW_SKILL_TARGET;
  if (g_bItemTargetMode) return IsItemGroup47907B(g_iItemTargetId) ? CURSOR_ROW_ITEM_TARGET_B : CURSOR_ROW_ITEM_TARGET;
  if (g_bItemKindTargetMode) return CURSOR_ROW_ITEM_KIND_TARGET;
  if (g_bItemTargetMode2) return CURSOR_ROW_ITEM_TARGET;
  if (g_bPickPlayerMode) return CURSOR_ROW_CREATURE_REPAIR;
  const int x = g_wMouseX, y = g_wMouseY;
  // Not a pure query: it passes the mouse position on to the interface. The returns above skip it.
  const int handled = g_bcUI.OnMouseMove(x, y);
  if (handled || g_bcUI.IsPointOverUI(x, y) || !g_bcUI.IsWorldClickFree()) return CURSOR_ROW_DEFAULT;
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCInvBag* bag = me ? me->GetInvBag() : nullptr;
  if (!me || !bag || bag->GetHandItem()) return CURSOR_ROW_DEFAULT;
  if (!g_clientOptions.m_iNoItemPickClick && g_bcInstMgr.PickObject()) return CURSOR_ROW_PICK;
  if (FishingSpotUnderCursor(me)) return CURSOR_ROW_FISHING;
  BCVoObject* weapon = me->GetEquip(0);
  BCVoObject* extra = nullptr;
  if (me->HasCompanion() && IsMecaDriverKind(me->m_iDefId))
    if (BCVoUnit* carrier = me->GetCompanionUnit()) {
      // For a meca driver with a carrier, the carrier's equipment replaces the player's own weapon
      // in the tool test below.
      weapon = carrier->GetEquip(0);
      extra = carrier->GetEquip(kEquipSlotExtra);
    }
  if (ItemKind(weapon) == kItemKindSpecialTool) {
    if (BCVoUnit* t = g_bcInstMgr.PickUnit(me, nullptr, nullptr, 0); t && t != me) {
      if (IsSpecialUnitGroup19022(t->m_iDefId)) return CURSOR_ROW_SPECIAL_TOOL;
      // With the tool in hand other units get no cursor, unless the carrier also wears an extra
      // item; then the normal unit rules go on.
      if (!extra) return CURSOR_ROW_DEFAULT;
    }
  }
  BCVoUnit* t = PickClickedUnit();
  if (!t || t == me) {
    Vec3 point;
    int gateId = 0, dest = 0;
    // A portal is looked for only when no other unit was hit, and it shares the attack row.
    if (g_bcTerrain.PickPortal(&point, &gateId, &dest) && IsPlayerFreeToAct(me)) return CURSOR_ROW_ATTACK;
    return CURSOR_ROW_DEFAULT;
  }
  return UnitCursor(me, t);
}

void ClearInputStateFlags() { ClearServerEventBanners107(); }
void ClearKeyRepeatFlags() { ClearServerEventBanner112(); }
