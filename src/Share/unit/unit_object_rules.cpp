/*
 * Decides which unit acts for an object, turns server ids in commands into local ones, and places
 * status effects on units. The two controller look-ups share one order: the riding link first,
 * then a summoned creature's master, then the object itself. Handles are resolved again on each
 * call, so a link that no longer resolves falls through to the next choice.
 */
#include "Share/unit/unit_object_rules.h"

#include "Share/unit/unit_stat_tables.h"
#include "Share/unit/vo_unit.h"
#include "net/unit_cmd.h"
#include "objects/inst_mgr.h"
#include "objects/sfx.h"
#include "objects/sfx_def.h"
#include "objects/vo_def_mgr.h"
#include "rules/tables/unit_rule_functions.h"

namespace {

// The rider or mount of a riding unit, null while it does not ride or the
// link does not resolve.
BCVoUnit* LinkedUnit(BCVoUnit* unit) { return unit->IsRiding() ? unit->m_hMount.GetUnit() : nullptr; }

// The class test comes first, so a master handle on a unit of another class is ignored.
BCVoUnit* LiveMaster(BCVoUnit* unit) {
  return unit->GetClass() == UNIT_CLASS_SOHWANSU ? unit->m_hSohwanMaster.GetUnit() : nullptr;
}

uint32_t LocalIdOf(uint32_t serverId) {
  BCVoObject* object = g_bcInstMgr.FindByServerId(int(serverId));
  return object ? uint32_t(object->m_iRegIndex) : uint32_t(-1);
}

}  // namespace

BCVoObject* GetControllingObject(BCVoObject* object) {
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  // A non-unit object acts for itself here, whereas GetControllingUnit answers null for it.
  if (unit == nullptr) return object;
  if (BCVoUnit* linked = LinkedUnit(unit)) return linked;
  if (BCVoUnit* master = LiveMaster(unit)) return master;
  return object;
}

BCVoUnit* GetControllingUnit(BCVoObject* object) {
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  if (unit == nullptr) return nullptr;
  if (BCVoUnit* linked = LinkedUnit(unit)) return linked;
  if (BCVoUnit* master = LiveMaster(unit)) return master;
  return unit;
}

BCVoUnit* GetLinkedUnitOrSelf(BCVoObject* object) {
  BCVoUnit* unit = object ? object->AsUnit() : nullptr;
  if (unit == nullptr) return nullptr;
  BCVoUnit* linked = LinkedUnit(unit);
  return linked ? linked : unit;
}

int UpdateRecordResolveIds(BSUnitCmd& cmd) {
  // Code 4008 is family 4, so both ids are translated; 3006 is family 3, so only the actor is. The
  // ids are overwritten in place, so run this once per command: a second pass would look up
  // registry indices as server ids.
  const uint32_t family = cmd.m_iCmdCode / 1000;
  if (family < 1 || family > 12) return 1;
  cmd.m_iActorId = LocalIdOf(cmd.m_iActorId);
  if (family == 4 || family == 6 || family == 9) cmd.m_iParam1 = LocalIdOf(cmd.m_iParam1);
  return 1;
}

int SpawnUnitEffectPair(BCVoUnit* unit, unsigned statusBit) {
  if (unit == nullptr) return 0;
  // Zeroed so that an entry GetStatusEffectDefs leaves unset is skipped below.
  int32_t defs[STATUS_EFFECT_PAIR] = {};
  GetStatusEffectDefs(statusBit, defs);
  for (int32_t defId : defs) {
    if (defId == 0) continue;
    BCVoObjectDef* def = g_bcVoDefMgr.GetDef(uint32_t(defId));
    if (def == nullptr) continue;
    BCVoObject* object = g_bcInstMgr.CreateFromDef(def);
    if (object == nullptr) continue;
    BCSfx* sfx = object->AsSfx();
    if (sfx == nullptr) {
      // Not an effect: nothing could hold it at the unit.
      object->LeaveWorld();
      continue;
    }
    Vec3 at = unit->m_vPos;
    if (sfx->m_pDef && sfx->m_pDef->m_byFollowBodyPoint) unit->GetAttachPoint(&at);
    sfx->EnterWorld(at.x, at.y, at.z, -1, 0, 0);
    sfx->AttachToStatusA(unit, statusBit);
    sfx->m_bPlainDraw = 0;
  }
  return 0;
}

int IsBoxInSquare(BCVoObject* object, float x, float z, float r) {
  if (object == nullptr) return 0;
  Vec3 lo, hi;
  if (!object->GetBoundingBox(&lo, &hi)) return 0;
  // The whole box must fit, edges included: with x = 100 and r = 10, a box from 90 to 110 passes
  // and one from 95 to 111 fails. Height plays no part.
  return lo.x >= x - r && hi.x <= x + r && lo.z >= z - r && hi.z <= z + r ? 1 : 0;
}
