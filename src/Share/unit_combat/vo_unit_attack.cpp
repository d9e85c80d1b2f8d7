// The attack commands of every unit on the client: tick by tick the unit
// turns to its target, walks after it while it is out of reach (or waits,
// for the commands that hold their ground), swings, and at the hit frame
// of the swing launches its volley. The client decides no outcome: who was
// hit and for how much comes from the server.
#include <cmath>

#include "Share/unit/unit_def_values.h"
#include "Share/unit/vo_unit.h"
#include "Share/unit_combat/unit_attack.h"
#include "Share/unit_commands/unit_cmd_table.h"
#include "Share/unit_commands/unit_move_cmds.h"
#include "Share/unit_commands/unit_ride_cmds.h"
#include "Share/unit_draw/unit_sounds.h"
#include "core/state/client_options.h"
#include "core/util/id_predicates.h"
#include "objects/control_unit_sel.h"
#include "objects/equipment.h"
#include "objects/equipment_def.h"
#include "objects/inst_mgr.h"
#include "objects/my_unit_holder.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_id_family.h"

namespace {

// 9002 and 9003 are also written back into a running command: ContinueAs turns a finished skill
// swing into the plain attack of the same handler. 9008 carries its skill number in the high half
// of the third parameter, which SkillOf reads.
constexpr uint32_t kCmdAttack = 9002;
constexpr uint32_t kCmdAttackHold = 9003;
constexpr uint32_t kCmdSkillAttack = 9008;
constexpr uint32_t kCmdMountBusy = 5043;
constexpr uint32_t kCmdWalk = 3006;
constexpr int kNoChaseUnit = 19009;
constexpr int kBagAmmo = 49657;
constexpr int kSiegeExtra = 250;
constexpr uint32_t kParamNone = 0xFFFFFFFFu;  // -1
// AttackStep moves through these in order: 2 leads to 18 when the unit has that animation, and 18
// leads to 3. Waiting out of reach in HoldHandler uses 0.
constexpr int kActionLoop = 0;
constexpr int kActionBetween = 2;
constexpr int kActionSwing = 3;
constexpr int kActionOpening = 18;
// Bits of AttackDefFlags. 0x2 stops a skill from continuing as a plain attack; 0x4 and 0x8 matter
// in AttackStep when no worn item fires and the projectile is of kind 3 or 4.
constexpr int kFlagRiderTarget = 0x2;
constexpr int kFlagRanged = 0x4;
constexpr int kFlagAtCreatures = 0x8;

// The skills whose own definition gives the launch sound of a 9008 swing.
constexpr int kOwnSoundSkills[] = {42613, 42614, 42615, 42618, 42619, 42632, 42633,
                                   42626, 42627, 42628, 42622, 42629, 42630, 42631};

// The low 16 bits are dropped: a third parameter of 0xA6750300 gives 0xA675, which is 42613. Bits
// 8 to 15 of the same word, 3 here, are read elsewhere as the level of the projectile.
int SkillOf(const BSUnitCmd& cmd) { return int(cmd.m_iParam3 >> 16); }

bool Contains(const int* begin, const int* end, int id) {
  for (const int* p = begin; p != end; ++p)
    if (*p == id) return true;
  return false;
}

// The command's target as it resolves (whatever its state).
BCVoUnit* ResolvedTarget(BCVoUnit* unit) {
  // Null when the id finds no object or the object is not a unit. Dead or departed targets can
  // still come back, so callers also ask IsCmdTargetValid or test m_byState.
  BCVoObject* object = g_bcInstMgr.Get(int(unit->m_cmd.m_iParam1));
  return object ? object->AsUnit() : nullptr;
}

// Castle structures get 250 added to the reach; other targets get no extra.
int InReach(BCVoUnit* unit, BCVoUnit* target) {
  const int extra = IsCastleStructureUnitId(target->m_iDefId) ? kSiegeExtra : 0;
  return unit->IsTargetInRange(target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, extra);
}

void TurnToTarget(BCVoUnit* unit, BCVoUnit* target) {
  if (target == nullptr) return;
  // The angle is measured from +x towards +z, so a target straight along +z gives pi/2. A null
  // target has already returned, leaving the unit's heading as it was.
  unit->TurnToward(std::atan2(target->m_vPos.z - unit->m_vPos.z, target->m_vPos.x - unit->m_vPos.x));
  // The linked unit takes the angle after the turn, so that both face the same way.
  if (unit->IsRiding())
    if (BCVoObject* linked = unit->GetMount()) linked->SetAngle(unit->m_fAngle);
}

// A sound at the unit heard from the control selection's focus, whenever
// the player has a unit.
void PlayAtFocus(BCVoUnit* unit, int soundId) {
  if (soundId == -1 || g_bcMyUnit.GetUnit() == nullptr) return;
  float fx = 0, fy = 0, fz = 0;
  g_bcControlUnitSel.GetFocusPos(&fx, &fy, &fz);
  PlayUnitSoundAt(soundId, int(unit->m_vPos.x), int(unit->m_vPos.z), int(fx), int(fz));
}

// The state test keeps a companion that is dead or gone from being put back to idle.
void EndCompanionCmd(BCVoUnit* unit) {
  BCVoUnit* companion = unit->GetCompanionUnit();
  if (companion && companion->m_byState == VO_STATE_ACTIVE) companion->EnterIdle(1);
}

// 1 when the single-shot attack of a skill continues as a plain attack.
bool ContinuesAsPlainAttack(BCVoUnit* unit, BCVoObjectDef* def) {
  return AttackDefSkillFlag(def) && IsAnimalDriverKind(unit->m_iDefId) && (AttackDefFlags(def) & kFlagRiderTarget) == 0;
}

// The first parameter is kept, so the next tick resolves the same target. Action 2 lets AttackStep
// try the opening animation again before the next swing.
void ContinueAs(BCVoUnit* unit, uint32_t code) {
  unit->m_cmd.m_iCmdCode = code;
  unit->m_cmd.m_iParam2 = kParamNone;
  unit->SetAction(kActionBetween, 0, 0, 1, -1, 0);
}

// An item that is not worn counts as not used up, so attacks fired without a worn item go on
// repeating.
bool AmmoUsedUp(BCVoUnit* unit, BCVoObjectDef* def) {
  BCEquipment* worn = unit->FindWornItemOfDef(def);
  return worn && worn->m_iStackCount <= 0;
}

// The end of a swing of 9002 / 9008.
void EndOfSwing(BCVoUnit* unit, BCVoObjectDef* def, BCVoUnit* target) {
  // A single-shot attack needs a new command or ContinueAs to go on. A repeating attack continues
  // simply by returning from here: the command stays in place and the next tick starts another
  // swing.
  if (unit->IsSingleShotAttack(def)) {
    if (ContinuesAsPlainAttack(unit, def) && target && target->m_byState == VO_STATE_ACTIVE)
      ContinueAs(unit, kCmdAttack);
    else
      unit->EnterIdle(1);
    return;
  }
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  BCVoUnit* linked = unit->m_hMount.GetUnit();
  // The ammunition and MP checks below end the command for the player's own unit, or for a ridden
  // unit whose linked unit is the player's. Repeating attacks of other units are not stopped here.
  const bool own = me && (unit == me || (unit->IsRiding() && linked == me));
  if (!own) return;
  if (AmmoUsedUp(unit, def)) {
    unit->EnterIdle(1);
    return;
  }
  // This ammunition lies in a bag and not in a worn stack, so it is counted separately, in the
  // linked unit's bag when there is one.
  if (def->m_iDefId == kBagAmmo && (linked ? linked : unit)->CountBagItem(kBagAmmo) <= 0) {
    unit->EnterIdle(1);
    return;
  }
  // The cost of the next swing must be covered in full: with a cost of 20, 20 MP goes on and 19
  // goes idle.
  if (unit->m_iMP < unit->GetAttackMPCost(def)) unit->EnterIdle(1);
}

// The end of a swing of 9003 / 9005 / 9012.
void EndOfHoldSwing(BCVoUnit* unit, BCVoObjectDef* def, BCVoUnit* target, bool solo) {
  // Two cases reach the bottom and end the command: a single shot that does not continue as a
  // plain attack, and a repeating attack whose worn stack is empty. A repeating attack with
  // ammunition left returns early and swings again.
  if (unit->IsSingleShotAttack(def)) {
    if (ContinuesAsPlainAttack(unit, def)) {
      if (target && target->m_byState == VO_STATE_ACTIVE)
        ContinueAs(unit, kCmdAttackHold);
      else
        unit->EnterIdle(1);
      return;
    }
  } else if (!AmmoUsedUp(unit, def)) {
    return;
  }
  if (!solo) EndCompanionCmd(unit);
  unit->EnterIdle(1);
}

// Shared by the commands that hold their ground. With solo set, the companion is neither checked
// nor sent to idle.
void HoldHandler(BCVoUnit* unit, BCDelayedCall* entry, bool solo) {
  if (!solo) {
    BCVoUnit* companion = unit->GetCompanionUnit();
    // A companion that has started to walk ends the hold before any swing is advanced.
    if (companion && companion->m_cmd.m_iCmdCode == kCmdWalk) {
      unit->EnterIdle(1);
      return;
    }
  }
  BCVoUnit* target = ResolvedTarget(unit);
  if (!unit->IsCmdTargetValid() || target == nullptr) {
    // The step runs even if no swing was under way, unlike in ProcessCmdAttack, and the command
    // ends on the tick that leaves m_bAttacking at 0. A null target is accepted: the step then
    // neither turns nor launches.
    unit->AttackStep(entry, target);
    if (!unit->m_bAttacking) {
      if (!solo) EndCompanionCmd(unit);
      unit->EnterIdle(1);
    }
    return;
  }
  // Reach is tested between swings. Once m_bAttacking is set, a target stepping out of reach does
  // not break the swing off; otherwise the unit waits in action 0 until the target is near enough.
  if (!InReach(unit, target) && !unit->m_bAttacking) {
    unit->SetAction(kActionLoop, 0, 0, 1, -1, 0);
    unit->AdvanceFrame(0);
    return;
  }
  unit->AttackStep(entry, target);
  if (unit->m_bAttacking) return;
  if (BCVoObjectDef* def = unit->GetAttackBulletDef()) EndOfHoldSwing(unit, def, target, solo);
}

void StartAttack(BCVoUnit* unit) { unit->StartAttackCmd(); }

}  // namespace

