// PLACEHOLDER: the guild job change comes with the UI manager's callbacks.
#include "uimgr/guild_job_choice.h"

#include "core/util/placeholder_hooks.h"

int32_t OnGuildJobChoice(intptr_t job, intptr_t, BCButton*) {
  NotePlaceholderCall("OnGuildJobChoice", int(job));
  return 0;
}
