// The boss list, opened once the player confirms the use of the boss-list
// item: the boss dialog lists the bosses of the zone the player is in.
#pragma once

void OpenBossListPanel(int zone);
