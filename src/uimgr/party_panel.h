// The party window and the party and per-login records of the UI manager.
//
// PLACEHOLDER until the UI manager lands: there is no party window yet.
#pragma once

// Set while the party window is to be opened again at the next zone load.
extern int g_bReopenPartyPanel;

void OpenPartyPanel();
// Clears the party record and the per-login records and makes the two bags
// empty grids again (entering the world from the front end).
void ResetPartyAndBagGlobals();
