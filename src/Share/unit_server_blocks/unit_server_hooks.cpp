#include "Share/unit_server_blocks/unit_server_hooks.h"

namespace {

int Pass(BCVoUnit* /*unit*/, int /*hook*/, int /*value*/) { return 1; }
int Refuse(BCVoUnit* /*unit*/, int /*hook*/, int /*value*/) { return 0; }
void Step(BCVoUnit* /*unit*/, int /*hook*/, int /*value*/) {}

}  // namespace

UnitServerHooks DefaultUnitServerHooks() { return UnitServerHooks{Pass, Refuse, Step}; }

UnitServerHooks g_unitServerHooks = {Pass, Refuse, Step};
