/*
 * Defines the lost-device flag, clear until a device release sets it.
 */
#include "core/state/device_lost.h"

int g_bDeviceObjectsLost = 0;
