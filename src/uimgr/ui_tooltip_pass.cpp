// PLACEHOLDER for the UI manager's tooltip pass: until its window step
// lands the pass adds nothing, so the box stays empty and hidden.
#include "core/util/placeholder_hooks.h"
#include "uimgr/ui_events.h"

void BCUI::TooltipPass() { NotePlaceholderCall("BCUI::TooltipPass"); }
