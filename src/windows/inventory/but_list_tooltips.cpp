/*
 * Defines the shared tooltip array, whose entries are null until they are filled.
 */
#include "windows/inventory/but_list_tooltips.h"

const char* g_pszButListTooltip[BUTLIST_TOOLTIP_COUNT] = {};
