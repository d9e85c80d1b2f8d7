#include "core/state/zone_orders.h"

int g_bServerCountdown = 0;
uint32_t g_iServerCountdown = 0;
int g_bLogoutNotice1 = 0;
int g_bLogoutNotice2 = 0;
