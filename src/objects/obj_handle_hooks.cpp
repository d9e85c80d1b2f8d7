#include "objects/obj_handle_hooks.h"

#include "core/util/obj_handle.h"
#include "objects/vo_object.h"

namespace {
void IdentifyObject(const BCVoObject* object, int* outIndex, uint32_t* outSerial) {
  *outIndex = object->m_iRegIndex;
  *outSerial = object->m_uSerial;
}

// PLACEHOLDER until the object registry lands: there are no slots to look
// in, so no handle resolves.
BCVoObject* ResolveObject(int, uint32_t) { return nullptr; }
}  // namespace

void InstallObjHandleHooks() {
  g_objHandleHooks.pfnIdentify = IdentifyObject;
  g_objHandleHooks.pfnResolve = ResolveObject;
}
