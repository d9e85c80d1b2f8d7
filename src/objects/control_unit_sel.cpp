/*
 * Tracks which units the player controls and keeps their control marks, the entry array and the
 * camera in step. New selections go through Select or SelectMany, which release the old marks
 * before they rebuild the record. Slots may be null after a removal, so lookups skip empty ones,
 * and the focus is worked out on demand from the count and the player unit's mark.
 */
#include "objects/control_unit_sel.h"

#include "Share/unit/vo_unit.h"
#include "core/text/text_list.h"
#include "engine/scene/camera.h"
#include "net/chat_msg_queue.h"
#include "objects/my_unit_holder.h"

BCControlUnitSel g_bcControlUnitSel;

void LookAtUnit(BCVoUnit* unit) {
  if (unit == nullptr) return;
  Vec3 target = unit->m_vPos;
  target.y += GetCameraTargetHeight(unit->m_iDefId, unit->HasCompanion(), unit->IsRiding());
  g_bcCamera.FollowTarget(target);
}

void BCControlUnitSel::Clear() {
  m_iCount = 0;
  for (BCVoUnit*& entry : m_apUnits) entry = nullptr;
}

void BCControlUnitSel::ReleaseAll() {
  for (BCVoUnit* entry : m_apUnits)
    if (entry) entry->ClearControlSelected();
}

void BCControlUnitSel::Select(BCVoUnit* unit) {
  // The marks must go before Clear, which forgets the pointers needed to reach the units.
  ReleaseAll();
  Clear();
  if (unit == nullptr) return;
  m_iCount = 1;
  m_apUnits[0] = unit;
  unit->SetControlSelected();
  LookAtUnit(unit);
}

void BCControlUnitSel::SelectMany(BCVoUnit* const* units, int n) {
  if (n <= 0) return;
  if (n == 1) {
    Select(units[0]);
    return;
  }
  ReleaseAll();
  Clear();
  if (n > CONTROL_SEL_MAX) n = CONTROL_SEL_MAX;
  for (int i = 0; i < n; ++i) {
    // A null input keeps its slot but is not counted, so the count can be less than n.
    m_apUnits[i] = units[i];
    if (units[i]) {
      units[i]->SetControlSelected();
      ++m_iCount;
    }
  }
  LookAtUnit(GetFocusUnit());
}

void BCControlUnitSel::RemoveUnit(BCVoUnit* unit) {
  for (BCVoUnit*& entry : m_apUnits) {
    if (unit == nullptr || entry != unit) continue;
    --m_iCount;
    unit->ClearControlSelected();
    // Emptied before the Select below, whose ReleaseAll would otherwise reach the removed unit
    // again.
    entry = nullptr;
    if (m_iCount == 0) {
      if (BCVoUnit* mine = g_bcMyUnit.GetUnit()) Select(mine);
    }
    // Select may have refilled the array being walked, so the walk ends here.
    break;
  }
  LookAtUnit(GetFocusUnit());
}

BCVoUnit* BCControlUnitSel::GetFirstEntryUnit() const {
  for (BCVoUnit* entry : m_apUnits)
    if (entry) return entry;
  return nullptr;
}

BCVoUnit* BCControlUnitSel::GetFocusUnit() const {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr) return nullptr;
  // In a group the marked player unit leads; a lone creature is itself the focus.
  if (m_iCount != 1 && mine->IsControlSelected()) return mine;
  return GetFirstEntryUnit();
}

void BCControlUnitSel::GetFocusPos(float* x, float* y, float* z) const {
  *x = *y = *z = 0.0f;
  const BCVoUnit* unit = HasMyUnit() ? g_bcMyUnit.GetUnit() : GetFocusUnit();
  if (unit == nullptr) return;
  *x = unit->m_vPos.x;
  *y = unit->m_vPos.y;
  *z = unit->m_vPos.z;
}

int BCControlUnitSel::Contains(const BCVoUnit* unit) const {
  // Null would otherwise match an empty slot, and HasMyUnit could answer 1 without a player unit.
  if (unit == nullptr) return 0;
  for (const BCVoUnit* entry : m_apUnits)
    if (entry == unit) return 1;
  return 0;
}

int BCControlUnitSel::HasMyUnit() const { return Contains(g_bcMyUnit.GetUnit()); }

int BCControlUnitSel::IsMyUnitAlone() const { return HasMyUnit() && m_iCount == 1; }

int BCControlUnitSel::AllAreCreatures() const {
  // Without this test an empty selection would pass the loop and answer 1.
  if (m_iCount < 1) return 0;
  for (BCVoUnit* entry : m_apUnits)
    if (entry && entry->GetClass() != UNIT_CLASS_SOHWANSU) return 0;
  return 1;
}

int BCControlUnitSel::IsMyUnitOrCreature(const BCVoObject* object) const {
  const BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr || object == nullptr) return 0;
  return object == mine || mine->IsMySohwansuSlave(object);
}

void BCControlUnitSel::SelectNext() {
  const BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr || mine->m_iSohwanSlaveCount <= 0) return;
  // From a group or the player alone the search starts over with null; otherwise it goes on from
  // slot 0.
  BCVoUnit* next =
      (m_iCount > 1 || IsMyUnitAlone()) ? mine->GetNextSohwansu(nullptr) : mine->GetNextSohwansu(m_apUnits[0]);
  if (next) Select(next);
}

void BCControlUnitSel::SelectGroup(int all) {
  BCVoUnit* mine = g_bcMyUnit.GetUnit();
  if (mine == nullptr || mine->m_iSohwanSlaveCount <= 0) return;
  if (m_iCount >= 2) {
    Select(mine);
    return;
  }
  if (all) {
    BCVoUnit* gathered[1 + UNIT_SOHWANSU_SLOTS];
    int n = 0;
    gathered[n++] = mine;
    for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
      if (BCVoUnit* creature = mine->GetSohwansu(i)) gathered[n++] = creature;
    if (n > 1) {
      const float dx = gathered[0]->m_vPos.x - gathered[1]->m_vPos.x;
      const float dz = gathered[0]->m_vPos.z - gathered[1]->m_vPos.z;
      // Measured from the player to the first gathered creature: 1792 units along x give 3211264
      // and pass, 1793 give 3214849 and do not.
      if (dx * dx + dz * dz <= CONTROL_SEL_GROUP_RANGE_SQ)
        SelectMany(gathered, n);
      else
        AddSystemChatMsg(g_bcTextList.GetText(TEXT_CONTROL_SEL_TOO_FAR));
    } else if (IsMyUnitAlone()) {
      SelectMany(gathered, n);
    } else {
      Select(mine);
    }
    return;
  }
  if (IsMyUnitAlone()) {
    if (BCVoUnit* first = mine->GetNextSohwansu(nullptr)) Select(first);
    return;
  }
  BCVoUnit* next = mine->GetNextSohwansu(m_apUnits[0]);
  // When no next creature comes back, control returns to the player, which closes the cycle.
  Select(next ? next : mine);
}
