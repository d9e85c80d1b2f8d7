// PLACEHOLDER: the world frame's passes whose owners are not built yet.
// Each reports its call under its owner's operation name
// (core/util/placeholder_hooks.h) and draws nothing; each goes when its
// owner lands:
//  - the HUD layers of the UI manager: the event score line, the zone-entry
//    fade overlay, the zone status texts and
//    the units' status boxes (one per entry of the name tags' status-box
//    list, each reported under BCUI::DrawStatusBox with the unit's server id).
#pragma once

void StandInDrawEventScoreLine();
void StandInDrawZoneFadeOverlay();
void StandInDrawZoneStatusTexts(int* line);
void StandInDrawStatusBoxes();
