// The boss list, opened once the player confirms the use of the boss-list
// item: the boss dialog lists the zone's bosses. The call is also reported
// with the zone (core/util/placeholder_hooks.h) for the item's tests.
#pragma once

void OpenBossListPanel(int zone);
