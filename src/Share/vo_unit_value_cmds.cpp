// The command steps of the unit's value rules that plug into the command
// table (the start of the companion-release commands 9014 to 9016 and the
// zone-change step 11008), and the appearance model's sources.
#include "Share/unit_cmd_table.h"
#include "Share/vo_unit.h"
#include "core/state/next_action.h"
#include "objects/ani_key_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model_slot.h"

namespace {
// 9014, 9015, 9016: the unit stops and forgets the attack before the
// release handler runs.
void StartReleaseCmd(BCVoUnit* unit) {
  unit->StopMovement();
  unit->m_bAttacking = 0;
  unit->m_cmd.m_iParam2 = 0;
  unit->m_cmd.m_iParam3 = 0;
}

// 11008: the player's unit asks for the zone of param1; the command stays
// until the zone loop leaves.
void StepZoneChangeCmd(BCVoUnit* unit, BCDelayedCall*) {
  if (unit == g_bcMyUnit.GetUnit()) RequestZoneChange(int(unit->m_cmd.m_iParam1));
}
}  // namespace

int InstallUnitValueCmdSteps() {
  int ok = 1;
  for (uint32_t code : {9014u, 9015u, 9016u}) ok &= RegisterUnitCmdStart(code, StartReleaseCmd);
  ok &= RegisterUnitCmdHandler(11008, StepZoneChangeCmd);
  return ok;
}

int BCVoUnit::AttachModelSources() {
  BCAniKeyDef* ani = GetAniKeyDef();
  if (ani == nullptr || m_pModel == nullptr) return 1;
  ani->GetB3BModel(2);
  ani->GetB3RModel(0, 2);
  BCUnitModelSource source;
  source.pDef = ani;
  m_pModel->SetB3BSource(source);
  m_pModel->SetB3RSource(source);
  return 1;
}
