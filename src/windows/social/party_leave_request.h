// The party window's leave request: message 28 with the player's own name.
#pragma once

// Sends message 28 whose 17-byte body is the player unit's name (cut to 16
// characters, zero-filled) and answers 1; nothing is sent without a player
// unit. The arguments are the button callback's and are not read.
int SendOwnNameMessage28(int unusedA = 0, int unusedB = 0, int unusedC = 0);
