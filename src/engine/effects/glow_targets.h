// The render targets of the glow post effect.
//
// PLACEHOLDER until the glow effect lands: no target is made.
#pragma once

// 1 when the targets exist.
int CreateGlowTargets();
