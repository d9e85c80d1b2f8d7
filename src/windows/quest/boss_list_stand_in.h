// The boss list window, which lists the zone's boss entries and is opened
// once the player confirms the use of the boss-list item.
//
// PLACEHOLDER until the boss list window lands: it only reports its call
// with the zone (core/util/placeholder_hooks.h).
#pragma once

void OpenBossListPanel(int zone);