void BCVoUnit::StartAttackCmd() {
  if (!IsCmdTargetValid()) {
    EnterIdle(1);
    return;
  }
  BCVoObject* target = g_bcInstMgr.Get(int(m_cmd.m_iParam1));
  StopMovement();
  // A flag left over from an earlier command would make the handlers skip their reach test and
  // swing at a distant target.
  m_bAttacking = 0;
  m_hTarget.Set(target);
  SetMoveTarget(target->m_vPos.x, target->m_vPos.y, target->m_vPos.z);
}

// For 9008 the skill number is looked at before the definition: the first list is single-shot, the
// second repeats, the two race items are single-shot, and other skills fall back to the
// definition. For other commands the definition alone decides.
int BCVoUnit::IsSingleShotAttack(BCVoObjectDef* def) {
  if (def == nullptr) return 0;
  if (m_cmd.m_iCmdCode != kCmdSkillAttack) return AttackDefSingleShot(def) ? 1 : 0;
  const int skill = SkillOf(m_cmd);
  switch (skill) {
    case 42603:
    case 42609:
    case 42610:
    case 42611: return 1;
    case 42613:
    case 42614:
    case 42615:
    case 42618:
    case 42619:
    case 42632:
    case 42633: return 0;
    default: break;
  }
  if (IsRace10000SkillItem(skill)) return 1;
  return AttackDefSingleShot(def) ? 1 : 0;
}

