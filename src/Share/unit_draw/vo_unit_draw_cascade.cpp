// The lit unit pass: whether a unit is drawn at all and the model drawn
// with the pass, sharing the model passes' appearance build.
#include "Share/unit/vo_unit.h"
#include "Share/unit_draw/vo_unit_draw_rules.h"
#include "Share/unit_worn/unit_look.h"
#include "core/util/id_predicates.h"
#include "engine/scene/unit_draw_scale.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model.h"
#include "rules/tables/unit_id_family.h"

// Answers 0 for a unit that is not drawn, 2 for another player's unit in a team zone and 1 for the
// rest. Unlike ModelFilter it goes on without an own unit, as the helpers accept a null mine.
int BCVoUnit::GetDrawMode() {
  if (!m_bInWorld || m_byInvisible) return 0;
  if (IsCastleStructureUnitId(m_iDefId) && GetCmdCode() != UNIT_CMD_SHOW_STRUCTURE) return 0;
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (UnitHidesOtherPlayers() && IsOtherPlayerHidden(this, mine)) return 0;
  if (IsDeadHideable(this) || !UnitAndLinkShown(this) || IsCarrierCompanionHidden(this)) return 0;
  if (!InUnitTeamZone()) return 1;
  if (IsRiding() && m_hMount.GetUnit() != mine) return 0;
  if (GetUnitCategory() != UNIT_CATEGORY_PLAYER || IsOwnOrSlave(this, mine)) return 1;
  return 2;
}

int BCVoUnit::DrawByCascadeSM(int pass) {
  // Only mode 0 stops the draw; modes 1 and 2 take the same path below.
  if (m_pModel == nullptr || UnitFrameRecord(this).byDrawMode == 0) return 0;
  SetDrawScaleFromDef();
  m_pModel->FadeStep();
  BSUnitLook look;
  // If DrawModel applied the look earlier in this frame and the slots are unwritten since, this
  // call can reuse it.
  BuildUnitModelForDraw(this, UNIT_LOOK_DRESSED, true, &look);
  const uint32_t posed = SetCarrierWeaponPose(this, look.iBodyType);
  PoseUnitModel(m_pModel, m_matWorld, m_byFrame, true);
  DrawUnitModelOnce(this, m_pModel, pass, 0, 0);
  m_pModel->ReleaseMeshes();
  ClearCarrierWeaponPose(m_pModel, posed);
  g_fUnitDrawScale = 0.5f;
  return 1;
}
