// The game rules' start-up steps: the edition's creature evolution costs,
// warp tables and rule-table edits, and the game's key bindings.
#pragma once

#include "Share/price_fee_tables.h"
#include "Share/sohwansu_evolution.h"
#include "rules/tables/warp_dest_table.h"

// Clears both input devices' handler lists, flushes and enables the
// keyboard, makes the mouse registrations (no mouse device exists, so they
// keep nothing) and registers the play screen's 183 key rows
// (rules/key_bindings.h). The zone loop and the display's re-creation call it.
void RegisterGameInputBindings();
