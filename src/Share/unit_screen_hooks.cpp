/*
 * Defines the shared hook table; the player block skips its null hooks.
 */
#include "Share/unit_screen_hooks.h"

UnitScreenHooks g_unitScreenHooks = {};
