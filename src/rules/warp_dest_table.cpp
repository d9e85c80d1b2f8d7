/*
 * Defines the one destination table, whose name pointers start out null.
 */
#include "rules/warp_dest_table.h"

WarpDest g_warpDestTable[WARP_DEST_COUNT] = {};
