#include "uimgr/guild_result_stand_in.h"

#include "core/util/placeholder_hooks.h"

// PLACEHOLDER: see the header.
void ResetGuildResult() { NotePlaceholderCall("ResetGuildResult"); }
