// The pending guild, alliance or guild-war request of another player: the
// request record as the network side queued it, kept while its yes/no box
// is up. A non-empty third name marks a box as pending. The UI manager's
// Init and every zone entry zero it.
#pragma once

#include "net/net_ui_event_list.h"

extern NetUIRequest g_guildRequest;

void ClearGuildRequest();
// 1 while a guild, alliance or guild-war box waits for its answer.
int IsGuildRequestPending();
