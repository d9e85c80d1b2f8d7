// The NPC dialog's action table: a dialog line carries an action kind and a
// parameter; clicking it runs the table's action of that kind with the NPC's
// id, the parameter and the line's button. Kinds 1 to 137 are valid; entry 0
// is empty. The table is constant.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

inline constexpr int NPC_ACTION_KIND_COUNT = 137;

extern const UIButtonCallback g_NpcActionTable[NPC_ACTION_KIND_COUNT + 1];

// The action of a kind, or null for kind 0 and every kind outside 1 to 137
// (a dialog definition may carry any number there).
UIButtonCallback GetNpcAction(int kind);
// Runs the kind's action; a kind without one calls nothing and answers 0.
int32_t RunNpcAction(int kind, intptr_t npcId, intptr_t parameter, BCButton* button);
