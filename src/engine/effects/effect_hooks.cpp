/*
 * Defines the one hook table, with its pointers null until something is installed.
 */
#include "engine/effects/effect_hooks.h"

EffectPassHooks g_effectPassHooks;
