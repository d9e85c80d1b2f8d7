/*
 * Reports that the fishing gauge's tick was reached, nothing more.
 */
#include "windows/quest/fishing_gauge_stand_in.h"

#include "core/util/placeholder_hooks.h"

void TickFishingGauge(BCPanel*) { NotePlaceholderCall("BCFishingManagerPanel::Tick"); }
