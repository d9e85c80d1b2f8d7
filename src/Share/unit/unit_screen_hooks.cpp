/*
 * Holds the single hook table, zeroed so that its entries are null until the screens install
 * theirs.
 */
#include "Share/unit/unit_screen_hooks.h"

UnitScreenHooks g_unitScreenHooks = {};
