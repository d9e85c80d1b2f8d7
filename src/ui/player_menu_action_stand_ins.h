// The yes of the guild-invitation confirmation (UI event kind 58).
//
// PLACEHOLDER until the player menu's actions land: it reports its call
// (core/util/placeholder_hooks.h); it sends nothing and closes nothing.
#pragma once

#include <cstdint>

#include "ui/button_def.h"

int32_t ConfirmGuildInviteFromBox(intptr_t a, intptr_t b, BCButton* box);
