// PLACEHOLDER: the guild job change comes with the UI manager's callbacks.
#include "uimgr/guild_job_choice.h"

int32_t OnGuildJobChoice(intptr_t, intptr_t, BCButton*) { return 0; }
