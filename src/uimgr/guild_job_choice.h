// The guild-rank popup menu's choice: (job to give, unused) checks the
// player's guild job and asks to change the chosen member's job.
//
// PLACEHOLDER until the UI manager's guild callbacks land: answers 0 and
// does nothing.
#pragma once

#include "ui/button_def.h"

int32_t OnGuildJobChoice(intptr_t job, intptr_t unused, BCButton* button);
