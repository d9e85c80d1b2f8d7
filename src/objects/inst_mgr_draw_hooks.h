// Connects the engine's shadow passes to the registry's unit passes:
// start-up installs these before the first frame is drawn.
#pragma once

// Sets g_effectPassHooks.drawShadowMapCasters to BCInstMgr::DrawUnitsInBand
// and drawUnitShadowCasters to BCInstMgr::DrawShadowCasters of g_bcInstMgr.
void InstallInstMgrDrawHooks();