int BCVoUnit::IsRaceSkillItemCmd() {
  const uint32_t code = m_cmd.m_iCmdCode;
  if (code != 9005 && code != kCmdSkillAttack && code != 9012) return 0;
  // The item may be named by the skill half of the third parameter or by the whole second one. The
  // conditional applies to the result of both tests together.
  return IsRace10000SkillItem(SkillOf(m_cmd)) || IsRace10000SkillItem(int(m_cmd.m_iParam2)) ? 1 : 0;
}

int BCVoUnit::GetAttackMPCost(BCVoObjectDef* def) {
  int cost = AttackDefMPCostBase(def);
  if (AttackDefMPCostLeveled(def) && def) {
    // Byte 5 of the unit's skill record multiplies the per-level cost: base 10, 3 per level and a
    // byte of 4 give 22. A skill the unit does not have adds nothing.
    const uint8_t* skill = FindSkill(def->m_iDefId);
    cost += AttackDefMPCostPerLevel(def) * (skill ? skill[5] : 0);
  }
  return cost;
}

// The checks run in a fixed order: lost target, linked unit, reach, then the swing. What follows a
// finished swing is decided in EndOfSwing.
void BCVoUnit::ProcessCmdAttack(BCDelayedCall* entry) {
  BCVoUnit* target = ResolvedTarget(this);
  if (!IsCmdTargetValid() || target == nullptr) {
    // A swing already begun is played to its end before the unit goes idle; no new one is started
    // without a valid target.
    if (m_bAttacking) {
      AttackStep(entry, target);
      if (m_bAttacking) return;
    }
    EnterIdle(1);
    return;
  }
  if (BCVoUnit* linked = m_hMount.GetUnit()) {
    if (linked->m_byState == VO_STATE_GONE || linked->m_byState == VO_STATE_DEAD ||
        linked->m_cmd.m_iCmdCode == kCmdMountBusy) {
      EnterIdle(1);
      return;
    }
  }
  if (!InReach(this, target) && !m_bAttacking) {
    // These units keep the command and stand still, so they attack as soon as the target comes
    // into reach.
    if (m_iDefId == kNoChaseUnit || UnitDefNoChase(m_pUnitDef) || HasCompanion()) return;
    if (DoMoveNavMesh(entry, target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, target->m_iNavTriangle) == 1)
      AdvanceFrame(0);
    return;
  }
  AttackStep(entry, target);
  if (m_bAttacking) return;
  if (BCVoObjectDef* def = GetAttackBulletDef()) EndOfSwing(this, def, target);
}

