// The fishing gauge's per-tick step, which the UI tick runs.
//
// PLACEHOLDER until the fishing manager window lands: it only reports its
// call (core/util/placeholder_hooks.h).
#pragma once

class BCPanel;

void TickFishingGauge(BCPanel* gauge);
