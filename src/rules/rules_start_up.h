// The game rules' start-up steps: the edition's creature evolution costs,
// warp tables and rule-table edits, and the game's key bindings.
#pragma once

#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "rules/warp_dest_table.h"

// PLACEHOLDER until the play control's bindings land.
void RegisterGameInputBindings();
