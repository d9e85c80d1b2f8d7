// The render-state cache lasts the process while each test makes a device
// of its own: a value an earlier test left in the cache would keep a setter
// from reaching the new device. This makes the cache hold what the current
// device (g_pD3DDevice) holds, as a cache that saw every call would.
#pragma once

void SyncStateCacheWithDevice();
