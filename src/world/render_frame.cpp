#include "world/render_frame.h"

int g_iRenderFrameCalls = 0;

void RenderFrame() { ++g_iRenderFrameCalls; }
