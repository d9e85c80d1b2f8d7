/*
 * Runs the tooltip pass by handing it straight to CollectTooltips.
 */
#include "uimgr/ui.h"

void BCUI::TooltipPass() { CollectTooltips(); }