void BCVoUnit::ProcessCmdAttackHold(BCDelayedCall* entry) { HoldHandler(this, entry, false); }
void BCVoUnit::ProcessCmdAttackHoldSolo(BCDelayedCall* entry) { HoldHandler(this, entry, true); }

// Reach is measured for the definition in the second parameter and not for the worn weapon. There
// is no end-of-swing handler here, since SkillTargetStep itself puts the unit to idle.
void BCVoUnit::ProcessCmdSkillTarget(BCDelayedCall* entry) {
  BCVoUnit* target = ResolvedTarget(this);
  if (!IsCmdTargetValid() || target == nullptr) {
    if (m_bAttacking) {
      SkillTargetStep(entry, target);
      if (m_bAttacking) return;
    }
    EnterIdle(1);
    return;
  }
  if (IsInBulletRange(int(m_cmd.m_iParam2), target->m_vPos.x, target->m_vPos.y, target->m_vPos.z)) {
    SkillTargetStep(entry, target);
    return;
  }
  if (m_bAttacking) {
    SkillTargetStep(entry, target);
    if (m_bAttacking) return;
  }
  DoMoveNavMesh(entry, target->m_vPos.x, target->m_vPos.y, target->m_vPos.z, target->m_iNavTriangle);
}

// Callers follow m_bAttacking, not the return value: it is set on entry and cleared when the
// swing's animation ends. Sounds, effects and the volley are each tied to a frame of the swing.
int BCVoUnit::AttackStep(BCDelayedCall* /*entry*/, BCVoUnit* target) {
  m_bAttacking = 1;
  TurnToTarget(this, target);
  // The opening action is tried when the unit comes from action 2, and 9008 goes straight to the
  // swing.
  if (m_byAction == kActionBetween && m_cmd.m_iCmdCode != kCmdSkillAttack) {
    uint8_t attr = 0;
    if (HasActionAnimation(kActionOpening, 1, HasCompanion(), &attr)) {
      SetAction(kActionOpening, 0, 0, 1, -1, 0);
      return 1;
    }
  }
  // While the opening still has frames the step ends here; when it runs out, the swing begins on
  // the same tick.
  if (m_byAction == kActionOpening && AdvanceFrame(0) != 0) return 1;
  // AdvanceFrame runs only when SetAction returns 0, so the tick that gets a nonzero result does
  // not advance the swing.
  if (!SetAction(kActionSwing, 0, 0, 1, -1, 0) && AdvanceFrame(1) == 0) {
    m_bAttacking = 0;
    if (IsSingleShotAttack(GetAttackBulletDef())) return 0;
  }
  const bool hidden = IsHiddenFromPlayer() != 0;
  // The swing sound.
  BCVoObjectDef* attackDef = GetAttackBulletDef();
  int soundFrame = 0;
  const int swingSound = AttackDefSwingSound(attackDef, GetBodyType(), &soundFrame);
  BCVoUnit* me = g_bcMyUnit.GetUnit();
  if (swingSound != -1 && m_byFrame == soundFrame && m_bAttacking && !hidden && me &&
      g_clientOptions.m_iMuteEventSound == 0)
    PlayUnitSoundAt(swingSound, int(m_vPos.x), int(m_vPos.z), int(me->m_vPos.x), int(me->m_vPos.z));
  // The swing effects at the unit.
  if (!hidden && g_clientOptions.m_iNoAttackFrameEffects == 0) {
    for (int k = 0; k < 2; ++k) {
      if (!IsAtKeyFrame(k)) continue;
      BCVoObjectDef* itemDef = nullptr;
      if (GetAttackBullet(nullptr, &itemDef) && itemDef)
        SpawnUnitOneShotEffect(AttackDefSwingEffect(itemDef, k), m_vPos);
    }
  }
  if (!IsAtHitFrame()) return 1;
  // The hit frame: the volley.
  BCEquipment* worn = nullptr;
  BCVoObjectDef* itemDef = nullptr;
  BCVoObjectDef* bullet = GetAttackBullet(&worn, &itemDef);
  if (bullet == nullptr || target == nullptr) return 1;
  // A worn item fires at the target directly. Without one, a projectile of kind 3 or 4 with flag
  // 0x4 is not sent to the target: flags 0xC with two summoned creatures launch one volley at each
  // creature, and 0x4 alone launches none.
  if (worn) {
    ExecuteAttack(bullet, target, worn->m_pDef, worn);
  } else {
    const int kind = BulletDefKind(bullet);
    const int flags = AttackDefFlags(itemDef);
    if ((kind != 3 && kind != 4) || (flags & kFlagRanged) == 0) {
      ExecuteAttack(bullet, target, itemDef, nullptr);
    } else if ((flags & kFlagAtCreatures) && m_iSohwanSlaveCount >= 1) {
      for (int slot = 0; slot < UNIT_SOHWANSU_SLOTS; ++slot)
        if (BCVoUnit* creature = m_hSohwanSlave[slot].GetUnit()) ExecuteAttack(bullet, creature, itemDef, nullptr);
    }
  }
  // The launch sound.
  BCVoObjectDef* soundDef = nullptr;
  const int skill = SkillOf(m_cmd);
  // A hidden unit sounds like its team look, whatever skill it uses, so this test comes before the
  // skill list.
  if (hidden)
    soundDef = GetTeamLookEffect();
  else if (m_cmd.m_iCmdCode == kCmdSkillAttack &&
           Contains(std::begin(kOwnSoundSkills), std::end(kOwnSoundSkills), skill))
    soundDef = g_bcVoDefMgr.GetDef(uint32_t(skill));
  else
    soundDef = GetAttackBulletDef();
  if (soundDef) PlayAtFocus(this, AttackDefLaunchSound(soundDef));
  return 1;
}

