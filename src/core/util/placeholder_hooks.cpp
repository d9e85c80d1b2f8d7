/*
 * Holds the single hook table; its callback starts out null.
 */
#include "core/util/placeholder_hooks.h"

PlaceholderHooks g_placeholderHooks;
