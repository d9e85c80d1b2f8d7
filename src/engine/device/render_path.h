// The render-path word: bit 0 selects the batched terrain path, bit 1 the
// batched UI path. Start-up leaves both clear.
#pragma once

#include <cstdint>

inline constexpr uint32_t RENDER_PATH_BATCHED_TERRAIN = 0x1;
inline constexpr uint32_t RENDER_PATH_BATCHED_UI = 0x2;

extern uint32_t g_renderPathFlags;
extern uint32_t* g_pRenderPathFlags;

// Points the render-path pointer at g_renderPathFlags, derives bits 0 and 1
// from the adapter's largest texture size, then clears both, so they always
// end cleared and the other bits stay as they were.
void InitRenderPathFlags();
