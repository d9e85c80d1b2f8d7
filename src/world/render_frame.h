// The in-game world frame.
//
// PLACEHOLDER until the world render lands: RenderFrame only reports its
// calls (core/util/placeholder_hooks.h), so the frame loop's draw pacing
// can be seen.
#pragma once

// Draws one in-game frame and presents it.
void RenderFrame();
