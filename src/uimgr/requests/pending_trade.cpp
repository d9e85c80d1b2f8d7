/*
 * Defines the shared trade state, which starts out all zero.
 */
#include "uimgr/requests/pending_trade.h"

BSPendingTrade g_pendingTrade;
int32_t g_iTalkNpc = 0;
BSWarehousePasswordSet g_warehousePasswordSet;
