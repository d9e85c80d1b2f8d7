// The pending guild, alliance or guild-war request of another player: the
// request record as the network side queued it, kept while its yes/no box
// is up. A non-empty third name marks a box as pending. The UI manager's
// Init and every zone entry zero it. And the pending transaction: a trade
// between players, which holds the player until it ends.
#pragma once

#include "net/net_ui_event_list.h"

extern NetUIRequest g_guildRequest;

void ClearGuildRequest();
// 1 while a guild, alliance or guild-war box waits for its answer.
int IsGuildRequestPending();

// 1 while a trade between players runs: its window (11) shows from the
// server's opening of the trade until the trade completes or is cancelled.
// The menu key refuses to open the in-game menu meanwhile.
int IsTransactionPending();
