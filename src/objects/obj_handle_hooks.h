// Connects the object handles of the lower layers to the world objects:
// start-up installs these before the first object is made.
#pragma once

// Fills g_objHandleHooks: a handle takes an object's registry index and
// serial, and resolves through the registry.
void InstallObjHandleHooks();
