/*
 * Reports each RenderFrame call to the placeholder hook and draws nothing.
 */
#include "world/render_frame.h"

#include "core/util/placeholder_hooks.h"

void RenderFrame() { NotePlaceholderCall("RenderFrame"); }
