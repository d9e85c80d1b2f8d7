/*
 * Holds one request record at a time; zeroing all of it also empties szName3, which brings the
 * pending test back to 0.
 */
#include "uimgr/pending_requests.h"

#include <cstring>

NetUIRequest g_guildRequest{};

void ClearGuildRequest() { std::memset(&g_guildRequest, 0, sizeof g_guildRequest); }

int IsGuildRequestPending() { return g_guildRequest.szName3[0] != 0 ? 1 : 0; }