int BCVoUnit::SkillTargetStep(BCDelayedCall* /*entry*/, BCVoUnit* target) {
  m_bAttacking = 1;
  TurnToTarget(this, target);
  BCVoObjectDef* def = g_bcVoDefMgr.FindDef(m_cmd.m_iParam2);
  if (def == nullptr) return 0;
  // Tested before the frame is advanced below, so the sound belongs to a tick that finds the swing
  // already at frame 0.
  if (m_byAction == kActionSwing && m_byFrame == 0 && !IsHiddenFromPlayer())
    PlayAtFocus(this, AttackDefLaunchSound(def));
  if (!SetAction(kActionSwing, 0, 0, 1, ItemDefAnimAttr(def, kActionSwing), 0) && AdvanceFrame(1) == 0) {
    m_bAttacking = 0;
    EnterIdle(1);
    return 0;
  }
  // The projectile comes from the skill definition's ammunition record and is fired with no worn
  // item.
  if (IsAtHitFrame() && target)
    if (BCVoObjectDef* bullet = ItemDefAmmoRecord(def)) ExecuteAttack(bullet, target, def, nullptr);
  return 1;
}

int InstallUnitAttackCmds() {
  // The & does not short-circuit, so a failed registration does not keep the later ones from being
  // tried, and the result still reports it. 9004 and 9011 receive just a start function here,
  // while 9002 and 9006 to 9009 receive just a handler.
  int ok = 1;
  for (uint32_t code : {9003u, 9004u, 9005u, 9011u, 9012u}) ok &= RegisterUnitCmdStart(code, StartAttack);
  for (uint32_t code : {9002u, 9008u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdAttack>);
  for (uint32_t code : {9003u, 9005u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdAttackHold>);
  ok &= RegisterUnitCmdHandler(9012, RunUnitCmd<&BCVoUnit::ProcessCmdAttackHoldSolo>);
  for (uint32_t code : {9007u, 9009u}) ok &= RegisterUnitCmdHandler(code, RunUnitCmd<&BCVoUnit::ProcessCmdSkillTarget>);
  ok &= RegisterUnitCmdHandler(9006, RunUnitCmd<&BCVoUnit::ProcessCmdAttackGround>);
  return ok;
}
