#include "core/util/obj_handle.h"

ObjHandleHooks g_objHandleHooks;

void BCObjHandle::Set(const BCVoObject* object) {
  m_iIndex = 0;
  m_uSerial = 0;
  if (object && g_objHandleHooks.pfnIdentify) g_objHandleHooks.pfnIdentify(object, &m_iIndex, &m_uSerial);
}

BCVoObject* BCObjHandle::Get() const {
  if (m_iIndex == 0 || g_objHandleHooks.pfnResolve == nullptr) return nullptr;
  return g_objHandleHooks.pfnResolve(m_iIndex, m_uSerial);
}
