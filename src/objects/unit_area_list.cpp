#include "objects/unit_area_list.h"

#include <strings.h>

#include "Share/unit/vo_unit.h"

BCUnitAreaList g_areaEffectListA(0);
BCUnitAreaList g_areaEffectListB(1);

namespace {
// 1 when both units have a guild and the names agree ignoring case.
int SameGuild(const BCVoUnit* a, const BCVoUnit* b) {
  const char* ga = a->GetGuildName();
  const char* gb = b->GetGuildName();
  return ga[0] != '\0' && gb[0] != '\0' && strcasecmp(ga, gb) == 0;
}
}  // namespace

int BCUnitAreaList::ClearAreaEffectList() {
  m_pHead = nullptr;
  return 1;
}

int BCUnitAreaList::Contains(const BCVoUnit* unit) const {
  // Asked of the list itself, not of the unit's links: a unit taken again
  // from the pool may still carry the links of an earlier zone's list.
  if (unit == nullptr) return 0;
  for (const BCVoUnit* listed = m_pHead; listed; listed = listed->m_apAreaEffectNext[m_iLink])
    if (listed == unit) return 1;
  return 0;
}

BCVoUnit* BCUnitAreaList::PushAreaEffectUnit(BCVoUnit* unit) {
  if (unit == nullptr || Contains(unit)) return unit;
  unit->m_apAreaEffectNext[m_iLink] = m_pHead;
  unit->m_apAreaEffectPrev[m_iLink] = nullptr;
  if (m_pHead) m_pHead->m_apAreaEffectPrev[m_iLink] = unit;
  m_pHead = unit;
  return unit;
}

BCVoUnit* BCUnitAreaList::RemoveAreaEffectUnit(BCVoUnit* unit) {
  if (unit == nullptr) return nullptr;
  // A unit that is not on the list only has its links cleared: followed,
  // stale links would cut units out of the list they stand in.
  if (Contains(unit)) {
    BCVoUnit* prev = unit->m_apAreaEffectPrev[m_iLink];
    BCVoUnit* next = unit->m_apAreaEffectNext[m_iLink];
    if (prev) prev->m_apAreaEffectNext[m_iLink] = next;
    if (next) next->m_apAreaEffectPrev[m_iLink] = prev;
    if (m_pHead == unit) m_pHead = next;
  }
  unit->m_apAreaEffectPrev[m_iLink] = nullptr;
  unit->m_apAreaEffectNext[m_iLink] = nullptr;
  return unit;
}

int BCUnitAreaList::Find(float x, float z, BCVoUnit* relation, BCVoUnit** outListed) const {
  for (BCVoUnit* listed = m_pHead; listed; listed = listed->m_apAreaEffectNext[m_iLink]) {
    const float r = float(listed->GetAreaEffectRadius());
    const float dx = x - listed->m_vPos.x;
    const float dz = z - listed->m_vPos.z;
    if (r * r >= dz * dz + dx * dx && (listed == relation || SameGuild(listed, relation))) {
      *outListed = listed;
      return 1;
    }
  }
  return 0;
}

int BCUnitAreaList::FindCoveringUnit(BCVoUnit* asker, BCVoUnit** outListed) const {
  BCVoUnit* ignored = nullptr;
  BCVoUnit** out = outListed ? outListed : &ignored;
  *out = nullptr;
  if (asker == nullptr) return 0;
  return Find(asker->m_vPos.x, asker->m_vPos.z, asker, out);
}

int BCUnitAreaList::FindCoveringUnitAt(BCVoObject* point, BCVoUnit* unit, BCVoUnit** outListed) const {
  BCVoUnit* ignored = nullptr;
  BCVoUnit** out = outListed ? outListed : &ignored;
  *out = nullptr;
  if (m_pHead == nullptr || point == nullptr || unit == nullptr) return 0;
  return Find(point->m_vPos.x, point->m_vPos.z, unit, out);
}

int BCUnitAreaList::FindUnitNearExcept(BCVoUnit* unit, BCVoUnit* other, BCVoUnit** outListed) const {
  return FindCoveringUnitAt(unit, other, outListed);
}
