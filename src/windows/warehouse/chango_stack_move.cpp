/*
 * Defines the pending stack move and wait tick, initially zero.
 */
#include "windows/warehouse/chango_stack_move.h"

ChangoStackMove g_changoStackMove{};
uint32_t g_dwChangoWaitStart = 0;
