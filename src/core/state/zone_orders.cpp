/*
 * Defines the server's order flags and countdown value, all starting clear.
 */
#include "core/state/zone_orders.h"

std::atomic<int> g_bServerCountdown{0};
std::atomic<uint32_t> g_iServerCountdown{0};
std::atomic<int> g_bLogoutNotice1{0};
std::atomic<int> g_bLogoutNotice2{0};
