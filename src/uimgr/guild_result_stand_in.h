// The guild result record: where the server's answer to a guild or alliance
// request waits for the window that asked.
//
// PLACEHOLDER until the guild windows' share of the UI manager lands: the
// reset reports its call (core/util/placeholder_hooks.h) and keeps nothing.
#pragma once

// Code := -1 (none), text := empty.
void ResetGuildResult();
