/*
 * Turns an object into an index and serial and back through one hook table shared by all handles.
 * The typed getters and state tests start from Get, so each call resolves again and no pointer is
 * cached.
 */
#include "core/util/obj_handle.h"

ObjHandleHooks g_objHandleHooks;

void BCObjHandle::Set(const BCVoObject* object) {
  // Cleared first, so a null object or a missing hook leaves the handle empty instead of naming
  // its previous object.
  m_iIndex = 0;
  m_uSerial = 0;
  if (object && g_objHandleHooks.pfnIdentify) g_objHandleHooks.pfnIdentify(object, &m_iIndex, &m_uSerial);
}

BCVoObject* BCObjHandle::Get() const {
  if (m_iIndex == 0 || g_objHandleHooks.pfnResolve == nullptr) return nullptr;
  return g_objHandleHooks.pfnResolve(m_iIndex, m_uSerial);
}

BCVoUnit* BCObjHandle::GetUnit() const {
  BCVoObject* object = Get();
  return object && g_objHandleHooks.pfnAsUnit ? g_objHandleHooks.pfnAsUnit(object) : nullptr;
}

BCEquipment* BCObjHandle::GetEquipment() const {
  BCVoObject* object = Get();
  return object && g_objHandleHooks.pfnAsEquipment ? g_objHandleHooks.pfnAsEquipment(object) : nullptr;
}

BCBodyCompo* BCObjHandle::GetBodyCompo() const {
  BCVoObject* object = Get();
  return object && g_objHandleHooks.pfnAsBodyCompo ? g_objHandleHooks.pfnAsBodyCompo(object) : nullptr;
}

// Any nonzero state passes: state 2 is active here but fails IsActiveState1.
bool BCObjHandle::IsActive() const {
  const BCVoObject* object = Get();
  return object && g_objHandleHooks.pfnGetState && g_objHandleHooks.pfnGetState(object) != 0;
}

bool BCObjHandle::IsActiveState1() const {
  const BCVoObject* object = Get();
  return object && g_objHandleHooks.pfnGetState && g_objHandleHooks.pfnGetState(object) == 1;
}
