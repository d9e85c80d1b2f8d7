#include "objects/obj_handle.h"

void BCObjHandle::Set(const BCVoObject* object) {
  m_iIndex = object ? object->m_iRegIndex : 0;
  m_uSerial = object ? object->m_uSerial : 0;
}
