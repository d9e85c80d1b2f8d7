// Everything the client creates once before the first definition loads and
// keeps until the process ends, and the two callbacks the device runs around
// a reset to release and rebuild its default-pool resources.
#pragma once

#include "core/state/device_lost.h"
#include "engine/model/model_draw_state.h"
#include "engine/scene/world_light.h"
#include "platform/gfx/gfx_types.h"

extern float g_fFieldOfView;

// Answers 1; 0 when the keyboard could not be created (the other resources
// are still made, so later steps find their pools, fonts and sockets).
int InitSystemResources();
void ResetRenderStates();
void AppReleaseDeviceObject();
void AppRestoreDeviceObject();

// Engine parts that join the release and restore cycle register here, so the
// callbacks reach every default-pool resource (fonts, effects, targets) in
// the order they were registered.
struct DeviceObjectHooks {
  void (*pfnRelease)() = nullptr;
  void (*pfnRestore)() = nullptr;
};
void RegisterDeviceObjectHooks(const DeviceObjectHooks& hooks);
void ClearDeviceObjectHooks();
