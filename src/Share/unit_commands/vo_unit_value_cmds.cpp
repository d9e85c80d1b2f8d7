// The command steps of the unit's value rules that plug into the command
// table (the transition effect of 7050, the start of the companion-release
// commands 9014 to 9016 and the zone-change step 11008), the appearance model's sources and the pending
// records of the unit update.
#include <cstring>

#include "Share/unit/vo_unit.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "core/state/next_action.h"
#include "objects/ani_key_def.h"
#include "objects/my_unit_holder.h"
#include "objects/unit_model_slot.h"
#include "world/terrain.h"

namespace {
// 7050: the definition's transition effect once at the unit's feet (the
// mesh height of its triangle), then the command ends.
void StepTransitionEffectCmd(BCVoUnit* unit, BCDelayedCall*) {
  if (unit->m_iCmdStep == 0) {
    unit->m_iCmdStep = 1;
    const float x = unit->m_vPos.x, z = unit->m_vPos.z;
    SpawnUnitOneShotEffect(UnitTransitionEffect(unit->m_pUnitDef),
                           Vec3{x, g_bcTerrain.GetNavTriHeight(x, z, unit->m_iNavTriangle), z});
  }
  unit->EnterIdle(1);
}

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
  int ok = RegisterUnitCmdHandler(7050, StepTransitionEffectCmd);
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

void BCVoUnit::SetPendingRecordA(uint8_t value, int32_t word1, int32_t word2) {
  m_abyPendingA[0] = value;
  std::memcpy(m_abyPendingA + 1, &word1, 4);
  std::memcpy(m_abyPendingA + 5, &word2, 4);
}

void BCVoUnit::TakePendingRecordA(uint8_t out[9]) {
  std::memcpy(out, m_abyPendingA, sizeof m_abyPendingA);
  std::memset(m_abyPendingA, 0, sizeof m_abyPendingA);
}

void BCVoUnit::TakePendingRecordB(uint8_t out[17]) {
  std::memcpy(out, m_abyPendingB, sizeof m_abyPendingB);
  std::memset(m_abyPendingB, 0, sizeof m_abyPendingB);
}

void BCVoUnit::SetPendingValue64(int32_t low, int32_t high) {
  m_aiPendingValue64[0] = low;
  m_aiPendingValue64[1] = high;
  if (low == -1) m_aiPendingValue64[2] = 0;
}
