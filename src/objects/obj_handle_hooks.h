// Connects the object handles of the lower layers to the world objects and
// their registry: start-up installs these before the first object is made.
#pragma once

// Fills g_objHandleHooks: a handle takes an object's registry index and
// serial, resolves through g_bcInstMgr and asks the object what it is.
void InstallObjHandleHooks();
