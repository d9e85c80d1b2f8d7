/*
 * Resolves weak object handles through g_bcInstMgr. Every query goes through Get, so the typed
 * getters and the state tests answer null or false for a stale handle instead of touching a
 * removed object.
 */
#include "objects/obj_handle.h"

#include "objects/inst_mgr.h"

void BCObjHandle::Set(const BCVoObject* object) {
  m_iIndex = object ? object->m_iRegIndex : 0;
  m_uSerial = object ? object->m_uSerial : 0;
}

BCVoObject* BCObjHandle::Get() const {
  if (m_iIndex == 0) return nullptr;
  BCVoObject* object = g_bcInstMgr.Get(m_iIndex);
  // With index 7 and serial 20 stored, an object found at index 7 with serial 21 yields null.
  return object && object->m_uSerial == m_uSerial ? object : nullptr;
}

BCVoUnit* BCObjHandle::GetUnit() const {
  BCVoObject* object = Get();
  return object ? object->AsUnit() : nullptr;
}

BCEquipment* BCObjHandle::GetEquipment() const {
  BCVoObject* object = Get();
  return object ? object->AsEquipment() : nullptr;
}

BCBodyCompo* BCObjHandle::GetBodyCompo() const {
  BCVoObject* object = Get();
  return object ? object->AsBodyCompo() : nullptr;
}

bool BCObjHandle::IsActive() const {
  const BCVoObject* object = Get();
  return object && object->m_byState != VO_STATE_GONE;
}

bool BCObjHandle::IsActiveState1() const {
  const BCVoObject* object = Get();
  return object && object->m_byState == VO_STATE_ACTIVE;
}
