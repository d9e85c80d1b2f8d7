// Small free functions that sit beside the quest and dialog windows but
// serve other subsystems.
#pragma once

// True for the Charon land zones 29, 33 and 43.
bool IsCharonLandZone(int zone);

// True while the player's unit may not use the gamble items 48333, 48386
// and 49472: both status-4 bits 0x80 and 0x100 set, the amount of 0x80 at
// least 840, that of 0x100 at least 400 and more than 10 left on 0x80's
// timer. False without a player unit.
bool IsItemUseLimitReached();
