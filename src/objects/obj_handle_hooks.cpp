/*
 * Gives the lower layers' object handles their callbacks: an object is turned into its index and
 * serial, g_bcInstMgr resolves that pair again, and the result can be cast or asked for its state.
 */
#include "objects/obj_handle_hooks.h"

#include "core/util/obj_handle.h"
#include "objects/inst_mgr.h"
#include "objects/vo_object.h"

namespace {
// The object must not be null here, unlike in BCObjHandle::Set, which stores zeros for null.
void IdentifyObject(const BCVoObject* object, int* outIndex, uint32_t* outSerial) {
  *outIndex = object->m_iRegIndex;
  *outSerial = object->m_uSerial;
}

BCVoObject* ResolveObject(int index, uint32_t serial) { return g_bcInstMgr.GetWithSerial(index, serial); }

BCVoUnit* ObjectAsUnit(BCVoObject* object) { return object->AsUnit(); }
BCEquipment* ObjectAsEquipment(BCVoObject* object) { return object->AsEquipment(); }
BCBodyCompo* ObjectAsBodyCompo(BCVoObject* object) { return object->AsBodyCompo(); }
int ObjectState(const BCVoObject* object) { return object->m_byState; }
}  // namespace

void InstallObjHandleHooks() {
  g_objHandleHooks.pfnIdentify = IdentifyObject;
  g_objHandleHooks.pfnResolve = ResolveObject;
  g_objHandleHooks.pfnAsUnit = ObjectAsUnit;
  g_objHandleHooks.pfnAsEquipment = ObjectAsEquipment;
  g_objHandleHooks.pfnAsBodyCompo = ObjectAsBodyCompo;
  g_objHandleHooks.pfnGetState = ObjectState;
}
