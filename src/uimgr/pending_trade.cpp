/*
 * Defines the one pending-trade record that its users share.
 */
#include "uimgr/pending_trade.h"

BSPendingTrade g_pendingTrade;
