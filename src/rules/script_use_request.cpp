/*
 * Refuses a script request where the unit stands in a protected spot or in the barred zone, and
 * otherwise sends it through installed hooks, each of which may be null. The first refusal ends
 * the call, so one notice at most appears.
 */
#include "rules/script_use_request.h"

#include "core/state/app_globals.h"
#include "core/state/current_zone.h"
#include "objects/vo_object.h"

namespace {
ScriptUseHooks g_scriptUseHooks;

int Test(int (*test)(float, float), float x, float z) { return test ? test(x, z) : 0; }
}  // namespace

void SetScriptUseHooks(const ScriptUseHooks& services) { g_scriptUseHooks = services; }

bool SendScriptUseRequest(const BCVoObject* unit, int a, int b) {
  if (unit == nullptr) return false;
  const ScriptUseHooks& s = g_scriptUseHooks;
  const float x = unit->m_vPos.x, z = unit->m_vPos.z;
  if (Test(s.pfnIsInSafeArea, x, z)) {
    if (s.pfnShowMsgBox) s.pfnShowMsgBox(SCRIPT_USE_TEXT_PROTECTED);
    return false;
  }
  if (Test(s.pfnIsNearPortal, x, z) || Test(s.pfnIsInWater, x, z)) {
    if (s.pfnAddSystemChatMsg) s.pfnAddSystemChatMsg(SCRIPT_USE_TEXT_PROTECTED);
    return false;
  }
  if (g_iCurrentZone == SCRIPT_USE_REFUSED_ZONE) {
    if (s.pfnAddSystemChatMsg) s.pfnAddSystemChatMsg(SCRIPT_USE_TEXT_ZONE);
    return false;
  }
  // Without a sender the result is false, the same as a failed send.
  if (s.pfnSendUnitCmd == nullptr) return false;
  return s.pfnSendUnitCmd(g_iServerTick, SCRIPT_USE_CMD_CODE, unit->m_iServerId, a, b) != 0;
}
