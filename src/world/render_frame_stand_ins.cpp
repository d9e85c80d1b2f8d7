// PLACEHOLDER: see render_frame_stand_ins.h.
#include "world/render_frame_stand_ins.h"

#include "core/util/placeholder_hooks.h"

void StandInDrawNameTags() { NotePlaceholderCall("DrawNameTags"); }
void StandInDrawEventScoreLine() { NotePlaceholderCall("DrawEventScoreLine"); }
void StandInDrawZoneFadeOverlay() { NotePlaceholderCall("DrawZoneFadeOverlay"); }
void StandInDrawQuestInfoPanel() { NotePlaceholderCall("DrawQuestInfoPanel"); }
// Reads the line number through the pointer to put it in the report, so line must not be null.
// Nothing is drawn and the number is not written back, so the caller's line stays where it was.
void StandInDrawZoneStatusTexts(int* line) { NotePlaceholderCall("DrawZoneStatusTexts", *line); }
void StandInDrawStatusBoxes() { NotePlaceholderCall("DrawStatusBoxes"); }
void StandInDrawUnitSelectionRect() { NotePlaceholderCall("DrawUnitSelectionRect"); }
