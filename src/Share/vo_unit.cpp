/*
 * Resets a unit for a new definition, takes it out of the world and the pool, and answers
 * questions about its summoned creatures and model points. InitFromDef clears the state that the
 * later queries read, so a reused unit starts with no creatures, box or command. The point getters
 * read named model frames; the head and body points fall back to the unit's position, while the
 * fire points report failure.
 */
#include "Share/vo_unit.h"

#include "Share/unit_pool.h"
#include "engine/scene/unit_draw_scale.h"
#include "engine/model/btf_frame.h"
#include "objects/control_unit_sel.h"
#include "objects/inst_mgr.h"
#include "objects/unit_model.h"
#include "objects/vo_unit_def.h"

int BCVoUnit::InitFromDef(BCVoUnitDef* def) {
  Init(def);
  m_pDef = def;
  m_szNickName[0] = 0;
  m_szGuildName[0] = 0;
  m_iLevel = 0;
  m_iCmdCode = 0;
  m_byCmdState = 0;
  m_iClass = 0;
  m_iDefDrivenMode = 0;
  m_iControlSelected = 0;
  m_bCompanion = 0;
  m_bRiding = 0;
  m_vDestination = Vec3{};
  m_bHasBox = 0;
  m_ahSohwansu[0].Set(nullptr);
  m_ahSohwansu[1].Set(nullptr);
  m_iSohwansuCount = 0;
  m_strBalloon.clear();
  return 1;
}

void BCVoUnit::LeaveWorld() {
  DetachFromWorld();
  m_byState = VO_STATE_GONE;
  m_iServerId = 0;
  if (m_uFlags & VO_FLAG_REGISTERED) g_bcInstMgr.RemoveLater(this);
}

void BCVoUnit::DetachFromWorld() {
  if (g_bcControlUnitSel.Contains(this)) g_bcControlUnitSel.RemoveUnit(this);
}

int BCVoUnit::ReleaseToPool() {
  // A unit outside the pool answers 0 before Invalidate runs, so it keeps its state.
  if (!IsPooledUnit(this)) return 0;
  Invalidate();
  return GiveUnitToPool(this);
}

int BCVoUnit::GetBoundingBox(Vec3* outMin, Vec3* outMax) {
  // The box is stored relative to the position: x 100 with a minimum of -5 gives 95. On 0 the
  // outputs stay unwritten.
  if (!m_bHasBox) return 0;
  *outMin = Vec3{m_vPos.x + m_vBoxMin.x, m_vPos.y + m_vBoxMin.y, m_vPos.z + m_vBoxMin.z};
  *outMax = Vec3{m_vPos.x + m_vBoxMax.x, m_vPos.y + m_vBoxMax.y, m_vPos.z + m_vBoxMax.z};
  return 1;
}

BCVoUnit* BCVoUnit::GetSohwansu(int slot) const {
  // The count tells only none from some; it does not bound the slot.
  if (m_iSohwansuCount <= 0 || slot < 0 || slot >= UNIT_SOHWANSU_SLOTS) return nullptr;
  return m_ahSohwansu[slot].GetUnit();
}

int BCVoUnit::IsMySohwansuSlave(const BCVoObject* object) const {
  // An empty slot also yields null, so without this test a null object would match it.
  if (object == nullptr) return 0;
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (GetSohwansu(i) == object) return 1;
  return 0;
}

BCVoUnit* BCVoUnit::GetNextSohwansu(const BCVoUnit* after) const {
  int from = 0;
  // A match in slot 0 starts the search at 1; a match in slot 1 starts it at 2, which ends the
  // walk with null.
  for (int i = 0; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (after != nullptr && GetSohwansu(i) == after) from = i + 1;
  for (int i = from; i < UNIT_SOHWANSU_SLOTS; ++i)
    if (BCVoUnit* next = GetSohwansu(i)) return next;
  return nullptr;
}

int IsFishing(const BCVoUnit* unit) {
  return unit && unit->m_iCmdCode == UNIT_CMD_FISHING && unit->m_byCmdState == UNIT_STATE_FISHING;
}

void BCVoUnit::GetAttachPoint(Vec3* out) {
  // Row 3 of a frame's combined matrix holds its translation. Without the frame, a draw scale of 2
  // puts the point 64 above the position.
  BTFFrame* frame = m_pModel ? m_pModel->FindFrame("bip01_headnub") : nullptr;
  if (frame) {
    *out = Vec3{frame->m_matCombined.m[3][0], frame->m_matCombined.m[3][1], frame->m_matCombined.m[3][2]};
    return;
  }
  *out = Vec3{m_vPos.x, m_vPos.y + 32.0f * g_fUnitDrawScale, m_vPos.z};
}

void BCVoUnit::GetBodyPoint(Vec3* out) {
  BTFFrame* frame = m_pModel ? m_pModel->FindFrameNoEquip("detopoint") : nullptr;
  if (frame) {
    *out = Vec3{frame->m_matCombined.m[3][0], frame->m_matCombined.m[3][1], frame->m_matCombined.m[3][2]};
    return;
  }
  *out = m_vPos;
}

int BCVoUnit::GetFirePoints(int second, Vec3* outOrigin, Vec3* outAim) {
  if (m_pModel == nullptr) return 0;
  BTFFrame* a = m_pModel->FindFrameEquipFirst(second ? "fire_point2" : "fire_point1");
  BTFFrame* b = m_pModel->FindFrameEquipFirst(second ? "fire_point2_1" : "fire_point1_1");
  // Both frames must exist before either output is written.
  if (a == nullptr || b == nullptr) return 0;
  *outOrigin = Vec3{a->m_matCombined.m[3][0], a->m_matCombined.m[3][1], a->m_matCombined.m[3][2]};
  *outAim = Vec3{b->m_matCombined.m[3][0], b->m_matCombined.m[3][1], b->m_matCombined.m[3][2]};
  return 1;
}

int BCVoUnit::GetWeaponFirePoints(Vec3 out[4], int equipSlot) {
  if (m_pModel == nullptr) return 0;
  return m_pModel->GetWeaponFirePoints(m_iPoseFrame, m_pModel->m_matWorld, &out[0], &out[1], &out[2],
                                       &out[3], equipSlot);
}
