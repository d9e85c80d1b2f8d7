/*
 * Holds the visibility tests, the choice of side model and the placing and posing that the unit's
 * draw passes have in common. The tests change nothing: they read the unit, the own unit, the
 * current zone and the client options, and each pass combines them in its own order. For a draw,
 * the world matrix is made from the unit's position and heading, kept on the unit, then handed to
 * the model together with the frame. Posing the side model also overwrites the global draw scale,
 * which the caller must set again afterwards.
 */
#include "Share/unit_draw/vo_unit_draw_rules.h"

#include <cstring>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/unit_globals.h"
#include "Share/unit/vo_unit.h"
#include "core/state/app_globals.h"
#include "core/state/client_options.h"
#include "core/state/current_zone.h"
#include "core/text/text_record.h"
#include "core/util/id_predicates.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/ani_key_def.h"
#include "objects/unit_model.h"
#include "objects/vo_unit_def.h"
#include "platform/math/matrix.h"
#include "world/terrain.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr int kActionHoldLast = 4;
constexpr int kSideModelA = 16232;  // 16229 for odd sides
constexpr int kSideModelOther = 16229;
constexpr int kSideModelZone30 = 18444;
}  // namespace

bool InUnitTeamZone() { return g_iCurrentZone == UNIT_ZONE_TEAM_A || g_iCurrentZone == UNIT_ZONE_TEAM_B; }

bool UnitHidesOtherPlayers() {
  return g_clientOptions.m_iHideOtherPlayers != 0 && g_bZoneActive != 0 && g_iCurrentZone != UNIT_ZONE_TEAM_A;
}

bool IsOwnOrSlave(BCVoUnit* unit, BCVoUnit* mine) { return unit == mine || (mine && mine->IsMySohwansuSlave(unit)); }

bool IsOtherPlayerHidden(BCVoUnit* unit, BCVoUnit* mine) {
  // The link is tested before the category, so a unit that is no player is hidden too when linked
  // to another's unit. A link to mine, or to no unit, falls through to the tests below.
  if (unit->IsRiding()) {
    BCVoUnit* link = unit->m_hMount.GetUnit();
    if (link && link != mine) return true;
  }
  if (unit->GetUnitCategory() != UNIT_CATEGORY_PLAYER) return false;
  if (unit->GetClass() == UNIT_CLASS_SIDE_CREATURE) return !(mine && mine->IsMySohwansuSlave(unit));
  return unit != mine;
}

bool IsOtherGuildHidden(BCVoUnit* unit, BCVoUnit* mine) {
  if (unit->m_iDefId != UNIT_DEF_GUILD_HIDDEN || g_clientOptions.m_iHideOtherGuild16228 == 0) return false;
  // A unit without a guild name stays visible; one with a name is hidden when there is no own unit
  // to compare with.
  if (unit->m_szGuildName[0] == '\0') return false;
  return !(mine && TextEqualNoCase(unit->m_szGuildName, mine->m_szGuildName));
}

bool IsDeadHideable(BCVoUnit* unit) {
  return unit->GetClass() == UNIT_CLASS_HIDEABLE && unit->m_byState != VO_STATE_ACTIVE &&
         g_clientOptions.m_iHideCategory6Units != 0;
}

bool UnitAndLinkShown(BCVoUnit* unit) {
  if (unit->m_byInvisible || unit->m_bHiddenInZone30) return false;
  if (unit->IsRiding()) {
    BCVoUnit* link = unit->m_hMount.GetUnit();
    if (link && (link->m_byInvisible || link->m_bHiddenInZone30)) return false;
  }
  return true;
}

bool IsCarrierCompanionHidden(BCVoUnit* unit) {
  if (!unit->HasCompanion()) return false;
  BCVoObject* companion = unit->GetCompanion();
  return companion && IsMecaCarrierKind(companion->m_iDefId) && unit->GetCmdCode() != UNIT_CMD_CARRIER_SHOWN;
}

int UnitSideModelDefId(const BCVoUnit* unit) {
  if (g_iCurrentZone == UNIT_ZONE_TEAM_A) {
    const int id = g_iTeamEventPhase != 0 ? kSideModelA + 1 : kSideModelA;
    // With the event phase set, side 2 gets 16233 and side 3 gets 16233 - 3 = 16230.
    return unit->m_iSide % 2 != 0 ? id - 3 : id;
  }
  if (g_iCurrentZone == UNIT_ZONE_TEAM_B) return kSideModelZone30;
  return kSideModelOther;
}

Mat4 UnitWorldMatrix(const BCVoUnit* unit, float scale, float h) {
  // Scaling and turning come before the translation, so the unit turns about its own origin. The
  // height is h, not the y of m_vPos.
  return MatrixMultiply(MatrixMultiply(MatrixScaling(scale, scale, scale), MatrixRotationY(-unit->m_fAngle - kHalfPi)),
                        MatrixTranslation(unit->m_vPos.x, h, unit->m_vPos.z));
}

void SetUnitWorldMatrix(BCVoUnit* unit, float scale, float h) {
  const float key[5] = {scale, h, unit->m_fAngle, unit->m_vPos.x, unit->m_vPos.z};
  // The flag guards the first call, when no key is stored yet. Code that writes m_matWorld
  // directly must clear the flag, or this return keeps the foreign matrix.
  if (unit->m_bWorldKept && std::memcmp(key, unit->m_afWorldKey, sizeof key) == 0) return;
  unit->m_matWorld = UnitWorldMatrix(unit, scale, h);
  std::memcpy(unit->m_afWorldKey, key, sizeof key);
  unit->m_bWorldKept = 1;
}

void PoseUnitModel(BCUnitModel* model, const Mat4& world, int frame, bool hold) {
  model->m_matWorld = world;
  model->PoseFrame(frame, hold);
}

int PoseUnitSideModel(BCVoUnit* unit, BCVoUnitDef* def) {
  BCAniKeyDef* keys = def ? def->m_pAniKeyDef : nullptr;
  // A null definition ends here too, which DrawSubstituteShadow relies on.
  if (keys == nullptr) return 0;
  BCUnitModel& model = unit->m_substituteModel;
  g_fUnitDrawScale = UnitDefScale(def) * 0.5f;
  const float scale = g_fUnitDrawScale;
  const float h = g_bcTerrain.GetNavTriHeight(unit->m_vPos.x, unit->m_vPos.z, unit->m_iNavTriangle);
  model.SetB3RSource(BCUnitModelSource{keys, 0, 0, 0, 0});
  model.SetB3BSource(BCUnitModelSource{keys, 0, 0, 0, 0});
  int action = unit->m_byAction;
  // A driver with a companion takes the companion's action, but the key and ticks remain its own.
  if (unit->HasCompanion() && IsMecaDriverKind(unit->m_iDefId))
    if (BCVoUnit* companion = unit->GetCompanionUnit()) action = companion->m_byAction;
  model.SetAnimation(BCUnitModelSource{keys, 0, action, unit->m_byAnimKey, 0});
  const int count = model.GetAnimFrameCount();
  // 45 ticks of a 20-frame animation give frame 5, while the action that holds its end stays at
  // frame 19. The count test avoids a division by zero.
  int frame = count > 0 ? unit->m_iActionTicks % count : 0;
  if (action == kActionHoldLast && count > 0 && unit->m_iActionTicks >= count) frame = count - 1;
  PoseUnitModel(&model, UnitWorldMatrix(unit, scale, h), frame);
  return 1;
}
