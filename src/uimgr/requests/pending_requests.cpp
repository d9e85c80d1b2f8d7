/*
 * Uses one global record as both data and flag: zeroing it also empties the third name, which ends
 * the pending state.
 */
#include "uimgr/requests/pending_requests.h"

#include <cstring>

#include "uimgr/ui.h"

NetUIRequest g_guildRequest{};

void ClearGuildRequest() { std::memset(&g_guildRequest, 0, sizeof g_guildRequest); }

int IsGuildRequestPending() { return g_guildRequest.szName3[0] != 0 ? 1 : 0; }

namespace {
constexpr int kP2PTradeWindow = 11;
}  // namespace

int IsTransactionPending() { return g_bcUI.IsPanelVisible(kP2PTradeWindow) ? 1 : 0; }
