// The in-game world frame.
//
// PLACEHOLDER until the world render lands: RenderFrame only counts its
// calls, so the frame loop's draw pacing can be seen.
#pragma once

extern int g_iRenderFrameCalls;

// Draws one in-game frame and presents it.
void RenderFrame();
