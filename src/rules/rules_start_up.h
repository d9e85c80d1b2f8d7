// PLACEHOLDER until the game rules land: their start-up steps (creature
// evolution costs, the editions' warp tables, the game's key bindings).
#pragma once

void InitSohwansuEvolveCosts();
void InitNationWarpTables();
void RegisterGameInputBindings();
// The edition's edits of the shared rule tables (each zone load).
void InitNationRuleTables();
